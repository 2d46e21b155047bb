/*
 * Turns the switches and brightness into one 256-entry table per channel, indexed by the stored
 * byte, so both are worked out before any lookup.
 */
#include "TablesCanaux.h"

#include "Interrupteurs.h"

#include <algorithm>

namespace {

// A suppressed channel becomes 0 before the brightness is added, so it ends
// as the brightness when that is positive.
template <class Place>
std::array<Couleur, 256> TableCanal(bool montre, int luminosite, Place place)
{
    std::array<Couleur, 256> table{};
    // At brightness 40, a shown 230 makes 270, held to 255; a suppressed one makes 40.
    for (int v = 0; v < 256; ++v)
        table[static_cast<std::size_t>(v)] =
            place(static_cast<std::uint8_t>(std::clamp((montre ? v : 0) + luminosite, 0, 255)));
    return table;
}

} // namespace

TablesCanaux PrepareTables(const Reglages& reglages)
{
    // Bounded first, so the sum in TableCanal stays within -255 to 510 and cannot overflow.
    const int luminosite = std::clamp(reglages.luminosite, -255, 255);
    return {
        .rouge = TableCanal(EstMontre(Interrupteurs::Rouge, reglages.legendeRouge), luminosite,
                            [](std::uint8_t v) { return Compose(v, 0, 0); }),
        .vert = TableCanal(EstMontre(Interrupteurs::Vert, reglages.legendeVert), luminosite,
                           [](std::uint8_t v) { return Compose(0, v, 0); }),
        .bleu = TableCanal(EstMontre(Interrupteurs::Bleu, reglages.legendeBleu), luminosite,
                           [](std::uint8_t v) { return Compose(0, 0, v); }),
    };
}
