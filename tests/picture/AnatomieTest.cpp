/*
 * Checks the description of a BMP file's header and pixel rows against values worked out by hand.
 * A table of cases drives DecritOctets and compares fields, refused field, message and row layout.
 * A second set lays cut or extreme bytes against a guarded page and also demands the message that
 * a Redessine pass gives over the same span. The last tests go through real files, by path and
 * then from the bytes that a ChargeFichier pass kept. The helpers that cut or patch a picture work
 * on their own copy, so the pictures shared between cases stay whole.
 */
#include "picture/Anatomie.h"
#include "picture/ChargeFichier.h"
#include "picture/PlaceOctets.h"
#include "tests/picture/DossierDuTest.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/FabriqueBmp.h"
#include "tests/picture/ZoneGardee.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::byte> Coupe(std::vector<std::byte> octets, std::size_t longueur)
{
    // A length above the current size would append zero bytes instead of cutting, so callers pass
    // one that is no greater.
    octets.resize(longueur);
    return octets;
}

// One field as the description should tell it.
struct ChampAttendu {
    Champ champ;
    Verdict verdict;
    std::string valeur; // "" where the file does not hold it whole
    // In hexadecimal, in file order. A field cut short still shows the bytes it has: a file cut at
    // 20 holds "78 00" of its width and no value.
    std::string octets;
    // What the program uses when that differs from the value written, such as "54" for an offset
    // of 26, or "3, du haut en bas" for a height of -3; empty when the value is used as it stands.
    std::string retenu = "";
};

// Where the points lie, worked out by hand.
struct PointsAttendus {
    // The offset after any mending: a file that says 26 is expected to give 54 here, with
    // debutCorrige true.
    std::uint64_t debut;
    bool debutCorrige;
    // Padding included: 77 pixels take 231 bytes, rounded up to 232, the next multiple of 4, which
    // leaves a bourrage of 1.
    std::uint64_t longueurRangee;
    std::uint64_t bourrage;
    int hauteur;
    bool hautEnPremier;
    // Where the header says the rows end, however short the file is: the cut copies of Padde still
    // expect 54 + 50 * 232 = 11654.
    std::uint64_t finAttendue;
    int rangeesEntieres;
    // Counted from 0 in file order, so with 10 whole rows the cut one is row 10. Its byte count
    // can be 0, when the file stops before that row's first byte.
    std::optional<int> rangeeCoupee;
    std::uint64_t octetsDeRangeeCoupee;
};

// A message may come without a refused field: when the header is sound but rows are missing, the
// file is told as incomplete and its points are still described.
struct CasAnatomie {
    const char* nom;
    std::vector<std::byte> octets;
    std::vector<ChampAttendu> champs;     // those that show the rule; the others are checked by the fuzzer
    std::optional<Champ> refuse;          // the one field refused
    std::string message;                  // what the program shows, "" for none
    std::optional<PointsAttendus> points; // with an accepted header
};

// 50 rows of 232 bytes after a 54-byte header make 11654 bytes, or 0x2D86, hence the "86 2D 00 00"
// expected for the file size. The odd width gives each row one padding byte, which the cut cases
// rely on.
const auto Padde = FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)});
const auto Ordinaire = FabriqueBmp({.largeur = 120, .hauteur = 80});

