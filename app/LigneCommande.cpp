/*
 * Turns the command line into a Lancement: either a status with the texts to print, or the folder,
 * name and follow flag a window needs. LitLigneCommande lets QCommandLineParser judge the options,
 * then goes back to argv's own bytes for the paths and for naming a refused option. RepondAvantQt
 * makes the same reading before Qt exists and prints only an answer that is final; otherwise the
 * line has to be read again once Qt has removed its options.
 */
#include "app/LigneCommande.h"

#include "app/AnatomieTerminal.h"
#include "dossier/Destination.h"
#include "dossier/NomLisible.h"

#include <QCommandLineParser>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Kept apart from the 0 and 1 that describing files ends with.
constexpr int StatutRefus = 2;

// Printed alone with status 0 for help, and appended to refusals about how the line is written; a
// path that cannot be opened gets its one line without it.
const char* const Usage = "Utilisation : dessin [options] [DOSSIER | FICHIER]\n"
                          "          ou dessin --anatomie [--json] FICHIER...\n"
                          "Affiche les bitmaps 24 bits d'un dossier, canal par canal.\n"
                          "\n"
                          "  DOSSIER      liste les images de ce dossier au lieu du dossier courant\n"
                          "  FICHIER      liste le dossier du fichier et y choisit le fichier\n"
                          "  --suivre     suit le dossier : les fichiers ajoutés, renommés ou effacés\n"
                          "               entrent dans la liste ou en sortent, un fichier choisi\n"
                          "               réécrit est redessiné\n"
                          "  --anatomie FICHIER...\n"
                          "               décrit chaque fichier octet par octet, sans fenêtre :\n"
                          "               les champs de l'en-tête, ce que le programme en exige,\n"
                          "               où sont les points, puis son verdict ; état 0 quand tous\n"
                          "               sont acceptés, 1 sinon\n"
                          "  --json       avec --anatomie : la même description en JSON\n"
                          "  -h, --help   affiche cette aide\n"
                          "  --version    affiche le nom et la version du programme\n"
                          "\n"
                          "Chaque option s'écrit aussi avec un seul tiret : -suivre, -anatomie, -help...\n"
                          "Les options standard de Qt (-platform, -style, -reverse...) restent acceptées.\n"
                          "\n"
                          "Dans la fenêtre, F5 relit le dossier ; un dossier ou un fichier déposé depuis\n"
                          "un gestionnaire de fichiers s'ouvre comme s'il était donné ici. Ctrl+I ouvre\n"
                          "l'anatomie du fichier choisi : les champs de son en-tête et ses octets.\n";

// Setting statut is what makes the launch end without a window. optionInconnue and anatomie stay
// false unless the caller sets them on the result.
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
    // Cleared by the first "--", after which even "-b" is a path: "-json", "a", "--", "-b" gives
    // "a" and "-b". An empty argument and a lone "-" are paths too. This holds only while no
    // option takes a separate value, which would be taken for a path here.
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
        // For "--json=1", tirets is 2 and '=' is at 6, so 4 characters are kept: "json". Without
        // '=', npos less tirets is still longer than any argument, and substr stops at the end.
        options.emplace_back(argument.substr(tirets, argument.find('=') - tirets), argument);
    }
    return options;
}

// Why the parser refused the line, naming the option as the user typed it.
std::string Refus(const QCommandLineParser& analyseur, const std::vector<std::string>& arguments)
{
    // The parse can fail with this list empty, when a known option was given a value it does not
    // take; the first argument holding '=' is then named.
    const QStringList inconnues = analyseur.unknownOptionNames();
    for (const auto& [nom, argument] : Options(arguments)) {
        if (!inconnues.isEmpty() && nom == inconnues.front().toStdString())
            return "dessin : option inconnue ou mal écrite " + Montre(argument) + "\n";
        if (inconnues.isEmpty() && argument.find('=') != std::string::npos)
            return "dessin : l'option " + Montre(argument.substr(0, argument.find('='))) + " ne prend pas de valeur\n";
    }
    // Reached when no typed name equals the parser's, as when its bytes were not valid text and
    // changed in decoding.
    return "dessin : option inconnue ou mal écrite\n";
}

Lancement Ouvre(const std::string& octets, const std::filesystem::path& courant, bool suivre)
{
    const std::string refus = "dessin : " + Montre(octets);
    // Joining an empty argument to courant would name courant itself, so it is passed on as an
    // empty path instead.
    const Destination destination = DestinationDe(octets.empty() ? std::filesystem::path() : courant / octets);
    switch (destination.refus) {
    case Destination::Refus::Absent: return Fin(StatutRefus, {}, refus + " n'existe pas\n");
    case Destination::Refus::Illisible: return Fin(StatutRefus, {}, refus + " ne peut pas être lu comme dossier\n");
    case Destination::Refus::Aucun: break;
    }
    // statut stays unset here, which is how the caller knows a window is to open.
    Lancement lancement;
    lancement.dossier = destination.dossier;
    lancement.nom = destination.nom;
    lancement.suivre = suivre;
    return lancement;
}

