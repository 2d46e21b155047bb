#pragma once

#include <string>
#include <vector>

// Whether Qt would find no display to open the window on, from the
// environment and the arguments after the program's name: no X11 display
// (DISPLAY, or Qt's -display option) and no Wayland one (WAYLAND_DISPLAY),
// while the platform asked for (-platform, else QT_QPA_PLATFORM, else Qt's
// own choice) needs one of them.
bool SansAffichage(const std::vector<std::string>& arguments);

// What the program answers then, in place of Qt's abort: the command line's
// own answers and refusals, else one French line on standard error, and the
// status to end with.
int RepondSansAffichage(int argc, char* argv[]);
