#include "app/SansAffichage.h"

#include "app/LigneCommande.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

constexpr int StatutSansAffichage = 1;

bool Defini(const char* variable)
{
    const char* valeur = std::getenv(variable);
    return valeur && *valeur;
}

// Qt reads its options with one dash or two, each followed by its value.
bool EstOption(std::string_view argument, std::string_view option)
{
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument == option;
}

// The value of Qt's option, the last one given, or nothing.
std::string Valeur(const std::vector<std::string>& arguments, std::string_view option)
{
    std::string valeur;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (EstOption(arguments[i], option))
            valeur = arguments[i + 1];
    return valeur;
}

// What Qt said while it started, kept to be said after all.
struct Retenu {
    QtMsgType type;
    std::string fichier, fonction, categorie;
    int ligne;
    QString texte;
};

// The handler below is a plain function: what it needs lives here.
struct Demarrage {
    std::string abandon; // the line said if Qt gives up
    std::vector<Retenu> retenus;
    bool retient = false;
    QtMessageHandler avant = nullptr;
    int erreurs = -1; // standard error, while a file of its own stands in for it
    int journal = -1; // that file: what the window system's libraries write there themselves
};
Demarrage& EnCours()
{
    static Demarrage demarrage;
    return demarrage;
}

void Retient(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type == QtFatalMsg) {
        // Qt aborts once this returns: end first, with the line alone
        ::dup2(EnCours().erreurs, STDERR_FILENO);
        std::fputs(EnCours().abandon.c_str(), stderr);
        std::_Exit(StatutSansAffichage);
    }
    const auto chaine = [](const char* octets) { return std::string(octets ? octets : ""); };
    EnCours().retenus.push_back(
        {type, chaine(contexte.file), chaine(contexte.function), chaine(contexte.category), contexte.line, texte});
}

// "« :1 »", "« :1 » ni « wayland-0 »": the displays named, by the line or the environment.
std::string Nommes(const std::vector<std::string>& arguments)
{
    const auto variable = [](const char* nom) {
        const char* valeur = std::getenv(nom);
        return std::string(valeur ? valeur : "");
    };
    std::vector<std::string> noms;
    std::string x11 = Valeur(arguments, "-display");
    if (x11.empty())
        x11 = variable("DISPLAY");
    for (const std::string& nom : {x11, variable("WAYLAND_DISPLAY")})
        if (!nom.empty())
            noms.push_back("« " + nom + " »");
    if (noms.size() == 2)
        return "ni l'écran " + noms[0] + " ni l'écran " + noms[1] + " ne répond";
    if (noms.size() == 1)
        return "l'écran " + noms[0] + " ne répond pas";
    return "Qt n'a pu en ouvrir aucun";
}

} // namespace

EcranInjoignable::EcranInjoignable(const std::vector<std::string>& arguments)
{
    Demarrage& demarrage = EnCours();
    demarrage.abandon = "dessin : aucun écran où ouvrir la fenêtre (" + Nommes(arguments) + ")\n";
    demarrage.journal = ::memfd_create("dessin-demarrage", MFD_CLOEXEC);
    demarrage.erreurs = demarrage.journal < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (demarrage.erreurs >= 0)
        ::dup2(demarrage.journal, STDERR_FILENO);
    demarrage.avant = qInstallMessageHandler(Retient);
    demarrage.retient = true;
}

EcranInjoignable::~EcranInjoignable()
{
    Atteint();
}

void EcranInjoignable::Atteint()
{
    Demarrage& demarrage = EnCours();
    if (!std::exchange(demarrage.retient, false))
        return;
    if (demarrage.erreurs >= 0) {
        ::dup2(demarrage.erreurs, STDERR_FILENO);
        ::close(demarrage.erreurs);
        // what was written there, in its place
        std::array<char, 4096> octets{};
        ::lseek(demarrage.journal, 0, SEEK_SET);
        for (ssize_t lus = 0; (lus = ::read(demarrage.journal, octets.data(), octets.size())) > 0;)
            std::fwrite(octets.data(), 1, static_cast<std::size_t>(lus), stderr);
    }
    if (demarrage.journal >= 0)
        ::close(demarrage.journal);
    demarrage.erreurs = demarrage.journal = -1;
    qInstallMessageHandler(demarrage.avant);
    for (const Retenu& retenu : std::exchange(demarrage.retenus, {})) {
        const QMessageLogContext contexte(retenu.fichier.c_str(), retenu.ligne, retenu.fonction.c_str(),
                                          retenu.categorie.c_str());
        qt_message_output(retenu.type, contexte, retenu.texte);
    }
}

bool SansAffichage(const std::vector<std::string>& arguments)
{
    const bool x11 = Defini("DISPLAY") || !Valeur(arguments, "-display").empty();
    const bool wayland = Defini("WAYLAND_DISPLAY");
    if (x11 || wayland)
        return false;
    QByteArray plateformes = QByteArray::fromStdString(Valeur(arguments, "-platform"));
    if (plateformes.isEmpty())
        plateformes = qgetenv("QT_QPA_PLATFORM");
    if (plateformes.isEmpty())
        return true; // Qt's choice on Linux: X11 or Wayland
    // "wayland;xcb" is tried in turn; "vnc:size=800x600" names vnc
    for (const QByteArray& plateforme : plateformes.split(';')) {
        const QByteArray nom = plateforme.split(':').value(0).trimmed();
        if (nom != "xcb" && !nom.startsWith("wayland"))
            return false; // offscreen, vnc, eglfs...: needs neither
    }
    return true;
}

int RepondSansAffichage(int argc, char* argv[])
{
    // Only Qt knows its own options; it takes them out of the line on a
    // platform that needs no display, which the line may not choose
    std::vector<char*> ligne{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (EstOption(argv[i], "-platform") && i + 1 < argc)
            ++i;
        else
            ligne.push_back(argv[i]);
    }
    ligne.push_back(nullptr);
    int compte = static_cast<int>(ligne.size()) - 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // what Qt would say of this stand-in start is not the user's concern
    const QtMessageHandler avant = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QApplication qt(compte, ligne.data());
    qInstallMessageHandler(avant);
    const Lancement lancement = LitLigneCommande({ligne.data() + 1, ligne.data() + compte}, DossierCourant());
    if (lancement.statut) {
        Dit(lancement);
        return *lancement.statut;
    }
    std::fputs("dessin : aucun écran où ouvrir la fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)\n", stderr);
    return StatutSansAffichage;
}
