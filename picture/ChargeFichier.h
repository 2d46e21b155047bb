#pragma once

#include "DossierOuvert.h"
#include "LecteurFichier.h"
#include "Redessine.h"

#include <filesystem>
#include <optional>

// One whole redraw from a file: opened read-only here, closed on every path.
// Nothing in `lecteur`: the file could not be opened.
template <SurfaceDessin Surface>
ResultatPasse ChargeOuvert(std::optional<LecteurFichier> lecteur, const Reglages& reglages, SortieTexte& message,
                           SortieTexte& taille, Surface& surface)
{
    if (!lecteur) {
        message.Affiche(Messages::Inaccessible);
        return ResultatPasse::Inaccessible;
    }
    return Redessine(*lecteur, reglages, message, taille, surface);
}

// The file of that name in the folder held open.
template <SurfaceDessin Surface>
ResultatPasse ChargeFichier(const DossierOuvert& dossier, const std::filesystem::path& nom, const Reglages& reglages,
                            SortieTexte& message, SortieTexte& taille, Surface& surface)
{
    return ChargeOuvert(LecteurFichier::Ouvre(dossier, nom), reglages, message, taille, surface);
}

// The file at that path, from the working folder.
template <SurfaceDessin Surface>
ResultatPasse ChargeFichier(const std::filesystem::path& chemin, const Reglages& reglages, SortieTexte& message,
                            SortieTexte& taille, Surface& surface)
{
    return ChargeOuvert(LecteurFichier::Ouvre(chemin), reglages, message, taille, surface);
}
