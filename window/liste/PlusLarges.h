#pragma once

#include "dossier/NomsDossier.h"

#include <QFont>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How wide a name reads in a face, by the advances of its characters taken
// one by one. Kerning and shaping move a name by a pixel or two, so the
// widest by this measure are among the widest the style measures. A
// character outside the Latin blocks counts as wide as the widest it could
// read as, so that no name is thought narrower than it is.
class AvancesNoms {
public:
    explicit AvancesNoms(const QFont& police);
    qreal Largeur(std::string_view octets) const;

private:
    std::array<qreal, 0x250> latines_{}; // each character below U+0250 as it reads
    qreal octetEchappe_ = 0;             // a byte that is not UTF-8
    qreal autre_ = 0;                    // any other character
};

// The names whose rows are widest in a face, at most that many, kept up to
// date as names come and go without looking through the others again: a
// new name joins them when it is as wide as the narrowest of them, and one
// that goes leaves them. Only once half of them have gone does Epuises()
// ask for a new search.
class PlusLarges {
public:
    // Looks through every name.
    PlusLarges(const NomsDossier& noms, const QFont& police, std::size_t combien);

    // A name that came or went; true when the widest names changed.
    bool Vient(std::string_view nom);
    bool Part(std::string_view nom);

    // Too few are left to know the widest without a new search.
    bool Epuises() const { return !tous_ && largeurs_.size() < (combien_ + 1) / 2; }

    // The widest names, the widest first.
    std::vector<std::string> Noms() const;

private:
    using Largeur = std::pair<qreal, std::string>;

    AvancesNoms avances_;
    std::size_t combien_;
    std::vector<Largeur> largeurs_; // the widest first
    bool tous_;                     // every name is among them
};
