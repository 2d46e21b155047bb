/*
 * Checks how LitLigneCommande turns a list of arguments and a starting folder into either a window
 * to open or a text with an exit status. The table tests build a tree of files on disk, then hand
 * their rows to Verifie, which makes the call and compares the Lancement it gets with the row. The
 * expected help text comes from the function itself and is kept in Usage, so one test looks at its
 * words and the rows compare against the whole of it. Rows on unreadable folders stand apart,
 * because they hold only where file modes bind the process.
 */
#include "app/LigneCommande.h"
#include "tests/picture/Arbre.h"
#include "tests/picture/DroitsRestreints.h"
#include "tests/picture/FabriqueBmp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch folder holding what users point the program at.
class Pointes : public Arbre {
public:
    Pointes() : Arbre("ligne-commande")
    {
        // No file is put in these two below, so they are made here: images/sous gives the row with
        // .. a folder to climb out of, and -tiret is a path that looks like an option.
        fs::create_directories(Racine() / "images/sous");
        fs::create_directories(Racine() / "-tiret");
        // All hold the same 2 x 3 picture, notes.txt included, so the rows on them differ by name
        // alone. The byte FF cannot occur in UTF-8, which makes that name one no text conversion
        // could carry unchanged.
        for (const char* nom : {"images/photo.bmp", "images/.cachee.bmp", "images/notes.txt", "images/nom\xff.bmp",
                                "verrou/photo.bmp", "ferme/photo.bmp"})
            Pose(nom, FabriqueBmp({.largeur = 2, .hauteur = 3}));
        ::mkfifo((Racine() / "images/tube.bmp").c_str(), 0600);
        // searchable, not readable: its files can be named, not listed
        Restreint("verrou", fs::perms::owner_exec);
        // With no bit at all, even looking up a name inside fails, which sets this folder apart
        // from verrou. Both are restricted after their files are in place, since an ordinary user
        // could not create any there afterwards.
        Restreint("ferme", fs::perms::none);
    }
};

// Computed during static initialisation, before any test runs. A mistake in the help text would
// agree with itself in the rows that use this, so UsageEnFrancais is the test that guards the
// wording.
const std::string Usage = [] {
    Lancement aide = LitLigneCommande({"--help"}, ".");
    return aide.sortie;
}();

// Rows fill the members by position, so their order matters. With a status, dossier stays null and
// sortie is compared; without one, dossier must be set, since Verifie appends it to a path, and
// nom and suivre are compared too. The errors are compared in both cases.
struct Cas {
    const char* titre;
    std::vector<std::string> arguments;
    std::optional<int> statut;     // none: the window opens
    const char* dossier = nullptr; // from the scratch folder's root
    // The entry named in that folder; none when the argument is a folder or there is no path.
    std::optional<std::string> nom{};
    std::string sortie{};
    std::string erreurs{}; // its first line, or all of it when it has one
    bool suivre = false;
};

// Keeps the newline: "a\nb" has it at 1, so two characters are taken. With no newline, npos + 1
// wraps to 0 and the result is empty, so a message that lacks its ending newline fails its row.
std::string PremiereLigne(const std::string& texte)
{
    return texte.substr(0, texte.find('\n') + 1);
}

// Uses EXPECT throughout, so one row reports all its differences and the rows after it still run.
void Verifie(const Cas& cas, const Arbre& arbre)
{
    SCOPED_TRACE(cas.titre);
    const Lancement lancement = LitLigneCommande(cas.arguments, arbre.Racine());
    EXPECT_EQ(lancement.statut, cas.statut);
    // Only the reason is compared here; the usage that follows some refusals is checked at the end
    // of ChaqueForme.
    EXPECT_EQ(PremiereLigne(lancement.erreurs), cas.erreurs);
    // only an option not ours may be Qt's, and waits for Qt to take it out
    EXPECT_EQ(lancement.optionInconnue, cas.erreurs.starts_with("dessin : option inconnue ou mal écrite «"));
    // Rows that end the program have a null dossier, so the return must come before the path is
    // built from it.
    if (cas.statut) {
        EXPECT_EQ(lancement.sortie, cas.sortie);
        return;
    }
    EXPECT_EQ(lancement.sortie, "");
    // equivalent compares the folders on disk, so "images/", "images/sous/.." and the absolute
    // path all match images. With an error_code a missing folder gives false and a message instead
    // of an exception.
    std::error_code erreur;
    EXPECT_TRUE(fs::equivalent(lancement.dossier, arbre.Racine() / cas.dossier, erreur))
        << lancement.dossier << " " << erreur.message();
    EXPECT_EQ(lancement.nom, cas.nom);
    EXPECT_EQ(lancement.suivre, cas.suivre);
}

} // namespace

