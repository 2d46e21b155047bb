#include "PlusLarges.h"

#include "NomLisible.h"
#include "SurCoeurs.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// Below this many names one core measures them sooner than several start.
constexpr std::size_t ParCoeur = 20000;

using Largeur = std::pair<qreal, int>; // the advances' sum, and the row

// The widest of these, at most that many.
void GardeLesPlusLarges(std::vector<Largeur>& largeurs, std::size_t combien)
{
    if (largeurs.size() <= combien)
        return;
    std::nth_element(largeurs.begin(), largeurs.begin() + static_cast<std::ptrdiff_t>(combien), largeurs.end(),
                     std::greater<>());
    largeurs.resize(combien);
}

} // namespace

std::vector<int> PlusLarges(const NomsDossier& noms, const QFont& police, std::size_t combien)
{
    // the advances are asked of the face on this thread only
    const QFontMetricsF mesure(police);
    std::array<qreal, 0x250> latines{};
    for (char32_t point = 0x20; point < latines.size(); ++point)
        latines[point] = mesure.horizontalAdvance(QString::fromUcs4(&point, 1));
    const qreal laPlusLarge = mesure.maxWidth();

    const std::size_t nombre = noms.Nombre();
    const std::size_t coeurs = std::clamp<std::size_t>(nombre / ParCoeur, 1, Coeurs());
    std::vector<std::vector<Largeur>> parts(coeurs);
    SurCoeurs(coeurs, [&](std::size_t c) {
        std::vector<Largeur>& part = parts[c];
        for (std::size_t rang = nombre * c / coeurs; rang < nombre * (c + 1) / coeurs; ++rang) {
            const QString texte = NomLisible(noms.Nom(rang));
            qreal largeur = 0;
            for (qsizetype i = 0; i < texte.size(); ++i) {
                const char16_t unite = texte[i].unicode();
                // a pair of surrogates is one character
                if (QChar::isHighSurrogate(unite) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate())
                    ++i;
                largeur += unite < latines.size() ? latines[unite] : laPlusLarge;
            }
            part.emplace_back(largeur, static_cast<int>(rang));
            if (part.size() >= 2 * combien + 1024)
                GardeLesPlusLarges(part, combien);
        }
        GardeLesPlusLarges(part, combien);
    });
    std::vector<Largeur> largeurs;
    for (const std::vector<Largeur>& part : parts)
        largeurs.insert(largeurs.end(), part.begin(), part.end());
    GardeLesPlusLarges(largeurs, combien);
    std::vector<int> rangs;
    for (const auto& [largeur, rang] : largeurs)
        rangs.push_back(rang);
    return rangs;
}
