#pragma once

#include <QSlider>

// A slider that tells a click: a mouse button pressed on it and released,
// after the slider has moved (a page step on the track, or the end of a drag
// of the thumb). Moves by keyboard or wheel are no click.
class Glissiere final : public QSlider {
    Q_OBJECT

public:
    explicit Glissiere(QWidget* parent);

signals:
    void Clique();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::MouseButton bouton_ = Qt::NoButton; // the press that the slider took
};
