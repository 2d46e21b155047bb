#include "window/liste/ListeAccessible.h"

#include "window/controles/HorsArbre.h"
#include "window/liste/ListeDossier.h"

QAccessibleInterface* ListeAccessible(const QString& /*classe*/, QObject* objet)
{
    // the list's own child widgets; its entries are no widgets
    auto* widget = qobject_cast<QWidget*>(objet);
    if (!widget || !qobject_cast<ListeDossier*>(widget->parentWidget()))
        return nullptr;
    return HorsArbre(widget);
}
