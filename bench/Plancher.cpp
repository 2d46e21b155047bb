#include "bench/Plancher.h"

#include <cstdlib>
#include <fcntl.h>
#include <immintrin.h>
#include <new>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr std::size_t TailleEntete = 54;
constexpr std::size_t PasLigne = 3 * CoteSurface + CoteSurface % 4; // pixels and padding
constexpr std::size_t Marge = 64; // the vector loop writes 256 points a row and reads past 750 bytes

template <class T>
T* Aligne(std::size_t nombre)
{
    const std::size_t octets = (nombre * sizeof(T) + Marge + 63) / 64 * 64;
    void* p = std::aligned_alloc(64, octets);
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(p);
}

// What the bench's settings make of one intensity: red and blue kept,
// green suppressed, 40 added, clamped.
constexpr std::uint8_t Canal(std::uint8_t v, bool montre)
{
    const int s = (montre ? v : 0) + RougeEtBleu.luminosite;
    return static_cast<std::uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
}

// Eight pixels a turn: two 16-byte loads, each holding four pixels in its
// first 12 bytes, spread into 32-bit points, masked, brightened with
// saturation both ways, alpha set. A row of 250 is 32 turns: the last
// writes 6 points into the next row, drawn after it, or into the margin.
[[gnu::target("avx2")]] void LignesAvx2(const std::uint8_t* pixels, std::uint32_t* points)
{
    const __m256i etale = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, //
                                           0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    // RGB32 bytes in memory: blue, green, red, alpha
    const __m256i filtre = _mm256_set1_epi32(0x00FF00FF);
    const int l = RougeEtBleu.luminosite;
    const auto octet = [](int v) { return static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    const __m256i plus = _mm256_set1_epi32(static_cast<int>(octet(l) * 0x010101u));
    const __m256i moins = _mm256_set1_epi32(static_cast<int>(octet(-l) * 0x010101u));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (std::size_t y = 0; y < CoteSurface; ++y) {
        const std::uint8_t* ligne = pixels + (CoteSurface - 1 - y) * PasLigne;
        std::uint32_t* sortie = points + y * CoteSurface;
        for (std::size_t x = 0; x < CoteSurface; x += 8) {
            const std::uint8_t* p = ligne + 3 * x;
            __m256i v = _mm256_inserti128_si256(
                _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), 1);
            v = _mm256_shuffle_epi8(v, etale);
            v = _mm256_and_si256(v, filtre);
            v = _mm256_subs_epu8(_mm256_adds_epu8(v, plus), moins);
            v = _mm256_or_si256(v, alpha);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sortie + x), v);
        }
    }
}

// Where AVX2 is missing: one lookup per channel.
void LignesScalaires(const std::uint8_t* pixels, std::uint32_t* points)
{
    std::uint32_t rouge[256], vert[256], bleu[256];
    for (unsigned v = 0; v < 256; ++v) {
        const auto o = static_cast<std::uint8_t>(v);
        rouge[v] = 0xFF000000u | std::uint32_t{Canal(o, true)} << 16;
        vert[v] = std::uint32_t{Canal(o, false)} << 8;
        bleu[v] = Canal(o, true);
    }
    for (std::size_t y = 0; y < CoteSurface; ++y) {
        const std::uint8_t* p = pixels + (CoteSurface - 1 - y) * PasLigne;
        std::uint32_t* sortie = points + y * CoteSurface;
        for (std::size_t x = 0; x < CoteSurface; ++x, p += 3)
            sortie[x] = rouge[p[2]] | vert[p[1]] | bleu[p[0]];
    }
}

} // namespace

void Plancher::Libere::operator()(void* p) const
{
    std::free(p);
}

Plancher::Plancher(const FichierBanc& fichier)
    : fichier_(fichier),
      taille_(fichier.Taille()),
      octets_(Aligne<std::uint8_t>(taille_)),
      points_(Aligne<std::uint32_t>(PointsSurface)),
      avx2_(__builtin_cpu_supports("avx2"))
{
    if (taille_ != TailleEntete + CoteSurface * PasLigne)
        throw std::runtime_error("the bench picture is not laid out as the floor expects");
}

void Plancher::Dessine()
{
    const int descripteur = ::openat(fichier_.Dossier().Descripteur(), fichier_.Nom().c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t lus = ::read(descripteur, octets_.get(), taille_);
    ::close(descripteur);
    if (lus != static_cast<ssize_t>(taille_))
        throw std::runtime_error("short read of the bench picture");
    if (avx2_)
        LignesAvx2(octets_.get() + TailleEntete, points_.get());
    else
        LignesScalaires(octets_.get() + TailleEntete, points_.get());
}

const char* Plancher::Jeu() const
{
    return avx2_ ? "AVX2" : "scalar";
}