std::vector<CasAnatomie> Cas()
{
    using enum Verdict;
    // Padde's three cuts frame the rule for whole rows. 100 bytes past row 9 leave row 10 cut with
    // 100 bytes. One byte off the end removes only padding, so all 50 rows count as whole and no
    // message is due. One byte off the end of row 9 also removes only padding, so 10 rows are
    // whole, but row 10 has 0 bytes and the file is incomplete.
    return {
        {"padded 77 x 50",
         Padde,
         {{Champ::Signature, Accepte, "BM", "42 4D"},
          {Champ::TailleFichier, Passe, "11654", "86 2D 00 00"},
          {Champ::DebutPixels, Accepte, "54", "36 00 00 00"},
          {Champ::Largeur, Accepte, "77", "4D 00 00 00"},
          {Champ::Hauteur, Accepte, "50", "32 00 00 00"},
          {Champ::Bits, Accepte, "24", "18 00"},
          {Champ::Compression, Accepte, "0", "00 00 00 00"},
          {Champ::CouleursImportantes, Passe, "0", "00 00 00 00"}},
         std::nullopt,
         "",
         PointsAttendus{54, false, 232, 1, 50, false, 54 + 50 * 232, 50, std::nullopt, 0}},
        {"top-down",
         FabriqueBmp({.largeur = 5, .hauteur = -3, .pixels = Bariole(5, 3)}),
         {{Champ::Hauteur, Accepte, "-3", "FD FF FF FF", "3, du haut en bas"}},
         std::nullopt,
         "",
         PointsAttendus{54, false, 16, 1, 3, true, 54 + 3 * 16, 3, std::nullopt, 0}},
        {"offset of 138",
         FabriqueBmp({.largeur = 4, .hauteur = 2, .pixels = Bariole(4, 2), .tailleInfo = 124}),
         {{Champ::DebutPixels, Accepte, "138", "8A 00 00 00"}, {Champ::TailleInfo, Passe, "124", "7C 00 00 00"}},
         std::nullopt,
         "",
         PointsAttendus{138, false, 12, 0, 2, false, 138 + 2 * 12, 2, std::nullopt, 0}},
        {"offset below 54 mended",
         FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = Bariole(1, 1), .debutPixels = 26}),
         {{Champ::DebutPixels, Accepte, "26", "1A 00 00 00", "54"}},
         std::nullopt,
         "",
         PointsAttendus{54, true, 4, 1, 1, false, 58, 1, std::nullopt, 0}},
        {"8-bit",
         FabriqueBmp({.largeur = 12, .hauteur = 7, .bits = 8}),
         {{Champ::Largeur, Accepte, "12", "0C 00 00 00"},
          {Champ::Bits, Refuse, "8", "08 00"},
          {Champ::Compression, NonLu, "0", "00 00 00 00"}},
         Champ::Bits,
         "Ce n'est pas un fichier Bitmap en couleurs 24 bits",
         std::nullopt},
        {"width 251",
         FabriqueBmp({.largeur = 251, .hauteur = 10}),
         {{Champ::Largeur, Refuse, "251", "FB 00 00 00"}, {Champ::Hauteur, NonLu, "10", "0A 00 00 00"}},
         Champ::Largeur,
         "La largeur de l'image dépasse 250 pixels",
         std::nullopt},
        {"cut at 20",
         Coupe(Ordinaire, 20),
         {{Champ::TailleInfo, Passe, "40", "28 00 00 00"},
          {Champ::Largeur, Refuse, "", "78 00"},
          {Champ::Hauteur, Absent, "", ""}},
         Champ::Largeur,
         "Le fichier Bitmap est incomplet",
         std::nullopt},
        {"cut at 30",
         Coupe(Ordinaire, 30),
         {{Champ::Bits, Accepte, "24", "18 00"},
          {Champ::Compression, Refuse, "", ""},
          {Champ::TaillePixels, Absent, "", ""}},
         Champ::Compression,
         "Le fichier Bitmap est incomplet",
         std::nullopt},
        {"cut inside its rows",
         Coupe(Padde, 54 + 10 * 232 + 100),
         {{Champ::Compression, Accepte, "0", "00 00 00 00"}},
         std::nullopt,
         "Le fichier Bitmap est incomplet",
         PointsAttendus{54, false, 232, 1, 50, false, 54 + 50 * 232, 10, 10, 100}},
        {"last row without its padding",
         Coupe(Padde, Padde.size() - 1),
         {},
         std::nullopt,
         "",
         PointsAttendus{54, false, 232, 1, 50, false, 54 + 50 * 232, 50, std::nullopt, 0}},
        {"cut in the padding before a row",
         Coupe(Padde, 54 + 10 * 232 - 1),
         {},
         std::nullopt,
         "Le fichier Bitmap est incomplet",
         PointsAttendus{54, false, 232, 1, 50, false, 54 + 50 * 232, 10, 10, 0}},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasAnatomie; without it a failure would print the object's raw bytes instead of the case's name.
void PrintTo(const CasAnatomie& cas, std::ostream* sortie)
{
    *sortie << cas.nom;
}

class AnatomieTest : public testing::TestWithParam<CasAnatomie> {};

