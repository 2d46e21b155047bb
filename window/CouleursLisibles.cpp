/*
 * Rates two colours by the ratio of their luminances, and finds a readable background by stepping
 * from the given one towards white or black, whichever contrasts more with the text.
 */
#include "CouleursLisibles.h"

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

QColor FondLisible(const QColor& fond, const QColor& texte)
{
    constexpr double Minimum = 4.5;
    const QColor vers = Contraste(Qt::white, texte) >= Contraste(Qt::black, texte) ? Qt::white : Qt::black;
    constexpr int Pas = 64;
    for (int pas = 0; pas < Pas; ++pas) {
        // Step 0 is fond itself; the division truncates, so from 100 towards 255 step 32 gives 100
        // + 77 = 177.
        const auto melange = [&](int de, int a) { return de + (a - de) * pas / Pas; };
        const QColor essai(melange(fond.red(), vers.red()), melange(fond.green(), vers.green()),
                           melange(fond.blue(), vers.blue()));
        if (Contraste(essai, texte) >= Minimum)
            return essai;
    }
    // The steps stop at 63/64 of the way; the better of white and black always reaches about 4.58.
    return vers;
}
