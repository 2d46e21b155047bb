#pragma once

#include "dossier/TeteNom.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CollationFrancaise;

// Where names come from: it hands each one, once, to the function it is given.
using SourceNoms = std::function<void(const std::function<void(std::string_view)>&)>;

// A folder's picture names, byte for byte as stored, in the order a French
// reader expects: accents and letter case after the letters themselves,
// numbers by value, names that read alike by their bytes. All names lie in
// one buffer, so that a million of them cost little more than their bytes;
// the collation keys that order them are made once, on other cores while
// a large folder is still being read, and dropped once they have. The
// room of names taken away is taken back once it outweighs the names still
// held, so that a folder that keeps changing holds at most twice what its
// names take.
class NomsDossier final {
public:
    NomsDossier();
    ~NomsDossier();
    NomsDossier(NomsDossier&&) noexcept;
    NomsDossier& operator=(NomsDossier&&) noexcept;

    // Takes the names in any order, and puts them in French order. Past
    // 4 GiB of names, the rest are left out.
    explicit NomsDossier(const SourceNoms& source);

    std::size_t Nombre() const { return ordre_.size(); }

    // The name on that row.
    std::string_view Nom(std::size_t rang) const { return NomId(ordre_[rang]); }

    // The row of the name stored under exactly these bytes, found in the
    // order as PlaceDe finds a new name's.
    std::optional<std::size_t> Rang(std::string_view nom) const;

    // The row a new name would take among the others, in order: a search
    // halving the rows, each step one name keyed.
    std::size_t PlaceDe(std::string_view nom) const;

    // The name added on that row, which PlaceDe gave for it.
    void InsereA(std::size_t rang, std::string_view nom);

    // The name added in its place; its row.
    std::size_t Insere(std::string_view nom)
    {
        const std::size_t rang = PlaceDe(nom);
        InsereA(rang, nom);
        return rang;
    }

    // The name on that row goes; the rows after it move up by one. Once the
    // names gone outweigh those held, the buffer keeps only the latter, in
    // the same order, and their ids change.
    void Enleve(std::size_t rang);

    // The first row from that one on, then from the top, whose name is one
    // the test takes; none when it takes no name. The next rows are tested
    // first, then every name, those that the test's PeutCommencer refuses by
    // their first two bytes alone (see TeteNom) without reading them; the rows
    // of a few found are found by halving the order, and for many the rows
    // are walked to the first of them.
    template <class Test>
    std::optional<std::size_t> Premier(std::size_t depuis, const Test& convient) const;

    // What the names take, those gone included: their bytes, and an id's
    // place for each.
    std::size_t Poids() const { return octets_.size() + sizeof(std::uint32_t) * NombreIds(); }

    // Every name held since the buffer last took back its room, by an id
    // that follows the buffer's order: read in that order, they are read
    // from memory front to back.
    std::size_t NombreIds() const { return debuts_.size() - 1; }
    std::string_view NomId(std::uint32_t id) const
    {
        return {octets_.data() + debuts_[id], debuts_[id + 1] - debuts_[id]};
    }
    // Whether each id's name is still on a row.
    std::vector<bool> IdsPresents() const;

private:
    // The buffer with only the names on a row, in the same order.
    void Resserre();

    std::string octets_;                                    // every name, one after the other
    std::vector<std::uint32_t> debuts_;                     // where each id's name starts, and one past the last
    std::vector<std::uint32_t> ordre_;                      // the ids, row by row
    std::vector<std::uint16_t> tetes_;                      // each id's first two bytes, read without its name
    std::size_t octetsPartis_ = 0;                          // the bytes of the ids on no row
    mutable std::unique_ptr<CollationFrancaise> collation_; // opened at the first name added
};

template <class Test>
std::optional<std::size_t> NomsDossier::Premier(std::size_t depuis, const Test& convient) const
{
    const std::size_t nombre = Nombre();
    if (nombre == 0)
        return std::nullopt;
    depuis = depuis < nombre ? depuis : 0;
    // the next rows first, where a name typed on is often found
    constexpr std::size_t Proches = 64;
    for (std::size_t pas = 0; pas < std::min(Proches, nombre); ++pas)
        if (convient(Nom((depuis + pas) % nombre)))
            return (depuis + pas) % nombre;
    if (nombre <= Proches)
        return std::nullopt;
    // then every name, front to back through the buffer
    constexpr std::size_t Rares = 32;
    std::vector<bool> pris(NombreIds(), false);
    std::vector<std::uint32_t> premiers;
    for (std::uint32_t id = 0; id < NombreIds(); ++id)
        if (convient.PeutCommencer(tetes_[id]) && convient(NomId(id))) {
            pris[id] = true;
            if (premiers.size() <= Rares)
                premiers.push_back(id);
        }
    if (premiers.empty())
        return std::nullopt;
    // a few: their rows found by halving the order, the nearest after the start
    if (premiers.size() <= Rares) {
        std::optional<std::size_t> trouve;
        const auto ecart = [&](std::size_t rang) { return (rang + nombre - depuis) % nombre; };
        for (const std::uint32_t id : premiers)
            if (const std::optional<std::size_t> rang = Rang(NomId(id));
                rang && (!trouve || ecart(*rang) < ecart(*trouve)))
                trouve = rang;
        return trouve;
    }
    // many: the rows walked from the start to the first of them
    for (std::size_t pas = Proches; pas < nombre; ++pas)
        if (pris[ordre_[(depuis + pas) % nombre]])
            return (depuis + pas) % nombre;
    return std::nullopt;
}
