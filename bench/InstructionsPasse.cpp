// Runs the redraw over the bench picture a given number of times (20 unless
// told), each pass inside UnePasseTableau (into a bare array) or
// UnePasseImage (into the window's own surface), as the first argument
// says, so that callgrind can count the instructions spent there and
// nowhere else.

#include "bench/Banc.h"
#include "picture/ChargeFichier.h"
#include "window/controles/SurfaceImage.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

[[gnu::noinline]] ResultatPasse UnePasseTableau(const FichierBanc& fichier, SortieChaine& message, SortieChaine& taille,
                                                SurfaceTableau& surface)
{
    return ChargeFichier(fichier.Dossier(), fichier.Nom(), RougeEtBleu, message, taille, surface);
}

// bracketed as the window brackets its passes, its bytes kept as the window keeps them
[[gnu::noinline]] ResultatPasse UnePasseImage(const FichierBanc& fichier, SortieChaine& message, SortieChaine& taille,
                                              SurfaceImage& surface, ImageLue& lue)
{
    surface.CommencePasse();
    const ResultatPasse resultat = ChargeFichier(fichier.Dossier(), fichier.Nom(), RougeEtBleu, message, taille,
                                                 surface, lue);
    surface.FinitPasse();
    return resultat;
}

int main(int argc, char** argv)
{
    const std::string_view cas = argc > 1 ? argv[1] : "";
    if (cas != "array" && cas != "image") {
        std::fprintf(stderr, "usage: %s array|image [passes]\n", argv[0]);
        return 2;
    }
    const int passes = argc > 2 ? std::atoi(argv[2]) : 20;
    const FichierBanc fichier;
    SurfaceTableau tableau;
    SurfaceImage image;
    ImageLue lue;
    SortieChaine message;
    SortieChaine taille;
    for (int i = 0; i < passes; ++i) {
        const ResultatPasse resultat = cas == "array" ? UnePasseTableau(fichier, message, taille, tableau)
                                                      : UnePasseImage(fichier, message, taille, image, lue);
        if (resultat != ResultatPasse::Dessine) {
            std::fprintf(stderr, "the pass did not draw the bench picture\n");
            return 1;
        }
    }
    std::printf("%d passes\n", passes);
    return 0;
}