TEST_P(AnatomieTest, TellsEachFieldAndThePoints)
{
    // A reference is enough, as GoogleTest keeps the parameter alive for the whole test.
    const CasAnatomie& cas = GetParam();

    const Anatomie anatomie = DecritOctets(cas.octets);

    EXPECT_EQ(anatomie.taille, cas.octets.size());
    for (const ChampAttendu& attendu : cas.champs) {
        // The enumerator's value serves as the index, so the order of Champ must match the order
        // of the described fields; champRefuse below is such an index too.
        const ChampDecrit& champ = anatomie.champs[static_cast<std::size_t>(attendu.champ)];
        SCOPED_TRACE(champ.regle->nom);
        EXPECT_EQ(champ.verdict, attendu.verdict);
        EXPECT_EQ(champ.texteValeur, attendu.valeur);
        EXPECT_EQ(TexteOctets(champ), attendu.octets);
        EXPECT_EQ(champ.retenu, attendu.retenu);
    }
    // Comparing an empty optional with a number is simply unequal, so a refusal that was not found
    // fails here without being dereferenced.
    if (cas.refuse)
        EXPECT_EQ(anatomie.champRefuse, static_cast<std::size_t>(*cas.refuse));
    else
        EXPECT_FALSE(anatomie.champRefuse);
    EXPECT_EQ(anatomie.message, cas.message);
    // Fatal on a mismatch, because the optional is dereferenced below after looking only at the
    // expected side.
    ASSERT_EQ(anatomie.points.has_value(), cas.points.has_value());
    if (!cas.points)
        return;
    const PointsDecrits& points = *anatomie.points;
    const PointsAttendus& attendus = *cas.points;
    EXPECT_EQ(points.entete.debutPixels, attendus.debut);
    EXPECT_EQ(points.debutCorrige, attendus.debutCorrige);
    EXPECT_EQ(points.longueurRangee, attendus.longueurRangee);
    EXPECT_EQ(points.bourrage, attendus.bourrage);
    EXPECT_EQ(points.entete.hauteur, attendus.hauteur);
    EXPECT_EQ(points.entete.hautEnPremier, attendus.hautEnPremier);
    EXPECT_EQ(points.finAttendue, attendus.finAttendue);
    EXPECT_EQ(points.rangeesEntieres, attendus.rangeesEntieres);
    EXPECT_EQ(points.rangeeCoupee, attendus.rangeeCoupee);
    EXPECT_EQ(points.octetsDeRangeeCoupee, attendus.octetsDeRangeeCoupee);
}

INSTANTIATE_TEST_SUITE_P(Files, AnatomieTest, testing::ValuesIn(Cas()),
                         [](const testing::TestParamInfo<CasAnatomie>& rang) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique: "padded 77 x 50" becomes
                             // "padded_77_x_50". Two cases differing only in punctuation would
                             // collide.
                             std::string nom;
                             for (const char* c = rang.param.nom; *c; ++c)
                                 nom += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return nom;
                         });

// A good signature, then every field at one extreme value.
std::vector<std::byte> Extremes(std::uint32_t valeur)
{
    // The 1 x 1 picture supplies the signature and a buffer long enough for every field. Values go
    // in low byte first, and a two-byte field keeps only the low 16 bits: 0x80000000 becomes 0
    // there.
    auto octets = FabriqueBmp({.largeur = 1, .hauteur = 1});
    for (const ChampEntete& regle : ChampsEntete)
        if (regle.champ != Champ::Signature)
            for (std::size_t i = 0; i < regle.longueur; ++i)
                octets[regle.debut + i] = std::byte{static_cast<std::uint8_t>(valeur >> (8 * i))};
    return octets;
}

// A picture whose bytes 10-13 put its pixel array elsewhere.
std::vector<std::byte> DebutA(std::vector<std::byte> octets, std::uint32_t debut)
{
    // Little-endian, as the header stores it; the bytes must number at least 14.
    for (std::size_t i = 0; i < 4; ++i)
        octets[10 + i] = std::byte{static_cast<std::uint8_t>(debut >> (8 * i))};
    return octets;
}

