#pragma once

#include "window/anatomie/PlanFichier.h"

#include <QColor>

#include <array>
#include <optional>

// The tint of a row of the fields' table, and of its bytes: light enough
// that black text reads on it at well over 4.5 to 1 on any theme. The
// refused field's is red, but its verdict says it in words too.
inline QColor Teinte(const PlanFichier& plan, std::optional<int> ligne)
{
    static const std::array<QColor, 5> champs{QColor(0xFF, 0xE9, 0xA8), QColor(0xC8, 0xE6, 0xFF),
                                              QColor(0xE3, 0xD4, 0xFF), QColor(0xFF, 0xD6, 0xEC),
                                              QColor(0xD2, 0xF0, 0xE8)};
    if (!ligne)
        return {0xEE, 0xEE, 0xEE};
    if (plan.refus == ligne)
        return {0xFF, 0xB4, 0xB4};
    if (plan.lignePoints == ligne)
        return {0xD8, 0xF5, 0xC8};
    if (plan.ligneRemplissage == ligne || plan.ligneEcart == ligne || plan.ligneApres == ligne)
        return {0xE4, 0xE4, 0xE4};
    return champs[static_cast<std::size_t>(*ligne) % champs.size()];
}
