// The viewer as a user feels it, on the bench's own X server, beside floors
// measured in the same run with their repetitions interleaved: the start to
// the first frame against an empty Qt Widgets window of the same size, and
// beside the same window with one line of text, the least any window with
// text costs; a click on the red switch, from the release that follows a
// settled press, until the drawing area changes against a bare Xlib window
// that puts one image on each release (and, for information, the press and
// release sent at once); the start on folders of
// 10,000 and 1,000,000 names against reading those names with readdir(),
// and the resident memory they take. Medians and their ratios last; the
// exit status is 1 when a target is missed.
//
// bench_ecran DESSIN PLANCHER_FENETRE PLANCHER_XLIB PLANCHER_CLIC_QT IMAGE TEMPORAIRE CACHE

#include "bench/DossiersNoms.h"
#include "bench/Observateur.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// This count and Clics are odd, so Mediane returns a value that was measured and not the mean of
// two.
constexpr int Departs = 17; // starts of each kind
constexpr int Clics = 121;  // clicks on each window
constexpr int Million = 1000000;
constexpr int DixMille = 10000;

// the viewer's drawing area and red switch, in its window's points
constexpr Zone Dessin{0, 32, 250, 250};
// With RougeY this gives the point (316, 264), used in every window clicked, the floors included,
// so that each gets the same pointer position.
constexpr int RougeX = 256 + 60;
constexpr int RougeY = 248 + 16;

// Sorts its own copy, which leaves the caller's samples in the order they were taken. It needs at
// least one value.
double Mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t milieu = valeurs.size() / 2;
    // {1, 2, 4} gives 2; {1, 2, 4, 8} gives (2 + 4) / 2 = 3.
    return valeurs.size() % 2 ? valeurs[milieu] : (valeurs[milieu - 1] + valeurs[milieu]) / 2;
}

