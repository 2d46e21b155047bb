#include "dossier/Destination.h"
#include "dossier/SuiviDossier.h"
#include "tests/dossier/SuivisNoyau.h"
#include "tests/window/EssaiFenetre.h"
#include "window/liste/ListeDossier.h"

#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// The folder's gesture of a row, given the followed folder and one beside it.
using Geste = std::function<void(const fs::path& dossier, const fs::path& ailleurs)>;
Q_DECLARE_METATYPE(Geste)

namespace {

// What the window writes on standard error for as long as it lives.
class ErreursLues {
public:
    ErreursLues() : journal_(std::tmpfile()), erreurs_(::dup(2))
    {
        std::fflush(stderr);
        ::dup2(::fileno(journal_), 2);
    }
    ~ErreursLues()
    {
        Rend();
        std::fclose(journal_);
    }
    ErreursLues(const ErreursLues&) = delete;
    ErreursLues& operator=(const ErreursLues&) = delete;

    // Standard error given back; what was written on it.
    QString Lues()
    {
        Rend();
        std::string lu;
        std::rewind(journal_);
        for (int c = std::fgetc(journal_); c != EOF; c = std::fgetc(journal_))
            lu += static_cast<char>(c);
        return QString::fromStdString(lu);
    }

private:
    void Rend()
    {
        if (erreurs_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(erreurs_, 2);
        ::close(erreurs_);
        erreurs_ = -1;
    }

    std::FILE* journal_;
    int erreurs_;
};

// Red shown and the brightness at 5, so that a pass shows what it keeps.
constexpr Canaux RougeEtCinq{.rouge = true, .luminosite = 5};

} // namespace

// The extensions that change the list after start, each asked for by the
// user: the folder followed (--suivre), F5, and a drop. Without them the
// list stays as it was read.
class SuiviTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sansSuiviNiF5RienNeChange();
    void listeSuitLeDossier_data();
    void listeSuitLeDossier();
    void vueGardee();
    void choisiReecrit_data();
    void choisiReecrit();
    void choisiDisparu_data();
    void choisiDisparu();
    void dossierSupprime_data();
    void dossierSupprime();
    void dossierRefait();
    void dossierDeplace_data();
    void dossierDeplace();
    void evenementsPerdus();
    void suiviImpossible();
    void suiviOteParLeNoyau();
    void f5_data();
    void f5();
    void depot_data();
    void depot();
    void ouvrir_data();
    void ouvrir();

private:
    fs::path Dossier() const { return fs::path(QFile::encodeName(Chemin("suivi")).toStdString()); }
    fs::path Ailleurs() const { return fs::path(QFile::encodeName(Chemin("ailleurs")).toStdString()); }
    void PoseIci(const char* nom, const std::vector<std::byte>& octets)
    {
        Pose(QStringLiteral("suivi/") + QString::fromUtf8(nom), octets);
    }
    // The window on the followed folder, following it.
    Dessin& Suivie();
    // Followed, a.bmp chosen with red and +5, and another folder beside it
    // with two pictures and a text to open.
    void SuivieAvantAilleurs()
    {
        Pose("ailleurs/d.bmp", Image(50, 10));
        Pose("ailleurs/e.bmp", Image(60, 10));
        Pose("ailleurs/notes.txt", Image(2, 2));
        Suivie();
        Choisit("a.bmp");
        Regle(RougeEtCinq);
    }
    // Waits for the window's watch to tell its next news, which the window
    // has taken in when this returns.
    void VerifieAbandon();
};

void SuiviTest::init()
{
    Prepare();
    QVERIFY(QDir(dossier_->path()).mkpath("suivi"));
    QVERIFY(QDir(dossier_->path()).mkpath("ailleurs"));
    PoseIci("a.bmp", Image(20, 10));
    PoseIci("c.bmp", Image(30, 10));
}

void SuiviTest::cleanup()
{
    dessin_.reset();
    std::error_code ignoree;
    fs::remove_all(QFile::encodeName(dossier_->path()).toStdString(), ignoree); // Qt's removal skips names not UTF-8
    Range();
}

Dessin& SuiviTest::Suivie()
{
    Dessin& dessin = Ouvre("suivi");
    dessin.CommenceSuivi();
    [&] { QVERIFY(dessin.findChild<SuiviDossier*>()); }();
    return dessin;
}

