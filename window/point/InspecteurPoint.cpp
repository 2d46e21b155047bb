#include "window/point/InspecteurPoint.h"

#include "window/lecteur/AvisLecteur.h"
#include "window/point/TextePoint.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Page Up and Page Down move the cross by this many rows.
constexpr int Page = 10;

// What a screen reader hears of a key that cannot move the cross.
const QString AuBord = QStringLiteral("Bord");

// A key pressed this soon after the last one is taken as held down: a
// keyboard repeats every 30 to 40 ms, and a loaded X server may hand its
// repeats to Qt as presses of their own.
constexpr int Rafale = 100; // ms

// That point moved onto the nearest of a picture of that size.
QPoint DansImage(QPoint point, int largeur, int hauteur)
{
    return {std::clamp(point.x(), 0, std::max(largeur - 1, 0)), std::clamp(point.y(), 0, std::max(hauteur - 1, 0))};
}

bool SansModificateur(const QKeyEvent& touche)
{
    return (touche.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

InspecteurPoint::InspecteurPoint(CadreImage& cadre, const ImageLue& lue, QWidget& ailleurs, QWidget& fenetre)
    : cadre_(cadre), lue_(lue), ailleurs_(ailleurs), fenetre_(fenetre), avis_(new AvisLecteur(&fenetre))
{
    avis_->setObjectName(QStringLiteral("AvisCroix"));
    lache_.setSingleShot(true);
    lache_.setInterval(Rafale);
    connect(&lache_, &QTimer::timeout, this, &InspecteurPoint::DitArret);
    cadre_.setMouseTracking(true);
    cadre_.installEventFilter(this);
    fenetre_.installEventFilter(this);
}

// The drawing area and the window, destroyed after the tooltip, may still
// lose the focus: their events no longer come here.
InspecteurPoint::~InspecteurPoint()
{
    cadre_.removeEventFilter(this);
    fenetre_.removeEventFilter(this);
}

bool InspecteurPoint::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == &fenetre_) {
        if (evenement->type() == QEvent::ActivationChange && !fenetre_.isActiveWindow())
            bulle_.Cache(); // a tooltip stays over its own window only
        return false;
    }
    if (objet != &cadre_)
        return false;
    switch (evenement->type()) {
    case QEvent::MouseMove: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        CadreDessin_MouseMove(souris->position().toPoint(), souris->globalPosition().toPoint());
        break;
    }
    case QEvent::KeyPress: return CadreDessin_KeyDown(*static_cast<QKeyEvent*>(evenement));
    case QEvent::KeyRelease: CadreDessin_KeyUp(*static_cast<QKeyEvent*>(evenement)); break;
    case QEvent::FocusIn: CadreDessin_GotFocus(); break;
    case QEvent::FocusOut: CadreDessin_LostFocus(); break;
    case QEvent::Leave: bulle_.Cache(); break;
    default: break;
    }
    return false;
}

void InspecteurPoint::CadreDessin_MouseMove(QPoint ou, QPoint global)
{
    const std::optional<PointLu> point = lue_.Point(ou.x(), ou.y());
    if (suivi_)
        suivi_(point ? std::optional(ou) : std::nullopt);
    if (point)
        bulle_.Montre(global, TexteDuPoint(*point));
    else // the grey, or nothing drawn
        bulle_.Cache();
}

