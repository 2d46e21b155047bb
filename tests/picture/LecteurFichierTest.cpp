#include "ChargeFichier.h"
#include "DroitsRestreints.h"
#include "Doublures.h"
#include "FabriqueBmp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr Reglages ToutMontre{"Enlever le rouge", "Enlever le vert", "Enlever le bleu", 0};

class ChargeFichierTest : public testing::Test {
protected:
    void SetUp() override
    {
        dossier_ = fs::temp_directory_path() / ("dessin-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
        descripteurs_ = DescripteursOuverts();
    }
    void TearDown() override
    {
        EXPECT_EQ(DescripteursOuverts(), descripteurs_) << "a pass left a file open";
        fs::remove_all(dossier_);
    }

    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }

    ResultatPasse Charge(const std::string& nom)
    {
        return ChargeFichier(Chemin(nom), ToutMontre, message, taille, surface);
    }

    SurfaceMemoire surface;
    SortieMemoire message;
    SortieMemoire taille;

private:
    fs::path dossier_;
    int descripteurs_ = 0;
};

TEST_F(ChargeFichierTest, DrawsAFileFromDisk)
{
    const auto pixels = Bariole(77, 50);
    Ecrit(Chemin("carte -é.bmp"), FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = pixels}));

    EXPECT_EQ(Charge("carte -é.bmp"), ResultatPasse::Dessine);
    EXPECT_EQ(taille.Texte(), "77 x 50");
    EXPECT_EQ(surface.poses, 77 * 50);
    EXPECT_EQ(surface.Point(76, 0), pixels[76]);
    EXPECT_EQ(surface.Point(0, 49), pixels[49 * 77]);
}

TEST_F(ChargeFichierTest, WhatCannotBeReadAsAFileIsNotOpened)
{
    fs::create_directory(Chemin("dossier.bmp"));
    ASSERT_EQ(::mkfifo(Chemin("tube.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Chemin("zero.bmp").c_str()), 0);

    for (const char* nom : {"absent.bmp", "dossier.bmp", "tube.bmp", "zero.bmp"}) {
        SCOPED_TRACE(nom);
        message.textes.clear();
        EXPECT_EQ(Charge(nom), ResultatPasse::Inaccessible);
        EXPECT_EQ(message.textes, std::vector<std::string>{"Impossible d'ouvrir le fichier"});
        EXPECT_EQ(surface.poses, 0);
    }
}

TEST_F(ChargeFichierTest, SkipsFarToAPixelArrayBeyondTheFirstBlock)
{
    const auto pixels = Bariole(9, 4);
    const std::uint32_t debut = 300'000;
    Ecrit(Chemin("loin.bmp"), FabriqueBmp({.largeur = 9, .hauteur = 4, .pixels = pixels, .debutPixels = debut}));
    EXPECT_EQ(Charge("loin.bmp"), ResultatPasse::Dessine);
    EXPECT_EQ(surface.Point(8, 3), pixels[35]);
}

TEST_F(ChargeFichierTest, PixelOffsetPastTheEndIsIncomplete)
{
    auto octets = FabriqueBmp({.largeur = 9, .hauteur = 4, .pixels = Bariole(9, 4)});
    octets[10] = std::byte{0xFF}; // pixels said to start at byte 255 + ...
    octets[12] = std::byte{0x7F};
    Ecrit(Chemin("trou.bmp"), octets);
    EXPECT_EQ(Charge("trou.bmp"), ResultatPasse::Refuse);
    EXPECT_EQ(message.Texte(), "Le fichier Bitmap est incomplet");
    EXPECT_EQ(surface.poses, 0);
}

TEST_F(ChargeFichierTest, RewrittenFileIsReadAnewEachPass)
{
    Ecrit(Chemin("change.bmp"), FabriqueBmp({.largeur = 3, .hauteur = 3, .pixels = Bariole(3, 3)}));
    Charge("change.bmp");
    const Couleur rouge = Compose(200, 0, 0);
    Ecrit(Chemin("change.bmp"), FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {rouge}}));
    Charge("change.bmp");
    EXPECT_EQ(surface.Point(0, 0), rouge);
    EXPECT_EQ(surface.Point(2, 2), Bariole(3, 3)[8]);

    Ecrit(Chemin("change.bmp"), {});
    EXPECT_EQ(Charge("change.bmp"), ResultatPasse::Refuse);
    EXPECT_EQ(message.Texte(), "Ce n'est pas un fichier Bitmap");
}

TEST_F(ChargeFichierTest, EveryTruncationEndsWithTheFileClosed)
{
    const auto complet = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3)});
    for (std::size_t longueur = 0; longueur <= complet.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        Ecrit(Chemin("coupe.bmp"), {complet.begin(), complet.begin() + static_cast<long>(longueur)});
        SurfaceMemoire vierge;
        const ResultatPasse resultat = ChargeFichier(Chemin("coupe.bmp"), ToutMontre, message, taille, vierge);
        // a row is whole once its 15 pixel bytes are in, padding or not
        const std::size_t lignesEntieres = longueur < 54 ? 0 : (longueur - 54 + 1) / 16;
        EXPECT_EQ(vierge.poses, static_cast<int>(std::min<std::size_t>(lignesEntieres, 3) * 5));
        EXPECT_EQ(resultat == ResultatPasse::Dessine, longueur >= complet.size() - 1);
    }
}

