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

// The bytes that pad a stored row of that many pixels to a multiple of 4:
// (4 - 3w % 4) % 4 is w % 4.
constexpr std::uint64_t Bourrage(std::uint64_t largeur)
{
    return largeur % 4;
}

// The bytes of one stored row, its padding included.
constexpr std::uint64_t LongueurRangee(int largeur)
{
    const auto w = static_cast<std::uint64_t>(largeur);
    return 3 * w + Bourrage(w);
}

// The row of the file, counted from the first stored, that is drawn at y of
// a picture that high; and so the y at which that stored row is drawn. The
// bottom one comes first, unless the height was stored negative.
constexpr int RangStocke(bool hautEnPremier, int hauteur, int y)
{
    return hautEnPremier ? y : hauteur - 1 - y;
}

constexpr int RangStocke(const Entete& entete, int y)
{
    return RangStocke(entete.hautEnPremier, entete.hauteur, y);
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
