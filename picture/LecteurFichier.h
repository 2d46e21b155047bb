#pragma once

#include "picture/DossierOuvert.h"
#include "picture/IdentiteFichier.h"
#include "picture/LecteurOctets.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <utility>

// Reads a regular file front to back in large blocks; closes it when destroyed.
class LecteurFichier final : public LecteurOctets {
    struct LibereTampon {
        bool prete; // true: the caller's buffer, left to it (false as the reader's own is value-initialised)
        void operator()(std::byte* tampon) const noexcept;
    };
    using Tampon = std::unique_ptr<std::byte[], LibereTampon>;

public:
    // Every read() lands in one buffer: room in front for the part of a row
    // left over from the block before, so that the row comes out whole and
    // the read aligned, then the block. The largest picture comes in one
    // block (LecteurFichier.cpp says so to the compiler), and still fits the cache while its rows are
    // drawn.
    static constexpr std::size_t Devant = 1024;
    static constexpr std::size_t TailleBloc = 192 * 1024;
    static constexpr std::size_t TailleTampon = Devant + TailleBloc;

    // Nothing when the name does not lead to a regular file that can be read.
    // A folder, a pipe or a device is never opened, let alone read, and
    // opening never waits. The name is a bare name, one of the folder's own
    // entries: a path is refused.
    static std::optional<LecteurFichier> Ouvre(const DossierOuvert& dossier, const std::filesystem::path& nom);
    // The same, the path taken from the working folder.
    static std::optional<LecteurFichier> Ouvre(const std::filesystem::path& chemin);
    // The same, reading into the caller's buffer, 64-byte aligned, which it
    // keeps until the reader is gone: the tests put one against a page that
    // may not be touched, so that a read past the file's last byte faults.
    static std::optional<LecteurFichier> Ouvre(const std::filesystem::path& chemin,
                                               std::span<std::byte, TailleTampon> tampon);

    // The two steps of an open. First the name is looked at, and only a
    // regular file goes on; then it is opened, and kept only if it is still
    // that same file: an entry replaced in between is refused.
    // `dossier` is a folder's descriptor, or AT_FDCWD.
    using Identite = IdentiteFichier;
    static std::optional<Identite> Examine(int dossier, const std::filesystem::path& nom);
    static std::optional<LecteurFichier> OuvreSiInchange(int dossier, const std::filesystem::path& nom,
                                                         const Identite& examine);

    LecteurFichier(LecteurFichier&& autre) noexcept;
    LecteurFichier& operator=(LecteurFichier&&) = delete;
    ~LecteurFichier() override;

    bool Lit(std::span<std::byte> dest) override;

    // Inline while the buffer holds what is asked, as it does for nearly
    // every row: the pass calls these twice a row.
    bool Saute(std::size_t n) override
    {
        if (n > disponible_.size())
            return SauteAuDela(n);
        disponible_ = disponible_.subspan(n);
        return true;
    }

    bool Prend(std::size_t n, std::span<const std::byte>& octets) override
    {
        if (n > disponible_.size())
            return PrendApresLecture(n, octets);
        octets = disponible_.first(n);
        disponible_ = disponible_.subspan(n);
        return true;
    }

    // True while the whole file, as long as it was when opened, came in the
    // first block: nothing handed out since will be written over.
    bool Entier() const { return blocs_ == 1 && nonLus_ == 0; }

    // The bytes that the first block took, from the file's first one, kept
    // in the reader's buffer once the file is closed: no copy is made.
    class Octets {
    public:
        std::span<const std::byte> Contenu() const { return vue_; }
        // The file's size as it was read: Contenu()'s when the block took all of it.
        std::uint64_t Taille() const { return taille_; }

    private:
        friend class LecteurFichier;
        Octets(Tampon tampon, std::span<const std::byte> vue, std::uint64_t taille)
            : tampon_(std::move(tampon)), vue_(vue), taille_(taille)
        {
        }
        Tampon tampon_;
        std::span<const std::byte> vue_;
        std::uint64_t taille_;
    };

    // Those bytes, unless a later block was read over them; the reader is
    // left with no buffer and reads nothing more.
    std::optional<Octets> Cede() &&;

private:
    LecteurFichier(int descripteur, std::uint64_t tailleFichier);
    bool Remplit();
    void Epuise();
    bool SauteAuDela(std::size_t n);
    bool PrendApresLecture(std::size_t n, std::span<const std::byte>& octets);

    int descripteur_;
    std::uint64_t taille_; // as the file was when opened
    std::uint64_t nonLus_; // bytes of the file not yet taken into the buffer
    Tampon tampon_;
    std::span<std::byte> disponible_;  // read from the file, not yet handed out
    int blocs_ = 0;                    // blocks read, or passed over by a seek
    std::span<std::byte> premierBloc_; // what the first of them brought
};
