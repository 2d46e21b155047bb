/*
 * Times another program from outside, as an X client that sends input and watches windows change.
 * LanceJusquaImage() starts the program, attaches Damage to its top-level windows as they are
 * created, and returns the window the other methods take. A click method keeps a copy of the
 * zone's points, sends the button events, and leaves JusquaChangement() to wait for a paint that
 * alters them. Events all come through Prochain(), which gives up at a deadline. The object holds
 * one connection, and a wait discards events it does not want, so calls must follow one another.
 */
#include "bench/Observateur.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

// The longest wait for a first frame, and for a window to fall quiet.
constexpr auto Patience = std::chrono::seconds(120);

// A window destroyed between an event and a request on it is no fault of
// the bench: the request fails and the next event tells the rest.
int IgnoreErreur(Display*, XErrorEvent*)
{
    // Xlib ignores this value; its default handler would end the process instead.
    return 0;
}

} // namespace

Observateur::Observateur() : ecran_(XOpenDisplay(nullptr))
{
    if (ecran_ == nullptr)
        throw std::runtime_error("cannot open the bench's display");
    // Holds for the whole process, not just this connection.
    XSetErrorHandler(IgnoreErreur);
    int erreurs = 0;
    int majeur = 0;
    int mineur = 0;
    // Extension events are numbered from a base the server chooses, so baseDamage_ must be known
    // before a paint can be recognised.
    if (!XDamageQueryExtension(ecran_, &baseDamage_, &erreurs)
        || !XTestQueryExtension(ecran_, &erreurs, &erreurs, &majeur, &mineur))
        throw std::runtime_error("the X server lacks Damage or XTest");
    racine_ = DefaultRootWindow(ecran_);
    // Reports windows created and mapped directly under the root. XSync() makes sure the server
    // has the request before a program is launched.
    XSelectInput(ecran_, racine_, SubstructureNotifyMask);
    XSync(ecran_, False);
}

Observateur::~Observateur()
{
    // The server frees the Damage objects along with the connection.
    XCloseDisplay(ecran_);
}

bool Observateur::Prochain(XEvent& evenement, Horloge::time_point limite)
{
    // XPending() also sends buffered requests and reads what has arrived. poll() comes only when
    // Xlib's queue is empty, since events already read would not wake it.
    while (XPending(ecran_) == 0) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now()).count();
        // Cut to whole milliseconds, so 0.7 ms left counts as passed. Events already queued are
        // still handed out after the deadline.
        if (reste <= 0)
            return false;
        pollfd attente{ConnectionNumber(ecran_), POLLIN, 0};
        ::poll(&attente, 1, static_cast<int>(reste) + 1);
    }
    XNextEvent(ecran_, &evenement);
    return true;
}

std::vector<unsigned char> Observateur::Points(Window fenetre, const Zone& zone)
{
    XImage* image = XGetImage(ecran_, fenetre, zone.x, zone.y, static_cast<unsigned>(zone.largeur),
                              static_cast<unsigned>(zone.hauteur), AllPlanes, ZPixmap);
    // Happens when the server refuses the request, say for a window just destroyed; HorsDuFond()
    // then finds nothing but background.
    if (image == nullptr)
        return {};
    const auto taille = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    // Copied because XDestroyImage() frees the image's data.
    std::vector<unsigned char> points(image->data, image->data + taille);
    XDestroyImage(image);
    return points;
}

bool Observateur::HorsDuFond(Window fenetre)
{
    Window racine = 0;
    int x = 0;
    int y = 0;
    unsigned largeur = 0;
    unsigned hauteur = 0;
    unsigned bord = 0;
    unsigned profondeur = 0;
    if (!XGetGeometry(ecran_, fenetre, &racine, &x, &y, &largeur, &hauteur, &bord, &profondeur))
        return false;
    const std::vector<unsigned char> points = Points(fenetre,
                                                     {0, 0, static_cast<int>(largeur), static_cast<int>(hauteur)});
    // 32 bits a point, the byte above the colour unused
    for (std::size_t i = 0; i + 3 < points.size(); i += 4)
        if (points[i] != 0 || points[i + 1] != 0 || points[i + 2] != 0)
            return true;
    return false;
}

