#include "window/image/DialoguesQt.h"

#include "window/image/FormatEnregistre.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Waits, a quarter of a second at most, for the window manager to make the
// window active, the user's keys kept for after: what the gesture then
// tells a screen reader comes from the active window, which Orca listens to.
void AttendActive(QWidget& fenetre)
{
    if (fenetre.isActiveWindow())
        return;
    QEventLoop boucle;
    QTimer::singleShot(250, &boucle, &QEventLoop::quit);
    QObject::connect(qApp, &QApplication::focusChanged, &boucle, [&] {
        if (fenetre.isActiveWindow())
            boucle.quit();
    });
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

// Once a dialog has closed, its window active again with the control that
// had the focus: a window manager does not always give it back (openbox
// leaves none active at times once a dialog and its question close).
class RendFocus {
public:
    explicit RendFocus(QWidget* parent) : fenetre_(parent->window()), controle_(fenetre_->focusWidget()) {}
    ~RendFocus()
    {
        if (!fenetre_)
            return;
        fenetre_->activateWindow();
        if (controle_)
            controle_->setFocus(Qt::ActiveWindowFocusReason);
        AttendActive(*fenetre_);
    }
    RendFocus(const RendFocus&) = delete;
    RendFocus& operator=(const RendFocus&) = delete;

private:
    QPointer<QWidget> fenetre_;
    QPointer<QWidget> controle_;
};

// Whether the user lets the file be replaced, for a name that the viewer
// completed after the dialog had it (its own question covers what was typed).
bool Remplace(QWidget* parent, const QString& chemin)
{
    return QMessageBox::question(
               parent, QStringLiteral("Enregistrer l'image sous"),
               QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(QFileInfo(chemin).fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// The window's own dialog of that name, made once and kept for as long as
// the window lives: a screen reader that asks after a dialog it was shown
// finds it there, closed, rather than gone. Null until made.
QFileDialog* Garde(QWidget* parent, const QString& nom)
{
    return parent->window()->findChild<QFileDialog*>(nom, Qt::FindDirectChildrenOnly);
}

QFileDialog& DialogueEnregistrement(QWidget* parent)
{
    const QString nom = QStringLiteral("DialogueEnregistrement");
    if (QFileDialog* garde = Garde(parent, nom))
        return *garde;
    auto* dialogue = new QFileDialog(parent->window(), QStringLiteral("Enregistrer l'image sous"));
    dialogue->setObjectName(nom);
    dialogue->setAcceptMode(QFileDialog::AcceptSave);
    dialogue->setFileMode(QFileDialog::AnyFile);
    QString patrons = SuffixesPris();
    patrons.replace(QStringLiteral("."), QStringLiteral("*.")).remove(QLatin1Char(','));
    dialogue->setNameFilter(QStringLiteral("Images (%1)").arg(patrons));
    // a name typed without a suffix is saved as a bitmap that the list shows
    dialogue->setDefaultSuffix(QStringLiteral("bmp"));
    return *dialogue;
}

QString DemandeChemin(QWidget* parent, const QString& dossier, const QString& nom)
{
    const RendFocus rend(parent);
    QFileDialog& dialogue = DialogueEnregistrement(parent);
    QString offert = nom;
    for (;;) {
        dialogue.setDirectory(dossier);
        dialogue.selectFile(QDir(dossier).filePath(offert));
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return {};
        const QString choisi = dialogue.selectedFiles().constFirst();
        QString chemin = AvecSuffixe(choisi);
        if (chemin == choisi || !QFileInfo::exists(chemin) || Remplace(&dialogue, chemin))
            return chemin;
        offert = QFileInfo(chemin).fileName();
    }
}

void DitEchec(QWidget* parent, const QString& texte)
{
    const RendFocus rend(parent);
    QMessageBox::warning(parent, QStringLiteral("Dessin"), texte);
}

// A picture, chosen as in any file dialog, or the folder shown, by a
// button of its own; the folder so chosen is kept in the dialog's property
// "dossierChoisi".
QFileDialog& DialogueOuverture(QWidget* parent)
{
    const QString nom = QStringLiteral("DialogueOuverture");
    if (QFileDialog* garde = Garde(parent, nom))
        return *garde;
    auto* dialogue = new QFileDialog(parent->window(), QStringLiteral("Ouvrir un dossier ou une image"));
    dialogue->setObjectName(nom);
    dialogue->setOption(QFileDialog::DontUseNativeDialog); // for the folder's button
    dialogue->setAcceptMode(QFileDialog::AcceptOpen);
    dialogue->setFileMode(QFileDialog::ExistingFile);
    dialogue->setNameFilters({QStringLiteral("Images (*.bmp *.gif *.jpg)"), QStringLiteral("Tous les fichiers (*)")});
    if (auto* boutons = dialogue->findChild<QDialogButtonBox*>()) {
        QPushButton* ceDossier = boutons->addButton(QStringLiteral("Ouvrir ce &dossier"), QDialogButtonBox::ActionRole);
        QObject::connect(ceDossier, &QPushButton::clicked, dialogue, [dialogue] {
            dialogue->setProperty("dossierChoisi", dialogue->directory().absolutePath());
            static_cast<QDialog*>(dialogue)->done(QDialog::Accepted);
        });
    }
    return *dialogue;
}

QString DemandeOuverture(QWidget* parent, const QString& dossier)
{
    const RendFocus rend(parent);
    QFileDialog& dialogue = DialogueOuverture(parent);
    dialogue.setProperty("dossierChoisi", QString());
    dialogue.setDirectory(dossier);
    dialogue.selectFile(QString());
    if (dialogue.exec() != QDialog::Accepted)
        return {};
    QString dossierChoisi = dialogue.property("dossierChoisi").toString();
    if (!dossierChoisi.isEmpty())
        return dossierChoisi;
    return dialogue.selectedFiles().isEmpty() ? QString() : dialogue.selectedFiles().constFirst();
}

} // namespace

DialoguesEnregistrement DialoguesQt()
{
    return {.chemin = DemandeChemin, .echec = DitEchec, .ouvre = DemandeOuverture};
}
