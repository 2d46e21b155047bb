#include "LargeurCommune.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

QSize LargeurCommune::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize taille = TailleExacte(option, index);
    for (const int rang : PlusLarges(option.font))
        taille.setWidth(std::max(taille.width(), TailleExacte(option, index.siblingAtRow(rang)).width()));
    return taille;
}

std::vector<int> LargeurCommune::PlusLarges(const QFont& police) const
{
    constexpr std::size_t Candidats = 32;
    const QFontMetricsF mesure(police);
    std::array<qreal, 128> ascii{};
    for (char32_t point = 0x20; point < 0x7F; ++point)
        ascii[point] = mesure.horizontalAdvance(QChar(point));
    QHash<char32_t, qreal> autres;
    const auto avance = [&](char32_t point) {
        if (point < ascii.size())
            return ascii[point];
        auto trouve = autres.find(point);
        if (trouve == autres.end())
            trouve = autres.insert(point, mesure.horizontalAdvance(QString::fromUcs4(&point, 1)));
        return *trouve;
    };

    std::vector<std::pair<qreal, int>> largeurs;
    largeurs.reserve(static_cast<std::size_t>(textes_.size()));
    for (int rang = 0; rang < textes_.size(); ++rang) {
        const QString& texte = textes_[rang];
        qreal largeur = 0;
        for (qsizetype i = 0; i < texte.size(); ++i) {
            char32_t point = texte[i].unicode();
            if (texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
                point = QChar::surrogateToUcs4(texte[i], texte[i + 1]);
                ++i;
            }
            largeur += avance(point);
        }
        largeurs.emplace_back(largeur, rang);
    }
    if (largeurs.size() > Candidats) {
        std::nth_element(largeurs.begin(), largeurs.begin() + Candidats, largeurs.end(), std::greater<>());
        largeurs.resize(Candidats);
    }
    std::vector<int> rangs;
    rangs.reserve(largeurs.size());
    for (const auto& [largeur, rang] : largeurs)
        rangs.push_back(rang);
    return rangs;
}
