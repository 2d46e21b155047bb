/*
 * Turns the names in a folder into entries ready for display. The patterns become lower-case
 * suffixes that select the names, then each name gets its readable text and its sort key, and the
 * entries are sorted by those keys. EstImage passes the same suffixes for a single name, so both
 * follow one reading of the patterns.
 */
#include "ImagesDossier.h"

#include "EntreesDossier.h"
#include "NomLisible.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace {

// "*.bmp;*.gif" gives ".bmp" and ".gif", in small letters.
std::vector<std::string> Suffixes(QStringView motifs)
{
    std::vector<std::string> suffixes;
    for (QStringView motif : motifs.split(u';', Qt::SkipEmptyParts)) {
        if (motif.startsWith(u'*'))
            motif = motif.mid(1);
        suffixes.push_back(motif.toString().toLower().toStdString());
    }
    return suffixes;
}

} // namespace

OrdreFrancais::OrdreFrancais() : collateur_(QLocale(QLocale::French, QLocale::France))
{
    // Digits compare as numbers: "image2" comes before "image10".
    collateur_.setNumericMode(true);
    collateur_.setCaseSensitivity(Qt::CaseInsensitive);
}

EntreeDossier OrdreFrancais::Entree(std::string nom) const
{
    // The readable text must be made before nom is moved away below.
    QString affiche = NomLisible(nom);
    const QCollatorSortKey cle = collateur_.sortKey(affiche); // made once, not at every comparison; shared when copied
    return {std::move(nom), std::move(affiche), cle};
}

std::vector<EntreeDossier> ImagesDossier(const DossierOuvert& dossier, QStringView motifs, const OrdreFrancais& ordre)
{
    std::vector<EntreeDossier> entrees;
    for (std::string& nom : EntreesDossier(dossier, Suffixes(motifs)))
        entrees.push_back(ordre.Entree(std::move(nom)));
    std::sort(entrees.begin(), entrees.end(), &OrdreFrancais::Avant);
    return entrees;
}

bool EstImage(const DossierOuvert& dossier, std::string_view nom, QStringView motifs)
{
    return EstEntree(dossier, nom, Suffixes(motifs));
}
