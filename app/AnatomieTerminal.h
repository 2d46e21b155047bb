#pragma once

#include <filesystem>
#include <string>
#include <vector>

// `dessin --anatomie FICHIER...`: each file laid open on standard output,
// with no window and no display.
struct ReponseAnatomie {
    int statut = 0;      // 0: every file accepted; 1: any refused, cut short or not read
    std::string sortie;  // the descriptions, as columns or as one JSON array
    std::string erreurs; // a French line for each file that could not be read
};

// `chemins` as argv holds their bytes; a relative one from `courant`.
ReponseAnatomie DecritFichiers(const std::vector<std::string>& chemins, const std::filesystem::path& courant,
                               bool json);
