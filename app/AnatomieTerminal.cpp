/*
 * Describes each given file as text for a terminal, in headed columns or as one JSON array, and
 * gathers output, error lines and exit status in one ReponseAnatomie. A bad file does not stop the
 * loop: one that cannot be opened adds an error line, one whose anatomy carries a message is still
 * described, and either sets the status to 1.
 */
#include "app/AnatomieTerminal.h"

#include "dossier/NomLisible.h"
#include "picture/Anatomie.h"
#include "picture/TexteAnatomie.h"

namespace {

// Why a file is not laid open, after its name.
std::string_view Echec(Ouverture ouverture)
{
    switch (ouverture) {
    case Ouverture::Ouvert: break;
    case Ouverture::Absent: return "n'existe pas";
    case Ouverture::PasFichier: return "n'est pas un fichier";
    case Ouverture::Illisible: return "ne peut pas être lu";
    }
    return {};
}

} // namespace

ReponseAnatomie DecritFichiers(const std::vector<std::string>& chemins, const std::filesystem::path& courant, bool json)
{
    ReponseAnatomie reponse;
    std::string objets;
    for (const std::string& chemin : chemins) {
        // shown on one line, every byte that is not UTF-8 as an escape
        const std::string nom = NomLisible(chemin).toStdString();
        // An absolute chemin replaces courant in this join.
        const AnatomieFichier lu = DecritFichier(courant / chemin);
        const bool accepte = lu.ouverture == Ouverture::Ouvert && lu.anatomie.message.empty();
        if (!accepte)
            reponse.statut = 1;
        if (lu.ouverture != Ouverture::Ouvert)
            reponse.erreurs += "dessin : « " + nom + " » " + std::string(Echec(lu.ouverture)) + "\n";
        if (json) {
            // An empty objets marks the first file, so the comma goes only before later ones.
            objets += (objets.empty() ? "{\n  \"nom\": " : ",\n{\n  \"nom\": ") + ChaineJson(nom) + ",\n  ";
            objets += lu.ouverture == Ouverture::Ouvert ? MembresJson(lu.anatomie)
                                                        : "\"erreur\": " + ChaineJson(Echec(lu.ouverture));
            objets += std::string(",\n  \"accepte\": ") + (accepte ? "true" : "false") + "\n}";
        } else if (lu.ouverture == Ouverture::Ouvert) {
            reponse.sortie += (reponse.sortie.empty() ? "« " : "\n« ") + nom + " »\n" + EnColonnes(lu.anatomie);
        }
    }
    // The brackets are added even around nothing, so the output stays a valid array.
    if (json)
        reponse.sortie = "[\n" + objets + "\n]\n";
    return reponse;
}