// Nothing chosen: grey, both texts empty, and the switches and the slider
// still usable, with no pass to run.
void SuiviTest::VerifieAbandon()
{
    QVERIFY(Choisies(*Controle<QListView>("ListeFichier")).isEmpty());
    QCOMPARE(EcartGris(), QString());
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    for (const char* nom : {"Rouge", "Vert", "Bleu"})
        QVERIFY2(Controle<QPushButton>(nom)->isEnabled(), nom);
    QVERIFY(Controle<QGroupBox>("Cadre")->isEnabled());
    auto* vert = Controle<QPushButton>("Vert");
    QTest::mouseClick(vert, Qt::LeftButton);
    QCOMPARE(vert->text(), QStringLiteral("Enlever le vert"));
    QCOMPARE(EcartGris(), QString());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
}

// As the list was read at start: a file made later does not show, one
// deleted stays. A second window, followed, on the same folder tells when
// the changes have been seen.
void SuiviTest::sansSuiviNiF5RienNeChange()
{
    Dessin& fixe = Ouvre("suivi");
    auto* liste = ControleDe<QListView>(fixe, "ListeFichier");
    Choisit("a.bmp");
    const std::unique_ptr<Dessin> fixeGarde = std::move(dessin_);

    Suivie();
    PoseIci("b.bmp", Image(2, 2));
    QVERIFY(QFile::remove(Chemin("suivi/c.bmp")));
    PoseIci("a.bmp", Image(40, 10));
    AttendNouvelles();
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "b.bmp"}));

    QVERIFY(!fixe.findChild<SuiviDossier*>());
    QCOMPARE(Lignes(*liste), (QStringList{"a.bmp", "c.bmp"}));
    QCOMPARE(ControleDe<QLineEdit>(fixe, "Taille")->text(), QStringLiteral("20 x 10"));
}

void SuiviTest::listeSuitLeDossier_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QStringList>("entrees");
    const auto ecrit = [](const fs::path& chemin) { Ecrit(chemin.string(), Image(2, 2)); };

    QTest::newRow("created") << Geste([=](auto& d, auto&) { ecrit(d / "b.bmp"); })
                             << QStringList{"a.bmp", "b.bmp", "c.bmp"};
    QTest::newRow("deleted") << Geste([](auto& d, auto&) { fs::remove(d / "c.bmp"); }) << QStringList{"a.bmp"};
    QTest::newRow("renamed in") << Geste([=](auto& d, auto& a) {
        ecrit(a / "b.bmp");
        fs::rename(a / "b.bmp", d / "b.bmp");
    }) << QStringList{"a.bmp", "b.bmp", "c.bmp"};
    QTest::newRow("renamed out") << Geste([](auto& d, auto& a) { fs::rename(d / "c.bmp", a / "c.bmp"); })
                                 << QStringList{"a.bmp"};
    QTest::newRow("renamed within") << Geste([](auto& d, auto&) { fs::rename(d / "c.bmp", d / "0.bmp"); })
                                    << QStringList{"0.bmp", "a.bmp"};
    QTest::newRow("a name in capitals") << Geste([=](auto& d, auto&) { ecrit(d / "B.BMP"); })
                                        << QStringList{"a.bmp", "B.BMP", "c.bmp"};
    QTest::newRow("accents and numbers in French order") << Geste([=](auto& d, auto&) {
        ecrit(d / "été.bmp");
        ecrit(d / "image10.bmp");
        ecrit(d / "image9.bmp");
    }) << QStringList{"a.bmp", "c.bmp", "été.bmp", "image9.bmp", "image10.bmp"};
    QTest::newRow("a name that is not UTF-8")
        << Geste([=](auto& d, auto&) { ecrit(d / "b\xff.bmp"); }) << QStringList{"a.bmp", "b\\xFF.bmp", "c.bmp"};
    // none of these is listed
    QTest::newRow("a name that does not match") << Geste([=](auto& d, auto&) {
        ecrit(d / "notes.txt");
        ecrit(d / "b.jpeg");
    }) << QStringList{"a.bmp", "c.bmp"};
    QTest::newRow("a hidden name") << Geste([=](auto& d, auto&) { ecrit(d / ".b.bmp"); })
                                   << QStringList{"a.bmp", "c.bmp"};
    QTest::newRow("a folder named as a picture")
        << Geste([](auto& d, auto&) { fs::create_directory(d / "b.bmp"); }) << QStringList{"a.bmp", "c.bmp"};
    QTest::newRow("a picture replaced by a folder") << Geste([](auto& d, auto&) {
        fs::remove(d / "c.bmp");
        fs::create_directory(d / "c.bmp");
    }) << QStringList{"a.bmp"};
    QTest::newRow("rewritten") << Geste([=](auto& d, auto&) { ecrit(d / "c.bmp"); }) << QStringList{"a.bmp", "c.bmp"};
    QTest::newRow("made and deleted at once") << Geste([=](auto& d, auto&) {
        ecrit(d / "b.bmp");
        fs::remove(d / "b.bmp");
    }) << QStringList{"a.bmp", "c.bmp"};
    // more names than are put in place one by one
    QStringList rafale{"a.bmp"};
    for (int i = 0; i < 300; ++i)
        rafale << QStringLiteral("b%1.bmp").arg(i);
    std::sort(rafale.begin() + 1, rafale.end(), [](const QString& x, const QString& y) {
        return x.mid(1).chopped(4).toInt() < y.mid(1).chopped(4).toInt();
    });
    rafale << "c.bmp";
    QTest::newRow("a burst") << Geste([=](auto& d, auto&) {
        for (int i = 0; i < 300; ++i)
            ecrit(d / ("b" + std::to_string(i) + ".bmp"));
    }) << rafale;
}

