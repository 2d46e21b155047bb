#pragma once

#include "NomsDossier.h"

#include <QFont>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

// Every row as tall as the style measures the one the view asks about, and
// as wide as the widest name: the view then lays out a large folder without
// measuring each row, yet shows it as it would having measured them all.
class LargeurCommune final : public QStyledItemDelegate {
public:
    // The names the rows show, which must outlive the delegate.
    LargeurCommune(const NomsDossier& noms, QObject* parent) : QStyledItemDelegate(parent), noms_(noms) {}

    // Whenever a row comes or goes: the widest is looked for again.
    void NomsChanges() { plusLarges_.reset(); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What the style measures for this row alone.
    QSize TailleExacte(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    struct PlusLargesEn {
        QFont police;
        std::vector<int> rangs;
    };

    const NomsDossier& noms_;
    mutable std::optional<PlusLargesEn> plusLarges_; // for the face last asked about
};
