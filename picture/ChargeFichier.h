#pragma once

#include "picture/DossierOuvert.h"
#include "picture/ImageLue.h"
#include "picture/LecteurFichier.h"
#include "picture/Redessine.h"

#include <filesystem>
#include <optional>
#include <span>
#include <utility>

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

// Tells `lue` what a pass over a file draws: the rows stay in the reader's
// buffer when the whole file came in its first block, and are copied else.
class RecueilFichier {
public:
    RecueilFichier(const LecteurFichier& lecteur, ImageLue& lue) : lecteur_(lecteur), lue_(lue) {}

    void Accepte(const Entete& entete, const Reglages& reglages)
    {
        copie_ = !lecteur_.Entier();
        lue_.Commence(entete, reglages, copie_);
    }
    void Rangee(std::span<const std::byte> rangee)
    {
        if (copie_)
            lue_.Rangee(rangee);
    }

private:
    const LecteurFichier& lecteur_;
    ImageLue& lue_;
    bool copie_ = false; // here, where the pass's loop can keep it in a register
};

// The same pass, whose bytes are then kept in `lue` in place of the last
// pass's: nothing when it drew nothing.
template <SurfaceDessin Surface>
ResultatPasse ChargeFichier(const DossierOuvert& dossier, const std::filesystem::path& nom, const Reglages& reglages,
                            SortieTexte& message, SortieTexte& taille, Surface& surface, ImageLue& lue)
{
    // first, so that the reader takes the buffer it leaves
    lue.Oublie();
    std::optional<LecteurFichier> lecteur = LecteurFichier::Ouvre(dossier, nom);
    if (!lecteur)
        return ChargeOuvert(std::move(lecteur), reglages, message, taille, surface);
    RecueilFichier recueil(*lecteur, lue);
    const ResultatPasse resultat = Redessine(*lecteur, reglages, message, taille, surface, recueil);
    lue.Finit(std::move(*lecteur).Cede());
    return resultat;
}
