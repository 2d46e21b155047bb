#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A scratch folder of its own in the system's temporary one, what the test
// puts in it, and the folders whose rights it takes away; all of it given
// back and removed when it goes.
class Arbre {
public:
    explicit Arbre(std::string_view prefixe)
    {
        std::string modele = (std::filesystem::temp_directory_path() / (std::string(prefixe) + "-XXXXXX")).string();
        racine_ = ::mkdtemp(modele.data());
    }
    ~Arbre()
    {
        std::error_code ignoree;
        for (const std::filesystem::path& dossier : restreints_)
            std::filesystem::permissions(dossier, std::filesystem::perms::owner_all, ignoree);
        std::filesystem::remove_all(racine_, ignoree);
    }
    Arbre(const Arbre&) = delete;
    Arbre& operator=(const Arbre&) = delete;

    const std::filesystem::path& Racine() const { return racine_; }

    // The file at that path from the root, its folders made first.
    void Pose(const std::string& nom, std::span<const std::byte> octets) const
    {
        std::filesystem::create_directories((racine_ / nom).parent_path());
        std::ofstream(racine_ / nom, std::ios::binary)
            .write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    }

    // The folder at that path from the root left with these rights alone,
    // until the tree goes.
    void Restreint(const std::string& dossier, std::filesystem::perms droits)
    {
        std::filesystem::permissions(racine_ / dossier, droits);
        restreints_.push_back(racine_ / dossier);
    }

private:
    std::filesystem::path racine_;
    std::vector<std::filesystem::path> restreints_;
};
