#pragma once

#include "dossier/NomsDossier.h"
#include "window/liste/PlusLarges.h"

#include <QFont>
#include <QStyledItemDelegate>

#include <optional>
#include <string_view>

// Every row as tall as the style measures the one the view asks about, and
// as wide as the widest name: the view then lays out a large folder without
// measuring each row, yet shows it as it would having measured them all.
// The widest names are kept as rows come and go, and measured by the style
// only when they changed.
class LargeurCommune final : public QStyledItemDelegate {
public:
    // The names the rows show, which must outlive the delegate.
    LargeurCommune(const NomsDossier& noms, QObject* parent) : QStyledItemDelegate(parent), noms_(noms) {}

    // Every row replaced: the widest are looked for again.
    void OubliePlusLarges() { plusLarges_.reset(); }

    // A row's name that has just come, or is about to go.
    void Vient(std::string_view nom);
    void Part(std::string_view nom);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What the style measures for this row alone.
    QSize TailleExacte(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    struct PlusLargesEn {
        QFont police;
        PlusLarges noms;
        std::optional<int> largeur; // the widest of their rows as the style measures them
    };

    const NomsDossier& noms_;
    mutable std::optional<PlusLargesEn> plusLarges_; // for the face last asked about
};
