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

    Couleur Applique(std::uint8_t r, std::uint8_t v, std::uint8_t b) const { return rouge[r] | vert[v] | bleu[b]; }

    // A pixel as stored: blue, green, red.
    Couleur Transforme(const std::uint8_t* bvr) const { return Applique(bvr[2], bvr[1], bvr[0]); }
};

TablesCanaux PrepareTables(const Reglages& reglages);
