#include "window/anatomie/TableChamps.h"

#include <QAccessible>
#include <QFocusEvent>

void TableChamps::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (QAccessible::isActive() && event->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &TableChamps::DitCourant, Qt::QueuedConnection);
}

void TableChamps::DitCourant()
{
    const QModelIndex courant = currentIndex();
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
