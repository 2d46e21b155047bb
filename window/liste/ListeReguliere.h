#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <QSize>

#include <optional>
#include <utility>

// A list whose rows all have the height and the width of the one its
// delegate measures: row r lies at r times that height, so that no layout
// goes through the rows, and a row that comes or goes costs the same in a
// list of ten names or of a million. It is drawn, scrolled, moved through
// by the keyboard and chosen in exactly as Qt's own list with uniform item
// sizes, top to bottom, without wrapping or spacing; Qt's accessibility of a
// list is kept, and in a large list told before rows move that its entries
// changed, so that what a screen reader walked through costs nothing at the
// next change but the first.
class ListeReguliere : public QListView {
    Q_OBJECT

public:
    explicit ListeReguliere(QWidget* parent);

    void setModel(QAbstractItemModel* modele) override;
    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void setSelection(const QRect& rectangle, QItemSelectionModel::SelectionFlags commande) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void rowsInserted(const QModelIndex& parent, int premier, int dernier) override;
    // A screen reader told of the entry by its row, as Qt's list tells it.
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;
    void selectionChanged(const QItemSelection& choisis, const QItemSelection& quittes) override;

private:
    // Every row's size: the last row's, as the delegate measures it, kept
    // until the rows or the layout change.
    QSize Taille() const;
    // The rows' size measured again, the scroll bars set from it, the rows drawn again.
    void Dispose();
    // The rows that lie between these heights of the contents, in range.
    std::pair<int, int> Lignes(int haut, int bas) const;
    int Nombre() const;
    // What a screen reader's view of the entries held is told before they move.
    void OublieEntrees();

    mutable std::optional<QSize> taille_;
    QPersistentModelIndex survole_; // the entry under the pointer
};
