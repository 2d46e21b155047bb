#pragma once

#include "picture/LecteurOctets.h"
#include "picture/RegleEntete.h"
#include "picture/SortieTexte.h"

#include <cstddef>
#include <cstdint>

struct Entete {
    ResultatEntete resultat = ResultatEntete::Accepte;
    int largeur = 0;               // 0 to 250
    int hauteur = 0;               // 0 to 250, whatever the sign stored
    bool hautEnPremier = false;    // a negative stored height: top row first
    std::uint32_t debutPixels = 0; // the pixel array's first byte: the stored offset, TailleEntete at the least
};

// Judges a bitmap header in file order; the first failed test ends the check
// and is the one message shown. With Accepte the size text has been shown and
// the reader stands on the first byte of the pixel array.
Entete VerifieEntete(LecteurOctets& lecteur, SortieTexte& message, SortieTexte& taille);
