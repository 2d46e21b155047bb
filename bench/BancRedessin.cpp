// The redraw beside the least that any redraw must cost and beside two
// general image libraries, all in one run, with the medians and their ratios
// printed at the end.

#include "Banc.h"
#include "ChargeFichier.h"
#include "FenetreBanc.h"
#include "TablesCanaux.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t TailleEntete = 54;
constexpr std::size_t PasLigne = 3 * CoteSurface + CoteSurface % 4; // pixels and padding

// Ends the run, through main, so that the bench picture's folder is removed.
[[noreturn]] void Echoue(const char* quoi)
{
    throw std::runtime_error(quoi);
}

// The least any redraw costs: the whole file in one read(), then the tables
// applied to each stored pixel into a plain array.
void Plancher(const FichierBanc& fichier, std::vector<std::uint8_t>& octets, Points& points)
{
    const int descripteur = ::open(fichier.Chemin().c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t lus = ::read(descripteur, octets.data(), octets.size());
    ::close(descripteur);
    if (lus != static_cast<ssize_t>(octets.size()))
        Echoue("short read of the bench picture");

    const TablesCanaux tables = PrepareTables(RougeEtBleu);
    for (std::size_t y = 0; y < CoteSurface; ++y) {
        const std::uint8_t* ligne = octets.data() + TailleEntete + (CoteSurface - 1 - y) * PasLigne;
        for (std::size_t x = 0; x < CoteSurface; ++x)
            points[y * CoteSurface + x] = tables.Transforme(ligne + 3 * x);
    }
}

// The program's own redraw, through the file reader, the header check and
// the surface concept.
void Passe(const FichierBanc& fichier, SortieChaine& message, SortieChaine& taille, SurfaceTableau& surface)
{
    if (ChargeFichier(fichier.Chemin(), RougeEtBleu, message, taille, surface) != ResultatPasse::Dessine)
        Echoue("the pass did not draw the bench picture");
}

// Qt's reader decodes the file into an image of its own; the tables then
// write a second image through its row pointers.
void ParQImage(const FichierBanc& fichier, QImage& sortie)
{
    const QImage image(QString::fromStdString(fichier.Chemin().string()));
    if (image.format() != QImage::Format_RGB32)
        Echoue("Qt did not read the bench picture as RGB32");

    const TablesCanaux tables = PrepareTables(RougeEtBleu);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* cible = reinterpret_cast<QRgb*>(sortie.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = source[x];
            const Couleur c = tables.Applique(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                                              static_cast<std::uint8_t>(qBlue(p)));
            cible[x] = qRgb(RougeDe(c), VertDe(c), BleuDe(c));
        }
    }
}

// stb decodes the file into red, green, blue bytes, top row first.
void ParStb(const FichierBanc& fichier, Points& points)
{
    int largeur = 0;
    int hauteur = 0;
    int canaux = 0;
    stbi_uc* pixels = stbi_load(fichier.Chemin().c_str(), &largeur, &hauteur, &canaux, 3);
    if (pixels == nullptr || largeur != CoteSurface || hauteur != CoteSurface)
        Echoue("stb did not read the bench picture");

    const TablesCanaux tables = PrepareTables(RougeEtBleu);
    for (std::size_t i = 0; i < PointsSurface; ++i) {
        const stbi_uc* p = pixels + 3 * i;
        points[i] = tables.Applique(p[0], p[1], p[2]);
    }
    stbi_image_free(pixels);
}

Points VersPoints(const QImage& image)
{
    Points points{};
    for (int y = 0; y < CoteSurface; ++y)
        for (int x = 0; x < CoteSurface; ++x) {
            const QRgb p = image.pixel(x, y);
            points[static_cast<std::size_t>(y * CoteSurface + x)] = Compose(
                static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                static_cast<std::uint8_t>(qBlue(p)));
        }
    return points;
}

