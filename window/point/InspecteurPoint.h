#pragma once

#include "window/controles/CadreImage.h"
#include "window/point/Bulle.h"
#ifndef Q_MOC_RUN // the moc of Qt 6.4 cannot parse <concepts>
#include "picture/ImageLue.h"
#endif

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

class AvisLecteur;
class QKeyEvent;

// A point of the drawn picture told by its bytes, from those that the last
// pass kept: no pass runs and the file is not read. Under the mouse pointer
// in a tooltip; and, once a picture is drawn, under a cross that the keys
// move, in a tooltip over the drawing area, as the area's description, and
// to a screen reader in a few words as the cross moves.
class InspecteurPoint final : public QObject {
public:
    // Watches that area and its window; the focus goes to that control when
    // the area has it and nothing is drawn any more.
    InspecteurPoint(CadreImage& cadre, const ImageLue& lue, QWidget& ailleurs, QWidget& fenetre);
    ~InspecteurPoint() override;
    InspecteurPoint(const InspecteurPoint&) = delete;
    InspecteurPoint& operator=(const InspecteurPoint&) = delete;

    // After a pass or a clearing: the area takes the focus only while a
    // picture is drawn, and the cross stays within it.
    void ApresPasse();

    // Told the point under the pointer or the cross whenever it is shown;
    // nothing: none (the file's anatomy marks its bytes).
    void SuitPoint(std::function<void(std::optional<QPoint>)> suivi) { suivi_ = std::move(suivi); }
    // The cross moved to a drawn point from elsewhere (the anatomy's bytes),
    // shown though the area has not the focus.
    void CroixEn(QPoint point);

private:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void CadreDessin_MouseMove(QPoint ou, QPoint global);
    bool CadreDessin_KeyDown(const QKeyEvent& touche);
    void CadreDessin_KeyUp(const QKeyEvent& touche);
    void CadreDessin_GotFocus();
    void CadreDessin_LostFocus();
    void MontrePoint();
    void DitArret();

    CadreImage& cadre_;
    const ImageLue& lue_;
    QWidget& ailleurs_;
    QWidget& fenetre_;
    QPoint croix_{0, 0};
    Bulle bulle_;                // the point's text beside the pointer or over the area
    bool bulleRenvoyee_ = false; // Escape hid it until the cross moves
    AvisLecteur* avis_;          // what a screen reader is told as the cross moves
    bool aDire_ = false;         // the cross moved by a key held down, told once it is let go
    QElapsedTimer depuisAppui_;  // since the last key that moved the cross or tried to
    QTimer lache_;               // the keys let go for a moment: where the cross stopped is told
    std::function<void(std::optional<QPoint>)> suivi_;
};
