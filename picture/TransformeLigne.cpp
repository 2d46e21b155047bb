#include "picture/TransformeLigne.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#define DESSIN_X86 1
#include <immintrin.h>
#endif

namespace {

// A suppressed channel becomes 0 before the brightness is added, so it ends
// as the brightness when that is positive.
std::uint8_t Canal(std::uint8_t v, bool montre, int luminosite)
{
    return static_cast<std::uint8_t>(std::clamp((montre ? v : 0) + luminosite, 0, 255));
}

// The reference: a point at a time, the settings as the user reads them.
void LigneC(const ParametresLigne& p, const std::uint8_t* bvr, std::uint32_t* points, std::size_t n)
{
    for (std::size_t x = 0; x < n; ++x, bvr += 3) {
        const Couleur couleur = Compose(Canal(bvr[2], p.montre[0], p.luminosite),
                                        Canal(bvr[1], p.montre[1], p.luminosite),
                                        Canal(bvr[0], p.montre[2], p.luminosite));
        points[x] = EnPoint(couleur, p.disposition);
    }
}

#ifdef DESSIN_X86

// Each vector row function spreads four pixels (12 bytes) into four points
// a 16-byte lane at a time, keeps the shown channels, adds then subtracts
// the brightness with saturation, which clamps to 0-255 both ways, and sets
// the layout's own bits. A lane loaded 4 bytes before its pixels (etaleFin)
// reads nothing past them, so no load leaves the row; the last group ends
// at the row's last byte and may redo a few points already done. A row too
// short for one group goes to the reference.

[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i Masque(const std::array<std::uint8_t, 16>& octets)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(octets.data()));
}

[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i Quatre(const ParametresLigne& p, const std::uint8_t* o,
                                                                   const std::array<std::uint8_t, 16>& etale)
{
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o));
    v = _mm_and_si128(_mm_shuffle_epi8(v, Masque(etale)), Masque(p.filtre));
    v = _mm_subs_epu8(_mm_adds_epu8(v, Masque(p.plus)), Masque(p.moins));
    return _mm_or_si128(v, Masque(p.fixe));
}

[[gnu::target("ssse3"), gnu::always_inline]] inline void Pose4(std::uint32_t* points, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(points), v);
}

[[gnu::target("ssse3")]] void LigneSsse3(const ParametresLigne& p, const std::uint8_t* bvr, std::uint32_t* points,
                                         std::size_t n)
{
    if (n < 6) { // the first group reads 16 bytes
        LigneC(p, bvr, points, n);
        return;
    }
    Pose4(points, Quatre(p, bvr, p.etale));
    std::size_t x = 4;
    for (; x + 4 <= n; x += 4)
        Pose4(points + x, Quatre(p, bvr + 3 * x - 4, p.etaleFin));
    if (x < n)
        Pose4(points + n - 4, Quatre(p, bvr + 3 * n - 16, p.etaleFin));
}

// The masks in both lanes, the spreading one with the high lane loaded 4
// bytes early.
struct Masques2 {
    __m256i etale, filtre, plus, moins, fixe;
};

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Masque2(const std::array<std::uint8_t, 16>& octets)
{
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(octets.data())));
}

// Eight points from the 24 bytes at o: pixels 0-3 in the low lane, 4-7 in
// the high one, loaded from o + 8.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Huit(const Masques2& m, const std::uint8_t* o)
{
    __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(o))),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + 8)), 1);
    v = _mm256_and_si256(_mm256_shuffle_epi8(v, m.etale), m.filtre);
    v = _mm256_subs_epu8(_mm256_adds_epu8(v, m.plus), m.moins);
    return _mm256_or_si256(v, m.fixe);
}

[[gnu::target("avx2")]] void LigneAvx2(const ParametresLigne& p, const std::uint8_t* bvr, std::uint32_t* points,
                                       std::size_t n)
{
    if (n < 8) {
        LigneC(p, bvr, points, n);
        return;
    }
    const Masques2 m{
        .etale = _mm256_inserti128_si256(_mm256_castsi128_si256(Masque(p.etale)), Masque(p.etaleFin), 1),
        .filtre = Masque2(p.filtre),
        .plus = Masque2(p.plus),
        .moins = Masque2(p.moins),
        .fixe = Masque2(p.fixe),
    };
    std::size_t x = 0;
    // two groups a turn, so that the loop's own counting costs less
#pragma GCC unroll 2
    for (; x + 8 <= n; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(points + x), Huit(m, bvr + 3 * x));
    if (x < n)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(points + n - 8), Huit(m, bvr + 3 * (n - 8)));
}

bool AAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool ASsse3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

#endif

bool Toujours()
{
    return true;
}

constexpr NoyauLigne Noyaux[] = {
#ifdef DESSIN_X86
    {"AVX2", LigneAvx2, AAvx2},
    {"SSSE3", LigneSsse3, ASsse3},
#endif
    {"C", LigneC, Toujours},
};

} // namespace

std::span<const NoyauLigne> NoyauxLigne()
{
    return Noyaux;
}

const NoyauLigne& NoyauChoisi()
{
    static const NoyauLigne& choisi = *std::find_if(std::begin(Noyaux), std::end(Noyaux),
                                                    [](const NoyauLigne& noyau) { return noyau.disponible(); });
    return choisi;
}

TransformeLigne::TransformeLigne(const Reglages& reglages, const Disposition& disposition, const NoyauLigne& noyau)
    : parametres_{
          .montre = {reglages.rouge, reglages.vert, reglages.bleu},
          .luminosite = std::clamp(reglages.luminosite, -255, 255),
          .disposition = disposition,
          .etale = {}, .etaleFin = {}, .filtre = {}, .plus = {}, .moins = {}, .fixe = {},
      },
      fonction_(noyau.fonction)
{
    ParametresLigne& p = parametres_;
    const auto plus = static_cast<std::uint8_t>(std::max(p.luminosite, 0));
    const auto moins = static_cast<std::uint8_t>(std::max(-p.luminosite, 0));
    // the stored order is blue, green, red: red is a pixel's third byte
    const unsigned places[3] = {disposition.rouge, disposition.vert, disposition.bleu};
    const unsigned sources[3] = {2, 1, 0};
    for (std::size_t point = 0; point < 4; ++point)
        for (unsigned octet = 0; octet < 4; ++octet) {
            const std::size_t i = 4 * point + octet;
            p.etale[i] = p.etaleFin[i] = 0x80;
            p.fixe[i] = static_cast<std::uint8_t>(disposition.fixe >> 8 * octet);
            for (std::size_t canal = 0; canal < 3; ++canal)
                if (places[canal] == octet) {
                    p.etale[i] = static_cast<std::uint8_t>(3 * point + sources[canal]);
                    p.etaleFin[i] = static_cast<std::uint8_t>(p.etale[i] + 4);
                    p.filtre[i] = p.montre[canal] ? 0xFF : 0;
                    p.plus[i] = plus;
                    p.moins[i] = moins;
                }
        }
}
