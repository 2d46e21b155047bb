// The file laid open in a window of its own: opened by its key and from the
// drawing area's menu, read through Qt's accessibility as a screen reader
// reads it, and bound both ways to the main window's cross.

#include "dossier/SuiviDossier.h"
#include "tests/window/EssaiFenetre.h"
#include "tests/window/LecteurPresent.h"
#include "window/anatomie/FenetreAnatomie.h"
#include "window/anatomie/VueOctets.h"
#include "window/controles/CadreImage.h"

#include <QAccessible>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>

// Qt's accessibility turned on without a screen reader, as Qt's own tests do

class AnatomieTest : public QObject, public EssaiFenetre {
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        // what Qt says when its tree and a model disagree
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QAccessible|indexOfChild|Fix my children")));
        Prepare();
    }
    void cleanup() { Range(); }

    void rangees_data();
    void rangees();
    void refusCourantALOuverture();
    void ouverteParLeMenu();
    void fermeeRendLesTouches();
    void octetsVersCroix_data();
    void octetsVersCroix();
    void croixVersOctets();
    void ligneMontreSesOctets();
    void suitLesPasses();
    void suitUneReecriture();
    void fichierCourt();
    void fichierVide();

private:
    FenetreAnatomie* Anatomie() { return dessin_->findChild<FenetreAnatomie*>(); }
    QTableView* Table() { return Anatomie()->findChild<QTableView*>(QStringLiteral("Champs")); }
    VueOctets* Vue() { return Anatomie()->findChild<VueOctets*>(QStringLiteral("Octets")); }
    CadreImage* Cadre() { return Controle<CadreImage>("CadreDessin"); }
    // The window on that file, opened by Ctrl+I in the main window.
    void OuvreSur(const QString& nom, const std::vector<std::byte>& octets);
    // A row of the table as a screen reader reads it, its cells one after the other.
    QString Dite(int rangee);
    // The byte of the view made current by the keys, from the file's first.
    void VaALOctet(std::uint64_t octet);
};

namespace {

// The row of each cell that Qt told a screen reader has the focus in a table.
QList<int>& RangeesFocus()
{
    static QList<int> rangees;
    return rangees;
}

void Recoit(QAccessibleEvent* evenement)
{
    if (evenement->type() != QAccessible::Focus || qobject_cast<QTableView*>(evenement->object()) == nullptr
        || evenement->child() < 0)
        return;
    QAccessibleInterface* cellule = evenement->accessibleInterface();
    if (cellule != nullptr && cellule->tableCellInterface() != nullptr)
        RangeesFocus() << cellule->tableCellInterface()->rowIndex();
}

// 5 x 3: rows of 15 bytes and 1 of padding, behind a gap that puts the
// points at byte 1 200, as the sample of the point's tests.
std::vector<std::byte> Echantillon()
{
    return FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3), .debutPixels = 1200});
}

std::vector<std::byte> HuitBits()
{
    return FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3), .bits = 8});
}

} // namespace

void AnatomieTest::initTestCase()
{
    QAccessible::installUpdateHandler(Recoit);
    QAccessible::installRootObjectHandler([](QObject*) {});
    QVERIFY(LecteurPresent(true));
}

