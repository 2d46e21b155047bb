// The drawn picture taken away from the window: copied to the clipboard or
// saved to a file, from its keys or the drawing area's menu.

#include "window/Dessin.h"

#include "dossier/EcritureRemplace.h"
#include "dossier/NomPropose.h"
#include "window/image/EnregistreImage.h"
#include "window/image/FormatEnregistre.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>

#include <algorithm>
#include <optional>

void Dessin::RemplaceDialogues(DialoguesEnregistrement dialogues)
{
    dialogues_ = std::move(dialogues);
}

void Dessin::PrepareMenuImage()
{
    // the entries show the window's keys, which act while the menu is open too
    Copier.setText(QStringLiteral("Copier l'image"));
    Copier.setShortcut(ToucheCopier.key());
    Enregistrer.setText(QStringLiteral("Enregistrer l'image sous…"));
    Enregistrer.setShortcut(ToucheEnregistrer.key());
    Ouvrir.setText(QStringLiteral("Ouvrir un dossier ou une image…"));
    Ouvrir.setShortcut(ToucheOuvrir.key());
    MenuCadre.addAction(&Copier);
    MenuCadre.addAction(&Enregistrer);
    MenuCadre.addAction(&Ouvrir);
    connect(&Copier, &QAction::triggered, this, &Dessin::Copier_Click);
    connect(&Enregistrer, &QAction::triggered, this, &Dessin::Enregistrer_Click);
    connect(&Ouvrir, &QAction::triggered, this, &Dessin::Ouvrir_Click);
    connect(&ToucheOuvrir, &QShortcut::activated, this, &Dessin::Ouvrir_Click);
    // Ctrl+C always copies the picture, never the list's entry, as the
    // list would with the focus on it
    connect(&ToucheCopier, &QShortcut::activated, this, &Dessin::Copier_Click);
    connect(&ToucheEnregistrer, &QShortcut::activated, this, &Dessin::Enregistrer_Click);

    // a right click; the keyboard's own ways while the area has the focus
    CadreDessin.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&CadreDessin, &QWidget::customContextMenuRequested, this, &Dessin::CadreDessin_ContextMenu);
    MenuClavier.setKeys({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    MenuClavier.setContext(Qt::WidgetShortcut);
    connect(&MenuClavier, &QShortcut::activated, this, [this] {
        // at the cross the keys move; else over the middle of the picture,
        // or of the area when none is drawn
        const QRect dessin = dessinee_.isEmpty() ? CadreDessin.rect() : QRect(QPoint(0, 0), dessinee_);
        CadreDessin_ContextMenu(CadreDessin.Croix().value_or(dessin.center()));
        // and it stands on its first entry that can be run, which a screen
        // reader then says, as desktops' menus opened by the keyboard do
        const QList<QAction*> entrees = MenuCadre.actions();
        const auto premiere = std::find_if(entrees.begin(), entrees.end(), [](const QAction* entree) {
            return entree->isEnabled() && entree->isVisible() && !entree->isSeparator();
        });
        if (premiere != entrees.end())
            MenuCadre.setActiveAction(*premiere);
    });
    RetientDessinee({});
}

void Dessin::RetientDessinee(QSize dessinee)
{
    dessinee_ = dessinee;
    Copier.setEnabled(!dessinee.isEmpty());
    Enregistrer.setEnabled(!dessinee.isEmpty());
}

void Dessin::CadreDessin_ContextMenu(const QPoint& place)
{
    // shown even with nothing drawn, both actions greyed, so that the user
    // sees what would be there
    MenuCadre.popup(CadreDessin.mapToGlobal(place));
}

void Dessin::Copier_Click()
{
    if (dessinee_.isEmpty()) {
        avis_.Dit(QStringLiteral("Aucune image à copier"));
        return;
    }
    QGuiApplication::clipboard()->setImage(ImageDessinee(CadreDessin.Surface(), dessinee_));
    avis_.Dit(QStringLiteral("Image copiée : %1 x %2").arg(dessinee_.width()).arg(dessinee_.height()));
}

// Asked again on the same name after a failure, until the picture is saved
// or the user gives up; in the folder last saved into.
void Dessin::Enregistrer_Click()
{
    const std::optional<std::filesystem::path> nom = ListeFichier.NomChoisi();
    if (dessinee_.isEmpty() || !nom) {
        avis_.Dit(QStringLiteral("Aucune image à enregistrer"));
        return;
    }
    QString propose = QFile::decodeName(QByteArray::fromStdString(NomPropose(nom->native(), reglages_)));
    QString dossier = dossierEnregistre_.isEmpty() ? QFile::decodeName(QByteArray::fromStdString(chemin_.native()))
                                                   : dossierEnregistre_;
    for (;;) {
        const QString choisi = dialogues_.chemin(this, dossier, propose);
        if (choisi.isEmpty())
            return;
        const QString chemin = AvecSuffixe(choisi);
        const std::optional<QString> refus = RefusEnregistrement(chemin, *nom);
        if (!refus) {
            dossierEnregistre_ = QFileInfo(chemin).absolutePath();
            avis_.Dit(QStringLiteral("Enregistrée dans « %1 »").arg(QDir::toNativeSeparators(chemin)));
            return;
        }
        dialogues_.echec(this, *refus);
        dossier = QFileInfo(chemin).absolutePath();
        propose = QFileInfo(chemin).fileName();
    }
}

std::optional<QString> Dessin::RefusEnregistrement(const QString& chemin, const std::filesystem::path& vu)
{
    if (EstLeFichier(QFile::encodeName(chemin).toStdString(), dossier_.Descripteur(), vu))
        return QStringLiteral("« %1 » est l'image affichée : elle ne sera pas remplacée. Choisissez un autre nom.")
            .arg(QDir::toNativeSeparators(chemin));
    if (const std::optional<QString> raison = EnregistreImage(CadreDessin.Surface(), dessinee_, chemin))
        return QStringLiteral("L'image n'a pas été enregistrée dans « %1 » : %2.")
            .arg(QDir::toNativeSeparators(chemin), *raison);
    return std::nullopt;
}
