#pragma once

#include "NomsDossier.h"

#include <QFont>

#include <cstddef>
#include <vector>

// The rows whose names, as they read, are widest in this face by the
// advances of their characters taken one by one, at most that many. Kerning
// and shaping move a name by a pixel or two, so the widest by the style's
// own measure is among the first of them. A character outside the Latin
// blocks counts as wide as the widest it could read as, so that no name is
// thought narrower than it is.
std::vector<int> PlusLarges(const NomsDossier& noms, const QFont& police, std::size_t combien);
