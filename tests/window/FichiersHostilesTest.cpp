#include "tests/picture/Doublures.h"
#include "tests/picture/DroitsRestreints.h"
#include "tests/picture/TubeEnAttente.h"
#include "tests/window/EssaiFenetre.h"
#include "window/liste/ListeDossier.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <set>
#include <string>

// Files and folders that work against the window: names that would not read,
// files broken or swapped after the list was read, a folder moved, a pipe
// that never writes; the window answers each and keeps nothing open.
class FichiersHostilesTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void nomsInvisibles();
    void fichiersAbimesPuisUnBon();
    void dossierDeplaceGardeSesFichiers();
    void tubeALaPlaceDUnFichier();
    void descripteursConstants();
};

// Names holding characters that would break the entry's line or show as
// nothing, and bytes that are no UTF-8: each entry reads on one line, no two
// read alike, and each opens the file of its exact bytes.
void FichiersHostilesTest::nomsInvisibles()
{
    struct Cas {
        std::string octets;
        const char* lu;
    };
    const Cas cas[] = {
        {"nl\nx.bmp", R"(nl\nx.bmp)"},
        {"nl\\nx.bmp", R"(nl\\nx.bmp)"}, // a backslash and an n, not a newline
        {"tab\tx.bmp", R"(tab\tx.bmp)"},
        {"cr\rx.bmp", R"(cr\rx.bmp)"},
        {"soh\x01x.bmp", R"(soh\x01x.bmp)"},
        {"esc\x1bx.bmp", R"(esc\x1Bx.bmp)"},
        {"us\x1fx.bmp", R"(us\x1Fx.bmp)"},
        {"del\x7fx.bmp", R"(del\x7Fx.bmp)"},
        {"nel\xc2\x85x.bmp", R"(nel\u0085x.bmp)"}, // a C1 control
        {"nel\x85x.bmp", R"(nel\x85x.bmp)"},       // the same byte alone, no UTF-8
        {"nel\\x85x.bmp", R"(nel\\x85x.bmp)"},     // its escape, typed
        {"csi\xc2\x9bx.bmp", R"(csi\u009Bx.bmp)"},
        {"ff\xffx.bmp", R"(ff\xFFx.bmp)"},
        {"long\xc0\xafx.bmp", R"(long\xC0\xAFx.bmp)"},             // an overlong slash
        {"moitie\xed\xa0\x80x.bmp", R"(moitie\xED\xA0\x80x.bmp)"}, // half a surrogate pair
        {"coupe\xe2\x82.bmp", R"(coupe\xE2\x82.bmp)"},             // a sequence cut short
        {"ligne\xe2\x80\xa8x.bmp", R"(ligne\u2028x.bmp)"},
        {"rlo\xe2\x80\xaex.bmp", R"(rlo\u202Ex.bmp)"}, // turns what follows right to left
        {"zwsp\xe2\x80\x8bx.bmp", R"(zwsp\u200Bx.bmp)"},
        {"zwspx.bmp", "zwspx.bmp"},
        {"etiquette\xf3\xa0\x80\x81x.bmp", R"(etiquette\U000E0001x.bmp)"},
        {"été \xf0\x9f\x98\x80.bmp", "été \xf0\x9f\x98\x80.bmp"}, // printable, as it is
    };
    // the temporary folder removes only names it can spell: these go by their bytes
    struct Efface {
        std::vector<std::string> chemins;
        ~Efface()
        {
            for (const std::string& chemin : chemins)
                ::unlink(chemin.c_str());
        }
    } efface;
    int largeur = 0;
    for (const Cas& un : cas) {
        efface.chemins.push_back(QFile::encodeName(dossier_->path()).toStdString() + "/" + un.octets);
        Ecrit(efface.chemins.back(), Image(++largeur, 1));
    }
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(liste->model()->rowCount(), static_cast<int>(std::size(cas)));

    std::set<QString> lus;
    for (int i = 0; i < liste->model()->rowCount(); ++i) {
        const QString texte = liste->model()->index(i, 0).data().toString();
        lus.insert(texte);
        for (const QChar c : texte)
            QVERIFY2(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format
                         && c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph,
                     qPrintable(texte));
    }
    QCOMPARE(lus.size(), std::size(cas));

    largeur = 0;
    for (const Cas& un : cas) {
        const QString lu = QString::fromUtf8(un.lu);
        QVERIFY2(lus.count(lu), un.lu);
        Choisit(lu);
        QCOMPARE(taille->text(), QStringLiteral("%1 x 1").arg(++largeur));
        QCOMPARE(qobject_cast<ListeDossier*>(liste)->NomChoisi(), std::filesystem::path(un.octets));
    }
}

