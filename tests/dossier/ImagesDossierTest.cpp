/*
 * Writes small files into a scratch folder and checks which of them ImagesDossier keeps for a
 * pattern string such as "*.bmp;*.gif", and in which order. The folder is opened, its names are
 * gathered in a NomsDossier, and they are read back rank by rank, so a comparison covers the
 * choice and the order at once. Names stay as stored bytes, and the readable form is worked out
 * from them separately.
 */
#include "dossier/ImagesDossier.h"
#include "dossier/NomLisible.h"
#include "tests/picture/DossierDuTest.h"
#include "tests/picture/DroitsRestreints.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ImagesDossierTest : public testing::Test {
protected:
    void SetUp() override { dossier_ = DossierDuTest("images-"); }
    void TearDown() override
    {
        // Gives back the rights the last test takes away, so that the folder can be emptied and
        // removed.
        fs::permissions(dossier_, fs::perms::owner_all);
        fs::remove_all(dossier_);
    }

    void Fichiers(const std::vector<std::string>& noms) const
    {
        // The stream is a temporary, closed at the end of the statement, so each file is complete
        // before the folder is read.
        for (const std::string& nom : noms)
            std::ofstream(dossier_ / nom) << "BM";
    }

    // Each entry as its stored name and what the list shows, in order.
    std::vector<std::pair<std::string, std::string>> Lus(const char* motifs) const
    {
        const DossierOuvert ouvert(dossier_);
        std::vector<std::pair<std::string, std::string>> lus;
        // The patterns arrive as UTF-8 and are passed on as a QString; the ranks read below follow
        // the order NomsDossier holds, with no sorting here that could hide a wrong one.
        const NomsDossier noms = ImagesDossier(ouvert, QString::fromUtf8(motifs));
        for (std::size_t rang = 0; rang < noms.Nombre(); ++rang)
            lus.emplace_back(noms.Nom(rang), NomLisible(noms.Nom(rang)).toStdString());
        return lus;
    }

    fs::path dossier_;
};

// As a French reader orders names: punctuation first, accents and capitals
// after the plain letters, numbers by value, and names that read alike by
// their bytes.
TEST_F(ImagesDossierTest, PicturesInFrenchOrder)
{
    Fichiers({"image10.bmp", "B.BMP",           "Zèbre.gif",  "été.bmp",   "image9.bmp", "photo.JPG", "a.bmp",
              "A.bmp",       "avec espace.bmp", "-tiret.bmp", "etre.bmp",  "Écran.Gif",  "é.bmp",     "e.bmp",
              "image1.bmp",  "zoo.bmp",         "ff\xff.bmp", "notes.txt", ".cache.bmp", "a.jpeg"});
    // "été.bmp" comes before "etre.bmp" because the third letters, e and r, decide before any
    // accent. "A.bmp" and "a.bmp" read alike, so byte 0x41 goes before 0x61. The byte 0xFF is kept
    // in the stored name and shown as the four characters \xFF.
    const std::vector<std::pair<std::string, std::string>> attendus = {
        {"-tiret.bmp", "-tiret.bmp"},
        {"A.bmp", "A.bmp"},
        {"a.bmp", "a.bmp"},
        {"avec espace.bmp", "avec espace.bmp"},
        {"B.BMP", "B.BMP"},
        {"e.bmp", "e.bmp"},
        {"é.bmp", "é.bmp"},
        {"Écran.Gif", "Écran.Gif"},
        {"été.bmp", "été.bmp"},
        {"etre.bmp", "etre.bmp"},
        {"ff\xff.bmp", R"(ff\xFF.bmp)"},
        {"image1.bmp", "image1.bmp"},
        {"image9.bmp", "image9.bmp"},
        {"image10.bmp", "image10.bmp"},
        {"photo.JPG", "photo.JPG"},
        {"Zèbre.gif", "Zèbre.gif"},
        {"zoo.bmp", "zoo.bmp"},
    };
    // 17 of the 20 files are expected: "notes.txt" and "a.jpeg" match no pattern, and ".cache.bmp"
    // is hidden.
    EXPECT_EQ(Lus("*.bmp;*.gif;*.jpg"), attendus);
}

TEST_F(ImagesDossierTest, PatternsGiveTheSuffixes)
{
    Fichiers({"a.bmp", "B.BMP", "c.gif", "d.jpg", "gif"});
    // Empty pieces between semicolons add nothing, and the case of a pattern does not matter. The
    // file named "gif" has no dot, so "*.GIF" leaves it out. "a.bmp" precedes "B.BMP", which plain
    // byte order would reverse.
    const std::pair<const char*, std::vector<std::string>> cas[] = {
        {"*.bmp", {"a.bmp", "B.BMP"}},
        {"*.GIF", {"c.gif"}},
        {";*.gif;;*.jpg;", {"c.gif", "d.jpg"}},
        {"*.png", {}},
        {"", {}},
    };
    for (const auto& [motifs, noms] : cas) {
        SCOPED_TRACE(motifs);
        std::vector<std::string> lus;
        // Just the stored names are compared here; the readable form is left aside.
        for (const auto& [nom, affiche] : Lus(motifs))
            lus.push_back(nom);
        EXPECT_EQ(lus, noms);
    }
}

TEST_F(ImagesDossierTest, FolderThatCannotBeReadListsNothing)
{
    Fichiers({"a.bmp"});
    const DossierOuvert absent(dossier_ / "absent");
    EXPECT_EQ(ImagesDossier(absent, u"*.bmp").Nombre(), 0u);

    fs::permissions(dossier_, fs::perms::none);
    const LectureRestreinte restreinte;
    if (!restreinte.Active())
        GTEST_SKIP() << "this process reads every folder whatever its mode";
    // Lus opens the folder again, now under the restriction, and must get an empty list.
    EXPECT_TRUE(Lus("*.bmp").empty());
}

} // namespace
