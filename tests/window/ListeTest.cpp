#include "tests/window/EssaiFenetre.h"

#include "window/liste/ListeDossier.h"
#include <QListWidget>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <sys/stat.h>

// The list of the folder's pictures: what it holds and in which order, how it
// draws and tells its entries, and which clicks and calls choose one.
class ListeTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void listeFiltreEtOrdre();
    void dossierVide();
    void chaqueChoixRecharge();
    void liensSymboliques();
    void aspectDeLaListe();
    void infobulle_data();
    void infobulle();
    void courantEnVueAuFocus_data();
    void courantEnVueAuFocus();
    void choisitNom();
    void choisitNomAbsent_data();
    void choisitNomAbsent();
};

void ListeTest::listeFiltreEtOrdre()
{
    const QStringList listes = {
        "image10.bmp", "B.BMP",           "Zèbre.gif",  "été.bmp",  "image9.bmp", "photo.JPG",
        "a.bmp",       "avec espace.bmp", "-tiret.bmp", "etre.bmp", "Écran.Gif",
    };
    for (const QString& nom : listes)
        Pose(nom, Image(2, 3));
    for (const char* nom : {"notes.txt", ".cache.bmp", "bmp", "a.bmp.txt", "a.jpeg"})
        Pose(nom, Image(2, 3));
    QVERIFY(QDir(dossier_->path()).mkdir("dossier.bmp"));
    QCOMPARE(::mkfifo(QFile::encodeName(Chemin("tube.bmp")).constData(), 0600), 0);

    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    const QStringList vus = Entrees();
    QCOMPARE(vus, (QStringList{"-tiret.bmp", "a.bmp", "avec espace.bmp", "B.BMP", "Écran.Gif", "été.bmp", "etre.bmp",
                               "image9.bmp", "image10.bmp", "photo.JPG", "Zèbre.gif"}));

    // names with accents, spaces or a leading dash open like any other
    auto* taille = Controle<QLineEdit>("Taille");
    for (const char* nom : {"été.bmp", "avec espace.bmp", "-tiret.bmp", "B.BMP"}) {
        Choisit(nom);
        QCOMPARE(taille->text(), QStringLiteral("2 x 3"));
    }

    // the folder was read once: a later file does not show up, and a removed
    // one stays listed and cannot be opened
    Pose("nouveau.bmp", Image(2, 3));
    QVERIFY(QFile::remove(Chemin("a.bmp")));
    QCOMPARE(liste->model()->rowCount(), vus.size());
    Choisit("a.bmp");
    QCOMPARE(taille->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    QCOMPARE(EcartGris(), QString());
}

void ListeTest::dossierVide()
{
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    QCOMPARE(liste->model()->rowCount(), 0);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(liste, Qt::Key_Down);
    QVERIFY(!Controle<QPushButton>("Bleu")->isEnabled());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));
}

void ListeTest::chaqueChoixRecharge()
{
    Pose("a.bmp", Image(20, 10));
    Pose("b.bmp", Image(30, 10));
    Pose("c.bmp", Image(40, 10));
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    auto* taille = Controle<QLineEdit>("Taille");
    QSignalSpy choix(qobject_cast<ListeDossier*>(liste), &ListeDossier::Choisi);

    Choisit("a.bmp");
    QCOMPARE(choix.count(), 1);
    QCOMPARE(taille->text(), QStringLiteral("20 x 10"));

    // the entry already chosen reads its file again
    Pose("a.bmp", Image(25, 10));
    Choisit("a.bmp");
    QCOMPARE(choix.count(), 2);
    QCOMPARE(taille->text(), QStringLiteral("25 x 10"));
    QCOMPARE(EcartImage(25, 10, {}), QString());

    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(choix.count(), 3);
    QCOMPARE(taille->text(), QStringLiteral("30 x 10"));

    Choisit("c.bmp");
    QCOMPARE(choix.count(), 4);
    QCOMPARE(taille->text(), QStringLiteral("40 x 10"));

    // a click beside the entries, a control-click or control-space keeps the choice
    const QPoint dessous(5, liste->viewport()->height() - 2);
    QVERIFY(!liste->indexAt(dessous).isValid());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, dessous);
    QCOMPARE(choix.count(), 4);
    Choisit("c.bmp", Qt::ControlModifier);
    QCOMPARE(choix.count(), 5);
    QTest::keyClick(liste, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(Choisies(*liste).size(), 1);
    QCOMPARE(Choisies(*liste).front(), QStringLiteral("c.bmp"));
    QCOMPARE(taille->text(), QStringLiteral("40 x 10"));

    // and so does it after an entry chosen by name, as the command line does
    QVERIFY(qobject_cast<ListeDossier*>(liste)->ChoisitNom("b.bmp"));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, dessous);
    QCOMPARE(Choisies(*liste), QStringList{"b.bmp"});
}

