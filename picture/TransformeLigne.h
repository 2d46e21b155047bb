#pragma once

#include "picture/Couleur.h"
#include "picture/Reglages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// What the switches and the brightness make of a stored row, with the masks
// that the vector row functions apply 16 bytes at a time; built once a pass,
// since neither the settings nor the surface change during it.
struct ParametresLigne {
    bool montre[3]; // red, green, blue
    int luminosite; // -255 to 255
    Disposition disposition;

    // four pixels' 12 bytes spread into four points, from the first byte
    // loaded (etale) or from the fifth (etaleFin); 0x80 leaves a byte 0
    alignas(16) std::array<std::uint8_t, 16> etale;
    alignas(16) std::array<std::uint8_t, 16> etaleFin;
    alignas(16) std::array<std::uint8_t, 16> filtre; // 0xFF in a shown channel's byte
    alignas(16) std::array<std::uint8_t, 16> plus;   // the brightness added, saturating, when positive
    alignas(16) std::array<std::uint8_t, 16> moins;  // taken away, saturating, when negative
    alignas(16) std::array<std::uint8_t, 16> fixe;   // the layout's own bits, set last
};

// Turns the n stored pixels at bvr (blue, green, red: 3n bytes) into n
// points at points; reads and writes nothing outside those two.
using FonctionLigne = void (*)(const ParametresLigne& parametres, const std::uint8_t* bvr, std::uint32_t* points,
                               std::size_t n);

struct NoyauLigne {
    const char* nom;
    FonctionLigne fonction;
    bool (*disponible)(); // whether this CPU has the instructions it uses
};

// Every row function built in, widest first; the last, "C", is plain C++,
// runs everywhere and is the reference that the others must match.
std::span<const NoyauLigne> NoyauxLigne();

// The first of those that this CPU runs, looked for once.
const NoyauLigne& NoyauChoisi();

// A stored row turned into a surface's points, in its layout, by the row
// function chosen for this CPU unless another is given.
class TransformeLigne {
public:
    TransformeLigne(const Reglages& reglages, const Disposition& disposition, const NoyauLigne& noyau = NoyauChoisi());

    void operator()(const std::uint8_t* bvr, std::uint32_t* points, std::size_t n) const
    {
        fonction_(parametres_, bvr, points, n);
    }

    const Disposition& DispositionPoints() const { return parametres_.disposition; }

private:
    ParametresLigne parametres_;
    FonctionLigne fonction_;
};
