/*
 * Fills and reads back the drawing area's points through the row pointer and row step taken once
 * from the image, so image_ must keep its buffer.
 */
#include "SurfaceImage.h"

#include <algorithm>

SurfaceImage::SurfaceImage()
    : image_(CoteSurface, CoteSurface, QImage::Format_RGB32),
      debut_(reinterpret_cast<std::uint32_t*>(image_.bits())),
      pas_(image_.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)))
{
    Efface();
}

void SurfaceImage::Efface()
{
    for (std::ptrdiff_t y = 0; y < CoteSurface; ++y) {
        std::uint32_t* ligne = debut_ + y * pas_;
        std::fill(ligne, ligne + CoteSurface, EnPoint(Fond, DispositionPoints));
    }
}

Couleur SurfaceImage::Point(int x, int y) const
{
    // No bounds check, unlike PosePoint: x and y must already lie inside the area.
    return DePoint(debut_[static_cast<std::ptrdiff_t>(y) * pas_ + x], DispositionPoints);
}
