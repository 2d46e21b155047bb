/*
 * Runs a table of file names and settings through NomPropose and compares each result with the
 * exact name expected, then checks that it differs from the name given.
 */
#include "dossier/NomPropose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Cas {
    const char* quoi;
    std::string fichier;
    // Fields a case does not name keep their defaults, which "as at start" shows to be no channel
    // and a brightness of 0.
    Reglages reglages;
    std::string attendu;
};

// The channels shown in the order red, green, blue, or "noir"; the
// brightness with its sign when not 0; always ".bmp", and never the
// file's own name.
TEST(NomPropose, NamesTheFileAndTheSettings)
{
    // For "mire.bmp" with red, blue and 40, the suffix goes, then "-rouge", "-bleu", "+40" and
    // ".bmp" are added. In "mire-vert-40.bmp" the last hyphen is the minus sign. The leading dot
    // of ".bmp" starts no suffix, so that name is kept whole.
    const std::vector<Cas> cas{
        {"the example", "mire.bmp", {.rouge = true, .bleu = true, .luminosite = 40}, "mire-rouge-bleu+40.bmp"},
        {"as at start", "mire.bmp", {}, "mire-noir.bmp"},
        {"nothing shown, brightened", "mire.bmp", {.luminosite = 255}, "mire-noir+255.bmp"},
        {"every channel", "mire.bmp", {.rouge = true, .vert = true, .bleu = true}, "mire-rouge-vert-bleu.bmp"},
        {"darkened", "mire.bmp", {.vert = true, .luminosite = -40}, "mire-vert-40.bmp"},
        {"darkest", "mire.bmp", {.bleu = true, .luminosite = -255}, "mire-bleu-255.bmp"},
        {"capital suffix", "PHOTO.BMP", {.rouge = true}, "PHOTO-rouge.bmp"},
        {"only the last suffix goes", "vacances.2024.bmp", {.vert = true}, "vacances.2024-vert.bmp"},
        {"a saved one saved again", "mire-rouge.bmp", {.rouge = true}, "mire-rouge-rouge.bmp"},
        {"no suffix", "sans", {.bleu = true}, "sans-bleu.bmp"},
        {"a name that is only a suffix", ".bmp", {}, ".bmp-noir.bmp"},
        {"bytes that are not UTF-8", "caf\xe9.bmp", {.rouge = true}, "caf\xe9-rouge.bmp"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(NomPropose(c.fichier, c.reglages), c.attendu);
        // Holds even for "mire-rouge.bmp", since a channel part or "-noir" is added each time.
        EXPECT_NE(NomPropose(c.fichier, c.reglages), c.fichier);
    }
}

} // namespace
