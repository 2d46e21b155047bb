/*
 * Paints three stripes, 11 + 10 + 11 = 32 points wide, as the icon used when the theme has none.
 */
#include "window/controles/Icone.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

QIcon Icone()
{
    QPixmap image(32, 32);
    QPainter peintre(&image);
    peintre.fillRect(0, 0, 11, 32, QColor(192, 0, 0));
    peintre.fillRect(11, 0, 10, 32, QColor(0, 160, 0));
    peintre.fillRect(21, 0, 11, 32, QColor(0, 0, 192));
    peintre.end();
    return QIcon::fromTheme(QStringLiteral("fr.dessin.dessin"), QIcon(image));
}
