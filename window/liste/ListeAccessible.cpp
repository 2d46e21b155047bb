#include "window/liste/ListeAccessible.h"

#include "window/liste/ListeDossier.h"

#include <QAccessibleWidget>

namespace {

class HorsArbre final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface* parent() const override { return nullptr; }
};

} // namespace

QAccessibleInterface* ListeAccessible(const QString& /*classe*/, QObject* objet)
{
    // the list's own child widgets; its entries are no widgets
    auto* widget = qobject_cast<QWidget*>(objet);
    if (!widget || !qobject_cast<ListeDossier*>(widget->parentWidget()))
        return nullptr;
    return new HorsArbre(widget);
}
