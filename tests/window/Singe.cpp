// A monkey for the window: random clicks, drags, wheel turns and keys over
// every control of the real window, which follows its folder, while the
// files of that folder are created, rewritten, renamed, cut, grown, deleted
// and replaced by a folder or a named pipe between events. After every event
// it checks what must always hold, the list against the folder among it,
// and stops at the first breach with what is needed to replay it.
//
//   window_singe [--graine N] [--evenements N] [--secondes S]
//
// The same settings are read from DESSIN_SINGE_GRAINE, DESSIN_SINGE_EVENEMENTS
// and DESSIN_SINGE_SECONDES; arguments win. A given seed and event count
// replay the same run exactly; without a count it runs for the seconds given.

#include "dossier/ImagesDossier.h"
#include "dossier/NomLisible.h"
#include "dossier/SuiviDossier.h"
#include "tests/picture/FabriqueBmp.h"
#include "window/Dessin.h"
#include "window/controles/CadreImage.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

namespace {

struct Options {
    std::uint64_t graine = 20261222;
    std::optional<long> evenements;
    double secondes = 30;
};

std::optional<std::string> Valeur(int argc, char** argv, const char* option, const char* variable)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == option)
            return argv[i + 1];
    if (const char* valeur = std::getenv(variable))
        return valeur;
    return std::nullopt;
}

Options LitOptions(int argc, char** argv)
{
    Options options;
    if (const auto v = Valeur(argc, argv, "--graine", "DESSIN_SINGE_GRAINE"))
        options.graine = std::stoull(*v);
    if (const auto v = Valeur(argc, argv, "--evenements", "DESSIN_SINGE_EVENEMENTS"))
        options.evenements = std::stol(*v);
    if (const auto v = Valeur(argc, argv, "--secondes", "DESSIN_SINGE_SECONDES"))
        options.secondes = std::stod(*v);
    return options;
}

// Every text the message box may hold: empty, the start text, or one of the
// program's messages.
const QStringList MessagesPermis = {
    QString(),
    QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."),
    QStringLiteral("Ce n'est pas un fichier Bitmap"),
    QStringLiteral("La largeur de l'image dépasse 250 pixels"),
    QStringLiteral("La largeur de l'image est négative"),
    QStringLiteral("La hauteur de l'image dépasse 250 pixels"),
    QStringLiteral("Ce n'est pas un fichier Bitmap en couleurs 24 bits"),
    QStringLiteral("Ce n'est pas un fichier Bitmap non compressé"),
    QStringLiteral("Le fichier Bitmap est incomplet"),
    QStringLiteral("Impossible d'ouvrir le fichier"),
};