void AnatomieTest::OuvreSur(const QString& nom, const std::vector<std::byte>& octets)
{
    Pose(nom, octets);
    Ouvre();
    Choisit(nom);
    QVERIFY(!Anatomie()->isVisible());
    RangeesFocus().clear();
    QTest::keyClick(dessin_.get(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(Anatomie()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(Anatomie()));
    QCOMPARE(Anatomie()->windowTitle(), QStringLiteral("Anatomie de %1").arg(nom));
    QVERIFY(Anatomie()->isWindow());
}

QString AnatomieTest::Dite(int rangee)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    QStringList parties;
    for (int colonne = 0; colonne < table->tableInterface()->columnCount(); ++colonne) {
        const QString partie = table->tableInterface()->cellAt(rangee, colonne)->text(QAccessible::Name);
        if (!partie.isEmpty())
            parties << partie;
    }
    return parties.join(QLatin1Char(' '));
}

void AnatomieTest::VaALOctet(std::uint64_t octet)
{
    Vue()->setFocus();
    QTest::keyClick(Vue(), Qt::Key_Home, Qt::ControlModifier);
    for (std::uint64_t i = 0; i < octet / VueOctets::ParLigne; ++i)
        QTest::keyClick(Vue(), Qt::Key_Down);
    for (std::uint64_t i = 0; i < octet % VueOctets::ParLigne; ++i)
        QTest::keyClick(Vue(), Qt::Key_Right);
    QCOMPARE(Vue()->Courant(), octet);
}

void AnatomieTest::rangees_data()
{
    QTest::addColumn<int>("rangee");
    QTest::addColumn<QString>("dite");

    QTest::newRow("signature") << 0 << "octets 0 à 1, signature : BM, il en faut « BM », accepté";
    QTest::newRow("passed over") << 2 << "octets 6 à 9, réservé : 0, non examiné";
    QTest::newRow("width") << 5 << "octets 18 à 21, largeur : 5, il en faut de 0 à 250, accepté";
    QTest::newRow("bit count") << 8 << "octets 28 à 29, bits par point : 24, il en faut 24, accepté";
    QTest::newRow("the gap") << 15 << "octets 54 à 1 199, entre l'en-tête et les points : 1 146 octets, non lu";
    QTest::newRow("the points") << 16
                                << "octets 1 200 à 1 247, points : 3 rangées de 15 octets, la rangée du bas "
                                   "d'abord, lus";
    QTest::newRow("the padding") << 17
                                 << "octet 1 215, remplissage : 1 octets après chaque rangée, pour 16 octets "
                                    "par rangée, sauté";
}

void AnatomieTest::rangees()
{
    QFETCH(int, rangee);
    QFETCH(QString, dite);
    OuvreSur(QStringLiteral("echantillon.bmp"), Echantillon());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->tableInterface()->columnCount(), 5);
    QCOMPARE(table->tableInterface()->rowCount(), 18);
    QCOMPARE(Dite(rangee), dite);
    // the header row names the columns
    QStringList colonnes;
    for (int colonne = 0; colonne < 5; ++colonne)
        colonnes << table->tableInterface()->columnDescription(colonne);
    QCOMPARE(colonnes, QStringList({"Octets", "Champ", "Valeur", "Attendu", "Verdict"}));
    QVERIFY(Controle<QLineEdit>("Message")->text().isEmpty());
}

void AnatomieTest::refusCourantALOuverture()
{
    OuvreSur(QStringLiteral("huit.bmp"), HuitBits());
    QCOMPARE(Dite(8), QStringLiteral("octets 28 à 29, bits par point : 8, il en faut 24, refusé"));
    // the fields behind it are never read
    QCOMPARE(Dite(9), QStringLiteral("octets 30 à 33, compression : 0, il en faut 0, non lu"));
    // the refused row is the current and the only selected one, in words
    // too and not by its colour alone, and the focus is on the table
    QCOMPARE(Table()->currentIndex().row(), 8);
    QCOMPARE(Anatomie()->focusWidget(), Table());
    // and told to a screen reader as the focus, once the table has it
    QTRY_VERIFY(!RangeesFocus().isEmpty());
    QCOMPARE(RangeesFocus(), QList<int>{8});
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    QCOMPARE(table->tableInterface()->selectedRows(), QList<int>{8});
    QVERIFY(table->tableInterface()->cellAt(8, 4)->text(QAccessible::Name).contains(QStringLiteral("refusé")));
    QVERIFY(Table()->model()->index(8, 4).data().toString().contains(QStringLiteral("refusé")));
    int refuses = 0;
    for (int rangee = 0; rangee < Table()->model()->rowCount(); ++rangee)
        refuses += Dite(rangee).endsWith(QStringLiteral(", refusé")) ? 1 : 0;
    QCOMPARE(refuses, 1);
    QCOMPARE(Anatomie()->findChild<QLabel*>(QStringLiteral("Resume"))->text(),
             QStringLiteral("Refusé : Ce n'est pas un fichier Bitmap en couleurs 24 bits"));
    // the bytes show the bit count's
    QCOMPARE(Vue()->Courant(), 28u);
    QCOMPARE(Vue()->TexteCourant(), QStringLiteral("octet 28 : 08, bits par point"));
}

void AnatomieTest::ouverteParLeMenu()
{
    Pose(QStringLiteral("echantillon.bmp"), Echantillon());
    Ouvre();
    Choisit(QStringLiteral("echantillon.bmp"));
    auto* menu = dessin_->findChild<QMenu*>();
    QVERIFY(menu);
    QAction* anatomie = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Anatomie du fichier"))
            anatomie = action;
    QVERIFY(anatomie);
    QCOMPARE(anatomie->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    anatomie->trigger();
    QVERIFY(Anatomie()->isVisible());
    QCOMPARE(Table()->currentIndex().row(), 0); // nothing refused: the first field
    // the main window is as it was: no control moved or added
    QCOMPARE(Anatomie()->parentWidget(), dessin_.get());
    QVERIFY(Anatomie()->isWindow());
}

// Escape closes it, and the keys go to the main window again, where the
// focus was: with no window manager to choose, none would have them.
void AnatomieTest::fermeeRendLesTouches()
{
    OuvreSur(QStringLiteral("echantillon.bmp"), Echantillon());
    QWidget* liste = Controle<QWidget>("ListeFichier");
    Anatomie()->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), Anatomie()->windowHandle());
    QTest::keyClick(Anatomie()->windowHandle(), Qt::Key_Escape);
    QVERIFY(!Anatomie()->isVisible());
    QTRY_COMPARE(QGuiApplication::focusWindow(), dessin_->windowHandle());
    QCOMPARE(QApplication::focusWidget(), liste);
}