Lancement Anatomie(const std::vector<std::string>& chemins, const std::filesystem::path& courant, bool json)
{
    if (chemins.empty()) {
        Lancement refus = Fin(StatutRefus, {}, std::string("dessin : --anatomie attend au moins un fichier\n") + Usage);
        refus.anatomie = true;
        return refus;
    }
    ReponseAnatomie reponse = DecritFichiers(chemins, courant, json);
    Lancement lancement = Fin(reponse.statut, std::move(reponse.sortie), std::move(reponse.erreurs));
    lancement.anatomie = true;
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
    const QCommandLineOption anatomie(QStringLiteral("anatomie"));
    const QCommandLineOption json(QStringLiteral("json"));
    analyseur.addOption(aide);
    analyseur.addOption(version);
    analyseur.addOption(suivre);
    analyseur.addOption(anatomie);
    analyseur.addOption(json);

    // The parser takes the first entry for the program's name and skips it, so one is put before
    // the arguments.
    QStringList liste{QStringLiteral("dessin")};
    for (const std::string& argument : arguments)
        liste << QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
    // parse() only reports a failure, where process() would print its own message and exit,
    // leaving no chance for these texts and flags.
    if (!analyseur.parse(liste)) {
        Lancement refus = Fin(StatutRefus, {}, Refus(analyseur, arguments) + Usage);
        // Tells a name that may be Qt's from a misused option of this program, which stays an
        // error whatever Qt removes.
        refus.optionInconnue = !analyseur.unknownOptionNames().isEmpty();
        // with no window to open, no option can be Qt's
        refus.anatomie = std::ranges::any_of(Options(arguments),
                                             [](const auto& option) { return option.first == "anatomie"; });
        return refus;
    }
    // Help comes before the version, and both before any check on paths, but only on a line that
    // parsed: an unknown option has already been refused above.
    if (analyseur.isSet(aide))
        return Fin(0, Usage, {});
    if (analyseur.isSet(version))
        return Fin(0, "dessin " DESSIN_VERSION "\n", {});

    // Serves for the count and as a fallback; the bytes of a path come from Octets.
    const QStringList chemins = analyseur.positionalArguments();
    if (analyseur.isSet(anatomie))
        return Anatomie(Octets(arguments), courant, analyseur.isSet(json));
    if (analyseur.isSet(json))
        return Fin(StatutRefus, {}, std::string("dessin : --json ne va qu'avec --anatomie\n") + Usage);
    if (chemins.size() > 1)
        return Fin(StatutRefus, {}, std::string("dessin : un seul dossier ou fichier à la fois\n") + Usage);
    // With no path, courant is listed as it is, without going through DestinationDe.
    if (chemins.empty()) {
        Lancement lancement;
        lancement.dossier = courant;
        lancement.suivre = analyseur.isSet(suivre);
        return lancement;
    }
    const std::vector<std::string> octets = Octets(arguments);
    // The parser found exactly one path at this point. If Octets also finds one, its untouched
    // bytes are used; if the two disagree, the parser's decoded path is encoded back.
    return Ouvre(octets.size() == 1 ? octets.front() : QFile::encodeName(chemins.front()).toStdString(), courant,
                 analyseur.isSet(suivre));
}

std::optional<int> RepondAvantQt(const std::vector<std::string>& arguments)
{
    const Lancement lancement = LitLigneCommande(arguments, DossierCourant());
    // Two cases wait for the later reading: a line that opens a window, and an unknown option
    // outside --anatomie. "-style fusion --help" is one of these, for -style must be taken out
    // before the help can be answered.
    if (!lancement.statut || (lancement.optionInconnue && !lancement.anatomie))
        return std::nullopt;
    Dit(lancement);
    return lancement.statut;
}

std::filesystem::path DossierCourant()
{
    // With an error_code, a current folder that no longer exists gives "." instead of an
    // exception.
    std::error_code erreur;
    std::filesystem::path dossier = std::filesystem::current_path(erreur);
    return erreur ? std::filesystem::path(".") : dossier;
}

void Dit(const Lancement& lancement)
{
    // fputs adds no newline, so each text carries its own, and an empty one writes nothing.
    std::fputs(lancement.sortie.c_str(), stdout);
    std::fputs(lancement.erreurs.c_str(), stderr);
}