// Any bytes, set against a page that may not be touched on either side:
// the description is whole, reads none past them, and refuses where the
// check does, with the pass's own message.
TEST(AnatomieBadInput, WholeAndTrueOverAnyBytes)
{
    // Within this test the name hides the function Cas() above.
    struct Cas {
        const char* nom;
        std::vector<std::byte> octets;
        std::string message;
        std::optional<Champ> refuse;
    };
    const std::string Incomplet = "Le fichier Bitmap est incomplet";
    // The lengths sit on field edges: 2 bytes hold the signature and nothing of the next field,
    // and 53 lack one byte of the last. Where every field is extreme the offset also lies past the
    // end, yet the width is the field refused, so the width must be checked before the offset is
    // set against the file's size. INT_MIN has no positive counterpart in an int, so merely
    // negating it would overflow; it must be refused as too high.
    const Cas cas[] = {
        {"0 bytes", {}, "Ce n'est pas un fichier Bitmap", Champ::Signature},
        {"1 byte", Octets("B"), "Ce n'est pas un fichier Bitmap", Champ::Signature},
        {"2 bytes", Octets("BM"), Incomplet, Champ::TailleFichier},
        {"20 bytes", Coupe(Ordinaire, 20), Incomplet, Champ::Largeur},
        {"53 bytes", Coupe(Ordinaire, 53), Incomplet, Champ::CouleursImportantes},
        {"every field 0xFF", Extremes(0xFFFFFFFF), "La largeur de l'image est négative", Champ::Largeur},
        {"every field 0x7FFFFFFF", Extremes(0x7FFFFFFF), "La largeur de l'image dépasse 250 pixels", Champ::Largeur},
        {"every field 0x80000000", Extremes(0x80000000), "La largeur de l'image est négative", Champ::Largeur},
        {"most negative height", FabriqueBmp({.largeur = 1, .hauteur = INT_MIN}),
         "La hauteur de l'image dépasse 250 pixels", Champ::Hauteur},
        {"offset past the end", DebutA(FabriqueBmp({.largeur = 2, .hauteur = 2}), 0xFFFFFFFF), Incomplet,
         Champ::DebutPixels},
        {"height -250", FabriqueBmp({.largeur = 250, .hauteur = -250, .pixels = Bariole(250, 250)}), "", std::nullopt},
        {"height -251", FabriqueBmp({.largeur = 250, .hauteur = -251}), "La hauteur de l'image dépasse 250 pixels",
         Champ::Hauteur},
        {"bit count 0", FabriqueBmp({.largeur = 3, .hauteur = 3, .bits = 0}),
         "Ce n'est pas un fichier Bitmap en couleurs 24 bits", Champ::Bits},
    };
    // Each case runs twice, with the guard on either side, so that a read past the end and one
    // before the start are both caught.
    for (const Cas& un : cas)
        for (const ZoneGardee::Garde cote : {ZoneGardee::Garde::Apres, ZoneGardee::Garde::Avant}) {
            SCOPED_TRACE(un.nom);
            // At least one byte is asked for, even for the empty case, whose span is then taken
            // with a length of 0.
            const ZoneGardee zone(std::max<std::size_t>(un.octets.size(), 1), cote);
            const std::span<std::byte> octets = zone.Contre(un.octets.size());
            // An empty vector's data() may be null, which memcpy does not allow even for zero
            // bytes.
            if (!un.octets.empty())
                std::memcpy(octets.data(), un.octets.data(), un.octets.size());

            const Anatomie anatomie = DecritOctets(octets);

            // The fields' present bytes must add up to the header bytes the file has: 20 for a
            // file of 20 bytes, 54 for any that holds the whole header. A byte missed or counted
            // twice would show here.
            std::size_t presents = 0;
            for (const ChampDecrit& champ : anatomie.champs) {
                ASSERT_NE(champ.regle, nullptr);
                presents += champ.presents;
            }
            EXPECT_EQ(presents, std::min<std::size_t>(un.octets.size(), 54));
            EXPECT_EQ(anatomie.message, un.message);
            if (un.refuse)
                EXPECT_EQ(anatomie.champRefuse, static_cast<std::size_t>(*un.refuse));
            else
                EXPECT_FALSE(anatomie.champRefuse);

            // the pass over the same bytes shows the same message
            LecteurMemoire lecteur(octets);
            SortieMemoire message;
            SortieMemoire taille;
            SurfaceMemoire surface;
            // The pass reads from the same guarded span, so its own reads are held to the same
            // limits.
            Redessine(lecteur, Reglages{}, message, taille, surface);
            EXPECT_EQ(message.Texte(), un.message);
        }
}

