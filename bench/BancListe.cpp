// The file list beside the least any listing of a folder costs: its names
// read with readdir() alone. Folders of 10,000 and 100,000 pictures, then the
// window from its construction to its first frame on the larger one; then a
// followed folder: 10,000 names moved into the larger one, from the last
// move until the list shows them, beside a fresh list of the 110,000; the
// chosen picture rewritten until the new one is in the drawing area, beside
// one pass; and the slowest click on a switch while 5,000 pictures are being
// made; one new picture in the followed folder of 100,000, beside reading
// its names once. Then a window showing a million names: one picture made
// and one deleted in its followed folder, beside Qt's own list laying out
// the same rows; the first change and the next after a screen reader asked
// for every entry; a scroll from the top to the end; the million names
// shown beside reading them; and a type-ahead that finds a name and one
// that finds none, each in the window's CPU beside its bound.
// All in one run, with the medians and their ratios printed at the end.

#include "bench/DossiersNoms.h"
#include "bench/Medianes.h"
#include "dossier/ModeleNoms.h"
#include "dossier/NomsDossier.h"
#include "window/Dessin.h"
#include "window/controles/CadreImage.h"
#include "window/liste/LargeurCommune.h"
#include "window/liste/ListeDossier.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QPushButton>
#include <QtGui/private/qguiapplication_p.h>
#include <benchmark/benchmark.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

const QString Motifs = QStringLiteral("*.bmp;*.gif;*.jpg");

