// A point of the drawn picture and the bytes it comes from: under the mouse
// pointer in a tooltip, under a cross moved by the keys, and as the drawing
// area's description for a screen reader. All of it from the bytes that the
// last pass kept: no pass runs and the file is not read.

#include "window/Dessin.h"

#include "window/lecteur/AvisLecteur.h"
#include "window/point/TextePoint.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Page Up and Page Down move the cross by this many rows.
constexpr int Page = 10;

// The tooltip of the cross stands where a pointer here would have it: below and right, clear of the arms.
const QPoint DecalageBulle(6, -6);

// That point moved onto the nearest of a picture of that size.
QPoint DansImage(QPoint point, int largeur, int hauteur)
{
    return {std::clamp(point.x(), 0, std::max(largeur - 1, 0)), std::clamp(point.y(), 0, std::max(hauteur - 1, 0))};
}

} // namespace

// The drawing area, destroyed after the tooltip, may still lose the focus:
// its events no longer come here.
Dessin::~Dessin()
{
    CadreDessin.removeEventFilter(this);
}

bool Dessin::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != &CadreDessin)
        return QWidget::eventFilter(objet, evenement);
    switch (evenement->type()) {
    case QEvent::MouseMove: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        CadreDessin_MouseMove(souris->position().toPoint(), souris->globalPosition().toPoint());
        break;
    }
    case QEvent::KeyPress: return CadreDessin_KeyDown(*static_cast<QKeyEvent*>(evenement));
    case QEvent::FocusIn: CadreDessin_GotFocus(); break;
    case QEvent::FocusOut: CadreDessin_LostFocus(); break;
    case QEvent::Leave: bulle_.Cache(); break;
    default: break;
    }
    return false;
}

void Dessin::CadreDessin_MouseMove(QPoint ou, QPoint global)
{
    const std::optional<PointLu> point = lue_.Point(ou.x(), ou.y());
    anatomie_.Point(point ? std::optional(ou) : std::nullopt);
    if (point)
        bulle_.Montre(global, TexteDuPoint(*point));
    else // the grey, or nothing drawn
        bulle_.Cache();
}

// The arrows by one point, Page Up and Page Down by ten rows, Home and End
// to the row's ends, and with Ctrl to the picture's first and last points.
// Any other key goes on to the window.
bool Dessin::CadreDessin_KeyDown(const QKeyEvent& touche)
{
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modificateurs == Qt::ControlModifier;
    if (modificateurs != Qt::NoModifier && !(ctrl && (touche.key() == Qt::Key_Home || touche.key() == Qt::Key_End)))
        return false;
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
    croix_ = DansImage(vers, lue_.Largeur(), lue_.Hauteur());
    MontrePoint();
    // A screen reader is told of a new description only as an object, which
    // Orca cannot speak: the text goes to it as a notice too. On the focus
    // coming in, it reads the description itself.
    avisCroix_->Dit(CadreDessin.accessibleDescription());
    return true;
}

void Dessin::CadreDessin_GotFocus()
{
    MontrePoint();
}

void Dessin::CadreDessin_LostFocus()
{
    CadreDessin.MontreCroix(std::nullopt);
    bulle_.Cache();
}

void Dessin::PointsApresPasse()
{
    const bool dessine = lue_.Largeur() > 0 && lue_.Hauteur() > 0;
    croix_ = DansImage(croix_, lue_.Largeur(), lue_.Hauteur());
    CadreDessin.setFocusPolicy(dessine ? Qt::TabFocus : Qt::NoFocus);
    if (!dessine && CadreDessin.hasFocus())
        ListeFichier.setFocus(Qt::OtherFocusReason);
    MontrePoint();
}

// The cross, the description and, while the area has the focus, the
// tooltip beside the cross, all for the point under the cross.
void Dessin::MontrePoint()
{
    const std::optional<PointLu> point = lue_.Point(croix_.x(), croix_.y());
    const QString texte = point ? TexteDuPoint(*point) : QString();
    if (CadreDessin.accessibleDescription() != texte)
        CadreDessin.setAccessibleDescription(texte);
    anatomie_.Point(point ? std::optional(croix_) : std::nullopt);
    const bool montre = point && CadreDessin.hasFocus();
    CadreDessin.MontreCroix(montre ? std::optional(croix_) : std::nullopt);
    if (montre)
        bulle_.Montre(CadreDessin.mapToGlobal(croix_ + DecalageBulle), texte);
}
