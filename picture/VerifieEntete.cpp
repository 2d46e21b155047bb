#include "picture/VerifieEntete.h"

#include "picture/Messages.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t PetitBoutiste(std::span<const std::byte> octets)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = octets.size(); i-- > 0;)
        valeur = valeur << 8 | std::to_integer<std::uint32_t>(octets[i]);
    return valeur;
}

// Reads a little-endian field of N bytes; nothing when the file ended first.
template <std::size_t N>
bool LitChamp(LecteurOctets& lecteur, std::uint32_t& valeur)
{
    std::array<std::byte, N> octets{};
    if (!lecteur.Lit(octets))
        return false;
    valeur = PetitBoutiste(octets);
    return true;
}

constexpr std::int64_t Signe(std::uint32_t valeur)
{
    return static_cast<std::int32_t>(valeur);
}

Entete Refuse(SortieTexte& message, ResultatEntete resultat, std::string_view texte)
{
    message.Affiche(texte);
    return {.resultat = resultat};
}

} // namespace

Entete VerifieEntete(LecteurOctets& lecteur, SortieTexte& message, SortieTexte& taille)
{
    std::uint32_t champ = 0;

    // bytes 0-1: the signature; a file too short to hold it is no bitmap either
    std::array<std::byte, 2> signature{};
    if (!lecteur.Lit(signature) || signature[0] != std::byte{'B'} || signature[1] != std::byte{'M'})
        return Refuse(message, ResultatEntete::PasBitmap, Messages::PasBitmap);

    // bytes 2-9: file size and reserved, not looked at
    if (!lecteur.Saute(8))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);

    // bytes 10-13: where the pixel array begins; palettes and larger info
    // headers put it further than byte TailleEntete
    std::uint32_t debutPixels = 0;
    if (!LitChamp<4>(lecteur, debutPixels))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);

    // bytes 14-17: size of the info header, implied by the pixel offset
    if (!lecteur.Saute(4))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);

    // bytes 18-21: width, signed
    if (!LitChamp<4>(lecteur, champ))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);
    const std::int64_t largeur = Signe(champ);
    if (largeur > CoteMaximal)
        return Refuse(message, ResultatEntete::TropLarge, Messages::TropLarge);
    if (largeur < 0)
        return Refuse(message, ResultatEntete::LargeurNegative, Messages::LargeurNegative);

    // bytes 22-25: height, signed; negative means the top row is stored first
    if (!LitChamp<4>(lecteur, champ))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);
    const std::int64_t hauteurStockee = Signe(champ);
    const std::int64_t hauteur = std::abs(hauteurStockee);
    if (hauteur > CoteMaximal)
        return Refuse(message, ResultatEntete::TropHaute, Messages::TropHaute);

    // the size shows even when a later test refuses the file
    taille.Affiche(std::to_string(largeur) + " x " + std::to_string(hauteur));

    // bytes 26-27: planes, not looked at; bytes 28-29: bits per pixel
    if (!lecteur.Saute(2) || !LitChamp<2>(lecteur, champ))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);
    if (champ != 24)
        return Refuse(message, ResultatEntete::Pas24Bits, Messages::Pas24Bits);

    // bytes 30-33: compression; only plain rows can be read
    if (!LitChamp<4>(lecteur, champ))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);
    if (champ != 0)
        return Refuse(message, ResultatEntete::Compresse, Messages::Compresse);

    // bytes 34-53: array size, resolutions, colour counts, not looked at;
    // then whatever lies between the header and the pixel array
    const std::size_t ecart = debutPixels > TailleEntete ? debutPixels - TailleEntete : 0;
    if (!lecteur.Saute(20) || !lecteur.Saute(ecart))
        return Refuse(message, ResultatEntete::Incomplet, Messages::Incomplet);

    return {
        .resultat = ResultatEntete::Accepte,
        .largeur = static_cast<int>(largeur),
        .hauteur = static_cast<int>(hauteur),
        .hautEnPremier = hauteurStockee < 0,
        .debutPixels = static_cast<std::uint32_t>(TailleEntete + ecart),
    };
}
