#pragma once

#include "LecteurFichier.h"
#include "Redessine.h"

#include <filesystem>

// One whole redraw from a file: opened read-only here, closed on every path.
template <SurfaceDessin Surface>
ResultatPasse ChargeFichier(const std::filesystem::path& chemin, const Reglages& reglages,
                            SortieTexte& message, SortieTexte& taille, Surface& surface)
{
    std::optional<LecteurFichier> lecteur = LecteurFichier::Ouvre(chemin);
    if (!lecteur) {
        message.Affiche(Messages::Inaccessible);
        return ResultatPasse::Inaccessible;
    }
    return Redessine(*lecteur, reglages, message, taille, surface);
}
