// The redraw beside the least that this machine lets any redraw cost and
// beside two general image readers, all in one run, with the medians and
// their ratios printed at the end.

#include "bench/Banc.h"
#include "bench/FenetreBanc.h"
#include "bench/Medianes.h"
#include "bench/Plancher.h"
#include "bench/PlancherBulle.h"
#include "picture/ChargeFichier.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Ends the run, through main, so that the bench picture's folder is removed.
[[noreturn]] void Echoue(const char* quoi)
{
    throw std::runtime_error(quoi);
}

// What the settings make of each intensity, already in its place in an
// RGB32 point, alpha folded into red: the fastest plain code the peers can
// be given, three lookups a pixel.
struct TablesRgb32 {
    std::array<std::uint32_t, 256> rouge, vert, bleu;

    explicit TablesRgb32(const Reglages& reglages)
    {
        const auto canal = [&](int v, bool montre) {
            return static_cast<std::uint32_t>(std::clamp((montre ? v : 0) + reglages.luminosite, 0, 255));
        };
        for (int v = 0; v < 256; ++v) {
            const auto i = static_cast<std::size_t>(v);
            rouge[i] = 0xFF000000u | canal(v, reglages.rouge) << 16;
            vert[i] = canal(v, reglages.vert) << 8;
            bleu[i] = canal(v, reglages.bleu);
        }
    }
};

// The program's own redraw into a bare array, through the file reader, the
// header check and the surface concept.
void Passe(const FichierBanc& fichier, SortieChaine& message, SortieChaine& taille, SurfaceTableau& surface)
{
    if (ChargeFichier(fichier.Dossier(), fichier.Nom(), RougeEtBleu, message, taille, surface)
        != ResultatPasse::Dessine)
        Echoue("the pass did not draw the bench picture");
}

