/*
 * Runs the built program as a child process, stripped of the variables that lead to a desktop, and
 * checks its exit status, standard output and standard error. Qt Test calls init and cleanup
 * around each row, so every run starts in a fresh scratch folder filled with the same pictures.
 * Prepare sets up the child for all tests. The display tests then go through Verifie, which reads
 * its expectations from the current row, while the anatomy tests compare the result themselves,
 * mostly from the Fin that Lance returns.
 */
#include "tests/picture/FabriqueBmp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <unistd.h>

// The program as a terminal away from any desktop starts it: what it writes
// and the status it ends with.
class TerminalTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the test of the same name, and runs that test once
    // for each row it adds.
    void sansAffichage_data();
    void sansAffichage();
    void ecranMuet_data();
    void ecranMuet();
    void anatomie_data();
    void anatomie();
    void anatomieJson();
    void anatomieNomBrut();

private:
    // The program on these arguments, from the scratch folder, in a terminal
    // away from any desktop: no display, no platform, no runtime folder, but
    // these variables ("NAME=value").
    void Prepare(QProcess& programme, const QStringList& arguments, const QStringList& variables = {});
    // Runs it and checks what it wrote and its status, as the rows give them.
    void Verifie(const QStringList& arguments, const QStringList& variables);
    // Runs it with no display: its status, standard output and standard error.
    struct Fin {
        // -1 when the program did not start, did not end in time or crashed.
        int statut;
        QByteArray sortie;
        QByteArray erreurs;
    };
    Fin Lance(const QStringList& arguments);

    // Optional so that init can replace it: emplace destroys the folder of the row before, which
    // removes it from disk, then makes a new one. Prepare and cleanup dereference it unchecked, so
    // init must have run.
    std::optional<QTemporaryDir> dossier_;
};

void TerminalTest::init()
{
    dossier_.emplace();
    // On failure this returns from init at once, so nothing below writes into a folder that was
    // not made.
    QVERIFY(dossier_->isValid());
    Ecrit(QFile::encodeName(dossier_->filePath("photo.bmp")).toStdString(),
          FabriqueBmp({.largeur = 2, .hauteur = 3, .pixels = Bariole(2, 3)}));
    // 77 points of 3 bytes make 231, padded by 1 to a multiple of four: rows of 232 bytes. With
    // the 54 bytes of header, 54 + 50 x 232 = 11654, the size that the anatomy tests expect.
    Ecrit(QFile::encodeName(dossier_->filePath("petite.bmp")).toStdString(),
          FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)}));
    // Its 8 bits per point get the header refused, so the rows on it expect a verdict on that
    // field and no account of the points.
    Ecrit(QFile::encodeName(dossier_->filePath("huit.bmp")).toStdString(),
          FabriqueBmp({.largeur = 12, .hauteur = 7, .bits = 8}));
    auto coupee = FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)});
    // Keeps the header, ten whole rows and 100 bytes of the eleventh: 54 + 2320 + 100 = 2474
    // bytes.
    coupee.resize(54 + 10 * 232 + 100);
    Ecrit(QFile::encodeName(dossier_->filePath("coupée.bmp")).toStdString(), coupee);
    // a name whose bytes are not UTF-8
    Ecrit(dossier_->path().toStdString() + "/\xff\xfe.bmp",
          FabriqueBmp({.largeur = 1, .hauteur = 1, .pixels = Bariole(1, 1)}));
}

void TerminalTest::Prepare(QProcess& programme, const QStringList& arguments, const QStringList& variables)
{
    // Starts from the real environment, so the child keeps what it needs to run, such as PATH or
    // library paths.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // Removal must come before the insertions below: a row may set one of these names again, as
    // DISPLAY=:987 does, and its value has to be the one that stays.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environnement.remove(QString::fromLatin1(variable));
    // Field 0 is the name and all from field 1 on is the value, so a value may itself contain an
    // equals sign.
    for (const QString& variable : variables)
        environnement.insert(variable.section('=', 0, 0), variable.section('=', 1));
    programme.setProcessEnvironment(environnement);
    // Rows name their files by relative paths, and the messages quote those names as typed, so the
    // child has to start in the scratch folder.
    programme.setWorkingDirectory(dossier_->path());
    // DESSIN_PROGRAMME has to expand to a string literal, since QStringLiteral works at compile
    // time.
    programme.setProgram(QStringLiteral(DESSIN_PROGRAMME));
    programme.setArguments(arguments);
}

