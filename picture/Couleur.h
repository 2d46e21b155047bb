#pragma once

#include <cstdint>

// A 24-bit colour word: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using Couleur = std::uint32_t;

constexpr Couleur Compose(std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu)
{
    return Couleur{rouge} | Couleur{vert} << 8 | Couleur{bleu} << 16;
}

constexpr std::uint8_t RougeDe(Couleur c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t VertDe(Couleur c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BleuDe(Couleur c) { return static_cast<std::uint8_t>(c >> 16); }
