#include "picture/TransformeLigne.h"

#include "tests/picture/Processeur.h"
#include "tests/picture/ZoneGardee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

const NoyauLigne& Reference()
{
    return NoyauxLigne().back();
}

// The names of every row function but the reference.
std::vector<std::string> Vectorielles()
{
    std::vector<std::string> noms;
    for (const NoyauLigne& noyau : NoyauxLigne().first(NoyauxLigne().size() - 1))
        noms.emplace_back(noyau.nom);
    return noms;
}

const NoyauLigne& Noyau(const std::string& nom)
{
    return *std::find_if(NoyauxLigne().begin(), NoyauxLigne().end(),
                         [&](const NoyauLigne& noyau) { return noyau.nom == nom; });
}

// The window's layout, the colour word's, and one that no surface uses,
// with its own bits in a middle byte.
constexpr Disposition Rgb32{.rouge = 2, .vert = 1, .bleu = 0, .fixe = 0xFF000000u};
constexpr Disposition Dispositions[] = {
    Rgb32, DispositionCouleur, {.rouge = 3, .vert = 0, .bleu = 1, .fixe = 0x00A50000u}};

// both ends of the range and the steps right inside them, where a
// component clamps or just does not
constexpr int Luminosites[] = {-255, -254, -1, 0, 1, 40, 254, 255};

// Switch setting 0-7: bit 0 shows red, bit 1 green, bit 2 blue.
Reglages Reglage(unsigned interrupteurs, int luminosite)
{
    return {
        .rouge = (interrupteurs & 1u) != 0,
        .vert = (interrupteurs & 2u) != 0,
        .bleu = (interrupteurs & 4u) != 0,
        .luminosite = luminosite,
    };
}

std::string Nom(const Disposition& d)
{
    return std::to_string(d.rouge) + std::to_string(d.vert) + std::to_string(d.bleu);
}

class NoyauLigneTest : public testing::TestWithParam<std::string> {
protected:
    // Asked of the processor itself: a row function that claimed it could run
    // where it cannot would otherwise skip its own test.
    void SetUp() override
    {
        if (!ProcesseurExecute(GetParam()))
            GTEST_SKIP() << "this processor has no " << GetParam() << ": its row function is not run here";
    }

    // The points of the row function under test and of the reference. The
    // row is placed twice: its last byte right before a page that may not be
    // read, then its first byte right after one, so that a read one byte
    // past either end faults. The points are written between guards that
    // must stay as they were.
    void Compare(const Reglages& reglages, const Disposition& disposition, const std::vector<std::uint8_t>& bvr)
    {
        const std::size_t n = bvr.size() / 3;
        std::vector<std::uint32_t> attendus(n);
        TransformeLigne(reglages, disposition, Reference())(bvr.data(), attendus.data(), n);
        for (const ZoneGardee* zone : {&finContreGarde_, &debutContreGarde_}) {
            SCOPED_TRACE(zone == &finContreGarde_ ? "last byte before an unreadable page"
                                                  : "first byte after an unreadable page");
            const std::span<std::byte> place = zone->Contre(bvr.size());
            std::memcpy(place.data(), bvr.data(), bvr.size());
            CompareLigne(TransformeLigne(reglages, disposition, Noyau(GetParam())),
                         reinterpret_cast<const std::uint8_t*>(place.data()), attendus);
            if (HasFatalFailure())
                return;
        }
    }

private:
    static void CompareLigne(const TransformeLigne& transforme, const std::uint8_t* bvr,
                             const std::vector<std::uint32_t>& attendus)
    {
        const std::size_t n = attendus.size();
        constexpr std::size_t Marge = 8;
        constexpr std::uint32_t Temoin = 0x5A5A5A5Au;
        std::vector<std::uint32_t> points(n + 2 * Marge, Temoin);
        transforme(bvr, points.data() + Marge, n);
        for (std::size_t i = 0; i < Marge; ++i) {
            ASSERT_EQ(points[i], Temoin) << "written " << Marge - i << " points before the row";
            ASSERT_EQ(points[Marge + n + i], Temoin) << "written " << i + 1 << " points past the row";
        }
        for (std::size_t x = 0; x < n; ++x)
            ASSERT_EQ(points[Marge + x], attendus[x])
                << "at x = " << x << " of " << n << ", stored b g r " << int{bvr[3 * x]} << " " << int{bvr[3 * x + 1]}
                << " " << int{bvr[3 * x + 2]};
    }

    static constexpr std::size_t RangeeMaximale = 3 * 256;
    ZoneGardee finContreGarde_{RangeeMaximale, ZoneGardee::Garde::Apres};
    ZoneGardee debutContreGarde_{RangeeMaximale, ZoneGardee::Garde::Avant};
};

