/*
 * Runs ReglagesDe over a table of caption triples and brightness values, and compares each result
 * field by field with the expected Reglages. A new case needs only a new row, as the loop treats
 * them all alike.
 */
#include "window/Interrupteurs.h"

#include <gtest/gtest.h>

namespace {

// What the three captions show: a channel only while its own caption is
// exactly its "Enlever…" text; the brightness as it is.
TEST(ReglagesDe, OnlyTheExactCaptionShowsItsChannel)
{
    // Rows are filled by position, so the order of these members matters: two captions swapped in
    // a row would still compile.
    struct Cas {
        const char* nom;
        std::string_view rouge, vert, bleu;
        int luminosite;
        Reglages attendus;
    };
    // An expected {} is a default Reglages, taken here as no channel shown and brightness 0. With
    // "Enlever le vert" passed as red's caption, red must stay false, though that text would show
    // green.
    const Cas table[] = {
        {"exact captions: all shown",
         "Enlever le rouge",
         "Enlever le vert",
         "Enlever le bleu",
         0,
         {true, true, true, 0}},
        {"starting captions: none shown", "Ajouter le rouge", "Ajouter le vert", "Ajouter le bleu", 0, {}},
        {"red only, brightness 40",
         "Enlever le rouge",
         "Ajouter le vert",
         "Ajouter le bleu",
         40,
         {true, false, false, 40}},
        {"darkest", "Enlever le rouge", "Enlever le vert", "Enlever le bleu", -255, {true, true, true, -255}},
        {"caption case differs", "Enlever le Rouge", "enlever le vert", "ENLEVER LE BLEU", 0, {}},
        {"caption with a space", "Enlever le rouge ", " Enlever le vert", "Enlever  le bleu", 0, {}},
        {"each switch its own channel",
         "Ajouter le rouge",
         "Enlever le vert",
         "Ajouter le bleu",
         0,
         {false, true, false, 0}},
        {"blue alone", "Ajouter le rouge", "Ajouter le vert", "Enlever le bleu", 0, {false, false, true, 0}},
        {"each caption in another's place", "Enlever le vert", "Enlever le bleu", "Enlever le rouge", 0, {}},
        {"empty captions", "", "", "", 0, {}},
    };
    for (const Cas& cas : table) {
        // Names the row in any failure message, until this turn of the loop ends.
        SCOPED_TRACE(cas.nom);
        const Reglages reglages = ReglagesDe(cas.rouge, cas.vert, cas.bleu, cas.luminosite);
        // EXPECT rather than ASSERT: after a mismatch, the other fields and later rows are still
        // checked.
        EXPECT_EQ(reglages.rouge, cas.attendus.rouge);
        EXPECT_EQ(reglages.vert, cas.attendus.vert);
        EXPECT_EQ(reglages.bleu, cas.attendus.bleu);
        EXPECT_EQ(reglages.luminosite, cas.attendus.luminosite);
    }
}

} // namespace
