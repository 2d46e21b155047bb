#include "window/suivi/DossierAffiche.h"

#include "dossier/Destination.h"
#include "dossier/DestinationDeposee.h"
#include "dossier/NomLisible.h"
#include "window/controles/DialoguesEnregistrement.h"
#include "window/liste/ListeDossier.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// One line on standard error: what becomes of the folder's following, and why.
void DitSuivi(const std::filesystem::path& dossier, const char* devenir, const QString& raison)
{
    const std::string ligne = "dessin : le dossier « " + NomLisible(dossier.native()).toStdString() + " » " + devenir
                              + " : " + raison.toStdString() + "\n";
    std::fputs(ligne.c_str(), stderr);
}

// A drag that names nothing the window can list shows no drop cursor.
void AccepteSiListable(QDragMoveEvent& glisse)
{
    if (DestinationDeposee(*glisse.mimeData()))
        glisse.acceptProposedAction();
    else
        glisse.ignore();
}

} // namespace

DossierAffiche::DossierAffiche(const std::filesystem::path& chemin, QWidget& fenetre, FenetreDuDossier& rappels)
    : fenetre_(fenetre), rappels_(rappels), chemin_(chemin), dossier_(chemin), F5(QKeySequence(Qt::Key_F5), &fenetre)
{
    // F5; and the watch's own through RelitSiReecrit and Relit
    connect(&F5, &QShortcut::activated, this, &DossierAffiche::Relit);
    // a folder or a picture dropped from a file manager
    fenetre_.setAcceptDrops(true);
    fenetre_.installEventFilter(this);
}

DossierAffiche::~DossierAffiche()
{
    fenetre_.removeEventFilter(this);
}

void DossierAffiche::CommenceSuivi()
{
    suivre_ = true;
    suivi_ = std::make_unique<SuiviDossier>(dossier_, &fenetre_);
    if (!suivi_->Actif()) {
        DitSuivi(chemin_, "ne sera pas suivi", suivi_->Empechement());
        suivi_.reset();
        return;
    }
    connect(suivi_.get(), &SuiviDossier::EntreesChangees, this, &DossierAffiche::ActualiseEntrees);
    connect(suivi_.get(), &SuiviDossier::NomsReecrits, this, &DossierAffiche::RelitSiReecrit);
    connect(suivi_.get(), &SuiviDossier::DossierDisparu, this, &DossierAffiche::Relit);
    // some changes were lost: only a new reading tells them
    connect(suivi_.get(), &SuiviDossier::EvenementsPerdus, this, &DossierAffiche::Relit);
    connect(suivi_.get(), &SuiviDossier::SuiviInterrompu, this, &DossierAffiche::LaisseSuivi);
}

// The list stays as it is, as without following; F5 still reads the folder,
// and a drop's folder is followed again.
void DossierAffiche::LaisseSuivi()
{
    DitSuivi(chemin_, "n'est plus suivi", suivi_->Empechement());
    suivi_.release()->deleteLater(); // this runs within its signal
}

void DossierAffiche::ActualiseEntrees(const std::vector<std::string>& noms)
{
    ListeDossier& liste = rappels_.Liste();
    const std::optional<std::filesystem::path> choisi = liste.NomChoisi();
    liste.Actualise(noms);
    if (choisi && !liste.NomChoisi()) {
        rappels_.Abandonne({});
        rappels_.Dit(QStringLiteral("%1 a disparu du dossier").arg(NomLisible(choisi->native())));
    }
}

void DossierAffiche::RelitSiReecrit(const std::vector<std::string>& noms)
{
    const std::optional<std::filesystem::path> nom = rappels_.Liste().NomChoisi();
    if (nom && std::find(noms.begin(), noms.end(), nom->native()) != noms.end())
        rappels_.RelitChoisi();
}

// F5, a watch that lost some changes, and the folder deleted, which lists
// nothing any more. Once the folder held was deleted and another made at its
// path, that one is opened, and followed, as a drop of it would.
void DossierAffiche::Relit()
{
    ListeDossier& liste = rappels_.Liste();
    if (DossierRefaitA(dossier_.Descripteur(), chemin_)) {
        const std::optional<std::filesystem::path> nom = liste.NomChoisi();
        Destination destination = DestinationDe(chemin_);
        if (destination.refus == Destination::Refus::Aucun) {
            if (nom)
                destination.nom = nom->native();
            Ouvre(destination);
            return;
        }
    }
    const bool choisi = liste.NomChoisi().has_value();
    liste.Relit();
    if (liste.NomChoisi())
        rappels_.RelitChoisi();
    else if (choisi)
        rappels_.Abandonne({});
}

// As `dessin PATH` would have opened it; the switches, the brightness, the
// slider and the enabled flags stay as they are.
void DossierAffiche::Ouvre(const Destination& destination)
{
    suivi_.reset();
    chemin_ = destination.dossier;
    dossier_ = DossierOuvert(destination.dossier);
    ListeDossier& liste = rappels_.Liste();
    liste.Remplit();
    rappels_.Abandonne(Invite);
    if (suivre_)
        CommenceSuivi();
    if (destination.nom)
        liste.ChoisitNom(*destination.nom);
}

void DossierAffiche::OuvreDemande(const DialoguesEnregistrement& dialogues)
{
    if (!dialogues.ouvre)
        return;
    const QString choisi = dialogues.ouvre(&fenetre_, QFile::decodeName(QByteArray::fromStdString(chemin_.native())));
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
    dialogues.echec(&fenetre_,
                    QStringLiteral("« %1 » n'a pas été ouvert : %2.").arg(QDir::toNativeSeparators(choisi), raison));
}

bool DossierAffiche::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != &fenetre_)
        return false;
    switch (evenement->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: AccepteSiListable(*static_cast<QDragMoveEvent*>(evenement)); return true;
    case QEvent::Drop: {
        auto* depot = static_cast<QDropEvent*>(evenement);
        // looked at again: the folder may have gone during the drag
        const std::optional<Destination> destination = DestinationDeposee(*depot->mimeData());
        if (!destination) {
            depot->ignore();
            return true;
        }
        depot->acceptProposedAction();
        Ouvre(*destination);
        return true;
    }
    default: return false;
    }
}
