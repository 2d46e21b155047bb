// The window when its folder changes: followed (--suivre), read again on F5,
// or gone.

#include "window/Dessin.h"

#include "dossier/Destination.h"
#include "dossier/NomLisible.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// One line on standard error: what becomes of the folder's following, and why.
void DitSuivi(const std::filesystem::path& dossier, const char* devenir, const QString& raison)
{
    const std::string ligne = "dessin : le dossier « " + NomLisible(dossier.native()).toStdString() + " » " + devenir
                              + " : " + raison.toStdString() + "\n";
    std::fputs(ligne.c_str(), stderr);
}

} // namespace

void Dessin::CommenceSuivi()
{
    suivre_ = true;
    suivi_ = std::make_unique<SuiviDossier>(dossier_, this);
    if (!suivi_->Actif()) {
        DitSuivi(chemin_, "ne sera pas suivi", suivi_->Empechement());
        suivi_.reset();
        return;
    }
    connect(suivi_.get(), &SuiviDossier::EntreesChangees, this, &Dessin::ActualiseEntrees);
    connect(suivi_.get(), &SuiviDossier::NomsReecrits, this, &Dessin::RelitSiReecrit);
    connect(suivi_.get(), &SuiviDossier::DossierDisparu, this, &Dessin::Relit);
    // some changes were lost: only a new reading tells them
    connect(suivi_.get(), &SuiviDossier::EvenementsPerdus, this, &Dessin::Relit);
    connect(suivi_.get(), &SuiviDossier::SuiviInterrompu, this, &Dessin::LaisseSuivi);
}

// The list stays as it is, as without following; F5 still reads the folder,
// and a drop's folder is followed again.
void Dessin::LaisseSuivi()
{
    DitSuivi(chemin_, "n'est plus suivi", suivi_->Empechement());
    suivi_.release()->deleteLater(); // this runs within its signal
}

void Dessin::ActualiseEntrees(const std::vector<std::string>& noms)
{
    const std::optional<std::filesystem::path> choisi = ListeFichier.NomChoisi();
    ListeFichier.Actualise(noms);
    if (choisi && !ListeFichier.NomChoisi()) {
        Abandonne({});
        avis_.Dit(QStringLiteral("%1 a disparu du dossier").arg(NomLisible(choisi->native())));
    }
}

void Dessin::RelitSiReecrit(const std::vector<std::string>& noms)
{
    const std::optional<std::filesystem::path> nom = ListeFichier.NomChoisi();
    if (nom && std::find(noms.begin(), noms.end(), nom->native()) != noms.end())
        RelitChoisi();
}

// F5, a watch that lost some changes, and the folder deleted, which lists
// nothing any more. Once the folder held was deleted and another made at its
// path, that one is opened, and followed, as a drop of it would.
void Dessin::Relit()
{
    if (DossierRefaitA(dossier_.Descripteur(), chemin_)) {
        const std::optional<std::filesystem::path> nom = ListeFichier.NomChoisi();
        Destination destination = DestinationDe(chemin_);
        if (destination.refus == Destination::Refus::Aucun) {
            if (nom)
                destination.nom = nom->native();
            Ouvre(destination);
            return;
        }
    }
    const bool choisi = ListeFichier.NomChoisi().has_value();
    ListeFichier.Relit();
    if (ListeFichier.NomChoisi())
        RelitChoisi();
    else if (choisi)
        Abandonne({});
}

void Dessin::Abandonne(const QString& message)
{
    CadreDessin.Surface().Efface();
    RetientDessinee({});
    CadreDessin.update();
    lue_.Oublie();
    inspecteur_.ApresPasse();
    anatomie_.Passe(std::nullopt);
    Taille.clear();
    Message.setText(message);
}
