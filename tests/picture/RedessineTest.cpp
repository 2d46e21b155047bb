/*
 * Runs Redessine over bitmaps built in memory and checks what reaches the surface, the message and
 * the size text. Most tests go through Passe, which feeds the bytes to a counting reader and keeps
 * the outputs from one pass to the next, so a test can run two passes and see what the second one
 * leaves of the first. Expected pixels are listed top row first, whatever the order of the rows in
 * the file. One test instead compares two kinds of surface, one given points and one given whole
 * rows, and expects the same picture on both.
 */
#include "picture/Redessine.h"
#include "picture/LecteurMemoire.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/FabriqueBmp.h"
#include "tests/picture/ToutMontre.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// With every switch off and no brightness, a pixel still gets plotted, as black; it does not stay
// grey like a point the pass never reached.
constexpr Reglages AuDepart{false, false, false, 0};

// Four distinct colours, so that a swapped row or column shows. P4 has three different components,
// so mixing up red, green and blue shows too.
constexpr Couleur P1 = Compose(255, 0, 0);
constexpr Couleur P2 = Compose(0, 255, 0);
constexpr Couleur P3 = Compose(0, 0, 255);
constexpr Couleur P4 = Compose(10, 20, 30);

// Holds the outputs of one or more passes. The surface and the texts pile up across calls to Sur,
// while resultat and consommes tell only about the latest one; a fresh Passe is needed wherever a
// count must start at zero.
struct Passe {
    SurfaceMemoire surface;
    SortieMemoire message;
    SortieMemoire taille;
    ResultatPasse resultat{};
    std::size_t consommes = 0;

    // Each call reads through a new reader from the first byte, and returns the object so that
    // calls can be chained.
    Passe& Sur(const std::vector<std::byte>& octets, const Reglages& reglages = ToutMontre)
    {
        LecteurCompteur lecteur(octets);
        resultat = Redessine(lecteur, reglages, message, taille, surface);
        consommes = lecteur.consommes;
        return *this;
    }

    // Every point of the w x h rectangle as in the picture, the rest grey.
    void AttendImage(int largeur, int hauteur, const std::vector<Couleur>& pixels) const
    {
        for (int y = 0; y < CoteSurface; ++y)
            for (int x = 0; x < CoteSurface; ++x) {
                // Tested before indexing, since pixels holds only largeur * hauteur entries and
                // the loops cover the whole surface.
                const bool dedans = x < largeur && y < hauteur;
                const Couleur attendue = dedans ? pixels[static_cast<std::size_t>(y * largeur + x)]
                                                : SurfaceMemoire::Gris;
                // A failed ASSERT leaves this function only, so the calling test goes on with its
                // later checks.
                ASSERT_EQ(surface.Point(x, y), attendue) << "at " << x << ", " << y;
            }
    }
};

TEST(Redessine, PlacesRowsBottomUpWithPadding)
{
    // stored: P1 P2, 2 padding bytes, P3 P4, 2 padding bytes
    Passe passe;
    passe.Sur(FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = {P3, P4, P1, P2}}));

    EXPECT_EQ(passe.resultat, ResultatPasse::Dessine);
    EXPECT_EQ(passe.surface.Point(0, 1), P1);
    EXPECT_EQ(passe.surface.Point(1, 1), P2);
    EXPECT_EQ(passe.surface.Point(0, 0), P3);
    EXPECT_EQ(passe.surface.Point(1, 0), P4);
    EXPECT_EQ(passe.surface.poses, 4);
    EXPECT_EQ(passe.surface.Point(2, 0), SurfaceMemoire::Gris);
    EXPECT_EQ(passe.surface.Point(0, 2), SurfaceMemoire::Gris);
    EXPECT_TRUE(passe.message.textes.empty());
    EXPECT_EQ(passe.taille.Texte(), "2 x 2");
}

