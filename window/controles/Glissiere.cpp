#include "window/controles/Glissiere.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

Glissiere::Glissiere(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    const QString mode = QStringLiteral("Les flèches choisissent une luminosité, Entrée l'applique à l'image");
    setToolTip(mode);
    setAccessibleDescription(mode);
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (isVisible())
            MontreValeur();
    });
}

QString Glissiere::Texte(int valeur)
{
    return valeur > 0 ? QStringLiteral("+%1").arg(valeur) : QString::number(valeur);
}

void Glissiere::MontreValeur()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect poignee = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // just under the thumb, where the pointer dragging it does not cover it
    // a value that the picture does not show yet says how to apply it
    const QString texte = value() == appliquee_ ? Texte(value())
                                                : QStringLiteral("%1 — Entrée pour appliquer").arg(Texte(value()));
    QToolTip::showText(mapToGlobal(poignee.bottomLeft()), texte, this, rect());
}

void Glissiere::Appuie()
{
    appliquee_ = value();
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

void Glissiere::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    // a tip hides on any key, its release too: the value moved by this key
    // shows again
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: MontreValeur(); break;
    default: break;
    }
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
