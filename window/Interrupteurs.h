#pragma once

#include "picture/Reglages.h"

#include <string_view>

// A channel switch is a button whose caption is its only state: the channel
// shows while the caption offers to remove it, and is suppressed while the
// caption offers to add it back.
struct Interrupteur {
    std::string_view montre; // caption while the channel is shown
    std::string_view cache;  // caption while it is suppressed, and at start
};

namespace Interrupteurs {
inline constexpr Interrupteur Rouge{"Enlever le rouge", "Ajouter le rouge"};
inline constexpr Interrupteur Vert{"Enlever le vert", "Ajouter le vert"};
inline constexpr Interrupteur Bleu{"Enlever le bleu", "Ajouter le bleu"};
} // namespace Interrupteurs

// Only the exact caption, case and spaces included, shows the channel.
constexpr bool EstMontre(const Interrupteur& interrupteur, std::string_view legende)
{
    return legende == interrupteur.montre;
}

// The caption that a click on the switch puts in place of this one.
constexpr std::string_view LegendeSuivante(const Interrupteur& interrupteur, std::string_view legende)
{
    return EstMontre(interrupteur, legende) ? interrupteur.cache : interrupteur.montre;
}

// What the three captions show, and the brightness: decoded once a pass, the
// captions staying the switches' only state.
constexpr Reglages ReglagesDe(std::string_view rouge, std::string_view vert, std::string_view bleu, int luminosite)
{
    return {.rouge = EstMontre(Interrupteurs::Rouge, rouge),
            .vert = EstMontre(Interrupteurs::Vert, vert),
            .bleu = EstMontre(Interrupteurs::Bleu, bleu),
            .luminosite = luminosite};
}