// A link is listed when it leads to a regular file, and opens that file.
void ListeTest::liensSymboliques()
{
    Pose("cible.bmp", Image(9, 4));
    QVERIFY(QDir(dossier_->path()).mkdir("dossier"));
    const std::pair<const char*, const char*> liens[] = {
        {"vers-fichier.bmp", "cible.bmp"},
        {"vers-dossier.bmp", "dossier"},
        {"vers-rien.bmp", "absent.bmp"},
        {"vers-lien.bmp", "vers-fichier.bmp"},
    };
    for (const auto& [lien, cible] : liens)
        QVERIFY(QFile::link(QString::fromLatin1(cible), Chemin(QString::fromLatin1(lien))));
    Ouvre();
    QCOMPARE(Entrees(), (QStringList{"cible.bmp", "vers-fichier.bmp", "vers-lien.bmp"}));
    Choisit("vers-lien.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("9 x 4"));
}

// The list draws its rows as a list that measures every row does: as wide
// as its widest name, scrolled, chosen, at any place.
void ListeTest::aspectDeLaListe()
{
    QStringList noms;
    for (int i = 0; i < 60; ++i)
        noms << QStringLiteral("photo %1.bmp").arg(i);
    noms << "AVAWAY To Ty.bmp"
         << "une photo au nom bien trop long pour la liste.jpg"
         << "WWWWWWWWWWW.gif"
         << "été à la mer, Île-de-Ré.bmp"
         << "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.bmp";
    for (const QString& nom : noms)
        Pose(nom, Image(1, 1));
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    QListWidget temoin(dessin_.get());
    temoin.setGeometry(liste->geometry());
    for (int i = 0; i < liste->model()->rowCount(); ++i)
        temoin.addItem(liste->model()->index(i, 0).data().toString());
    temoin.show();

    const std::pair<const char*, std::function<void(QListView&)>> etapes[] = {
        {"as shown", [](QListView&) {}},
        {"an entry chosen", [](QListView& l) { l.setCurrentIndex(l.model()->index(62, 0)); }},
        {"scrolled to the right end",
         [](QListView& l) { l.horizontalScrollBar()->setValue(l.horizontalScrollBar()->maximum()); }},
        {"scrolled to the bottom", [](QListView& l) { l.scrollToBottom(); }},
    };
    for (const auto& [etape, fait] : etapes) {
        fait(*liste);
        fait(temoin);
        QCOMPARE(liste->horizontalScrollBar()->maximum(), temoin.horizontalScrollBar()->maximum());
        // each drawn with the focus, as the window's list has it
        temoin.setFocus();
        const QImage attendu = temoin.grab().toImage();
        liste->setFocus();
        QVERIFY2(liste->grab().toImage() == attendu, etape);
    }
}

void ListeTest::infobulle_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("aDroite"); // the list scrolled to its right end first
    QTest::addColumn<bool>("bulle");
    QTest::addColumn<bool>("clavier"); // the entry reached by a key, not pointed at

    // a tag that Qt would draw if the tooltip took the name as rich text
    const QString longue = QStringLiteral("<b>une photo au nom bien trop long pour la liste.bmp");
    QTest::newRow("short name") << "a.bmp" << false << false << false;
    QTest::newRow("long name") << longue << false << true << false;
    QTest::newRow("long name, scrolled to its end") << longue << true << true << false; // its start is cut
    QTest::newRow("short name, scrolled past its start") << "a.bmp" << true << true << false;
    QTest::newRow("short name, by the keyboard") << "a.bmp" << false << false << true;
    QTest::newRow("long name, by the keyboard") << longue << false << true << true;
    QTest::newRow("short name, scrolled past its start, by the keyboard") << "a.bmp" << true << true << true;
}

