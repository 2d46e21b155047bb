// The window when a file manager drops a file or a folder on it.

#include "window/Dessin.h"

#include "dossier/Destination.h"
#include "dossier/DestinationDeposee.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>

#include <optional>

// As `dessin PATH` would have opened it; the switches, the brightness, the
// slider and the enabled flags stay as they are.
void Dessin::Ouvre(const Destination& destination)
{
    suivi_.reset();
    chemin_ = destination.dossier;
    dossier_ = DossierOuvert(destination.dossier);
    ListeFichier.Remplit();
    Abandonne(Invite);
    if (suivre_)
        CommenceSuivi();
    if (destination.nom)
        ListeFichier.ChoisitNom(*destination.nom);
}

void Dessin::Ouvrir_Click()
{
    if (!dialogues_.ouvre)
        return;
    const QString choisi = dialogues_.ouvre(this, QFile::decodeName(QByteArray::fromStdString(chemin_.native())));
    if (choisi.isEmpty())
        return;
    const Destination destination = DestinationDe(QFile::encodeName(choisi).toStdString());
    if (destination.refus == Destination::Refus::Aucun) {
        Ouvre(destination);
        return;
    }
    const QString raison = destination.refus == Destination::Refus::Absent
                               ? QStringLiteral("il n'existe plus")
                               : QStringLiteral("son dossier ne se lit pas");
    dialogues_.echec(this,
                     QStringLiteral("« %1 » n'a pas été ouvert : %2.").arg(QDir::toNativeSeparators(choisi), raison));
}

// A drag that names nothing this window can list shows no drop cursor.
void Dessin::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void Dessin::dragMoveEvent(QDragMoveEvent* event)
{
    if (DestinationDeposee(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Dessin::dropEvent(QDropEvent* event)
{
    // looked at again: the folder may have gone during the drag
    const std::optional<Destination> destination = DestinationDeposee(*event->mimeData());
    if (!destination) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Ouvre(*destination);
}
