/*
 * Builds a whole bitmap file in memory, the header field by field and then the rows. The padded
 * row length is worked out first, since the file size and the pixel size in the header both rest
 * on it.
 */
#include "picture/EcritureBitmap.h"

#include "picture/PlaceOctets.h"

#include <cassert>
#include <cstddef>

namespace {

constexpr std::uint32_t PointsParMetre = 3780; // 96 dots per inch, the drawing area's

void Ajoute(std::vector<std::uint8_t>& octets, std::uint32_t valeur, int taille)
{
    // Lowest byte first, whatever the machine's own order: 3780 (0x0EC4) over 4 bytes gives C4 0E
    // 00 00.
    for (int i = 0; i < taille; ++i)
        octets.push_back(static_cast<std::uint8_t>(valeur >> 8 * i));
}

} // namespace

std::vector<std::uint8_t> EnBitmap(int largeur, int hauteur, std::span<const Couleur> points)
{
    assert(largeur >= 0 && hauteur >= 0);
    assert(points.size() == static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur));
    const auto l = static_cast<std::size_t>(largeur);
    const auto h = static_cast<std::size_t>(hauteur);
    const auto rangee = static_cast<std::size_t>(LongueurRangee(largeur));
    const auto tailleFichier = static_cast<std::uint32_t>(TailleEntete + rangee * h);

    std::vector<std::uint8_t> octets;
    octets.reserve(TailleEntete + rangee * h);
    octets.push_back('B');
    octets.push_back('M');
    Ajoute(octets, tailleFichier, 4);
    Ajoute(octets, 0, 4);            // reserved
    Ajoute(octets, TailleEntete, 4); // the pixels right behind the header
    Ajoute(octets, 40, 4);           // the info header's size
    Ajoute(octets, static_cast<std::uint32_t>(largeur), 4);
    Ajoute(octets, static_cast<std::uint32_t>(hauteur), 4); // positive: the bottom row first
    Ajoute(octets, 1, 2);                                   // planes
    Ajoute(octets, 24, 2);                                  // bits per pixel
    Ajoute(octets, 0, 4);                                   // no compression
    Ajoute(octets, static_cast<std::uint32_t>(rangee * h), 4);
    Ajoute(octets, PointsParMetre, 4);
    Ajoute(octets, PointsParMetre, 4);
    Ajoute(octets, 0, 4); // no palette
    Ajoute(octets, 0, 4);
    assert(octets.size() == TailleEntete);

    // The test comes before the decrement, so the unsigned y runs from h - 1 down to 0, and a
    // height of 0 writes no row.
    for (std::size_t y = h; y-- > 0;) {
        for (std::size_t x = 0; x < l; ++x) {
            const Couleur c = points[y * l + x];
            octets.push_back(BleuDe(c));
            octets.push_back(VertDe(c));
            octets.push_back(RougeDe(c));
        }
        // Pads the row to its stored length: a width of 250 gives 750 bytes of points in a row of
        // 752, so 2 zeros.
        octets.resize(octets.size() + rangee - 3 * l, 0);
    }
    return octets;
}
