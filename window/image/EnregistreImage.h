#pragma once

#include "window/controles/SurfaceImage.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The drawn picture alone: the area's points from the top-left corner, that
// wide and that high, without the grey around them.
QImage ImageDessinee(const SurfaceImage& surface, QSize taille);

// Writes the drawn picture to the path in the format of its suffix: an
// uncompressed 24-bit bitmap for ".bmp", else through Qt (".png", ".jpg"...);
// another suffix is refused. The file is written beside the path, or beside
// the file that a symbolic link there leads to, and renamed onto it,
// replacing what was there; on a failure nothing is left and the reason is
// returned, in French.
std::optional<QString> EnregistreImage(const SurfaceImage& surface, QSize taille, const QString& chemin);

// Why a file could not be written, from its errno, in French.
QString RaisonEchec(int erreur);
