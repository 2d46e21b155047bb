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

// While it lives, what Qt says as it starts is held back, and Qt's abort
// for want of a display it can reach (DISPLAY names no server that
// answers, for one) is one French line and status 1 instead. Atteint(),
// once QApplication is made, gives Qt's messages back their own way, those
// held first.
class EcranInjoignable {
public:
    explicit EcranInjoignable(const std::vector<std::string>& arguments);
    ~EcranInjoignable();
    EcranInjoignable(const EcranInjoignable&) = delete;
    EcranInjoignable& operator=(const EcranInjoignable&) = delete;

    void Atteint();
};
