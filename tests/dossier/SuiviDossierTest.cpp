// The folder's watch on real temporary folders: what each change on disk
// tells, that a burst is told once and when, on a clock of the test's own,
// the folder's deletion, its moves, a lost queue, a watch that cannot be
// made and one that the kernel takes away.

#include "dossier/SuiviDossier.h"
#include "picture/DossierOuvert.h"
#include "tests/dossier/SuivisNoyau.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Noms = std::vector<std::string>;
using Geste = std::function<void(const fs::path& dossier, const fs::path& ailleurs)>;
Q_DECLARE_METATYPE(Geste)

namespace {

void Ecrit(const fs::path& chemin, const std::string& octets = "BM")
{
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

// What the watch told, signal by signal, since it was made.
struct Recu {
    explicit Recu(SuiviDossier& suivi)
    {
        QObject::connect(&suivi, &SuiviDossier::EntreesChangees, [this](const Noms& noms) { changes.push_back(noms); });
        QObject::connect(&suivi, &SuiviDossier::NomsReecrits, [this](const Noms& noms) { reecrits.push_back(noms); });
        QObject::connect(&suivi, &SuiviDossier::DossierDisparu, [this] { ++disparu; });
        QObject::connect(&suivi, &SuiviDossier::EvenementsPerdus, [this] { ++perdus; });
        QObject::connect(&suivi, &SuiviDossier::SuiviInterrompu, [this] { ++interrompu; });
    }
    bool Rien() const { return changes.empty() && reecrits.empty() && disparu == 0 && perdus == 0 && interrompu == 0; }

    std::vector<Noms> changes;
    std::vector<Noms> reecrits;
    int disparu = 0;
    int perdus = 0;
    int interrompu = 0;
};

// A clock that moves only when the test moves it.
struct HorlogeEssai {
    SuiviDossier::Instant maintenant{};
    SuiviDossier::Horloge Horloge()
    {
        return [this] { return maintenant; };
    }
};

// A folder to follow and one beside it, to move things in from and out to.
class Terrain {
public:
    Terrain()
        : dossier_(fs::path(racine_.path().toStdString()) / "suivi"), ailleurs_(dossier_.parent_path() / "ailleurs")
    {
        fs::create_directory(dossier_);
        fs::create_directory(ailleurs_);
    }
    ~Terrain()
    {
        std::error_code ignoree;
        fs::remove_all(dossier_.parent_path(), ignoree); // Qt's removal skips names that are not UTF-8
    }
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    const fs::path& Dossier() const { return dossier_; }
    const fs::path& Ailleurs() const { return ailleurs_; }

private:
    QTemporaryDir racine_;
    fs::path dossier_;
    fs::path ailleurs_;
};

} // namespace

class SuiviDossierTest : public QObject {
    Q_OBJECT

private slots:
    void ChaqueChangement_data();
    void ChaqueChangement();
    void RafaleUneFois();
    void DossierSupprime_data();
    void DossierSupprime();
    void DossierDeplaceToujoursSuivi();
    void DeplacementsPuis_data();
    void DeplacementsPuis();
    void RafaleDansLeTemps_data();
    void RafaleDansLeTemps();
    void FileDebordee();
    void TransmisSurDemande();
    void SuiviImpossible();
    void SuiviOteParLeNoyau();
};

void SuiviDossierTest::ChaqueChangement_data()
{
    QTest::addColumn<Noms>("avant");
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<Noms>("changes");
    QTest::addColumn<Noms>("reecrits");

    QTest::newRow("created") << Noms{} << Geste([](auto& d, auto&) { Ecrit(d / "a.bmp"); }) << Noms{"a.bmp"}
                             << Noms{"a.bmp"};
    QTest::newRow("deleted") << Noms{"a.bmp"} << Geste([](auto& d, auto&) { fs::remove(d / "a.bmp"); }) << Noms{"a.bmp"}
                             << Noms{};
    QTest::newRow("renamed in") << Noms{} << Geste([](auto& d, auto& a) {
        Ecrit(a / "x.bmp");
        fs::rename(a / "x.bmp", d / "x.bmp");
    }) << Noms{"x.bmp"} << Noms{"x.bmp"};
    QTest::newRow("renamed out") << Noms{"a.bmp"}
                                 << Geste([](auto& d, auto& a) { fs::rename(d / "a.bmp", a / "a.bmp"); })
                                 << Noms{"a.bmp"} << Noms{};
    QTest::newRow("renamed within") << Noms{"a.bmp"}
                                    << Geste([](auto& d, auto&) { fs::rename(d / "a.bmp", d / "b.bmp"); })
                                    << Noms{"a.bmp", "b.bmp"} << Noms{"b.bmp"};
    QTest::newRow("rewritten in place") << Noms{"a.bmp"} << Geste([](auto& d, auto&) { Ecrit(d / "a.bmp", "BMBM"); })
                                        << Noms{} << Noms{"a.bmp"};
    QTest::newRow("renamed over") << Noms{"a.bmp", "a.tmp"}
                                  << Geste([](auto& d, auto&) { fs::rename(d / "a.tmp", d / "a.bmp"); })
                                  << Noms{"a.bmp", "a.tmp"} << Noms{"a.bmp"};
    QTest::newRow("made unreadable") << Noms{"a.bmp"}
                                     << Geste([](auto& d, auto&) { fs::permissions(d / "a.bmp", fs::perms::none); })
                                     << Noms{} << Noms{"a.bmp"};
    // the watch tells every name; what the list shows is the list's choice
    QTest::newRow("any name") << Noms{} << Geste([](auto& d, auto&) { Ecrit(d / "notes.txt"); }) << Noms{"notes.txt"}
                              << Noms{"notes.txt"};
    QTest::newRow("a folder made") << Noms{} << Geste([](auto& d, auto&) { fs::create_directory(d / "sous.bmp"); })
                                   << Noms{"sous.bmp"} << Noms{"sous.bmp"};
    QTest::newRow("bytes that are not UTF-8") << Noms{} << Geste([](auto& d, auto&) { Ecrit(d / "nom\xff.bmp"); })
                                              << Noms{"nom\xff.bmp"} << Noms{"nom\xff.bmp"};
    QTest::newRow("made and gone within a burst") << Noms{} << Geste([](auto& d, auto&) {
        Ecrit(d / "a.bmp");
        fs::remove(d / "a.bmp");
    }) << Noms{"a.bmp"} << Noms{"a.bmp"};
    // a reading changes nothing, so only the file made after it is told
    QTest::newRow("read") << Noms{"a.bmp"} << Geste([](auto& d, auto&) {
        std::ifstream(d / "a.bmp").get();
        Ecrit(d / "b.bmp");
    }) << Noms{"b.bmp"} << Noms{"b.bmp"};
}

void SuiviDossierTest::ChaqueChangement()
{
    QFETCH(Noms, avant);
    QFETCH(Geste, geste);
    QFETCH(Noms, changes);
    QFETCH(Noms, reecrits);

    const Terrain terrain;
    for (const std::string& nom : avant)
        Ecrit(terrain.Dossier() / nom);
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    QVERIFY(suivi.Actif());
    const Recu recu(suivi);

    geste(terrain.Dossier(), terrain.Ailleurs());
    QTRY_VERIFY(!recu.Rien());
    // both are told by the same gathering, the changes first
    QCOMPARE(recu.changes, changes.empty() ? std::vector<Noms>{} : std::vector<Noms>{changes});
    QCOMPARE(recu.reecrits, reecrits.empty() ? std::vector<Noms>{} : std::vector<Noms>{reecrits});
    QCOMPARE(recu.disparu, 0);
    QCOMPARE(recu.perdus, 0);
}

void SuiviDossierTest::RafaleUneFois()
{
    const Terrain terrain;
    Ecrit(terrain.Dossier() / "a.bmp");
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);

