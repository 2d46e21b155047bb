#pragma once

#include <QSlider>

// A slider that tells a click: a mouse button pressed on it and released,
// after the slider has moved (a page step on the track, or the end of a drag
// of the thumb); Return, Enter or Space pressed on it; or a screen reader's
// press action. Moves by arrow keys, page keys, Home, End or wheel are no
// click. While it moves, a tip by its thumb shows the value it stands at,
// and how to apply it while it is not the value of the last click.
class Glissiere final : public QSlider {
    Q_OBJECT

public:
    explicit Glissiere(QWidget* parent);

    // Clicks it as the mouse does, for those who have none.
    void Appuie();

    // A value as the tip shows it: "+40", "0", "-12".
    static QString Texte(int valeur);

signals:
    void Clique();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void MontreValeur();

    Qt::MouseButton bouton_ = Qt::NoButton; // the press that the slider took
    int appliquee_ = 0;                     // its value at the last click, or at start
};
