#pragma once

#include <cstdint>

// A 24-bit colour word: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using Couleur = std::uint32_t;

constexpr Couleur Compose(std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu)
{
    return Couleur{rouge} | Couleur{vert} << 8 | Couleur{bleu} << 16;
}

constexpr std::uint8_t RougeDe(Couleur c)
{
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t VertDe(Couleur c)
{
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BleuDe(Couleur c)
{
    return static_cast<std::uint8_t>(c >> 16);
}

// Where a surface keeps each channel in its 32-bit points, as the byte
// index from the lowest (0 to 3, each its own), and the bits it sets in
// every point besides, in the byte that no channel takes.
struct Disposition {
    unsigned rouge;
    unsigned vert;
    unsigned bleu;
    std::uint32_t fixe;

    friend constexpr bool operator==(const Disposition&, const Disposition&) = default;
};

// The colour word's own layout.
inline constexpr Disposition DispositionCouleur{0, 1, 2, 0};

// RGB32, 0xffRRGGBB in each point: the layout of the window's image and
// backing store.
inline constexpr Disposition DispositionRgb32{.rouge = 2, .vert = 1, .bleu = 0, .fixe = 0xFF000000u};

// A colour word as a surface of that layout stores it, and back: the one
// place where a colour changes its layout.
constexpr std::uint32_t EnPoint(Couleur c, const Disposition& d)
{
    return d.fixe | std::uint32_t{RougeDe(c)} << 8 * d.rouge | std::uint32_t{VertDe(c)} << 8 * d.vert
           | std::uint32_t{BleuDe(c)} << 8 * d.bleu;
}

constexpr Couleur DePoint(std::uint32_t point, const Disposition& d)
{
    return Compose(static_cast<std::uint8_t>(point >> 8 * d.rouge), static_cast<std::uint8_t>(point >> 8 * d.vert),
                   static_cast<std::uint8_t>(point >> 8 * d.bleu));
}
