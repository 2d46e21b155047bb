#pragma once

#include "Couleur.h"
#include "Reglages.h"

#include <array>
#include <cstdint>

// For each stored intensity, what it becomes once the switch and the
// brightness have acted, already in its place in the colour word, so that
// a pixel is three lookups joined; built once a pass, since neither the
// switches nor the brightness change during it.
struct TablesCanaux {
    std::array<Couleur, 256> rouge;
    std::array<Couleur, 256> vert;
    std::array<Couleur, 256> bleu;

    // A pixel as stored: blue, green, red.
    Couleur Transforme(const std::uint8_t* bvr) const
    {
        return rouge[bvr[2]] | vert[bvr[1]] | bleu[bvr[0]];
    }
};

TablesCanaux PrepareTables(const Reglages& reglages);
