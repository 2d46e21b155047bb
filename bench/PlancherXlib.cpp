// The floor of a click: a bare Xlib window of the viewer's size that, on
// each release of a mouse button, fills a 250 x 250 image where the viewer
// draws its picture and puts it with one XPutImage.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Largeur = 381;
constexpr int Hauteur = 313;
constexpr int Cote = 250;
constexpr int Haut = 32;    // the drawing area's top, as in the viewer
constexpr int Gauche = 800; // clear of the viewer's window, which opens at the screen's corner

void Remplit(XImage& image, std::uint32_t couleur)
{
    auto* points = reinterpret_cast<std::uint32_t*>(image.data);
    for (int i = 0; i < Cote * Cote; ++i)
        points[i] = couleur;
}

} // namespace

int main()
{
    Display* ecran = XOpenDisplay(nullptr);
    if (ecran == nullptr) {
        std::fputs("plancher_xlib: no display\n", stderr);
        return 1;
    }
    const int numero = DefaultScreen(ecran);
    Visual* visuel = DefaultVisual(ecran, numero);
    const Window fenetre = XCreateSimpleWindow(ecran, RootWindow(ecran, numero), Gauche, 0, Largeur, Hauteur, 0, 0,
                                               WhitePixel(ecran, numero));
    XSelectInput(ecran, fenetre, ExposureMask | ButtonPressMask | ButtonReleaseMask);
    XMapWindow(ecran, fenetre);
    const GC contexte = XCreateGC(ecran, fenetre, 0, nullptr);

    auto* points = static_cast<char*>(std::malloc(std::size_t{Cote} * Cote * 4));
    XImage* image = XCreateImage(ecran, visuel, 24, ZPixmap, 0, points, Cote, Cote, 32, Cote * 4);
    std::uint32_t couleur = 0x808080;
    Remplit(*image, couleur);
    for (;;) {
        XEvent evenement;
        XNextEvent(ecran, &evenement);
        if (evenement.type == ButtonRelease) {
            couleur = couleur == 0xC00000 ? 0x000000 : 0xC00000;
            Remplit(*image, couleur);
        } else if (evenement.type != Expose || evenement.xexpose.count != 0) {
            continue;
        }
        XPutImage(ecran, fenetre, contexte, image, 0, 0, 0, Haut, Cote, Cote);
        XFlush(ecran);
    }
}
