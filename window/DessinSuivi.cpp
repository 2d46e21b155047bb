// The window when its folder changes: followed (--suivre), read again on F5,
// or gone.

#include "Dessin.h"

#include "NomLisible.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

void Dessin::Suit()
{
    suivre_ = true;
    suivi_ = std::make_unique<SuiviDossier>(dossier_, this);
    if (!suivi_->Suit()) {
        const std::string ligne = "dessin : le dossier « " + NomLisible(chemin_.native()).toStdString()
                                  + " » ne sera pas suivi : " + suivi_->Empechement().toStdString() + "\n";
        std::fputs(ligne.c_str(), stderr);
        suivi_.reset();
        return;
    }
    connect(suivi_.get(), &SuiviDossier::NomsChanges, this, &Dessin::NomsChanges);
    connect(suivi_.get(), &SuiviDossier::NomsReecrits, this, &Dessin::NomsReecrits);
    connect(suivi_.get(), &SuiviDossier::DossierDisparu, this, &Dessin::Relit);
    // some changes were lost: only a new reading tells them
    connect(suivi_.get(), &SuiviDossier::EvenementsPerdus, this, &Dessin::Relit);
}

void Dessin::NomsChanges(const std::vector<std::string>& noms)
{
    const bool choisi = ListeFichier.NomChoisi().has_value();
    ListeFichier.Actualise(noms);
    if (choisi && !ListeFichier.NomChoisi())
        Abandonne({});
}

void Dessin::NomsReecrits(const std::vector<std::string>& noms)
{
    const std::optional<std::filesystem::path> nom = ListeFichier.NomChoisi();
    if (nom && std::find(noms.begin(), noms.end(), nom->native()) != noms.end())
        ListeFichier_Click(); // as a new click on it
}

// F5, a watch that lost some changes, and the folder deleted, which lists
// nothing any more
void Dessin::Relit()
{
    const bool choisi = ListeFichier.NomChoisi().has_value();
    ListeFichier.Relit();
    if (ListeFichier.NomChoisi())
        ListeFichier_Click(); // as a new click on it
    else if (choisi)
        Abandonne({});
}

void Dessin::Abandonne(const QString& message)
{
    CadreDessin.Surface().Efface();
    CadreDessin.update();
    lue_.Oublie();
    PointsApresPasse();
    Taille.clear();
    Message.setText(message);
}
