#pragma once

#include "window/Accessibles.h"
#include "window/controles/BoutonClic.h"
#include "window/controles/CadreImage.h"
#include "window/controles/DialoguesEnregistrement.h"
#include "window/image/ImageEmportee.h"
#include "window/lecteur/AnnonceChoix.h"
#ifndef Q_MOC_RUN // the moc of Qt 6.4 cannot parse <concepts>
#include "picture/ImageLue.h"
#endif
#include "window/anatomie/FenetreAnatomie.h"
#include "window/controles/Glissiere.h"
#include "window/liste/ListeDossier.h"
#include "window/point/InspecteurPoint.h"
#include "window/suivi/DossierAffiche.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QWidget>

#include <array>
#include <filesystem>
#include <string_view>

// The viewer's only window. It lists the pictures of the folder it is given,
// and every choice on it redraws the chosen file from disk.
class Dessin final : public QWidget, private FenetreDuDossier {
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
    // The drawing area's menu: what it takes from the picture, then the
    // other rooms' entries, in this order.
    void PrepareMenuImage();
    // Ctrl+I and the drawing area's menu open the file's anatomy, bound to
    // the point inspector's cross.
    void PrepareAnatomie();

    // the handlers: each changes the state it owns, then redraws
    void Form_Load();
    void ListeFichier_Click();
    void Rouge_Click();
    void Vert_Click();
    void Bleu_Click();
    void Curseur_Click();

    // The two boxes' colours from the window's palette, readable on any
    // theme, set again whenever the theme changes.
    void CouleursDesBoites();
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    // One redraw of the chosen file, with the captions and brightness as they stand.
    void Charge();

    // What the folder shown asks of the window (DossierAffiche.h).
    ListeDossier& Liste() override;
    void RelitChoisi() override; // window/lecteur/DessinGestes.cpp
    void Abandonne(const QString& message) override;
    void Dit(const QString& texte) override;

    // first, before any control is made: what a screen reader sees of them
    [[maybe_unused]] bool accessibles_ = InstalleAccessibles();

    // the folder listed, held open from before the list is read, its drops,
    // F5 and its following
    DossierAffiche dossier_;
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
    FenetreAnatomie anatomie_{this, dossier_.Dossier(), lue_};
    InspecteurPoint inspecteur_{CadreDessin, lue_, ListeFichier, *this};

    // the boxes' texts of each pass, told to a screen reader on the chosen entry
    AnnonceChoix annonce_{ListeFichier};
    // the drawing area's menu, copy, save, and the answer to each
    ImageEmportee image_{CadreDessin, ListeFichier, dossier_, reglages_, *this};
};
