#include "picture/EcritureBitmap.h"
#include "picture/Redessine.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/FabriqueBmp.h"
#include "tests/picture/ToutMontre.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<std::byte> EnOctets(const std::vector<std::uint8_t>& octets)
{
    std::vector<std::byte> resultat(octets.size());
    std::memcpy(resultat.data(), octets.data(), octets.size());
    return resultat;
}

// One 2 x 2 picture of four colours: the header, the row order, each
// pixel's byte order and the zero padding, byte for byte.
TEST(EnBitmap, WritesTheHeaderAndRowsBottomFirst)
{
    const std::vector<Couleur> points{Compose(1, 2, 3), Compose(4, 5, 6), Compose(7, 8, 9), Compose(10, 11, 12)};
    const std::vector<std::uint8_t> attendu{
        'B',  'M',  70, 0,  0,  0,        // 54 + 2 rows of 8 bytes
        0,    0,    0,  0,                // reserved
        54,   0,    0,  0,                // the pixels right behind the header
        40,   0,    0,  0,                // the info header
        2,    0,    0,  0,                // width
        2,    0,    0,  0,                // height, positive: bottom row first
        1,    0,    24, 0,                // one plane, 24 bits
        0,    0,    0,  0,                // no compression
        16,   0,    0,  0,                // the pixel array's size
        0xc4, 0x0e, 0,  0,                // 3780 points a metre, twice
        0xc4, 0x0e, 0,  0,                //
        0,    0,    0,  0,                // no palette
        0,    0,    0,  0,                //
        9,    8,    7,  12, 11, 10, 0, 0, // the bottom row, blue green red, 2 bytes of padding
        3,    2,    1,  6,  5,  4,  0, 0, // the top row
    };
    EXPECT_EQ(EnBitmap(2, 2, points), attendu);
}

// Every width's padding, and both sides up to the largest the viewer takes:
// the pass reads back the very points, and the file's size is the
// header's and the padded rows'.
TEST(EnBitmap, ReadsBackThroughThePass)
{
    for (const auto& [largeur, hauteur] :
         {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 3}, {249, 2}, {250, 250}, {0, 4}, {3, 0}}) {
        SCOPED_TRACE(std::to_string(largeur) + " x " + std::to_string(hauteur));
        const std::vector<Couleur> points = Bariole(largeur, hauteur);
        const std::vector<std::uint8_t> octets = EnBitmap(largeur, hauteur, points);
        const std::size_t rangee = (3 * static_cast<std::size_t>(largeur) + 3) / 4 * 4;
        EXPECT_EQ(octets.size(), 54 + rangee * static_cast<std::size_t>(hauteur));

        const std::vector<std::byte> fichier = EnOctets(octets);
        LecteurCompteur lecteur(fichier);
        SortieMemoire message;
        SortieMemoire taille;
        SurfaceMemoire surface;
        ASSERT_EQ(Redessine(lecteur, ToutMontre, message, taille, surface), ResultatPasse::Dessine);
        EXPECT_EQ(taille.Texte(), std::to_string(largeur) + " x " + std::to_string(hauteur));
        EXPECT_EQ(lecteur.consommes, octets.size()); // every byte read, and none past the end
        EXPECT_EQ(surface.poses, largeur * hauteur);
        for (int y = 0; y < hauteur; ++y)
            for (int x = 0; x < largeur; ++x)
                ASSERT_EQ(surface.Point(x, y), points[static_cast<std::size_t>(y * largeur + x)])
                    << "at " << x << ", " << y;
    }
}

} // namespace
