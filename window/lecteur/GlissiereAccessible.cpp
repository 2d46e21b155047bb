/*
 * Builds the accessible interface of a Glissiere: Qt asks the factory, which wraps the slider in
 * an object that is both a widget interface and a value interface. Reads and writes of the value
 * go straight to the slider, and the press action calls its Appuie.
 */
#include "window/lecteur/GlissiereAccessible.h"

#include "window/controles/Glissiere.h"

#include <QAccessibleWidget>
#include <QKeySequence>

namespace {

// Qt's own slider interface is not public, so this one is built on the
// widget's: what it adds is the value and the press.
class InterfaceGlissiere final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit InterfaceGlissiere(Glissiere* glissiere) : QAccessibleWidget(glissiere, QAccessible::Slider)
    {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base class, so the cast must be made here: a bare this,
        // returned as void*, would point at the wrong base.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // a disabled slider takes no click from the mouse either
        if (glissiere()->isEnabled())
            glissiere()->Appuie();
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    QVariant currentValue() const override { return glissiere()->value(); }
    // Only sets the value: the press stays a separate action, through doAction.
    void setCurrentValue(const QVariant& valeur) override { glissiere()->setValue(valeur.toInt()); }
    QVariant maximumValue() const override { return glissiere()->maximum(); }
    QVariant minimumValue() const override { return glissiere()->minimum(); }
    QVariant minimumStepSize() const override { return glissiere()->singleStep(); }

private:
    // The cast holds because the constructor takes nothing but a Glissiere.
    Glissiere* glissiere() const { return static_cast<Glissiere*>(widget()); }
};

} // namespace

QAccessibleInterface* GlissiereAccessible(const QString& classe, QObject* objet)
{
    // Qt asks again with each base class name until a factory answers, so a class derived from
    // Glissiere is answered when that name comes up.
    if (classe != QLatin1String(Glissiere::staticMetaObject.className()))
        return nullptr;
    auto* glissiere = qobject_cast<Glissiere*>(objet);
    return glissiere ? new InterfaceGlissiere(glissiere) : nullptr;
}