TEST_F(ChargeFichierTest, RowsAcrossTheReadBlocksAreWhole)
{
    // 250 rows of 752 bytes: some rows begin in one block read from the
    // file and end in the next; cut the file there and around it too
    const auto pixels = Bariole(250, 250);
    const auto complet = FabriqueBmp({.largeur = 250, .hauteur = 250, .pixels = pixels});
    for (const std::size_t longueur : {complet.size(), std::size_t{65'535}, std::size_t{65'536},
                                       std::size_t{66'227}, std::size_t{66'228}, std::size_t{131'100}}) {
        SCOPED_TRACE(longueur);
        Ecrit(Chemin("grande.bmp"), {complet.begin(), complet.begin() + static_cast<long>(longueur)});
        SurfaceMemoire vierge;
        const ResultatPasse resultat = ChargeFichier(Chemin("grande.bmp"), ToutMontre, message, taille, vierge);
        // row k, drawn at y = 249 - k, is whole once its 750 pixel bytes are in
        const int lignes = std::min(250, static_cast<int>((longueur - 54 + 2) / 752));
        EXPECT_EQ(resultat == ResultatPasse::Dessine, lignes == 250);
        EXPECT_EQ(vierge.poses, lignes * 250);
        for (int y = 249; y >= 250 - lignes; --y)
            for (int x = 0; x < 250; ++x)
                ASSERT_EQ(vierge.Point(x, y), pixels[static_cast<std::size_t>(y * 250 + x)]) << x << ", " << y;
    }
}

// What a user's folder can do to a file between the listing, or an earlier
// pass, and the next click on it.
TEST_F(ChargeFichierTest, FileChangedBetweenPassesEndsThePassAndTheNextFileDraws)
{
    struct Cas {
        const char* nom;
        std::function<int(const std::string&)> change; // a descriptor to close after the pass, or -1
        ResultatPasse resultat;
        std::string message;
        bool sansDroitsDeRoot = false; // root must not read past the mode
    };
    const std::string Inaccessible = "Impossible d'ouvrir le fichier";
    const Cas table[] = {
        {"deleted", [](const std::string& c) { fs::remove(c); return -1; }, ResultatPasse::Inaccessible, Inaccessible},
        {"emptied", [](const std::string& c) { fs::resize_file(c, 0); return -1; }, ResultatPasse::Refuse, "Ce n'est pas un fichier Bitmap"},
        {"cut inside its header", [](const std::string& c) { fs::resize_file(c, 30); return -1; }, ResultatPasse::Refuse, "Le fichier Bitmap est incomplet"},
        {"replaced by a folder", [](const std::string& c) { fs::remove(c); fs::create_directory(c); return -1; },
         ResultatPasse::Inaccessible, Inaccessible},
        {"replaced by a named pipe, no writer",
         [](const std::string& c) {
             fs::remove(c);
             EXPECT_EQ(::mkfifo(c.c_str(), 0600), 0);
             return -1;
         },
         ResultatPasse::Inaccessible, Inaccessible},
        {"replaced by a pipe holding a bitmap, writer open",
         [](const std::string& c) {
             fs::remove(c);
             EXPECT_EQ(::mkfifo(c.c_str(), 0600), 0);
             const int ecrivain = ::open(c.c_str(), O_RDWR | O_NONBLOCK);
             const auto octets = FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {0}});
             EXPECT_EQ(::write(ecrivain, octets.data(), octets.size()), static_cast<ssize_t>(octets.size()));
             return ecrivain;
         },
         ResultatPasse::Inaccessible, Inaccessible},
        {"made unreadable", [](const std::string& c) { fs::permissions(c, fs::perms::none); return -1; },
         ResultatPasse::Inaccessible, Inaccessible, true},
    };
    const auto avant = Bariole(4, 3);
    const auto suivante = Bariole(3, 2);
    Ecrit(Chemin("suivante.bmp"), FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = suivante}));

    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        const std::string chemin = Chemin("change.bmp");
        fs::remove_all(chemin);
        Ecrit(chemin, FabriqueBmp({.largeur = 4, .hauteur = 3, .pixels = avant}));
        SurfaceMemoire vierge;
        surface = vierge;
        message.textes.clear();
        ASSERT_EQ(Charge("change.bmp"), ResultatPasse::Dessine);
        const SurfaceMemoire dessinee = surface;

        const int ouvert = cas.change(chemin);
        {
            std::optional<LectureRestreinte> restreinte;
            if (cas.sansDroitsDeRoot)
                restreinte.emplace();
            if (restreinte && !restreinte->Active()) {
                std::cout << "[  SKIPPED ] " << cas.nom << ": this root cannot give up reading every file\n";
                continue;
            }
            EXPECT_EQ(Charge("change.bmp"), cas.resultat);
        }
        if (ouvert >= 0)
            ::close(ouvert);
        EXPECT_EQ(message.textes, std::vector<std::string>{cas.message});
        EXPECT_EQ(surface.poses, dessinee.poses) << "a refused file plotted points";
        EXPECT_EQ(surface.points, dessinee.points);

        // the window then clears the area and the texts, and the next click draws
        surface = vierge;
        message.textes.clear();
        EXPECT_EQ(Charge("suivante.bmp"), ResultatPasse::Dessine);
        EXPECT_TRUE(message.textes.empty());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(surface.Point(x, y), suivante[static_cast<std::size_t>(y * 3 + x)]);
        EXPECT_EQ(surface.poses, 6);
        std::error_code absent;
        fs::permissions(chemin, fs::perms::owner_all, fs::perm_options::add, absent);
    }
}

