#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the program, once Qt has taken its own
// options out of it.
struct Lancement {
    std::optional<int> statut;          // set: say the texts and end with it, no window
    std::string sortie;                 // for standard output
    std::string erreurs;                // for standard error
    std::filesystem::path dossier;      // the folder the window lists
    std::optional<std::string> nom;     // the entry to choose there, bytes as stored
};

// Reads the arguments after the program's name, each as argv holds its
// bytes; a relative path is taken from the folder courant.
Lancement LitLigneCommande(const std::vector<std::string>& arguments, const std::filesystem::path& courant);

// The folder the program was started in, or "." when it cannot be named.
std::filesystem::path DossierCourant();

// Writes the launch's texts to standard output and standard error.
void Dit(const Lancement& lancement);
