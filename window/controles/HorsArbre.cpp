/*
 * Gives a widget Qt's usual accessible interface, except that it answers null when asked for its
 * parent.
 */
#include "window/controles/HorsArbre.h"

#include <QAccessibleWidget>

namespace {

class SansParent final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessibleInterface* parent() const override { return nullptr; }
};

} // namespace

QAccessibleInterface* HorsArbre(QWidget* widget)
{
    return new SansParent(widget);
}
