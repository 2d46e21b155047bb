// Writes the fuzzer's starting corpus into the folder given: valid pictures
// of every kind the pass draws, each refusal, and files cut short.
// Each file is three bytes of settings (captions, brightness) then a bitmap.

#include "tests/picture/FabriqueBmp.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Byte 0: two bits per caption, 0 shows the channel; bytes 1-2: the
// brightness plus 255, little-endian.
std::vector<std::byte> Reglage(unsigned legendes, int luminosite)
{
    // The sum must not be negative and must fit in two bytes: brightness from -255 to 255 gives 0
    // to 510. Brightness 40 becomes 295, or 0x127, stored as 0x27 then 0x01; a target that takes
    // 255 away again is back at 40.
    const auto brut = static_cast<unsigned>(luminosite + 255);
    return {std::byte(legendes), std::byte(brut & 0xFF), std::byte(brut >> 8)};
}

// The bytes are taken by value, so one picture can be cut at several lengths and still serve whole
// elsewhere. The length must not exceed the picture's: resize would then append zero bytes instead
// of cutting.
std::vector<std::byte> Coupe(std::vector<std::byte> octets, std::size_t longueur)
{
    octets.resize(longueur);
    return octets;
}

// Works on a copy too, and replaces one byte only: at position 10 it alters the low byte of the
// four-byte pixel offset and leaves the upper three. A position past the end throws from at().
std::vector<std::byte> Change(std::vector<std::byte> octets, std::size_t position, std::uint8_t valeur)
{
    octets.at(position) = std::byte{valeur};
    return octets;
}

struct Graine {
    const char* nom;
    std::vector<std::byte> octets;
    // Used by entries that give only a name and bytes: it makes 0x00, 0xFF, 0x00, so every channel
    // is shown and the brightness is 0.
    std::vector<std::byte> reglage = Reglage(0, 0);
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    // A folder that already exists is accepted; one that cannot be made throws, and the program
    // ends before any seed is written.
    std::filesystem::create_directories(dossier);

    const auto grande = FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)});
    // Each row is 15 bytes of points and 1 of padding, so three rows after 54 bytes of headers
    // make 102. Cuts at 20 and 29 thus fall inside the width and bit-count fields, 53 lacks one
    // header byte, 54 has no pixels, and 101 lacks only padding.
    const auto petite = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3)});
    // Names become file names, so each must be unique. In the settings, 0x15, 0x2A and 0x3F hide
    // all three channels through the bit pairs 01, 10 and 11, while 0x01 hides only the first.
    // INT_MIN is a height whose opposite does not fit in an int.
    const std::vector<Graine> graines = {
        {"largeur-1", FabriqueBmp({.largeur = 1, .hauteur = 3, .pixels = Bariole(1, 3)})},
        {"largeur-2", FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2)}), Reglage(0x15, 0)},
        {"largeur-3", FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = Bariole(3, 2)}), Reglage(0x01, 40)},
        {"largeur-5", petite, Reglage(0x2A, -40)},
        {"largeur-7", FabriqueBmp({.largeur = 7, .hauteur = 4, .pixels = Bariole(7, 4)}), Reglage(0x3F, 255)},
        {"77x50", grande},
        {"250x1", FabriqueBmp({.largeur = 250, .hauteur = 1, .pixels = Bariole(250, 1)})},
        {"1x250", FabriqueBmp({.largeur = 1, .hauteur = 250, .pixels = Bariole(1, 250)}), Reglage(0, -255)},
        {"haut-en-premier", FabriqueBmp({.largeur = 5, .hauteur = -3, .pixels = Bariole(5, 3)})},
        {"entete-124", FabriqueBmp({.largeur = 6, .hauteur = 5, .pixels = Bariole(6, 5), .tailleInfo = 124})},
        {"entete-108", FabriqueBmp({.largeur = 3, .hauteur = 3, .pixels = Bariole(3, 3), .tailleInfo = 108})},
        {"palette-256", FabriqueBmp({.largeur = 6, .hauteur = 5, .pixels = Bariole(6, 5), .couleursPalette = 256})},
        {"largeur-0", FabriqueBmp({.largeur = 0, .hauteur = 9})},
        {"hauteur-0", FabriqueBmp({.largeur = 9, .hauteur = 0})},
        {"pas-bitmap", FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .signature = {'b', 'm'}})},
        {"vide", {}},
        {"un-octet", {std::byte{'B'}}},
        {"gif", Octets("GIF89a\x01\x00\x01\x00\x80\x00\x00")},
        {"trop-large", FabriqueBmp({.largeur = 251, .hauteur = 2})},
        {"largeur-negative", FabriqueBmp({.largeur = -1, .hauteur = 2})},
        {"trop-haute", FabriqueBmp({.largeur = 2, .hauteur = 251})},
        {"trop-haute-en-premier", FabriqueBmp({.largeur = 2, .hauteur = -251})},
        {"hauteur-minimale", FabriqueBmp({.largeur = 2, .hauteur = INT_MIN})},
        {"8-bits", FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .bits = 8})},
        {"bits-0118", FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .bits = 0x0118})},
        {"compresse", FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .compression = 1})},
        {"signature-seule", Octets("BM")},
        {"coupe-dans-largeur", Coupe(petite, 20)},
        {"coupe-dans-bits", Coupe(petite, 29)},
        {"coupe-a-53", Coupe(petite, 53)},
        {"coupe-a-54", Coupe(petite, 54)},
        {"coupe-dans-pixels", Coupe(grande, 54 + 10 * 234 + 100)},
        {"sans-dernier-bourrage", Coupe(petite, petite.size() - 1)},
        // pixels beyond the file reader's first block of 64 KiB
        {"pixels-loin", FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = Bariole(3, 2), .debutPixels = 70'000})},
        // pixels past the reader's whole buffer, read in a later block: the
        // rows kept for the point's text are copied as the pass takes them
        {"pixels-apres-le-tampon",
         FabriqueBmp({.largeur = 9, .hauteur = 3, .pixels = Bariole(9, 3), .debutPixels = 200'000})},
        {"debut-apres-la-fin", Coupe(FabriqueBmp({.largeur = 3, .hauteur = 3, .tailleInfo = 124}), 100)},
        // where Qt's bitmap reader decides otherwise than the pass
        {"plans-0", Change(petite, 26, 0)},
        {"entete-64", FabriqueBmp({.largeur = 4, .hauteur = 3, .pixels = Bariole(4, 3), .tailleInfo = 64})},
        {"entete-52", FabriqueBmp({.largeur = 4, .hauteur = 3, .pixels = Bariole(4, 3), .tailleInfo = 52})},
        {"debut-dans-entete-124",
         FabriqueBmp({.largeur = 3, .hauteur = 2, .pixels = Bariole(3, 2), .tailleInfo = 124, .debutPixels = 60})},
        {"debut-avant-54", Change(petite, 10, 20)},
    };
    for (const Graine& graine : graines) {
        // The settings must come first, since the targets take the file from byte 3 on. The seed
        // without file bytes is therefore still three bytes long.
        std::vector<std::byte> octets = graine.reglage;
        octets.insert(octets.end(), graine.octets.begin(), graine.octets.end());
        Ecrit((dossier / graine.nom).string(), octets);
    }
    std::printf("%zu seeds written to %s\n", graines.size(), dossier.c_str());
    return 0;
}