// An entry that the list's edges cut shows its whole name, as plain text,
// under the pointer or once a key has moved onto it; one shown whole has
// no tooltip.
void ListeTest::infobulle()
{
    QFETCH(QString, nom);
    QFETCH(bool, aDroite);
    QFETCH(bool, bulle);
    QFETCH(bool, clavier);

    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    Pose("a.bmp", Image(2, 2));
    Pose(QStringLiteral("<b>une photo au nom bien trop long pour la liste.bmp"), Image(2, 2));
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    if (aDroite)
        liste->horizontalScrollBar()->setValue(liste->horizontalScrollBar()->maximum());
    const QModelIndexList elements = Trouve(*liste, nom);
    QCOMPARE(elements.size(), 1);
    if (clavier) {
        // from the other entry, onto this one, the first or the last
        const bool premiere = elements.front().row() == 0;
        liste->setCurrentIndex(liste->model()->index(premiere ? 1 : 0, 0));
        QTest::keyClick(liste, premiere ? Qt::Key_Home : Qt::Key_End);
        QCOMPARE(liste->currentIndex(), elements.front());
    } else {
        const QRect place = liste->visualRect(elements.front());
        const QPoint point(std::max(place.left(), 0) + 5, place.center().y()); // on the part in view
        QVERIFY(liste->viewport()->rect().contains(point));
        QHelpEvent aide(QEvent::ToolTip, point, liste->viewport()->mapToGlobal(point));
        QApplication::sendEvent(liste->viewport(), &aide);
    }

    QCOMPARE(QToolTip::isVisible(), bulle);
    if (bulle) {
        QTextDocument texte;
        texte.setHtml(QToolTip::text());
        QCOMPARE(texte.toPlainText(), nom);
    }
    QToolTip::hideText();
}

void ListeTest::courantEnVueAuFocus_data()
{
    QTest::addColumn<int>("courant");
    QTest::addColumn<bool>("enBas"); // the list scrolled to its end first, else to its top

    QTest::newRow("below the rows in view") << 50 << false;
    QTest::newRow("above the rows in view") << 2 << true;
    QTest::newRow("the last, below") << 59 << false;
}

// The focus that comes into the list by the keyboard lands on its current
// entry in view, wherever the list was scrolled to.
void ListeTest::courantEnVueAuFocus()
{
    QFETCH(int, courant);
    QFETCH(bool, enBas);

    for (int i = 0; i < 60; ++i)
        Pose(QStringLiteral("photo %1.bmp").arg(i, 2, 10, QLatin1Char('0')), Image(1, 1));
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");
    auto* bouton = Controle<QPushButton>("Rouge");
    bouton->setEnabled(true); // somewhere for the focus to come from
    bouton->setFocus();
    const QModelIndex index = liste->model()->index(courant, 0);
    liste->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (enBas)
        liste->scrollToBottom();
    else
        liste->scrollToTop();
    QVERIFY(!liste->viewport()->rect().contains(liste->visualRect(index)));

    liste->setFocus(Qt::TabFocusReason);
    QVERIFY(liste->hasFocus());
    QVERIFY(liste->viewport()->rect().contains(liste->visualRect(index)));
    QCOMPARE(liste->currentIndex(), index);
}

