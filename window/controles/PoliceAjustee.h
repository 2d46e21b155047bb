#pragma once

class QLabel;

// The label's box was drawn for a small face: with a larger default the
// wrapped text would run out of it, so the face shrinks, half a point at a
// time down to 6 points, until the text fits.
void TientDansSaBoite(QLabel& etiquette);
