/*
 * Makes real entries in a scratch folder, lists that folder through a DossierOuvert and compares
 * the names found with those expected. The cases cover suffixes, hidden names, links and special
 * files, a folder that changes or moves while held open, and folders that cannot be read. The
 * fixture counts open descriptors before the test body and again after it, when the body's own
 * DossierOuvert objects are gone, so a descriptor left open fails whichever test ran.
 */
#include "dossier/EntreesDossier.h"
#include "picture/DossierOuvert.h"
#include "tests/picture/DossierDuTest.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/DroitsRestreints.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowercase and with their dot, yet "B.BMP" and "c.bMp" are expected below, so the listing must
// match without regard to letter case.
const std::vector<std::string> Images{".bmp", ".gif"};

class EntreesDossierTest : public testing::Test {
protected:
    void SetUp() override
    {
        dossier_ = DossierDuTest("entrees-");
        // Counted before the body opens anything, as the base that TearDown compares with.
        descripteurs_ = DescripteursOuverts();
    }
    void TearDown() override
    {
        EXPECT_EQ(DescripteursOuverts(), descripteurs_) << "a read left a descriptor open";
        // A test may leave the folder with no rights at all; without them back, remove_all could
        // not list it to empty it.
        fs::permissions(dossier_, fs::perms::owner_all);
        fs::remove_all(dossier_);
    }

    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }
    void Fichier(const std::string& nom) const { std::ofstream(Chemin(nom)) << "BM"; }

    // What the folder lists, in an order of its own.
    std::vector<std::string> Lus(const std::vector<std::string>& suffixes = Images) const
    {
        // Opened anew at each call and closed on return, so successive calls share no reading
        // position.
        const DossierOuvert ouvert(dossier_);
        std::vector<std::string> noms = EntreesDossier(ouvert, suffixes);
        // A directory gives its entries in no fixed order, so they are sorted by bytes, as the
        // expected names are.
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    fs::path dossier_;
    int descripteurs_ = 0;
};

TEST_F(EntreesDossierTest, ListsRegularVisibleFilesOfTheSuffixes)
{
    // One entry to make: its name, how it is made, and whether the listing should hold it.
    struct Cas {
        const char* nom;
        std::function<void(const std::string& chemin)> cree;
        bool liste;
    };
    const auto fichier = [](const std::string& chemin) { std::ofstream(chemin) << "BM"; };
    const auto dossier = [](const std::string& chemin) { fs::create_directory(chemin); };
    // ASSERT_EQ returns from the function it stands in, so this lambda has to return void.
    const auto tube = [](const std::string& chemin) { ASSERT_EQ(::mkfifo(chemin.c_str(), 0600), 0); };
    // Gives back a maker that ignores nothing but needs the target early: the target is captured
    // here, the link's path comes later. Targets are relative, so they resolve inside the scratch
    // folder.
    const auto lien = [](const char* cible) {
        return [cible](const std::string& chemin) { fs::create_symlink(cible, chemin); };
    };
    // Links are judged by what they lead to but named by themselves: "vers-texte.bmp" leads to a
    // text file and is listed, while links to nothing, to a folder or to themselves are not. A
    // name that is just ".bmp" counts as hidden, and "abmp" lacks the dot.
    const Cas cas[] = {
        {"a.bmp", fichier, true},
        {"B.BMP", fichier, true},
        {"c.bMp", fichier, true},
        {"d.gif", fichier, true},
        {"e.jpg", fichier, false},        // a suffix not asked for
        {"\xe9t\xe9.bmp", fichier, true}, // not UTF-8: listed by its bytes
        {"\xc3\x89T\xc3\x89.BMP", fichier, true},
        {"avec espace.bmp", fichier, true},
        {".cache.bmp", fichier, false},
        {".bmp", fichier, false},
        {"bmp", fichier, false},
        {"abmp", fichier, false},
        {"a.bmp.txt", fichier, false},
        {"a.bm", fichier, false},
        {"notes.txt", fichier, false},
        {"sans-suffixe", fichier, false},
        {"dossier.bmp", dossier, false},
        {"tube.bmp", tube, false},
        {"vers-fichier.bmp", lien("a.bmp"), true},
        {"vers-texte.bmp", lien("notes.txt"), true}, // the link's own name counts
        {"vers-lien.bmp", lien("vers-fichier.bmp"), true},
        {"vers-rien.bmp", lien("absent.bmp"), false},
        {"vers-dossier.bmp", lien("dossier.bmp"), false},
        {"vers-soi.bmp", lien("vers-soi.bmp"), false},
        {".cache-lien.bmp", lien("a.bmp"), false},
    };
    std::vector<std::string> attendus;
    for (const Cas& un : cas) {
        un.cree(Chemin(un.nom));
        if (un.liste)
            attendus.emplace_back(un.nom);
    }
    std::sort(attendus.begin(), attendus.end());
    const std::vector<std::string> lus = Lus();
    EXPECT_EQ(lus, attendus);
    for (const Cas& un : cas) {
        SCOPED_TRACE(un.nom);
        // Repeats the check name by name, so that a failure tells which case is wrong; a name
        // listed twice would count 2 and fail too.
        EXPECT_EQ(std::count(lus.begin(), lus.end(), un.nom), un.liste ? 1 : 0);
    }
}