class AnatomieFichierTest : public testing::Test {
protected:
    void SetUp() override { dossier_ = DossierDuTest(); }
    // Runs even when an ASSERT has left the test early, so the files and the pipe are removed then
    // too.
    void TearDown() override { fs::remove_all(dossier_); }

    fs::path dossier_;
};

// From a path, only the header read: the same description as from all of
// its bytes; what is no file, or not there, is told as such and never opened.
TEST_F(AnatomieFichierTest, FromAPathAsFromItsBytes)
{
    // The sizes, 11654, 2474, 30 and 0, all differ, so the trace tells the cases apart. The empty
    // one is spelled out in full because a bare {} would give no type to deduce.
    for (const auto& octets :
         {Padde, Coupe(Padde, 54 + 10 * 232 + 100), Coupe(Ordinaire, 30), std::vector<std::byte>{}}) {
        SCOPED_TRACE(octets.size());
        Ecrit((dossier_ / "image.bmp").string(), octets);
        const AnatomieFichier lu = DecritFichier(dossier_ / "image.bmp");
        // Checked first, since the comparisons below only mean something for a file that was
        // opened.
        ASSERT_EQ(lu.ouverture, Ouverture::Ouvert);
        const Anatomie attendue = DecritOctets(octets);
        EXPECT_EQ(lu.anatomie.taille, attendue.taille);
        EXPECT_EQ(lu.anatomie.message, attendue.message);
        EXPECT_EQ(lu.anatomie.champRefuse, attendue.champRefuse);
        for (std::size_t rang = 0; rang < ChampsEntete.size(); ++rang)
            EXPECT_EQ(TexteOctets(lu.anatomie.champs[rang]), TexteOctets(attendue.champs[rang]));
        ASSERT_EQ(lu.anatomie.points.has_value(), attendue.points.has_value());
        if (attendue.points) {
            // With only the header read, the count has to come from the file's size: 2474 bytes
            // less 54 hold 10 rows of 232, and 100 bytes are left over.
            EXPECT_EQ(lu.anatomie.points->rangeesEntieres, attendue.points->rangeesEntieres);
        }
    }

    // A missing file and a missing parent folder are told alike, while a folder exists and is told
    // as no file.
    EXPECT_EQ(DecritFichier(dossier_ / "absent.bmp").ouverture, Ouverture::Absent);
    EXPECT_EQ(DecritFichier(dossier_ / "absent" / "image.bmp").ouverture, Ouverture::Absent);
    EXPECT_EQ(DecritFichier(dossier_).ouverture, Ouverture::PasFichier);
    // a pipe with no writer would hold an open that waits
    ASSERT_EQ(::mkfifo((dossier_ / "tube.bmp").c_str(), 0600), 0);
    EXPECT_EQ(DecritFichier(dossier_ / "tube.bmp").ouverture, Ouverture::PasFichier);
}

// The pass's kept bytes are laid open as the pass read them, a refused
// header too: the file rewritten since is not read again.
TEST_F(AnatomieFichierTest, FromThePassesKeptBytes)
{
    const DossierOuvert ouvert(dossier_);
    // One header that is accepted and one refused at its bit count.
    for (const auto& octets : {Padde, FabriqueBmp({.largeur = 12, .hauteur = 7, .bits = 8})}) {
        Ecrit((dossier_ / "image.bmp").string(), octets);
        SortieMemoire message;
        SortieMemoire taille;
        SurfaceMemoire surface;
        ImageLue lue;
        ChargeFichier(ouvert, "image.bmp", Reglages{}, message, taille, surface, lue);
        // Overwritten between the pass and the description with six other bytes: a second reading
        // would give a size of 6 and another signature, and fail the checks below.
        Ecrit((dossier_ / "image.bmp").string(), Octets("GIF89a"));

        const std::optional<Anatomie> anatomie = lue.Decrit();

        ASSERT_TRUE(anatomie);
        // All the file's bytes are kept, even when the pass refused the header.
        EXPECT_EQ(lue.Fichier().size(), octets.size());
        EXPECT_EQ(anatomie->taille, octets.size());
        EXPECT_EQ(anatomie->message, message.Texte());
        EXPECT_EQ(anatomie->champs[0].texteValeur, "BM");
    }
}

} // namespace
