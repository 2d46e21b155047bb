#pragma once

#include "picture/Messages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// The bitmap header as this program reads it: its fields in file order and
// what it requires of each. The check (VerifieEntete) and the file's
// description (DecritOctets) both walk this one table, so that they cannot
// disagree on a byte.

enum class ResultatEntete {
    Accepte,
    PasBitmap,
    TropLarge,
    LargeurNegative,
    TropHaute,
    Pas24Bits,
    Compresse,
    Incomplet,
};

inline constexpr int CoteMaximal = 250;
// The bytes of the header that every picture read or written has: 14 of the
// file header, 40 of the info header.
inline constexpr std::size_t TailleEntete = 54;

enum class Champ : std::uint8_t {
    Signature,
    TailleFichier,
    Reserve,
    DebutPixels,
    TailleInfo,
    Largeur,
    Hauteur,
    Plans,
    Bits,
    Compression,
    TaillePixels,
    ResolutionX,
    ResolutionY,
    Couleurs,
    CouleursImportantes,
};

// What the check does with a field.
enum class Examen : std::uint8_t {
    Passe, // passed over, never looked at
    Lu,    // read and kept: the pixel offset, which refuses only a file that ends before it
    Teste, // read and tested: a value out of bounds refuses the file
};

struct ChampEntete {
    Champ champ;
    std::uint8_t debut;    // offset in the file
    std::uint8_t longueur; // 2 or 4 bytes, little-endian
    Examen examen;
    bool signe;                // read as a signed 32-bit value
    std::string_view nom;      // French, as the user reads it
    std::string_view exigence; // French: what the program requires, "" for none
};

// In file order; together they cover bytes 0 to 53 with no gap.
inline constexpr std::array<ChampEntete, 15> ChampsEntete{{
    {Champ::Signature, 0, 2, Examen::Teste, false, "signature", "« BM »"},
    {Champ::TailleFichier, 2, 4, Examen::Passe, false, "taille du fichier", ""},
    {Champ::Reserve, 6, 4, Examen::Passe, false, "réservé", ""},
    {Champ::DebutPixels, 10, 4, Examen::Lu, false, "début des points", "dans le fichier ; moins de 54 vaut 54"},
    {Champ::TailleInfo, 14, 4, Examen::Passe, false, "taille de l'en-tête d'information", ""},
    {Champ::Largeur, 18, 4, Examen::Teste, true, "largeur", "de 0 à 250"},
    {Champ::Hauteur, 22, 4, Examen::Teste, true, "hauteur", "de -250 à 250"},
    {Champ::Plans, 26, 2, Examen::Passe, false, "plans", ""},
    {Champ::Bits, 28, 2, Examen::Teste, false, "bits par point", "24"},
    {Champ::Compression, 30, 4, Examen::Teste, false, "compression", "0"},
    {Champ::TaillePixels, 34, 4, Examen::Passe, false, "taille des points", ""},
    {Champ::ResolutionX, 38, 4, Examen::Passe, false, "résolution horizontale", ""},
    {Champ::ResolutionY, 42, 4, Examen::Passe, false, "résolution verticale", ""},
    {Champ::Couleurs, 46, 4, Examen::Passe, false, "couleurs utilisées", ""},
    {Champ::CouleursImportantes, 50, 4, Examen::Passe, false, "couleurs importantes", ""},
}};

constexpr const ChampEntete& RegleDe(Champ champ)
{
    return ChampsEntete[static_cast<std::size_t>(champ)];
}

// A field's bytes as one value, least significant first; a signed field
// is kept as its 32-bit two's complement.
constexpr std::int64_t ValeurChamp(const ChampEntete& regle, std::uint32_t brut)
{
    return regle.signe ? std::int64_t{static_cast<std::int32_t>(brut)} : std::int64_t{brut};
}

// The refusal that a tested field's value leads to; none when it passes.
// The bit count is read as its whole two-byte field: 24 with a high byte
// set is refused too. A negative height is a picture stored top row first.
constexpr std::optional<ResultatEntete> RefusDe(Champ champ, std::int64_t valeur)
{
    switch (champ) {
    case Champ::Signature:
        if (valeur != ('B' | 'M' << 8))
            return ResultatEntete::PasBitmap;
        break;
    case Champ::Largeur:
        if (valeur > CoteMaximal)
            return ResultatEntete::TropLarge;
        if (valeur < 0)
            return ResultatEntete::LargeurNegative;
        break;
    case Champ::Hauteur:
        if (valeur > CoteMaximal || valeur < -CoteMaximal)
            return ResultatEntete::TropHaute;
        break;
    case Champ::Bits:
        if (valeur != 24)
            return ResultatEntete::Pas24Bits;
        break;
    case Champ::Compression:
        if (valeur != 0)
            return ResultatEntete::Compresse;
        break;
    default: break;
    }
    return std::nullopt;
}

// The file ended inside this field, or before it: a file too short to hold
// its signature is no bitmap, any other is a bitmap cut short.
constexpr ResultatEntete RefusCoupe(Champ champ)
{
    return champ == Champ::Signature ? ResultatEntete::PasBitmap : ResultatEntete::Incomplet;
}

// The size text is shown once the height has passed, before the bit count
// is read: it shows even when a later test refuses the file.
inline constexpr Champ ChampTaille = Champ::Hauteur;

inline std::string TexteTaille(std::int64_t largeur, std::int64_t hauteurStockee)
{
    return std::to_string(largeur) + " x " + std::to_string(std::abs(hauteurStockee));
}

// The pixel array's first byte as the pass takes it: the stored offset,
// which palettes and larger info headers push further, but never inside the
// 54 bytes of the header, which an offset below 54 is mended to.
constexpr std::uint32_t DebutRetenu(std::uint32_t stocke)
{
    return stocke < TailleEntete ? static_cast<std::uint32_t>(TailleEntete) : stocke;
}

constexpr std::string_view MessageDe(ResultatEntete resultat)
{
    switch (resultat) {
    case ResultatEntete::Accepte: return {};
    case ResultatEntete::PasBitmap: return Messages::PasBitmap;
    case ResultatEntete::TropLarge: return Messages::TropLarge;
    case ResultatEntete::LargeurNegative: return Messages::LargeurNegative;
    case ResultatEntete::TropHaute: return Messages::TropHaute;
    case ResultatEntete::Pas24Bits: return Messages::Pas24Bits;
    case ResultatEntete::Compresse: return Messages::Compresse;
    case ResultatEntete::Incomplet: return Messages::Incomplet;
    }
    return {};
}
