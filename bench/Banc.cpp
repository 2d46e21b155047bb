/*
 * Writes a square bitmap of side CoteSurface into a new temporary folder and holds that folder
 * open; the destructor closes it, then removes it.
 */
#include "bench/Banc.h"

#include "tests/picture/FabriqueBmp.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

FichierBanc::FichierBanc()
{
    std::string modele = (std::filesystem::temp_directory_path() / "dessin-banc-XXXXXX").string();
    // mkdtemp replaces the X's in place, so modele names the folder only after this call.
    if (::mkdtemp(modele.data()) == nullptr)
        throw std::runtime_error("cannot create a folder in " + std::filesystem::temp_directory_path().string());
    dossier_ = modele;
    nom_ = "banc.bmp";
    chemin_ = dossier_ / nom_;
    const auto octets = FabriqueBmp(
        {.largeur = CoteSurface, .hauteur = CoteSurface, .pixels = Bariole(CoteSurface, CoteSurface)});
    Ecrit(chemin_.string(), octets);
    taille_ = octets.size();
    ouvert_ = std::make_unique<DossierOuvert>(dossier_);
    if (ouvert_->Descripteur() < 0)
        throw std::runtime_error("cannot open " + dossier_.string());
}

FichierBanc::~FichierBanc()
{
    ouvert_.reset();
    // With an error_code, a failed removal does not throw from the destructor.
    std::error_code ignoree;
    std::filesystem::remove_all(dossier_, ignoree);
}
