#pragma once

#include <filesystem>

// A folder held open for as long as this object lives, so that the files it
// listed are found by their bare names even once the folder was renamed or
// moved elsewhere.
class DossierOuvert final {
public:
    // A folder that cannot be opened holds nothing: every name opened in it fails.
    explicit DossierOuvert(const std::filesystem::path& chemin);
    DossierOuvert(const DossierOuvert&) = delete;
    DossierOuvert& operator=(const DossierOuvert&) = delete;
    ~DossierOuvert();

    // For the calls that take a folder and a name (openat, fstatat); -1
    // when the folder could not be opened.
    int Descripteur() const { return descripteur_; }

private:
    int descripteur_;
};
