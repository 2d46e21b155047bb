#pragma once

#include "picture/Couleur.h"

#include <cstdint>
#include <span>
#include <vector>

// The bytes of an uncompressed 24-bit bitmap with the 54-byte header that
// the header check reads: rows stored from the bottom one up, each pixel
// blue, green, red, each row padded with zeros to 4 bytes. The points come
// row after row from the top one, left to right; there must be exactly
// largeur x hauteur of them, each side from 0 to 250.
std::vector<std::uint8_t> EnBitmap(int largeur, int hauteur, std::span<const Couleur> points);
