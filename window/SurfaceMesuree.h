#pragma once

#include "SurfaceImage.h"

#include <QSize>

// The drawing area as a pass sees it: every plot goes on to the area, and
// the picture's width and height are noted on the way, from the rows the
// pass hands over, each as wide as the header says.
class SurfaceMesuree final {
public:
    explicit SurfaceMesuree(SurfaceImage& surface) : surface_(surface) {}

    void PosePoint(int x, int y, Couleur couleur) { surface_.PosePoint(x, y, couleur); }

    void PoseLigne(int y, const TransformeLigne& transforme, const std::uint8_t* bvr, int largeur)
    {
        surface_.PoseLigne(y, transforme, bvr, largeur);
        largeur_ = largeur;
        ++lignes_;
    }

    static constexpr Disposition DispositionPoints = SurfaceImage::DispositionPoints;

    // Width x rows plotted; empty when no row was, or the rows were empty.
    QSize Taille() const { return largeur_ > 0 ? QSize(largeur_, lignes_) : QSize(); }

private:
    SurfaceImage& surface_;
    int largeur_ = 0;
    int lignes_ = 0;
};

static_assert(SurfaceLignes<SurfaceMesuree>);
