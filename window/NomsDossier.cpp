/*
 * Keeps names end to end in one buffer, found by id through their start offsets, while ordre_
 * lists the ids in French order; a rank is a position in that list. Building from NomsBruts makes
 * the keys in parallel shares, sorts each share and merges them. Insere finds its place by binary
 * search, so it must compare exactly as the constructor does: by key, then by bytes.
 */
#include "NomsDossier.h"

#include "CollationFrancaise.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// Below this many names one core orders them sooner than several start.
constexpr std::size_t ParCoeur = 20000;

// The names' keys, one after the other, and where each starts.
struct Cles {
    // Keys are read with strcmp, so each needs its own ending zero byte here.
    std::string octets;
    // Holds one more entry than there are keys, so that Longueur also works for the last.
    std::vector<std::uint32_t> debuts;

    const char* Cle(std::uint32_t i) const { return octets.data() + debuts[i]; }
    std::size_t Longueur(std::uint32_t i) const { return debuts[i + 1] - debuts[i]; }
};

// One name to order: its key's first eight bytes, read as one number,
// settle most comparisons without reading the key itself.
struct Place {
    std::uint64_t debutCle;
    std::uint32_t id;
};

std::uint64_t HuitOctets(const char* cle, std::size_t longueur)
{
    // The first byte lands highest and missing bytes count as zero, so comparing the numbers
    // orders keys as strcmp does: the two bytes 41 42 (hex) give 4142000000000000.
    std::uint64_t debut = 0;
    for (std::size_t i = 0; i < 8; ++i)
        debut = debut << 8 | (i < longueur ? static_cast<unsigned char>(cle[i]) : 0u);
    return debut;
}

// Runs shares 0 to coeurs - 1 at once, share 0 on the calling thread. The jthreads join when
// destroyed, so all shares are done on return.
template <typename Travail>
void SurCoeurs(std::size_t coeurs, Travail travail)
{
    std::vector<std::jthread> fils;
    for (std::size_t c = 1; c < coeurs; ++c)
        fils.emplace_back(travail, c);
    travail(std::size_t{0});
}

} // namespace

NomsDossier::NomsDossier() : debuts_{0}, collation_(std::make_unique<CollationFrancaise>())
{
}
// Deleting the collator through its unique_ptr needs the complete type, which is included here.
NomsDossier::~NomsDossier() = default;
NomsDossier::NomsDossier(NomsDossier&&) noexcept = default;
NomsDossier& NomsDossier::operator=(NomsDossier&&) noexcept = default;

