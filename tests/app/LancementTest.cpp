#include "app/FinSurSignal.h"
#include "app/LigneCommande.h"
#include "app/TraductionQt.h"
#include "tests/dossier/SuivisNoyau.h"
#include "tests/picture/FabriqueBmp.h"
#include "tests/window/OutilsFenetre.h"
#include "window/Dessin.h"
#include "window/liste/ListeDossier.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class LancementTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fichierDeLaLigne_data();
    void fichierDeLaLigne();
    void fichierDejaChoisiRelu();
    void suivreDeLaLigne();
    void iconeDuTheme_data();
    void iconeDuTheme();
    void qtEnFrancais();
    void signalFermeEtFinit_data();
    void signalFermeEtFinit();
    void signalFinitLeProgramme_data();
    void signalFinitLeProgramme();
    void programmeSuit_data();
    void programmeSuit();

private:
    // The window as main opens it for these arguments, from the scratch folder.
    Dessin& Lance(const std::vector<std::string>& arguments);
    template <class T>
    T* Controle(const char* nom);

    std::optional<QTemporaryDir> racine_;
    std::unique_ptr<Dessin> dessin_;
};

void LancementTest::init()
{
    racine_.emplace();
    QVERIFY(racine_->isValid());
    QVERIFY(QDir(racine_->path()).mkpath("images"));
    const auto pose = [&](const char* nom, const Bmp& bmp) {
        Ecrit(QFile::encodeName(racine_->filePath(nom)).toStdString(), FabriqueBmp(bmp));
    };
    const Bmp petite{.largeur = 2, .hauteur = 3, .pixels = Bariole(2, 3)};
    for (const char* nom : {"images/photo.bmp", "images/.cachee.bmp", "images/notes.txt", "images/autre.bmp"})
        pose(nom, petite);
    pose("images/grande.bmp", {.largeur = 40, .hauteur = 30, .pixels = Bariole(40, 30)});
    pose("images/refusee.bmp", {.largeur = 2, .hauteur = 3, .pixels = Bariole(2, 3), .bits = 8});
    QCOMPARE(::mkfifo(QFile::encodeName(racine_->filePath("images/tube.bmp")).constData(), 0600), 0);
}

void LancementTest::cleanup()
{
    dessin_.reset();
    racine_.reset();
}

Dessin& LancementTest::Lance(const std::vector<std::string>& arguments)
{
    const Lancement lancement = LitLigneCommande(arguments, QFile::encodeName(racine_->path()).toStdString());
    [&] { QVERIFY(!lancement.statut); }();
    dessin_ = std::make_unique<Dessin>(lancement.dossier);
    if (lancement.suivre)
        dessin_->CommenceSuivi();
    dessin_->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(dessin_.get())); }();
    if (lancement.nom)
        dessin_->ChoisitFichier(*lancement.nom);
    return *dessin_;
}

template <class T>
T* LancementTest::Controle(const char* nom)
{
    return ControleDe<T>(*dessin_, nom);
}

void LancementTest::fichierDeLaLigne_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("choisi"); // empty: nothing chosen
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dessinee");

    const QString invite = QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits...");
    QTest::newRow("a picture") << "images/grande.bmp"
                               << "grande.bmp"
                               << "40 x 30"
                               << "" << true;
    QTest::newRow("a picture refused") << "images/refusee.bmp"
                                       << "refusee.bmp"
                                       << "2 x 3"
                                       << "Ce n'est pas un fichier Bitmap en couleurs 24 bits" << false;
    QTest::newRow("its folder") << "images"
                                << ""
                                << "" << invite << false;
    QTest::newRow("hidden") << "images/.cachee.bmp"
                            << ""
                            << "" << invite << false;
    QTest::newRow("another suffix") << "images/notes.txt"
                                    << ""
                                    << "" << invite << false;
    QTest::newRow("not a regular file") << "images/tube.bmp"
                                        << ""
                                        << "" << invite << false;
}

void LancementTest::fichierDeLaLigne()
{
    QFETCH(QString, chemin);
    QFETCH(QString, choisi);
    QFETCH(QString, taille);
    QFETCH(QString, message);
    QFETCH(bool, dessinee);

    Lance({QFile::encodeName(chemin).toStdString()});
    auto* liste = Controle<ListeDossier>("ListeFichier");
    // the folder of the path is listed in every case
    QCOMPARE(Lignes(*liste), (QStringList{"autre.bmp", "grande.bmp", "photo.bmp", "refusee.bmp"}));
    const QStringList choisis = Choisies(*liste);
    QCOMPARE(choisis.isEmpty() ? QString() : choisis.front(), choisi);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
    // the controls are enabled as a click enables them, and only then
    for (const char* nom : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(nom)->isEnabled() == !choisi.isEmpty(), nom);
    // a picture drawn with every channel removed is a black rectangle
    QCOMPARE(Montre(Controle<QWidget>("CadreDessin"), qRgb(0, 0, 0)), dessinee);
}

