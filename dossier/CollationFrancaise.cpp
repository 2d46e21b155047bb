/*
 * Turns file names into ICU sort keys, so that ordering names later needs only byte comparisons.
 * The constructor opens and sets up one collator, which AjouteCle uses for each name and the
 * destructor closes.
 */
#include "dossier/CollationFrancaise.h"

#include "dossier/NomLisible.h"

#include <unicode/ucol.h>

#include <stdexcept>

CollationFrancaise::CollationFrancaise()
{
    UErrorCode statut = U_ZERO_ERROR;
    collateur_ = ucol_open("fr_FR", &statut);
    if (U_FAILURE(statut))
        throw std::runtime_error("no French collation");
    // as QCollator sets them: normalised, letter case ignored, numbers by value
    ucol_setAttribute(collateur_, UCOL_NORMALIZATION_MODE, UCOL_ON, &statut);
    // Secondary strength keeps accents and drops case: "Été" and "été" get the same key, "ete"
    // another.
    ucol_setAttribute(collateur_, UCOL_STRENGTH, UCOL_SECONDARY, &statut);
    // Digits compare as numbers, so "image2" comes before "image10".
    ucol_setAttribute(collateur_, UCOL_NUMERIC_COLLATION, UCOL_ON, &statut);
    ucol_setAttribute(collateur_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &statut);
}

CollationFrancaise::~CollationFrancaise()
{
    ucol_close(collateur_);
}

void CollationFrancaise::AjouteCle(std::string_view nom, std::string& cles) const
{
    const QString affiche = NomLisible(nom);
    const auto* texte = reinterpret_cast<const UChar*>(affiche.utf16());
    const auto longueur = static_cast<int32_t>(affiche.size());
    const std::size_t debut = cles.size();
    // A first guess, which ICU corrects: it returns the full length needed, ending zero included,
    // even when the room is too small. For 5 UTF-16 units the guess is 26 bytes; if 30 are needed,
    // the second pass has exactly 30. Bytes before debut, the earlier keys, stay untouched.
    std::size_t place = 16 + 2 * static_cast<std::size_t>(longueur);
    for (;;) {
        cles.resize(debut + place);
        const int32_t taille = ucol_getSortKey(
            collateur_, texte, longueur, reinterpret_cast<uint8_t*>(cles.data() + debut), static_cast<int32_t>(place));
        if (static_cast<std::size_t>(taille) <= place) {
            cles.resize(debut + static_cast<std::size_t>(taille));
            return;
        }
        place = static_cast<std::size_t>(taille);
    }
}
