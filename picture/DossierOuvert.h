#pragma once

#include <filesystem>
#include <utility>

// A folder held open for as long as this object lives, so that the files it
// listed are found by their bare names even once the folder was renamed or
// moved elsewhere.
class DossierOuvert final {
public:
    // A folder that cannot be opened holds nothing: every name opened in it fails.
    explicit DossierOuvert(const std::filesystem::path& chemin);
    DossierOuvert(const DossierOuvert&) = delete;
    DossierOuvert& operator=(const DossierOuvert&) = delete;
    // Another folder in its place: whoever holds this object then finds the
    // files of the new one, and the old one is closed with the other object.
    DossierOuvert(DossierOuvert&& autre) noexcept : descripteur_(autre.descripteur_) { autre.descripteur_ = -1; }
    DossierOuvert& operator=(DossierOuvert&& autre) noexcept
    {
        std::swap(descripteur_, autre.descripteur_);
        return *this;
    }
    ~DossierOuvert();

    // For the calls that take a folder and a name (openat, fstatat); -1
    // when the folder could not be opened.
    int Descripteur() const { return descripteur_; }

private:
    int descripteur_;
};
