#include "Banc.h"

#include "FabriqueBmp.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

FichierBanc::FichierBanc()
{
    std::string modele = (std::filesystem::temp_directory_path() / "dessin-banc-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr)
        throw std::runtime_error("cannot create a folder in " + std::filesystem::temp_directory_path().string());
    dossier_ = modele;
    chemin_ = dossier_ / "banc.bmp";
    const auto octets = FabriqueBmp({.largeur = CoteSurface, .hauteur = CoteSurface,
                                     .pixels = Bariole(CoteSurface, CoteSurface)});
    Ecrit(chemin_.string(), octets);
    taille_ = octets.size();
}

FichierBanc::~FichierBanc()
{
    std::error_code ignoree;
    std::filesystem::remove_all(dossier_, ignoree);
}
