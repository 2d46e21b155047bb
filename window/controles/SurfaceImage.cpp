/*
 * Greys the image's rows through a raw pointer and keeps in sale_ how far a row may hold other
 * colours. A redraw's plots go between CommencePasse and FinitPasse.
 */
#include "window/controles/SurfaceImage.h"

#include <algorithm>

SurfaceImage::SurfaceImage()
    : image_(CoteSurface, CoteSurface, QImage::Format_RGB32),
      debut_(reinterpret_cast<std::uint32_t*>(image_.bits())),
      pas_(image_.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)))
{
    // A new QImage's points are uninitialised until this fills them.
    Efface();
}

void SurfaceImage::Efface()
{
    for (int y = 0; y < CoteSurface; ++y)
        Grise(y, 0, CoteSurface);
    sale_.fill(0);
}

void SurfaceImage::Grise(int y, int debut, int fin)
{
    // A plot covering 200 points of a row dirty up to 150 asks for 200 to 150: nothing is left to
    // grey.
    if (debut >= fin)
        return;
    std::uint32_t* ligne = debut_ + static_cast<std::ptrdiff_t>(y) * pas_;
    std::fill(ligne + debut, ligne + fin, EnPoint(Fond, DispositionPoints));
}

void SurfaceImage::CommencePasse()
{
    atteinte_.fill(false);
    enPasse_ = true;
}

void SurfaceImage::FinitPasse()
{
    for (int y = 0; y < CoteSurface; ++y) {
        const auto i = static_cast<std::size_t>(y);
        if (!atteinte_[i]) {
            Grise(y, 0, sale_[i]);
            sale_[i] = 0;
        }
    }
    enPasse_ = false;
}

Couleur SurfaceImage::Point(int x, int y) const
{
    return DePoint(debut_[static_cast<std::ptrdiff_t>(y) * pas_ + x], DispositionPoints);
}
