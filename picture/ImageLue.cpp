#include "picture/ImageLue.h"

#include "picture/TransformeLigne.h"

#include <utility>

void ImageLue::Oublie()
{
    tientRangees_ = false;
    commence_ = false;
    copie_ = false;
    rangees_ = 0;
    octets_ = {};
    fichier_.reset(); // the reader's buffer goes back for the next pass
}

void ImageLue::Commence(const Entete& entete, const Reglages& reglages, bool copie)
{
    Oublie();
    commence_ = true;
    entete_ = entete;
    reglages_ = reglages;
    copie_ = copie;
    longueur_ = 3 * static_cast<std::size_t>(entete.largeur);
    pas_ = static_cast<std::size_t>(LongueurRangee(entete.largeur));
    if (copie_)
        copies_.assign(pas_ * static_cast<std::size_t>(entete.hauteur), std::byte{0});
}

void ImageLue::Finit(std::optional<LecteurFichier::Octets> fichier)
{
    if (!commence_) { // the header was refused: nothing drawn, the bytes kept to tell why
        Oublie();
        fichier_ = std::move(fichier);
        return;
    }
    if (copie_) {
        fichier_ = std::move(fichier); // the header, should the file be laid open
        octets_ = copies_;
        base_ = entete_.debutPixels;
        tientRangees_ = rangees_ > 0;
        return;
    }
    if (!fichier) { // a later block was read over the rows: a file that grew meanwhile
        Oublie();
        return;
    }
    fichier_ = std::move(fichier);
    octets_ = fichier_->Contenu();
    base_ = 0;
    // the pass drew every row whose pixels the file holds whole, the last
    // one perhaps without its padding
    const std::uint64_t fin = entete_.debutPixels + longueur_;
    if (longueur_ == 0 || octets_.size() < fin)
        rangees_ = 0;
    else
        rangees_ = static_cast<int>(
            std::min<std::uint64_t>((octets_.size() - fin) / pas_ + 1, static_cast<std::uint64_t>(entete_.hauteur)));
    tientRangees_ = rangees_ > 0;
}

std::optional<PointLu> ImageLue::Point(int x, int y) const
{
    if (!tientRangees_ || x < 0 || y < 0 || x >= entete_.largeur || y >= entete_.hauteur
        || RangStocke(entete_, y) >= rangees_)
        return std::nullopt;
    const PlaceOctets place = PlaceDuPoint(entete_, x, y);
    if (place.premier < base_ || place.dernier - base_ >= octets_.size())
        return std::nullopt;
    const auto* bvr = reinterpret_cast<const std::uint8_t*>(octets_.data() + (place.premier - base_));
    // the pass's own row function, over one point
    std::uint32_t affiche = 0;
    TransformeLigne(reglages_, DispositionCouleur)(bvr, &affiche, 1);
    return PointLu{.x = x, .y = y, .place = place, .bleu = bvr[0], .vert = bvr[1], .rouge = bvr[2], .affiche = affiche};
}

std::optional<Anatomie> ImageLue::Decrit() const
{
    if (!fichier_)
        return std::nullopt;
    return DecritOctets(fichier_->Contenu(), fichier_->Taille());
}
