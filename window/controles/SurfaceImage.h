#pragma once

#include "picture/Couleur.h"
#ifndef Q_MOC_RUN // the moc of Qt 6.4 cannot parse <concepts>
#include "picture/SurfaceDessin.h"
#include "picture/TransformeLigne.h"
#endif

#include <QImage>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

// The drawing area's 250 x 250 points, kept in an image that outlives every
// repaint. Points are written straight into the image's rows, which this
// class alone holds: never copy the image while plotting goes on.
class SurfaceImage final {
public:
    SurfaceImage();
    SurfaceImage(const SurfaceImage&) = delete;
    SurfaceImage& operator=(const SurfaceImage&) = delete;

    void PosePoint(int x, int y, Couleur couleur)
    {
        // one unsigned comparison also drops negative coordinates
        if (static_cast<unsigned>(x) >= CoteSurface || static_cast<unsigned>(y) >= CoteSurface)
            return;
        AvantTrace(y, 0, x + 1);
        debut_[static_cast<std::ptrdiff_t>(y) * pas_ + x] = EnPoint(couleur, DispositionPoints);
    }

    // A stored row's points from x = 0, turned straight into the image's
    // row: a row outside the area and points past its right edge are dropped.
    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        assert(transforme.DispositionPoints() == DispositionPoints);
        if (static_cast<unsigned>(y) >= CoteSurface || largeur <= 0)
            return;
        const int n = std::min(largeur, CoteSurface);
        AvantTrace(y, n, n);
        transforme(bvr, debut_ + static_cast<std::ptrdiff_t>(y) * pas_, static_cast<std::size_t>(n));
    }

    // the format that the window's backing store holds, so that a repaint
    // copies rows and converts nothing
    static constexpr Disposition DispositionPoints = DispositionRgb32;

    // Fills every point with the background grey.
    void Efface();

    // Between these two, the area ends as if Efface had come first, but
    // only the points that were not grey and that the plots leave alone
    // are greyed: the first plot into a row greys what the row showed
    // beyond the points it writes, and FinitPasse the rows no plot reached.
    void CommencePasse();
    void FinitPasse();

    // What a point shows, as a colour word.
    Couleur Point(int x, int y) const;

    const QImage& Image() const { return image_; }

    static constexpr Couleur Fond = Compose(128, 128, 128);

private:
    // Before a plot into row y that writes every point from 0 to couvert - 1
    // and none at or past atteint.
    void AvantTrace(int y, int couvert, int atteint)
    {
        int& sale = sale_[static_cast<std::size_t>(y)];
        if (enPasse_ && !atteinte_[static_cast<std::size_t>(y)]) {
            atteinte_[static_cast<std::size_t>(y)] = true;
            Grise(y, couvert, sale);
            sale = atteint;
        } else {
            sale = std::max(sale, atteint);
        }
    }

    // The points from x = debut to fin - 1 of row y back to grey.
    void Grise(int y, int debut, int fin);

    QImage image_;
    std::uint32_t* debut_; // the first row's first point
    std::ptrdiff_t pas_;   // points from one row to the next
    // per row, the points from 0 to sale_ - 1 may not be grey; the rest are
    std::array<int, CoteSurface> sale_{};
    bool enPasse_ = false;
    std::array<bool, CoteSurface> atteinte_{}; // rows plotted since CommencePasse
};

static_assert(SurfaceLignes<SurfaceImage>);
