#include "dossier/NomPropose.h"

std::string NomPropose(std::string_view nomFichier, const Vu& vu)
{
    // a name that only starts with a dot, as ".bmp", keeps it: nothing else would be left
    const std::size_t point = nomFichier.rfind('.');
    std::string nom(point == std::string_view::npos || point == 0 ? nomFichier : nomFichier.substr(0, point));
    const bool aucun = !vu.rouge && !vu.vert && !vu.bleu;
    if (vu.rouge)
        nom += "-rouge";
    if (vu.vert)
        nom += "-vert";
    if (vu.bleu)
        nom += "-bleu";
    if (aucun)
        nom += "-noir";
    if (vu.luminosite > 0)
        nom += '+';
    if (vu.luminosite != 0)
        nom += std::to_string(vu.luminosite); // a negative one brings its own minus
    return nom + ".bmp";
}
