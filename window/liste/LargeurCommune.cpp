/*
 * Answers size hints from two cached layers: the widest names for one font, and the width measured
 * from them. A row that comes or goes can drop the width alone; another font or exhausted names
 * rebuild both.
 */
#include "window/liste/LargeurCommune.h"

#include <algorithm>
#include <string>

void LargeurCommune::Vient(std::string_view nom)
{
    // With no cache yet there is nothing to correct: the next sizeHint looks through the names
    // afresh.
    if (plusLarges_ && plusLarges_->noms.Vient(nom))
        plusLarges_->largeur.reset();
}

void LargeurCommune::Part(std::string_view nom)
{
    if (plusLarges_ && plusLarges_->noms.Part(nom))
        plusLarges_->largeur.reset();
}

QSize LargeurCommune::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // the names are looked through once for each face, not at every layout
    if (!plusLarges_ || plusLarges_->police != option.font || plusLarges_->noms.Epuises())
        plusLarges_.emplace(PlusLargesEn{option.font, PlusLarges(noms_, option.font, 32), std::nullopt});
    if (!plusLarges_->largeur) {
        int largeur = 0;
        for (const std::string& nom : plusLarges_->noms.Noms())
            if (const std::optional<std::size_t> rang = noms_.Rang(nom))
                largeur = std::max(largeur, TailleExacte(option, index.siblingAtRow(static_cast<int>(*rang))).width());
        plusLarges_->largeur = largeur;
    }
    QSize taille = TailleExacte(option, index);
    // With a cached width of 180, a row measuring 95 gets 180 and one measuring 200 keeps 200.
    taille.setWidth(std::max(taille.width(), *plusLarges_->largeur));
    return taille;
}
