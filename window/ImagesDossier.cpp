#include "ImagesDossier.h"

#include "EntreesDossier.h"
#include "NomLisible.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstddef>
#include <numeric>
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

std::vector<EntreeDossier> ImagesDossier(const DossierOuvert& dossier, QStringView motifs)
{
    std::vector<EntreeDossier> entrees;
    for (std::string& nom : EntreesDossier(dossier, Suffixes(motifs))) {
        QString affiche = NomLisible(nom);
        entrees.push_back({std::move(nom), std::move(affiche)});
    }

    // each name's key is made once, not at every comparison
    QCollator collateur{QLocale(QLocale::French, QLocale::France)};
    collateur.setNumericMode(true);
    collateur.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> cles;
    cles.reserve(entrees.size());
    for (const EntreeDossier& entree : entrees)
        cles.push_back(collateur.sortKey(entree.affiche));
    std::vector<std::size_t> ordre(entrees.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    std::sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
        const int comparaison = cles[a].compare(cles[b]);
        return comparaison != 0 ? comparaison < 0 : entrees[a].nom < entrees[b].nom;
    });

    std::vector<EntreeDossier> triees;
    triees.reserve(entrees.size());
    for (const std::size_t rang : ordre)
        triees.push_back(std::move(entrees[rang]));
    return triees;
}