TEST_F(EntreesDossierTest, NoSuffixesListNothing)
{
    Fichier("a.bmp");
    // The braces make an empty list of suffixes; they do not fall back on the default, Images.
    EXPECT_EQ(Lus({}), std::vector<std::string>{});
    EXPECT_EQ(Lus({".gif"}), std::vector<std::string>{});
    EXPECT_EQ(Lus({".bmp"}), std::vector<std::string>{"a.bmp"});
}

TEST_F(EntreesDossierTest, EmptyFolderListsNothing)
{
    EXPECT_EQ(Lus(), std::vector<std::string>{});
}

// The folder held open is read from its start at every call, as it is now,
// wherever it was moved.
TEST_F(EntreesDossierTest, EachReadListsTheFolderAsItIsNow)
{
    Fichier("a.bmp");
    const DossierOuvert ouvert(dossier_);
    EXPECT_EQ(EntreesDossier(ouvert, Images), std::vector<std::string>{"a.bmp"});
    // The same answer twice shows that the first read did not leave the folder at its end.
    EXPECT_EQ(EntreesDossier(ouvert, Images), std::vector<std::string>{"a.bmp"});
    Fichier("b.bmp");
    fs::remove(Chemin("a.bmp"));
    EXPECT_EQ(EntreesDossier(ouvert, Images), std::vector<std::string>{"b.bmp"});

    // renamed meanwhile, the folder held is still the one read
    const fs::path ailleurs = dossier_.string() + "-ailleurs";
    fs::rename(dossier_, ailleurs);
    EXPECT_EQ(EntreesDossier(ouvert, Images), std::vector<std::string>{"b.bmp"});
    // Moved back because TearDown sets rights on dossier_ and removes it by that path.
    fs::rename(ailleurs, dossier_);
}

TEST_F(EntreesDossierTest, FolderThatCannotBeReadListsNothing)
{
    Fichier("a.bmp");
    const DossierOuvert absent(Chemin("absent"));
    // A path that exists but is no folder, as against the one above that does not exist.
    const DossierOuvert fichier(Chemin("a.bmp"));
    EXPECT_EQ(EntreesDossier(absent, Images), std::vector<std::string>{});
    EXPECT_EQ(EntreesDossier(fichier, Images), std::vector<std::string>{});

    fs::permissions(dossier_, fs::perms::none);
    const LectureRestreinte restreinte;
    // Without the restriction the mode would stop nothing and the last check would prove nothing.
    // The checks above have already run, and TearDown still follows a skip.
    if (!restreinte.Active())
        GTEST_SKIP() << "this process reads every folder whatever its mode";
    const DossierOuvert ferme(dossier_);
    EXPECT_EQ(EntreesDossier(ferme, Images), std::vector<std::string>{});
}

} // namespace
