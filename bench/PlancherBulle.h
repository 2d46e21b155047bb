#pragma once

#include "bench/Survol.h"
#include "window/point/Bulle.h"

#include <QString>
#include <QWidget>

#include <array>

// What a tooltip following the pointer costs when its text is made in
// advance: a widget whose every mouse move shows, beside the pointer, the
// other of two texts given (the drawing area's for two points side by side),
// so that every move changes the text as a move from one point to the next
// does, until it has been painted.
// The tip is the window's own (the floor) or Qt's QToolTip (its peer).
class PlancherBulle final : public QWidget {
public:
    PlancherBulle(bool deQt, const QString& premier, const QString& second);

    // One move of the pointer over it, to the other point, until the tip is painted.
    void Bouge();

    // What the tip shows after the last move; "" when none shows.
    QString Texte() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool deQt_;
    Bulle bulle_;
    std::array<QString, 2> textes_;
    int suivant_ = 0;
    Survol survol_;
};

// Qt's tooltip window while it shows, else nothing.
QWidget* BulleDeQt();
