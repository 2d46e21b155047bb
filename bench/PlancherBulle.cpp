#include "PlancherBulle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

PlancherBulle::PlancherBulle(bool deQt, const QString& premier, const QString& second)
    : deQt_(deQt), textes_{premier, second}
{
    setMouseTracking(true);
    resize(250, 250);
}

void PlancherBulle::Bouge()
{
    const QPoint point(10 + suivant_, 10);
    QMouseEvent mouvement(QEvent::MouseMove, point, mapToGlobal(point), Qt::NoButton, {}, {});
    QApplication::sendEvent(this, &mouvement);
    if (QWidget* bulle = deQt_ ? BulleDeQt() : &bulle_)
        bulle->repaint();
}

void PlancherBulle::mouseMoveEvent(QMouseEvent* event)
{
    const QString& texte = textes_[static_cast<std::size_t>(suivant_)];
    if (deQt_)
        QToolTip::showText(event->globalPosition().toPoint(), texte, this, rect());
    else
        bulle_.Montre(event->globalPosition().toPoint(), texte);
    suivant_ = 1 - suivant_;
}

QString PlancherBulle::Texte() const
{
    if (deQt_)
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    return bulle_.isVisible() ? bulle_.Texte() : QString();
}

QWidget* BulleDeQt()
{
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->inherits("QTipLabel") && fenetre->isVisible())
            return fenetre;
    return nullptr;
}
