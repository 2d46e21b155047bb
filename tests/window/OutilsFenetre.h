#pragma once

// What the tests that drive the window share: finding a control and looking
// at what it draws.

#include <QImage>
#include <QString>
#include <QWidget>
#include <QtTest>

// The window's control of that name and type; the test fails without one.
template <class T>
T* ControleDe(QWidget& fenetre, const char* nom)
{
    T* controle = fenetre.findChild<T*>(QString::fromLatin1(nom));
    [&] { QVERIFY2(controle, nom); }();
    return controle;
}

// Whether some pixel of the control, as drawn, has exactly this colour.
inline bool Montre(QWidget* controle, QRgb couleur)
{
    const QImage rendu = controle->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rendu.height(); ++y)
        for (int x = 0; x < rendu.width(); ++x)
            if (rendu.pixel(x, y) == couleur)
                return true;
    return false;
}
