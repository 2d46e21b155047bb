/*
 * Runs one table of BMP headers, whole, altered or cut short, through two readings of them:
 * VerifieEntete, which takes bytes from a reader, and DecritOctets, which gets all the bytes at
 * once. Cas() builds each row and states the verdict, the texts and the byte count it must lead
 * to. Both parameterised tests take the same rows, so a case added to the table holds the two
 * readings to the same answer. A separate test covers the sizes handed back for an accepted
 * header.
 */
#include "picture/VerifieEntete.h"
#include "picture/Anatomie.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/FabriqueBmp.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CasEntete {
    const char* nom;
    std::vector<std::byte> octets;
    ResultatEntete resultat;
    std::string message;   // "" when none is shown
    std::string taille;    // "" when the size is not shown
    std::size_t consommes; // bytes taken from the reader
};

std::vector<std::byte> Tete(const Bmp& bmp)
{
    return FabriqueBmp(bmp);
}

// Cuts its own copy, so bon can be reused at several lengths. A longueur above the size would
// append zero bytes instead of cutting.
std::vector<std::byte> Coupe(std::vector<std::byte> octets, std::size_t longueur)
{
    octets.resize(longueur);
    return octets;
}

// Spelled out here so that a changed wording fails the table. Two of the texts begin with the
// whole of TextePasBitmap, so a comparison by prefix would confuse them.
const std::string TextePasBitmap = "Ce n'est pas un fichier Bitmap";
const std::string TexteTropLarge = "La largeur de l'image dépasse 250 pixels";
const std::string TexteTropHaute = "La hauteur de l'image dépasse 250 pixels";
const std::string TextePas24Bits = "Ce n'est pas un fichier Bitmap en couleurs 24 bits";
const std::string TexteCompresse = "Ce n'est pas un fichier Bitmap non compressé";
const std::string TexteNegative = "La largeur de l'image est négative";
const std::string TexteIncomplet = "Le fichier Bitmap est incomplet";

