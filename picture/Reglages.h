#pragma once

#include <string_view>

// What a redraw takes from the window besides the file: the three switch
// captions as they stand and the brightness offset.
struct Reglages {
    std::string_view legendeRouge;
    std::string_view legendeVert;
    std::string_view legendeBleu;
    int luminosite = 0; // -255 to 255
};
