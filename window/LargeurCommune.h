#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <utility>
#include <vector>

// Every row as tall as the style measures the one the view asks about, and
// as wide as the widest name: the view then lays out a large folder without
// measuring each row, yet shows it as it would having measured them all.
class LargeurCommune final : public QStyledItemDelegate {
public:
    explicit LargeurCommune(QObject* parent) : QStyledItemDelegate(parent) {}

    // The names the rows show, row by row, whenever the list is filled.
    void PoseTextes(QStringList textes) { textes_ = std::move(textes); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // What the style measures for this row alone.
    QSize TailleExacte(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    // The rows whose names are widest by the advances of their characters
    // taken one by one. Kerning and shaping move a name by a pixel or two,
    // so the widest by the style's measure is among the first of them.
    std::vector<int> PlusLarges(const QFont& police) const;

    QStringList textes_;
};
