#pragma once

#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QString>

#include <array>
#include <cstddef>

class QEvent;
class QPaintEvent;
class QStyleOptionButton;

// A push button that tells of its click before Qt paints it released, so
// that what the click changes, its caption and the picture, is painted in
// that same repaint instead of in one more after it. Clique comes wherever
// clicked would, after the same press and release, key or call.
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

    // Each click paints the button twice, pressed and released, and laying
    // out and drawing its caption is most of each paint: so the few looks it
    // takes are kept, drawn by the style as Qt would draw them, and copied.
    void paintEvent(QPaintEvent* event) override;

    // A new style may take the place of a deleted one at the same address:
    // the looks drawn in the old one go.
    void changeEvent(QEvent* event) override;

private:
    // Everything a look is drawn from.
    struct Cle {
        int etat;
        int options;
        QString texte;
        QSize taille;
        qint64 palette;
        QFont police;
        QRgb fond;
        QImage::Format format;
        const QStyle* style;
        Qt::LayoutDirection sens;
        friend bool operator==(const Cle&, const Cle&) = default;
    };
    struct Rendu {
        Cle cle;
        QImage image;
    };

    // The look for this key, drawn from the option it was made of when the
    // button has not kept it.
    const QImage& Image(const Cle& cle, const QStyleOptionButton& option);

    std::array<Rendu, 4> rendus_{};
    std::size_t prochain_ = 0; // the look replaced next, the oldest
};