TEST(LigneCommande, UsageEnFrancais)
{
    EXPECT_EQ(Usage.rfind("Utilisation : dessin [options] [DOSSIER | FICHIER]\n", 0), 0u) << Usage;
    for (const char* option :
         {"-h, --help", "--version", "--suivre     suit le dossier", "-platform", "un seul tiret : -suivre",
          "F5 relit le dossier", "fichier déposé", "Ctrl+I ouvre\nl'anatomie du fichier choisi"})
        EXPECT_NE(Usage.find(option), std::string::npos) << option;
}

TEST(LigneCommande, ChaqueForme)
{
    const Pointes arbre;
    const std::string absolu = (arbre.Racine() / "images").string();
    const std::string refusDeux = "dessin : un seul dossier ou fichier à la fois\n";
    // An empty status expects a window, 0 an answer to help or version, 2 a refusal. The rows that
    // follow a folder write "" twice just to reach the last member. After -- a word is a path
    // whatever it looks like, so --suivre is then looked for on disk and refused as missing.
    const std::vector<Cas> cas{
        {"nothing: the folder started in", {}, {}, "."},
        {"a folder", {"images"}, {}, "images"},
        {"a folder with a slash", {"images/"}, {}, "images"},
        {"an absolute folder", {absolu}, {}, "images"},
        {"a folder through ..", {"images/sous/.."}, {}, "images"},
        {"a picture: its folder, then its entry", {"images/photo.bmp"}, {}, "images", "photo.bmp"},
        {"an absolute picture", {absolu + "/photo.bmp"}, {}, "images", "photo.bmp"},
        {"a name that is not UTF-8 keeps its bytes", {"images/nom\xff.bmp"}, {}, "images", "nom\xff.bmp"},
        // the window lists none of these, so it chooses none
        {"a hidden picture", {"images/.cachee.bmp"}, {}, "images", ".cachee.bmp"},
        {"another suffix", {"images/notes.txt"}, {}, "images", "notes.txt"},
        {"not a regular file", {"images/tube.bmp"}, {}, "images", "tube.bmp"},
        {"a path after -- may start with a dash", {"--", "-tiret"}, {}, "-tiret"},
        {"followed, the folder started in", {"--suivre"}, {}, ".", {}, "", "", true},
        {"followed, a folder", {"--suivre", "images"}, {}, "images", {}, "", "", true},
        {"followed, a picture, the option after",
         {"images/photo.bmp", "--suivre"},
         {},
         "images",
         "photo.bmp",
         "",
         "",
         true},
        {"followed, one dash as Qt's options", {"-suivre", "images"}, {}, "images", {}, "", "", true},
        {"--suivre after -- is a path", {"--", "--suivre"}, 2, nullptr, {}, "", "dessin : « --suivre » n'existe pas\n"},
        {"followed, a missing path",
         {"--suivre", "absente"},
         2,
         nullptr,
         {},
         "",
         "dessin : « absente » n'existe pas\n"},
        {"a value where none is taken, on --suivre",
         {"--suivre=oui"},
         2,
         nullptr,
         {},
         "",
         "dessin : l'option « --suivre » ne prend pas de valeur\n"},
        {"a value where none is taken, on -suivre",
         {"images", "-suivre="},
         2,
         nullptr,
         {},
         "",
         "dessin : l'option « -suivre » ne prend pas de valeur\n"},
        {"Qt's options are gone before, so one dash alone is a path",
         {"-"},
         2,
         nullptr,
         {},
         "",
         "dessin : « - » n'existe pas\n"},
        {"missing", {"absente.bmp"}, 2, nullptr, {}, "", "dessin : « absente.bmp » n'existe pas\n"},
        {"below a file", {"images/photo.bmp/x"}, 2, nullptr, {}, "", "dessin : « images/photo.bmp/x » n'existe pas\n"},
        {"empty", {""}, 2, nullptr, {}, "", "dessin : «  » n'existe pas\n"},
        {"control characters stay on the line",
         {"a\nb\tc\x7f"},
         2,
         nullptr,
         {},
         "",
         "dessin : « a\\nb\\tc\\x7F » n'existe pas\n"},
        {"help", {"--help"}, 0, nullptr, {}, Usage},
        {"help, short", {"-h"}, 0, nullptr, {}, Usage},
        {"help wins over paths", {"images", "--help", "notes"}, 0, nullptr, {}, Usage},
        {"version", {"--version"}, 0, nullptr, {}, "dessin " DESSIN_VERSION "\n"},
        {"version with one dash, as Qt's options", {"-version"}, 0, nullptr, {}, "dessin " DESSIN_VERSION "\n"},
        {"two paths", {"images", "images/photo.bmp"}, 2, nullptr, {}, "", refusDeux},
        {"two paths around --", {"images", "--", "images"}, 2, nullptr, {}, "", refusDeux},
        // an unknown option named as typed
        {"an unknown option", {"--aide"}, 2, nullptr, {}, "", "dessin : option inconnue ou mal écrite « --aide »\n"},
        {"an unknown option beside a path",
         {"images", "-x"},
         2,
         nullptr,
         {},
         "",
         "dessin : option inconnue ou mal écrite « -x »\n"},
        {"an unknown option with a value",
         {"--aide=oui"},
         2,
         nullptr,
         {},
         "",
         "dessin : option inconnue ou mal écrite « --aide=oui »\n"},
        {"the unknown one of two options",
         {"--suivre", "-suivi"},
         2,
         nullptr,
         {},
         "",
         "dessin : option inconnue ou mal écrite « -suivi »\n"},
        {"an unknown option with a character that does not show",
         {"--a\tb"},
         2,
         nullptr,
         {},
         "",
         "dessin : option inconnue ou mal écrite « --a\\tb »\n"},
        {"a value where none is taken",
         {"--version=2"},
         2,
         nullptr,
         {},
         "",
         "dessin : l'option « --version » ne prend pas de valeur\n"},
    };
    for (const Cas& un : cas)
        Verifie(un, arbre);

    // every refusal of the command line itself shows the usage after its reason
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"a", "b"}, {"--aide"}}) {
        const Lancement lancement = LitLigneCommande(arguments, arbre.Racine());
        // Two paths and an unknown option are the two refusals tried. All that follows the first
        // newline must equal the usage exactly, with nothing between or behind.
        EXPECT_EQ(lancement.erreurs.substr(lancement.erreurs.find('\n') + 1), Usage) << arguments.front();
    }
}

