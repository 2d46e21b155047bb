#pragma once

#include "picture/Couleur.h"
#include "picture/TransformeLigne.h"

#include <concepts>
#include <cstdint>

// A drawing area of 250 x 250 points, origin top-left, y downwards. Its one
// operation plots a point; a point outside the area is dropped. A concept
// rather than a virtual class, so that the pass's inner loop can inline it.
template <class S>
concept SurfaceDessin = requires(S& surface, int x, int y, Couleur couleur)
{
    surface.PosePoint(x, y, couleur);
};

// A surface that also takes a stored row whole: PoseLigne(y, transforme,
// bvr, largeur) leaves the points (0, y) to (largeur - 1, y) as PosePoint
// would leave each, from the row's pixels turned by a transform built for
// the surface's layout, DispositionPoints; what falls outside is dropped.
template <class S>
concept SurfaceLignes = SurfaceDessin<S> && requires(S& surface, int y, const TransformeLigne& transforme,
                                                     const std::uint8_t* bvr, int largeur)
{
    {
        S::DispositionPoints
        } -> std::convertible_to<Disposition>;
    surface.PoseLigne(y, transforme, bvr, largeur);
};

inline constexpr int CoteSurface = 250;
