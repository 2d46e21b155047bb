/*
 * Turns the pattern list into lower-case suffixes and leaves the choice of files to the entry
 * functions, so the full listing and the check of a single name follow the same rule.
 */
#include "dossier/ImagesDossier.h"

#include "dossier/EntreesDossier.h"

#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace {

// "*.bmp;*.gif" gives ".bmp" and ".gif", in small letters.
std::vector<std::string> Suffixes(QStringView motifs)
{
    std::vector<std::string> suffixes;
    // Empty parts must go: in "*.bmp;;*.gif" the middle one would become an empty suffix, which
    // ends any name and would let in every regular file not hidden.
    for (QStringView motif : motifs.split(u';', Qt::SkipEmptyParts)) {
        if (motif.startsWith(u'*'))
            motif = motif.mid(1);
        suffixes.push_back(motif.toString().toLower().toStdString());
    }
    return suffixes;
}

} // namespace

NomsDossier ImagesDossier(const DossierOuvert& dossier, QStringView motifs)
{
    const std::vector<std::string> suffixes = Suffixes(motifs);
    return NomsDossier(
        [&](const std::function<void(std::string_view)>& recoit) { EntreesDossier(dossier, suffixes, recoit); });
}

bool EstImage(const DossierOuvert& dossier, std::string_view nom, QStringView motifs)
{
    return EstEntree(dossier, nom, Suffixes(motifs));
}