// A folder of every kind of bad file, some of them changed after the list
// was read: each click ends with its one message and nothing drawn but the
// rows the file holds, and then a good file draws exactly and the window
// still answers.
void FichiersHostilesTest::fichiersAbimesPuisUnBon()
{
    enum class Apres { Rien, Supprime, Dossier, Tube, Illisible }; // what happens once the list is read
    struct Abime {
        const char* nom;
        std::vector<std::byte> octets;
        Apres apres;
        const char* message;
        const char* taille;
        int lignes = 0; // rows of the 77 x 50 picture that stay drawn, from the bottom
    };
    const auto Coupe = [](std::vector<std::byte> octets, std::size_t longueur) {
        octets.resize(longueur);
        return octets;
    };
    const auto grande = FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)});
    const auto petite = Image(5, 3);
    auto decalee = petite;
    decalee[12] = std::byte{0x10}; // pixels said to start at byte 1,048,576 + 54
    const char* const Inaccessible = "Impossible d'ouvrir le fichier";
    const char* const PasBitmap = "Ce n'est pas un fichier Bitmap";
    const char* const Incomplet = "Le fichier Bitmap est incomplet";
    const Abime abimes[] = {
        {"01-supprime.bmp", petite, Apres::Supprime, Inaccessible, ""},
        {"02-dossier.bmp", petite, Apres::Dossier, Inaccessible, ""},
        {"03-tube.bmp", petite, Apres::Tube, Inaccessible, ""},
        {"04-illisible.bmp", petite, Apres::Illisible, Inaccessible, ""},
        {"05-vide.bmp", {}, Apres::Rien, PasBitmap, ""},
        {"06-un-octet.bmp", Coupe(petite, 1), Apres::Rien, PasBitmap, ""},
        {"07-image.gif", {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}}, Apres::Rien, PasBitmap, ""},
        {"08-photo.jpg",
         {std::byte{0xFF}, std::byte{0xD8}, std::byte{0xFF}, std::byte{0xE0}},
         Apres::Rien,
         PasBitmap,
         ""},
        {"09-minuscules.bmp",
         FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .signature = {'b', 'm'}}), Apres::Rien,
         PasBitmap, ""},
        {"10-signature.bmp", Coupe(petite, 2), Apres::Rien, Incomplet, ""},
        {"11-entete-coupe.bmp", Coupe(petite, 40), Apres::Rien, Incomplet, "5 x 3"},
        {"12-large.bmp", FabriqueBmp({.largeur = 251, .hauteur = 2}), Apres::Rien,
         "La largeur de l'image dépasse 250 pixels", ""},
        {"13-negative.bmp", FabriqueBmp({.largeur = -1, .hauteur = 2}), Apres::Rien,
         "La largeur de l'image est négative", ""},
        {"14-haute.bmp", FabriqueBmp({.largeur = 2, .hauteur = -251}), Apres::Rien,
         "La hauteur de l'image dépasse 250 pixels", ""},
        {"15-minimale.bmp", FabriqueBmp({.largeur = 2, .hauteur = INT_MIN}), Apres::Rien,
         "La hauteur de l'image dépasse 250 pixels", ""},
        {"16-8-bits.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}), Apres::Rien,
         "Ce n'est pas un fichier Bitmap en couleurs 24 bits", "4 x 4"},
        {"17-0118.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .pixels = Bariole(4, 4), .bits = 0x0118}), Apres::Rien,
         "Ce n'est pas un fichier Bitmap en couleurs 24 bits", "4 x 4"},
        {"18-compresse.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .pixels = Bariole(4, 4), .compression = 1}),
         Apres::Rien, "Ce n'est pas un fichier Bitmap non compressé", "4 x 4"},
        {"19-decalage.bmp", decalee, Apres::Rien, Incomplet, "5 x 3"},
        {"20-pixels-coupes.bmp", Coupe(grande, 54 + 10 * 232 + 100), Apres::Rien, Incomplet, "77 x 50", 10},
    };
    for (const Abime& abime : abimes)
        Pose(QString::fromUtf8(abime.nom), abime.octets);
    Pose("99-bonne.bmp", Image(60, 40));
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    QCOMPARE(liste->model()->rowCount(), static_cast<int>(std::size(abimes)) + 1);

    for (const Abime& abime : abimes) {
        const QByteArray chemin = QFile::encodeName(Chemin(QString::fromUtf8(abime.nom)));
        switch (abime.apres) {
        case Apres::Rien: break;
        case Apres::Supprime: QVERIFY(QFile::remove(chemin)); break;
        case Apres::Dossier: QVERIFY(QFile::remove(chemin) && QDir().mkdir(chemin)); break;
        case Apres::Tube: QVERIFY(QFile::remove(chemin) && ::mkfifo(chemin.constData(), 0600) == 0); break;
        case Apres::Illisible: QCOMPARE(::chmod(chemin.constData(), 0), 0); break;
        }
    }
    // the first click enables the switches; with every channel shown, a
    // row drawn from a cut file shows its real colours
    Choisit(QString::fromUtf8(abimes[0].nom));
    for (const char* nom : {"Rouge", "Vert", "Bleu"})
        QTest::mouseClick(Controle<QPushButton>(nom), Qt::LeftButton);
    const Canaux tous{.rouge = true, .vert = true, .bleu = true};
    const std::vector<Couleur> grandeCouleurs = Bariole(77, 50);

    for (const Abime& abime : abimes) {
        const QString nom = QString::fromUtf8(abime.nom);
        {
            LectureRestreinte restreinte;
            if (abime.apres == Apres::Illisible && !restreinte.Active()) {
                qWarning("%s passed over: this root cannot give up reading every file", abime.nom);
                continue;
            }
            Choisit(nom);
        }
        QVERIFY2(Controle<QLineEdit>("Message")->text() == QString::fromUtf8(abime.message), abime.nom);
        QVERIFY2(Controle<QLineEdit>("Taille")->text() == QString::fromUtf8(abime.taille), abime.nom);
        const QString ecart = Ecart([&](int x, int y) {
            if (x >= 77 || y < 50 - abime.lignes || y >= 50)
                return Gris;
            return Filtre(grandeCouleurs[static_cast<std::size_t>(y * 77 + x)], tous);
        });
        QVERIFY2(ecart.isEmpty(), qPrintable(nom + ": " + ecart));
    }

    Choisit("99-bonne.bmp");
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("60 x 40"));
    QCOMPARE(EcartImage(60, 40, tous), QString());
    QTest::mouseClick(Controle<QPushButton>("Vert"), Qt::LeftButton);
    QCOMPARE(EcartImage(60, 40, {.rouge = true, .bleu = true}), QString());
}