// Every change of the folder, with the entry chosen, the settings and the
// picture left as they were.
void SuiviTest::listeSuitLeDossier()
{
    QFETCH(Geste, geste);
    QFETCH(QStringList, entrees);
    Suivie();
    Choisit("a.bmp");
    Regle(RougeEtCinq);
    const QImage avant = Ecran();

    geste(Dossier(), Ailleurs());
    AttendNouvelles();
    QCOMPARE(Entrees(), entrees);
    auto* liste = Controle<QListView>("ListeFichier");
    QCOMPARE(Choisies(*liste), QStringList{"a.bmp"});
    QCOMPARE(liste->currentIndex().data().toString(), QStringLiteral("a.bmp"));
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("20 x 10"));
    QCOMPARE(Ecran(), avant);
    QCOMPARE(Controle<QPushButton>("Rouge")->text(), QStringLiteral("Enlever le rouge"));
}

// The entries in view stay in view, wherever the rows come and go; at the
// very top, a new first entry shows there.
void SuiviTest::vueGardee()
{
    for (int i = 10; i < 60; ++i)
        PoseIci(("n" + std::to_string(i) + ".bmp").c_str(), Image(2, 2));
    Suivie();
    auto* liste = Controle<QListView>("ListeFichier");
    const auto enHaut = [&] { return liste->indexAt(QPoint(1, 1)).data().toString(); };
    liste->scrollTo(Trouve(*liste, "n30.bmp").front(), QAbstractItemView::PositionAtTop);
    Choisit("n31.bmp");
    QCOMPARE(enHaut(), QStringLiteral("n30.bmp"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(liste));

    // two rows before the view, one after it, and one gone above it
    PoseIci("n0.bmp", Image(2, 2));
    PoseIci("b.bmp", Image(2, 2));
    PoseIci("n99.bmp", Image(2, 2));
    QVERIFY(QFile::remove(Chemin("suivi/n11.bmp")));
    AttendNouvelles();
    QCOMPARE(enHaut(), QStringLiteral("n30.bmp"));
    QCOMPARE(Choisies(*liste), QStringList{"n31.bmp"});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(liste));

    // many at once before the view, read again whole
    for (int i = 100; i < 300; ++i)
        PoseIci(("b" + std::to_string(i) + ".bmp").c_str(), Image(2, 2));
    AttendNouvelles();
    QCOMPARE(enHaut(), QStringLiteral("n30.bmp"));
    QCOMPARE(Choisies(*liste), QStringList{"n31.bmp"});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(liste));

    liste->scrollToTop();
    PoseIci("0.bmp", Image(2, 2));
    AttendNouvelles();
    QCOMPARE(enHaut(), QStringLiteral("0.bmp"));
}

