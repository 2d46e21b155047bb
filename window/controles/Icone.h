#pragma once

#include <QIcon>

// The window's icon: the one installed in the icon theme under the
// program's id, else the three channels side by side.
QIcon Icone();
