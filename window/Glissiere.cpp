#include "Glissiere.h"

#include "GlissiereAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>

Glissiere::Glissiere(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    InstalleGlissiereAccessible();
    const QString mode = QStringLiteral("Les flèches choisissent une luminosité, Entrée l'applique à l'image");
    setToolTip(mode);
    setAccessibleDescription(mode);
}

void Glissiere::Appuie()
{
    emit Clique();
}

void Glissiere::keyPressEvent(QKeyEvent* event)
{
    const bool clic = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // with Ctrl, Alt or Shift the key may be a shortcut of another control
    if (!clic || (event->modifiers() & ~Qt::KeypadModifier)) {
        QSlider::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) // a key held down clicks once
        Appuie();
}

void Glissiere::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    // the slider ignores the buttons it does not use
    if (event->isAccepted() && bouton_ == Qt::NoButton)
        bouton_ = event->button();
}

void Glissiere::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (bouton_ != Qt::NoButton && event->button() == bouton_) {
        bouton_ = Qt::NoButton;
        Appuie();
    }
}
