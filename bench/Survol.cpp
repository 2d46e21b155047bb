/*
 * Sends a mouse move to a widget, then runs Qt's events until the resulting tooltip gets a paint
 * event. Bouge waits on a counter that eventFilter raises, so the filter must sit on the tip
 * before the wait begins.
 */
#include "bench/Survol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <stdexcept>
#include <utility>

Survol::Survol(QWidget& cible, std::function<QWidget*()> bulle) : cible_(cible), trouveBulle_(std::move(bulle))
{
}

void Survol::Bouge(QPoint point)
{
    // Taken before the send, so that a paint delivered during it counts too once the filter is
    // installed.
    const int avant = peintures_;
    QMouseEvent mouvement(QEvent::MouseMove, point, cible_.mapToGlobal(point), Qt::NoButton, {}, {});
    QApplication::sendEvent(&cible_, &mouvement);
    // The tip is looked up after a move has shown it; the QPointer turns null if that window is
    // destroyed, and the next move looks again.
    if (bulle_ == nullptr) {
        bulle_ = trouveBulle_();
        if (bulle_ == nullptr)
            throw std::runtime_error("a move shows no tooltip");
        bulle_->installEventFilter(this);
    }
    // nothing here sleeps: Qt is only handed its events
    QElapsedTimer montre;
    montre.start();
    while (peintures_ == avant) {
        QCoreApplication::processEvents();
        if (montre.elapsed() > 5000)
            throw std::runtime_error("the tooltip was not painted after a move");
    }
}

bool Survol::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == bulle_ && evenement->type() == QEvent::Paint)
        ++peintures_;
    // False lets the event go on to the tip, which still has to paint itself.
    return false;
}