void LancementTest::fichierDejaChoisiRelu()
{
    // one choice tells the window once; choosing the same entry again reads
    // the file again, as a second click on it does
    Lance({"images/refusee.bmp"});
    auto* liste = Controle<ListeDossier>("ListeFichier");
    QSignalSpy choix(liste, &ListeDossier::Choisi);
    QVERIFY(dessin_->ChoisitFichier("photo.bmp"));
    QCOMPARE(choix.count(), 1);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString()); // cleared by the click
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("2 x 3"));

    Ecrit(QFile::encodeName(racine_->filePath("images/photo.bmp")).toStdString(),
          FabriqueBmp({.largeur = 4, .hauteur = 1, .pixels = Bariole(4, 1)}));
    QVERIFY(dessin_->ChoisitFichier("photo.bmp"));
    QCOMPARE(choix.count(), 2);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("4 x 1"));

    QVERIFY(!dessin_->ChoisitFichier("absente.bmp"));
    QCOMPARE(choix.count(), 2);
    QCOMPARE(Choisies(*liste).front(), QStringLiteral("photo.bmp"));
}

// As the desktop entry starts it: the picture chosen, its folder followed.
void LancementTest::suivreDeLaLigne()
{
    Lance({"--suivre", "images/photo.bmp"});
    auto* liste = Controle<ListeDossier>("ListeFichier");
    QCOMPARE(Choisies(*liste), QStringList{"photo.bmp"});
    Ecrit(QFile::encodeName(racine_->filePath("images/nouvelle.bmp")).toStdString(),
          FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2)}));
    QTRY_COMPARE(Trouve(*liste, QStringLiteral("nouvelle.bmp")).size(), 1);
    QCOMPARE(Choisies(*liste), QStringList{"photo.bmp"});
}

void LancementTest::iconeDuTheme_data()
{
    QTest::addColumn<bool>("installee");
    QTest::newRow("installed in the theme") << true;
    QTest::newRow("not installed") << false;
}

void LancementTest::iconeDuTheme()
{
    QFETCH(bool, installee);

    // a theme of its own, so that nothing installed on this machine answers
    QDir themes(racine_->filePath("themes"));
    QVERIFY(themes.mkpath("essai/32x32/apps"));
    QFile index(themes.filePath("essai/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=essai\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    index.close();
    if (installee) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        QVERIFY(image.save(themes.filePath("essai/32x32/apps/fr.dessin.dessin.png")));
    }
    const QStringList cheminsAvant = QIcon::themeSearchPaths();
    const QString themeAvant = QIcon::themeName();
    const auto retablit = qScopeGuard([&] {
        QIcon::setThemeName(themeAvant);
        QIcon::setThemeSearchPaths(cheminsAvant);
    });
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("essai"));

    Lance({});
    // looked up once the window has shown its first frame
    QTRY_VERIFY(!dessin_->windowIcon().isNull());
    const QIcon icone = dessin_->windowIcon();
    const QImage image = icone.pixmap(32, 32).toImage();
    // the theme's own, else the drawn one: red on its left, blue on its right
    QCOMPARE(image.pixel(16, 16) == qRgb(1, 2, 3), installee);
    QCOMPARE(image.pixel(4, 16) == qRgb(192, 0, 0), !installee);
}

void LancementTest::signalFermeEtFinit_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("ignore"); // as nohup starts a program

    QTest::newRow("SIGTERM, at logout") << SIGTERM << false;
    QTest::newRow("SIGINT, Ctrl+C") << SIGINT << false;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP << false;
    QTest::newRow("SIGHUP ignored from the start") << SIGHUP << true;
}

