#include "CadreImage.h"

#include <QPaintEvent>
#include <QPainter>

CadreImage::CadreImage(QWidget* parent) : QWidget(parent)
{
    // the image covers the whole box, so nothing behind it needs painting
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CadreImage::paintEvent(QPaintEvent* event)
{
    QPainter peintre(this);
    peintre.drawImage(event->rect(), surface_.Image(), event->rect());
}