// A field of /proc/PID/status, in kB.
long EtatKo(pid_t pid, const std::string& champ)
{
    std::ifstream etat("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    // The colon in the compared prefix keeps a longer field name from matching. stol then skips
    // the blanks before the number and stops at the unit.
    while (std::getline(etat, ligne))
        if (ligne.rfind(champ + ":", 0) == 0)
            return std::stol(ligne.substr(champ.size() + 1));
    // Also reached when the process has gone: the file does not open and the loop reads nothing.
    throw std::runtime_error("no " + champ + " for " + std::to_string(pid));
}

// The CPU time the process has used so far, in clock ticks.
long long Temps(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string tout((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the command's name in parentheses, which may itself hold spaces or ')'.
    // Cutting after the last ')' and the blank behind it leaves the text starting at field 3,
    // hence the 3 that i starts from.
    std::istringstream champs(tout.substr(tout.rfind(')') + 2));
    std::string champ;
    long long utilisateur = 0;
    long long systeme = 0;
    for (int i = 3; champs >> champ; ++i) {
        // Fields 14 and 15 are the time spent in user mode and in the kernel; nothing after them
        // is needed.
        if (i == 14)
            utilisateur = std::stoll(champ);
        if (i == 15) {
            systeme = std::stoll(champ);
            break;
        }
    }
    return utilisateur + systeme;
}

// Once the process has stopped working (its CPU time still over a fifth of
// a second), what it holds in memory then.
long ResidentAuRepos(pid_t pid)
{
    long long avant = Temps(pid);
    // Two equal readings 200 ms apart count as idle. 600 rounds of 200 ms limit the wait to about
    // two minutes, after which the memory is read even if the process still works.
    for (int attente = 0; attente < 600; ++attente) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long long maintenant = Temps(pid);
        if (maintenant == avant)
            break;
        avant = maintenant;
    }
    return EtatKo(pid, "VmRSS");
}

// One sample of a start. residentReposKo stays 0 when the case did not ask for the idle memory, so
// it means nothing for those cases.
struct Depart {
    double secondes;
    double residentKo;      // at the first frame
    double residentReposKo; // once it works no more
};

// One line of the final table: the target is met when mesure is at most cible, so lower is better
// throughout.
struct Verdict {
    std::string nom;
    double mesure;
    double cible;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 8) {
        std::fputs("usage: bench_ecran DESSIN PLANCHER_FENETRE PLANCHER_XLIB PLANCHER_CLIC_QT IMAGE TEMPORAIRE CACHE\n",
                   stderr);
        // 2 says that the run could not be made, here or after an exception below, which leaves 1
        // to a missed target.
        return 2;
    }
    const std::string dessin = argv[1];
    const std::string plancherFenetre = argv[2];
    const std::string plancherXlib = argv[3];
    const std::string plancherClicQt = argv[4];
    const std::string image = argv[5];
    const std::filesystem::path temporaire = argv[6];
    const std::filesystem::path cache = argv[7];
    try {
        std::filesystem::create_directories(cache);
        std::printf("folder of %d names in %s\n", Million, cache.c_str());
        // Pushes the line out before the large folder is dealt with, since stdout may be buffered.
        std::fflush(stdout);
        // This folder is asked for under cache, while the one of 10,000 names is filled under
        // temporaire at each run.
        const std::filesystem::path million = DossierEnCache(cache, Million);
        const std::filesystem::path dixMille = temporaire / "noms-10000";
        RemplitDossier(dixMille, DixMille);
        const std::filesystem::path vide = temporaire / "vide";
        std::filesystem::create_directories(vide);

        Observateur observateur;
        std::map<std::string, std::vector<Depart>> departs;
        std::map<std::string, std::vector<double>> lectures;
        // Takes one sample: starts the program, waits for its first image, reads its memory and
        // ends it, so that it no longer runs when the next case starts.
        const auto demarre = [&](const std::string& nom, const std::vector<std::string>& arguments, bool memoire) {
            const Lance lance = observateur.LanceJusquaImage(arguments);
            // The resident size is read at once, before ResidentAuRepos gives the process time to
            // go on working.
            Depart depart{lance.secondes, static_cast<double>(EtatKo(lance.pid, "VmRSS")), 0};
            if (memoire)
                depart.residentReposKo = static_cast<double>(ResidentAuRepos(lance.pid));
            Termine(lance.pid);
            departs[nom].push_back(depart);
        };
        // The clock stops before the count is checked, so only NomsLus is timed. A wrong count
        // ends the bench, as the ratio to this reading would compare different amounts of work.
        const auto lit = [&](const std::string& nom, const std::filesystem::path& dossier, int attendus) {
            const auto debut = std::chrono::steady_clock::now();
            const std::vector<std::string> noms = NomsLus(dossier);
            lectures[nom].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
            if (static_cast<int>(noms.size()) != attendus)
                throw std::runtime_error("readdir does not see " + dossier.string());
        };
        // Each entry takes a single sample, so the loop below can mix the cases freely. Only the
        // viewer's starts pay for the wait until idle; the floors' idle memory is not reported.
        const std::vector<std::function<void()>> cas{
            [&] { demarre("qwidget", {plancherFenetre}, false); },
            [&] {
                demarre("qwidget_texte", {plancherFenetre, "--texte"}, false);
            },
            [&] {
                demarre("vide", {dessin, vide.string()}, true);
            },
            [&] {
                demarre("10000", {dessin, dixMille.string()}, true);
            },
            [&] {
                demarre("1000000", {dessin, million.string()}, true);
            },
            [&] { lit("readdir_10000", dixMille, DixMille); },
            [&] { lit("readdir_1000000", million, Million); },
        };
        std::mt19937 hasard(std::random_device{}());
        std::vector<std::size_t> ordre(cas.size());
        for (int tour = 0; tour < Departs; ++tour) {
            // Every round runs each case once, in an order drawn afresh, so a machine that slows
            // down or warms up during the run weighs on all the cases alike.
            std::iota(ordre.begin(), ordre.end(), std::size_t{0});
            std::shuffle(ordre.begin(), ordre.end(), hasard);
            for (const std::size_t i : ordre)
                cas[i]();
            // The carriage return rewrites the same line at each round; having no newline, it
            // needs the flush to show.
            std::printf("\rstarts: round %d of %d", tour + 1, Departs);
            std::fflush(stdout);
        }
        std::printf("\n");

        // both windows open side by side, clicked one after the other
        const Lance visionneuse = observateur.LanceJusquaImage({dessin, image});
        const Lance plancher = observateur.LanceJusquaImage({plancherXlib});
        const Lance plancherQt = observateur.LanceJusquaImage({plancherClicQt});
        std::map<std::string, std::vector<double>> clics;
        // Takes two samples in one visit: the release timed alone under nom, then press and
        // release sent together under nom with "_ensemble". The pointer is placed beforehand,
        // outside both timings.
        const auto clique = [&](const std::string& nom, Window fenetre) {
            observateur.Survole(fenetre, RougeX, RougeY);
            clics[nom].push_back(observateur.RelacheJusquaChangement(fenetre, Dessin));
            // Late repainting after the first sample could otherwise pass for the answer to the
            // second.
            observateur.AttendCalme(fenetre, std::chrono::milliseconds(30));
            clics[nom + "_ensemble"].push_back(observateur.CliqueJusquaChangement(fenetre, Dessin));
            observateur.AttendCalme(fenetre, std::chrono::milliseconds(30));
        };
        observateur.AttendCalme(visionneuse.fenetre, std::chrono::milliseconds(300));
        observateur.AttendCalme(plancherQt.fenetre, std::chrono::milliseconds(100));
        const std::vector<std::pair<std::string, Window>> fenetres{
            {"dessin", visionneuse.fenetre}, {"xlib", plancher.fenetre}, {"qt", plancherQt.fenetre}};
        // Holds indexes into fenetres, shuffled for each round of clicks as the starts were.
        std::vector<std::size_t> tour(fenetres.size());
        for (int clic = 0; clic < Clics; ++clic) {
            std::iota(tour.begin(), tour.end(), std::size_t{0});
            std::shuffle(tour.begin(), tour.end(), hasard);
            for (const std::size_t i : tour)
                clique(fenetres[i].first, fenetres[i].second);
        }
        Termine(visionneuse.pid);
        Termine(plancher.pid);
        Termine(plancherQt.pid);

        // at() throws for a name that was never measured, where operator[] would hand Mediane an
        // empty list.
        const auto temps = [&](const std::string& nom) {
            std::vector<double> valeurs;
            for (const Depart& depart : departs.at(nom))
                valeurs.push_back(depart.secondes);
            return Mediane(valeurs);
        };
        // champ points to a member of Depart, so one loop serves both memory fields. Ask for
        // residentReposKo only with cases started with memoire true.
        const auto resident = [&](const std::string& nom, double Depart::*champ) {
            std::vector<double> valeurs;
            for (const Depart& depart : departs.at(nom))
                valeurs.push_back(depart.*champ);
            return Mediane(valeurs);
        };
        const double qwidget = temps("qwidget");
        const double vide0 = temps("vide");
        const double dix = temps("10000");
        const double mil = temps("1000000");
        const double readdirMil = Mediane(lectures.at("readdir_1000000"));
        const double readdirDix = Mediane(lectures.at("readdir_10000"));
        const double clicDessin = Mediane(clics.at("dessin"));
        const double clicXlib = Mediane(clics.at("xlib"));
        // Bytes a name: the empty folder's median is subtracted, so the program's own memory does
        // not count, and 1024 turns kB into bytes. A difference of 100,000 kB gives 102.4 bytes a
        // name.
        const auto parNom = [&](double Depart::*champ) {
            return (resident("1000000", champ) - resident("vide", champ)) * 1024 / Million;
        };

        std::printf("\n%-36s %12s\n", "measure", "median");
        // Times are held in seconds; the factor 1e3 turns them into the milliseconds of the label.
        std::printf("%-36s %12.2f\n", "start, empty folder (ms)", vide0 * 1e3);
        std::printf("%-36s %12.2f\n", "start, empty QWidget (ms)", qwidget * 1e3);
        std::printf("%-36s %12.2f\n", "  the same with one line of text (ms)", temps("qwidget_texte") * 1e3);
        std::printf("%-36s %12.3f\n", "click on Rouge (ms)", clicDessin * 1e3);
        std::printf("%-36s %12.3f\n", "click, bare Xlib window (ms)", clicXlib * 1e3);
        std::printf("%-36s %12.3f\n", "  the same, Qt window repainting it (ms)", Mediane(clics.at("qt")) * 1e3);
        std::printf("%-36s %12.3f\n", "  press and release at once (ms)", Mediane(clics.at("dessin_ensemble")) * 1e3);
        std::printf("%-36s %12.3f\n", "  the same, bare Xlib window (ms)", Mediane(clics.at("xlib_ensemble")) * 1e3);
        std::printf("%-36s %12.2f\n", "start, 10,000 names (ms)", dix * 1e3);
        std::printf("%-36s %12.2f\n", "readdir, 10,000 names (ms)", readdirDix * 1e3);
        std::printf("%-36s %12.1f\n", "start, 1,000,000 names (ms)", mil * 1e3);
        std::printf("%-36s %12.1f\n", "readdir, 1,000,000 names (ms)", readdirMil * 1e3);
        std::printf("%-36s %12.0f\n", "resident, empty folder (kB)", resident("vide", &Depart::residentKo));
        std::printf("%-36s %12.0f\n", "resident, 1,000,000 names (kB)", resident("1000000", &Depart::residentKo));
        std::printf("%-36s %12.0f\n", "  the same, once idle (kB)", resident("1000000", &Depart::residentReposKo));
        std::printf("(%d starts of each, %d clicks on each, interleaved)\n", Departs, Clics);

        // These six alone decide the exit status. The last compares the time each name adds in the
        // two folders, net of the empty start: with 50 ms empty, 60 ms for 10,000 names and 1,250
        // ms for 1,000,000, it is 1.2 µs over 1 µs, or 1.2, within 1.3.
        const std::array verdicts{
            Verdict{"start / empty QWidget", vide0 / qwidget, 1.25},
            Verdict{"click / bare Xlib window", clicDessin / clicXlib, 1.5},
            Verdict{"1,000,000 names / readdir", mil / readdirMil, 2},
            Verdict{"resident a name at first frame (B)", parNom(&Depart::residentKo), 150},
            Verdict{"resident a name once idle (B)", parNom(&Depart::residentReposKo), 150},
            Verdict{"cost a name, 1,000,000 / 10,000", ((mil - vide0) / Million) / ((dix - vide0) / DixMille), 1.3},
        };
        std::printf("\n%-36s %9s %8s\n", "ratio", "measured", "target");
        bool tous = true;
        for (const Verdict& verdict : verdicts) {
            // A measure equal to its target still meets it.
            const bool atteint = verdict.mesure <= verdict.cible;
            // One miss keeps tous false to the end, yet the loop goes on so that every line is
            // printed.
            tous = tous && atteint;
            std::printf("%-36s %9.2f %8.2f  %s\n", verdict.nom.c_str(), verdict.mesure, verdict.cible,
                        atteint ? "met" : "missed");
        }
        // These last ratios have no target and leave the status alone; they show how much of a gap
        // comes from drawing text or from Qt itself.
        std::printf("%-36s %9.2f\n", "start / the one line of text's window", vide0 / temps("qwidget_texte"));
        std::printf("%-36s %9.2f\n", "click / the Qt window's", clicDessin / Mediane(clics.at("qt")));
        std::printf("%-36s %9.2f\n", "the Qt window's / bare Xlib window", Mediane(clics.at("qt")) / clicXlib);
        return tous ? 0 : 1;
    } catch (const std::exception& erreur) {
        // Failures met while measuring end here, such as a missing /proc field or a wrong count of
        // names, and no verdict is given.
        std::fprintf(stderr, "bench_ecran: %s\n", erreur.what());
        return 2;
    }
}
