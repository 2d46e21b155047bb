#include "dossier/EcritureRemplace.h"
#include "picture/DossierOuvert.h"
#include "tests/picture/DossierDuTest.h"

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

    std::vector<std::string> Noms() const
    {
        std::vector<std::string> noms;
        for (const auto& entree : fs::directory_iterator(dossier_))
            noms.push_back(entree.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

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
    EXPECT_EQ(fs::status(Chemin("neuf.bmp")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Noms(), std::vector<std::string>{"neuf.bmp"});
}

// Renamed onto the old file: a reader that holds the old one open still
// reads it whole, and the name then leads to the new one.
TEST_F(EcritureRemplaceTest, ReplacesAnExistingFileInOneStep)
{
    std::ofstream(Chemin("vieux.bmp")) << "ancien contenu";
    const int lecteur = ::open(Chemin("vieux.bmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lecteur, 0);
    ASSERT_EQ(EcritEtRemplace(Chemin("vieux.bmp"), Octets), 0);
    char lu[32] = {};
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
    serre.rlim_cur = 4096;
    const auto signal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &serre), 0);
    const int erreur = EcritEtRemplace(Chemin("vieux.bmp"), gros);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(erreur, EFBIG);
    EXPECT_EQ(Contenu("vieux.bmp"), "ancien contenu");
    EXPECT_EQ(Noms(), std::vector<std::string>{"vieux.bmp"});
}

TEST_F(EcritureRemplaceTest, ATargetThatCannotBeMadeLeavesNothing)
{
    std::ofstream(Chemin("fichier")) << "x";
    const std::vector<std::pair<std::string, int>> cas{
        {Chemin("fichier/dessous.bmp"), ENOTDIR},
        {Chemin("absent/dessous.bmp"), ENOENT},
        {Chemin(std::string(300, 'n') + ".bmp"), ENAMETOOLONG},
    };
    for (const auto& [chemin, erreur] : cas) {
        SCOPED_TRACE(chemin);
        EXPECT_EQ(EcritEtRemplace(chemin, Octets), erreur);
    }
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
    for (const char* meme : {"vue.bmp", "lien.bmp", "dur.bmp", "./vue.bmp"})
        EXPECT_TRUE(EstLeFichier(Chemin(meme), dossier.Descripteur(), "vue.bmp")) << meme;
    for (const char* autre : {"autre.bmp", "absent.bmp"})
        EXPECT_FALSE(EstLeFichier(Chemin(autre), dossier.Descripteur(), "vue.bmp")) << autre;
}

} // namespace
