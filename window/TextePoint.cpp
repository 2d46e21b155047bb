#include "TextePoint.h"

QString EnChiffres(std::uint64_t nombre)
{
    QString chiffres = QString::number(nombre);
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, u' ');
    return chiffres;
}

QString TexteDuPoint(const PointLu& point)
{
    // the file's bytes in file order, blue first; what is shown in the usual order, red first
    return QStringLiteral("x %1, y %2 — octets %3 à %4 du fichier : B %5, V %6, R %7 — affiché : R %8, V %9, B %10")
        .arg(point.x)
        .arg(point.y)
        .arg(EnChiffres(point.place.premier), EnChiffres(point.place.dernier))
        .arg(int{point.bleu})
        .arg(int{point.vert})
        .arg(int{point.rouge})
        .arg(int{RougeDe(point.affiche)})
        .arg(int{VertDe(point.affiche)})
        .arg(int{BleuDe(point.affiche)});
}
