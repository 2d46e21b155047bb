#pragma once

#include "LecteurOctets.h"
#include "Messages.h"
#include "Reglages.h"
#include "SortieTexte.h"
#include "SurfaceDessin.h"
#include "TablesCanaux.h"
#include "VerifieEntete.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

enum class ResultatPasse {
    Dessine,      // every row plotted
    Refuse,       // the header check refused the file; nothing plotted
    Incomplet,    // the file ended inside the pixel array; whole rows kept
    Inaccessible, // the file could not be opened
};

// One redraw: checks the header, then reads every stored row and plots it,
// switches and brightness applied. Clears nothing: points outside the
// picture keep what they showed.
template <SurfaceDessin Surface>
ResultatPasse Redessine(LecteurOctets& lecteur, const Reglages& reglages, SortieTexte& message,
                        SortieTexte& taille, Surface& surface)
{
    const Entete entete = VerifieEntete(lecteur, message, taille);
    if (entete.resultat != ResultatEntete::Accepte)
        return ResultatPasse::Refuse;

    const TablesCanaux tables = PrepareTables(reglages);
    // the check has kept both sides within 0-250 already; saying so here lets
    // the compiler see that every point lands on the surface and drop its checks
    const auto largeur = static_cast<std::size_t>(std::clamp(entete.largeur, 0, CoteMaximal));
    const int hauteur = std::clamp(entete.hauteur, 0, CoteMaximal);
    const std::size_t bourrage = largeur % 4; // rows are padded to 4 bytes: (4 - 3w % 4) % 4

    std::span<const std::byte> ligne; // where the reader holds the row, not copied out
    for (int rang = 0; rang < hauteur; ++rang) {
        // the bottom row is stored first, unless the height was negative
        const int y = entete.hautEnPremier ? rang : hauteur - 1 - rang;
        if (!lecteur.Prend(3 * largeur, ligne)) {
            message.Affiche(Messages::Incomplet);
            return ResultatPasse::Incomplet;
        }
        const auto* octets = reinterpret_cast<const std::uint8_t*>(ligne.data());
        // a few points per turn, so that the loop's own counting costs less
#pragma GCC unroll 4
        for (std::size_t x = 0; x < largeur; ++x)
            surface.PosePoint(static_cast<int>(x), y, tables.Transforme(octets + 3 * x));
        // a file may end right after its last pixel, without that row's padding
        lecteur.Saute(bourrage);
    }
    return ResultatPasse::Dessine;
}
