// A followed folder that never stops changing, as a camera's or a
// renderer's output does: a window follows a folder of 1,000 pictures
// while another thread makes, rewrites, renames and deletes pictures in it,
// their names short or of 200 characters. In groups of a few dozen
// operations, each group told in place: the window's resident memory once
// warm and after 100,000 operations, and its CPU for each operation beside
// the CPU the operation itself costs. Then one sustained burst, its changes
// closer together than a burst's calm: from a picture made to its row,
// beside the cap after which a burst is told. The exit status is 1 when a
// target is missed.

#include "bench/DossiersNoms.h"
#include "dossier/ModeleNoms.h"
#include "dossier/SuiviDossier.h"
#include "window/Dessin.h"
#include "window/liste/ListeDossier.h"

#include <QApplication>
#include <QListView>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Images = 1000;
constexpr long Chauffe = 20000;     // operations before memory is first read
constexpr long Operations = 100000; // operations between the two readings
constexpr int ParGroupe = 40;       // operations back to back, then a pause longer than a burst's calm
constexpr auto Pause = std::chrono::milliseconds(5);
constexpr auto Rafale = std::chrono::seconds(4);       // the sustained burst
constexpr auto Ecart = std::chrono::microseconds(250); // between its operations
constexpr long CibleCroissanceKo = 256;
constexpr double CibleRangMs = 60;

using Horloge = std::chrono::steady_clock;