void AnatomieTest::octetsVersCroix_data()
{
    QTest::addColumn<quint64>("octet");
    QTest::addColumn<QString>("dit");
    QTest::addColumn<QPoint>("croix"); // for a point's byte
    QTest::addColumn<int>("rangee");

    // stored bottom row first: byte 1 200 is the first of (0, 2)
    QTest::newRow("blue of the first stored")
        << quint64(1200) << "octet 1 200 : %1, bleu du point x 0, y 2" << QPoint(0, 2) << 16;
    QTest::newRow("red of the top row's last")
        << quint64(1200 + 32 + 14) << "octet 1 246 : %1, rouge du point x 4, y 0" << QPoint(4, 0) << 16;
    QTest::newRow("padding") << quint64(1200 + 16 + 15) << "octet 1 231 : %1, remplissage de la rangée 1"
                             << QPoint(0, 0) << 17;
    QTest::newRow("a header field") << quint64(20) << "octet 20 : %1, largeur" << QPoint(0, 0) << 5;
    QTest::newRow("the gap") << quint64(60) << "octet 60 : %1, entre l'en-tête et les points" << QPoint(0, 0) << 15;
    QTest::newRow("the end") << quint64(1248) << "fin du fichier, après 1 248 octets" << QPoint(0, 0) << -1;
}

void AnatomieTest::octetsVersCroix()
{
    QFETCH(quint64, octet);
    QFETCH(QString, dit);
    QFETCH(QPoint, croix);
    QFETCH(int, rangee);
    const std::vector<std::byte> octets = Echantillon();
    OuvreSur(QStringLiteral("echantillon.bmp"), octets);
    VaALOctet(octet - 1);
    const std::optional<QPoint> avant = Cadre()->Croix();
    QTest::keyClick(Vue(), Qt::Key_Right);
    if (octet < octets.size())
        dit = dit.arg(EnHexa(std::to_integer<std::uint8_t>(octets[octet])));
    QCOMPARE(Vue()->TexteCourant(), dit);
    QCOMPARE(QAccessible::queryAccessibleInterface(Vue())->text(QAccessible::Description), dit);
    if (rangee >= 0)
        QCOMPARE(Table()->currentIndex().row(), rangee);
    // a point's byte moves the main window's cross there, and its three
    // bytes are lettered; any other byte leaves the cross where it was
    if (rangee == 16) {
        QCOMPARE(Cadre()->Croix(), std::optional(croix));
        QCOMPARE(Vue()->PointMarque(), std::optional<std::uint64_t>(octet - (octet - 1200) % 16 % 3));
    } else {
        QCOMPARE(Cadre()->Croix(), avant);
    }
}

void AnatomieTest::croixVersOctets()
{
    OuvreSur(QStringLiteral("echantillon.bmp"), Echantillon());
    // the cross moved in the main window: (1, 0) is in the last stored row
    dessin_->activateWindow();
    Cadre()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Cadre(), Qt::Key_Right);
    QCOMPARE(Cadre()->Croix(), std::optional(QPoint(1, 0)));
    QCOMPARE(Vue()->PointMarque(), std::optional<std::uint64_t>(1200 + 32 + 3));
    QVERIFY(Vue()->viewport()->rect().intersects(Vue()->Case(1200 + 32 + 3)));
    // the pointer over another point
    QMouseEvent mouvement(QEvent::MouseMove, QPoint(3, 1), Cadre()->mapToGlobal(QPoint(3, 1)), Qt::NoButton, {}, {});
    QApplication::sendEvent(Cadre(), &mouvement);
    QCOMPARE(Vue()->PointMarque(), std::optional<std::uint64_t>(1200 + 16 + 9));
    // over the grey beside the picture: no point
    QMouseEvent dehors(QEvent::MouseMove, QPoint(100, 1), Cadre()->mapToGlobal(QPoint(100, 1)), Qt::NoButton, {}, {});
    QApplication::sendEvent(Cadre(), &dehors);
    QCOMPARE(Vue()->PointMarque(), std::nullopt);
}

