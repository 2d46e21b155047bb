#pragma once

#include "picture/Reglages.h"

#include <string>
#include <string_view>

// The name offered to save a picture under: the file's name without its
// last suffix, a dash and the channels shown in the order red, green, blue
// joined by dashes ("noir" when none is), the brightness after them with its
// sign when it is not 0, and ".bmp": "mire.bmp" shown in red and blue at 40
// gives "mire-rouge-bleu+40.bmp". Never the file's own name. Bytes as stored.
std::string NomPropose(std::string_view nomFichier, const Reglages& reglages);