TEST(Redessine, SkipsEachRowsPadding)
{
    struct Cas {
        int largeur;
        std::size_t bourrage;
    };
    // Widths 1 to 4 give each possible padding, as rows are filled up to a multiple of 4 bytes.
    // Width 5 has 15 bytes of pixels and 1 of padding; width 250 has 750 and 2.
    for (const Cas cas : {Cas{1, 1}, Cas{2, 2}, Cas{3, 3}, Cas{4, 0}, Cas{5, 1}, Cas{249, 1}, Cas{250, 2}}) {
        SCOPED_TRACE(cas.largeur);
        const int hauteur = 3;
        const auto pixels = Bariole(cas.largeur, hauteur);
        Passe passe;
        passe.Sur(FabriqueBmp({.largeur = cas.largeur, .hauteur = hauteur, .pixels = pixels}));
        passe.AttendImage(cas.largeur, hauteur, pixels);
        // The padding behind the last row is counted as consumed too: width 5 gives 54 + 3 * 16 =
        // 102 bytes.
        EXPECT_EQ(passe.consommes, 54 + hauteur * (3 * static_cast<std::size_t>(cas.largeur) + cas.bourrage));
    }
}

// The order matters: a colour switched off becomes 0 first and then still receives the brightness.
// With red alone and brightness 40, (30, 20, 10) becomes (30, 0, 0), then (70, 40, 40). Each
// component is clamped on its own, so 250 + 10 stops at 255 while 0 + 10 gives 10.
TEST(Redessine, AppliesSwitchesThenClampedBrightness)
{
    struct Cas {
        const char* nom;
        Reglages reglages;
        Couleur stockee;
        Couleur attendue;
    };
    const Couleur bvr = Compose(30, 20, 10); // stored blue 10, green 20, red 30
    const Cas table[] = {
        {"nothing shown: black", AuDepart, bvr, Compose(0, 0, 0)},
        {"all shown: as stored", ToutMontre, bvr, bvr},
        {"red only, brightness 40", {true, false, false, 40}, bvr, Compose(70, 40, 40)},
        {"brightness 255: white", {true, false, true, 255}, bvr, Compose(255, 255, 255)},
        {"brightness -255: black", {true, true, true, -255}, Compose(255, 255, 255), Compose(0, 0, 0)},
        {"250 + 10 clamps to 255", {true, true, true, 10}, Compose(250, 245, 0), Compose(255, 255, 10)},
        {"5 - 10 clamps to 0", {true, true, true, -10}, Compose(5, 10, 11), Compose(0, 0, 1)},
        {"green alone", {false, true, false, 0}, bvr, Compose(0, 20, 0)},
        {"blue alone", {false, false, true, 0}, bvr, Compose(0, 0, 10)},
    };
    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        Passe passe;
        passe.Sur(FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {cas.stockee}}), cas.reglages);
        EXPECT_EQ(passe.surface.Point(0, 0), cas.attendue);
    }
}

TEST(Redessine, EmptyPictureShowsItsSizeAndPlotsNothing)
{
    for (const auto& [largeur, hauteur] : {std::pair{0, 7}, std::pair{7, 0}, std::pair{0, 0}}) {
        Passe passe;
        // bytes behind the header would be pixels of a bigger picture
        auto octets = FabriqueBmp({.largeur = largeur, .hauteur = hauteur});
        octets.resize(octets.size() + 100, std::byte{0x77});
        passe.Sur(octets);
        EXPECT_EQ(passe.resultat, ResultatPasse::Dessine);
        EXPECT_EQ(passe.taille.Texte(), std::to_string(largeur) + " x " + std::to_string(hauteur));
        EXPECT_EQ(passe.surface.poses, 0);
        // The pass stops right after the 54 header bytes, even with 100 more within reach.
        EXPECT_EQ(passe.consommes, 54u);
    }
}

