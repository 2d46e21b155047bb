#include "SansAffichage.h"

#include "LigneCommande.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <string_view>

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

} // namespace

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
