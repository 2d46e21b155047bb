#pragma once

#include "Couleur.h"

#include <concepts>

// A drawing area of 250 x 250 points, origin top-left, y downwards. Its one
// operation plots a point; a point outside the area is dropped. A concept
// rather than a virtual class, so that the pass's inner loop can inline it.
template <class S>
concept SurfaceDessin = requires(S& surface, int x, int y, Couleur couleur) {
    surface.PosePoint(x, y, couleur);
};

inline constexpr int CoteSurface = 250;
