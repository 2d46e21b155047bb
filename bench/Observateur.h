#pragma once

// What a user sees of a program on the bench's own X server: the time from
// its launch until its window shows its first points, and from a click
// until a given area of its window changes. Paints are seen through the
// Damage extension, as they reach the server, and each one is checked
// against the points it replaced, so that only a visible change counts.

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct Zone {
    int x, y, largeur, hauteur; // in the window's own points
};

// A program started on the display, with its mapped window.
struct Lance {
    pid_t pid = -1;
    Window fenetre = 0;
    double secondes = 0; // from fork() to the first frame
};

class Observateur final {
public:
    // On the server named by DISPLAY, whose background is black (-br).
    Observateur();
    ~Observateur();
    Observateur(const Observateur&) = delete;
    Observateur& operator=(const Observateur&) = delete;

    // Starts the program and waits until its first window is mapped and
    // shows a point that is not the background.
    Lance LanceJusquaImage(const std::vector<std::string>& arguments);

    // Waits until the window has shown no new points for that long.
    void AttendCalme(Window fenetre, std::chrono::milliseconds calme);

    // The pointer put there, in the window's points; its own repaints
    // (a hover, say) are left to settle.
    void Survole(Window fenetre, int x, int y);

    // One press and release of the first button where the pointer is, sent
    // together, until the zone's points differ from what they were before:
    // seconds.
    double CliqueJusquaChangement(Window fenetre, const Zone& zone);

    // The same click as a hand makes it: the press, and what the window
    // draws for it, settled first; seconds from the release.
    double RelacheJusquaChangement(Window fenetre, const Zone& zone);

private:
    using Horloge = std::chrono::steady_clock;

    // The next event, or false once the deadline has passed.
    bool Prochain(XEvent& evenement, Horloge::time_point limite);
    bool HorsDuFond(Window fenetre);
    std::vector<unsigned char> Points(Window fenetre, const Zone& zone);
    // From the events sent until the zone's points differ from these.
    double JusquaChangement(Window fenetre, const Zone& zone, const std::vector<unsigned char>& avant);

    Display* ecran_;
    Window racine_;
    int baseDamage_ = 0;
};

// Ends the program and waits for it.
void Termine(pid_t pid);