// The first argument is the program's path, used as given, without a search of PATH; the list must
// not be empty.
Lance Observateur::LanceJusquaImage(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    Lance lance;
    // Taken before fork(), so that creating the process counts.
    const auto debut = Horloge::now();
    lance.pid = ::fork();
    if (lance.pid < 0)
        throw std::runtime_error("fork failed");
    // _exit() leaves the parent's exit handlers and buffers alone in the child. A failed execv()
    // shows up here only as a window that never comes.
    if (lance.pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto limite = debut + Patience;
    XEvent evenement;
    while (Prochain(evenement, limite)) {
        if (evenement.type == CreateNotify && evenement.xcreatewindow.parent == racine_) {
            // before the window can be mapped and painted
            XDamageCreate(ecran_, evenement.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(ecran_);
        } else if (evenement.type == MapNotify && evenement.xmap.event == racine_) {
            // A later top-level window replaces an earlier one as the window watched.
            lance.fenetre = evenement.xmap.window;
        } else if (evenement.type != baseDamage_ + XDamageNotify
                   || reinterpret_cast<const XDamageNotifyEvent&>(evenement).drawable != lance.fenetre) {
            continue; // another window's paint, or no paint
        }
        // Reached after a create or map event too, not only after a paint.
        if (lance.fenetre != 0 && HorsDuFond(lance.fenetre)) {
            lance.secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
            return lance;
        }
    }
    // The caller gets no pid when this throws, so the program is ended here.
    Termine(lance.pid);
    throw std::runtime_error("no frame from " + arguments.front());
}

void Observateur::AttendCalme(Window fenetre, std::chrono::milliseconds calme)
{
    const auto fin = Horloge::now() + Patience;
    auto limite = Horloge::now() + calme;
    XEvent evenement;
    // Bounds the wait for a window that never stops painting; the method then returns as if calm.
    while (Horloge::now() < fin) {
        if (!Prochain(evenement, limite))
            return;
        // Only this window's paints push the deadline back: with 40 ms of calm, a paint at 30 ms
        // moves it to 70 ms.
        if (evenement.type == baseDamage_ + XDamageNotify
            && reinterpret_cast<const XDamageNotifyEvent&>(evenement).drawable == fenetre)
            limite = Horloge::now() + calme;
    }
}

void Observateur::Survole(Window fenetre, int x, int y)
{
    int surRacineX = 0;
    int surRacineY = 0;
    Window enfant = 0;
    // XTest places the pointer in the root's coordinates, not the window's.
    XTranslateCoordinates(ecran_, fenetre, racine_, x, y, &surRacineX, &surRacineY, &enfant);
    XTestFakeMotionEvent(ecran_, DefaultScreen(ecran_), surRacineX, surRacineY, CurrentTime);
    XFlush(ecran_);
    AttendCalme(fenetre, std::chrono::milliseconds(40));
}

double Observateur::CliqueJusquaChangement(Window fenetre, const Zone& zone)
{
    const std::vector<unsigned char> avant = Points(fenetre, zone);
    XTestFakeButtonEvent(ecran_, 1, True, CurrentTime);
    XTestFakeButtonEvent(ecran_, 1, False, CurrentTime);
    // Both button events may still sit in Xlib's buffer; JusquaChangement() flushes them once its
    // clock runs.
    return JusquaChangement(fenetre, zone, avant);
}

double Observateur::RelacheJusquaChangement(Window fenetre, const Zone& zone)
{
    XTestFakeButtonEvent(ecran_, 1, True, CurrentTime);
    XFlush(ecran_);
    AttendCalme(fenetre, std::chrono::milliseconds(30));
    // Read after the press has settled, or the pressed look would itself pass for the change.
    const std::vector<unsigned char> avant = Points(fenetre, zone);
    XTestFakeButtonEvent(ecran_, 1, False, CurrentTime);
    return JusquaChangement(fenetre, zone, avant);
}

double Observateur::JusquaChangement(Window fenetre, const Zone& zone, const std::vector<unsigned char>& avant)
{
    const auto debut = Horloge::now();
    XFlush(ecran_);
    const auto limite = debut + std::chrono::seconds(5);
    XEvent evenement;
    while (Prochain(evenement, limite)) {
        if (evenement.type != baseDamage_ + XDamageNotify)
            continue;
        const auto& dommage = reinterpret_cast<const XDamageNotifyEvent&>(evenement);
        const XRectangle& aire = dommage.area;
        // Overlap of two rectangles whose far edges are excluded: for a zone at x 10, 20 wide,
        // damage starting at 30 misses, and so does damage at 5 that is 5 wide.
        const bool touche = dommage.drawable == fenetre && aire.x < zone.x + zone.largeur
                            && aire.x + aire.width > zone.x && aire.y < zone.y + zone.hauteur
                            && aire.y + aire.height > zone.y;
        if (!touche)
            continue;
        // Taken before the points are read back, so that the reading is not counted.
        const auto vu = Horloge::now();
        if (Points(fenetre, zone) != avant)
            return std::chrono::duration<double>(vu - debut).count();
    }
    throw std::runtime_error("a click changed nothing");
}

void Termine(pid_t pid)
{
    // kill() takes 0 and negative numbers as groups of processes, and -1 is what a Lance holds
    // before its launch.
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    // Collects the ended child, which would otherwise stay as a zombie.
    int statut = 0;
    ::waitpid(pid, &statut, 0);
}