void SuiviTest::choisiReecrit_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("largeur"); // of the picture drawn, 0 for none

    QTest::newRow("rewritten in place") << Geste([](auto& d, auto&) { Ecrit((d / "a.bmp").string(), Image(40, 10)); })
                                        << "40 x 10"
                                        << "" << 40;
    QTest::newRow("rewritten three times at once") << Geste([](auto& d, auto&) {
        for (int largeur : {60, 50, 40})
            Ecrit((d / "a.bmp").string(), Image(largeur, 10));
    }) << "40 x 10"
                                                   << "" << 40;
    QTest::newRow("another file renamed onto it") << Geste([](auto& d, auto&) {
        Ecrit((d / "a.tmp").string(), Image(40, 10));
        fs::rename(d / "a.tmp", d / "a.bmp");
    }) << "40 x 10"
                                                  << "" << 40;
    QTest::newRow("a file moved in onto it") << Geste([](auto& d, auto& a) {
        Ecrit((a / "a.bmp").string(), Image(40, 10));
        fs::rename(a / "a.bmp", d / "a.bmp");
    }) << "40 x 10"
                                             << "" << 40;
    QTest::newRow("rewritten as no bitmap")
        << Geste([](auto& d, auto&) { Ecrit((d / "a.bmp").string(), Octets("GIF89a")); }) << ""
        << "Ce n'est pas un fichier Bitmap" << 0;
    QTest::newRow("rewritten too wide") << Geste([](auto& d, auto&) {
        Ecrit((d / "a.bmp").string(), FabriqueBmp({.largeur = 300, .hauteur = 2}));
    }) << ""
                                        << "La largeur de l'image dépasse 250 pixels" << 0;
}

// The chosen file changed on disk: its pass runs again as a new click
// would, with the switches and the brightness as they stand.
void SuiviTest::choisiReecrit()
{
    QFETCH(Geste, geste);
    QFETCH(QString, taille);
    QFETCH(QString, message);
    QFETCH(int, largeur);
    Suivie();
    Choisit("a.bmp");
    Regle(RougeEtCinq);
    QCOMPARE(EcartImage(20, 10, {.rouge = true, .luminosite = 5}), QString());

    geste(Dossier(), Ailleurs());
    AttendNouvelles();
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
    QCOMPARE(largeur ? EcartImage(largeur, 10, {.rouge = true, .luminosite = 5}) : EcartGris(), QString());
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "c.bmp"}));
    QCOMPARE(Choisies(*Controle<QListView>("ListeFichier")).size(), 1);
}

void SuiviTest::choisiDisparu_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QStringList>("entrees");
    QTest::newRow("deleted") << Geste([](auto& d, auto&) { fs::remove(d / "a.bmp"); }) << QStringList{"c.bmp"};
    QTest::newRow("renamed away") << Geste([](auto& d, auto& a) { fs::rename(d / "a.bmp", a / "a.bmp"); })
                                  << QStringList{"c.bmp"};
    QTest::newRow("renamed within") << Geste([](auto& d, auto&) { fs::rename(d / "a.bmp", d / "b.bmp"); })
                                    << QStringList{"b.bmp", "c.bmp"};
    QTest::newRow("given a name not listed")
        << Geste([](auto& d, auto&) { fs::rename(d / "a.bmp", d / "a.txt"); }) << QStringList{"c.bmp"};
    QTest::newRow("replaced by a named pipe") << Geste([](auto& d, auto&) {
        fs::remove(d / "a.bmp");
        QCOMPARE(::mkfifo((d / "a.bmp").c_str(), 0600), 0);
    }) << QStringList{"c.bmp"};
}

void SuiviTest::choisiDisparu()
{
    QFETCH(Geste, geste);
    QFETCH(QStringList, entrees);
    Suivie();
    Choisit("a.bmp");
    Regle(RougeEtCinq);
    QWidget* focus = QApplication::focusWidget();

    geste(Dossier(), Ailleurs());
    AttendNouvelles();
    QCOMPARE(Entrees(), entrees);
    QCOMPARE(QApplication::focusWidget(), focus);
    // told, and shown for a moment over the drawing area
    auto* avis = Controle<QLabel>("AvisPassager");
    QCOMPARE(avis->text(), QStringLiteral("a.bmp a disparu du dossier"));
    QVERIFY(avis->isVisible());
    VerifieAbandon();

    // and the next choice draws with the switches as they stand
    Choisit("c.bmp");
    QCOMPARE(EcartImage(30, 10, {.rouge = true, .vert = true, .luminosite = 5}), QString());
}

void SuiviTest::dossierSupprime_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::newRow("deleted with its files") << Geste([](auto& d, auto&) { fs::remove_all(d); });
    QTest::newRow("moved, then deleted") << Geste([](auto& d, auto& a) {
        fs::rename(d, a / "plus loin");
        fs::remove_all(a / "plus loin");
    });
}