    Noms nouveaux;
    for (int i = 0; i < 2000; ++i) {
        nouveaux.push_back("image " + std::to_string(i) + ".bmp");
        Ecrit(terrain.Dossier() / nouveaux.back());
    }
    for (int fois = 0; fois < 3; ++fois)
        Ecrit(terrain.Dossier() / "a.bmp", std::string(static_cast<std::size_t>(fois + 1), 'x'));
    std::sort(nouveaux.begin(), nouveaux.end());
    Noms ecrits = nouveaux;
    ecrits.insert(ecrits.begin(), "a.bmp");

    QTRY_VERIFY(!recu.Rien());
    QCOMPARE(recu.changes, std::vector<Noms>{nouveaux});
    QCOMPARE(recu.reecrits, std::vector<Noms>{ecrits});
}

void SuiviDossierTest::DossierSupprime_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::newRow("emptied, then removed") << Geste([](auto& d, auto&) {
        Ecrit(d / "a.bmp");
        Ecrit(d / "notes.txt");
        fs::remove_all(d);
    });
    QTest::newRow("removed empty") << Geste([](auto& d, auto&) { fs::remove(d); });
    QTest::newRow("moved, then removed empty") << Geste([](auto& d, auto& a) {
        fs::rename(d, a / "plus loin");
        fs::remove(a / "plus loin");
    });
}

