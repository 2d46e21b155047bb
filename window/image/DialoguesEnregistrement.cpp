/*
 * Supplies a save's two dialogs as functions: one asks for a path, the other shows why a save
 * failed. Both block until closed, so a caller can loop over them.
 */
#include "window/image/DialoguesEnregistrement.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString DemandeChemin(QWidget* parent, const QString& dossier, const QString& nom)
{
    QFileDialog dialogue(parent, QStringLiteral("Enregistrer l'image sous"), dossier);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(QStringLiteral("Images Bitmap ou PNG (*.bmp *.png)"));
    // a name typed without a suffix is saved as a bitmap that the list shows
    dialogue.setDefaultSuffix(QStringLiteral("bmp"));
    dialogue.selectFile(QDir(dossier).filePath(nom));
    // Empty means that the user gave up, which ends the caller's loop.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}

void DitEchec(QWidget* parent, const QString& texte)
{
    // Returns once dismissed; the save then asks for a path again.
    QMessageBox::warning(parent, QStringLiteral("Enregistrer l'image"), texte);
}

} // namespace

DialoguesEnregistrement DialoguesQt()
{
    return {.chemin = DemandeChemin, .echec = DitEchec};
}
