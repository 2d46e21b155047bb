#pragma once

#include "picture/VerifieEntete.h"

#include <cstdint>

// Where in the file the pass reads a point: its three bytes, blue first at
// `premier`, green, then red at `dernier`.
struct PlaceOctets {
    std::uint64_t premier;
    std::uint64_t dernier;

    friend constexpr bool operator==(const PlaceOctets&, const PlaceOctets&) = default;
};

// The bytes of one stored row, its padding to 4 included: (4 - 3w % 4) % 4 is w % 4.
constexpr std::uint64_t LongueurRangee(int largeur)
{
    const auto w = static_cast<std::uint64_t>(largeur);
    return 3 * w + w % 4;
}

// The row of the file, counted from the first stored, that is drawn at y:
// the bottom one comes first, unless the height was stored negative.
constexpr int RangStocke(const Entete& entete, int y)
{
    return entete.hautEnPremier ? y : entete.hauteur - 1 - y;
}

// Point (x, y) of the drawing area, within the picture that this accepted
// header describes.
constexpr PlaceOctets PlaceDuPoint(const Entete& entete, int x, int y)
{
    const std::uint64_t premier = entete.debutPixels
                                  + static_cast<std::uint64_t>(RangStocke(entete, y)) * LongueurRangee(entete.largeur)
                                  + 3 * static_cast<std::uint64_t>(x);
    return {premier, premier + 2};
}