// Status 0 is an answer to help or version, 1 a window that no display can hold, 2 a refused
// command line or path. The refusals give 2 although there is no display either, so the arguments
// must be judged before the display is.
void TerminalTest::sansAffichage_data()
{
    // Verifie fetches statut, sortie and erreurs by these names and types, so both tables that it
    // serves must declare them alike.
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

// The display is named by the variable, by Qt's option, and by the variable with the platform, and
// the message must be the same for all three. Help and a refused path need no display, so they
// must answer as if none had been named.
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
    // With a server there, the program could open its window and run until the time limit. The
    // newline in the pattern keeps X9870 from matching, and contains also finds abstract sockets,
    // listed with a sign before the path. Where this file cannot be opened, the test goes on.
    if (sockets.open(QIODevice::ReadOnly) && sockets.readAll().contains("/.X11-unix/X987\n"))
        QSKIP("an X server answers on :987 here");
    Verifie(arguments, variables);
}

// Expected texts are compared over their own length, so a row may give just the beginning, as the
// first line of the usage stands for the whole help. A failed check returns from this method
// alone, not from the test, so callers put nothing after the call.
void TerminalTest::Verifie(const QStringList& arguments, const QStringList& variables)
{
    QFETCH(int, statut);
    QFETCH(QString, sortie);
    QFETCH(QString, erreurs);

    QProcess programme;
    Prepare(programme, arguments, variables);
    programme.start();
    // A limit for a program that hangs or opens a window, not a delay: the call returns as soon as
    // the program ends.
    QVERIFY(programme.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    const QString sortieLue = QString::fromUtf8(programme.readAllStandardOutput());
    const QString erreursLues = QString::fromUtf8(programme.readAllStandardError());
    QCOMPARE(sortieLue.left(sortie.size()), sortie);
    QCOMPARE(erreursLues.left(erreurs.size()), erreurs);
    // An empty expectation matches the start of any text, so these two lines make it mean that
    // nothing at all was written.
    QCOMPARE(sortie.isEmpty(), sortieLue.isEmpty());
    QCOMPARE(erreurs.isEmpty(), erreursLues.isEmpty());
    if (statut == 1)
        QCOMPARE(erreursLues, erreurs); // that one line, nothing of Qt's
    QCOMPARE(programme.exitCode(), statut);
}

// Removes that file by its raw bytes, so that the folder can be deleted whole when dossier_ is
// next replaced or destroyed.
void TerminalTest::cleanup()
{
    // QTemporaryDir cannot name it to remove it
    ::unlink((dossier_->path().toStdString() + "/\xff\xfe.bmp").c_str());
}

// QVERIFY cannot be used in a method that returns a value. A failed run comes back as status -1
// with empty texts, which no test expects, so the comparison of the status fails in the caller.
TerminalTest::Fin TerminalTest::Lance(const QStringList& arguments)
{
    QProcess programme;
    Prepare(programme, arguments);
    programme.start();
    if (!programme.waitForFinished(30000) || programme.exitStatus() != QProcess::NormalExit)
        return {-1, {}, {}};
    return {programme.exitCode(), programme.readAllStandardOutput(), programme.readAllStandardError()};
}

// An entry of lignes must equal a whole line, spaces included, so the column widths are checked
// too. Status 0 means that all files were accepted, 1 that one was refused, cut, missing or a
// folder, and 2 that the command line was refused.
void TerminalTest::anatomie_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QStringList>("lignes"); // lines that standard output holds, in this order
    QTest::addColumn<QString>("erreurs");

    const QString usage = QStringLiteral("Utilisation : dessin [options] [DOSSIER | FICHIER]\n");
    const QString entete = QStringLiteral("octets  champ                              valeur  lu           attendu     "
                                          "                           verdict");
    // rows of the table, as wide as their columns
    const QString largeur77 = QStringLiteral("18-21   largeur                            77      4D 00 00 00  "
                                             "de 0 à 250                             accepté");
    // Bytes appear in file order, least significant first: 08 00 is 8, where 24 is expected.
    const QString bits8 = QStringLiteral("28-29   bits par point                     8       08 00        "
                                         "24                                     refusé");
    // The field just after the refused one: its bytes and value are still shown, but its verdict
    // says that it was not judged.
    const QString compressionNonLue = QStringLiteral("30-33   compression                        0       00 00 00 00  "
                                                     "0                                      non lu");
    // Rows are stored from the bottom, y = 49, upwards, so the eleventh is y = 49 - 10 = 39.
    const QString finCoupee = QStringLiteral("le fichier a 2474 octets : il finit dans la 11e rangée stockée (y = 39), "
                                             "après 100 de ses 231 octets de points");
    QTest::newRow("an accepted file")
        << QStringList{"--anatomie", "petite.bmp"} << 0
        << QStringList{"« petite.bmp »",
                       entete,
                       largeur77,
                       "rangées : 50 de 232 octets (77 points de 3 octets, 1 de bourrage), celle du bas en premier",
                       "fin : attendue à l'octet 11654, le fichier a 11654 octets ; 50 rangées entières sur 50",
                       "verdict : accepté, 77 x 50"}
        << "";
    // The refused file turns the status to 1 without hiding the accepted one before it.
    QTest::newRow("one dash, a refused file beside it")
        << QStringList{"-anatomie", "petite.bmp", "huit.bmp"} << 1
        << QStringList{"« petite.bmp »",
                       "verdict : accepté, 77 x 50",
                       "« huit.bmp »",
                       bits8,
                       compressionNonLue,
                       "points : non lus, l'en-tête est refusé",
                       "verdict : Ce n'est pas un fichier Bitmap en couleurs 24 bits (champ « bits par point »)"}
        << "";
    QTest::newRow("cut inside its rows")
        << QStringList{"--anatomie", "coupée.bmp"} << 1
        << QStringList{"« coupée.bmp »",
                       "fin : attendue à l'octet 11654, le fichier a 2474 octets ; 10 rangées entières sur 50",
                       finCoupee, "verdict : Le fichier Bitmap est incomplet"}
        << "";
    // The missing file is told on standard error and the run goes on, so the picture after it
    // still gets its table and verdict.
    QTest::newRow("a missing file named, the others told")
        << QStringList{"--anatomie", "absente.bmp", "photo.bmp"} << 1
        << QStringList{"« photo.bmp »", "verdict : accepté, 2 x 3"} << "dessin : « absente.bmp » n'existe pas\n";
    QTest::newRow("a folder") << QStringList{"--anatomie", "."} << 1 << QStringList{}
                              << "dessin : « . » n'est pas un fichier\n";
    QTest::newRow("no file") << QStringList{"--anatomie"} << 2 << QStringList{}
                             << "dessin : --anatomie attend au moins un fichier\n" + usage;
    QTest::newRow("an unknown option") << QStringList{"--anatomie", "--aide", "photo.bmp"} << 2 << QStringList{}
                                       << "dessin : option inconnue ou mal écrite « --aide »\n" + usage;
    // The same option passes in sansAffichage_data, where Qt takes it off the line. With
    // --anatomie Qt is not started, so it stays there and is refused.
    QTest::newRow("Qt's option, with no window to take it")
        << QStringList{"-platform", "offscreen", "--anatomie", "photo.bmp"} << 2 << QStringList{}
        << "dessin : option inconnue ou mal écrite « -platform »\n" + usage;
    QTest::newRow("--json alone") << QStringList{"--json", "photo.bmp"} << 2 << QStringList{}
                                  << "dessin : --json ne va qu'avec --anatomie\n" + usage;
}