// verrou/photo.bmp can be found by name and is still refused, because its folder cannot be listed.
// ferme/photo.bmp cannot even be looked up, and the message must say that it cannot be read, not
// that it does not exist.
TEST(LigneCommande, DossierIlisible)
{
    const Pointes arbre;
    // Named so that it lasts until the end of the test; a temporary would be gone before the first
    // row.
    const LectureRestreinte restreinte;
    // Where modes do not bind the process, these folders would open normally and the rows would
    // fail for no fault of the program.
    if (!restreinte.Active())
        GTEST_SKIP() << "this process reads every folder whatever its mode";
    const std::vector<Cas> cas{
        {"a folder that cannot be listed",
         {"verrou"},
         2,
         nullptr,
         {},
         "",
         "dessin : « verrou » ne peut pas être lu comme dossier\n"},
        {"a picture whose folder cannot be listed",
         {"verrou/photo.bmp"},
         2,
         nullptr,
         {},
         "",
         "dessin : « verrou/photo.bmp » ne peut pas être lu comme dossier\n"},
        {"a picture in a folder that cannot be searched",
         {"ferme/photo.bmp"},
         2,
         nullptr,
         {},
         "",
         "dessin : « ferme/photo.bmp » ne peut pas être lu comme dossier\n"},
        {"a folder that cannot be searched",
         {"ferme"},
         2,
         nullptr,
         {},
         "",
         "dessin : « ferme » ne peut pas être lu comme dossier\n"},
    };
    for (const Cas& un : cas)
        Verifie(un, arbre);
}
