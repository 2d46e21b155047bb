#pragma once

#include <QPushButton>

// A push button that tells of its click before Qt paints it released, so
// that what the click changes, its caption and the picture, is painted in
// that same repaint instead of in one more after it. Clique comes wherever
// clicked would, after the same press and release, key or call; the button
// itself is painted by QPushButton, as any other.
//
// The keys are a desktop's: Return and Enter press it as Space does, and,
// the buttons standing in one column, Up and Down move the focus to the
// button drawn above or below it, Left and Right nowhere.
class BoutonClic final : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    // The buttons drawn just above and below this one, or none.
    void Voisins(BoutonClic* dessus, BoutonClic* dessous);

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

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    BoutonClic* dessus_ = nullptr;
    BoutonClic* dessous_ = nullptr;
};
