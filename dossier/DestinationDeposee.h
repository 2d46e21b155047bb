#pragma once

#include "dossier/Destination.h"

#include <QMimeData>

#include <optional>

// What a drop from a file manager names, as `dessin PATH` would take it: the
// first of its addresses, when that is a file of this machine whose folder
// can be listed; none, and the drop is refused, otherwise.
std::optional<Destination> DestinationDeposee(const QMimeData& donnees);
