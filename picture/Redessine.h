#pragma once

#include "picture/LecteurOctets.h"
#include "picture/Messages.h"
#include "picture/PlaceOctets.h"
#include "picture/Reglages.h"
#include "picture/SortieTexte.h"
#include "picture/SurfaceDessin.h"
#include "picture/TransformeLigne.h"
#include "picture/VerifieEntete.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

enum class ResultatPasse {
    Dessine,      // every row plotted
    Refuse,       // the header check refused the file; nothing plotted
    Incomplet,    // the file ended inside the pixel array; whole rows kept
    Inaccessible, // the file could not be opened
};

// The points of a surface that takes no rows: the row turned into colour
// words beside it, then plotted one by one.
template <SurfaceDessin Surface>
void PosePoints(Surface& surface, int y, const TransformeLigne& transforme, const std::uint8_t* octets,
                std::size_t largeur)
{
    std::array<Couleur, CoteSurface> rangee;
    transforme(octets, rangee.data(), largeur);
    for (std::size_t x = 0; x < largeur; ++x)
        surface.PosePoint(static_cast<int>(x), y, rangee[x]);
}

// Whoever keeps the bytes that a pass draws is told the header it accepted
// and its settings, then every stored row as it is taken, in file order.
template <class G>
concept RecueilRangees = requires(G& recueil, const Entete& entete, const Reglages& reglages,
                                  std::span<const std::byte> rangee)
{
    recueil.Accepte(entete, reglages);
    recueil.Rangee(rangee);
};

// Nothing kept: the calls vanish.
struct SansRecueil {
    void Accepte(const Entete& /*entete*/, const Reglages& /*reglages*/) {}
    void Rangee(std::span<const std::byte> /*rangee*/) {}
};

template <SurfaceDessin Surface>
constexpr Disposition DispositionDe()
{
    if constexpr (SurfaceLignes<Surface>)
        return Surface::DispositionPoints;
    else
        return DispositionCouleur;
}

// One redraw: checks the header, then reads every stored row and plots it,
// switches and brightness applied. Clears nothing: points outside the
// picture keep what they showed. A reader of a final class is called
// directly, two calls a row that can then be inlined. `recueil` is shown
// what is drawn.
template <SurfaceDessin Surface, std::derived_from<LecteurOctets> Lecteur, RecueilRangees Recueil>
ResultatPasse Redessine(Lecteur& lecteur, const Reglages& reglages, SortieTexte& message, SortieTexte& taille,
                        Surface& surface, Recueil& recueil)
{
    const Entete entete = VerifieEntete(lecteur, message, taille);
    if (entete.resultat != ResultatEntete::Accepte)
        return ResultatPasse::Refuse;
    recueil.Accepte(entete, reglages);

    const TransformeLigne transforme(reglages, DispositionDe<Surface>());
    static_assert(CoteMaximal <= CoteSurface);
    // the check has kept both sides within 0-250 already; saying so here lets
    // the compiler see that every row fits the surface and drop its checks
    const auto largeur = static_cast<std::size_t>(std::clamp(entete.largeur, 0, CoteMaximal));
    const int hauteur = std::clamp(entete.hauteur, 0, CoteMaximal);
    const auto bourrage = static_cast<std::size_t>(Bourrage(largeur));

    std::span<const std::byte> ligne; // where the reader holds the row, not copied out
    for (int rang = 0; rang < hauteur; ++rang) {
        const int y = RangStocke(entete.hautEnPremier, hauteur, rang);
        if (!lecteur.Prend(3 * largeur, ligne)) {
            message.Affiche(Messages::Incomplet);
            return ResultatPasse::Incomplet;
        }
        recueil.Rangee(ligne);
        const auto* octets = reinterpret_cast<const std::uint8_t*>(ligne.data());
        if constexpr (SurfaceLignes<Surface>)
            surface.PoseLigne(y, transforme, octets, static_cast<int>(largeur));
        else
            PosePoints(surface, y, transforme, octets, largeur);
        // a file may end right after its last pixel, without that row's padding
        lecteur.Saute(bourrage);
    }
    return ResultatPasse::Dessine;
}

template <SurfaceDessin Surface, std::derived_from<LecteurOctets> Lecteur>
ResultatPasse Redessine(Lecteur& lecteur, const Reglages& reglages, SortieTexte& message, SortieTexte& taille,
                        Surface& surface)
{
    SansRecueil rien;
    return Redessine(lecteur, reglages, message, taille, surface, rien);
}
