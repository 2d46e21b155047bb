#pragma once

#include "picture/Reglages.h"
#include "window/controles/CadreImage.h"
#include "window/controles/DialoguesEnregistrement.h"
#include "window/image/DialoguesQt.h"
#include "window/lecteur/AvisPassager.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QShortcut>
#include <QSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class DossierAffiche;
class ListeDossier;

// The drawn picture taken away from the window: the drawing area's menu and
// its entries, whose keys act anywhere in the window, a copy to the
// clipboard, a file saved, and the answer to each.
class ImageEmportee final : public QObject {
public:
    // For the picture drawn in that area, of the file chosen in that list of
    // that folder, with the settings of the last pass; the menu opens over
    // the area and the dialogs over the window.
    ImageEmportee(CadreImage& cadre, const ListeDossier& liste, const DossierAffiche& dossier, const Reglages& reglages,
                  QWidget& fenetre);
    ImageEmportee(const ImageEmportee&) = delete;
    ImageEmportee& operator=(const ImageEmportee&) = delete;
    ~ImageEmportee() override = default;

    // An entry at the end of the menu, which shows the first of these keys;
    // the entry and the keys, anywhere in the window, run `fait`.
    QAction& AjouteEntree(const QString& texte, const QList<QKeySequence>& touches, const std::function<void()>& fait);
    // A line between the entries before and those after.
    void AjouteSeparateur();

    // The picture that the last pass drew whole, at the top-left corner of
    // the area; empty when there is none to take, and the entries that take
    // it greyed.
    void RetientDessinee(QSize dessinee);

    // The answer to a gesture that changes nothing on screen.
    void Dit(const QString& texte);

    // What saving asks and tells the user: Qt's dialogs unless replaced.
    void RemplaceDialogues(DialoguesEnregistrement dialogues);
    const DialoguesEnregistrement& Dialogues() const { return dialogues_; }

private:
    void CadreDessin_ContextMenu(const QPoint& place);
    // Shift+F10 and the Menu key on the drawing area.
    void MenuAuClavier();
    void Copier_Click();
    void Enregistrer_Click();
    // Why the picture was not saved there, in French; none once it is.
    std::optional<QString> RefusEnregistrement(const QString& chemin, const std::filesystem::path& vu);

    CadreImage& cadre_;
    const ListeDossier& liste_;
    const DossierAffiche& dossier_;
    const Reglages& reglages_;
    QWidget& fenetre_;
    QSize dessinee_;
    // the drawing area's menu, its entries greyed while nothing is drawn,
    // and their keys anywhere in the window, which do nothing then
    QMenu MenuCadre;
    QAction* Copier = nullptr;
    QAction* Enregistrer = nullptr;
    QShortcut MenuClavier; // Shift+F10 and the Menu key on the drawing area
    DialoguesEnregistrement dialogues_ = DialoguesQt();
    QString dossierEnregistre_; // the last folder saved into, since the start
    // the answer to a copy, a save, the chosen file gone
    AvisPassager avis_;
};
