#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The path a save writes to: the name typed, with ".bmp" added where it has
// no suffix ("point" and "point." become "point.bmp").
QString AvecSuffixe(const QString& chemin);

// The format that the name's suffix asks for, in any case: "bmp", or one
// that Qt writes ("png", "jpg", "ppm"...); none for any other suffix.
std::optional<QByteArray> FormatDuNom(const QString& chemin);

// The suffixes taken, as a user reads them: ".bmp, .jpeg, .jpg, .png...".
QString SuffixesPris();
