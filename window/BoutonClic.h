#pragma once

#include <QPushButton>

// A push button that tells of its click before Qt paints it released, so
// that what the click changes, its caption and the picture, is painted in
// that same repaint instead of in one more after it. Clique comes wherever
// clicked would, after the same press and release, key or call; the button
// itself is painted by QPushButton, as any other.
class BoutonClic final : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

signals:
    void Clique();

protected:
    // Qt's step of a click just before the released button is repainted and
    // clicked is sent; a button that does not toggle has nothing else to do.
    void nextCheckState() override
    {
        QPushButton::nextCheckState();
        emit Clique();
    }
};
