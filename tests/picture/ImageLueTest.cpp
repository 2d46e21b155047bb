/*
 * Checks that a point of a drawn picture can be traced back to its three bytes in the file and to
 * the colour shown for it. The first tests compare PlaceDuPoint with offsets worked out by hand
 * and with files from FabriqueBmp. The fixture then writes files to a folder of its own, runs
 * ChargeFichier on them and questions the ImageLue it filled, including after refused, cut,
 * oversized or deleted files. The last test feeds an ImageLue by hand from a reader in memory.
 */
#include "picture/ImageLue.h"
#include "picture/ChargeFichier.h"
#include "picture/LecteurMemoire.h"
#include "picture/PlaceOctets.h"
#include "tests/picture/DossierDuTest.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/FabriqueBmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The header as the check hands it back for this picture.
Entete EnteteDe(const std::vector<std::byte>& octets)
{
    // Reads from memory, so the expected places never depend on the file on disk. Whatever the
    // check writes to the two text boxes is dropped.
    LecteurMemoire lecteur(octets);
    SortieMemoire message;
    SortieMemoire taille;
    return VerifieEntete(lecteur, message, taille);
}

// One point and the offset of its first byte. The top right of the 3-wide bottom-up file lies in
// the third stored row: rows take 9 + 3 bytes, so it starts at 138 + 2 * 12 + 6 = 168.
struct CasPlace {
    const char* nom;
    int largeur;
    int hauteur; // as stored: negative, top row first
    std::uint32_t debutPixels;
    int x, y;
    std::uint64_t premier; // worked out by hand: offset + stored row x (3w + padding) + 3x
};

// Three rows each: the top-left point lies in the last stored row of a
// bottom-up file and in the first of a top-down one.
const CasPlace CasPlaces[] = {
    {"w1 bottom-up, top-left", 1, 3, 54, 0, 0, 54 + 2 * 4},
    {"w1 top-down, top-left", 1, -3, 54, 0, 0, 54},
    {"w1 top-down, bottom row", 1, -3, 138, 0, 2, 138 + 2 * 4},
    {"w2 bottom-up, bottom row", 2, 3, 57, 1, 2, 57 + 3},
    {"w2 bottom-up, middle", 2, 3, 138, 0, 1, 138 + 8},
    {"w3 bottom-up, top right", 3, 3, 138, 2, 0, 138 + 2 * 12 + 6},
    {"w3 top-down, middle", 3, -3, 57, 0, 1, 57 + 12},
    {"w4 bottom-up, top-left", 4, 3, 57, 0, 0, 57 + 2 * 12},
    {"w4 top-down, last point", 4, -3, 54, 3, 2, 54 + 2 * 12 + 9},
    {"w5 bottom-up, last point of the last row", 5, 3, 54, 4, 0, 54 + 2 * 16 + 12},
    {"w5 top-down, last point of the last row", 5, -3, 138, 4, 2, 138 + 2 * 16 + 12},
    {"an offset below the header reads from 54", 1, 1, 20, 0, 0, 54},
    {"250 x 250, last point of the last row", 250, 250, 54, 249, 0, 54 + 249 * 752 + 747},
};

TEST(PlaceOctets, PointsBytesByRowOrderPaddingAndOffset)
{
    for (const CasPlace& cas : CasPlaces) {
        SCOPED_TRACE(cas.nom);
        // The sign only gives the row order; Bariole needs the plain count of rows, since its
        // loops would yield no pixel for a negative one.
        const int hauteur = std::abs(cas.hauteur);
        const auto octets = FabriqueBmp({.largeur = cas.largeur,
                                         .hauteur = cas.hauteur,
                                         .pixels = Bariole(cas.largeur, hauteur),
                                         .debutPixels = cas.debutPixels});
        const Entete entete = EnteteDe(octets);
        ASSERT_EQ(entete.resultat, ResultatEntete::Accepte);
        // Both ends are inclusive: the blue byte comes first and the red one, two further on, is
        // dernier.
        EXPECT_EQ(PlaceDuPoint(entete, cas.x, cas.y), (PlaceOctets{cas.premier, cas.premier + 2}));
    }
}