// The window opens its files in the folder it listed, wherever that folder
// is renamed or moved while it is open, and not in a new folder that took
// its old name.
void FichiersHostilesTest::dossierDeplaceGardeSesFichiers()
{
    QDir racine(dossier_->path());
    QVERIFY(racine.mkdir("images"));
    Pose("images/a.bmp", Image(60, 40));
    Pose("images/b.bmp", Image(35, 70));
    Ouvre("images");
    Choisit("a.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("60 x 40"));

    QVERIFY(racine.mkdir("ailleurs"));
    QVERIFY(racine.rename("images", "ailleurs/renomme"));
    QVERIFY(racine.mkdir("images"));
    Pose("images/a.bmp", Image(20, 10));
    Pose("images/b.bmp", Image(20, 10));

    QTest::mouseClick(Controle<QPushButton>("Vert"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("60 x 40"));
    QCOMPARE(EcartImage(60, 40, {.vert = true}), QString());
    Choisit("b.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("35 x 70"));
    QCOMPARE(EcartImage(35, 70, {.vert = true}), QString());
}

// A listed picture replaced by a named pipe that a program waits to write
// into: the click refuses it without opening it, so the writer stays
// waiting, and the window goes on.
void FichiersHostilesTest::tubeALaPlaceDUnFichier()
{
    Pose("a.bmp", Image(60, 40));
    Pose("b.bmp", Image(35, 70));
    Ouvre();
    Choisit("b.bmp");
    QVERIFY(QFile::remove(Chemin("a.bmp")));
    TubeEnAttente tube(QFile::encodeName(Chemin("a.bmp")).toStdString());
    QVERIFY(tube.Pret());

    Choisit("a.bmp");
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QString());
    QCOMPARE(EcartGris(), QString());
    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    QVERIFY(!tube.Ouvert());

    Choisit("b.bmp");
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    QCOMPARE(EcartImage(35, 70, {.rouge = true}), QString());
}

// Passes of every outcome leave no file open behind them.
void FichiersHostilesTest::descripteursConstants()
{
    const auto entiere = Image(77, 50);
    Pose("entiere.bmp", entiere);
    Pose("coupee.bmp", std::vector<std::byte>(entiere.begin(), entiere.begin() + 1000));
    Pose("refusee.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}));
    Pose("image.gif", {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}});
    Pose("supprimee.bmp", entiere);
    Pose("dossier.bmp", entiere);
    Pose("tube.bmp", entiere);
    // what the toolkit opens for its first window stays open, so count from a second one
    Ouvre();
    dessin_.reset();
    const int avant = DescripteursOuverts();
    Ouvre();
    QVERIFY(QFile::remove(Chemin("supprimee.bmp")));
    QVERIFY(QFile::remove(Chemin("dossier.bmp")) && QDir(dossier_->path()).mkdir("dossier.bmp"));
    QVERIFY(QFile::remove(Chemin("tube.bmp")));
    QCOMPARE(::mkfifo(QFile::encodeName(Chemin("tube.bmp")).constData(), 0600), 0);

    auto* liste = Controle<QListView>("ListeFichier");
    auto* curseur = Controle<QSlider>("Curseur");
    const auto Tour = [&] {
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            Choisit(liste->model()->index(i, 0).data().toString());
            QTest::mouseClick(Controle<QPushButton>("Bleu"), Qt::LeftButton);
            QTest::mouseClick(curseur, Qt::LeftButton, {}, curseur->rect().center());
        }
    };
    Tour();
    const int ouverts = DescripteursOuverts();
    for (int i = 0; i < 3; ++i)
        Tour();
    QCOMPARE(DescripteursOuverts(), ouverts);
    // the window holds its folder open, and closes it with itself
    dessin_.reset();
    QCOMPARE(DescripteursOuverts(), avant);
}

QTEST_MAIN(FichiersHostilesTest)
#include "FichiersHostilesTest.moc"