// Each file laid open with no display: the program opens no window and
// never starts Qt's, so that a terminal away from any desktop answers.
void TerminalTest::anatomie()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(QStringList, lignes);
    QFETCH(QString, erreurs);

    const Fin fin = Lance(arguments);

    QCOMPARE(QString::fromUtf8(fin.erreurs).left(erreurs.size()), erreurs); // then the usage, where it is told
    QCOMPARE(fin.erreurs.isEmpty(), erreurs.isEmpty());
    QCOMPARE(fin.statut, statut);
    const QStringList sortie = QString::fromUtf8(fin.sortie).split('\n');
    // Each search begins just after the line found last, which enforces the order while letting
    // other lines stand between. A line listed twice would have to appear twice.
    qsizetype depuis = 0;
    for (const QString& ligne : lignes) {
        const qsizetype trouvee = sortie.indexOf(ligne, depuis);
        QVERIFY2(trouvee >= 0, qPrintable("not in order on standard output: " + ligne + "\n" + fin.sortie));
        depuis = trouvee + 1;
    }
    // With no lines to look for, the loop checks nothing; this then requires standard output to be
    // empty.
    QCOMPARE(fin.sortie.isEmpty(), lignes.isEmpty());
}

// The same as JSON, one object a file, a missing one among them.
void TerminalTest::anatomieJson()
{
    // The missing file is placed in the middle, so the array shows that the order of the arguments
    // is kept and that the run goes on past it.
    const Fin fin = Lance({"--anatomie", "--json", "petite.bmp", "absente.bmp", "huit.bmp"});

    QCOMPARE(fin.statut, 1);
    // Compared whole: the message must go to standard error, since any text mixed into standard
    // output would make the parsing below fail.
    QCOMPARE(QString::fromUtf8(fin.erreurs), QStringLiteral("dessin : « absente.bmp » n'existe pas\n"));
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(fin.sortie, &erreur);
    QVERIFY2(erreur.error == QJsonParseError::NoError, qPrintable(erreur.errorString() + "\n" + fin.sortie));
    const QJsonArray fichiers = document.array();
    QCOMPARE(fichiers.size(), 3);

    const QJsonObject petite = fichiers[0].toObject();
    QCOMPARE(petite["nom"].toString(), QStringLiteral("petite.bmp"));
    QCOMPARE(petite["taille"].toInteger(), 11654);
    QCOMPARE(petite["accepte"].toBool(), true);
    // An absent key reads as undefined, for which isNull is false, so the key must be present and
    // hold null.
    QVERIFY(petite["message"].isNull());
    const QJsonArray champs = petite["champs"].toArray();
    QCOMPARE(champs.size(), 15);
    // Fields are picked by position, counted from 0, so adding or splitting one ahead of them
    // shifts the indices 5 and 8 used in this test.
    const QJsonObject largeur = champs[5].toObject();
    QCOMPARE(largeur["debut"].toInt(), 18);
    QCOMPARE(largeur["longueur"].toInt(), 4);
    QCOMPARE(largeur["nom"].toString(), QStringLiteral("largeur"));
    // The bytes are a text in file order, least significant first: 4D is 4 x 16 + 13 = 77, the
    // number in valeur.
    QCOMPARE(largeur["octets"].toString(), QStringLiteral("4D 00 00 00"));
    QCOMPARE(largeur["valeur"].toInt(), 77);
    QCOMPARE(largeur["verdict"].toString(), QStringLiteral("accepté"));
    // valeur is a text for this field and a number for the width, so a reader of the JSON must
    // expect both kinds.
    QCOMPARE(champs[0].toObject()["valeur"].toString(), QStringLiteral("BM"));
    const QJsonObject points = petite["points"].toObject();
    QCOMPARE(points["debut"].toInt(), 54);
    QCOMPARE(points["longueurRangee"].toInt(), 232);
    QCOMPARE(points["bourrage"].toInt(), 1);
    QCOMPARE(points["rangeesEntieres"].toInt(), 50);
    QVERIFY(points["rangeeCoupee"].isNull());

    const QJsonObject absente = fichiers[1].toObject();
    QCOMPARE(absente["nom"].toString(), QStringLiteral("absente.bmp"));
    QCOMPARE(absente["erreur"].toString(), QStringLiteral("n'existe pas"));
    QCOMPARE(absente["accepte"].toBool(), false);

    const QJsonObject huit = fichiers[2].toObject();
    // The message alone: the table's verdict line adds the name of the field in brackets, which
    // the JSON gives through that field's own verdict.
    QCOMPARE(huit["message"].toString(), QStringLiteral("Ce n'est pas un fichier Bitmap en couleurs 24 bits"));
    QVERIFY(huit["points"].isNull());
    QCOMPARE(huit["champs"].toArray()[8].toObject()["verdict"].toString(), QStringLiteral("refusé"));
}

