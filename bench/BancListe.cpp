// The file list beside the least any listing of a folder costs: its names
// read with readdir() alone. Folders of 10,000 and 100,000 pictures, then the
// window from its construction to its first frame on the larger one, all in
// one run, with the medians and their ratios printed at the end.

#include "Dessin.h"
#include "ListeDossier.h"
#include "Medianes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString Motifs = QStringLiteral("*.bmp;*.gif;*.jpg");

// A fresh temporary folder of empty pictures named as cameras, scanners and
// people name them, numbers unpadded so that they sort by value; removed
// again at the end.
class DossierBanc {
public:
    explicit DossierBanc(int nombre) : nombre_(nombre)
    {
        std::string modele = (std::filesystem::temp_directory_path() / "dessin-liste-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr)
            throw std::runtime_error("cannot create a folder in " + std::filesystem::temp_directory_path().string());
        chemin_ = modele;
        const char* const prefixes[] = {"IMG_", "Photo ", "été ", "Scan-", "Écran du "};
        const char* const suffixes[] = {".bmp", ".JPG", ".gif", ".BMP"};
        for (int i = 0; i < nombre; ++i) {
            const std::string nom = std::string(prefixes[i % 5]) + std::to_string(i) + suffixes[i % 4];
            const int descripteur = ::open((chemin_ / nom).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            if (descripteur < 0)
                throw std::runtime_error("cannot create " + (chemin_ / nom).string());
            ::close(descripteur);
        }
    }
    ~DossierBanc()
    {
        std::error_code ignoree;
        std::filesystem::remove_all(chemin_, ignoree);
    }
    DossierBanc(const DossierBanc&) = delete;
    DossierBanc& operator=(const DossierBanc&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    int Nombre() const { return nombre_; }

private:
    std::filesystem::path chemin_;
    int nombre_;
};

// The floor: the folder's names, as readdir() hands them, into strings.
std::vector<std::string> NomsLus(const std::filesystem::path& dossier)
{
    std::vector<std::string> noms;
    DIR* flux = ::opendir(dossier.c_str());
    if (flux == nullptr)
        throw std::runtime_error("cannot read " + dossier.string());
    while (const dirent* entree = ::readdir(flux)) {
        const std::string_view nom = entree->d_name;
        if (nom != "." && nom != "..")
            noms.emplace_back(nom);
    }
    ::closedir(flux);
    return noms;
}

// Counts the paints of one widget.
class Peintures final : public QObject {
public:
    int nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            ++nombre;
        return false;
    }
};

// The window made on the folder and shown, until its list has been painted
// once: what a user waits for between the launch and the first frame.
double PremiereImage(const std::filesystem::path& dossier, int attendus)
{
    const auto debut = std::chrono::steady_clock::now();
    auto dessin = std::make_unique<Dessin>(dossier);
    auto* liste = dessin->findChild<QListView*>(QStringLiteral("ListeFichier"));
    if (liste == nullptr || liste->model()->rowCount() != attendus)
        throw std::runtime_error("the window does not list the bench folder");
    Peintures peintures;
    liste->viewport()->installEventFilter(&peintures);
    dessin->show();
    QElapsedTimer montre;
    montre.start();
    while (peintures.nombre == 0) {
        QCoreApplication::processEvents();
        if (montre.elapsed() > 60000)
            throw std::runtime_error("the window was never painted");
    }
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    liste->viewport()->removeEventFilter(&peintures);
    dessin.reset();
    QCoreApplication::processEvents(); // the window's deferred deletions, outside the time
    return duree.count();
}

double Liste(const std::filesystem::path& dossier, int attendus)
{
    const auto debut = std::chrono::steady_clock::now();
    const DossierOuvert ouvert(dossier); // as the window opens its folder before its list
    auto liste = std::make_unique<ListeDossier>(ouvert, Motifs, nullptr);
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    if (liste->model()->rowCount() != attendus)
        throw std::runtime_error("the list does not hold the bench folder");
    return duree.count();
}

double Plancher(const std::filesystem::path& dossier, int attendus)
{
    const auto debut = std::chrono::steady_clock::now();
    const std::vector<std::string> noms = NomsLus(dossier);
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    if (static_cast<int>(noms.size()) != attendus)
        throw std::runtime_error("readdir does not see the bench folder");
    benchmark::DoNotOptimize(noms.data());
    return duree.count();
}

void ImprimeTableau(const std::map<std::string, double>& medianes)
{
    const auto mediane = [&](const char* nom) {
        const auto trouve = medianes.find(nom);
        return trouve == medianes.end() ? 0.0 : trouve->second;
    };
    std::printf("\n%-22s %12s\n", "benchmark", "median (ms)");
    for (const char* nom :
         {"readdir_10000", "list_10000", "readdir_100000", "list_100000", "first_frame_empty", "first_frame_100000"})
        std::printf("%-22s %12.2f\n", nom, mediane(nom));

    struct Rapport {
        const char* nom;
        double mesure;
        double cible;
    };
    const double parNom10k = mediane("list_10000") / 10000;
    const double parNom100k = mediane("list_100000") / 100000;
    const Rapport rapports[] = {
        {"list_10000/readdir", mediane("list_10000") / mediane("readdir_10000"), 8.0},
        {"list_100000/readdir", mediane("list_100000") / mediane("readdir_100000"), 8.0},
        // ten times the names: a step quadratic in them shows as ten times the cost of each
        {"per name, 100000/10000", parNom100k / parNom10k, 2.0},
        {"first_frame/readdir", mediane("first_frame_100000") / mediane("readdir_100000"), 10.0},
        {"first_frame_100000 (s)", mediane("first_frame_100000") / 1000, 0.4},
    };
    std::printf("\n%-24s %8s %8s\n", "ratio", "measured", "target");
    for (const Rapport& rapport : rapports)
        std::printf("%-24s %8.2f %8.2f  %s\n", rapport.nom, rapport.mesure, rapport.cible,
                    rapport.mesure <= rapport.cible ? "met" : "missed");
}

} // namespace

int main(int argc, char** argv)
try {
    // Repetitions interleaved at random, so that a busy moment of a shared
    // machine falls on every case alike; flags given later win.
    ArgumentsBanc arguments(argc, argv,
                            {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=7",
                             "--benchmark_min_time=0.2", "--benchmark_report_aggregates_only=true"});
    if (!arguments.Valides())
        return 1;
    // the window is measured as the program shows it, but with no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(arguments.Nombre(), arguments.Valeurs());

    const DossierBanc vide(0);
    const DossierBanc petit(10000);
    const DossierBanc grand(100000);

    const auto enregistre = [](const std::string& nom, double (*mesure)(const std::filesystem::path&, int),
                               const DossierBanc& dossier) {
        benchmark::RegisterBenchmark(nom.c_str(),
                                     [mesure, &dossier](benchmark::State& etat) {
                                         for (auto _ : etat)
                                             etat.SetIterationTime(mesure(dossier.Chemin(), dossier.Nombre()));
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    for (const DossierBanc* dossier : {&petit, &grand}) {
        const std::string taille = std::to_string(dossier->Nombre());
        enregistre("readdir_" + taille, Plancher, *dossier);
        enregistre("list_" + taille, Liste, *dossier);
    }
    enregistre("first_frame_empty", PremiereImage, vide);
    enregistre("first_frame_100000", PremiereImage, grand);

    Medianes medianes;
    benchmark::RunSpecifiedBenchmarks(&medianes);
    benchmark::Shutdown();
    ImprimeTableau(medianes.valeurs);
    return 0;
} catch (const std::exception& erreur) {
    std::fprintf(stderr, "bench: %s\n", erreur.what());
    return 1;
}