void LancementTest::signalFermeEtFinit()
{
    QFETCH(int, signal);
    QFETCH(bool, ignore);

    // the three signals as the test's harness set them, given back after
    struct Avant {
        int signal;
        struct sigaction action;
    };
    std::vector<Avant> avant;
    for (const int numero : {SIGTERM, SIGINT, SIGHUP}) {
        avant.push_back({numero, {}});
        ::sigaction(numero, nullptr, &avant.back().action);
    }
    const auto retablit = qScopeGuard([&] {
        for (const Avant& a : avant)
            ::sigaction(a.signal, &a.action, nullptr);
    });
    if (ignore)
        std::signal(signal, SIG_IGN);

    Lance({"images"});
    FermeSurSignal(*dessin_);
    if (ignore) {
        std::raise(signal);
        QCoreApplication::processEvents();
        QVERIFY(dessin_->isVisible());
        signal = SIGTERM; // which still closes it
    }
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); }); // in case it never quits
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!dessin_->isVisible());
}

// Whether the process has a handler for the signal, as the kernel lists it.
static bool Attrape(qint64 processus, int signal)
{
    std::ifstream etat("/proc/" + std::to_string(processus) + "/status");
    for (std::string ligne; std::getline(etat, ligne);)
        if (ligne.starts_with("SigCgt:"))
            return (std::stoull(ligne.substr(7), nullptr, 16) >> (signal - 1) & 1u) != 0;
    return false;
}

void LancementTest::signalFinitLeProgramme_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, at logout") << SIGTERM;
    QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
}

// The program itself, as a desktop or a terminal starts it and ends it: once
// it is up it catches each signal, which closes its window, and it ends
// with 0.
void LancementTest::signalFinitLeProgramme()
{
    QFETCH(int, signal);

    QProcess programme;
    programme.setProcessChannelMode(QProcess::ForwardedChannels);
    programme.start(QStringLiteral(DESSIN_PROGRAMME), {"-platform", "offscreen", racine_->filePath("images")});
    QVERIFY(programme.waitForStarted());
    const auto arrete = qScopeGuard([&] {
        programme.kill();
        programme.waitForFinished();
    });
    QTRY_VERIFY2_WITH_TIMEOUT(programme.state() != QProcess::Running || Attrape(programme.processId(), signal),
                              "the signal is never caught: it would kill the program", 10000);
    QCOMPARE(programme.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(programme.processId()), signal);
    QVERIFY(programme.waitForFinished(30000));
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 0);
}

void LancementTest::programmeSuit_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" for the folder of pictures
    QTest::addColumn<bool>("suivi");
    QTest::newRow("a folder") << QStringList{"@"} << false;
    QTest::newRow("a picture") << QStringList{"@/photo.bmp"} << false;
    QTest::newRow("--suivre, a folder") << QStringList{"--suivre", "@"} << true;
    QTest::newRow("a picture, --suivre after it") << QStringList{"@/photo.bmp", "--suivre"} << true;
    QTest::newRow("-suivre, one dash") << QStringList{"-suivre", "@"} << true;
}

// The program itself, through its main: its folder followed with the
// option and only then, as the kernel lists the program's watches once its
// window is up.
void LancementTest::programmeSuit()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, suivi);
    const QString images = racine_->filePath("images");
    for (QString& argument : arguments)
        argument.replace('@', images);

    QProcess programme;
    programme.setProcessChannelMode(QProcess::ForwardedChannels);
    programme.setWorkingDirectory(images);
    programme.start(QStringLiteral(DESSIN_PROGRAMME), QStringList{"-platform", "offscreen"} + arguments);
    QVERIFY(programme.waitForStarted());
    const auto arrete = qScopeGuard([&] {
        programme.kill();
        programme.waitForFinished();
    });
    // it catches SIGTERM once its window is made, and followed if it is to be
    QTRY_VERIFY2_WITH_TIMEOUT(programme.state() != QProcess::Running || Attrape(programme.processId(), SIGTERM),
                              "the program never came up", 10000);
    QCOMPARE(programme.state(), QProcess::Running);
    const std::string processus = std::to_string(programme.processId());
    const int suivis = Suivis(QFile::encodeName(images).toStdString(), processus);
    QVERIFY2(suivis == (suivi ? 1 : 0),
             suivi ? "the folder is not followed with the option" : "the folder is followed without the option");
}

// The save dialog's words and its question before replacing a file, in
// French from Debian's translations of Qt, which scripts/setup installs.
void LancementTest::qtEnFrancais()
{
    QVERIFY(TraduitQt(*QCoreApplication::instance()));
    const auto enleve = qScopeGuard([] { qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>()); });
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Enregistrer"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
             QStringLiteral("Le fichier %1 existe déjà\nVoulez-vous l'écraser ?"));
}

QTEST_MAIN(LancementTest)
#include "LancementTest.moc"