// A fresh temporary folder of empty pictures named as cameras, scanners and
// people name them, numbers unpadded so that they sort by value; removed
// again at the end. With a mark, the names fall between those of a folder
// without, spread over the whole list.
class DossierBanc {
public:
    explicit DossierBanc(int nombre, const std::string& marque = {}) : nombre_(nombre)
    {
        std::string modele = (std::filesystem::temp_directory_path() / "dessin-liste-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr)
            throw std::runtime_error("cannot create a folder in " + std::filesystem::temp_directory_path().string());
        chemin_ = modele;
        const char* const prefixes[] = {"IMG_", "Photo ", "été ", "Scan-", "Écran du "};
        const char* const suffixes[] = {".bmp", ".JPG", ".gif", ".BMP"};
        for (int i = 0; i < nombre; ++i) {
            const int numero = marque.empty() ? i : 10 * i;
            const std::string nom = std::string(prefixes[i % 5]) + std::to_string(numero) + marque + suffixes[i % 4];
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

    // Its names, as readdir() gives them.
    std::vector<std::string> Noms() const { return NomsLus(chemin_); }

private:
    std::filesystem::path chemin_;
    int nombre_;
};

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

// Runs the event loop until the condition holds.
void AttendQue(const std::function<bool()>& condition)
{
    QElapsedTimer montre;
    montre.start();
    while (!condition()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (montre.elapsed() > 60000)
            throw std::runtime_error("the followed window never caught up");
    }
}

// The CPU time this thread has used, in seconds: the window's, which runs
// on this thread alone.
double TempsFil()
{
    timespec temps{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &temps);
    return static_cast<double>(temps.tv_sec) + static_cast<double>(temps.tv_nsec) * 1e-9;
}

// What the window still has to do once its rows changed: the delayed
// layout of its list and the paint that follows it.
void Acheve()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// An empty picture made in the folder, or deleted.
void CreeImage(const std::filesystem::path& fichier)
{
    const int descripteur = ::open(fichier.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (descripteur < 0)
        throw std::runtime_error("cannot create " + fichier.string());
    ::close(descripteur);
}
void EffaceImage(const std::filesystem::path& fichier)
{
    if (::unlink(fichier.c_str()) != 0)
        throw std::runtime_error("cannot delete " + fichier.string());
}

int Lignes(Dessin& dessin)
{
    return dessin.findChild<QListView*>(QStringLiteral("ListeFichier"))->model()->rowCount();
}

// A window following the larger folder, and 10,000 pictures more beside it,
// moved in all at once as a file manager moves them, then back out.
class Arrivee {
public:
    Arrivee(const DossierBanc& dossier, const DossierBanc& arrivants)
        : dossier_(dossier), arrivants_(arrivants), noms_(arrivants.Noms()), dessin_(dossier.Chemin())
    {
        dessin_.CommenceSuivi();
    }

    // From the 10,000 names all there, moved in before the window reads a
    // single change, to the list holding them.
    double Suivie()
    {
        Deplace(arrivants_.Chemin(), dossier_.Chemin());
        const auto debut = std::chrono::steady_clock::now();
        AttendQue([&] { return Lignes(dessin_) == Total(); });
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        Ressort();
        return duree.count();
    }

    // The moves alone: the file system's part, before the window's.
    double Deplacement()
    {
        const auto debut = std::chrono::steady_clock::now();
        Deplace(arrivants_.Chemin(), dossier_.Chemin());
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        AttendQue([&] { return Lignes(dessin_) == Total(); });
        Ressort();
        return duree.count();
    }

    // The window's CPU from one new picture made in the folder to its row,
    // and the same for its deletion; the rows each change moved are
    // checked, so that a list read again in its place is seen as such.
    double UneNouvelle()
    {
        const std::filesystem::path fichier = dossier_.Chemin() / "une nouvelle.bmp";
        const double debut = TempsFil();
        CreeImage(fichier);
        AttendQue([&] { return Lignes(dessin_) == dossier_.Nombre() + 1; });
        Acheve();
        const double duree = TempsFil() - debut;
        EffaceImage(fichier); // outside the time
        AttendQue([&] { return Lignes(dessin_) == dossier_.Nombre(); });
        return duree;
    }

    // The fresh list of the same 110,000.
    double Lue()
    {
        Deplace(arrivants_.Chemin(), dossier_.Chemin());
        AttendQue([&] { return Lignes(dessin_) == Total(); });
        const auto debut = std::chrono::steady_clock::now();
        const DossierOuvert ouvert(dossier_.Chemin());
        const ListeDossier liste(ouvert, Motifs, nullptr);
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        if (liste.model()->rowCount() != Total())
            throw std::runtime_error("the list does not hold the bench folder and its newcomers");
        Ressort();
        return duree.count();
    }

private:
    int Total() const { return dossier_.Nombre() + arrivants_.Nombre(); }

    void Deplace(const std::filesystem::path& de, const std::filesystem::path& vers) const
    {
        for (const std::string& nom : noms_)
            if (::rename((de / nom).c_str(), (vers / nom).c_str()) != 0)
                throw std::runtime_error("cannot move " + nom);
    }

    // outside the time: the newcomers back out, the list back to the folder
    void Ressort()
    {
        Deplace(dossier_.Chemin(), arrivants_.Chemin());
        AttendQue([&] { return Lignes(dessin_) == dossier_.Nombre(); });
    }

    const DossierBanc& dossier_;
    const DossierBanc& arrivants_;
    const std::vector<std::string> noms_;
    Dessin dessin_;
};

// The largest picture chosen in a followed window, rewritten in place.
class Reecriture {
public:
    Reecriture() : dossier_(0)
    {
        Ecrit(large_);
        dessin_.emplace(dossier_.Chemin());
        dessin_->CommenceSuivi();
        if (!dessin_->ChoisitFichier(Nom))
            throw std::runtime_error("the bench picture is not listed");
        surface_ = &dessin_->findChild<CadreImage*>(QStringLiteral("CadreDessin"))->Surface();
    }

    // From the close() that ends the writing to the new picture in the
    // drawing area: the two versions differ in their last column.
    double Reecrite()
    {
        large_ = !large_;
        Ecrit(large_);
        const auto debut = std::chrono::steady_clock::now();
        AttendQue([&] { return Montre(large_); });
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        return duree.count();
    }

    // The slowest answer to a click on a switch while another program makes
    // 5,000 pictures in the folder: from the click's event queued to the end
    // of its pass, one click after another until the list holds them all.
    double PireClicPendantRafale()
    {
        constexpr int Nombre = 5000;
        std::atomic<bool> fini = false;
        std::thread createur([&] {
            for (int i = 0; i < Nombre; ++i) {
                const std::string nom = "rafale " + std::to_string(i) + ".bmp";
                ::close(::open((dossier_.Chemin() / nom).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
            }
            fini = true;
        });
        auto* rouge = dessin_->findChild<QPushButton*>(QStringLiteral("Rouge"));
        std::chrono::duration<double> pire{};
        while (!fini || Lignes(*dessin_) != Nombre + 1) {
            bool repondu = false;
            const auto envoi = std::chrono::steady_clock::now();
            QMetaObject::invokeMethod(
                rouge,
                [&] {
                    rouge->click();
                    repondu = true;
                },
                Qt::QueuedConnection);
            while (!repondu)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            pire = std::max<std::chrono::duration<double>>(pire, std::chrono::steady_clock::now() - envoi);
        }
        createur.join();
        // outside the time: the switch, the folder and the list as they were
        if (rouge->text() != QStringLiteral("Ajouter le rouge"))
            rouge->click();
        for (int i = 0; i < Nombre; ++i)
            std::filesystem::remove(dossier_.Chemin() / ("rafale " + std::to_string(i) + ".bmp"));
        AttendQue([&] { return Lignes(*dessin_) == 1; });
        return pire.count();
    }

    // One pass as a click on the chosen entry runs it.
    double Passe()
    {
        const auto debut = std::chrono::steady_clock::now();
        dessin_->ChoisitFichier(Nom);
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        if (!Montre(large_))
            throw std::runtime_error("the pass did not draw the picture");
        return duree.count();
    }

private:
    static constexpr const char* Nom = "image.bmp";

    // With every channel off a picture is black where it lies, grey beside.
    bool Montre(bool large) const { return (surface_->Point(249, 0) == Compose(0, 0, 0)) == large; }

    // A picture of 250 x 250 or 249 x 250, written and closed in place.
    void Ecrit(bool large) const
    {
        const int largeur = large ? 250 : 249;
        const int pas = (3 * largeur + 3) / 4 * 4;
        std::vector<unsigned char> octets(54 + static_cast<std::size_t>(pas) * 250, 0x5A);
        std::fill_n(octets.begin(), 54, 0); // every header field not set below is 0
        const auto le32 = [&](std::size_t place, std::uint32_t valeur) {
            for (int i = 0; i < 4; ++i)
                octets[place + static_cast<std::size_t>(i)] = static_cast<unsigned char>(valeur >> (8 * i));
        };
        octets[0] = 'B';
        octets[1] = 'M';
        le32(2, static_cast<std::uint32_t>(octets.size()));
        le32(10, 54);
        le32(14, 40);
        le32(18, static_cast<std::uint32_t>(largeur));
        le32(22, 250);
        octets[26] = 1;
        octets[28] = 24;
        const int descripteur = ::open((dossier_.Chemin() / Nom).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                                       0644);
        if (descripteur < 0
            || ::write(descripteur, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()))
            throw std::runtime_error("cannot write the bench picture");
        ::close(descripteur);
    }

    DossierBanc dossier_;
    bool large_ = false;
    std::optional<Dessin> dessin_;
    const SurfaceImage* surface_ = nullptr;
};

// A window following a folder that it shows as a million names, which are
// not on the disk: only the picture made and deleted in it is, and the
// list's own type-ahead over the same million, both shown as a user sees
// them. Each measure is the CPU of the window's thread.
class Million {
public:
    static constexpr int Nombre = 1000000;

    Million() : dossier_(0), ouvert_(dossier_.Chemin()), dessin_(dossier_.Chemin()), liste_(ouvert_, Motifs, nullptr)
    {
        dessin_.CommenceSuivi();
        auto* suivie = dessin_.findChild<ListeDossier*>(QStringLiteral("ListeFichier"));
        if (suivie == nullptr)
            throw std::runtime_error("the window has no list");
        suivie_ = suivie;
        for (ListeDossier* liste : {suivie_, &liste_})
            liste->Modele().Remplace(Noms());
        // Qt's own list over the same rows, of the same sizes, laying out every row
        modeleQt_.Remplace(Noms());
        listeQt_.setUniformItemSizes(true);
        listeQt_.setItemDelegate(&largeursQt_);
        listeQt_.setModel(&modeleQt_);
        dessin_.show();
        for (QListView* liste : {static_cast<QListView*>(&liste_), &listeQt_}) {
            liste->resize(300, 400);
            liste->show();
        }
        Acheve();
        // every key typed starts a search of its own, not the end of the last one's word
        QApplication::setKeyboardInputInterval(0);
    }

    // From the picture made to its row, or from its deletion to its row gone.
    double Cree()
    {
        const double debut = TempsFil();
        CreeImage(Fichier());
        AttendQue([&] { return suivie_->model()->rowCount() == Nombre + 1; });
        Acheve();
        return TempsFil() - debut;
    }
    double Efface()
    {
        const double debut = TempsFil();
        EffaceImage(Fichier());
        AttendQue([&] { return suivie_->model()->rowCount() == Nombre; });
        Acheve();
        return TempsFil() - debut;
    }

    // Qt's own list laying out its rows, which it does again over every row
    // whenever one comes or goes: what a new row costs in that view.
    double Disposition()
    {
        const double debut = TempsFil();
        listeQt_.doItemsLayout();
        Acheve();
        return TempsFil() - debut;
    }

    // A picture made once a screen reader has asked the list for each of
    // its entries, as Orca does when the list takes the focus: the first
    // change after the walk, which lets go of what Qt made for each entry,
    // and the next one; the walk itself outside the time.
    double CreeApresLecteur()
    {
        ParcoursDuLecteur();
        const double duree = Cree();
        Efface(); // outside the time
        Accessibilite(false);
        return duree;
    }
    double EnsuiteApresLecteur()
    {
        ParcoursDuLecteur();
        Cree(); // outside the time
        const double duree = Efface();
        Accessibilite(false);
        return duree;
    }

    // From the top of the million names to their end, drawn: in this list
    // and in Qt's.
    double Defile(QListView& liste)
    {
        liste.scrollToTop();
        Acheve();
        const double debut = TempsFil();
        liste.scrollToBottom();
        Acheve();
        return TempsFil() - debut;
    }
    double Defile() { return Defile(*suivie_); }
    double DefileQt() { return Defile(listeQt_); }

    // The million names read and ordered, beside the same read and shown in
    // the list until its first frame; on the wall's clock, since the names
    // are ordered on several cores.
    static double Lit()
    {
        const auto debut = std::chrono::steady_clock::now();
        const NomsDossier noms = Noms();
        benchmark::DoNotOptimize(noms.Nombre());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }
    double Montre()
    {
        liste_.Modele().Remplace(NomsDossier());
        Acheve();
        const auto debut = std::chrono::steady_clock::now();
        liste_.Modele().Remplace(Noms());
        Acheve();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    }

    // One key's search from the first row, as the list runs it when a key
    // is typed: the row it finds, or none.
    double Cherche(const QString& texte, bool trouve)
    {
        liste_.setCurrentIndex(liste_.model()->index(0, 0));
        Acheve();
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // past the keyboard's interval
        const double debut = TempsFil();
        liste_.keyboardSearch(texte);
        Acheve();
        const double duree = TempsFil() - debut;
        const int rang = liste_.currentIndex().row();
        const bool vu = rang != 0 && liste_.currentIndex().data().toString().startsWith(texte, Qt::CaseInsensitive);
        if (vu != trouve)
            throw std::runtime_error("the type-ahead of " + texte.toStdString() + " went to the wrong row");
        return duree;
    }

private:
    std::filesystem::path Fichier() const { return dossier_.Chemin() / "une nouvelle.bmp"; }

    static NomsDossier Noms()
    {
        return NomsDossier([](const std::function<void(std::string_view)>& recoit) {
            for (int i = 0; i < Nombre; ++i)
                recoit(NomBanc(i));
        });
    }

    static void Accessibilite(bool active)
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
    }

    // Accessibility on, with no screen reader to tell, and every entry of
    // the followed list asked for with its role.
    void ParcoursDuLecteur()
    {
        static const bool active = [] {
            QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
            QAccessible::installRootObjectHandler([](QObject*) {});
            QPlatformAccessibility* accessibilite = QGuiApplicationPrivate::platformIntegration()->accessibility();
            if (accessibilite == nullptr)
                throw std::runtime_error("this platform has no accessibility");
            return true;
        }();
        (void)active;
        Accessibilite(true);
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(suivie_);
        int vus = 0;
        for (int i = 0; i < liste->childCount(); ++i)
            if (const QAccessibleInterface* entree = liste->child(i); entree && entree->role() == QAccessible::ListItem)
                ++vus;
        if (vus != suivie_->model()->rowCount())
            throw std::runtime_error("the screen reader's walk missed entries");
    }

    DossierBanc dossier_;
    const DossierOuvert ouvert_;
    Dessin dessin_;
    ListeDossier* suivie_ = nullptr;
    ListeDossier liste_;
    ModeleNoms modeleQt_;
    LargeurCommune largeursQt_{modeleQt_.Noms(), nullptr};
    QListView listeQt_;
};

// True when every target is met.
bool ImprimeTableau(const std::map<std::string, double>& medianes)
{
    const auto mediane = [&](const char* nom) {
        const auto trouve = medianes.find(nom);
        return trouve == medianes.end() ? 0.0 : trouve->second;
    };
    std::printf("\n%-28s %10s\n", "benchmark", "median (ms)");
    for (const char* nom : {"readdir_10000",
                            "list_10000",
                            "readdir_100000",
                            "list_100000",
                            "first_frame_empty",
                            "first_frame_100000",
                            "moves_10000",
                            "followed_10000_in_100000",
                            "list_110000",
                            "rewrite_to_screen",
                            "pass_click",
                            "click_in_burst_worst",
                            "one_new_in_100000",
                            "layout_1000000",
                            "create_in_1000000",
                            "delete_in_1000000",
                            "create_after_walk_1000000",
                            "next_after_walk_1000000",
                            "scroll_to_end_1000000",
                            "scroll_to_end_qt_1000000",
                            "read_1000000",
                            "first_show_1000000",
                            "typeahead_hit_1000000",
                            "typeahead_miss_1000000"})
        std::printf("%-28s %10.3f\n", nom, mediane(nom));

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
        {"followed/list_110000", mediane("followed_10000_in_100000") / mediane("list_110000"), 2.0},
        {"rewrite - pass (ms)", mediane("rewrite_to_screen") - mediane("pass_click"), 5.0},
        {"click in burst, worst (ms)", mediane("click_in_burst_worst"), 100.0},
        // one name in its place, not the folder read again
        {"one_new_in_100000/readdir", mediane("one_new_in_100000") / mediane("readdir_100000"), 0.5},
        {"create in 1000000 (ms)", mediane("create_in_1000000"), 5.0},
        {"delete in 1000000 (ms)", mediane("delete_in_1000000"), 5.0},
        // beside Qt's own list laying out its rows again, which each change costs there
        {"create/layout_qt_1000000", mediane("create_in_1000000") / mediane("layout_1000000"), 0.25},
        {"delete/layout_qt_1000000", mediane("delete_in_1000000") / mediane("layout_1000000"), 0.25},
        // the first change after a screen reader's walk, then the next
        {"create after walk (ms)", mediane("create_after_walk_1000000"), 5.0},
        {"next change after walk (ms)", mediane("next_after_walk_1000000"), 5.0},
        // a frame at 60 Hz
        {"scroll to end 1000000 (ms)", mediane("scroll_to_end_1000000"), 16.7},
        {"first_show/read_1000000", mediane("first_show_1000000") / mediane("read_1000000"), 2.0},
        {"type-ahead hit 1000000 (ms)", mediane("typeahead_hit_1000000"), 10.0},
        {"type-ahead miss 1000000 (ms)", mediane("typeahead_miss_1000000"), 10.0},
    };
    std::printf("\n%-28s %8s %8s\n", "ratio", "measured", "target");
    bool tous = true;
    for (const Rapport& rapport : rapports) {
        std::printf("%-28s %8.2f %8.2f  %s\n", rapport.nom, rapport.mesure, rapport.cible,
                    rapport.mesure <= rapport.cible ? "met" : "missed");
        tous = tous && rapport.mesure <= rapport.cible;
    }
    return tous;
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

    const DossierBanc arrivants(10000, "-bis");
    Arrivee arrivee(grand, arrivants);
    Reecriture reecriture;
    const auto enregistreSuivi = [](const char* nom, const std::function<double()>& mesure) {
        benchmark::RegisterBenchmark(nom,
                                     [mesure](benchmark::State& etat) {
                                         for (auto _ : etat)
                                             etat.SetIterationTime(mesure());
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    enregistreSuivi("followed_10000_in_100000", [&] { return arrivee.Suivie(); });
    enregistreSuivi("list_110000", [&] { return arrivee.Lue(); });
    enregistreSuivi("moves_10000", [&] { return arrivee.Deplacement(); });
    enregistreSuivi("rewrite_to_screen", [&] { return reecriture.Reecrite(); });
    enregistreSuivi("pass_click", [&] { return reecriture.Passe(); });
    enregistreSuivi("click_in_burst_worst", [&] { return reecriture.PireClicPendantRafale(); });
    enregistreSuivi("one_new_in_100000", [&] { return arrivee.UneNouvelle(); });

    Million million;
    enregistreSuivi("layout_1000000", [&] { return million.Disposition(); });
    enregistreSuivi("create_in_1000000", [&] {
        const double duree = million.Cree();
        million.Efface(); // outside the time
        return duree;
    });
    enregistreSuivi("delete_in_1000000", [&] {
        million.Cree(); // outside the time
        return million.Efface();
    });
    const auto enregistreUneFois = [](const char* nom, const std::function<double()>& mesure) {
        // a screen reader's walk before each: one measure per repetition
        benchmark::RegisterBenchmark(nom,
                                     [mesure](benchmark::State& etat) {
                                         for (auto _ : etat)
                                             etat.SetIterationTime(mesure());
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    enregistreUneFois("create_after_walk_1000000", [&] { return million.CreeApresLecteur(); });
    enregistreUneFois("next_after_walk_1000000", [&] { return million.EnsuiteApresLecteur(); });
    enregistreSuivi("scroll_to_end_1000000", [&] { return million.Defile(); });
    enregistreSuivi("scroll_to_end_qt_1000000", [&] { return million.DefileQt(); });
    enregistreSuivi("read_1000000", [] { return Million::Lit(); });
    enregistreSuivi("first_show_1000000", [&] { return million.Montre(); });
    enregistreSuivi("typeahead_hit_1000000", [&] { return million.Cherche(QStringLiteral("Scan-77777"), true); });
    enregistreSuivi("typeahead_miss_1000000", [&] { return million.Cherche(QStringLiteral("zzz"), false); });

    Medianes medianes;
    benchmark::RunSpecifiedBenchmarks(&medianes);
    benchmark::Shutdown();
    return ImprimeTableau(medianes.valeurs) ? 0 : 1; // a missed target fails the run
} catch (const std::exception& erreur) {
    std::fprintf(stderr, "bench: %s\n", erreur.what());
    return 1;
}
