#include "BoutonClic.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

void BoutonClic::paintEvent(QPaintEvent* event)
{
    // Kept looks stand for painting only where they come out the same: into
    // the window's own image (not a grab into a clear pixmap), at one pixel
    // a point, over the plain colour of a parent that fills its background,
    // with no style sheet or effect that draws more, and in one of Qt's own
    // styles that never animate a push button (a style that fades its hover
    // in would be shown stuck on its first frame).
    QPainter peintre(this);
    const QPaintDevice* cible = peintre.paintEngine() ? peintre.paintEngine()->paintDevice() : nullptr;
    const QWidget* parent = parentWidget();
    const QString nomStyle = style()->name().toLower();
    const bool copiable = cible != nullptr && cible->devType() == QInternal::Image && parent != nullptr
                          && parent->isWindow() && devicePixelRatio() == 1.0
                          && (nomStyle == QLatin1String("fusion") || nomStyle == QLatin1String("windows"))
                          && styleSheet().isEmpty() && parent->styleSheet().isEmpty() && qApp->styleSheet().isEmpty()
                          && graphicsEffect() == nullptr
                          && parent->palette().brush(parent->backgroundRole()).style() == Qt::SolidPattern;
    if (!copiable) {
        peintre.end();
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const Cle cle{
        .etat = static_cast<int>(option.state),
        .options = static_cast<int>(option.features),
        .texte = option.text,
        .taille = size(),
        .palette = palette().cacheKey(),
        .police = font(),
        .fond = parent->palette().brush(parent->backgroundRole()).color().rgba(),
        .format = static_cast<const QImage*>(cible)->format(),
        .style = style(),
        .sens = layoutDirection(),
    };
    peintre.drawImage(0, 0, Image(cle, option));
}

const QImage& BoutonClic::Image(const Cle& cle, const QStyleOptionButton& option)
{
    for (const Rendu& rendu : rendus_)
        if (!rendu.image.isNull() && rendu.cle == cle)
            return rendu.image;

    // drawn as QPushButton draws itself, over the background the window
    // paints behind it, with a painter set up as one on the button is
    Rendu& rendu = rendus_[prochain_];
    prochain_ = (prochain_ + 1) % rendus_.size();
    rendu.cle = cle;
    rendu.image = QImage(cle.taille, cle.format);
    rendu.image.fill(QColor::fromRgba(cle.fond));
    QPainter peintre(&rendu.image);
    peintre.setPen(QPen(palette().brush(foregroundRole()), 1));
    peintre.setBrush(palette().brush(backgroundRole()));
    peintre.setFont(font());
    peintre.setLayoutDirection(layoutDirection());
    style()->drawControl(QStyle::CE_PushButton, &option, &peintre, this);
    return rendu.image;
}

void BoutonClic::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        rendus_ = {};
    QPushButton::changeEvent(event);
}