NomsDossier::NomsDossier(NomsBruts noms)
    : octets_(std::move(noms.octets)),
      debuts_(std::move(noms.debuts)),
      collation_(std::make_unique<CollationFrancaise>())
{
    // The starts include a closing one, so even an empty folder needs one entry; with none, this
    // would wrap around.
    const std::size_t nombre = debuts_.size() - 1;

    // each core makes the keys of its share of the names, with a collator of its own
    const std::size_t coeurs = std::clamp<std::size_t>(nombre / ParCoeur, 1,
                                                       std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<Cles> parts(coeurs);
    // Share c stops just before tranche(c + 1). 50,000 names on two or more cores make two shares,
    // starting at 0 and 25,000.
    const auto tranche = [&](std::size_t c) { return nombre * c / coeurs; };
    SurCoeurs(coeurs, [&](std::size_t c) {
        const CollationFrancaise collation;
        Cles& part = parts[c];
        part.octets.reserve((tranche(c + 1) - tranche(c)) * 32);
        for (std::size_t id = tranche(c); id < tranche(c + 1); ++id) {
            part.debuts.push_back(static_cast<std::uint32_t>(part.octets.size()));
            collation.AjouteCle(NomId(static_cast<std::uint32_t>(id)), part.octets);
        }
        part.debuts.push_back(static_cast<std::uint32_t>(part.octets.size()));
    });
    std::vector<Place> places(nombre);
    // Finds the share that holds an id's key and the key's index there: in that example, id 30,000
    // is key 5,000 of share 1.
    const auto partEtRang = [&](std::uint32_t id) {
        std::size_t c = 0;
        while (c + 1 < coeurs && id >= tranche(c + 1))
            ++c;
        return std::pair{&parts[c], static_cast<std::uint32_t>(id - tranche(c))};
    };
    const auto avant = [&](const Place& a, const Place& b) {
        if (a.debutCle != b.debutCle)
            return a.debutCle < b.debutCle;
        const auto [partA, rangA] = partEtRang(a.id);
        const auto [partB, rangB] = partEtRang(b.id);
        // a key that ends within its first eight bytes equals the other
        if (partA->Longueur(rangA) > 8 && partB->Longueur(rangB) > 8) {
            // The first eight bytes are already known to be equal.
            const int comparaison = std::strcmp(partA->Cle(rangA) + 8, partB->Cle(rangB) + 8);
            if (comparaison != 0)
                return comparaison < 0;
        }
        return NomId(a.id) < NomId(b.id);
    };

    // each core orders its share, then the shares are merged two by two
    SurCoeurs(coeurs, [&](std::size_t c) {
        // Each share writes only its own range of places, so no lock is needed.
        for (std::size_t id = tranche(c); id < tranche(c + 1); ++id) {
            const auto [part, rang] = partEtRang(static_cast<std::uint32_t>(id));
            places[id] = {HuitOctets(part->Cle(rang), part->Longueur(rang)), static_cast<std::uint32_t>(id)};
        }
        std::sort(places.begin() + static_cast<std::ptrdiff_t>(tranche(c)),
                  places.begin() + static_cast<std::ptrdiff_t>(tranche(c + 1)), avant);
    });
    // Doubles the merged width each round. With three shares, 0 and 1 merge first, then the result
    // merges with 2.
    for (std::size_t largeur = 1; largeur < coeurs; largeur *= 2) {
        // Destroyed at the end of the round, which joins the merges before the next round reads
        // their results.
        std::vector<std::jthread> fils;
        for (std::size_t c = 0; c + largeur < coeurs; c += 2 * largeur) {
            const auto debut = places.begin() + static_cast<std::ptrdiff_t>(tranche(c));
            const auto milieu = places.begin() + static_cast<std::ptrdiff_t>(tranche(c + largeur));
            const auto fin = places.begin() + static_cast<std::ptrdiff_t>(tranche(std::min(c + 2 * largeur, coeurs)));
            fils.emplace_back([=] { std::inplace_merge(debut, milieu, fin, avant); });
        }
    }
    ordre_.reserve(nombre);
    for (const Place& place : places)
        ordre_.push_back(place.id);
}

bool NomsBruts::Ajoute(std::string_view nom)
{
    // Offsets are 32-bit; a name that would pass their limit is refused with nothing changed.
    if (octets.size() + nom.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    octets.append(nom);
    debuts.push_back(static_cast<std::uint32_t>(octets.size()));
    return true;
}

std::optional<std::size_t> NomsDossier::Rang(std::string_view nom) const
{
    // Compares stored bytes, not keys, one rank after another, so the time grows with the number
    // of names.
    for (std::size_t rang = 0; rang < ordre_.size(); ++rang)
        if (Nom(rang) == nom)
            return rang;
    return std::nullopt;
}

std::size_t NomsDossier::Insere(std::string_view nom)
{
    std::string cleNom;
    collation_->AjouteCle(nom, cleNom);
    std::string cle;
    const auto place = std::partition_point(ordre_.begin(), ordre_.end(), [&](std::uint32_t id) {
        // AjouteCle appends, so the previous key must be cleared. Keys are not kept after
        // construction and are made again for each name the search visits.
        cle.clear();
        collation_->AjouteCle(NomId(id), cle);
        const int comparaison = std::strcmp(cle.c_str(), cleNom.c_str());
        return comparaison != 0 ? comparaison < 0 : NomId(id) < nom;
    });
    const auto rang = static_cast<std::size_t>(place - ordre_.begin());
    // Checked before anything is changed, so the throw leaves the names as they were.
    if (octets_.size() + nom.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a folder's names past 4 GiB");
    octets_.append(nom);
    debuts_.push_back(static_cast<std::uint32_t>(octets_.size()));
    // The closing start was just added, so with three earlier names debuts_ now has five entries
    // and the new id is 3.
    ordre_.insert(place, static_cast<std::uint32_t>(debuts_.size() - 2));
    return rang;
}

void NomsDossier::Enleve(std::size_t rang)
{
    // Only the id leaves the order. The name's bytes and start stay, which keeps the other ids
    // valid; rang must be an existing rank.
    ordre_.erase(ordre_.begin() + static_cast<std::ptrdiff_t>(rang));
}
