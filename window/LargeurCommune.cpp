#include "LargeurCommune.h"

#include "PlusLarges.h"

#include <algorithm>

QSize LargeurCommune::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // the names are looked through once for each face, not at every layout
    if (!plusLarges_ || plusLarges_->police != option.font)
        plusLarges_ = PlusLargesEn{option.font, PlusLarges(noms_, option.font, 32)};
    QSize taille = TailleExacte(option, index);
    for (const int rang : plusLarges_->rangs)
        taille.setWidth(std::max(taille.width(), TailleExacte(option, index.siblingAtRow(rang)).width()));
    return taille;
}
