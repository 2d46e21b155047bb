#pragma once

#include "picture/ImageLue.h"

#include <QString>

#include <cstdint>

// A number in French, its digits grouped by three with a space: "1 254".
QString EnChiffres(std::uint64_t nombre);

// What a drawn point is made of, in one line: "x 12, y 40 — octets 1 254 à
// 1 256 du fichier : B 12, V 200, R 7 — affiché : R 0, V 240, B 40".
QString TexteDuPoint(const PointLu& point);

// Where it is and what is shown of it, in a few words for a screen reader
// as the cross moves: "x 12, y 40 : rouge 0, vert 240, bleu 40".
QString TexteCourtDuPoint(const PointLu& point);
