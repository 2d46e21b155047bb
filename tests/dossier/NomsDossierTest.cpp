// The names of a folder in French order, against QCollator's own order for
// the French locale, numbers by value and letter case ignored, then bytes.

#include "dossier/NomsDossier.h"
#include "dossier/NomLisible.h"
#include "tests/dossier/SourceDe.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The order the list has always had: each name as it reads, by QCollator.
std::vector<std::string> OrdreQCollator(std::vector<std::string> noms)
{
    QCollator collateur{QLocale(QLocale::French, QLocale::France)};
    collateur.setNumericMode(true);
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(noms.begin(), noms.end(), [&](const std::string& a, const std::string& b) {
        const int comparaison = collateur.compare(NomLisible(a), NomLisible(b));
        return comparaison != 0 ? comparaison < 0 : a < b;
    });
    return noms;
}

std::vector<std::string> Lignes(const NomsDossier& noms)
{
    std::vector<std::string> lignes;
    for (std::size_t rang = 0; rang < noms.Nombre(); ++rang)
        lignes.emplace_back(noms.Nom(rang));
    return lignes;
}

// Names as cameras, scanners and people write them, with accents, letter
// case, numbers of every length, names that read alike and bytes that are
// not UTF-8.
std::vector<std::string> NomsVaries(std::size_t nombre, unsigned graine)
{
    const char* const debuts[] = {"IMG_",      "img_",      "Photo ", "photo ", "été ",   "Été ",   "ete ",
                                  "Écran du ", "ecran du ", "Scan-",  "œuvre ", "Zèbre ", "zebre ", "a",
                                  "B",         "\xff\xfe",  "x\\y ",  "",       "Ça ",    "ça "};
    const char* const fins[] = {".bmp", ".BMP", ".Bmp", ".gif", ".jpg", ".JPG"};
    std::mt19937 hasard(graine);
    std::vector<std::string> noms;
    for (std::size_t i = 0; i < nombre; ++i) {
        std::string nom = debuts[hasard() % std::size(debuts)];
        nom += std::to_string(hasard() % (i % 3 == 0 ? 20 : 200000));
        if (hasard() % 4 == 0)
            nom += " (" + std::to_string(hasard() % 12) + ")";
        nom += fins[hasard() % std::size(fins)];
        noms.push_back(nom);
    }
    return noms;
}

TEST(NomsDossier, EnOrdreFrancais)
{
    const std::vector<std::string> noms{"b.bmp",       "A.bmp",      "é.bmp",       "e.bmp",     "E.bmp",
                                        "image10.bmp", "image9.bmp", "image09.bmp", "Zèbre.bmp", "zebre.bmp",
                                        "\xff.bmp",    "ça.bmp",     "Ca.bmp",      "côte.bmp",  "coté.bmp",
                                        "cote.bmp",    "côté.bmp",   "x y.bmp",     "x-y.bmp",   "x_y.bmp"};
    const NomsDossier dossier(SourceDe(noms));
    EXPECT_EQ(Lignes(dossier), OrdreQCollator(noms));
}

// Large folders are keyed and ordered by several cores, then merged.
class GrandDossier : public testing::TestWithParam<std::size_t> {};

TEST_P(GrandDossier, EnOrdreFrancais)
{
    const std::vector<std::string> noms = NomsVaries(GetParam(), static_cast<unsigned>(GetParam()));
    const NomsDossier dossier(SourceDe(noms));
    EXPECT_EQ(Lignes(dossier), OrdreQCollator(noms));
}

INSTANTIATE_TEST_SUITE_P(Tailles, GrandDossier, testing::Values(0, 1, 8192, 8193, 45000, 130001));

TEST(NomsDossier, RangDuNomExact)
{
    const NomsDossier dossier(SourceDe({"b.bmp", "a.bmp", "A.bmp"}));
    // alike for the reader, so by their bytes
    EXPECT_EQ(dossier.Rang("A.bmp"), 0u);
    EXPECT_EQ(dossier.Rang("a.bmp"), 1u);
    EXPECT_EQ(dossier.Rang("b.bmp"), 2u);
    EXPECT_EQ(dossier.Rang("B.bmp"), std::nullopt);
    EXPECT_EQ(dossier.Rang("a.bm"), std::nullopt);
}