// A name whose bytes are not UTF-8, as argv holds them (a QString argument
// could not carry them): shown with escapes, and the file still read.
void TerminalTest::anatomieNomBrut()
{
    QProcess programme;
    // Sets the environment and the folder; the program and its arguments are replaced just below
    // by a shell.
    Prepare(programme, {});
    programme.setProgram(QStringLiteral("/bin/sh"));
    // printf turns the octal escapes into the bytes FF FE, which the raw string passes to the
    // shell untouched. $0 is the word after the script, here the program's path, and exec replaces
    // the shell, so the status and the outputs are the program's own.
    programme.setArguments(
        {"-c", R"sh(exec "$0" --anatomie "$(printf '\377\376.bmp')")sh", QStringLiteral(DESSIN_PROGRAMME)});
    programme.start();
    QVERIFY(programme.waitForFinished(30000));

    const QByteArray sortie = programme.readAllStandardOutput();
    QCOMPARE(programme.readAllStandardError(), QByteArray());
    QCOMPARE(programme.exitCode(), 0);
    QVERIFY2(sortie.startsWith("« \\xFF\\xFE.bmp »\n"), sortie.constData());
    QVERIFY(sortie.contains("\nverdict : accepté, 1 x 1\n"));
    // fromUtf8 replaces an invalid byte with U+FFFD, which encodes back to three other bytes, so
    // the round trip gives the same bytes only for valid UTF-8.
    QVERIFY(QString::fromUtf8(sortie).toUtf8() == sortie); // valid UTF-8 throughout
}

// The class is declared in a source file with Q_OBJECT, so the code that moc makes for it has to
// be included here, after the class.
QTEST_MAIN(TerminalTest)
#include "TerminalTest.moc"
