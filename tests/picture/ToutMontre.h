#pragma once

#include "picture/Reglages.h"

// Every channel shown and the brightness at 0: a pass draws the file's own
// colours.
inline constexpr Reglages ToutMontre{.rouge = true, .vert = true, .bleu = true, .luminosite = 0};