// the first six are there at start, the others come and go
const char* const NomsFichiers[] = {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.GIF", "g.bmp", "H.JPG", "i.txt"};

// Ends the run when an event and the passes it sets off have not ended
// within the bound: a pass that hangs never returns to check anything.
// This bounds hangs; it measures nothing.
class Veilleur {
public:
    static constexpr auto Borne = std::chrono::seconds(2);

    Veilleur() : fil_([this] { Veille(); }) {}
    ~Veilleur()
    {
        fin_ = true;
        fil_.join();
    }

    void Arme(const std::string& quoi)
    {
        {
            const std::lock_guard verrou(mutex_);
            quoi_ = quoi;
        }
        debut_ = Horloge::now().time_since_epoch().count();
    }
    void Desarme() { debut_ = -1; }

private:
    void Veille()
    {
        while (!fin_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto debut = debut_.load();
            if (debut >= 0 && Horloge::now().time_since_epoch() - Horloge::duration(debut) > Borne) {
                const std::lock_guard verrou(mutex_);
                std::fprintf(stderr, "monkey broke: no answer within 2 s after %s\n", quoi_.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::atomic<Horloge::rep> debut_{-1};
    std::atomic<bool> fin_{false};
    std::mutex mutex_;
    std::string quoi_;
    std::thread fil_;
};

// Thrown once a breach is told, so that the window and the folder go away.
struct Rupture {};

class Singe {
public:
    Singe(const Options& options, const QString& dossier)
        : options_(options), hasard_(options.graine), dossier_(QFile::encodeName(dossier).toStdString())
    {
    }

    int Lance();

private:
    template <class T = QWidget>
    T* Controle(const char* nom) const
    {
        T* controle = dessin_->findChild<T*>(QString::fromLatin1(nom));
        if (!controle)
            Rompt(std::string("no control named ") + nom);
        return controle;
    }

    int Tire(int bas, int haut) { return std::uniform_int_distribution<int>(bas, haut)(hasard_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(hasard_); }
    QPoint PointDans(const QWidget& controle)
    {
        return {Tire(0, std::max(0, controle.width() - 1)), Tire(0, std::max(0, controle.height() - 1))};
    }

    void Note(std::string quoi)
    {
        recents_.push_back(std::move(quoi));
        if (recents_.size() > 12)
            recents_.pop_front();
    }
    [[noreturn]] void Rompt(const std::string& quoi) const;

    void PoseFichiers();
    std::vector<std::byte> BitmapAuHasard();
    void ChangeUnFichier();
    std::string Evenement();
    void Verifie();

    Options options_;
    std::mt19937_64 hasard_;
    fs::path dossier_;
    std::optional<Dessin> dessin_;
    std::deque<std::string> recents_;
    long numero_ = 0;
    long changements_ = 0;
    std::map<QString, long> vus_; // how often each message stood after an event
    SuiviDossier* suivi_ = nullptr;
};

void Singe::Rompt(const std::string& quoi) const
{
    std::fprintf(stderr, "monkey broke at event %ld: %s\nlast steps:\n", numero_, quoi.c_str());
    for (const std::string& pas : recents_)
        std::fprintf(stderr, "  %s\n", pas.c_str());
    std::fprintf(stderr, "replay: window_singe --graine %llu --evenements %ld\n",
                 static_cast<unsigned long long>(options_.graine), numero_);
    std::fflush(stderr);
    throw Rupture{};
}

std::vector<std::byte> Singe::BitmapAuHasard()
{
    // small pictures mostly, the largest and the limits now and then
    const auto cote = [&] { return Chance(0.2) ? Tire(245, 250) : Tire(0, 40); };
    const int largeur = cote();
    const int hauteur = cote() * (Chance(0.3) ? -1 : 1);
    Bmp bmp{.largeur = largeur, .hauteur = hauteur, .pixels = Bariole(largeur, std::abs(hauteur))};
    switch (Tire(0, 9)) {
    case 0: bmp.bits = 8; break;
    case 1: bmp.compression = 1; break;
    case 2:
        bmp.largeur = Tire(251, 400);
        bmp.pixels.clear();
        break;
    case 3:
        bmp.hauteur = -Tire(251, 400);
        bmp.pixels.clear();
        break;
    case 4: bmp.signature = {'B', 'A'}; break;
    case 5: bmp.tailleInfo = 124; break;
    default: break;
    }
    return FabriqueBmp(bmp);
}

void Singe::PoseFichiers()
{
    Ecrit((dossier_ / "a.bmp").string(), FabriqueBmp({.largeur = 250, .hauteur = 250, .pixels = Bariole(250, 250)}));
    Ecrit((dossier_ / "b.bmp").string(), FabriqueBmp({.largeur = 60, .hauteur = 40, .pixels = Bariole(60, 40)}));
    Ecrit((dossier_ / "c.bmp").string(), FabriqueBmp({.largeur = 5, .hauteur = -3, .pixels = Bariole(5, 3)}));
    Ecrit((dossier_ / "d.bmp").string(), FabriqueBmp({.largeur = 7, .hauteur = 7, .pixels = Bariole(7, 7), .bits = 8}));
    auto coupe = FabriqueBmp({.largeur = 33, .hauteur = 20, .pixels = Bariole(33, 20)});
    coupe.resize(coupe.size() / 2);
    Ecrit((dossier_ / "e.bmp").string(), coupe);
    Ecrit((dossier_ / "f.GIF").string(), Octets("GIF89a\x01\x00\x01\x00\x80\x00\x00"));
}

void Singe::ChangeUnFichier()
{
    const fs::path chemin = dossier_ / NomsFichiers[Tire(0, static_cast<int>(std::size(NomsFichiers)) - 1)];
    const std::string nom = chemin.filename().string();
    std::error_code erreur;
    const auto remplace = [&] { fs::remove_all(chemin, erreur); };
    // rewrites outweigh the rest, so that most files can be read most of the time
    enum { Reecrit, Coupe, Allonge, Efface, Dossier, Tube, Bruit, Renomme };
    static const std::discrete_distribution<int> poids{6, 2, 2, 1, 1, 1, 1, 2};
    switch (std::discrete_distribution<int>(poids)(hasard_)) {
    case Reecrit:
        remplace();
        Ecrit(chemin.string(), BitmapAuHasard());
        Note("file " + nom + " rewritten");
        break;
    case Coupe: {
        const auto taille = fs::is_regular_file(chemin, erreur) ? fs::file_size(chemin, erreur) : 0;
        const auto longueur = static_cast<std::uintmax_t>(
            Tire(0, static_cast<int>(std::min<std::uintmax_t>(taille, 200'000))));
        if (::truncate(chemin.c_str(), static_cast<off_t>(longueur)) == 0)
            Note("file " + nom + " cut to " + std::to_string(longueur) + " bytes");
        break;
    }
    case Allonge: {
        // never a named pipe: opening one to write waits for a reader
        if (!fs::is_regular_file(chemin, erreur))
            break;
        std::vector<std::byte> ajout(static_cast<std::size_t>(Tire(1, 5000)));
        for (std::byte& octet : ajout)
            octet = static_cast<std::byte>(Tire(0, 255));
        if (QFile fichier(QString::fromStdString(chemin.string())); fichier.open(QIODevice::Append)) {
            fichier.write(reinterpret_cast<const char*>(ajout.data()), static_cast<qint64>(ajout.size()));
            Note("file " + nom + " grown by " + std::to_string(ajout.size()) + " bytes");
        }
        break;
    }
    case Efface:
        remplace();
        Note("file " + nom + " deleted");
        break;
    case Dossier:
        remplace();
        fs::create_directory(chemin, erreur);
        Note("file " + nom + " replaced by a folder");
        break;
    case Tube:
        remplace();
        if (::mkfifo(chemin.c_str(), 0600) == 0)
            Note("file " + nom + " replaced by a named pipe");
        break;
    case Bruit: {
        remplace();
        std::vector<std::byte> octets(static_cast<std::size_t>(Tire(0, 300)));
        for (std::byte& octet : octets)
            octet = static_cast<std::byte>(Tire(0, 255));
        if (Chance(0.5) && octets.size() >= 2)
            octets[0] = std::byte{'B'}, octets[1] = std::byte{'M'};
        Ecrit(chemin.string(), octets);
        Note("file " + nom + " replaced by " + std::to_string(octets.size()) + " random bytes");
        break;
    }
    case Renomme: {
        // onto another name, which may be taken
        const fs::path vers = dossier_ / NomsFichiers[Tire(0, static_cast<int>(std::size(NomsFichiers)) - 1)];
        if (::rename(chemin.c_str(), vers.c_str()) == 0)
            Note("file " + nom + " renamed to " + vers.filename().string());
        break;
    }
    }
    ++changements_;
}

// One user action on one control of the window, as a real user could make it.
std::string Singe::Evenement()
{
    static const char* const noms[] = {"ListeFichier", "ListeFichier", "Rouge",       "Vert",    "Bleu",   "Curseur",
                                       "Curseur",      "Cadre",        "CadreDessin", "Message", "Taille", "Label1"};
    // the window itself too, where no control lies
    const int choix = Tire(0, static_cast<int>(std::size(noms)));
    const char* nom = choix < static_cast<int>(std::size(noms)) ? noms[choix] : "Dessin";
    QWidget* controle = choix < static_cast<int>(std::size(noms)) ? Controle(nom) : &*dessin_;
    // a list takes the mouse in its viewport
    if (auto* liste = qobject_cast<QAbstractScrollArea*>(controle))
        controle = liste->viewport();
    static const Qt::KeyboardModifiers touches[] = {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                    Qt::ControlModifier};
    const Qt::KeyboardModifiers touche = touches[Tire(0, static_cast<int>(std::size(touches)) - 1)];
    const QPoint point = PointDans(*controle);
    const std::string ou = std::string(nom) + " at " + std::to_string(point.x()) + "," + std::to_string(point.y());
    switch (Tire(0, 9)) {
    case 0:
    case 1:
    case 2: {
        const Qt::MouseButton bouton = Chance(0.8) ? Qt::LeftButton : Chance(0.5) ? Qt::RightButton : Qt::MiddleButton;
        QTest::mouseClick(controle, bouton, touche, point);
        return "click " + std::to_string(bouton) + " on " + ou;
    }
    case 3: QTest::mouseDClick(controle, Qt::LeftButton, touche, point); return "double click on " + ou;
    case 4:
    case 5: {
        const QPoint arrivee = PointDans(*controle);
        QTest::mousePress(controle, Qt::LeftButton, touche, point);
        for (int pas = 1; pas <= 4; ++pas)
            QTest::mouseMove(controle, point + (arrivee - point) * pas / 4);
        QTest::mouseRelease(controle, Qt::LeftButton, touche, arrivee);
        return "drag on " + ou + " to " + std::to_string(arrivee.x()) + "," + std::to_string(arrivee.y());
    }
    case 6: {
        const QPoint angle(0, Chance(0.5) ? 120 : -120);
        QWheelEvent roue(point, controle->mapToGlobal(point), QPoint(), angle, Qt::NoButton, touche, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(controle, &roue);
        return "wheel " + std::to_string(angle.y()) + " on " + ou;
    }
    default: {
        // I: with Ctrl, the file's anatomy, whose table and bytes then take the keys
        static const Qt::Key cles[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_Left,    Qt::Key_Right,  Qt::Key_PageUp,
                                       Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,     Qt::Key_Space,  Qt::Key_Return,
                                       Qt::Key_Enter,    Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_A,
                                       Qt::Key_B,        Qt::Key_C,    Qt::Key_E,       Qt::Key_F,      Qt::Key_Delete,
                                       Qt::Key_F5,       Qt::Key_I};
        const Qt::Key cle = cles[Tire(0, static_cast<int>(std::size(cles)) - 1)];
        QWidget* focus = QApplication::focusWidget();
        const std::string cible = focus ? focus->objectName().toStdString() : std::string("no control");
        // keys go where the focus is, as from a keyboard
        QTest::keyClick(focus ? focus : &*dessin_, cle, touche);
        return "key " + std::to_string(cle) + " modifiers " + std::to_string(touche.toInt()) + " to " + cible;
    }
    }
}

void Singe::Verifie()
{
    if (!dessin_->isVisible())
        Rompt("the window is no longer shown");

    // the watch's news taken in, the list shows what the folder holds
    QStringList attendues;
    const DossierOuvert ouvert(dossier_);
    const NomsDossier noms = ImagesDossier(ouvert, QStringLiteral("*.bmp;*.gif;*.jpg"));
    for (std::size_t rang = 0; rang < noms.Nombre(); ++rang)
        attendues << NomLisible(noms.Nom(rang));
    auto* liste = Controle<QListView>("ListeFichier");
    QStringList vues;
    for (int rang = 0; rang < liste->model()->rowCount(); ++rang)
        vues << liste->model()->index(rang, 0).data().toString();
    if (vues != attendues)
        Rompt("the list shows \"" + vues.join(' ').toStdString() + "\", the folder holds \""
              + attendues.join(' ').toStdString() + "\"");
    if (!liste->selectionModel()->hasSelection() && !Controle<QLineEdit>("Taille")->text().isEmpty())
        Rompt("nothing is chosen, yet Taille shows a size");

    const QString message = Controle<QLineEdit>("Message")->text();
    if (!MessagesPermis.contains(message))
        Rompt("Message shows \"" + message.toStdString() + "\"");
    ++vus_[message];

    const QString taille = Controle<QLineEdit>("Taille")->text();
    int largeur = 0, hauteur = 0;
    if (!taille.isEmpty()) {
        static const QRegularExpression forme(QStringLiteral("^(\\d{1,3}) x (\\d{1,3})$"));
        const QRegularExpressionMatch lu = forme.match(taille);
        if (!lu.hasMatch())
            Rompt("Taille shows \"" + taille.toStdString() + "\"");
        largeur = lu.captured(1).toInt();
        hauteur = lu.captured(2).toInt();
        if (largeur > 250 || hauteur > 250)
            Rompt("Taille shows \"" + taille.toStdString() + "\", beyond 250");
    }

    // outside the picture's rectangle, the drawing area shows its grey, but
    // for the cross over the point inspected from the keyboard, whose arms
    // may reach over it
    const std::optional<QPoint> croix = Controle<CadreImage>("CadreDessin")->Croix();
    if (croix && (croix->x() >= largeur || croix->y() >= hauteur))
        Rompt("the cross stands at " + std::to_string(croix->x()) + "," + std::to_string(croix->y())
              + ", outside the picture of \"" + taille.toStdString() + "\"");
    const auto sousLaCroix = [&](int x, int y) {
        return croix && std::abs(x - croix->x()) <= 9 && std::abs(y - croix->y()) <= 9;
    };
    const QImage ecran = Controle("CadreDessin")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (ecran.size() != QSize(250, 250))
        Rompt("the drawing area is " + std::to_string(ecran.width()) + " x " + std::to_string(ecran.height()));
    for (int y = 0; y < 250; ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
        for (int x = y < hauteur ? largeur : 0; x < 250; ++x)
            if ((ligne[x] & 0xFFFFFF) != 0x808080 && !sousLaCroix(x, y))
                Rompt("point " + std::to_string(x) + "," + std::to_string(y) + " outside the picture of \""
                      + taille.toStdString()
                      + "\" is not grey: " + QString::number(ligne[x] & 0xFFFFFF, 16).toStdString());
    }
}

int Singe::Lance()
{
    PoseFichiers();
    dessin_.emplace(dossier_);
    dessin_->CommenceSuivi();
    suivi_ = dessin_->findChild<SuiviDossier*>();
    if (!suivi_)
        Rompt("the folder is not followed");
    dessin_->show();
    dessin_->activateWindow();
    if (!QTest::qWaitForWindowActive(&*dessin_))
        Rompt("the window did not become active");
    Verifie();

    Veilleur veilleur;
    const auto debut = Horloge::now();
    const auto fini = [&] {
        if (options_.evenements)
            return numero_ >= *options_.evenements;
        return Horloge::now() - debut >= std::chrono::duration<double>(options_.secondes);
    };
    while (!fini()) {
        while (Chance(0.4))
            ChangeUnFichier();
        ++numero_;
        veilleur.Arme("event " + std::to_string(numero_) + "; replay: window_singe --graine "
                      + std::to_string(options_.graine) + " --evenements " + std::to_string(numero_));
        Note("event " + std::to_string(numero_) + ": " + Evenement());
        // the program answers: a call queued behind the event runs.
        // Qt's own timers are left unfired (a held slider's repeat, the
        // list's scroll to a pressed entry after a while): they hang on the
        // clock, not on the events, and a seed must replay the same run
        bool repondu = false;
        QMetaObject::invokeMethod(
            &*dessin_, [&] { repondu = true; }, Qt::QueuedConnection);
        while (!repondu)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
        // and the watch tells what it saw now, not when its timer would
        suivi_->Transmet();
        veilleur.Desarme();
        Verifie();
    }
    const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
    std::printf("monkey: %ld events, %ld file changes in %.1f s, nothing broken (seed %llu)\n", numero_, changements_,
                duree, static_cast<unsigned long long>(options_.graine));
    for (const auto& [message, fois] : vus_)
        std::printf("  %6ld after an event: \"%s\"\n", fois, message.toUtf8().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // no display needed: Qt draws into memory
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const Options options = LitOptions(argc, argv);
    QApplication application(argc, argv);
    // typed letters join one search in the list while they come quickly:
    // each one starts its own, whatever the time between them
    QGuiApplication::styleHints()->setKeyboardInputInterval(-1);
    std::printf("monkey: seed %llu\n", static_cast<unsigned long long>(options.graine));
    std::fflush(stdout);
    QTemporaryDir dossier;
    if (!dossier.isValid()) {
        std::fprintf(stderr, "monkey broke: no temporary folder\n");
        return 1;
    }
    try {
        Singe singe(options, dossier.path());
        return singe.Lance();
    } catch (const Rupture&) {
        return 1;
    }
}