void SuiviDossierTest::DossierSupprime()
{
    QFETCH(Geste, geste);
    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);

    geste(terrain.Dossier(), terrain.Ailleurs());
    QTRY_COMPARE(recu.disparu, 1);
    QVERIFY(!suivi.Actif());
    QCOMPARE(recu.perdus, 0);
}

void SuiviDossierTest::DossierDeplaceToujoursSuivi()
{
    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);

    const fs::path nouveau = terrain.Ailleurs() / "renommé";
    fs::rename(terrain.Dossier(), nouveau);
    Ecrit(nouveau / "a.bmp");
    QTRY_VERIFY(!recu.changes.empty());
    QCOMPARE(recu.changes, std::vector<Noms>{{"a.bmp"}});

    // a folder made at the old path is another folder
    fs::create_directory(terrain.Dossier());
    Ecrit(terrain.Dossier() / "b.bmp");
    // its deletion is told where it lies now
    fs::remove_all(nouveau);
    QTRY_COMPARE(recu.disparu, 1);
    // what went with it is not told name by name
    QCOMPARE(recu.changes.size(), std::size_t{1});
}

void SuiviDossierTest::DeplacementsPuis_data()
{
    QTest::addColumn<Noms>("deplacements"); // from the followed folder's parent, each told before the next
    QTest::addColumn<bool>("supprime");     // then deleted empty, or else a new file made in it

    QTest::newRow("renamed beside, then a new file") << Noms{"renommé"} << false;
    QTest::newRow("moved into another folder, then a new file") << Noms{"ailleurs/plus loin"} << false;
    QTest::newRow("moved twice, then a new file") << Noms{"ailleurs/plus loin", "loin"} << false;
    QTest::newRow("renamed beside, then deleted") << Noms{"renommé"} << true;
    QTest::newRow("moved into another folder, then deleted") << Noms{"ailleurs/plus loin"} << true;
    QTest::newRow("moved twice, then deleted") << Noms{"ailleurs/plus loin", "loin"} << true;
}

// Each move told before what comes after it, so that nothing after it is
// seen with the move: still followed where it went, its deletion there told.
void SuiviDossierTest::DeplacementsPuis()
{
    QFETCH(Noms, deplacements);
    QFETCH(bool, supprime);
    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);

    fs::path ici = terrain.Dossier();
    for (const std::string& deplacement : deplacements) {
        const fs::path la = terrain.Dossier().parent_path() / deplacement;
        fs::rename(ici, la);
        ici = la;
        suivi.Transmet();
        suivi.Transmet(); // and what the kernel told of the move's own doing
        QVERIFY2(recu.Rien(), ("something told of a move alone, to " + deplacement).c_str());
        QVERIFY2(suivi.Actif(), ("no longer followed once moved to " + deplacement).c_str());
    }
    if (supprime)
        fs::remove(ici);
    else
        Ecrit(ici / "a.bmp");
    suivi.Transmet();
    QCOMPARE(recu.interrompu, 0);
    QCOMPARE(recu.disparu, supprime ? 1 : 0);
    QCOMPARE(recu.changes, supprime ? std::vector<Noms>{} : std::vector<Noms>{{"a.bmp"}});
    QCOMPARE(suivi.Actif(), !supprime);
}

void SuiviDossierTest::RafaleDansLeTemps_data()
{
    QTest::addColumn<int>("duree");       // one new file a millisecond from 0 for so long
    QTest::addColumn<int>("ecart");       // or only every so many milliseconds
    QTest::addColumn<QString>("moments"); // the milliseconds at which a part is told

    QTest::newRow("one file") << 1 << 1 << "2";
    QTest::newRow("two, 1 ms apart: told once calm") << 2 << 1 << "3";
    QTest::newRow("two, 3 ms apart: once each") << 4 << 3 << "2 5";
    // calm never comes: a part each 50 ms, the first at 50
    QTest::newRow("sustained for 120 ms") << 120 << 1 << "50 101 121";
    QTest::newRow("sustained for 400 ms") << 400 << 1 << "50 101 152 203 254 305 356 401";
}