// The list empties, nothing is chosen; a folder made at the same path is
// another one, which F5 opens and follows.
void SuiviTest::dossierSupprime()
{
    QFETCH(Geste, geste);
    Suivie();
    Choisit("a.bmp");

    geste(Dossier(), Ailleurs());
    AttendNouvelles();
    QCOMPARE(Entrees(), QStringList());
    VerifieAbandon();

    QVERIFY(QDir(dossier_->path()).mkpath("suivi"));
    PoseIci("a.bmp", Image(20, 10));
    QTest::keyClick(dessin_.get(), Qt::Key_F5);
    QCOMPARE(Entrees(), QStringList{"a.bmp"});
    QCOMPARE(dessin_->findChildren<SuiviDossier*>().size(), 1);
    PoseIci("b.bmp", Image(2, 2));
    AttendNouvelles();
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "b.bmp"}));
}

// Not followed, the folder deleted and made again while a file of it is
// chosen: F5 lists the new one and chooses the same name there.
void SuiviTest::dossierRefait()
{
    Ouvre("suivi");
    Choisit("a.bmp");
    fs::remove_all(Dossier());
    QVERIFY(QDir(dossier_->path()).mkpath("suivi"));
    PoseIci("a.bmp", Image(70, 10));
    PoseIci("d.bmp", Image(2, 2));
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "c.bmp"}));
    QTest::keyClick(dessin_.get(), Qt::Key_F5);
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "d.bmp"}));
    QCOMPARE(Choisies(*Controle<QListView>("ListeFichier")), QStringList{"a.bmp"});
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("70 x 10"));
    QVERIFY(dessin_->findChildren<SuiviDossier*>().isEmpty());
}

void SuiviTest::dossierDeplace_data()
{
    QTest::addColumn<QString>("ou"); // from the test's folder
    QTest::newRow("renamed beside") << "renommé";
    QTest::newRow("moved into another folder") << "ailleurs/plus loin";
}

// Renamed or moved, the folder is still the one shown and followed: a
// file made there after the move is listed.
void SuiviTest::dossierDeplace()
{
    QFETCH(QString, ou);
    Suivie();
    Choisit("a.bmp");
    auto* suivi = dessin_->findChild<SuiviDossier*>();
    const fs::path la = QFile::encodeName(Chemin(ou)).toStdString();
    fs::rename(Dossier(), la);
    // the move taken in, and what the watch's own answer to it made the kernel tell
    suivi->Transmet();
    suivi->Transmet();

    Ecrit((la / "b.bmp").string(), Image(2, 2));
    QTRY_COMPARE(Entrees(), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    QCOMPARE(Choisies(*Controle<QListView>("ListeFichier")), QStringList{"a.bmp"});
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("20 x 10"));
}

// A watch that lost changes says so, and the whole folder is read again,
// the chosen file's pass with it.
void SuiviTest::evenementsPerdus()
{
    Suivie();
    Choisit("a.bmp");
    auto* suivi = dessin_->findChild<SuiviDossier*>();
    PoseIci("b.bmp", Image(2, 2));
    PoseIci("a.bmp", Image(40, 10));
    QVERIFY(QFile::remove(Chemin("suivi/c.bmp")));
    emit suivi->EvenementsPerdus();
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "b.bmp"}));
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("40 x 10"));
}

// No watch to be had: one line on standard error, and the window as
// without following.
void SuiviTest::suiviImpossible()
{
    Dessin& dessin = Ouvre("suivi");
    ErreursLues erreurs;
    rlimit avant{};
    ::getrlimit(RLIMIT_NOFILE, &avant);
    const int libre = ::dup(0);
    ::close(libre);
    rlimit serree = avant;
    serree.rlim_cur = static_cast<rlim_t>(libre);
    ::setrlimit(RLIMIT_NOFILE, &serree);
    dessin.CommenceSuivi();
    ::setrlimit(RLIMIT_NOFILE, &avant);

    QCOMPARE(erreurs.Lues(),
             QStringLiteral("dessin : le dossier « %1 » ne sera pas suivi : la limite du nombre de suivis ou de "
                            "fichiers ouverts est atteinte\n")
                 .arg(Chemin("suivi")));
    QVERIFY(!dessin.findChild<SuiviDossier*>());
    Choisit("a.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("20 x 10"));
}

// The kernel takes the folder's watch away, as on an unmount: one line on
// standard error, and the window as without following, F5 and all.
void SuiviTest::suiviOteParLeNoyau()
{
    Suivie();
    Choisit("a.bmp");
    ErreursLues erreurs;
    QCOMPARE(OteSuivis(Dossier()), 1);
    QTRY_VERIFY(!dessin_->findChild<SuiviDossier*>());
    QCOMPARE(erreurs.Lues(),
             QStringLiteral("dessin : le dossier « %1 » n'est plus suivi : le système a cessé de le suivre\n")
                 .arg(Chemin("suivi")));
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "c.bmp"}));
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("20 x 10"));

    PoseIci("b.bmp", Image(2, 2));
    QTest::keyClick(dessin_.get(), Qt::Key_F5);
    QCOMPARE(Entrees(), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    QCOMPARE(Choisies(*Controle<QListView>("ListeFichier")), QStringList{"a.bmp"});
}