// Keeps each benchmark's median real time, in microseconds, for the table.
class Medianes final : public benchmark::ConsoleReporter {
public:
    Medianes() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                valeurs[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    std::map<std::string, double> valeurs;
};

struct Rapport {
    const char* numerateur;
    const char* denominateur;
    double cible;
};

void ImprimeTableau(const std::map<std::string, double>& medianes)
{
    std::printf("\n%-14s %12s\n", "benchmark", "median (us)");
    for (const char* nom : {"floor", "pass", "pass_window", "qimage", "stb", "interactive"}) {
        const auto trouve = medianes.find(nom);
        if (trouve != medianes.end())
            std::printf("%-14s %12.1f\n", nom, trouve->second);
    }

    std::printf("\n%-18s %8s %8s\n", "ratio", "measured", "target");
    for (const Rapport& rapport : {Rapport{"pass", "floor", 2.0}, Rapport{"pass_window", "floor", 3.0},
                                   Rapport{"pass", "qimage", 0.25}, Rapport{"pass", "stb", 0.15}}) {
        const auto haut = medianes.find(rapport.numerateur);
        const auto bas = medianes.find(rapport.denominateur);
        if (haut == medianes.end() || bas == medianes.end())
            continue;
        const double mesure = haut->second / bas->second;
        const std::string nom = std::string(rapport.numerateur) + "/" + rapport.denominateur;
        std::printf("%-18s %8.2f %8.2f  %s\n", nom.c_str(), mesure, rapport.cible,
                    mesure <= rapport.cible ? "met" : "missed");
    }
}

} // namespace

int main(int argc, char** argv)
try {
    // Repetitions interleaved at random, so that a busy moment of a shared
    // machine falls on every benchmark alike; flags given later win.
    std::vector<char*> arguments{argv[0]};
    std::string parDefaut[] = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=15",
                               "--benchmark_min_time=0.1", "--benchmark_report_aggregates_only=true"};
    for (std::string& argument : parDefaut)
        arguments.push_back(argument.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int nombre = static_cast<int>(arguments.size());
    benchmark::Initialize(&nombre, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(nombre, arguments.data()))
        return 1;
    // the window is measured as the program shows it, but with no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(nombre, arguments.data());

    const FichierBanc fichier;
    std::vector<std::uint8_t> octets(fichier.Taille());
    auto plancher = std::make_unique<Points>();
    auto surface = std::make_unique<SurfaceTableau>();
    auto stb = std::make_unique<Points>();
    SortieChaine message;
    SortieChaine taille;
    QImage qimage(CoteSurface, CoteSurface, QImage::Format_RGB32);

    // Every contender must draw the same picture before any is timed.
    Plancher(fichier, octets, *plancher);
    Passe(fichier, message, taille, *surface);
    ParQImage(fichier, qimage);
    ParStb(fichier, *stb);
    if (surface->points != *plancher || *stb != *plancher || VersPoints(qimage) != *plancher)
        Echoue("the contenders do not draw the same picture");

    // the window, set up by clicks, shows the same picture, and so does
    // the pass into its surface
    FenetreBanc fenetre(fichier);
    if (fenetre.Surface() != *plancher)
        Echoue("the window does not show the bench picture");
    fenetre.PasseFenetre();
    if (fenetre.Surface() != *plancher)
        Echoue("the pass into the window's surface does not draw the bench picture");

    const auto enregistre = [](const char* nom, auto corps) {
        benchmark::RegisterBenchmark(nom, [corps](benchmark::State& etat) {
            for (auto _ : etat) {
                corps();
                benchmark::ClobberMemory();
            }
        })->Unit(benchmark::kMicrosecond);
    };
    enregistre("floor", [&] { Plancher(fichier, octets, *plancher); });
    enregistre("pass", [&] { Passe(fichier, message, taille, *surface); });
    enregistre("qimage", [&] { ParQImage(fichier, qimage); });
    enregistre("stb", [&] { ParStb(fichier, *stb); });
    enregistre("pass_window", [&] { fenetre.PasseFenetre(); });
    enregistre("interactive", [&] { fenetre.ClicRouge(); });

    Medianes medianes;
    benchmark::RunSpecifiedBenchmarks(&medianes);
    benchmark::Shutdown();
    ImprimeTableau(medianes.valeurs);
    return 0;
} catch (const std::exception& erreur) {
    std::fprintf(stderr, "bench: %s\n", erreur.what());
    return 1;
}
