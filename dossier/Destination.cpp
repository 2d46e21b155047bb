/*
 * Sorts a path into a folder to list and perhaps a name to choose in it, or a reason for refusal.
 * DestinationDe reads the path's type first, then tries to open the folder. DossierRefaitA serves
 * a folder already held open.
 */
#include "dossier/Destination.h"

#include <sys/stat.h>

#include <system_error>

namespace {

// Opening the iterator is the test: an empty folder passes, one without read permission fails.
bool Listable(const std::filesystem::path& dossier)
{
    std::error_code erreur;
    const std::filesystem::directory_iterator premier(dossier, erreur);
    return !erreur;
}

} // namespace

Destination DestinationDe(const std::filesystem::path& chemin)
{
    Destination destination;
    std::error_code erreur;
    const std::filesystem::file_status etat = chemin.empty()
                                                  ? std::filesystem::file_status(std::filesystem::file_type::not_found)
                                                  : std::filesystem::status(chemin, erreur);
    // Checked before erreur, because status sets the error code for a missing path too, and that
    // case must give Absent, not Illisible.
    if (etat.type() == std::filesystem::file_type::not_found) {
        destination.refus = Destination::Refus::Absent;
        return destination;
    }
    if (erreur) {
        destination.refus = Destination::Refus::Illisible;
        return destination;
    }
    if (std::filesystem::is_directory(etat)) {
        destination.dossier = chemin;
    } else {
        // "/photos/a.bmp" gives the folder "/photos" and the name "a.bmp".
        destination.dossier = chemin.parent_path();
        destination.nom = chemin.filename().native();
    }
    if (!Listable(destination.dossier))
        destination.refus = Destination::Refus::Illisible;
    return destination;
}

// Both halves are needed: a folder merely renamed keeps its links, so the answer is false even
// when another folder has taken its path.
bool DossierRefaitA(int descripteur, const std::filesystem::path& chemin)
{
    struct stat tenu {};
    struct stat present {};
    // a folder deleted keeps no link, not even its own "."
    return ::fstat(descripteur, &tenu) == 0 && tenu.st_nlink == 0 && ::stat(chemin.c_str(), &present) == 0
           && S_ISDIR(present.st_mode);
}
