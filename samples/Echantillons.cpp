// Writes the sample pictures into the folder named on the command line:
// pictures the viewer draws, and one file for each reason it refuses one.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using Octets = std::vector<std::uint8_t>;

struct Rvb {
    std::uint8_t rouge, vert, bleu;
};

void Ajoute16(Octets& octets, std::uint16_t valeur)
{
    octets.push_back(static_cast<std::uint8_t>(valeur));
    octets.push_back(static_cast<std::uint8_t>(valeur >> 8));
}

void Ajoute32(Octets& octets, std::uint32_t valeur)
{
    Ajoute16(octets, static_cast<std::uint16_t>(valeur));
    Ajoute16(octets, static_cast<std::uint16_t>(valeur >> 16));
}

// An intensity growing from 0 at 0 to 255 at fin.
std::uint8_t Rampe(int valeur, int fin)
{
    return static_cast<std::uint8_t>(255 * std::clamp(valeur, 0, fin) / fin);
}

// File header and info header; the palette, if any, follows them.
Octets Entete(int largeur, int hauteur, std::uint16_t bits, std::uint32_t couleursPalette, std::uint32_t taillePixels)
{
    const std::uint32_t debutPixels = 54 + 4 * couleursPalette;
    Octets octets{'B', 'M'};
    Ajoute32(octets, debutPixels + taillePixels);
    Ajoute32(octets, 0); // reserved
    Ajoute32(octets, debutPixels);
    Ajoute32(octets, 40); // info header size
    Ajoute32(octets, static_cast<std::uint32_t>(largeur));
    Ajoute32(octets, static_cast<std::uint32_t>(hauteur));
    Ajoute16(octets, 1); // planes
    Ajoute16(octets, bits);
    Ajoute32(octets, 0); // no compression
    Ajoute32(octets, taillePixels);
    Ajoute32(octets, 3780); // 96 dots per inch, in dots per metre
    Ajoute32(octets, 3780);
    Ajoute32(octets, couleursPalette);
    Ajoute32(octets, 0);
    return octets;
}

// A 24-bit picture: rows stored bottom first, pixels as blue, green, red,
// each row padded to a multiple of four bytes.
Octets Bitmap24(int largeur, int hauteur, const std::function<Rvb(int, int)>& pixel)
{
    const int bourrage = (4 - 3 * largeur % 4) % 4;
    const auto taille = static_cast<std::uint32_t>((3 * largeur + bourrage) * hauteur);
    Octets octets = Entete(largeur, hauteur, 24, 0, taille);
    for (int y = hauteur - 1; y >= 0; --y) {
        for (int x = 0; x < largeur; ++x) {
            const Rvb p = pixel(x, y);
            octets.insert(octets.end(), {p.bleu, p.vert, p.rouge});
        }
        octets.insert(octets.end(), static_cast<std::size_t>(bourrage), 0);
    }
    return octets;
}

// A paletted picture of 8 bits per pixel: a grey ramp.
Octets Bitmap8(int largeur, int hauteur)
{
    const int pas = (largeur + 3) / 4 * 4;
    Octets octets = Entete(largeur, hauteur, 8, 256, static_cast<std::uint32_t>(pas * hauteur));
    for (int i = 0; i < 256; ++i)
        octets.insert(octets.end(),
                      {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0});
    for (int y = hauteur - 1; y >= 0; --y) {
        for (int x = 0; x < pas; ++x)
            octets.push_back(x < largeur ? Rampe(x, largeur - 1) : std::uint8_t{0});
    }
    return octets;
}

// Colour bars over ramps of each channel, a grey ramp and a checkerboard,
// framed in white, so that each channel and each edge can be told apart.
Rvb Mire(int x, int y)
{
    constexpr int Cote = 250;
    if (x == 0 || y == 0 || x == Cote - 1 || y == Cote - 1)
        return {255, 255, 255};
    if (y < 125) {
        static constexpr std::array<Rvb, 8> barres{{
            {255, 255, 255},
            {255, 255, 0},
            {0, 255, 255},
            {0, 255, 0},
            {255, 0, 255},
            {255, 0, 0},
            {0, 0, 255},
            {0, 0, 0},
        }};
        return barres[static_cast<std::size_t>(x * 8 / Cote)];
    }
    const std::uint8_t rampe = Rampe(x - 1, Cote - 3);
    if (y < 146)
        return {rampe, 0, 0};
    if (y < 167)
        return {0, rampe, 0};
    if (y < 188)
        return {0, 0, rampe};
    if (y < 219)
        return {rampe, rampe, rampe};
    const std::uint8_t damier = (x / 10 + y / 10) % 2 ? 255 : 0;
    return {damier, damier, damier};
}

Rvb Degrade(int x, int y)
{
    return {Rampe(x, 249), Rampe(y, 249), Rampe(498 - x - y, 498)};
}

// Red across, blue down, a green diagonal: 77 pixels, so every row is padded.
Rvb Petite(int x, int y)
{
    return {Rampe(x, 76), x == y || x == y + 27 ? std::uint8_t{255} : std::uint8_t{0}, Rampe(y, 49)};
}

// A 1 x 1 GIF: header, screen of a 2-colour table, the table, one image of
// one pixel, its LZW data (clear, colour 0, end), trailer.
const Octets Gif{
    'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0,    0,
    0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0,    0x3B,
};

bool Ecrit(const std::filesystem::path& chemin, const Octets& octets)
{
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    fichier.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    return static_cast<bool>(fichier);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: echantillons DOSSIER\n", stderr);
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);

    const Rvb gris{90, 90, 90};
    const std::array<std::pair<std::filesystem::path, Octets>, 7> fichiers{{
        {u8"mire.bmp", Bitmap24(250, 250, Mire)},
        {u8"dégradé.bmp", Bitmap24(250, 250, Degrade)},
        {u8"petite 77x50.bmp", Bitmap24(77, 50, Petite)},
        {u8"refus 8 bits.bmp", Bitmap8(64, 64)},
        {u8"refus 251 de large.bmp", Bitmap24(251, 20, [&](int, int) { return gris; })},
        {u8"refus 251 de haut.bmp", Bitmap24(20, 251, [&](int, int) { return gris; })},
        {u8"refus image.gif", Gif},
    }};
    for (const auto& [nom, octets] : fichiers) {
        if (!Ecrit(dossier / nom, octets)) {
            std::fprintf(stderr, "echantillons: cannot write %s\n", (dossier / nom).c_str());
            return 1;
        }
    }
    return 0;
}
