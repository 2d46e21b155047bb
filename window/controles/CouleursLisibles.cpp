#include "window/controles/CouleursLisibles.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour's sRGB channels, from 0 to 1.
double Luminance(const QColor& couleur)
{
    const auto lineaire = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) + 0.0722 * lineaire(couleur.blueF());
}

} // namespace

double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TexteLisible(const QColor& texte, const QColor& fond)
{
    constexpr double Minimum = 4.5;
    if (Contraste(texte, fond) >= Minimum)
        return texte;
    // white or black reads at 4.58 to 1 or better on any background, so
    // one of the two ways gets there
    const bool eclaircit = Contraste(Qt::white, fond) >= Contraste(Qt::black, fond);
    const QColor hsl = texte.toHsl();
    constexpr int Pas = 255;
    int clarte = hsl.lightness();
    while (clarte != (eclaircit ? Pas : 0)) {
        clarte += eclaircit ? 1 : -1;
        const QColor essai = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), clarte).toRgb();
        if (Contraste(essai, fond) >= Minimum)
            return essai;
    }
    return eclaircit ? QColor(Qt::white) : QColor(Qt::black);
}