// Every point of every width's padding, both row orders and the three
// offsets, against the bytes that an independent writer put there: its
// padding and gaps are junk, so a wrong row length or offset shows.
TEST(PlaceOctets, EveryPointsBytesAreItsPixelsInTheFile)
{
    // These widths need 1, 2, 3, 0 and 1 bytes of padding, so each possible remainder is met.
    for (const int largeur : {1, 2, 3, 4, 5})
        for (const int signe : {1, -1})
            for (const std::uint32_t debut : {54u, 57u, 138u}) {
                SCOPED_TRACE(std::to_string(largeur) + (signe > 0 ? " bottom-up at " : " top-down at ")
                             + std::to_string(debut));
                const int hauteur = 3;
                const auto pixels = Bariole(largeur, hauteur);
                const auto octets = FabriqueBmp(
                    {.largeur = largeur, .hauteur = signe * hauteur, .pixels = pixels, .debutPixels = debut});
                const Entete entete = EnteteDe(octets);
                for (int y = 0; y < hauteur; ++y)
                    for (int x = 0; x < largeur; ++x) {
                        const PlaceOctets place = PlaceDuPoint(entete, x, y);
                        const Couleur pixel = pixels[static_cast<std::size_t>(y * largeur + x)];
                        // Has to come before the reads below: a place past the end would index
                        // outside the vector, and the ASSERT leaves the test first.
                        ASSERT_LT(place.dernier, octets.size());
                        EXPECT_EQ(std::to_integer<int>(octets[place.premier]), BleuDe(pixel)) << x << ", " << y;
                        EXPECT_EQ(std::to_integer<int>(octets[place.premier + 1]), VertDe(pixel)) << x << ", " << y;
                        EXPECT_EQ(std::to_integer<int>(octets[place.dernier]), RougeDe(pixel)) << x << ", " << y;
                    }
                // the last stored row's last point ends where its padding starts
                const PlaceOctets derniere = PlaceDuPoint(entete, largeur - 1, signe > 0 ? 0 : hauteur - 1);
                // The padding equals the width modulo 4, because 3w + w is a multiple of 4: 3
                // pixels take 9 bytes and 3 of padding. The file ends right after it.
                EXPECT_EQ(derniere.dernier + 1 + static_cast<std::uint64_t>(largeur % 4), octets.size());
            }
}

constexpr Reglages RougeSeul{true, false, false, 40};

