#include "window/controles/CouleursLisibles.h"

#include <gtest/gtest.h>

namespace {

// Published WCAG 2 ratios, and two worked by hand from its definition:
// a channel c = v / 255 is linear as c / 12.92 up to 0.04045, else as
// ((c + 0.055) / 1.055) ^ 2.4; L = 0.2126 R + 0.7152 G + 0.0722 B; the ratio
// is (L1 + 0.05) / (L2 + 0.05), the lighter colour's over the darker's.
TEST(Contraste, WcagReferencePairs)
{
    struct Cas {
        const char* nom;
        QColor a, b;
        double rapport, tolerance;
    };
    const Cas cas[] = {
        {"black on white", Qt::black, Qt::white, 21.0, 1e-9},
        {"#777777 on white", QColor(0x77, 0x77, 0x77), Qt::white, 4.48, 0.005},
        {"#767676 on white", QColor(0x76, 0x76, 0x76), Qt::white, 4.54, 0.005},
        // #FF0000: R = 1, G = B = 0, so L = 0.2126;
        // (1 + 0.05) / (0.2126 + 0.05) = 1.05 / 0.2626 = 3.99848
        {"#FF0000 on white", QColor(0xFF, 0, 0), Qt::white, 3.99848, 0.00001},
        // #0A0A0A: c = 10 / 255 = 0.0392157, below 0.04045, so linear
        // c / 12.92 = 0.00303527 on every channel, and L = 0.00303527;
        // (0.00303527 + 0.05) / (0 + 0.05) = 1.0607054
        {"#0A0A0A on black", QColor(0x0A, 0x0A, 0x0A), Qt::black, 1.0607054, 0.000001},
        {"a colour on itself", QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56), 1.0, 1e-9},
    };
    for (const Cas& un : cas) {
        SCOPED_TRACE(un.nom);
        EXPECT_NEAR(Contraste(un.a, un.b), un.rapport, un.tolerance);
        EXPECT_NEAR(Contraste(un.b, un.a), un.rapport, un.tolerance);
    }
}

TEST(TexteLisible, ReadableTextStaysAndOtherMovesJustEnough)
{
    struct Cas {
        const char* nom;
        QColor texte, fond;
        bool garde;       // the text already reads
        bool eclaircie{}; // else lighter, or darker
    };
    const QColor rougeSombre(192, 0, 0);
    const Cas cas[] = {
        {"black on white", Qt::black, Qt::white, true},
        {"dark red on white", rougeSombre, Qt::white, true},
        {"dark red on a light grey", rougeSombre, QColor(0xEF, 0xEF, 0xEF), true},
        {"white on a dark grey", Qt::white, QColor(0x23, 0x23, 0x23), true},
        {"dark red on a dark grey", rougeSombre, QColor(0x35, 0x35, 0x35), false, true},
        {"dark red on a dark blue grey", rougeSombre, QColor(0x23, 0x26, 0x29), false, true},
        {"dark red on black", rougeSombre, Qt::black, false, true},
        {"a mid grey on a light grey", QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0), false, false},
        {"light blue on white", QColor(0x80, 0xA0, 0xFF), Qt::white, false, false},
        {"a grey on a mid grey", QColor(0x80, 0x80, 0x80), QColor(0x76, 0x76, 0x76), false, false},
    };
    for (const Cas& un : cas) {
        SCOPED_TRACE(un.nom);
        const QColor lisible = TexteLisible(un.texte, un.fond);
        EXPECT_GE(Contraste(lisible, un.fond), 4.5);
        if (un.garde) {
            EXPECT_EQ(lisible, un.texte);
            continue;
        }
        // the same hue, only as light or dark as it takes: a step of
        // lightness further would read at no more than a little better
        EXPECT_LT(Contraste(lisible, un.fond), 4.75);
        const QColor hsl = lisible.toHsl();
        const QColor avant = un.texte.toHsl();
        if (avant.hslSaturation() > 0 && hsl.lightness() > 0 && hsl.lightness() < 255) {
            EXPECT_NEAR(hsl.hslHue(), avant.hslHue(), 1);
        }
        if (un.eclaircie)
            EXPECT_GT(hsl.lightness(), avant.lightness());
        else
            EXPECT_LT(hsl.lightness(), avant.lightness());
    }
}

} // namespace
