#pragma once

#include "picture/DossierOuvert.h"
#include "window/controles/BoutonClic.h"
#include "window/controles/CadreImage.h"
#include "window/image/DialoguesEnregistrement.h"
#include "window/lecteur/Accessibles.h"
#include "window/lecteur/AnnonceChoix.h"
#include "window/lecteur/AvisPassager.h"
#ifndef Q_MOC_RUN // the moc of Qt 6.4 cannot parse <concepts>
#include "picture/ImageLue.h"
#endif
#include "dossier/SuiviDossier.h"
#include "window/anatomie/FenetreAnatomie.h"
#include "window/controles/Glissiere.h"
#include "window/liste/ListeDossier.h"
#include "window/point/InspecteurPoint.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSize>
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Destination;

// The viewer's only window. It lists the pictures of the folder it is given,
// and every choice on it redraws the chosen file from disk.
class Dessin final : public QWidget {
    Q_OBJECT

public:
    explicit Dessin(const std::filesystem::path& dossier);
    ~Dessin() override = default;
    Dessin(const Dessin&) = delete;
    Dessin& operator=(const Dessin&) = delete;

    // Chooses the listed entry of that name as a click on it would; false
    // when the list holds no such entry.
    bool ChoisitFichier(std::string_view nom);

    // From now on the list follows its folder, and so does it the folder of
    // a drop. A folder that cannot be followed, or that the system stops
    // following, is said on standard error, and the window goes on as it
    // would without.
    void CommenceSuivi();

    // What saving asks and tells the user: Qt's dialogs unless replaced.
    void RemplaceDialogues(DialoguesEnregistrement dialogues);

private:
    // The control, its name and its place in twips, the slider's from its
    // frame, and its rank in the focus chain.
    struct Place {
        QWidget* controle;
        const char* nom;
        int gauche, haut, largeur, hauteur;
        int tabulation;
    };
    std::array<Place, 10> Places();

    // The window built in these steps, in this order.
    void PlaceControles();
    void NommePourLecteur();
    void EnchaineFocus();
    void PrepareControles();
    // Each gesture bound with its handler and what a screen reader is then
    // told of it, in that order (window/lecteur/DessinGestes.cpp).
    void LieGestes();
    void PrepareDepot();

    // the handlers: each changes the state it owns, then redraws
    void Form_Load();
    void ListeFichier_Click();
    void Rouge_Click();
    void Vert_Click();
    void Bleu_Click();
    void Curseur_Click();

    // the drawn picture taken away: the drawing area's menu, a copy to the
    // clipboard, a file saved (DessinImage.cpp)
    void CadreDessin_ContextMenu(const QPoint& place);
    void Copier_Click();
    void Enregistrer_Click();
    // another folder or picture opened from a dialog, as a drop does (DessinDepot.cpp)
    void Ouvrir_Click();
    // Why the picture was not saved there, in French; none once it is.
    std::optional<QString> RefusEnregistrement(const QString& chemin, const std::filesystem::path& vu);
    // The picture that the last pass drew whole, at the top-left corner of
    // the area; empty when there is none to take.
    void RetientDessinee(QSize dessinee);
    // The menu, its two actions and their keys, set up once.
    void PrepareMenuImage();

    // The two boxes' colours from the window's palette, readable on any
    // theme, set again whenever the theme changes.
    void CouleursDesBoites();
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    // One redraw of the chosen file, with the captions and brightness as they stand.
    void Charge();

    // What the folder's changes do to the list and the chosen file, when it
    // is followed, on F5, and on a drop (DessinSuivi.cpp, DessinDepot.cpp).
    void ActualiseEntrees(const std::vector<std::string>& noms);
    void RelitSiReecrit(const std::vector<std::string>& noms);
    void Relit();
    // The chosen file drawn again, as a new click on it, and told as such.
    void RelitChoisi();
    void LaisseSuivi();
    void Ouvre(const Destination& destination);
    // Nothing chosen any more: the area grey, the size empty, this message.
    void Abandonne(const QString& message);

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // the message's text at start, and once a drop has left nothing chosen
    static inline const QString Invite = QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits...");

    // first, before any control is made: what a screen reader sees of them
    [[maybe_unused]] bool accessibles_ = InstalleAccessibles();

    // held open from before the list is read: the files are opened in it by
    // name, wherever the folder is moved meanwhile; a drop opens another
    std::filesystem::path chemin_;
    DossierOuvert dossier_;
    bool suivre_ = false;
    std::unique_ptr<SuiviDossier> suivi_;
    bool iconeDemandee_ = false; // the theme's icon is looked up after the first frame

    // in the order the window creates them; the slider lies in its frame.
    // No decorative view over the list: the page it would show sits at a
    // fixed Windows address, and over the list it would only hide entries.
    QGroupBox Cadre;
    Glissiere Curseur;
    CadreImage CadreDessin;
    ListeDossier ListeFichier;
    QLineEdit Message;
    QLineEdit Taille;
    BoutonClic Bleu;
    BoutonClic Vert;
    BoutonClic Rouge;
    QLabel Label1;

    // what the switches and the slider showed at the last pass
    Reglages reglages_;
    // the bytes and settings of the last pass, and a point of them told
    // under the pointer or the cross
    ImageLue lue_;
    // the chosen file laid open in a window of its own, which builds
    // nothing while it is closed; it marks the point told below, and goes
    // after it
    FenetreAnatomie anatomie_{this, dossier_, lue_};
    InspecteurPoint inspecteur_{CadreDessin, lue_, ListeFichier, *this};

    // the boxes' texts of each pass, told to a screen reader on the chosen entry
    AnnonceChoix annonce_{ListeFichier};
    QShortcut F5; // reads the folder again

    QSize dessinee_;
    // the drawing area's menu, its entries greyed while nothing is drawn,
    // and their keys anywhere in the window, which do nothing then
    QMenu MenuCadre;
    QAction Copier;
    QAction Enregistrer;
    QAction Ouvrir;
    QShortcut ToucheCopier;      // Ctrl+C
    QShortcut ToucheEnregistrer; // Ctrl+S
    QShortcut ToucheOuvrir;      // Ctrl+O
    QShortcut MenuClavier;       // Shift+F10 and the Menu key on the drawing area
    DialoguesEnregistrement dialogues_ = DialoguesQt();
    QString dossierEnregistre_; // the last folder saved into, since the start
    // the answer to a copy, a save, the chosen file gone
    AvisPassager avis_{CadreDessin};

    // Ctrl+I and the drawing area's menu open the file's anatomy
    void PrepareAnatomie();
};