TEST(NomsDossier, InsereEtEnleveGardentLOrdre)
{
    std::vector<std::string> noms = NomsVaries(500, 7);
    NomsDossier dossier(SourceDe(noms));
    for (const std::string& nouveau : NomsVaries(60, 8)) {
        const std::size_t rang = dossier.Insere(nouveau);
        EXPECT_EQ(dossier.Nom(rang), nouveau);
        noms.push_back(nouveau);
    }
    EXPECT_EQ(Lignes(dossier), OrdreQCollator(noms));

    std::mt19937 hasard(9);
    for (int i = 0; i < 100; ++i) {
        const std::size_t rang = hasard() % dossier.Nombre();
        noms.erase(std::find(noms.begin(), noms.end(), dossier.Nom(rang)));
        dossier.Enleve(rang);
    }
    EXPECT_EQ(Lignes(dossier), OrdreQCollator(noms));
}

// A folder that keeps changing: names come and go, each new, and the
// buffer never holds more than twice what the names on its rows take, yet
// keeps their order and finds each of them.
struct Remous {
    const char* nom;
    std::size_t auDebut;  // names read at the start
    std::size_t longueur; // of each new name, at least
    int cycles;           // of one name added and one taken
    bool videPuisRemplit; // every name taken, then as many added again
};

void PrintTo(const Remous& remous, std::ostream* sortie)
{
    *sortie << remous.nom;
}

class NomsQuiChangent : public testing::TestWithParam<Remous> {};

TEST_P(NomsQuiChangent, LeTamponResteBorne)
{
    const Remous& remous = GetParam();
    std::vector<std::string> noms = NomsVaries(remous.auDebut, 11);
    NomsDossier dossier(SourceDe(noms));
    std::size_t poidsTenu = 0; // what the names on the rows take
    for (const std::string& nom : noms)
        poidsTenu += nom.size() + sizeof(std::uint32_t);
    std::mt19937 hasard(12);
    int numero = 0;
    const auto ajoute = [&] {
        std::string nom = "nouveau " + std::to_string(numero++) + std::string(remous.longueur, 'e') + ".bmp";
        dossier.Insere(nom);
        poidsTenu += nom.size() + sizeof(std::uint32_t);
        noms.push_back(std::move(nom));
    };
    const auto enleve = [&] {
        const std::size_t rang = hasard() % dossier.Nombre();
        const std::string nom(dossier.Nom(rang));
        dossier.Enleve(rang);
        poidsTenu -= nom.size() + sizeof(std::uint32_t);
        noms.erase(std::find(noms.begin(), noms.end(), nom));
    };
    for (int cycle = 0; cycle < remous.cycles; ++cycle) {
        ajoute();
        enleve();
        ASSERT_LE(dossier.Poids(), 2 * poidsTenu) << "after " << cycle << " cycles";
    }
    if (remous.videPuisRemplit) {
        while (dossier.Nombre() > 0)
            enleve();
        EXPECT_EQ(dossier.Poids(), 0u);
        for (std::size_t i = 0; i < remous.auDebut; ++i)
            ajoute();
    }
    EXPECT_EQ(Lignes(dossier), OrdreQCollator(noms));
    for (std::size_t rang = 0; rang < dossier.Nombre(); ++rang)
        EXPECT_EQ(dossier.Rang(dossier.Nom(rang)), rang);
}

INSTANTIATE_TEST_SUITE_P(Remous, NomsQuiChangent,
                         testing::Values(Remous{"short names", 500, 0, 20000, false},
                                         Remous{"names of 200 characters", 300, 200, 5000, false},
                                         Remous{"from an empty folder", 0, 20, 3000, true},
                                         Remous{"one name", 1, 0, 100, true}),
                         [](const testing::TestParamInfo<Remous>& cas) {
                             std::string nom = cas.param.nom;
                             std::replace(nom.begin(), nom.end(), ' ', '_');
                             return nom;
                         });

TEST(NomsDossier, InsereDansUnDossierVide)
{
    NomsDossier dossier;
    EXPECT_EQ(dossier.Insere("b.bmp"), 0u);
    EXPECT_EQ(dossier.Insere("a.bmp"), 0u);
    EXPECT_EQ(dossier.Insere("c.bmp"), 2u);
    EXPECT_EQ(Lignes(dossier), (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
}

} // namespace