// Checks each point of a pass over a cut file as it is plotted: only the
// stored rows that were whole in the file, each pixel where it belongs.
struct SurfaceCoupee {
    const std::vector<Couleur>& pixels;
    int largeur;
    int premiereLigne; // the highest row whose pixels were all in the file
    int poses = 0;
    int fautes = 0;

    void PosePoint(int x, int y, Couleur couleur)
    {
        ++poses;
        if (x < 0 || x >= largeur || y < premiereLigne || y >= CoteSurface ||
            pixels[static_cast<std::size_t>(y * largeur + x)] != couleur)
            ++fautes;
    }
};

TEST_F(ChargeFichierTest, FileCutAtEveryLengthShowsOnlyWholeRowsAndTheRightMessage)
{
    constexpr int largeur = 77, hauteur = 50;
    constexpr std::size_t pas = 3 * largeur + largeur % 4; // 231 bytes of pixels, 1 of padding
    const auto pixels = Bariole(largeur, hauteur);
    const auto complet = FabriqueBmp({.largeur = largeur, .hauteur = hauteur, .pixels = pixels});
    ASSERT_EQ(complet.size(), 54 + hauteur * pas);

    // at least 10,000 passes over real files, with the descriptors counted around them
    const int descripteurs = DescripteursOuverts();
    for (std::size_t longueur = 0; longueur <= complet.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        Ecrit(Chemin("coupe.bmp"), {complet.begin(), complet.begin() + static_cast<long>(longueur)});
        const std::size_t octetsLigne = 3 * largeur; // a row is whole once these are in, padding or not
        const int lignes = longueur < 54 + octetsLigne
                               ? 0
                               : std::min(hauteur, static_cast<int>((longueur - 54 - octetsLigne) / pas) + 1);
        SurfaceCoupee coupee{.pixels = pixels, .largeur = largeur, .premiereLigne = hauteur - lignes};
        SortieMemoire messagePasse, taillePasse;
        const ResultatPasse resultat = ChargeFichier(Chemin("coupe.bmp"), ToutMontre, messagePasse, taillePasse, coupee);

        const std::vector<std::string> attendu = longueur < 2          ? std::vector<std::string>{"Ce n'est pas un fichier Bitmap"}
                                                 : lignes == hauteur ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{"Le fichier Bitmap est incomplet"};
        ASSERT_EQ(messagePasse.textes, attendu);
        ASSERT_EQ(taillePasse.textes, longueur >= 26 ? std::vector<std::string>{"77 x 50"} : std::vector<std::string>{});
        ASSERT_EQ(resultat, longueur < 54          ? ResultatPasse::Refuse
                            : lignes == hauteur ? ResultatPasse::Dessine
                                                : ResultatPasse::Incomplet);
        ASSERT_EQ(coupee.poses, lignes * largeur);
        ASSERT_EQ(coupee.fautes, 0);
    }
    EXPECT_EQ(DescripteursOuverts(), descripteurs);
}

} // namespace