// Gives each test a fresh folder and one set of surface, text boxes and ImageLue. These live
// through all the loads of a test, so a second Charge meets what the first one left; the tests on
// refused files rely on that.
class ImageLueTest : public testing::Test {
protected:
    void SetUp() override
    {
        dossier_ = DossierDuTest();
        // Held in an optional because it can only be built once the folder exists, which is after
        // the fixture's own construction.
        ouvert_.emplace(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }

    std::string Chemin() const { return (dossier_ / "point.bmp").string(); }

    // Overwrites the same file name on each call, then loads it into the shared members. The
    // surface is not reset in between, so points drawn by an earlier load may still be on it.
    ResultatPasse Charge(const std::vector<std::byte>& octets, const Reglages& reglages = RougeSeul)
    {
        Ecrit(Chemin(), octets);
        return ChargeFichier(*ouvert_, "point.bmp", reglages, message, taille, surface, lue);
    }

    // Every point of the picture tells its own bytes, and the colour drawn there.
    void AttendPoints(const std::vector<std::byte>& octets, int largeur, int hauteur)
    {
        // The bytes passed in must be those of the last load that drew, since both the places and
        // the raw values are worked out from them and the colours are compared with the surface.
        const Entete entete = EnteteDe(octets);
        for (int y = 0; y < hauteur; ++y)
            for (int x = 0; x < largeur; ++x) {
                const std::optional<PointLu> point = lue.Point(x, y);
                // Leaves only this helper when it fails; the calling test goes on.
                ASSERT_TRUE(point) << x << ", " << y;
                EXPECT_EQ(point->place, PlaceDuPoint(entete, x, y));
                EXPECT_EQ(point->bleu, std::to_integer<int>(octets[point->place.premier]));
                EXPECT_EQ(point->vert, std::to_integer<int>(octets[point->place.premier + 1]));
                EXPECT_EQ(point->rouge, std::to_integer<int>(octets[point->place.dernier]));
                EXPECT_EQ(point->affiche, surface.Point(x, y)) << x << ", " << y;
            }
        // Just past the right edge, just below the last row, and a negative column: each must give
        // no point rather than one of a neighbouring row.
        EXPECT_FALSE(lue.Point(largeur, 0));
        EXPECT_FALSE(lue.Point(0, hauteur));
        EXPECT_FALSE(lue.Point(-1, 0));
    }

    SurfaceMemoire surface;
    SortieMemoire message;
    SortieMemoire taille;
    ImageLue lue;

private:
    fs::path dossier_;
    std::optional<DossierOuvert> ouvert_;
};

TEST_F(ImageLueTest, EachDrawnPointTellsItsBytesAndItsColour)
{
    // in one block, kept where the reader read it; then far beyond it, copied row by row
    for (const std::uint32_t debut : {57u, 300'000u}) {
        SCOPED_TRACE(debut);
        // Rows of 7 points take 21 bytes and 3 of padding, so the file is 177 bytes long with the
        // first offset and 300,120 with the second.
        const auto octets = FabriqueBmp({.largeur = 7, .hauteur = -5, .pixels = Bariole(7, 5), .debutPixels = debut});
        ASSERT_EQ(Charge(octets), ResultatPasse::Dessine);
        AttendPoints(octets, 7, 5);
    }
}

TEST_F(ImageLueTest, ColourDrawnIsTheSwitchesAndClampedBrightness)
{
    const auto octets = FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = {Compose(250, 20, 10)}});
    Charge(octets, {true, false, true, 10});
    const std::optional<PointLu> point = lue.Point(0, 0);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->rouge, 250);
    EXPECT_EQ(point->vert, 20);
    EXPECT_EQ(point->bleu, 10);
    // The raw values above stay as in the file, while the drawn colour has the brightness of 10
    // applied: red 250 + 10 stops at 255, blue goes from 10 to 20, and green, switched off, drops
    // from 20 to 10.
    EXPECT_EQ(point->affiche, Compose(255, 10, 20));
}

TEST_F(ImageLueTest, FileChangedOnDiskStillTellsWhatIsDrawn)
{
    const auto avant = FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = Bariole(3, 2)});
    Charge(avant);
    // rewritten, then removed, and no pass runs
    Ecrit(Chemin(), FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = std::vector<Couleur>(6, Compose(1, 2, 3))}));
    // With the file gone, an answer that went back to the disk could not match; the points below
    // are still compared with the first version's bytes.
    fs::remove(Chemin());
    AttendPoints(avant, 3, 2);
}

TEST_F(ImageLueTest, PassThatDrawsNothingKeepsNothing)
{
    Charge(FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2)}));
    ASSERT_TRUE(lue.Point(0, 0));

    // Follows a load that did draw, so an ImageLue that kept its old rows after a refusal would
    // still answer here.
    Charge(Octets("GIF89a"));
    EXPECT_FALSE(lue.Point(0, 0));
    EXPECT_EQ(lue.Largeur(), 0);

    // refused as long as the picture drawn before, and longer
    for (const int cote : {2, 9}) {
        // Loaded again on each turn so that there is a picture to forget. The refused file after
        // it claims 32 bits but still holds 24-bit rows: 70 bytes for a side of 2, the same as
        // this one, and 306 for a side of 9.
        Charge(FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2)}));
        Charge(FabriqueBmp({.largeur = cote, .hauteur = cote, .pixels = Bariole(cote, cote), .bits = 32}));
        EXPECT_FALSE(lue.Point(0, 0)) << cote;
        EXPECT_EQ(lue.Largeur(), 0);
    }

    Charge(FabriqueBmp({.largeur = 0, .hauteur = 4}));
    EXPECT_FALSE(lue.Point(0, 0));
    // rows of no byte beyond the reader's block, where rows are copied
    Charge(FabriqueBmp({.largeur = 0, .hauteur = 4, .debutPixels = 300'000}));
    EXPECT_FALSE(lue.Point(0, 0));
}

TEST_F(ImageLueTest, CutFileTellsOnlyTheRowsDrawn)
{
    // 5 wide: 15 bytes of pixels and 1 of padding a row
    const auto entier = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3)});
    struct Coupe {
        std::size_t longueur;
        int rangees; // drawn, from the bottom one
    };
    // A row counts once its 15 pixel bytes are there, with or without its padding. At 68 bytes the
    // first row lacks one byte; at 69 it is whole; 93 bytes hold two rows and 7 bytes of the
    // third; 101 lack only the last padding byte.
    for (const Coupe coupe :
         {Coupe{54 + 14, 0}, Coupe{54 + 15, 1}, Coupe{54 + 16 + 15 + 1 + 7, 2}, Coupe{54 + 16 + 16 + 15, 3}}) {
        SCOPED_TRACE(coupe.longueur);
        auto octets = entier;
        octets.resize(coupe.longueur);
        Charge(octets);
        for (int y = 0; y < 3; ++y)
            for (const int x : {0, 4}) {
                // 2 - y is the row's rank in the file, bottom row first: with one row drawn, y = 2
                // gives 0 and passes, y = 1 gives 1 and does not.
                const bool dessine = 2 - y < coupe.rangees;
                EXPECT_EQ(lue.Point(x, y).has_value(), dessine) << x << ", " << y;
                if (dessine) {
                    EXPECT_EQ(lue.Point(x, y)->affiche, surface.Point(x, y));
                }
            }
    }
}

