#include "window/liste/ListeReguliere.h"

#include <QAccessible>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

ListeReguliere::ListeReguliere(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
}

void ListeReguliere::setModel(QAbstractItemModel* modele)
{
    if (model() != nullptr)
        disconnect(model(), nullptr, this, nullptr);
    QListView::setModel(modele);
    if (modele == nullptr)
        return;
    connect(modele, &QAbstractItemModel::rowsAboutToBeInserted, this, &ListeReguliere::OublieEntrees);
    connect(modele, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ListeReguliere::OublieEntrees);
    connect(modele, &QAbstractItemModel::modelAboutToBeReset, this, &ListeReguliere::OublieEntrees);
    connect(modele, &QAbstractItemModel::layoutAboutToBeChanged, this, &ListeReguliere::OublieEntrees);
    connect(modele, &QAbstractItemModel::rowsRemoved, this, &ListeReguliere::Dispose);
}

void ListeReguliere::OublieEntrees()
{
    // Qt keeps an object for each entry a screen reader asked for, and
    // moves every one of them at each row that comes or goes: after a walk
    // through a million entries, more than half a second each. Told that
    // the rows changed as a whole, it lets them go, and makes again only
    // those asked for. The screen reader's own object of the entry it stands
    // on goes with them, and until it moves it reads nothing of that entry
    // (Orca's "Where am I"): only where keeping them would cost more than a
    // few milliseconds a change.
    constexpr int OublieDes = 10000;
    if (!QAccessible::isActive() || Nombre() < OublieDes)
        return;
    QAccessibleTableModelChangeEvent oubli(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&oubli);
}

int ListeReguliere::Nombre() const
{
    return model() == nullptr ? 0 : model()->rowCount(rootIndex());
}

QSize ListeReguliere::Taille() const
{
    if (taille_)
        return *taille_;
    QSize taille;
    if (const int nombre = Nombre(); nombre > 0) {
        // the last row, which Qt's list with uniform item sizes measures too
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex exemple = model()->index(nombre - 1, modelColumn(), rootIndex());
        taille = itemDelegateForIndex(exemple)->sizeHint(option, exemple);
    }
    taille_ = taille;
    return taille;
}

void ListeReguliere::Dispose()
{
    taille_.reset();
    updateGeometries();
    viewport()->update();
}

void ListeReguliere::doItemsLayout()
{
    taille_.reset();
    QAbstractItemView::doItemsLayout(); // NOLINT(bugprone-parent-virtual-call): no row laid out one by one
}

void ListeReguliere::resizeEvent(QResizeEvent* event)
{
    // the scroll bars at once, as the view's new size has them
    QAbstractItemView::resizeEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void ListeReguliere::reset()
{
    QListView::reset();
    Dispose();
}

void ListeReguliere::rowsInserted(const QModelIndex& parent, int premier, int dernier)
{
    QListView::rowsInserted(parent, premier, dernier);
    Dispose(); // the scroll bars' range right away, not at the next layout
}

std::pair<int, int> ListeReguliere::Lignes(int haut, int bas) const
{
    const int hauteur = Taille().height();
    const int nombre = Nombre();
    if (hauteur <= 0 || nombre == 0 || bas < 0 || haut >= nombre * hauteur)
        return {0, -1};
    return {std::max(haut, 0) / hauteur, std::min(nombre - 1, bas / hauteur)};
}

QRect ListeReguliere::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const QSize taille = Taille();
    if (taille.height() <= 0)
        return {};
    // as wide as the view, or as the widest row
    const QRect place(0, index.row() * taille.height(), std::max(taille.width(), viewport()->width()), taille.height());
    return place.translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex ListeReguliere::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalOffset();
    const auto [premier, dernier] = Lignes(y, y);
    if (premier > dernier)
        return {};
    const QModelIndex index = model()->index(dernier, modelColumn(), rootIndex());
    return visualRect(index).contains(point) ? index : QModelIndex();
}

int ListeReguliere::horizontalOffset() const
{
    const QScrollBar* barre = horizontalScrollBar();
    return isRightToLeft() ? barre->maximum() - barre->value() : barre->value();
}

int ListeReguliere::verticalOffset() const
{
    const int valeur = verticalScrollBar()->value();
    return verticalScrollMode() == ScrollPerItem ? valeur * Taille().height() : valeur;
}