// The arrows by one point, Page Up and Page Down by ten rows, Home and End
// to the row's ends, and with Ctrl to the picture's first and last points.
// Space tells the whole point, Escape hides its tooltip. Any other key goes
// on to the window.
bool InspecteurPoint::CadreDessin_KeyDown(const QKeyEvent& touche)
{
    const bool ctrl = (touche.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (!SansModificateur(touche) && !(ctrl && (touche.key() == Qt::Key_Home || touche.key() == Qt::Key_End)))
        return false;
    if (touche.key() == Qt::Key_Escape) {
        if (!bulle_.isVisible())
            return false;
        bulle_.Cache();
        bulleRenvoyee_ = true;
        return true;
    }
    if (touche.key() == Qt::Key_Space) {
        // the area's description, which Orca's "Where am I" reads too
        if (!touche.isAutoRepeat())
            avis_->Dit(cadre_.accessibleDescription());
        return true;
    }
    const int dernierX = lue_.Largeur() - 1;
    const int dernierY = lue_.Hauteur() - 1;
    QPoint vers = croix_;
    switch (touche.key()) {
    case Qt::Key_Left: vers.rx() -= 1; break;
    case Qt::Key_Right: vers.rx() += 1; break;
    case Qt::Key_Up: vers.ry() -= 1; break;
    case Qt::Key_Down: vers.ry() += 1; break;
    case Qt::Key_PageUp: vers.ry() -= Page; break;
    case Qt::Key_PageDown: vers.ry() += Page; break;
    case Qt::Key_Home: vers = ctrl ? QPoint(0, 0) : QPoint(0, vers.y()); break;
    case Qt::Key_End: vers = ctrl ? QPoint(dernierX, dernierY) : QPoint(dernierX, vers.y()); break;
    default: return false;
    }
    const QPoint avant = croix_;
    croix_ = DansImage(vers, lue_.Largeur(), lue_.Hauteur());
    const bool bouge = croix_ != avant;
    bulleRenvoyee_ = bulleRenvoyee_ && !bouge;
    MontrePoint();
    // A screen reader is told of a new description only as an object, which
    // Orca cannot speak: the place and the colour go to it as a notice, in a
    // few words, so that the next key does not cut a long sentence off. A
    // key held down repeats faster than they are said: the point it stops
    // on is told once it is let go, and an edge it runs into is not told.
    const bool tenue = touche.isAutoRepeat() || (depuisAppui_.isValid() && depuisAppui_.elapsed() < Rafale);
    depuisAppui_.start();
    lache_.stop();
    if (tenue)
        aDire_ = aDire_ || bouge;
    else if (const std::optional<PointLu> point = lue_.Point(croix_.x(), croix_.y()))
        avis_->Dit(bouge ? TexteCourtDuPoint(*point) : AuBord);
    return true;
}

// A repeat's release, or one that a press follows at once, is no end of
// the key held down: the point is told once no press came for a moment.
void InspecteurPoint::CadreDessin_KeyUp(const QKeyEvent& touche)
{
    if (!touche.isAutoRepeat() && aDire_)
        lache_.start();
}

void InspecteurPoint::DitArret()
{
    aDire_ = false;
    if (const std::optional<PointLu> point = lue_.Point(croix_.x(), croix_.y()))
        avis_->Dit(TexteCourtDuPoint(*point));
}

void InspecteurPoint::CadreDessin_GotFocus()
{
    bulleRenvoyee_ = false;
    MontrePoint();
}

void InspecteurPoint::CadreDessin_LostFocus()
{
    aDire_ = false;
    cadre_.MontreCroix(std::nullopt);
    bulle_.Cache();
}

void InspecteurPoint::ApresPasse()
{
    const bool dessine = lue_.Largeur() > 0 && lue_.Hauteur() > 0;
    croix_ = DansImage(croix_, lue_.Largeur(), lue_.Hauteur());
    cadre_.setFocusPolicy(dessine ? Qt::TabFocus : Qt::NoFocus);
    if (!dessine && cadre_.hasFocus())
        ailleurs_.setFocus(Qt::OtherFocusReason);
    MontrePoint();
}

// The cross, the description and, while the area has the focus, the
// tooltip over the area away from the cross, all for the point under it.
// The tooltip stays within the area, clear of the list and the boxes.
void InspecteurPoint::CroixEn(QPoint point)
{
    if (!lue_.Point(point.x(), point.y()))
        return; // a row the pass did not draw
    croix_ = point;
    MontrePoint();
    cadre_.MontreCroix(croix_);
}

void InspecteurPoint::MontrePoint()
{
    const std::optional<PointLu> point = lue_.Point(croix_.x(), croix_.y());
    const QString texte = point ? TexteDuPoint(*point) : QString();
    if (cadre_.accessibleDescription() != texte)
        cadre_.setAccessibleDescription(texte);
    if (suivi_)
        suivi_(point ? std::optional(croix_) : std::nullopt);
    const bool montre = point && cadre_.hasFocus();
    cadre_.MontreCroix(montre ? std::optional(croix_) : std::nullopt);
    if (montre && !bulleRenvoyee_)
        bulle_.MontreDans(QRect(cadre_.mapToGlobal(QPoint(0, 0)), cadre_.size()), cadre_.mapToGlobal(croix_), texte);
}
