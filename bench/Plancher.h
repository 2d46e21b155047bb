#pragma once

#include "bench/Banc.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The least that any redraw of the bench picture costs on this CPU: open by
// its name in the folder held open, one read() of the whole file into a 64-byte-aligned buffer, close, then
// the widest vector instructions the CPU has turn every stored pixel into
// its RGB32 point. Written here on its own, knowing the file's layout in
// advance, so that it shares no code with the program's pass.
class Plancher final {
public:
    explicit Plancher(const FichierBanc& fichier);

    void Dessine();

    // Every point as the last Dessine left it.
    const std::uint32_t* Points() const { return points_.get(); }

    // "AVX2" or "scalar": what this CPU let the floor use.
    const char* Jeu() const;

private:
    struct Libere {
        void operator()(void* p) const;
    };

    const FichierBanc& fichier_;
    std::size_t taille_;
    // both with room behind the last row, which the vector loop runs over
    std::unique_ptr<std::uint8_t[], Libere> octets_;
    std::unique_ptr<std::uint32_t[], Libere> points_;
    bool avx2_;
};
