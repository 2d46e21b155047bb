#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks of the program, once Qt has taken its own
// options out of it.
struct Lancement {
    std::optional<int> statut;      // set: say the texts and end with it, no window
    std::string sortie;             // for standard output
    std::string erreurs;            // for standard error
    std::filesystem::path dossier;  // the folder the window lists
    std::optional<std::string> nom; // the entry to choose there, bytes as stored
    bool suivre = false;            // the list follows the folder's changes
    bool optionInconnue = false;    // refused for an option not ours, which may be Qt's
    bool anatomie = false;          // --anatomie: answered with no window, any other option refused
};

// Reads the arguments after the program's name, each as argv holds its
// bytes; a relative path is taken from the folder courant.
Lancement LitLigneCommande(const std::vector<std::string>& arguments, const std::filesystem::path& courant);

// Help, the version and a refused path need no display, and are answered
// here, before Qt starts, when nothing on the line may be Qt's to take out
// first: the status to end with once they are written, else nothing.
std::optional<int> RepondAvantQt(const std::vector<std::string>& arguments);

// The folder the program was started in, or "." when it cannot be named.
std::filesystem::path DossierCourant();

// Writes the launch's texts to standard output and standard error.
void Dit(const Lancement& lancement);
