/*
 * Measures the label's wrapped text and shrinks a copy of its font, set on the label once at the
 * end.
 */
#include "window/controles/PoliceAjustee.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

void TientDansSaBoite(QLabel& etiquette)
{
    QFont police = etiquette.font();
    const auto depasse = [&] {
        const QRect texte = QFontMetrics(police).boundingRect(etiquette.contentsRect(), Qt::TextWordWrap,
                                                              etiquette.text());
        return texte.width() > etiquette.contentsRect().width() || texte.height() > etiquette.contentsRect().height();
    };
    // A font sized in pixels reports -1 points, so it stays as it is.
    while (depasse() && police.pointSizeF() > 6)
        police.setPointSizeF(police.pointSizeF() - 0.5);
    etiquette.setFont(police);
}
