/*
 * Builds bitmap files in memory from a description, coherent or not, and saves bytes to disk for
 * the tests. FabriqueBmp lays down 54 bytes of headers through AjouteLe, fills up to the pixel
 * offset, then adds the rows in stored order. The described fields go out as given, with no check
 * of one against another. Bariole supplies pixels whose colour tells their position.
 */
#include "tests/picture/FabriqueBmp.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

void AjouteLe(std::vector<std::byte>& octets, std::uint32_t valeur, int taille)
{
    for (int i = 0; i < taille; ++i)
        octets.push_back(static_cast<std::byte>(valeur >> (8 * i)));
}

constexpr std::byte Bourre{0xEE};

} // namespace

std::vector<std::byte> FabriqueBmp(const Bmp& bmp)
{
    const std::size_t largeur = bmp.largeur > 0 ? static_cast<std::size_t>(bmp.largeur) : 0;
    // Widened before abs, so that where long has 64 bits the lowest 32-bit height still has a
    // positive counterpart.
    const std::size_t lignes = static_cast<std::size_t>(std::abs(static_cast<long>(bmp.hauteur)));
    // Rows are rounded up to 4 bytes: a width of 5 gives 15 bytes and 1 of padding; a width of 4
    // gives 12, and the outer modulo turns 4 into 0.
    const std::size_t bourrage = (4 - 3 * largeur % 4) % 4;
    const std::uint32_t finEntetes = 14 + bmp.tailleInfo + 4 * bmp.couleursPalette;
    // An offset below 54 is still written to the header, but the resize further down never
    // shortens, so the pixels then start at byte 54.
    const std::uint32_t debut = bmp.debutPixels ? bmp.debutPixels : finEntetes;

    std::vector<std::byte> octets;
    octets.push_back(static_cast<std::byte>(bmp.signature[0]));
    octets.push_back(static_cast<std::byte>(bmp.signature[1]));
    AjouteLe(octets, static_cast<std::uint32_t>(debut + lignes * (3 * largeur + bourrage)), 4);
    AjouteLe(octets, 0, 4);
    AjouteLe(octets, debut, 4);
    AjouteLe(octets, bmp.tailleInfo, 4);
    AjouteLe(octets, static_cast<std::uint32_t>(bmp.largeur), 4);
    AjouteLe(octets, static_cast<std::uint32_t>(bmp.hauteur), 4);
    AjouteLe(octets, 1, 2);
    AjouteLe(octets, bmp.bits, 2);
    AjouteLe(octets, bmp.compression, 4);
    AjouteLe(octets, 0, 4);
    AjouteLe(octets, 2835, 4);
    AjouteLe(octets, 2835, 4);
    AjouteLe(octets, bmp.couleursPalette, 4);
    AjouteLe(octets, 0, 4);
    // the rest of a larger info header, the palette, any gap: junk
    octets.resize(std::max<std::size_t>(debut, octets.size()), std::byte{0xA5});

    for (std::size_t rang = 0; rang < lignes && !bmp.pixels.empty(); ++rang) {
        // A positive height stores the bottom row first: with 3 rows, rang 0 takes y = 2.
        const std::size_t y = bmp.hauteur < 0 ? rang : lignes - 1 - rang;
        for (std::size_t x = 0; x < largeur; ++x) {
            const Couleur c = bmp.pixels.at(y * largeur + x);
            octets.push_back(std::byte{BleuDe(c)});
            octets.push_back(std::byte{VertDe(c)});
            octets.push_back(std::byte{RougeDe(c)});
        }
        octets.insert(octets.end(), bourrage, Bourre);
    }
    return octets;
}

// Red holds x and green holds y, so colours stay distinct up to 256 x 256; blue merely wraps.
// Point (4, 0) is (4, 0, 29).
std::vector<Couleur> Bariole(int largeur, int hauteur)
{
    std::vector<Couleur> pixels;
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            pixels.push_back(Compose(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x * 7 + y * 13 + 1)));
    return pixels;
}

std::vector<std::byte> Octets(const std::string& texte)
{
    std::vector<std::byte> octets;
    for (char c : texte)
        octets.push_back(static_cast<std::byte>(c));
    return octets;
}

void Ecrit(const std::string& chemin, const std::vector<std::byte>& octets)
{
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    fichier.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    if (!fichier)
        throw std::runtime_error("cannot write " + chemin);
}
