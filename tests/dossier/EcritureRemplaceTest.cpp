#include "dossier/EcritureRemplace.h"
#include "picture/DossierOuvert.h"
#include "tests/picture/DossierDuTest.h"
#include "tests/picture/FluxEchoue.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class EcritureRemplaceTest : public testing::Test {
protected:
    void SetUp() override { dossier_ = DossierDuTest("ecriture-"); }
    void TearDown() override { fs::remove_all(dossier_); }

    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

    // Sorted because a directory is read in no set order. Names starting with a dot are listed
    // too, so a hidden leftover would also show.
    std::vector<std::string> Noms() const
    {
        std::vector<std::string> noms;
        for (const auto& entree : fs::directory_iterator(dossier_))
            noms.push_back(entree.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    // A file that cannot be opened reads as empty text, so this alone does not tell a missing file
    // from an empty one.
    std::string Contenu(const std::string& nom) const
    {
        std::ifstream flux(Chemin(nom), std::ios::binary);
        return {std::istreambuf_iterator<char>(flux), {}};
    }

    fs::path dossier_;
};

const std::vector<std::uint8_t> Octets{'B', 'M', 1, 2, 3};

TEST_F(EcritureRemplaceTest, WritesANewFileWithTheUmasksMode)
{
    const mode_t masque = ::umask(022);
    ASSERT_EQ(EcritEtRemplace(Chemin("neuf.bmp"), Octets), 0);
    ::umask(masque);
    EXPECT_EQ(Contenu("neuf.bmp"), std::string("BM\1\2\3"));
    // A mode of 0666 with the umask 022 taken out gives 0644. A file created as private and
    // renamed without adjusting its mode would fail here.
    EXPECT_EQ(fs::status(Chemin("neuf.bmp")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Noms(), std::vector<std::string>{"neuf.bmp"});
}

// Renamed onto the old file: a reader that holds the old one open still
// reads it whole, and the name then leads to the new one.
TEST_F(EcritureRemplaceTest, ReplacesAnExistingFileInOneStep)
{
    std::ofstream(Chemin("vieux.bmp")) << "ancien contenu";
    // Opened before the replacement, so this descriptor stays on the old file even once the name
    // leads elsewhere.
    const int lecteur = ::open(Chemin("vieux.bmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lecteur, 0);
    ASSERT_EQ(EcritEtRemplace(Chemin("vieux.bmp"), Octets), 0);
    char lu[32] = {};
    // 14 is the length of "ancien contenu". The buffer is larger and zeroed, so the text read ends
    // with a null. Had the old file been overwritten in place, the new bytes would show up here.
    EXPECT_EQ(::read(lecteur, lu, sizeof lu), 14);
    EXPECT_EQ(std::string(lu), "ancien contenu");
    ::close(lecteur);
    EXPECT_EQ(Contenu("vieux.bmp"), std::string("BM\1\2\3"));
    EXPECT_EQ(Noms(), std::vector<std::string>{"vieux.bmp"});
}

// The disk refuses more bytes halfway (a file size limit does it for root
// too, as a full disk would): the target is as it was and no part is left.
TEST_F(EcritureRemplaceTest, AWriteCutShortLeavesNothing)
{
    std::ofstream(Chemin("vieux.bmp")) << "ancien contenu";
    const std::vector<std::uint8_t> gros(64 * 1024, 7);
    rlimit avant{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    rlimit serre = avant;
    // Only the soft limit is lowered, since an ordinary process may raise it back up to the hard
    // one. The 64 KiB to write are well past these 4096 bytes.
    serre.rlim_cur = 4096;
    const auto signal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &serre), 0);
    // The result is kept and checked only after the limit and the signal handler are back, so that
    // the limit does not hold for the test's own output or for later tests.
    const int erreur = EcritEtRemplace(Chemin("vieux.bmp"), gros);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(erreur, EFBIG);
    EXPECT_EQ(Contenu("vieux.bmp"), "ancien contenu");
    EXPECT_EQ(Noms(), std::vector<std::string>{"vieux.bmp"});
}

// An error told only at the flush: the old file as it was, no part left,
// and the flush's error returned rather than a success.
TEST_F(EcritureRemplaceTest, AFlushThatFailsLeavesTheOldFile)
{
    std::ofstream(Chemin("vieux.bmp")) << "ancien contenu";
    const int avant = FsyncAppels();
    FsyncEchoueUneFois();
    EXPECT_EQ(EcritEtRemplace(Chemin("vieux.bmp"), Octets), EIO);
    EXPECT_EQ(FsyncAppels(), avant + 1);
    EXPECT_EQ(Contenu("vieux.bmp"), "ancien contenu");
    EXPECT_EQ(Noms(), std::vector<std::string>{"vieux.bmp"});
    // the next one is flushed
    EXPECT_EQ(EcritEtRemplace(Chemin("vieux.bmp"), Octets), 0);
    EXPECT_EQ(Contenu("vieux.bmp"), std::string("BM\1\2\3"));
}

// A symbolic link is written through, relative or absolute, over a chain of
// links, to a missing file too: the file it leads to is replaced, in its
// own folder, and every link stays a link.
TEST_F(EcritureRemplaceTest, WritesThroughSymbolicLinks)
{
    fs::create_directory(dossier_ / "ailleurs");
    std::ofstream(Chemin("ailleurs/vrai.bmp")) << "ancien contenu";
    fs::create_symlink("ailleurs/vrai.bmp", dossier_ / "relatif.bmp");
    fs::create_symlink(Chemin("ailleurs/vrai.bmp"), dossier_ / "absolu.bmp");
    fs::create_symlink("relatif.bmp", dossier_ / "chaine.bmp");
    fs::create_symlink("ailleurs/neuf.bmp", dossier_ / "pendant.bmp");
    const std::vector<std::string> liens{"absolu.bmp", "chaine.bmp", "pendant.bmp", "relatif.bmp"};
    std::uint8_t numero = 0;
    for (const char* lien : {"relatif.bmp", "absolu.bmp", "chaine.bmp"}) {
        SCOPED_TRACE(lien);
        const std::vector<std::uint8_t> octets{'B', 'M', ++numero};
        ASSERT_EQ(EcritEtRemplace(Chemin(lien), octets), 0);
        EXPECT_EQ(Contenu("ailleurs/vrai.bmp"), std::string({'B', 'M', static_cast<char>(numero)}));
    }
    ASSERT_EQ(EcritEtRemplace(Chemin("pendant.bmp"), Octets), 0);
    EXPECT_EQ(Contenu("ailleurs/neuf.bmp"), std::string("BM\1\2\3"));
    for (const std::string& lien : liens)
        EXPECT_TRUE(fs::is_symlink(dossier_ / lien)) << lien;
    std::vector<std::string> ailleurs;
    for (const auto& entree : fs::directory_iterator(dossier_ / "ailleurs"))
        ailleurs.push_back(entree.path().filename().string());
    std::sort(ailleurs.begin(), ailleurs.end());
    EXPECT_EQ(ailleurs, (std::vector<std::string>{"neuf.bmp", "vrai.bmp"}));
    std::vector<std::string> tous = liens;
    tous.push_back("ailleurs");
    std::sort(tous.begin(), tous.end());
    EXPECT_EQ(Noms(), tous);

    // a loop leads nowhere, and nothing is made
    fs::create_symlink("boucle-b", dossier_ / "boucle-a");
    fs::create_symlink("boucle-a", dossier_ / "boucle-b");
    EXPECT_EQ(EcritEtRemplace(Chemin("boucle-a"), Octets), ELOOP);
    EXPECT_EQ(Noms().size(), tous.size() + 2);
}

TEST_F(EcritureRemplaceTest, ATargetThatCannotBeMadeLeavesNothing)
{
    std::ofstream(Chemin("fichier")) << "x";
    // Three ways a path can fail: its parent is a file, its parent is missing, or its last part is
    // too long, here 304 characters where common file systems stop at 255 bytes. Each must return
    // its own errno.
    const std::vector<std::pair<std::string, int>> cas{
        {Chemin("fichier/dessous.bmp"), ENOTDIR},
        {Chemin("absent/dessous.bmp"), ENOENT},
        {Chemin(std::string(300, 'n') + ".bmp"), ENAMETOOLONG},
    };
    for (const auto& [chemin, erreur] : cas) {
        SCOPED_TRACE(chemin);
        EXPECT_EQ(EcritEtRemplace(chemin, Octets), erreur);
    }
    // A folder already has the target's name, and a file cannot be renamed over a folder. The list
    // below then covers all four failures at once: only what the test made itself may remain.
    fs::create_directory(Chemin("dossier.bmp"));
    EXPECT_EQ(EcritEtRemplace(Chemin("dossier.bmp"), Octets), EISDIR);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"dossier.bmp", "fichier"}));
}

TEST_F(EcritureRemplaceTest, KnowsTheFileByItsInode)
{
    std::ofstream(Chemin("vue.bmp")) << "BM";
    std::ofstream(Chemin("autre.bmp")) << "BM";
    fs::create_symlink(Chemin("vue.bmp"), Chemin("lien.bmp"));
    fs::create_hard_link(Chemin("vue.bmp"), Chemin("dur.bmp"));
    const DossierOuvert dossier(dossier_);
    // The symbolic link is followed, the hard link shares the inode, and "./" merely spells the
    // path differently, so all four are the same file.
    for (const char* meme : {"vue.bmp", "lien.bmp", "dur.bmp", "./vue.bmp"})
        EXPECT_TRUE(EstLeFichier(Chemin(meme), dossier.Descripteur(), "vue.bmp")) << meme;
    // "autre.bmp" has the same content but an inode of its own, so equal bytes are not enough. A
    // path that does not exist is simply not the file.
    for (const char* autre : {"autre.bmp", "absent.bmp"})
        EXPECT_FALSE(EstLeFichier(Chemin(autre), dossier.Descripteur(), "vue.bmp")) << autre;
}

} // namespace
