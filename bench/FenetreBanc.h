#pragma once

#include "bench/Banc.h"
#include "picture/ImageLue.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

class Bulle;
class VueOctets;
class Survol;
class CadreImage;
class Dessin;
class QEvent;
class QPushButton;

// The viewer's own window over the bench picture's folder, shown on the
// offscreen platform, the picture chosen in its list by a click, then red
// and blue switched on and the slider clicked to 40, as a user would.
class FenetreBanc final : public QObject {
public:
    explicit FenetreBanc(const FichierBanc& fichier);
    ~FenetreBanc() override;

    // The pass into the window's drawing surface, nothing repainted.
    void PasseImage();

    // The pass into the window's drawing surface, then the drawing area
    // repainted from it by the toolkit, as after a redraw in the window.
    void PasseFenetre();

    // The drawing area repainted from its surface, and nothing else.
    void Repeint();

    // The red switch painted again at once, as the toolkit paints it on
    // each press and release of the mouse.
    void RepeintBouton();

    // The drawing area's surface back to grey, nothing repainted.
    void Efface();

    // A click on the red switch, from the mouse event until the drawing
    // area has been repainted; each click turns red on or off.
    void ClicRouge();

    // One move of the pointer over the drawing area, from one point of the
    // picture to the next, until the tooltip telling the new one is painted.
    void Survole();
    QString TexteBulle() const;

    // The file laid open in its own window, opened by Ctrl+I: from now on
    // a move waits for the bytes' view too, where the point is marked.
    void OuvreAnatomie();
    // The point marked there, as its blue byte's offset; nothing: none.
    std::optional<std::uint64_t> PointAnatomie() const;

    // What the drawing area's surface holds, as its image stores it.
    Points Surface() const;

protected:
    // Counts the paints of the drawing area.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Clique(QPushButton& bouton);
    void AttendPeinture(int avant);
    void AttendOctets(int avant);

    const FichierBanc& fichier_;
    std::unique_ptr<Dessin> dessin_;
    CadreImage* cadre_ = nullptr;
    QPushButton* rouge_ = nullptr;
    int peintures_ = 0;
    VueOctets* octets_ = nullptr; // the anatomy's bytes, once it is open
    int peinturesOctets_ = 0;
    int pointSurvole_ = 0;
    Bulle* bulle_ = nullptr;
    std::unique_ptr<Survol> survol_;
    ImageLue lue_;
    SortieChaine message_;
    SortieChaine taille_;
};
