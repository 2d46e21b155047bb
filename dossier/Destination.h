#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What a path that the user gives names: the folder to list and, for a file,
// the entry to choose in it.
struct Destination {
    enum class Refus {
        Aucun,
        Absent,    // nothing at that path
        Illisible, // the folder, or the file's folder, cannot be listed
    };
    Refus refus = Refus::Aucun;
    std::filesystem::path dossier;
    std::optional<std::string> nom; // bytes as stored in the folder
};

// A folder names itself; anything else names its folder and its own name
// there, whether the list shows it or not.
Destination DestinationDe(const std::filesystem::path& chemin);

// Whether the folder held open on `descripteur` was deleted and another
// folder stands at `chemin` now (a build that wipes its output folder and
// makes it again, a card mounted again): that one is the folder the path names.
bool DossierRefaitA(int descripteur, const std::filesystem::path& chemin);
