#pragma once

#include "picture/Couleur.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Describes a small bitmap to write byte for byte; every field can be set
// to something a valid file would not hold.
struct Bmp {
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;      // as stored: negative means top row first
    std::vector<Couleur> pixels{}; // rows from the top, left to right; none: header only
    std::array<char, 2> signature{'B', 'M'};
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t tailleInfo = 40;     // the info header is written this long
    std::uint32_t debutPixels = 0;     // 0: right behind the info header and palette
    std::uint32_t couleursPalette = 0; // palette entries written before the pixels
};

// The file's bytes. Padding and every byte between the header and the pixels
// are filled with non-zero junk, so that a reader that draws them shows it.
std::vector<std::byte> FabriqueBmp(const Bmp& bmp);

// A w x h picture whose every pixel has its own colour.
std::vector<Couleur> Bariole(int largeur, int hauteur);

// Bytes given as a string of chars, for headers written out by hand.
std::vector<std::byte> Octets(const std::string& texte);

// Every byte of a string literal, the zeros written inside it included.
template <std::size_t N>
std::vector<std::byte> Octets(const char (&texte)[N])
{
    return Octets(std::string(texte, N - 1));
}

void Ecrit(const std::string& chemin, const std::vector<std::byte>& octets);