TEST_P(NoyauLigneTest, EveryValueOfEachComponentUnderEverySetting)
{
    // 256 pixels: each component takes every value once, in a different order
    std::vector<std::uint8_t> bvr;
    for (unsigned i = 0; i < 256; ++i) {
        bvr.push_back(static_cast<std::uint8_t>(i));
        bvr.push_back(static_cast<std::uint8_t>(255 - i));
        bvr.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    }
    for (const Disposition& disposition : Dispositions)
        for (unsigned interrupteurs = 0; interrupteurs < 8; ++interrupteurs)
            for (const int luminosite : Luminosites) {
                SCOPED_TRACE("layout " + Nom(disposition) + ", switches " + std::to_string(interrupteurs)
                             + ", brightness " + std::to_string(luminosite));
                Compare(Reglage(interrupteurs, luminosite), disposition, bvr);
                if (HasFatalFailure())
                    return;
            }
}

TEST_P(NoyauLigneTest, EveryWidthUnderEverySettingReadsAndWritesOnlyItsRow)
{
    std::uint32_t graine = 12345;
    for (std::size_t largeur = 1; largeur <= 250; ++largeur) {
        std::vector<std::uint8_t> bvr(3 * largeur);
        for (std::uint8_t& octet : bvr) {
            graine = graine * 1103515245u + 12345u;
            octet = static_cast<std::uint8_t>(graine >> 16);
        }
        for (const Disposition& disposition : Dispositions)
            for (unsigned interrupteurs = 0; interrupteurs < 8; ++interrupteurs)
                for (const int luminosite : Luminosites) {
                    SCOPED_TRACE("width " + std::to_string(largeur) + ", layout " + Nom(disposition) + ", switches "
                                 + std::to_string(interrupteurs) + ", brightness " + std::to_string(luminosite));
                    Compare(Reglage(interrupteurs, luminosite), disposition, bvr);
                    if (HasFatalFailure())
                        return;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(RowFunctions, NoyauLigneTest, testing::ValuesIn(Vectorielles()),
                         [](const testing::TestParamInfo<std::string>& parametre) { return parametre.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NoyauLigneTest);

// Each row function runs exactly where the processor has its instructions,
// and the dispatch takes the widest of those.
TEST(Processeur, EachRowFunctionRunsWhereThisProcessorHasItsInstructions)
{
    for (const NoyauLigne& noyau : NoyauxLigne()) {
        SCOPED_TRACE(noyau.nom);
        EXPECT_EQ(noyau.disponible(), ProcesseurExecute(noyau.nom));
    }
}

TEST(Processeur, DispatchChoosesTheWidestRowFunctionThisProcessorRuns)
{
    const char* attendu = ProcesseurExecute("AVX2") ? "AVX2" : ProcesseurExecute("SSSE3") ? "SSSE3" : "C";
    std::cout << "this processor runs " << attendu << " at widest; the dispatch chose " << NoyauChoisi().nom << "\n";
    EXPECT_STREQ(NoyauChoisi().nom, attendu);
    // under an emulator: the processor it was asked to be, so that an
    // emulator that shows the real one instead does not pass unnoticed
    if (const char* emule = std::getenv("DESSIN_NOYAU_ATTENDU")) {
        EXPECT_STREQ(attendu, emule) << "the processor is not the one the emulator was asked for";
    }
}

// The reference itself, a pixel at a time, against the settings as a user
// reads them, in the window's layout.
TEST(TransformeLigne, ReferencePlacesEachChannelAndClamps)
{
    struct Cas {
        const char* nom;
        Reglages reglages;
        std::uint8_t b, v, r;
        std::uint32_t attendu;
    };
    const Cas table[] = {
        {"all shown", Reglage(7, 0), 10, 20, 30, 0xFF1E140Au},
        {"red and blue, +40", Reglage(5, 40), 10, 20, 30, 0xFF462832u},
        {"suppressed channels take the positive brightness", Reglage(0, 40), 200, 200, 200, 0xFF282828u},
        {"negative brightness clamps at 0", Reglage(7, -25), 10, 20, 30, 0xFF050000u},
        {"clamps at 255", Reglage(7, 255), 1, 2, 3, 0xFFFFFFFFu},
        {"out of range brightness counts as 255", Reglage(1, 1000), 0, 0, 7, 0xFFFFFFFFu},
    };
    for (const Cas& cas : table) {
        SCOPED_TRACE(cas.nom);
        const std::uint8_t bvr[] = {cas.b, cas.v, cas.r};
        std::uint32_t point = 0;
        TransformeLigne(cas.reglages, Rgb32, Reference())(bvr, &point, 1);
        EXPECT_EQ(point, cas.attendu) << std::hex << point;
    }
}

} // namespace
