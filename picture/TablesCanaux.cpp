#include "TablesCanaux.h"

#include "Interrupteurs.h"

#include <algorithm>

namespace {

// A suppressed channel becomes 0 before the brightness is added, so it ends
// as the brightness when that is positive.
std::array<std::uint8_t, 256> TableCanal(bool montre, int luminosite)
{
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(std::clamp((montre ? v : 0) + luminosite, 0, 255));
    return table;
}

} // namespace

TablesCanaux PrepareTables(const Reglages& reglages)
{
    const int luminosite = std::clamp(reglages.luminosite, -255, 255);
    return {
        .rouge = TableCanal(EstMontre(Interrupteurs::Rouge, reglages.legendeRouge), luminosite),
        .vert = TableCanal(EstMontre(Interrupteurs::Vert, reglages.legendeVert), luminosite),
        .bleu = TableCanal(EstMontre(Interrupteurs::Bleu, reglages.legendeBleu), luminosite),
    };
}
