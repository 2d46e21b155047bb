/*
 * Checks a 250 by 250 drawing area by comparing whole images: a surface driven one way must equal
 * a second one driven a simpler way. Rows go in through a transform from stored bytes, points as
 * ready colours. The first test ties the two together, the second covers what falls outside the
 * area, and the last replays lists of plots between CommencePasse and FinitPasse against the same
 * plots after Efface.
 */
#include "window/controles/SurfaceImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr Reglages RougeEtBleu{true, false, true, 40};

// Stored pixels of a row, each its own colour.
std::vector<std::uint8_t> Rangee(int largeur)
{
    // The bytes wrap at 256: point 1 is 3, 104, 205 and point 100 is 44, 145, 246. As 3 is odd,
    // colours repeat only after 256 points, so a shifted row shows.
    std::vector<std::uint8_t> bvr;
    for (int x = 0; x < largeur; ++x)
        for (int c = 0; c < 3; ++c)
            bvr.push_back(static_cast<std::uint8_t>(x * 3 + c * 101));
    return bvr;
}

// A row lands in the image as the same points plotted one by one would.
TEST(SurfaceImage, RowEndsAsItsPointsPlottedAlone)
{
    // Same settings, two layouts: one writes the surface's own pixels, the other the colours that
    // PosePoint and Point deal in.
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
        // Equal images alone would also pass if both surfaces had dropped everything; reading the
        // two ends back rules that out.
        EXPECT_EQ(parLigne.Point(0, 3), couleurs[0]);
        EXPECT_EQ(parLigne.Point(largeur - 1, 3), couleurs.back());
    }
}

TEST(SurfaceImage, RowOutsideTheAreaAndPointsPastItsEdgeAreDropped)
{
    const TransformeLigne transforme(RougeEtBleu, SurfaceImage::DispositionPoints);
    // 300 points, so that the overlong row below still has bytes to read for its full length.
    const auto bvr = Rangee(300);
    SurfaceImage surface;
    // A deep copy, so that later plots cannot change the reference along with the surface.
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
    // The image's rows follow one another in memory, so points 250 to 299 would spill into the
    // start of row 6 if they were not cut off.
    EXPECT_EQ(surface.Point(0, 6), SurfaceImage::Fond);
}

// A plot: a stored row from x = 0 (largeur > 0), or one point (largeur 0).
struct Trace {
    int x, y, largeur;
};

// For a row, x moves only where the bytes are read; it is still drawn from column 0, and x +
// largeur must stay within the stored points.
void Applique(SurfaceImage& surface, const std::vector<Trace>& traces, const TransformeLigne& transforme,
              const std::vector<std::uint8_t>& bvr)
{
    for (const Trace& trace : traces) {
        if (trace.largeur > 0)
            surface.PoseLigne(trace.y, transforme, bvr.data() + 3 * trace.x, trace.largeur);
        else
            surface.PosePoint(trace.x, trace.y, Compose(static_cast<std::uint8_t>(trace.y), 7, 200));
    }
}

// A pass leaves the area exactly as a clear, then the same plots, would:
// whatever earlier passes and plots left, and however this one ends.
TEST(SurfaceImage, PassEndsAsIfTheAreaHadBeenClearedFirst)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<Trace>> avant; // earlier passes, each bracketed
        std::vector<Trace> horsPasse;          // then plots outside any pass
        std::vector<Trace> passe;
    };
    std::vector<Trace> pleine, haut, etroite;
    // Full and narrow pictures go from the bottom row up, as a bitmap usually stores them; the top
    // rows go downwards.
    for (int y = 0; y < 250; ++y) {
        pleine.push_back({0, 249 - y, 250});
        etroite.push_back({0, 249 - y, 60});
        if (y < 12)
            haut.push_back({0, y, 77});
    }
    // In "a point, then a shorter row", columns 100 to 199 and 201 to 249 of row 3 must lose the
    // earlier picture, while the point at 200, plotted in this pass, stays.
    const Cas table[] = {
        {"a smaller picture after a larger", {pleine}, {}, {{0, 39, 60}, {0, 38, 60}, {0, 0, 60}}},
        {"nothing drawn after a picture", {pleine}, {}, {}},
        {"a larger picture after a smaller", {etroite}, {}, pleine},
        {"the top rows alone, after the bottom ones", {etroite}, {}, haut},
        {"rows after plots made outside a pass",
         {},
         {{0, 5, 200}, {240, 6, 0}, {10, 249, 0}},
         {{0, 5, 30}, {0, 6, 20}}},
        {"a point, then a shorter row, in one row", {pleine}, {}, {{200, 3, 0}, {0, 3, 100}}},
        {"a row, then a point past it", {pleine}, {}, {{0, 3, 100}, {180, 3, 0}}},
        {"one row twice, narrower the second time", {pleine}, {}, {{0, 8, 150}, {0, 8, 20}}},
        {"rows outside the area", {pleine}, {}, {{0, -1, 250}, {0, 250, 250}, {300, 4, 0}}},
        {"the same picture again", {pleine, pleine}, {}, pleine},
        {"narrower, then wider again", {pleine, etroite}, {}, pleine},
    };
    const TransformeLigne transforme(RougeEtBleu, SurfaceImage::DispositionPoints);
    const auto bvr = Rangee(260);
    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        SurfaceImage surface;
        for (const auto& passe : cas.avant) {
            surface.CommencePasse();
            Applique(surface, passe, transforme, bvr);
            surface.FinitPasse();
        }
        // These plots come after the last FinitPasse, so the next pass must clear them too though
        // no pass saw them drawn.
        Applique(surface, cas.horsPasse, transforme, bvr);
        surface.CommencePasse();
        Applique(surface, cas.passe, transforme, bvr);
        surface.FinitPasse();

        // The reference never opens a pass: a plain clear, then the same plots.
        SurfaceImage attendue;
        attendue.Efface();
        Applique(attendue, cas.passe, transforme, bvr);
        EXPECT_EQ(surface.Image(), attendue.Image());
    }
}

} // namespace
