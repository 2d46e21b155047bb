#include "picture/VerifieEntete.h"

#include <array>
#include <span>
#include <utility>

namespace {

constexpr std::uint32_t PetitBoutiste(std::span<const std::byte> octets)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = octets.size(); i-- > 0;)
        valeur = valeur << 8 | std::to_integer<std::uint32_t>(octets[i]);
    return valeur;
}

Entete Refuse(SortieTexte& message, ResultatEntete resultat)
{
    message.Affiche(MessageDe(resultat));
    return {.resultat = resultat};
}

} // namespace

Entete VerifieEntete(LecteurOctets& lecteur, SortieTexte& message, SortieTexte& taille)
{
    // the fields in file order, each tested as soon as it is read; those
    // passed over in a row are skipped at once, before the next one read
    std::array<std::int64_t, ChampsEntete.size()> valeurs{};
    std::size_t saut = 0;
    // unrolled, so that each field's rule is known where it is read
#pragma GCC unroll 16
    for (const ChampEntete& regle : ChampsEntete) {
        if (regle.examen == Examen::Passe) {
            saut += regle.longueur;
            continue;
        }
        if (saut > 0 && !lecteur.Saute(std::exchange(saut, 0)))
            return Refuse(message, ResultatEntete::Incomplet);
        std::array<std::byte, 4> octets{};
        if (!lecteur.Lit(std::span(octets).first(regle.longueur)))
            return Refuse(message, RefusCoupe(regle.champ));
        const std::int64_t valeur = ValeurChamp(regle, PetitBoutiste(std::span(octets).first(regle.longueur)));
        valeurs[static_cast<std::size_t>(regle.champ)] = valeur;
        if (regle.examen == Examen::Teste)
            if (const std::optional<ResultatEntete> refus = RefusDe(regle.champ, valeur))
                return Refuse(message, *refus);
        if (regle.champ == ChampTaille)
            taille.Affiche(TexteTaille(valeurs[static_cast<std::size_t>(Champ::Largeur)], valeur));
    }

    // the fields left behind the last one read, then whatever lies between
    // the header and the pixel array
    const auto debut = DebutRetenu(static_cast<std::uint32_t>(valeurs[static_cast<std::size_t>(Champ::DebutPixels)]));
    if (!lecteur.Saute(saut) || !lecteur.Saute(debut - TailleEntete))
        return Refuse(message, ResultatEntete::Incomplet);

    const std::int64_t hauteur = valeurs[static_cast<std::size_t>(Champ::Hauteur)];
    return {
        .resultat = ResultatEntete::Accepte,
        .largeur = static_cast<int>(valeurs[static_cast<std::size_t>(Champ::Largeur)]),
        .hauteur = static_cast<int>(hauteur < 0 ? -hauteur : hauteur),
        .hautEnPremier = hauteur < 0,
        .debutPixels = debut,
    };
}