void ListeReguliere::scrollContentsBy(int dx, int dy)
{
    if (verticalScrollMode() == ScrollPerItem)
        dy *= Taille().height();
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): Qt's list would look for the rows' places
    QAbstractItemView::scrollContentsBy(isRightToLeft() ? -dx : dx, dy);
}

void ListeReguliere::updateGeometries()
{
    QScrollBar* horizontale = horizontalScrollBar();
    QScrollBar* verticale = verticalScrollBar();
    const int nombre = Nombre();
    if (geometry().isEmpty() || nombre <= 0 || model()->columnCount(rootIndex()) <= 0) {
        horizontale->setRange(0, 0);
        verticale->setRange(0, 0);
    } else {
        const QSize pas = Taille();
        const QSize contenu(pas.width(), nombre * pas.height());
        const QSize auPlus = maximumViewportSize();
        // both bars as needed: one that would only make room for the other is left out
        const bool lesDeux = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                             && horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        const bool verticaleVoulue = contenu.height() > auPlus.height();
        const bool horizontaleVoulue = contenu.width() > auPlus.width() - (verticaleVoulue ? verticale->width() : 0);
        horizontale->setSingleStep(pas.width());
        horizontale->setPageStep(viewport()->width());
        horizontale->setRange(0, lesDeux && !horizontaleVoulue ? 0 : contenu.width() - viewport()->width());
        // the view's height once the horizontal bar came or went
        const QSize vue = viewport()->size();
        if (verticalScrollMode() == ScrollPerItem) {
            // a step a row; a page as many rows as the view shows whole
            const int page = contenu.height() <= vue.height() ? nombre + 1 : vue.height() / pas.height();
            verticale->setSingleStep(1);
            verticale->setPageStep(page);
            verticale->setRange(0, std::max(0, nombre - page));
        } else {
            const bool verticaleAuPlus = contenu.height()
                                         > auPlus.height()
                                               - (contenu.width() > auPlus.width() ? horizontale->height() : 0);
            verticale->setSingleStep(pas.height());
            verticale->setPageStep(vue.height());
            verticale->setRange(0, lesDeux && !verticaleAuPlus ? 0 : contenu.height() - vue.height());
        }
    }
    QAbstractItemView::updateGeometries(); // NOLINT(bugprone-parent-virtual-call)
    // the bars shown or hidden and the view resized now, as Qt's list does it
    setViewportMargins(viewportMargins());
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        horizontale->setRange(0, 0);
}

void ListeReguliere::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    const QRect place = visualRect(index);
    if (!place.isValid())
        return;
    const QRect vue = viewport()->rect();
    if (hint == EnsureVisible && vue.contains(place)) {
        viewport()->update(place);
        return;
    }
    const bool dessus = hint == EnsureVisible && place.top() < vue.top();
    const bool dessous = hint == EnsureVisible && place.bottom() > vue.bottom();
    QScrollBar* barre = verticalScrollBar();
    int valeur = barre->value();
    if (verticalScrollMode() == ScrollPerItem) {
        if (dessus)
            hint = PositionAtTop;
        else if (dessous)
            hint = PositionAtBottom;
        const int rang = index.row();
        // the rows shown whole above it and it, as far as the first
        const int vues = std::min(rang + 1, std::max(1, vue.height() / place.height()));
        switch (hint) {
        case PositionAtTop: valeur = rang; break;
        case PositionAtBottom: valeur = rang - vues + 1; break;
        case PositionAtCenter: valeur = rang - vues / 2; break;
        case EnsureVisible: break;
        }
    } else if (hint == PositionAtTop || dessus) {
        valeur += place.top();
    } else if (hint == PositionAtBottom || dessous) {
        valeur += std::min(place.top(), place.bottom() - vue.height() + 1);
    } else if (hint == PositionAtCenter) {
        valeur += place.top() - (vue.height() - place.height()) / 2;
    }
    barre->setValue(valeur);
}