void SuiviTest::f5_data()
{
    QTest::addColumn<bool>("suivi");
    QTest::addColumn<bool>("garde"); // the chosen file stays
    for (const bool suivi : {false, true}) {
        const char* mode = suivi ? "followed" : "not followed";
        QTest::addRow("%s, the chosen file rewritten", mode) << suivi << true;
        QTest::addRow("%s, the chosen file gone", mode) << suivi << false;
    }
}

// F5 reads the folder now, in either mode, and the chosen file with it.
void SuiviTest::f5()
{
    QFETCH(bool, suivi);
    QFETCH(bool, garde);
    if (suivi)
        Suivie();
    else
        Ouvre("suivi");
    Choisit("a.bmp");
    Regle(RougeEtCinq);
    PoseIci("b.bmp", Image(2, 2));
    if (garde)
        PoseIci("a.bmp", Image(40, 10));
    else
        QVERIFY(QFile::remove(Chemin("suivi/a.bmp")));

    // from wherever the focus is in the window
    QTest::mouseClick(Controle<QPushButton>("Bleu"), Qt::LeftButton);
    QTest::mouseClick(Controle<QPushButton>("Bleu"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(Entrees(), garde ? (QStringList{"a.bmp", "b.bmp", "c.bmp"}) : (QStringList{"b.bmp", "c.bmp"}));
    if (garde) {
        QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("40 x 10"));
        QCOMPARE(EcartImage(40, 10, {.rouge = true, .luminosite = 5}), QString());
    } else {
        VerifieAbandon();
    }
}

void SuiviTest::depot_data()
{
    QTest::addColumn<QStringList>("adresses"); // "@" for the test's folder's address, "%" for its path
    QTest::addColumn<bool>("pris");
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("message");

    const QString invite = QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits...");
    QTest::newRow("a picture") << QStringList{"@/ailleurs/d.bmp"} << true << QStringList{"d.bmp", "e.bmp"} << "50 x 10"
                               << "";
    QTest::newRow("a folder") << QStringList{"@/ailleurs"} << true << QStringList{"d.bmp", "e.bmp"} << "" << invite;
    QTest::newRow("a file the list does not show")
        << QStringList{"@/ailleurs/notes.txt"} << true << QStringList{"d.bmp", "e.bmp"} << "" << invite;
    QTest::newRow("two, the first") << QStringList{"@/ailleurs/e.bmp", "@/suivi/c.bmp"} << true
                                    << QStringList{"d.bmp", "e.bmp"} << "60 x 10"
                                    << "";
    // refused: nothing changes
    QTest::newRow("a remote address") << QStringList{"https://exemple.fr/d.bmp"} << false
                                      << QStringList{"a.bmp", "c.bmp"} << "20 x 10"
                                      << "";
    QTest::newRow("the trash's address of a picture here")
        << QStringList{"trash:%/ailleurs/d.bmp"} << false << QStringList{"a.bmp", "c.bmp"} << "20 x 10"
        << "";
    QTest::newRow("a missing path") << QStringList{"@/ailleurs/absente.bmp"} << false << QStringList{"a.bmp", "c.bmp"}
                                    << "20 x 10"
                                    << "";
}

// A drop opens what it names as the command line would have, keeping the
// switches, the brightness and the slider; a followed window follows the
// new folder.
void SuiviTest::depot()
{
    QFETCH(QStringList, adresses);
    QFETCH(bool, pris);
    QFETCH(QStringList, entrees);
    QFETCH(QString, taille);
    QFETCH(QString, message);
    SuivieAvantAilleurs();
    auto* curseur = Controle<QSlider>("Curseur");
    const int position = curseur->value();

    QMimeData donnees;
    QList<QUrl> urls;
    for (QString adresse : adresses)
        urls << QUrl(
            adresse.replace('@', QUrl::fromLocalFile(dossier_->path()).toString()).replace('%', dossier_->path()));
    donnees.setUrls(urls);
    const QPoint point = Controle<QWidget>("CadreDessin")->geometry().center();
    QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(dessin_.get(), &entree);
    QCOMPARE(entree.isAccepted(), pris);
    QDropEvent depot(point, Qt::CopyAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(dessin_.get(), &depot);
    QCOMPARE(depot.isAccepted(), pris);

    QCOMPARE(Entrees(), entrees);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
    QCOMPARE(Controle<QPushButton>("Rouge")->text(), QStringLiteral("Enlever le rouge"));
    QCOMPARE(curseur->value(), position);
    QVERIFY(Controle<QGroupBox>("Cadre")->isEnabled());
    if (taille.isEmpty() && pris)
        QCOMPARE(EcartGris(), QString());

    // the folder now shown is the one followed
    QCOMPARE(dessin_->findChildren<SuiviDossier*>().size(), 1);
    if (pris) {
        Pose("ailleurs/f.bmp", Image(2, 2));
        AttendNouvelles();
        QCOMPARE(Entrees(), entrees + QStringList{"f.bmp"});
    }
}

void SuiviTest::ouvrir_data()
{
    QTest::addColumn<QString>("choisi"); // from the test's folder; "" when the user gives up
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("refus"); // the message box's text

    const QString invite = QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits...");
    QTest::newRow("a picture") << "ailleurs/d.bmp" << QStringList{"d.bmp", "e.bmp"} << "50 x 10"
                               << ""
                               << "";
    QTest::newRow("a folder") << "ailleurs" << QStringList{"d.bmp", "e.bmp"} << "" << invite << "";
    QTest::newRow("a file the list does not show")
        << "ailleurs/notes.txt" << QStringList{"d.bmp", "e.bmp"} << "" << invite << "";
    QTest::newRow("the same folder") << "suivi" << QStringList{"a.bmp", "c.bmp"} << "" << invite << "";
    // nothing changes
    QTest::newRow("given up") << "" << QStringList{"a.bmp", "c.bmp"} << "20 x 10"
                              << ""
                              << "";
    QTest::newRow("gone meanwhile") << "ailleurs/absente.bmp" << QStringList{"a.bmp", "c.bmp"} << "20 x 10"
                                    << ""
                                    << "« %1 » n'a pas été ouvert : il n'existe plus.";
}

// Ctrl+O, from wherever the focus is, opens what the dialog chose, as a
// drop would; the dialog starts in the folder listed, and the new folder
// is followed.
void SuiviTest::ouvrir()
{
    QFETCH(QString, choisi);
    QFETCH(QStringList, entrees);
    QFETCH(QString, taille);
    QFETCH(QString, message);
    QFETCH(QString, refus);
    SuivieAvantAilleurs();
    const QString chemin = choisi.isEmpty() ? QString() : Chemin(choisi);
    QString offert;
    QStringList messages;
    dessin_->RemplaceDialogues({.chemin = [](QWidget*, const QString&, const QString&) { return QString(); },
                                .echec = [&](QWidget*, const QString& texte) { messages << texte; },
                                .ouvre =
                                    [&](QWidget*, const QString& dossier) {
                                        offert = dossier;
                                        return QString(chemin);
                                    }});

    QTest::keyClick(Controle<QWidget>("Rouge"), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(offert, Chemin("suivi"));
    QCOMPARE(Entrees(), entrees);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
    QCOMPARE(messages, refus.isEmpty() ? QStringList() : QStringList(refus.arg(chemin)));
    QCOMPARE(Controle<QPushButton>("Rouge")->text(), QStringLiteral("Enlever le rouge"));
    QCOMPARE(dessin_->findChildren<SuiviDossier*>().size(), 1);
    if (entrees.contains("d.bmp")) {
        Pose("ailleurs/f.bmp", Image(2, 2));
        AttendNouvelles();
        QCOMPARE(Entrees(), entrees + QStringList{"f.bmp"});
    }
}

QTEST_MAIN(SuiviTest)
#include "SuiviTest.moc"
