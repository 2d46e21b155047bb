/*
 * Uses Qt's BMP reader as an independent judge of ChargeFichier. Each case is built in memory, cut
 * if asked, and written to a temporary folder, from which both readers load the same file.
 * ToutMontre leaves the stored colours as they are, so the points drawn on the memory surface can
 * be compared directly with Qt's pixels.
 */
#include "picture/ChargeFichier.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/FabriqueBmp.h"
#include "tests/picture/ToutMontre.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct CasQt {
    const char* nom;
    Bmp bmp;
    std::size_t retire = 0; // bytes cut from the end of the file
    // Qt reads each row with its padding and, when the file ends inside one,
    // stops there and still returns the picture, with that row and those
    // above it left unset: only the rows it read are compared.
    int lignesHautNonLues = 0;
};

// Rows are padded to a multiple of 4 bytes, so widths 1 to 7 meet each padding from 0 to 3: width
// 3 makes 9 bytes and takes 3 more, width 4 makes 12 and takes none.
std::vector<CasQt> Cas()
{
    std::vector<CasQt> cas;
    static const char* const largeurs[] = {"width 1", "width 2", "width 3", "width 4", "width 5", "width 6", "width 7"};
    for (int largeur = 1; largeur <= 7; ++largeur)
        cas.push_back({largeurs[largeur - 1], {.largeur = largeur, .hauteur = 3, .pixels = Bariole(largeur, 3)}});
    cas.push_back({"77 x 50", {.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)}});
    cas.push_back({"250 x 250", {.largeur = 250, .hauteur = 250, .pixels = Bariole(250, 250)}});
    cas.push_back({"top-down", {.largeur = 5, .hauteur = -4, .pixels = Bariole(5, 4)}});
    cas.push_back({"124-byte info header", {.largeur = 6, .hauteur = 5, .pixels = Bariole(6, 5), .tailleInfo = 124}});
    cas.push_back({"108-byte info header", {.largeur = 6, .hauteur = 5, .pixels = Bariole(6, 5), .tailleInfo = 108}});
    cas.push_back(
        {"256-colour palette", {.largeur = 6, .hauteur = 5, .pixels = Bariole(6, 5), .couleursPalette = 256}});
    // The 3 bytes cut are exactly the padding of the last stored row. Rows are stored bottom-up
    // here, so that row is the top one: y = 0 is skipped and y = 1 is compared.
    cas.push_back({"last row without padding", {.largeur = 3, .hauteur = 2, .pixels = Bariole(3, 2)}, 3, 1});
    return cas;
}

class ComparaisonQt : public testing::TestWithParam<CasQt> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes.
        dossier_ = fs::temp_directory_path() / ("dessin-qt-" + std::to_string(::getpid()));
        fs::create_directories(dossier_);
    }
    void TearDown() override { fs::remove_all(dossier_); }
    fs::path dossier_;
};

TEST_P(ComparaisonQt, DrawsWhatQtReads)
{
    const CasQt& cas = GetParam();
    auto octets = FabriqueBmp(cas.bmp);
    octets.resize(octets.size() - cas.retire);
    const fs::path chemin = dossier_ / "image.bmp";
    Ecrit(chemin.string(), octets);

    const QImage qt(QString::fromStdString(chemin.string()), "BMP");
    ASSERT_FALSE(qt.isNull()) << "Qt refused the file";

    SurfaceMemoire surface;
    SortieMemoire message, taille;
    ASSERT_EQ(ChargeFichier(chemin, ToutMontre, message, taille, surface), ResultatPasse::Dessine);
    const int largeur = cas.bmp.largeur;
    const int hauteur = std::abs(cas.bmp.hauteur);
    ASSERT_EQ(qt.width(), largeur);
    ASSERT_EQ(qt.height(), hauteur);
    // Counts the rows skipped below too: even with its padding cut off, the last row must be
    // drawn.
    EXPECT_EQ(surface.poses, largeur * hauteur);
    for (int y = cas.lignesHautNonLues; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const QRgb p = qt.pixel(x, y);
            const Couleur attendue = Compose(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                                             static_cast<std::uint8_t>(qBlue(p)));
            ASSERT_EQ(surface.Point(x, y), attendue) << "at " << x << ", " << y;
        }
}

void PrintTo(const CasQt& cas, std::ostream* sortie)
{
    *sortie << cas.nom;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ComparaisonQt, testing::ValuesIn(Cas()), [](const auto& parametre) {
    // Dropping the other characters must leave the names distinct: "77 x 50" becomes "77x50".
    std::string nom;
    for (const char c : std::string(parametre.param.nom))
        if (std::isalnum(static_cast<unsigned char>(c)))
            nom += c;
    return nom;
});

} // namespace