TEST(Redessine, TruncatedPixelArrayKeepsWholeRowsAndSaysSo)
{
    const auto pixels = Bariole(3, 4);
    auto octets = FabriqueBmp({.largeur = 3, .hauteur = 4, .pixels = pixels});
    // A row takes 9 bytes of pixels and 3 of padding. The 5 extra bytes hold one full pixel of the
    // third row, which must not be plotted.
    octets.resize(54 + 2 * 12 + 5); // two whole stored rows, then part of a third

    Passe passe;
    passe.Sur(octets);

    EXPECT_EQ(passe.resultat, ResultatPasse::Incomplet);
    EXPECT_EQ(passe.message.textes, std::vector<std::string>{"Le fichier Bitmap est incomplet"});
    EXPECT_EQ(passe.surface.poses, 6);
    for (int x = 0; x < 3; ++x) {
        // Rows are stored bottom first, so the two that survive the cut are the picture's last
        // ones: y = 3, from index 9, and y = 2, from index 6.
        EXPECT_EQ(passe.surface.Point(x, 3), pixels[static_cast<std::size_t>(9 + x)]);
        EXPECT_EQ(passe.surface.Point(x, 2), pixels[static_cast<std::size_t>(6 + x)]);
        EXPECT_EQ(passe.surface.Point(x, 1), SurfaceMemoire::Gris);
    }
}

TEST(Redessine, LastRowMayLackItsPadding)
{
    const auto pixels = Bariole(3, 2);
    auto octets = FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = pixels});
    // Takes off exactly the 3 padding bytes of the last stored row; its 9 pixel bytes are all
    // still there.
    octets.resize(octets.size() - 3);
    Passe passe;
    passe.Sur(octets);
    EXPECT_EQ(passe.resultat, ResultatPasse::Dessine);
    passe.AttendImage(3, 2, pixels);
}

TEST(Redessine, TopDownPictureStandsUpright)
{
    const auto pixels = Bariole(5, 3);
    Passe passe;
    // A negative height means that the top row is stored first. The size text shows it without its
    // sign, and the picture must come out the same way up.
    passe.Sur(FabriqueBmp({.largeur = 5, .hauteur = -3, .pixels = pixels}));
    EXPECT_EQ(passe.taille.Texte(), "5 x 3");
    passe.AttendImage(5, 3, pixels);
}

// The pixels start where the header says, not at a fixed byte 54: 14 + 124 = 138, or 14 + 40 + 4 *
// 256 = 1078 with a palette.
TEST(Redessine, FindsPixelsBehindLargerHeadersAndPalettes)
{
    const auto pixels = Bariole(6, 5);
    const Bmp entetes[] = {
        {.largeur = 6, .hauteur = 5, .pixels = pixels, .tailleInfo = 124},      // pixels at 138
        {.largeur = 6, .hauteur = 5, .pixels = pixels, .couleursPalette = 256}, // pixels at 1078
        {.largeur = 6, .hauteur = 5, .pixels = pixels, .tailleInfo = 108},      // pixels at 122
    };
    for (const Bmp& bmp : entetes) {
        SCOPED_TRACE(bmp.tailleInfo + 4 * bmp.couleursPalette);
        Passe passe;
        passe.Sur(FabriqueBmp(bmp));
        EXPECT_EQ(passe.resultat, ResultatPasse::Dessine);
        passe.AttendImage(6, 5, pixels);
    }
}

TEST(Redessine, RefusedFileLeavesTheAreaAsItWas)
{
    const auto pixels = Bariole(4, 4);
    const Bmp refuses[] = {
        {.largeur = 4, .hauteur = 4, .pixels = pixels, .compression = 3},
        {.largeur = 4, .hauteur = 4, .pixels = pixels, .bits = 8},
        {.largeur = 4, .hauteur = 4, .pixels = pixels, .signature = {'P', 'K'}},
    };
    for (const Bmp& bmp : refuses) {
        Passe passe;
        passe.Sur(FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = {P1, P2, P3, P4}}));
        // The second pass goes over the same surface, so the 4 points counted below are those of
        // the first, and the single message is the refusal's.
        passe.Sur(FabriqueBmp(bmp));
        EXPECT_EQ(passe.resultat, ResultatPasse::Refuse);
        EXPECT_EQ(passe.surface.poses, 4);
        EXPECT_EQ(passe.surface.Point(1, 1), P4);
        EXPECT_EQ(passe.message.textes.size(), 1u);
    }
}