// Qt's reader decodes the file into an image of its own; the tables then
// write a second image through row pointers taken once a row, every call
// out of the pixel loop.
void ParQImage(const FichierBanc& fichier, QImage& sortie)
{
    const QImage image(QString::fromStdString(fichier.Chemin().string()));
    if (image.format() != QImage::Format_RGB32 || image.width() != CoteSurface || image.height() != CoteSurface)
        Echoue("Qt did not read the bench picture as 250 x 250 RGB32");

    const TablesRgb32 tables(RougeEtBleu);
    const int largeur = image.width();
    const int hauteur = image.height();
    const uchar* source = image.constBits();
    uchar* cible = sortie.bits();
    const qsizetype pasSource = image.bytesPerLine();
    const qsizetype pasCible = sortie.bytesPerLine();
    for (int y = 0; y < hauteur; ++y) {
        const auto* de = reinterpret_cast<const std::uint32_t*>(source + y * pasSource);
        auto* vers = reinterpret_cast<std::uint32_t*>(cible + y * pasCible);
        for (int x = 0; x < largeur; ++x) {
            const std::uint32_t p = de[x];
            vers[x] = tables.rouge[p >> 16 & 0xFF] | tables.vert[p >> 8 & 0xFF] | tables.bleu[p & 0xFF];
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

    const TablesRgb32 tables(RougeEtBleu);
    for (std::size_t i = 0; i < PointsSurface; ++i) {
        const stbi_uc* p = pixels + 3 * i;
        points[i] = tables.rouge[p[0]] | tables.vert[p[1]] | tables.bleu[p[2]];
    }
    stbi_image_free(pixels);
}

Points VersPoints(const QImage& image)
{
    Points points{};
    for (int y = 0; y < CoteSurface; ++y) {
        const auto* ligne = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(ligne, ligne + CoteSurface, points.begin() + y * CoteSurface);
    }
    return points;
}

struct Rapport {
    const char* numerateur;
    const char* denominateur; // nothing: the numerator's own median, in us
    double cible;
    bool cpu = false; // the medians of CPU time rather than of real time
};

// True when every target is met.
bool ImprimeTableau(const Medianes& mesures, const char* jeuPlancher)
{
    std::printf("\n%-14s %12s %12s\n", "benchmark", "median (us)", "CPU (us)");
    for (const char* nom : {"floor", "pass_image", "pass_array", "qimage", "stb", "clear", "repaint", "button_paint",
                            "pass_window", "interactive", "hover_floor", "qtooltip", "hover", "hover_anatomy"}) {
        const auto trouve = mesures.valeurs.find(nom);
        if (trouve != mesures.valeurs.end())
            std::printf("%-14s %12.1f %12.1f\n", nom, trouve->second, mesures.cpu.at(nom));
    }
    std::printf("(floor: one read(), then %s; hover_floor: the window's tooltip, its text made in advance;\n"
                " hover_anatomy: the same move with the file's anatomy open, its point marked in the bytes)\n",
                jeuPlancher);

    std::printf("\n%-22s %8s %8s\n", "ratio", "measured", "target");
    bool tous = true;
    for (const Rapport& rapport : {Rapport{"pass_image", "floor", 1.2}, Rapport{"pass_array", "floor", 1.2},
                                   Rapport{"pass_image", "qimage", 0.1}, Rapport{"interactive", nullptr, 130},
                                   Rapport{"hover", "hover_floor", 1.5, true}, Rapport{"hover", "qtooltip", 1.0, true},
                                   Rapport{"hover", nullptr, 50, true}, Rapport{"hover_anatomy", "hover", 2.0, true}}) {
        const std::map<std::string, double>& medianes = rapport.cpu ? mesures.cpu : mesures.valeurs;
        const auto haut = medianes.find(rapport.numerateur);
        const auto bas = rapport.denominateur ? medianes.find(rapport.denominateur) : medianes.end();
        if (haut == medianes.end() || (rapport.denominateur && bas == medianes.end()))
            continue;
        const double mesure = rapport.denominateur ? haut->second / bas->second : haut->second;
        const std::string nom = (rapport.denominateur ? std::string(rapport.numerateur) + "/" + rapport.denominateur
                                                      : std::string(rapport.numerateur) + " (us)")
                                + (rapport.cpu ? ", CPU" : "");
        std::printf("%-22s %8.2f %8.2f  %s\n", nom.c_str(), mesure, rapport.cible,
                    mesure <= rapport.cible ? "met" : "missed");
        tous = tous && mesure <= rapport.cible;
    }
    return tous;
}

} // namespace

int main(int argc, char** argv)
try {
    // Many short repetitions interleaved at random. This shared machine
    // goes through slower spells of a second or more; with repetitions this
    // short every spell holds some of each benchmark, so every median comes
    // from the same mix of spells, and the ratios of two medians hold from
    // one run to the next. Flags given later win.
    ArgumentsBanc arguments(argc, argv,
                            {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=600",
                             "--benchmark_min_time=0.003", "--benchmark_report_aggregates_only=true"});
    if (!arguments.Valides())
        return 1;
    // the window is measured as the program shows it, but with no display
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(arguments.Nombre(), arguments.Valeurs());

    const FichierBanc fichier;
    Plancher plancher(fichier);
    auto surface = std::make_unique<SurfaceTableau>();
    auto stb = std::make_unique<Points>();
    SortieChaine message;
    SortieChaine taille;
    QImage qimage(CoteSurface, CoteSurface, QImage::Format_RGB32);

    // Every contender must draw the same picture, point for point, before
    // any is timed.
    plancher.Dessine();
    Points attendus{};
    std::copy_n(plancher.Points(), PointsSurface, attendus.begin());
    Passe(fichier, message, taille, *surface);
    ParQImage(fichier, qimage);
    ParStb(fichier, *stb);
    if (surface->points != attendus)
        Echoue("the pass into an array does not draw what the floor draws");
    if (*stb != attendus || VersPoints(qimage) != attendus)
        Echoue("the peers do not draw what the floor draws");

    // the window, set up by clicks, shows the same picture, and so does
    // the pass into its surface
    FenetreBanc fenetre(fichier);
    if (fenetre.Surface() != attendus)
        Echoue("the window does not show the bench picture");
    fenetre.Efface();
    fenetre.PasseImage();
    if (fenetre.Surface() != attendus)
        Echoue("the pass into the window's surface does not draw what the floor draws");

    // a move over the picture tells its point; the floor and Qt's tooltip
    // show the same two texts, made in advance
    fenetre.Survole();
    const QString premier = fenetre.TexteBulle();
    fenetre.Survole();
    const QString second = fenetre.TexteBulle();
    if (!premier.startsWith(QStringLiteral("x 10, y 10 — octets ")) || !second.startsWith(QStringLiteral("x 11, y 10")))
        Echoue("a move over the picture shows no tooltip of its point");
    PlancherBulle plancherBulle(false, premier, second);
    PlancherBulle bulleQt(true, premier, second);
    plancherBulle.show();
    bulleQt.show();
    plancherBulle.Bouge();
    bulleQt.Bouge();
    if (plancherBulle.Texte() != premier || bulleQt.Texte() != premier)
        Echoue("the tooltips set beside the window's do not show its text");
    std::printf("hover at 10, 10: %s\n", premier.toStdString().c_str());

    // a second window, its file's anatomy open: a move there marks the
    // point's bytes as well
    FenetreBanc fenetreAnatomie(fichier);
    fenetreAnatomie.OuvreAnatomie();
    fenetreAnatomie.Survole();
    const std::optional<std::uint64_t> marque = fenetreAnatomie.PointAnatomie();
    fenetreAnatomie.Survole();
    if (!marque || fenetreAnatomie.PointAnatomie() != *marque + 3)
        Echoue("a move with the anatomy open does not mark its point's bytes");

    const auto enregistre = [](const char* nom, auto corps) {
        benchmark::RegisterBenchmark(nom, [corps](benchmark::State& etat) {
            for (auto _ : etat) {
                corps();
                benchmark::ClobberMemory();
            }
        })->Unit(benchmark::kMicrosecond);
    };
    enregistre("floor", [&] { plancher.Dessine(); });
    enregistre("pass_image", [&] { fenetre.PasseImage(); });
    enregistre("pass_array", [&] { Passe(fichier, message, taille, *surface); });
    enregistre("qimage", [&] { ParQImage(fichier, qimage); });
    enregistre("stb", [&] { ParStb(fichier, *stb); });
    enregistre("clear", [&] { fenetre.Efface(); });
    enregistre("repaint", [&] { fenetre.Repeint(); });
    enregistre("button_paint", [&] { fenetre.RepeintBouton(); });
    enregistre("pass_window", [&] { fenetre.PasseFenetre(); });
    enregistre("interactive", [&] { fenetre.ClicRouge(); });
    enregistre("hover_floor", [&] { plancherBulle.Bouge(); });
    enregistre("qtooltip", [&] { bulleQt.Bouge(); });
    enregistre("hover", [&] { fenetre.Survole(); });
    enregistre("hover_anatomy", [&] { fenetreAnatomie.Survole(); });

    Medianes medianes;
    benchmark::RunSpecifiedBenchmarks(&medianes);
    benchmark::Shutdown();
    return ImprimeTableau(medianes, plancher.Jeu()) ? 0 : 1; // a missed target fails the run
} catch (const std::exception& erreur) {
    std::fprintf(stderr, "bench: %s\n", erreur.what());
    return 1;
}
