#pragma once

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
// a large folder is still being read, and dropped once they have.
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

    // The row of the name stored under exactly these bytes.
    std::optional<std::size_t> Rang(std::string_view nom) const;

    // The row a new name would take among the others, in order.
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

    // The name on that row goes; the rows after it move up by one.
    void Enleve(std::size_t rang);

    // Every name ever held, by an id that follows the buffer's order: read
    // in that order, they are read from memory front to back.
    std::size_t NombreIds() const { return debuts_.size() - 1; }
    std::string_view NomId(std::uint32_t id) const
    {
        return {octets_.data() + debuts_[id], debuts_[id + 1] - debuts_[id]};
    }
    // Whether each id's name is still on a row.
    std::vector<bool> IdsPresents() const;
    // The rows of these ids, each still on one.
    std::vector<std::size_t> RangsDes(const std::vector<std::uint32_t>& ids) const;

private:
    std::string octets_;                                    // every name, one after the other
    std::vector<std::uint32_t> debuts_;                     // where each id's name starts, and one past the last
    std::vector<std::uint32_t> ordre_;                      // the ids, row by row
    mutable std::unique_ptr<CollationFrancaise> collation_; // opened at the first name added
};
