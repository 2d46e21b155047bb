#pragma once

#include "LecteurOctets.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

// Reads a regular file front to back in large blocks; closes it when destroyed.
class LecteurFichier final : public LecteurOctets {
public:
    // Nothing when the file cannot be opened for reading or is not a regular
    // file: a folder, a pipe or a device is never read, and opening never waits.
    static std::optional<LecteurFichier> Ouvre(const std::filesystem::path& chemin);

    LecteurFichier(LecteurFichier&& autre) noexcept;
    LecteurFichier& operator=(LecteurFichier&&) = delete;
    ~LecteurFichier() override;

    bool Lit(std::span<std::byte> dest) override;
    bool Saute(std::size_t n) override;
    bool Prend(std::size_t n, std::span<const std::byte>& octets) override;

private:
    LecteurFichier(int descripteur, std::uint64_t tailleFichier);
    bool Remplit();
    void Epuise();

    struct LibereTampon {
        void operator()(std::byte* tampon) const noexcept;
    };
    using Tampon = std::unique_ptr<std::byte[], LibereTampon>;

    int descripteur_;
    std::uint64_t nonLus_; // bytes of the file not yet taken into the buffer
    Tampon tampon_;
    std::span<std::byte> disponible_; // read from the file, not yet handed out
};
