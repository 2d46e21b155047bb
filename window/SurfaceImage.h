#pragma once

#include "Couleur.h"
#ifndef Q_MOC_RUN // the moc of Qt 6.4 cannot parse <concepts>
#include "SurfaceDessin.h"
#include "TransformeLigne.h"
#endif

#include <QImage>

#include <algorithm>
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
        debut_[static_cast<std::ptrdiff_t>(y) * pas_ + x] = EnPoint(couleur, DispositionPoints);
    }

    // A stored row's points from x = 0, turned straight into the image's
    // row: a row outside the area and points past its right edge are dropped.
    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        assert(transforme.DispositionPoints() == DispositionPoints);
        if (static_cast<unsigned>(y) >= CoteSurface || largeur <= 0)
            return;
        transforme(bvr, debut_ + static_cast<std::ptrdiff_t>(y) * pas_,
                   static_cast<std::size_t>(std::min(largeur, CoteSurface)));
    }

    // RGB32, 0xffRRGGBB in each point, is the format that the window's
    // backing store holds, so that a repaint copies rows and converts nothing
    static constexpr Disposition DispositionPoints{.rouge = 2, .vert = 1, .bleu = 0, .fixe = 0xFF000000u};

    // Fills every point with the background grey.
    void Efface();

    // What a point shows, as a colour word.
    Couleur Point(int x, int y) const;

    const QImage& Image() const { return image_; }

    static constexpr Couleur Fond = Compose(128, 128, 128);

private:
    QImage image_;
    std::uint32_t* debut_;  // the first row's first point
    std::ptrdiff_t pas_;    // points from one row to the next
};

static_assert(SurfaceLignes<SurfaceImage>);
