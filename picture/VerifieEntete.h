#pragma once

#include "picture/LecteurOctets.h"
#include "picture/SortieTexte.h"

#include <cstddef>
#include <cstdint>

enum class ResultatEntete {
    Accepte,
    PasBitmap,
    TropLarge,
    LargeurNegative,
    TropHaute,
    Pas24Bits,
    Compresse,
    Incomplet,
};

struct Entete {
    ResultatEntete resultat = ResultatEntete::Accepte;
    int largeur = 0;               // 0 to 250
    int hauteur = 0;               // 0 to 250, whatever the sign stored
    bool hautEnPremier = false;    // a negative stored height: top row first
    std::uint32_t debutPixels = 0; // the pixel array's first byte: the stored offset, TailleEntete at the least
};

inline constexpr int CoteMaximal = 250;

// The bytes of the header that every picture read or written has: 14 of the
// file header, 40 of the info header.
inline constexpr std::size_t TailleEntete = 54;

// Judges a bitmap header in file order; the first failed test ends the check
// and is the one message shown. With Accepte the size text has been shown and
// the reader stands on the first byte of the pixel array.
Entete VerifieEntete(LecteurOctets& lecteur, SortieTexte& message, SortieTexte& taille);
