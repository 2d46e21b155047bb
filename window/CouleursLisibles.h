#pragma once

#include <QColor>

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black
// and white), whichever is the lighter.
double Contraste(const QColor& a, const QColor& b);

// The background where the text reads on it at 4.5 to 1 or better, as it
// is when it does, else the nearest colour on its way to white or black
// that does.
QColor FondLisible(const QColor& fond, const QColor& texte);