// The entry of these exact bytes is chosen as a click would choose it.
void ListeTest::choisitNom()
{
    for (int i = 0; i < 40; ++i)
        Pose(QStringLiteral("n%1.bmp").arg(i, 2, 10, QChar(u'0')), Image(i + 1, 2));
    const std::string coupe = "ligne\ncoupee.bmp";
    Ecrit(QFile::encodeName(dossier_->path()).toStdString() + "/" + coupe, Image(50, 5));
    Ouvre();
    auto* liste = qobject_cast<ListeDossier*>(Controle<QListView>("ListeFichier"));
    auto* taille = Controle<QLineEdit>("Taille");
    QSignalSpy choix(liste, &ListeDossier::Choisi);

    QVERIFY(liste->ChoisitNom("n37.bmp"));
    QCOMPARE(choix.count(), 1);
    QCOMPARE(taille->text(), QStringLiteral("38 x 2"));
    QCOMPARE(Choisies(*liste).size(), 1);
    QCOMPARE(Choisies(*liste).front(), QStringLiteral("n37.bmp"));
    QCOMPARE(liste->currentIndex(), liste->selectionModel()->selectedRows().front());
    const QRect place = liste->visualRect(liste->currentIndex());
    QVERIFY(place.top() >= 0 && place.bottom() < liste->viewport()->height());
    for (const char* nom : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(nom)->isEnabled(), nom);
    QCOMPARE(EcartImage(38, 2, {}), QString());

    // the entry already chosen reads its file again, as a click on it does
    Pose("n37.bmp", Image(7, 7));
    QVERIFY(liste->ChoisitNom("n37.bmp"));
    QCOMPARE(choix.count(), 2);
    QCOMPARE(taille->text(), QStringLiteral("7 x 7"));

    // the keyboard goes on from the entry chosen
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(taille->text(), QStringLiteral("39 x 2"));

    // a name is its bytes, not the way it reads
    QVERIFY(!liste->ChoisitNom("ligne\\ncoupee.bmp"));
    QCOMPARE(choix.count(), 3);
    QVERIFY(liste->ChoisitNom(coupe));
    QCOMPARE(choix.count(), 4);
    QCOMPARE(taille->text(), QStringLiteral("50 x 5"));
    QCOMPARE(Choisies(*liste).front(), QStringLiteral("ligne\\ncoupee.bmp"));
}

void ListeTest::choisitNomAbsent_data()
{
    QTest::addColumn<QByteArray>("nom");

    QTest::newRow("no such file") << QByteArray("absent.bmp");
    QTest::newRow("other suffix") << QByteArray("notes.txt");
    QTest::newRow("hidden") << QByteArray(".cache.bmp");
    QTest::newRow("folder") << QByteArray("dossier.bmp");
    QTest::newRow("other letter case") << QByteArray("A.BMP");
    QTest::newRow("part of a name") << QByteArray("a");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("with its folder") << QByteArray("./a.bmp");
}

// A name with no entry chooses nothing and leaves the window as it was.
void ListeTest::choisitNomAbsent()
{
    QFETCH(QByteArray, nom);

    Pose("a.bmp", Image(3, 3));
    Pose("notes.txt", Image(3, 3));
    Pose(".cache.bmp", Image(3, 3));
    QVERIFY(QDir(dossier_->path()).mkdir("dossier.bmp"));
    Ouvre();
    auto* liste = qobject_cast<ListeDossier*>(Controle<QListView>("ListeFichier"));
    QSignalSpy choix(liste, &ListeDossier::Choisi);

    QVERIFY(!liste->ChoisitNom(std::string_view(nom.constData(), static_cast<std::size_t>(nom.size()))));
    QCOMPARE(choix.count(), 0);
    QVERIFY(Choisies(*liste).isEmpty());
    QVERIFY(!Controle<QPushButton>("Bleu")->isEnabled());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));

    // and once an entry is chosen, it stays chosen
    QVERIFY(liste->ChoisitNom("a.bmp"));
    QVERIFY(!liste->ChoisitNom(std::string_view(nom.constData(), static_cast<std::size_t>(nom.size()))));
    QCOMPARE(choix.count(), 1);
    QCOMPARE(Choisies(*liste).front(), QStringLiteral("a.bmp"));
}

QTEST_MAIN(ListeTest)
#include "ListeTest.moc"
