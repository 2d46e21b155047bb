#pragma once

// What the tests that drive the window share: finding a control, reading
// its list's rows and looking at what it draws.

#include <QAbstractItemView>
#include <QImage>
#include <QString>
#include <QStringList>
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

// The texts of a list's rows, in their order.
inline QStringList Lignes(const QAbstractItemView& liste)
{
    QStringList lignes;
    for (int rang = 0; rang < liste.model()->rowCount(); ++rang)
        lignes << liste.model()->index(rang, 0).data().toString();
    return lignes;
}

// The rows of exactly that text.
inline QModelIndexList Trouve(const QAbstractItemView& liste, const QString& texte)
{
    return liste.model()->match(liste.model()->index(0, 0), Qt::DisplayRole, texte, -1, Qt::MatchExactly);
}

// The texts of the rows chosen.
inline QStringList Choisies(const QAbstractItemView& liste)
{
    QStringList textes;
    for (const QModelIndex& index : liste.selectionModel()->selectedRows())
        textes << index.data().toString();
    return textes;
}
