#pragma once

#include "picture/Anatomie.h"
#include "picture/Couleur.h"
#include "picture/LecteurFichier.h"
#include "picture/PlaceOctets.h"
#include "picture/Reglages.h"
#include "picture/VerifieEntete.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

// What one drawn point is made of: where its bytes lie in the file, their
// values as the file holds them, and the colour that the pass made of them.
struct PointLu {
    int x;
    int y;
    PlaceOctets place;
    std::uint8_t bleu; // the file's three bytes, in file order
    std::uint8_t vert;
    std::uint8_t rouge;
    Couleur affiche; // after the switches and the brightness
};

// The bytes of the last pass and its settings, kept so that a point of
// what it drew can be told without reading the file again: a file changed
// since still tells what is drawn. When the whole file came in the reader's
// first block, that block is kept as it is; otherwise each row is copied as
// the pass takes it.
class ImageLue {
public:
    ImageLue() = default;
    ImageLue(const ImageLue&) = delete;
    ImageLue& operator=(const ImageLue&) = delete;

    // Nothing drawn: no point is told.
    void Oublie();

    // A pass draws this header with these settings; `copie`: its rows will
    // not stay where the reader hands them out.
    void Commence(const Entete& entete, const Reglages& reglages, bool copie);

    // The next stored row, as the pass takes it, to be copied; rows left
    // in the reader's buffer need not be shown.
    void Rangee(std::span<const std::byte> rangee)
    {
        // a picture 0 wide has rows of no byte, and nowhere to copy them
        const std::size_t taille = std::min(rangee.size(), longueur_);
        if (rangees_ < entete_.hauteur && taille > 0)
            std::memcpy(copies_.data() + static_cast<std::size_t>(rangees_) * pas_, rangee.data(), taille);
        ++rangees_;
    }

    bool Copie() const { return copie_; }

    // The pass has ended; `fichier`: the reader's first block, which holds
    // the rows unless they were copied. With neither, nothing is kept.
    void Finit(std::optional<LecteurFichier::Octets> fichier);

    // The picture's size as its header gave it; 0 x 0 when nothing is kept.
    int Largeur() const { return tientRangees_ ? entete_.largeur : 0; }
    int Hauteur() const { return tientRangees_ ? entete_.hauteur : 0; }

    // Point (x, y) of the drawing area, when the last pass drew it.
    std::optional<PointLu> Point(int x, int y) const;

    // The last pass's file as its first block brought it, from byte 0, and
    // the file's size then; kept for a refused header too. Empty when a
    // later block was read over it, or nothing is kept.
    std::span<const std::byte> Fichier() const { return fichier_ ? fichier_->Contenu() : std::span<const std::byte>{}; }
    std::uint64_t TailleFichier() const { return fichier_ ? fichier_->Taille() : 0; }

    // That file laid open, from those bytes, with no second read; nothing
    // when they were not kept.
    std::optional<Anatomie> Decrit() const;

private:
    bool tientRangees_ = false;
    bool commence_ = false; // since Oublie, a pass has begun drawing
    Entete entete_{};
    Reglages reglages_;
    bool copie_ = false;
    int rangees_ = 0;          // stored rows drawn
    std::size_t longueur_ = 0; // bytes of a row's pixels
    std::size_t pas_ = 0;      // and with its padding
    std::uint64_t base_ = 0;   // the file's byte at octets_[0]
    std::span<const std::byte> octets_;
    std::optional<LecteurFichier::Octets> fichier_;
    std::vector<std::byte> copies_; // laid out as the file's pixel array, padding left 0
};
