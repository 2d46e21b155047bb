/*
 * Fills folders with empty files under a repeatable sequence of picture names, and reads a
 * folder's names back. DossierEnCache() hands out a folder already built for that count; otherwise
 * RemplitDossier() fills a scratch folder, which is then renamed into place. A name depends on its
 * index alone, so equal counts give equal folders.
 */
#include "bench/DossiersNoms.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>
#include <system_error>

std::string NomBanc(int i)
{
    // i must not be negative. The number keeps names distinct while the two lists turn at their
    // own pace: 7 takes prefix 2 and suffix 3, "été 7.BMP".
    static const char* const prefixes[] = {"IMG_", "Photo ", "été ", "Scan-", "Écran du "};
    static const char* const suffixes[] = {".bmp", ".JPG", ".gif", ".BMP"};
    return std::string(prefixes[i % 5]) + std::to_string(i) + suffixes[i % 4];
}

void RemplitDossier(const std::filesystem::path& dossier, int nombre)
{
    std::filesystem::create_directories(dossier);
    const int racine = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (racine < 0)
        throw std::runtime_error("cannot open " + dossier.string());
    for (int i = 0; i < nombre; ++i) {
        const std::string nom = NomBanc(i);
        // O_EXCL turns a name already there into an error.
        const int descripteur = ::openat(racine, nom.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (descripteur < 0) {
            ::close(racine);
            throw std::runtime_error("cannot create " + (dossier / nom).string());
        }
        ::close(descripteur);
    }
    ::close(racine);
}

std::filesystem::path DossierEnCache(const std::filesystem::path& cache, int nombre)
{
    std::filesystem::path dossier = cache / ("noms-" + std::to_string(nombre));
    if (std::filesystem::is_directory(dossier))
        return dossier;
    const std::filesystem::path partiel = cache / ("partiel-" + std::to_string(::getpid()));
    // Leftovers under the same process number would trip O_EXCL.
    std::filesystem::remove_all(partiel);
    try {
        RemplitDossier(partiel, nombre);
    } catch (...) {
        // With an error code, a failed cleanup cannot replace the exception being rethrown.
        std::error_code ignoree;
        std::filesystem::remove_all(partiel, ignoree);
        throw;
    }
    std::filesystem::rename(partiel, dossier);
    return dossier;
}

std::vector<std::string> NomsLus(const std::filesystem::path& dossier)
{
    std::vector<std::string> noms;
    DIR* flux = ::opendir(dossier.c_str());
    if (flux == nullptr)
        throw std::runtime_error("cannot read " + dossier.string());
    while (const dirent* entree = ::readdir(flux)) {
        const std::string_view nom = entree->d_name;
        if (nom != "." && nom != "..")
            noms.emplace_back(nom);
    }
    ::closedir(flux);
    return noms;
}
