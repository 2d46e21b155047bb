#include "dossier/NomPropose.h"

std::string NomPropose(std::string_view nomFichier, const Reglages& reglages)
{
    // a name that only starts with a dot, as ".bmp", keeps it: nothing else would be left
    const std::size_t point = nomFichier.rfind('.');
    std::string nom(point == std::string_view::npos || point == 0 ? nomFichier : nomFichier.substr(0, point));
    const bool aucun = !reglages.rouge && !reglages.vert && !reglages.bleu;
    if (reglages.rouge)
        nom += "-rouge";
    if (reglages.vert)
        nom += "-vert";
    if (reglages.bleu)
        nom += "-bleu";
    if (aucun)
        nom += "-noir";
    if (reglages.luminosite > 0)
        nom += '+';
    if (reglages.luminosite != 0)
        nom += std::to_string(reglages.luminosite); // a negative one brings its own minus
    return nom + ".bmp";
}