// The resident memory of this process, in kB.
long ResidentKo()
{
    std::ifstream etat("/proc/self/status");
    std::string ligne;
    while (std::getline(etat, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stol(ligne.substr(6));
    throw std::runtime_error("no VmRSS in /proc/self/status");
}

// The CPU that this process, or this thread, has used, in seconds.
double Secondes(const timeval& temps)
{
    return static_cast<double>(temps.tv_sec) + static_cast<double>(temps.tv_usec) * 1e-6;
}
double TempsCpu(int qui)
{
    rusage usage{};
    ::getrusage(qui, &usage);
    return Secondes(usage.ru_utime) + Secondes(usage.ru_stime);
}

// A picture's few bytes, written whole and closed, as a program saving it does.
void Ecrit(const std::filesystem::path& fichier, int drapeaux)
{
    static const std::string octets(54, 'B');
    const int descripteur = ::open(fichier.c_str(), O_WRONLY | O_CLOEXEC | drapeaux, 0644);
    if (descripteur < 0 || ::write(descripteur, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()))
        throw std::runtime_error("cannot write " + fichier.string());
    ::close(descripteur);
}

// Pictures coming and going in the folder, each name new: made, rewritten
// a little later, renamed later still, then deleted, so that a few dozen
// are on their way at any time. One name in two is 200 characters long.
class Remous {
public:
    explicit Remous(std::filesystem::path dossier) : dossier_(std::move(dossier)) {}

    // The next operation; four of them make one more picture's life.
    void Opere()
    {
        const long pas = operations_ / 4;
        switch (operations_ % 4) {
        case 0: Ecrit(Chemin("venue", pas), O_CREAT | O_EXCL); break;
        case 1:
            if (pas >= Decalage)
                Ecrit(Chemin("venue", pas - Decalage), O_TRUNC);
            break;
        case 2:
            if (pas >= 2 * Decalage)
                Renomme(Chemin("venue", pas - 2 * Decalage), Chemin("partie", pas - 2 * Decalage));
            break;
        default:
            if (pas >= 3 * Decalage)
                Efface(Chemin("partie", pas - 3 * Decalage));
        }
        ++operations_;
    }

    long Nombre() const { return operations_; }

    // A picture of its own, outside the cycle, and its deletion.
    std::filesystem::path Sonde(long numero) const { return dossier_ / ("sonde " + std::to_string(numero) + ".bmp"); }

    static void Efface(const std::filesystem::path& fichier)
    {
        if (::unlink(fichier.c_str()) != 0)
            throw std::runtime_error("cannot delete " + fichier.string());
    }

private:
    static constexpr long Decalage = 10; // steps between one operation on a picture and the next

    std::filesystem::path Chemin(const char* etat, long numero) const
    {
        std::string nom = std::string(etat) + " " + std::to_string(numero);
        if (numero % 2 == 1) // as a long caption makes it
            nom += " " + std::string(190, 'x').replace(0, 40, "photographie de la série prise au soir, ");
        return dossier_ / (nom + ".bmp");
    }
    static void Renomme(const std::filesystem::path& de, const std::filesystem::path& vers)
    {
        if (::rename(de.c_str(), vers.c_str()) != 0)
            throw std::runtime_error("cannot rename " + de.string());
    }

    std::filesystem::path dossier_;
    long operations_ = 0;
};

// The churn in a thread of its own, its CPU kept apart from the window's.
class Agitateur {
public:
    explicit Agitateur(Remous& remous) : remous_(remous) {}

    // So many operations in groups, each group one burst told in place.
    void EnGroupes(long nombre)
    {
        Lance([this, nombre] {
            for (long fait = 0; fait < nombre; ++fait) {
                remous_.Opere();
                if ((fait + 1) % ParGroupe == 0)
                    std::this_thread::sleep_for(Pause);
            }
        });
    }

    // One sustained burst; a picture of its own made every so often, its
    // time kept, once the last one has its row.
    void EnRafale(std::atomic<long>& sonde, std::atomic<Horloge::rep>& creee, const std::atomic<long>& vue)
    {
        Lance([this, &sonde, &creee, &vue] {
            const auto debut = Horloge::now();
            const long avant = remous_.Nombre();
            const auto fin = debut + Rafale;
            auto prochaine = debut;
            long numero = 0;
            auto derniere = debut;
            for (auto quand = debut; quand < fin; quand += Ecart) {
                std::this_thread::sleep_until(quand);
                remous_.Opere();
                const auto faite = Horloge::now();
                if (faite - derniere >= SuiviDossier::Calme)
                    ++pauses_; // the burst ended there, by no fault of the window
                derniere = faite;
                if (vue == sonde && Horloge::now() >= prochaine) {
                    ++numero;
                    creee = Horloge::now().time_since_epoch().count();
                    Ecrit(remous_.Sonde(numero), O_CREAT | O_EXCL);
                    sonde = numero;
                    prochaine = Horloge::now() + std::chrono::milliseconds(37);
                }
            }
            ecartMoyen_ = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count()
                          / static_cast<double>(remous_.Nombre() - avant);
        });
    }

    // Waits for the thread, while the window runs its events.
    void Attend()
    {
        while (!fini_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        fil_.join();
        if (erreur_)
            std::rethrow_exception(erreur_);
    }

    double Cpu() const { return cpu_; }
    // The burst's operations, how far apart on average: ms.
    double EcartMoyen() const { return ecartMoyen_; }
    // The burst's gaps as long as a burst's calm, which end it.
    long Pauses() const { return pauses_; }

private:
    void Lance(std::function<void()> travail)
    {
        fini_ = false;
        fil_ = std::thread([this, travail = std::move(travail)] {
            const double avant = TempsCpu(RUSAGE_THREAD);
            try {
                travail();
            } catch (...) {
                erreur_ = std::current_exception();
            }
            cpu_ += TempsCpu(RUSAGE_THREAD) - avant;
            fini_ = true;
        });
    }

    Remous& remous_;
    std::thread fil_;
    std::atomic<bool> fini_ = true;
    std::exception_ptr erreur_;
    double cpu_ = 0;
    double ecartMoyen_ = 0;
    long pauses_ = 0;
};

double Mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.empty() ? 0 : valeurs[valeurs.size() / 2];
}

} // namespace

int main(int argc, char** argv)
try {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the window as the program shows it, with no display
    QApplication application(argc, argv);

    std::string modele = (std::filesystem::temp_directory_path() / "dessin-suivi-XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr)
        throw std::runtime_error("cannot create a folder in " + std::filesystem::temp_directory_path().string());
    const std::filesystem::path dossier = modele;
    struct Menage {
        std::filesystem::path dossier;
        ~Menage()
        {
            std::error_code ignoree;
            std::filesystem::remove_all(dossier, ignoree);
        }
    } menage{dossier};
    RemplitDossier(dossier, Images);

    Dessin dessin(dossier);
    dessin.CommenceSuivi();
    dessin.show();
    auto* liste = dessin.findChild<ListeDossier*>(QStringLiteral("ListeFichier"));
    if (liste == nullptr || liste->model()->rowCount() != Images)
        throw std::runtime_error("the window does not list the bench folder");
    liste->setCurrentIndex(liste->model()->index(Images / 2, 0)); // a picture chosen, as a user has one

    Remous remous(dossier);
    Agitateur agitateur(remous);
    agitateur.EnGroupes(Chauffe);
    agitateur.Attend();
    const long residentAvant = ResidentKo();
    const double cpuAvant = TempsCpu(RUSAGE_SELF) - agitateur.Cpu();
    const double cpuOperationsAvant = agitateur.Cpu();
    agitateur.EnGroupes(Operations);
    agitateur.Attend();
    const double cpuFenetre = TempsCpu(RUSAGE_SELF) - agitateur.Cpu() - cpuAvant;
    const double cpuOperations = agitateur.Cpu() - cpuOperationsAvant;
    const long residentApres = ResidentKo();

    // the sustained burst: each picture of its own, from the moment it is
    // made until the list holds it
    std::atomic<long> sonde = 0;
    std::atomic<long> vue = 0;
    std::atomic<Horloge::rep> creee = 0;
    std::vector<double> delais;
    agitateur.EnRafale(sonde, creee, vue);
    const auto attendue = [&] {
        const long numero = sonde;
        if (numero == vue)
            return;
        const std::string nom = remous.Sonde(numero).filename().string();
        if (!liste->Modele().Noms().Rang(nom))
            return;
        const auto quand = Horloge::time_point(Horloge::duration(creee.load()));
        delais.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - quand).count());
        vue = numero;
        Remous::Efface(remous.Sonde(numero));
    };
    // the list looked at after every round of events, while the burst lasts
    const auto fin = Horloge::now() + Rafale + std::chrono::seconds(1);
    while (Horloge::now() < fin) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        attendue();
    }
    agitateur.Attend();
    if (delais.empty())
        throw std::runtime_error("no picture of the burst reached the list");

    const long croissance = residentApres - residentAvant;
    const double pire = *std::max_element(delais.begin(), delais.end());
    const double parOperation = cpuFenetre / Operations * 1e6;
    const double parOperationFichiers = cpuOperations / Operations * 1e6;
    std::printf("followed folder of %d pictures, %ld operations once warm (%ld before), in groups of %d\n", Images,
                Operations, Chauffe, ParGroupe);
    std::printf("%-34s %10ld kB\n", "resident memory, warm", residentAvant);
    std::printf("%-34s %10ld kB\n", "resident memory, at the end", residentApres);
    std::printf("%-34s %10.1f us\n", "window CPU per operation", parOperation);
    std::printf("%-34s %10.1f us\n", "the operation's own CPU", parOperationFichiers);
    std::printf("%-34s %10.2f\n", "window / operation", parOperation / parOperationFichiers);
    std::printf("sustained burst: %zu pictures made during %lld s of operations %.3f ms apart on average, "
                "%ld gaps of %d ms or more\n",
                delais.size(), static_cast<long long>(Rafale.count()), agitateur.EcartMoyen(), agitateur.Pauses(),
                static_cast<int>(SuiviDossier::Calme.count()));
    std::printf("%-34s %10.1f ms\n", "made to its row, median", Mediane(delais));
    std::printf("%-34s %10.1f ms\n", "made to its row, worst", pire);
    std::printf("%-34s %10d ms\n", "a burst told at the latest after", static_cast<int>(SuiviDossier::Plafond.count()));

    std::printf("\n%-34s %8s %8s\n", "target", "measured", "bound");
    const bool memoire = croissance <= CibleCroissanceKo;
    const bool rang = pire <= CibleRangMs;
    std::printf("%-34s %8ld %8ld  %s\n", "growth over the operations (kB)", croissance, CibleCroissanceKo,
                memoire ? "met" : "missed");
    std::printf("%-34s %8.1f %8.1f  %s\n", "made to its row, worst (ms)", pire, CibleRangMs, rang ? "met" : "missed");
    // operations further apart than a burst's calm are no sustained burst
    const bool soutenue = agitateur.EcartMoyen() < static_cast<double>(SuiviDossier::Calme.count())
                          && agitateur.Pauses() * SuiviDossier::Plafond.count() * 10 < Rafale.count() * 1000;
    if (!soutenue)
        std::printf("the burst was not sustained: this machine left too many gaps between its operations\n");
    return memoire && rang && soutenue ? 0 : 1; // a missed target fails the run
} catch (const std::exception& erreur) {
    std::fprintf(stderr, "bench: %s\n", erreur.what());
    return 1;
}
