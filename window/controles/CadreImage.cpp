#include "window/controles/CadreImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <array>
#include <utility>

namespace {

// the arms start this far from the point, which stays in sight, and end here
constexpr int Ecart = 3;
constexpr int Bras = 8;

QRect AutourDe(QPoint point)
{
    return {point - QPoint(Bras + 1, Bras + 1), QSize(2 * Bras + 3, 2 * Bras + 3)};
}

// Four arms, white on black, so that they show on any colour.
void DessineCroix(QPainter& peintre, QPoint point)
{
    constexpr std::array directions{QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)};
    for (const auto& [largeur, couleur] : {std::pair{3, Qt::black}, std::pair{1, Qt::white}}) {
        peintre.setPen(QPen(couleur, largeur, Qt::SolidLine, Qt::FlatCap));
        for (const QPoint& sens : directions)
            peintre.drawLine(point + sens * Ecart, point + sens * Bras);
    }
}

} // namespace

CadreImage::CadreImage(QWidget* parent) : QWidget(parent)
{
    // the image covers the whole box, so nothing behind it needs painting
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CadreImage::paintEvent(QPaintEvent* event)
{
    QPainter peintre(this);
    peintre.drawImage(event->rect(), surface_.Image(), event->rect());
    if (croix_)
        DessineCroix(peintre, *croix_);
}

void CadreImage::MontreCroix(std::optional<QPoint> point)
{
    if (point == croix_)
        return;
    if (croix_)
        update(AutourDe(*croix_));
    croix_ = point;
    if (croix_)
        update(AutourDe(*croix_));
}