QModelIndex ListeReguliere::moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs)
{
    const int nombre = Nombre();
    const auto ligne = [&](int rang) { return model()->index(rang, modelColumn(), rootIndex()); };
    const QModelIndex courant = currentIndex();
    if (!courant.isValid())
        return nombre > 0 ? ligne(0) : QModelIndex();
    const int rang = courant.row();
    const int hauteur = Taille().height();
    const int vue = viewport()->height();
    // a page moves to the last row shown whole, less one, as Qt's list does
    const int page = hauteur > 0 ? vue / hauteur - 1 : 0;
    switch (action) {
    case MoveUp:
    case MovePrevious: return rang > 0 ? ligne(rang - 1) : courant;
    case MoveDown:
    case MoveNext: return rang + 1 < nombre ? ligne(rang + 1) : courant;
    case MovePageUp:
        if (hauteur >= vue)
            return moveCursor(MoveUp, modificateurs);
        return ligne(std::max(0, rang - page));
    case MovePageDown:
        if (hauteur >= vue)
            return moveCursor(MoveDown, modificateurs);
        return ligne(std::min(nombre - 1, rang + page));
    case MoveHome: return ligne(0);
    case MoveEnd: return ligne(nombre - 1);
    case MoveLeft:
    case MoveRight: break; // one column
    }
    return courant;
}

void ListeReguliere::paintEvent(QPaintEvent* event)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter peintre(viewport());
    const QRect zone = event->rect().translated(horizontalOffset(), verticalOffset());
    const auto [premier, dernier] = Lignes(zone.top(), zone.bottom());
    const QModelIndex courant = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && courant.isValid();
    const QStyle::State etat = option.state;
    const bool actif = (etat & QStyle::State_Enabled) != 0;
    for (int rang = premier; rang <= dernier; ++rang) {
        const QModelIndex index = model()->index(rang, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        option.state = etat;
        if (selectionModel() != nullptr && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (actif) {
            const bool permis = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, permis);
            option.palette.setCurrentColorGroup(permis ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == courant) {
            option.state |= QStyle::State_HasFocus;
            if (state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == survole_);
        itemDelegateForIndex(index)->paint(&peintre, option, index);
    }
}

bool ListeReguliere::viewportEvent(QEvent* event)
{
    // the entry under the pointer, as Qt's own view follows it
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: survole_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
    case QEvent::HoverLeave:
    case QEvent::Leave: survole_ = QPersistentModelIndex(); break;
    default: break;
    }
    return QListView::viewportEvent(event);
}

void ListeReguliere::setSelection(const QRect& rectangle, QItemSelectionModel::SelectionFlags commande)
{
    if (selectionModel() == nullptr)
        return;
    const QRect zone = rectangle.translated(horizontalOffset(), verticalOffset());
    const auto [premier, dernier] = Lignes(zone.top(), zone.bottom());
    QItemSelection choix;
    if (premier <= dernier) {
        const QModelIndex bas = model()->index(dernier, modelColumn(), rootIndex());
        // a press chooses the row under it alone
        if (rectangle.width() == 1 && rectangle.height() == 1) {
            if ((model()->flags(bas) & Qt::ItemIsEnabled) != 0)
                choix.select(bas, bas);
        } else {
            choix.select(model()->index(premier, modelColumn(), rootIndex()), bas);
        }
    }
    selectionModel()->select(choix, commande);
}

QRegion ListeReguliere::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& plage : selection) {
        if (!plage.isValid() || plage.parent() != rootIndex())
            continue;
        const QRect place(visualRect(model()->index(plage.top(), modelColumn(), rootIndex())).topLeft(),
                          visualRect(model()->index(plage.bottom(), modelColumn(), rootIndex())).bottomRight());
        if (viewport()->rect().intersects(place))
            region += place;
    }
    return region;
}

void ListeReguliere::currentChanged(const QModelIndex& courant, const QModelIndex& precedent)
{
    // as Qt's list tells it, by the entry's row, which its own layout would give
    if (QAccessible::isActive() && courant.isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(courant.row());
        QAccessible::updateAccessibility(&focus);
    }
    QAbstractItemView::currentChanged(courant, precedent); // NOLINT(bugprone-parent-virtual-call)
}

void ListeReguliere::selectionChanged(const QItemSelection& choisis, const QItemSelection& quittes)
{
    if (QAccessible::isActive()) {
        const auto dit = [this](const QItemSelection& plages, QAccessible::Event type) {
            const QModelIndex index = plages.indexes().value(0);
            if (!index.isValid())
                return;
            QAccessibleEvent evenement(this, type);
            evenement.setChild(index.row());
            QAccessible::updateAccessibility(&evenement);
        };
        dit(choisis, QAccessible::SelectionAdd);
        dit(quittes, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(choisis, quittes); // NOLINT(bugprone-parent-virtual-call)
}
