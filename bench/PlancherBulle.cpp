/*
 * Shows one of two ready-made texts as a tooltip on each mouse move. Bouge picks a point and hands
 * it to Survol, which sends the move event back to this widget. The handler then shows the text
 * and flips suivant_, so the next move takes the other point and the other text.
 */
#include "bench/PlancherBulle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

PlancherBulle::PlancherBulle(bool deQt, const QString& premier, const QString& second)
    : deQt_(deQt), textes_{premier, second}, survol_(*this, [this]() -> QWidget* {
          if (deQt_)
              return BulleDeQt();
          return &bulle_;
      })
{
    // The moves sent here hold no button, and Qt delivers those only to a widget that tracks the
    // mouse.
    setMouseTracking(true);
    resize(250, 250);
}

void PlancherBulle::Bouge()
{
    survol_.Bouge(QPoint(10 + suivant_, 10));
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
    // Qt offers no access to its tip window, so it is recognised by class name among the top-level
    // windows.
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->inherits("QTipLabel") && fenetre->isVisible())
            return fenetre;
    return nullptr;
}
