#pragma once

#include "Couleur.h"
#ifndef Q_MOC_RUN // the moc of Qt 6.4 cannot parse <concepts>
#include "SurfaceDessin.h"
#endif

#include <QImage>

#include <bit>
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
        debut_[static_cast<std::ptrdiff_t>(y) * pas_ + x] = EnPixel(couleur);
    }

    // Fills every point with the background grey.
    void Efface();

    // What a point shows, as a colour word.
    Couleur Point(int x, int y) const;

    const QImage& Image() const { return image_; }

    static constexpr Couleur Fond = Compose(128, 128, 128);

private:
    // RGBX8888 stores the bytes red, green, blue, unused: on a little-endian
    // machine that is the colour word with its top byte set.
    static_assert(std::endian::native == std::endian::little);
    static constexpr std::uint32_t EnPixel(Couleur couleur) { return couleur | 0xFF000000u; }

    QImage image_;
    std::uint32_t* debut_;  // the first row's first point
    std::ptrdiff_t pas_;    // points from one row to the next
};

static_assert(SurfaceDessin<SurfaceImage>);
