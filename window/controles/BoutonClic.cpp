#include "window/controles/BoutonClic.h"

#include <QKeyEvent>

namespace {

// Return or Enter alone (Enter comes from the keypad); with Ctrl, Alt or
// Shift it may be another control's shortcut.
bool EstEntree(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
           && !(event.modifiers() & ~Qt::KeypadModifier);
}

} // namespace

void BoutonClic::Voisins(BoutonClic* dessus, BoutonClic* dessous)
{
    dessus_ = dessus;
    dessous_ = dessous;
}

void BoutonClic::keyPressEvent(QKeyEvent* event)
{
    if (EstEntree(*event)) {
        // pressed as Space presses it: down on the press, clicked on the release
        QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event->isAutoRepeat());
        QPushButton::keyPressEvent(&espace);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        if (dessus_ && dessus_->isEnabled())
            dessus_->setFocus(Qt::BacktabFocusReason);
        break;
    case Qt::Key_Down:
        if (dessous_ && dessous_->isEnabled())
            dessous_->setFocus(Qt::TabFocusReason);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: break;
    default: QPushButton::keyPressEvent(event); return;
    }
    event->accept();
}

void BoutonClic::keyReleaseEvent(QKeyEvent* event)
{
    if (!EstEntree(*event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    QKeyEvent espace(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event->isAutoRepeat());
    QPushButton::keyReleaseEvent(&espace);
}
