#pragma once

// What a redraw takes from the window besides the file: which of the three
// channels show, and the brightness offset.
struct Reglages {
    bool rouge = false;
    bool vert = false;
    bool bleu = false;
    int luminosite = 0; // -255 to 255

    friend bool operator==(const Reglages&, const Reglages&) = default;
};
