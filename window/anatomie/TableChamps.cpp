/*
 * Tells a screen reader the table's current cell, and only while the table has the focus. A focus
 * gained by other means than the mouse queues DitCourant, which sends the cell's event; later
 * moves go through currentChanged. TableAccessible hands the table's direct children, headers
 * excepted, a parentless interface.
 */
#include "window/anatomie/TableChamps.h"

#include "window/controles/HorsArbre.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHeaderView>

// The table's own child widgets but its headers; its cells are no widgets.
QAccessibleInterface* TableAccessible(const QString& /*classe*/, QObject* objet)
{
    auto* widget = qobject_cast<QWidget*>(objet);
    if (widget == nullptr || qobject_cast<TableChamps*>(widget->parentWidget()) == nullptr
        || qobject_cast<QHeaderView*>(widget) != nullptr)
        return nullptr;
    return HorsArbre(widget);
}

TableChamps::TableChamps(QWidget* parent) : QTableView(parent)
{
}

void TableChamps::currentChanged(const QModelIndex& courant, const QModelIndex& precedent)
{
    if (hasFocus()) {
        QTableView::currentChanged(courant, precedent);
        return;
    }
    QAbstractItemView::currentChanged(courant, precedent); // NOLINT(bugprone-parent-virtual-call)
}

void TableChamps::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The call is queued so that the cell's event comes after Qt's own focus event for the table,
    // not before it.
    if (QAccessible::isActive() && event->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &TableChamps::DitCourant, Qt::QueuedConnection);
}

void TableChamps::DitCourant()
{
    const QModelIndex courant = currentIndex();
    // Between the queueing and this call the focus may have left or the model been emptied.
    if (!hasFocus() || !courant.isValid())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cellule = table != nullptr && table->tableInterface() != nullptr
                                        ? table->tableInterface()->cellAt(courant.row(), courant.column())
                                        : nullptr;
    if (cellule == nullptr)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cellule));
    QAccessible::updateAccessibility(&focus);
}