// When the parts of a burst are told, on a clock the test moves 1 ms at a
// time: as soon as the changes calm down, and while they last, 50 ms after
// each part's first change.
void SuiviDossierTest::RafaleDansLeTemps()
{
    QFETCH(int, duree);
    QFETCH(int, ecart);
    QFETCH(QString, moments);
    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    HorlogeEssai horloge;
    SuiviDossier suivi(dossier, nullptr, horloge.Horloge());
    const Recu recu(suivi);

    QStringList dits;
    Noms ecrits;
    std::size_t nombreDits = 0;
    for (int ms = 0; ms < duree + 10; ++ms) {
        if (ms < duree && ms % ecart == 0) {
            ecrits.push_back(std::to_string(ms) + ".bmp");
            Ecrit(terrain.Dossier() / ecrits.back());
        }
        suivi.Releve(); // as the kernel's notice or the timer would
        if (recu.changes.size() > nombreDits)
            dits << QString::number(ms);
        nombreDits = recu.changes.size();
        horloge.maintenant += std::chrono::milliseconds(1);
    }
    QCOMPARE(dits.join(' '), moments);
    // every file told, once
    Noms dans;
    for (const Noms& part : recu.changes)
        dans.insert(dans.end(), part.begin(), part.end());
    std::sort(dans.begin(), dans.end());
    std::sort(ecrits.begin(), ecrits.end());
    QCOMPARE(dans, ecrits);
}

void SuiviDossierTest::FileDebordee()
{
    std::ifstream limite("/proc/sys/fs/inotify/max_queued_events");
    int longueur = 0;
    if (!(limite >> longueur) || longueur > 100000)
        QSKIP("the kernel's queue is too long to fill here");

    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);
    // two events a file, all before the queue is read
    for (int i = 0; i < longueur / 2 + 1; ++i)
        Ecrit(terrain.Dossier() / (std::to_string(i) + ".bmp"));
    QTRY_COMPARE(recu.perdus, 1);
    QVERIFY(recu.changes.empty());
    QVERIFY(recu.reecrits.empty());

    // and the watch goes on
    Ecrit(terrain.Dossier() / "après.bmp");
    QTRY_COMPARE(recu.changes, std::vector<Noms>{{"après.bmp"}});
}

// What the kernel holds is told at once when asked, with no event loop.
void SuiviDossierTest::TransmisSurDemande()
{
    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);
    Ecrit(terrain.Dossier() / "a.bmp");
    suivi.Transmet();
    QCOMPARE(recu.changes, std::vector<Noms>{{"a.bmp"}});
    QCOMPARE(recu.reecrits, std::vector<Noms>{{"a.bmp"}});
    suivi.Transmet();
    QCOMPARE(recu.changes.size(), std::size_t{1});
}

void SuiviDossierTest::SuiviImpossible()
{
    const Terrain terrain;
    {
        const DossierOuvert absent(terrain.Dossier() / "absent");
        const SuiviDossier suivi(absent);
        QVERIFY(!suivi.Actif());
        QCOMPARE(suivi.Empechement(), QStringLiteral("le dossier n'est pas ouvert"));
    }
    {
        // no descriptor left for the watch: as when inotify's own limits are reached
        const DossierOuvert dossier(terrain.Dossier());
        rlimit avant{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &avant) == 0);
        const int libre = ::dup(0);
        QVERIFY(libre >= 0);
        ::close(libre);
        rlimit serree = avant;
        serree.rlim_cur = static_cast<rlim_t>(libre);
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &serree) == 0);
        const SuiviDossier suivi(dossier);
        ::setrlimit(RLIMIT_NOFILE, &avant);
        QVERIFY(!suivi.Actif());
        QCOMPARE(suivi.Empechement(),
                 QStringLiteral("la limite du nombre de suivis ou de fichiers ouverts est atteinte"));
    }
}

// The kernel takes the watch away, as it does when the folder's file system
// is unmounted: told once, and nothing more after, the folder still there.
void SuiviDossierTest::SuiviOteParLeNoyau()
{
    const Terrain terrain;
    const DossierOuvert dossier(terrain.Dossier());
    SuiviDossier suivi(dossier);
    const Recu recu(suivi);
    QCOMPARE(Suivis(terrain.Dossier()), 1);

    QCOMPARE(OteSuivis(terrain.Dossier()), 1);
    QTRY_COMPARE(recu.interrompu, 1);
    QVERIFY(!suivi.Actif());
    QCOMPARE(suivi.Empechement(), QStringLiteral("le système a cessé de le suivre"));
    QCOMPARE(recu.disparu, 0);
    // its parent's watch went with it
    QVERIFY(SuivisNoyau().empty());

    Ecrit(terrain.Dossier() / "a.bmp");
    suivi.Transmet();
    QCOMPARE(recu.changes.size(), std::size_t{0});
    QCOMPARE(recu.interrompu, 1);
}

QTEST_GUILESS_MAIN(SuiviDossierTest)
#include "SuiviDossierTest.moc"
