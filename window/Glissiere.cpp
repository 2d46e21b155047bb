#include "Glissiere.h"

#include <QMouseEvent>

Glissiere::Glissiere(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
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
        emit Clique();
    }
}
