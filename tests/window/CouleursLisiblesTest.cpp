#include "CouleursLisibles.h"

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

TEST(FondLisible, ReadableBackgroundStaysAndOtherGoesAsFarAsNeeded)
{
    struct Cas {
        const char* nom;
        QColor fond, texte;
        bool garde;  // the background already reads
        QColor vers; // else the end it moves to
    };
    const Cas cas[] = {
        {"black on white", Qt::white, Qt::black, true, {}},
        {"white on a dark grey", QColor(0x20, 0x20, 0x20), Qt::white, true, {}},
        {"dark red on a light grey", QColor(0xEF, 0xEF, 0xEF), QColor(192, 0, 0), true, {}},
        {"dark red on a mid grey", QColor(0xC0, 0xC0, 0xC0), QColor(192, 0, 0), false, Qt::white},
        {"grey on a dark grey", QColor(0x5A, 0x5A, 0x5A), QColor(0x80, 0x80, 0x80), false, Qt::black},
        {"light text on a light blue", QColor(0xA0, 0xC0, 0xF0), QColor(0xE0, 0xE0, 0xE0), false, Qt::black},
        {"black on black", Qt::black, Qt::black, false, Qt::white},
    };
    for (const Cas& un : cas) {
        SCOPED_TRACE(un.nom);
        const QColor lisible = FondLisible(un.fond, un.texte);
        EXPECT_GE(Contraste(lisible, un.texte), 4.5);
        if (un.garde) {
            EXPECT_EQ(lisible, un.fond);
            continue;
        }
        // on the way from the background to white or black
        const auto entre = [](int c, int de, int a) { return de <= a ? de <= c && c <= a : a <= c && c <= de; };
        EXPECT_TRUE(entre(lisible.red(), un.fond.red(), un.vers.red()));
        EXPECT_TRUE(entre(lisible.green(), un.fond.green(), un.vers.green()));
        EXPECT_TRUE(entre(lisible.blue(), un.fond.blue(), un.vers.blue()));
        EXPECT_NE(lisible, un.fond);
    }
}

} // namespace
