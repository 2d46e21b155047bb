#include "tests/picture/FabriqueBmp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The program as a terminal away from any desktop starts it: what it writes
// and the status it ends with.
class TerminalTest final : public QObject {
    Q_OBJECT

private slots:
    void init();

    void sansAffichage_data();
    void sansAffichage();
    void ecranMuet_data();
    void ecranMuet();

private:
    // The program on these arguments, from the scratch folder, in a terminal
    // away from any desktop: no display, no platform, no runtime folder, but
    // these variables ("NAME=value").
    void Prepare(QProcess& programme, const QStringList& arguments, const QStringList& variables = {});
    // Runs it and checks what it wrote and its status, as the rows give them.
    void Verifie(const QStringList& arguments, const QStringList& variables);

    std::optional<QTemporaryDir> dossier_;
};

void TerminalTest::init()
{
    dossier_.emplace();
    QVERIFY(dossier_->isValid());
    Ecrit(QFile::encodeName(dossier_->filePath("photo.bmp")).toStdString(),
          FabriqueBmp({.largeur = 2, .hauteur = 3, .pixels = Bariole(2, 3)}));
}

void TerminalTest::Prepare(QProcess& programme, const QStringList& arguments, const QStringList& variables)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environnement.remove(QString::fromLatin1(variable));
    for (const QString& variable : variables)
        environnement.insert(variable.section('=', 0, 0), variable.section('=', 1));
    programme.setProcessEnvironment(environnement);
    programme.setWorkingDirectory(dossier_->path());
    programme.setProgram(QStringLiteral(DESSIN_PROGRAMME));
    programme.setArguments(arguments);
}

void TerminalTest::sansAffichage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("sortie");  // its start
    QTest::addColumn<QString>("erreurs"); // its start

    const QString aucunEcran = QStringLiteral(
        "dessin : aucun écran où ouvrir la fenêtre (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)\n");
    const QString usage = QStringLiteral("Utilisation : dessin [options] [DOSSIER | FICHIER]\n");
    QTest::newRow("no argument") << QStringList{} << 1 << "" << aucunEcran;
    QTest::newRow("a picture") << QStringList{"photo.bmp"} << 1 << "" << aucunEcran;
    QTest::newRow("Qt's option, taken by Qt") << QStringList{"-style", "fusion"} << 1 << "" << aucunEcran;
    QTest::newRow("X11 asked for") << QStringList{"-platform", "xcb"} << 1 << "" << aucunEcran;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("--help after Qt's option") << QStringList{"-style", "fusion", "--help"} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "dessin " DESSIN_VERSION "\n"
                               << "";
    QTest::newRow("a path refused") << QStringList{"absente"} << 2 << ""
                                    << "dessin : « absente » n'existe pas\n";
    QTest::newRow("an unknown option") << QStringList{"--aide"} << 2 << ""
                                       << "dessin : option inconnue ou mal écrite « --aide »\n" + usage;
    QTest::newRow("a value where none is taken") << QStringList{"--suivre=non"} << 2 << ""
                                                 << "dessin : l'option « --suivre » ne prend pas de valeur\n" + usage;
    QTest::newRow("an unknown option after Qt's") << QStringList{"-platform", "xcb", "--aide"} << 2 << ""
                                                  << "dessin : option inconnue ou mal écrite « --aide »\n" + usage;
}

// With no display the program answers what it can and says why it opens no
// window, in one line, where Qt would abort.
void TerminalTest::sansAffichage()
{
    QFETCH(QStringList, arguments);
    Verifie(arguments, {});
}

void TerminalTest::ecranMuet_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<QString>("erreurs");

    const QString usage = QStringLiteral("Utilisation : dessin [options] [DOSSIER | FICHIER]\n");
    const QString muet = QStringLiteral("dessin : aucun écran où ouvrir la fenêtre (l'écran « :987 » ne répond pas)\n");
    QTest::newRow("DISPLAY names it") << QStringList{"DISPLAY=:987"} << QStringList{"photo.bmp"} << 1 << "" << muet;
    QTest::newRow("Qt's -display names it") << QStringList{} << QStringList{"-display", ":987"} << 1 << "" << muet;
    QTest::newRow("X11 asked for by name")
        << QStringList{"DISPLAY=:987", "QT_QPA_PLATFORM=xcb"} << QStringList{} << 1 << "" << muet;
    QTest::newRow("--help") << QStringList{"DISPLAY=:987"} << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("a path refused") << QStringList{"DISPLAY=:987"} << QStringList{"absente"} << 2 << ""
                                    << "dessin : « absente » n'existe pas\n";
}

// A display named that does not answer: one line, where Qt would abort.
void TerminalTest::ecranMuet()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFile sockets(QStringLiteral("/proc/net/unix")); // an X server's, named or abstract
    if (sockets.open(QIODevice::ReadOnly) && sockets.readAll().contains("/.X11-unix/X987\n"))
        QSKIP("an X server answers on :987 here");
    Verifie(arguments, variables);
}

void TerminalTest::Verifie(const QStringList& arguments, const QStringList& variables)
{
    QFETCH(int, statut);
    QFETCH(QString, sortie);
    QFETCH(QString, erreurs);

    QProcess programme;
    Prepare(programme, arguments, variables);
    programme.start();
    QVERIFY(programme.waitForFinished(30000));
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    const QString sortieLue = QString::fromUtf8(programme.readAllStandardOutput());
    const QString erreursLues = QString::fromUtf8(programme.readAllStandardError());
    QCOMPARE(sortieLue.left(sortie.size()), sortie);
    QCOMPARE(erreursLues.left(erreurs.size()), erreurs);
    QCOMPARE(sortie.isEmpty(), sortieLue.isEmpty());
    QCOMPARE(erreurs.isEmpty(), erreursLues.isEmpty());
    if (statut == 1)
        QCOMPARE(erreursLues, erreurs); // that one line, nothing of Qt's
    QCOMPARE(programme.exitCode(), statut);
}

QTEST_MAIN(TerminalTest)
#include "TerminalTest.moc"
