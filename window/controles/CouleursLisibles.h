#pragma once

#include <QColor>

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black
// and white), whichever is the lighter.
double Contraste(const QColor& a, const QColor& b);

// The text colour as it is where it reads on the background at 4.5 to 1 or
// better, else the same hue made lighter (on a dark background) or darker
// (on a light one) just as far as it takes.
QColor TexteLisible(const QColor& texte, const QColor& fond);
