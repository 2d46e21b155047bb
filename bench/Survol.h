#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

// One move of the pointer over a widget, with all it leads to: the move
// event, then Qt's own events until the tooltip that it shows has been
// painted. The same for the window and for its floor and peer.
class Survol final : public QObject {
public:
    // `bulle` finds the tooltip's window once it shows.
    Survol(QWidget& cible, std::function<QWidget*()> bulle);

    // To that point of the widget; throws when no tooltip is painted.
    void Bouge(QPoint point);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget& cible_;
    std::function<QWidget*()> trouveBulle_;
    QPointer<QWidget> bulle_;
    int peintures_ = 0;
};