TEST(Redessine, SecondPassDrawsOverWithoutClearing)
{
    // as when a switch is clicked after the file shrank on disk
    const auto grande = Bariole(4, 4);
    Passe passe;
    passe.Sur(FabriqueBmp({.largeur = 4, .hauteur = 4, .pixels = grande}));
    passe.Sur(FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = {P1, P2, P3, P4}}));

    EXPECT_EQ(passe.surface.Point(0, 0), P1);
    EXPECT_EQ(passe.surface.Point(1, 1), P4);
    // Outside the 2 x 2 corner the first picture stays, as a pass does not clear the area.
    EXPECT_EQ(passe.surface.Point(2, 0), grande[2]);
    EXPECT_EQ(passe.surface.Point(3, 3), grande[15]);
    EXPECT_EQ(passe.taille.textes, (std::vector<std::string>{"4 x 4", "2 x 2"}));
}

TEST(Redessine, RowsLeaveEveryPointAsPlottingItAlone)
{
    struct Cas {
        int largeur;
        int hauteur;       // as stored
        std::size_t coupe; // bytes cut from the end of the file
        Reglages reglages;
    };
    const Reglages rougeEtBleu{true, false, true, 40};
    const Reglages sombre{true, true, false, -60};
    // The cuts fall at different places. Taking 900 bytes from the 77 x 50 file, with rows of 232
    // bytes, leaves 46 whole rows; taking 1 from the 250 x -9 file removes only padding, so all 9
    // rows remain.
    const Cas table[] = {
        {1, 1, 0, ToutMontre},      {7, 3, 0, rougeEtBleu},   {8, 2, 0, sombre},
        {9, -4, 0, rougeEtBleu},    {16, 5, 0, AuDepart},     {77, 50, 900, sombre},
        {250, 250, 0, rougeEtBleu}, {250, -9, 1, ToutMontre}, {249, 3, 400, rougeEtBleu},
    };
    for (const Cas& cas : table) {
        SCOPED_TRACE(std::to_string(cas.largeur) + " x " + std::to_string(cas.hauteur) + ", cut "
                     + std::to_string(cas.coupe));
        auto octets = FabriqueBmp(
            {.largeur = cas.largeur, .hauteur = cas.hauteur, .pixels = Bariole(cas.largeur, std::abs(cas.hauteur))});
        octets.resize(octets.size() - cas.coupe);

        SurfaceMemoire parPoints;
        SurfaceLignesMemoire parLignes;
        SortieMemoire message, taille;
        // Each pass uses up its reader, so both surfaces need their own over the same bytes.
        LecteurMemoire lecteurPoints(octets), lecteurLignes(octets);
        const ResultatPasse resultat = Redessine(lecteurPoints, cas.reglages, message, taille, parPoints);
        EXPECT_EQ(Redessine(lecteurLignes, cas.reglages, message, taille, parLignes), resultat);

        EXPECT_EQ(parLignes.poses, 0) << "a surface that takes rows was handed points";
        // Both surfaces must stop at the same row of a cut file: 46 rows of 77 on one side, 3542
        // points on the other.
        EXPECT_EQ(parLignes.lignes * cas.largeur, parPoints.poses);
        for (int y = 0; y < CoteSurface; ++y)
            for (int x = 0; x < CoteSurface; ++x)
                ASSERT_EQ(parLignes.points[static_cast<std::size_t>(y * CoteSurface + x)],
                          EnPoint(parPoints.Point(x, y), SurfaceLignesMemoire::DispositionPoints))
                    << "at " << x << ", " << y;
    }
}

TEST(Redessine, LargestPictureFillsTheWholeArea)
{
    const auto pixels = Bariole(250, 250);
    Passe passe;
    passe.Sur(FabriqueBmp({.largeur = 250, .hauteur = 250, .pixels = pixels}));
    EXPECT_EQ(passe.surface.horsSurface, 0);
    // Exactly one plot for each of the 62,500 points, so none is drawn twice.
    EXPECT_EQ(passe.surface.poses, 250 * 250);
    passe.AttendImage(250, 250, pixels);
}

} // namespace
