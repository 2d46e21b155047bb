#pragma once

#include "Couleur.h"
#include "Reglages.h"

#include <array>
#include <cstdint>

// For each stored intensity, what it becomes once the switch and the
// brightness have acted; built once a pass, since neither changes during it.
struct TablesCanaux {
    std::array<std::uint8_t, 256> rouge;
    std::array<std::uint8_t, 256> vert;
    std::array<std::uint8_t, 256> bleu;

    // A pixel as stored: blue, green, red.
    Couleur Transforme(const std::uint8_t* bvr) const
    {
        return Compose(rouge[bvr[2]], vert[bvr[1]], bleu[bvr[0]]);
    }
};

TablesCanaux PrepareTables(const Reglages& reglages);
