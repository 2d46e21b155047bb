#include "window/image/ImageEmportee.h"

#include "dossier/EcritureRemplace.h"
#include "dossier/NomPropose.h"
#include "window/image/EnregistreImage.h"
#include "window/image/FormatEnregistre.h"
#include "window/liste/ListeDossier.h"
#include "window/suivi/DossierAffiche.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

ImageEmportee::ImageEmportee(CadreImage& cadre, const ListeDossier& liste, const DossierAffiche& dossier,
                             const Reglages& reglages, QWidget& fenetre)
    : cadre_(cadre),
      liste_(liste),
      dossier_(dossier),
      reglages_(reglages),
      fenetre_(fenetre),
      MenuCadre(&fenetre), // a popup of the window's, on Wayland too
      MenuClavier(&cadre),
      avis_(cadre)
{
    // Ctrl+C always copies the picture, never the list's entry, as the
    // list would with the focus on it
    Copier = &AjouteEntree(QStringLiteral("Copier l'image"), QKeySequence::keyBindings(QKeySequence::Copy),
                           [this] { Copier_Click(); });
    Enregistrer = &AjouteEntree(QStringLiteral("Enregistrer l'image sous…"),
                                QKeySequence::keyBindings(QKeySequence::Save), [this] { Enregistrer_Click(); });

    // a right click; the keyboard's own ways while the area has the focus
    cadre_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&cadre_, &QWidget::customContextMenuRequested, this, &ImageEmportee::CadreDessin_ContextMenu);
    MenuClavier.setKeys({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    MenuClavier.setContext(Qt::WidgetShortcut);
    connect(&MenuClavier, &QShortcut::activated, this, &ImageEmportee::MenuAuClavier);
    RetientDessinee({});
}

QAction& ImageEmportee::AjouteEntree(const QString& texte, const QList<QKeySequence>& touches,
                                     const std::function<void()>& fait)
{
    // the entry shows the window's keys, which act while the menu is open too
    QAction* entree = MenuCadre.addAction(texte);
    entree->setShortcut(touches.value(0));
    connect(entree, &QAction::triggered, this, fait);
    auto* raccourci = new QShortcut(&fenetre_);
    raccourci->setKeys(touches);
    connect(raccourci, &QShortcut::activated, this, fait);
    return *entree;
}

void ImageEmportee::AjouteSeparateur()
{
    MenuCadre.addSeparator();
}

void ImageEmportee::RemplaceDialogues(DialoguesEnregistrement dialogues)
{
    dialogues_ = std::move(dialogues);
}

void ImageEmportee::Dit(const QString& texte)
{
    avis_.Dit(texte);
}

void ImageEmportee::RetientDessinee(QSize dessinee)
{
    dessinee_ = dessinee;
    Copier->setEnabled(!dessinee.isEmpty());
    Enregistrer->setEnabled(!dessinee.isEmpty());
}

void ImageEmportee::CadreDessin_ContextMenu(const QPoint& place)
{
    // shown even with nothing drawn, both actions greyed, so that the user
    // sees what would be there
    MenuCadre.popup(cadre_.mapToGlobal(place));
}

void ImageEmportee::MenuAuClavier()
{
    // at the cross the keys move; else over the middle of the picture, or
    // of the area when none is drawn
    const QRect dessin = dessinee_.isEmpty() ? cadre_.rect() : QRect(QPoint(0, 0), dessinee_);
    CadreDessin_ContextMenu(cadre_.Croix().value_or(dessin.center()));
    // and it stands on its first entry that can be run, which a screen
    // reader then says, as desktops' menus opened by the keyboard do
    const QList<QAction*> entrees = MenuCadre.actions();
    const auto premiere = std::find_if(entrees.begin(), entrees.end(), [](const QAction* entree) {
        return entree->isEnabled() && entree->isVisible() && !entree->isSeparator();
    });
    if (premiere != entrees.end())
        MenuCadre.setActiveAction(*premiere);
}

void ImageEmportee::Copier_Click()
{
    if (dessinee_.isEmpty()) {
        avis_.Dit(QStringLiteral("Aucune image à copier"));
        return;
    }
    QGuiApplication::clipboard()->setImage(ImageDessinee(cadre_.Surface(), dessinee_));
    avis_.Dit(QStringLiteral("Image copiée : %1 x %2").arg(dessinee_.width()).arg(dessinee_.height()));
}

// Asked again on the same name after a failure, until the picture is saved
// or the user gives up; in the folder last saved into.
void ImageEmportee::Enregistrer_Click()
{
    const std::optional<std::filesystem::path> nom = liste_.NomChoisi();
    if (dessinee_.isEmpty() || !nom) {
        avis_.Dit(QStringLiteral("Aucune image à enregistrer"));
        return;
    }
    QString propose = QFile::decodeName(QByteArray::fromStdString(NomPropose(nom->native(), reglages_)));
    QString dossier = dossierEnregistre_.isEmpty()
                          ? QFile::decodeName(QByteArray::fromStdString(dossier_.Chemin().native()))
                          : dossierEnregistre_;
    for (;;) {
        const QString choisi = dialogues_.chemin(&fenetre_, dossier, propose);
        if (choisi.isEmpty())
            return;
        const QString chemin = AvecSuffixe(choisi);
        const std::optional<QString> refus = RefusEnregistrement(chemin, *nom);
        if (!refus) {
            dossierEnregistre_ = QFileInfo(chemin).absolutePath();
            avis_.Dit(QStringLiteral("Enregistrée dans « %1 »").arg(QDir::toNativeSeparators(chemin)));
            return;
        }
        dialogues_.echec(&fenetre_, *refus);
        dossier = QFileInfo(chemin).absolutePath();
        propose = QFileInfo(chemin).fileName();
    }
}

std::optional<QString> ImageEmportee::RefusEnregistrement(const QString& chemin, const std::filesystem::path& vu)
{
    if (EstLeFichier(QFile::encodeName(chemin).toStdString(), dossier_.Dossier().Descripteur(), vu))
        return QStringLiteral("« %1 » est l'image affichée : elle ne sera pas remplacée. Choisissez un autre nom.")
            .arg(QDir::toNativeSeparators(chemin));
    if (const std::optional<QString> raison = EnregistreImage(cadre_.Surface(), dessinee_, chemin))
        return QStringLiteral("L'image n'a pas été enregistrée dans « %1 » : %2.")
            .arg(QDir::toNativeSeparators(chemin), *raison);
    return std::nullopt;
}
