#include "SurfaceImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr Reglages RougeEtBleu{"Enlever le rouge", "Ajouter le vert", "Enlever le bleu", 40};

// Stored pixels of a row, each its own colour.
std::vector<std::uint8_t> Rangee(int largeur)
{
    std::vector<std::uint8_t> bvr;
    for (int x = 0; x < largeur; ++x)
        for (int c = 0; c < 3; ++c)
            bvr.push_back(static_cast<std::uint8_t>(x * 3 + c * 101));
    return bvr;
}

// A row lands in the image as the same points plotted one by one would.
TEST(SurfaceImage, RowEndsAsItsPointsPlottedAlone)
{
    const TransformeLigne transforme(RougeEtBleu, SurfaceImage::DispositionPoints);
    const TransformeLigne enCouleurs(RougeEtBleu, DispositionCouleur);
    for (const int largeur : {1, 7, 8, 9, 100, 249, 250}) {
        SCOPED_TRACE(largeur);
        const auto bvr = Rangee(largeur);
        std::vector<Couleur> couleurs(static_cast<std::size_t>(largeur));
        enCouleurs(bvr.data(), couleurs.data(), couleurs.size());

        SurfaceImage parLigne, parPoints;
        parLigne.PoseLigne(3, transforme, bvr.data(), largeur);
        for (int x = 0; x < largeur; ++x)
            parPoints.PosePoint(x, 3, couleurs[static_cast<std::size_t>(x)]);
        EXPECT_EQ(parLigne.Image(), parPoints.Image());
        EXPECT_EQ(parLigne.Point(0, 3), couleurs[0]);
        EXPECT_EQ(parLigne.Point(largeur - 1, 3), couleurs.back());
    }
}

TEST(SurfaceImage, RowOutsideTheAreaAndPointsPastItsEdgeAreDropped)
{
    const TransformeLigne transforme(RougeEtBleu, SurfaceImage::DispositionPoints);
    const auto bvr = Rangee(300);
    SurfaceImage surface;
    const QImage vierge = surface.Image().copy();
    for (const int y : {-1, 250, 251, INT_MIN, INT_MAX})
        surface.PoseLigne(y, transforme, bvr.data(), 250);
    for (const int largeur : {0, -1, INT_MIN})
        surface.PoseLigne(0, transforme, bvr.data(), largeur);
    EXPECT_EQ(surface.Image(), vierge);

    // a row longer than the area: its first 250 points drawn, the next row untouched
    surface.PoseLigne(5, transforme, bvr.data(), 300);
    SurfaceImage attendue;
    attendue.PoseLigne(5, transforme, bvr.data(), 250);
    EXPECT_EQ(surface.Image(), attendue.Image());
    EXPECT_EQ(surface.Point(0, 6), SurfaceImage::Fond);
}

} // namespace