void AnatomieTest::ligneMontreSesOctets()
{
    OuvreSur(QStringLiteral("echantillon.bmp"), Echantillon());
    Table()->setFocus();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(Table(), Qt::Key_Down);
    QCOMPARE(Table()->currentIndex().row(), 6);
    QCOMPARE(Vue()->Courant(), 22u); // the height's first byte
    QVERIFY(Vue()->viewport()->rect().intersects(Vue()->Case(22)));
    QTest::keyClick(Table(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(Table()->currentIndex().row(), 17);
    QCOMPARE(Vue()->Courant(), 1215u); // the first padding
    // the cross does not move for a row: only a byte chosen moves it
    QCOMPARE(Cadre()->Croix(), std::nullopt);
    // Tab goes from the table to the bytes and back
    QTest::keyClick(Table(), Qt::Key_Tab);
    QCOMPARE(Anatomie()->focusWidget(), Vue());
}

void AnatomieTest::suitLesPasses()
{
    Pose(QStringLiteral("huit.bmp"), HuitBits());
    OuvreSur(QStringLiteral("echantillon.bmp"), Echantillon());
    QCOMPARE(Dite(8), QStringLiteral("octets 28 à 29, bits par point : 24, il en faut 24, accepté"));
    // rewritten on disk: the window still tells the last pass, as the drawing does
    Pose(QStringLiteral("echantillon.bmp"), HuitBits());
    QCOMPARE(Dite(8), QStringLiteral("octets 28 à 29, bits par point : 24, il en faut 24, accepté"));
    // the next pass tells the new bytes
    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    QCOMPARE(Dite(8), QStringLiteral("octets 28 à 29, bits par point : 8, il en faut 24, refusé"));
    // another file chosen
    Pose(QStringLiteral("echantillon.bmp"), Echantillon());
    Choisit(QStringLiteral("huit.bmp"));
    QCOMPARE(Anatomie()->windowTitle(), QStringLiteral("Anatomie de huit.bmp"));
    // closed, it builds nothing; opened again, it tells the last pass
    Anatomie()->close();
    Choisit(QStringLiteral("echantillon.bmp"));
    QCOMPARE(Anatomie()->windowTitle(), QStringLiteral("Anatomie de huit.bmp"));
    QTest::keyClick(dessin_.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(Anatomie()->windowTitle(), QStringLiteral("Anatomie de echantillon.bmp"));
    QCOMPARE(Dite(8), QStringLiteral("octets 28 à 29, bits par point : 24, il en faut 24, accepté"));
}

void AnatomieTest::suitUneReecriture()
{
    OuvreSur(QStringLiteral("echantillon.bmp"), Echantillon());
    dessin_->CommenceSuivi();
    QVERIFY(dessin_->findChild<SuiviDossier*>());
    Pose(QStringLiteral("echantillon.bmp"), HuitBits());
    AttendNouvelles();
    QCOMPARE(Dite(8), QStringLiteral("octets 28 à 29, bits par point : 8, il en faut 24, refusé"));
    // the chosen file gone: nothing chosen, nothing told
    QFile::remove(Chemin(QStringLiteral("echantillon.bmp")));
    AttendNouvelles();
    QCOMPARE(Anatomie()->windowTitle(), QStringLiteral("Anatomie"));
    QCOMPARE(Table()->model()->rowCount(), 0);
}

void AnatomieTest::fichierCourt()
{
    // cut inside its second stored row: the rows there, and where it ends
    std::vector<std::byte> octets = FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = Bariole(5, 3)});
    octets.resize(54 + 16 + 7);
    OuvreSur(QStringLiteral("coupe.bmp"), octets);
    const int derniere = Table()->model()->rowCount() - 1;
    QCOMPARE(Dite(derniere), QStringLiteral("octet 77, fin du fichier : il manque 25 octets, coupé"));
    QCOMPARE(Table()->currentIndex().row(), derniere); // where it ends, current as the window opens
    VaALOctet(77);
    QCOMPARE(Vue()->TexteCourant(), QStringLiteral("fin du fichier, après 77 octets : il en manque 25"));
    QTest::keyClick(Vue(), Qt::Key_Right); // nothing behind the end
    QCOMPARE(Vue()->Courant(), 77u);
    QTest::keyClick(Vue(), Qt::Key_Left);
    QCOMPARE(
        Vue()->TexteCourant(),
        QStringLiteral("octet 76 : %1, bleu du point x 2, y 1").arg(EnHexa(std::to_integer<std::uint8_t>(octets[76]))));
}

void AnatomieTest::fichierVide()
{
    OuvreSur(QStringLiteral("vide.bmp"), {});
    QCOMPARE(Anatomie()->findChild<QLabel*>(QStringLiteral("Resume"))->text(),
             QStringLiteral("Refusé : Ce n'est pas un fichier Bitmap"));
    QCOMPARE(Table()->currentIndex().row(), 0);
    QCOMPARE(Dite(0), QStringLiteral("octets 0 à 1, signature, il en faut « BM », refusé"));
    VaALOctet(0);
    QCOMPARE(Vue()->TexteCourant(), QStringLiteral("fin du fichier, après 0 octets : il en manque 54"));
}

QTEST_MAIN(AnatomieTest)
#include "AnatomieTest.moc"
