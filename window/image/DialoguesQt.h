#pragma once

#include "window/controles/DialoguesEnregistrement.h"

// Qt's file dialogs, the save's asking before it replaces a file, and a
// warning box; each gives the focus back to the window and its control as
// it closes.
DialoguesEnregistrement DialoguesQt();