// The bytes stay available even when the pass refuses the file, down to a single byte, whereas the
// points are kept only for rows that were drawn.
TEST_F(ImageLueTest, WholeFileKeptAsReadRefusedOrNot)
{
    const auto image = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3)});
    const auto huitBits = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3), .bits = 8});
    for (const auto& octets : {image, huitBits, Octets("GIF89a"), Octets("B")}) {
        Charge(octets);
        const std::span<const std::byte> fichier = lue.Fichier();
        // Given both ends of both ranges, equal also fails on different lengths, so a file kept
        // only in part does not pass.
        EXPECT_TRUE(std::equal(fichier.begin(), fichier.end(), octets.begin(), octets.end())) << octets.size();
        EXPECT_EQ(lue.TailleFichier(), octets.size());
    }
    // longer than one block: its rows copied, the file not kept
    Charge(FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .debutPixels = 300'000}));
    EXPECT_TRUE(lue.Fichier().empty());
    EXPECT_TRUE(lue.Point(1, 1));
    Charge(image);
    // Dropped on request, right after a load that had kept the file whole.
    lue.Oublie();
    EXPECT_TRUE(lue.Fichier().empty());
}

TEST(ImageLue, RowsFromAnyReaderAreCopied)
{
    const auto pixels = Bariole(5, 2);
    const auto octets = FabriqueBmp({.largeur = 5, .hauteur = 2, .pixels = pixels, .debutPixels = 138});
    LecteurMemoire lecteur(octets);
    SortieMemoire message;
    SortieMemoire taille;
    SurfaceMemoire surface;
    ImageLue lue;
    // Passes on what Redessine reports: the accepted header opens the ImageLue, then each row is
    // handed over. It holds a reference, so the rows land in the lue questioned below.
    struct Copie {
        ImageLue& lue;
        void Accepte(const Entete& entete, const Reglages& reglages) { lue.Commence(entete, reglages, true); }
        void Rangee(std::span<const std::byte> rangee) { lue.Rangee(rangee); }
    } garde{lue};
    ASSERT_EQ(Redessine(lecteur, RougeSeul, message, taille, surface, garde), ResultatPasse::Dessine);
    // The hook has no call for the end of the pass, so the test closes the ImageLue itself before
    // asking for a point; no file is given.
    lue.Finit(std::nullopt);
    const std::optional<PointLu> point = lue.Point(4, 0);
    ASSERT_TRUE(point);
    // The height is positive, so the top row is stored second: one row of 15 + 1 bytes is skipped,
    // then four points of 3 bytes, which gives 166.
    EXPECT_EQ(point->place.premier, 138 + 16 + 12);
    EXPECT_EQ(point->rouge, RougeDe(pixels[4]));
    EXPECT_EQ(point->affiche, surface.Point(4, 0));
}

} // namespace
