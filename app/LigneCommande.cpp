#include "app/LigneCommande.h"

#include "dossier/Destination.h"
#include "dossier/NomLisible.h"

#include <QCommandLineParser>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <utility>

namespace {

constexpr int StatutRefus = 2;

const char* const Usage = "Utilisation : dessin [options] [DOSSIER | FICHIER]\n"
                          "Affiche les bitmaps 24 bits d'un dossier, canal par canal.\n"
                          "\n"
                          "  DOSSIER      liste les images de ce dossier au lieu du dossier courant\n"
                          "  FICHIER      liste le dossier du fichier et y choisit le fichier\n"
                          "  --suivre     suit le dossier : les fichiers ajoutés, renommés ou effacés\n"
                          "               entrent dans la liste ou en sortent, un fichier choisi\n"
                          "               réécrit est redessiné\n"
                          "  -h, --help   affiche cette aide\n"
                          "  --version    affiche le nom et la version du programme\n"
                          "\n"
                          "Chaque option s'écrit aussi avec un seul tiret : -suivre, -help, -version.\n"
                          "Les options standard de Qt (-platform, -style, -reverse...) restent acceptées.\n"
                          "\n"
                          "Dans la fenêtre, F5 relit le dossier ; un dossier ou un fichier déposé depuis\n"
                          "un gestionnaire de fichiers s'ouvre comme s'il était donné ici. Ctrl+I ouvre\n"
                          "l'anatomie du fichier choisi : les champs de son en-tête et ses octets.\n";

Lancement Fin(int statut, std::string sortie, std::string erreurs)
{
    Lancement lancement;
    lancement.statut = statut;
    lancement.sortie = std::move(sortie);
    lancement.erreurs = std::move(erreurs);
    return lancement;
}

// A path as the user typed it, written as the file list writes a name:
// on one line, with every invisible character as an escape.
std::string Montre(const std::string& octets)
{
    return "« " + NomLisible(octets).toStdString() + " »";
}

// The arguments that are no option, as the parser tells them apart, in
// argv's own bytes: the parser hands them back decoded, which would lose a
// name that is not valid UTF-8.
std::vector<std::string> Octets(const std::vector<std::string>& arguments)
{
    std::vector<std::string> chemins;
    bool options = true;
    for (const std::string& argument : arguments) {
        if (options && argument == "--")
            options = false;
        else if (!options || argument.size() < 2 || argument.front() != '-')
            chemins.push_back(argument);
    }
    return chemins;
}

// The options as typed, up to "--": their name without its dashes, and the
// whole argument.
std::vector<std::pair<std::string, std::string>> Options(const std::vector<std::string>& arguments)
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument.size() < 2 || argument.front() != '-')
            continue;
        const std::size_t tirets = argument.starts_with("--") ? 2 : 1;
        options.emplace_back(argument.substr(tirets, argument.find('=') - tirets), argument);
    }
    return options;
}

// Why the parser refused the line, naming the option as the user typed it.
std::string Refus(const QCommandLineParser& analyseur, const std::vector<std::string>& arguments)
{
    const QStringList inconnues = analyseur.unknownOptionNames();
    for (const auto& [nom, argument] : Options(arguments)) {
        if (!inconnues.isEmpty() && nom == inconnues.front().toStdString())
            return "dessin : option inconnue ou mal écrite " + Montre(argument) + "\n";
        if (inconnues.isEmpty() && argument.find('=') != std::string::npos)
            return "dessin : l'option " + Montre(argument.substr(0, argument.find('='))) + " ne prend pas de valeur\n";
    }
    return "dessin : option inconnue ou mal écrite\n";
}

Lancement Ouvre(const std::string& octets, const std::filesystem::path& courant, bool suivre)
{
    const std::string refus = "dessin : " + Montre(octets);
    const Destination destination = DestinationDe(octets.empty() ? std::filesystem::path() : courant / octets);
    switch (destination.refus) {
    case Destination::Refus::Absent: return Fin(StatutRefus, {}, refus + " n'existe pas\n");
    case Destination::Refus::Illisible: return Fin(StatutRefus, {}, refus + " ne peut pas être lu comme dossier\n");
    case Destination::Refus::Aucun: break;
    }
    Lancement lancement;
    lancement.dossier = destination.dossier;
    lancement.nom = destination.nom;
    lancement.suivre = suivre;
    return lancement;
}

} // namespace

Lancement LitLigneCommande(const std::vector<std::string>& arguments, const std::filesystem::path& courant)
{
    QCommandLineParser analyseur;
    // one dash or two, as Qt's own options take them
    analyseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aide(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption suivre(QStringLiteral("suivre"));
    analyseur.addOption(aide);
    analyseur.addOption(version);
    analyseur.addOption(suivre);

    QStringList liste{QStringLiteral("dessin")};
    for (const std::string& argument : arguments)
        liste << QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
    if (!analyseur.parse(liste)) {
        Lancement refus = Fin(StatutRefus, {}, Refus(analyseur, arguments) + Usage);
        refus.optionInconnue = !analyseur.unknownOptionNames().isEmpty();
        return refus;
    }
    if (analyseur.isSet(aide))
        return Fin(0, Usage, {});
    if (analyseur.isSet(version))
        return Fin(0, "dessin " DESSIN_VERSION "\n", {});

    const QStringList chemins = analyseur.positionalArguments();
    if (chemins.size() > 1)
        return Fin(StatutRefus, {}, std::string("dessin : un seul dossier ou fichier à la fois\n") + Usage);
    if (chemins.empty()) {
        Lancement lancement;
        lancement.dossier = courant;
        lancement.suivre = analyseur.isSet(suivre);
        return lancement;
    }
    const std::vector<std::string> octets = Octets(arguments);
    return Ouvre(octets.size() == 1 ? octets.front() : QFile::encodeName(chemins.front()).toStdString(), courant,
                 analyseur.isSet(suivre));
}

std::optional<int> RepondAvantQt(const std::vector<std::string>& arguments)
{
    const Lancement lancement = LitLigneCommande(arguments, DossierCourant());
    if (!lancement.statut || lancement.optionInconnue)
        return std::nullopt;
    Dit(lancement);
    return lancement.statut;
}

std::filesystem::path DossierCourant()
{
    std::error_code erreur;
    std::filesystem::path dossier = std::filesystem::current_path(erreur);
    return erreur ? std::filesystem::path(".") : dossier;
}

void Dit(const Lancement& lancement)
{
    std::fputs(lancement.sortie.c_str(), stdout);
    std::fputs(lancement.erreurs.c_str(), stderr);
}
