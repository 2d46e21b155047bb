// Runs the redraw over the bench picture a given number of times (20 unless
// told), each pass inside UnePasse, so that callgrind can count the
// instructions spent there and nowhere else.

#include "Banc.h"
#include "ChargeFichier.h"

#include <cstdio>
#include <cstdlib>

[[gnu::noinline]] ResultatPasse UnePasse(const FichierBanc& fichier, SortieChaine& message, SortieChaine& taille,
                                         SurfaceTableau& surface)
{
    return ChargeFichier(fichier.Chemin(), RougeEtBleu, message, taille, surface);
}

int main(int argc, char** argv)
{
    const int passes = argc > 1 ? std::atoi(argv[1]) : 20;
    const FichierBanc fichier;
    SurfaceTableau surface;
    SortieChaine message;
    SortieChaine taille;
    for (int i = 0; i < passes; ++i)
        if (UnePasse(fichier, message, taille, surface) != ResultatPasse::Dessine) {
            std::fprintf(stderr, "the pass did not draw the bench picture\n");
            return 1;
        }
    std::printf("%d passes\n", passes);
    return 0;
}