// Rows with two faults pin the order of judgement: 251 wide with 8 bits is refused for its width.
// The size text is expected once the height has passed, so 8 bits still shows "12 x 7". INT_MIN
// has no positive counterpart in an int, which makes it the edge case for a top-down height.
std::vector<CasEntete> Cas()
{
    using enum ResultatEntete;
    const auto bon = Tete({.largeur = 120, .hauteur = 80});
    // The width lies at bytes 18 to 21, the height at 22 to 25, the bit count at 28 and 29, the
    // compression at 30 to 33: refusals there leave 22, 26, 30 and 34 bytes taken. A field cut
    // short is not taken: a file of 20 bytes leaves 18. Accepted files are read up to their
    // pixels, 54 bytes at least: 14 + 124 = 138 with the long info header, 54 + 256 * 4 = 1078
    // with the palette. Width 256 and bit count 0x0118 would pass if their low byte alone were
    // read.
    return {
        {"largest accepted", Tete({.largeur = 250, .hauteur = 250}), Accepte, "", "250 x 250", 54},
        {"size text digits", bon, Accepte, "", "120 x 80", 54},
        {"width 251", Tete({.largeur = 251, .hauteur = 10, .bits = 8}), TropLarge, TexteTropLarge, "", 22},
        {"width 256", Tete({.largeur = 256, .hauteur = 10}), TropLarge, TexteTropLarge, "", 22},
        {"width and height 300", Tete({.largeur = 300, .hauteur = 300}), TropLarge, TexteTropLarge, "", 22},
        {"height 251", Tete({.largeur = 200, .hauteur = 251}), TropHaute, TexteTropHaute, "", 26},
        {"8 bits", Tete({.largeur = 12, .hauteur = 7, .bits = 8}), Pas24Bits, TextePas24Bits, "12 x 7", 30},
        {"32 bits", Tete({.largeur = 12, .hauteur = 7, .bits = 32}), Pas24Bits, TextePas24Bits, "12 x 7", 30},
        {"bit count high byte", Tete({.largeur = 12, .hauteur = 7, .bits = 0x0118}), Pas24Bits, TextePas24Bits,
         "12 x 7", 30},
        {"compressed", Tete({.largeur = 12, .hauteur = 7, .compression = 1}), Compresse, TexteCompresse, "12 x 7", 34},
        {"lower-case signature", Tete({.largeur = 1, .hauteur = 1, .signature = {'b', 'm'}}), PasBitmap, TextePasBitmap,
         "", 2},
        {"mixed-case signature", Tete({.largeur = 1, .hauteur = 1, .signature = {'B', 'm'}}), PasBitmap, TextePasBitmap,
         "", 2},
        {"reversed signature", Tete({.largeur = 1, .hauteur = 1, .signature = {'M', 'B'}}), PasBitmap, TextePasBitmap,
         "", 2},
        {"two bytes only", Octets("GI"), PasBitmap, TextePasBitmap, "", 2},
        {"one byte", Octets("B"), PasBitmap, TextePasBitmap, "", 0},
        {"empty file", {}, PasBitmap, TextePasBitmap, "", 0},
        {"GIF", Octets("GIF89a\x01\x00\x01\x00\x80\x00\x00"), PasBitmap, TextePasBitmap, "", 2},
        {"JPEG", Octets("\xFF\xD8\xFF\xE0\x00\x10JFIF"), PasBitmap, TextePasBitmap, "", 2},
        {"width 0", Tete({.largeur = 0, .hauteur = 9}), Accepte, "", "0 x 9", 54},
        {"height 0", Tete({.largeur = 9, .hauteur = 0}), Accepte, "", "9 x 0", 54},
        {"pixel offset below 54", Tete({.largeur = 3, .hauteur = 3, .debutPixels = 26}), Accepte, "", "3 x 3", 54},
        {"12-byte info size field", Tete({.largeur = 3, .hauteur = 3, .tailleInfo = 12}), Accepte, "", "3 x 3", 54},
        {"124-byte info header", Tete({.largeur = 3, .hauteur = 3, .tailleInfo = 124}), Accepte, "", "3 x 3", 138},
        {"256-colour palette", Tete({.largeur = 3, .hauteur = 3, .couleursPalette = 256}), Accepte, "", "3 x 3", 1078},
        {"pixel offset past the end", Coupe(Tete({.largeur = 3, .hauteur = 3, .tailleInfo = 124}), 100), Incomplet,
         TexteIncomplet, "3 x 3", 54},
        {"negative width", Tete({.largeur = -1, .hauteur = 5}), LargeurNegative, TexteNegative, "", 22},
        {"most negative width", Tete({.largeur = INT_MIN, .hauteur = 5}), LargeurNegative, TexteNegative, "", 22},
        {"top-down 250", Tete({.largeur = 4, .hauteur = -250}), Accepte, "", "4 x 250", 54},
        {"top-down 251", Tete({.largeur = 4, .hauteur = -251}), TropHaute, TexteTropHaute, "", 26},
        {"most negative height", Tete({.largeur = 4, .hauteur = INT_MIN}), TropHaute, TexteTropHaute, "", 26},
        {"signature only", Octets("BM"), Incomplet, TexteIncomplet, "", 2},
        {"ends inside the width", Coupe(bon, 20), Incomplet, TexteIncomplet, "", 18},
        {"ends inside the height", Coupe(bon, 24), Incomplet, TexteIncomplet, "", 22},
        {"ends inside the bit count", Coupe(bon, 29), Incomplet, TexteIncomplet, "120 x 80", 28},
        {"ends at byte 53", Coupe(bon, 53), Incomplet, TexteIncomplet, "120 x 80", 34},
        {"width judged before the end", Coupe(Tete({.largeur = 300, .hauteur = 3}), 22), TropLarge, TexteTropLarge, "",
         22},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasEntete; failures then show the case's name, not its raw bytes.
void PrintTo(const CasEntete& cas, std::ostream* sortie)
{
    *sortie << cas.nom;
}

class VerifieEnteteTest : public testing::TestWithParam<CasEntete> {};

TEST_P(VerifieEnteteTest, JudgesHeaderInFileOrder)
{
    const CasEntete& cas = GetParam();
    LecteurCompteur lecteur(cas.octets);
    SortieMemoire message;
    SortieMemoire taille;

    const Entete entete = VerifieEntete(lecteur, message, taille);

    EXPECT_EQ(entete.resultat, cas.resultat);
    // The whole list is compared: an expected "" means that nothing was shown, and a text shown
    // twice fails as well.
    EXPECT_EQ(message.textes, cas.message.empty() ? std::vector<std::string>{} : std::vector{cas.message});
    EXPECT_EQ(taille.textes, cas.taille.empty() ? std::vector<std::string>{} : std::vector{cas.taille});
    EXPECT_EQ(lecteur.consommes, cas.consommes);
}

// The file laid open refuses on one field, whose message is the check's,
// and on none when the check accepts; it tells the same size text.
TEST_P(VerifieEnteteTest, DescriptionRefusesWhereTheCheckDoes)
{
    const CasEntete& cas = GetParam();

    const Anatomie anatomie = DecritOctets(cas.octets);

    EXPECT_EQ(anatomie.resultat, cas.resultat);
    if (cas.resultat == ResultatEntete::Accepte) {
        EXPECT_FALSE(anatomie.champRefuse);
        EXPECT_TRUE(anatomie.points);
    } else {
        // Fatal, because the next line dereferences the index; the same goes for refus below.
        ASSERT_TRUE(anatomie.champRefuse);
        const ChampDecrit& refuse = anatomie.champs[*anatomie.champRefuse];
        EXPECT_EQ(refuse.verdict, Verdict::Refuse);
        ASSERT_TRUE(refuse.refus);
        EXPECT_EQ(MessageDe(*refuse.refus), cas.message);
    }
    EXPECT_EQ(anatomie.texteTaille, cas.taille);
}

INSTANTIATE_TEST_SUITE_P(Headers, VerifieEnteteTest, testing::ValuesIn(Cas()),
                         [](const testing::TestParamInfo<CasEntete>& rang) {
                             // GoogleTest wants names of letters, digits and underscores, each
                             // used once: "8 bits" becomes "8_bits". Two cases that differ in
                             // punctuation alone would collide.
                             std::string nom;
                             for (const char* c = rang.param.nom; *c; ++c)
                                 nom += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return nom;
                         });

TEST(VerifieEnteteSizes, AcceptedHeaderHandsBackThePictureSize)
{
    // The sign of the stored height gives the row order, not the size: -80 comes back as 80 with
    // hautEnPremier set.
    struct Cas {
        std::int32_t hauteurStockee;
        int hauteur;
        bool hautEnPremier;
    };
    for (const Cas cas : {Cas{80, 80, false}, Cas{-80, 80, true}, Cas{-250, 250, true}}) {
        SCOPED_TRACE(cas.hauteurStockee);
        const auto octets = FabriqueBmp({.largeur = 120, .hauteur = cas.hauteurStockee});
        LecteurMemoire lecteur(octets);
        SortieMemoire message;
        SortieMemoire taille;
        const Entete entete = VerifieEntete(lecteur, message, taille);
        EXPECT_EQ(entete.largeur, 120);
        EXPECT_EQ(entete.hauteur, cas.hauteur);
        EXPECT_EQ(entete.hautEnPremier, cas.hautEnPremier);
    }
}

} // namespace
