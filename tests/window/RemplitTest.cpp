#include "dossier/ModeleNoms.h"
#include "picture/DossierOuvert.h"
#include "tests/window/DossierEssai.h"
#include "tests/window/OutilsFenetre.h"
#include "window/liste/ListeDossier.h"

#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <optional>

// The list filled again from its folder, as the folder now is, or a row
// added or taken: either way, as a new list of the folder would be.
class RemplitTest : public QObject {
    Q_OBJECT

private slots:
    void commeUneListeNeuve();
    void ligneAjouteeOuEnlevee();
    void lesPlusLargesPartent();
    void commeLaListeDeQt();

private:
    // The list's rows drawn where those of a new list of the folder are.
    static void CommeNeuve(const ListeDossier& liste, const DossierOuvert& ouvert)
    {
        ListeDossier neuve(ouvert, u"*.bmp", nullptr);
        neuve.resize(liste.size());
        neuve.show();
        QVERIFY(QTest::qWaitForWindowExposed(&neuve));
        QCOMPARE(Lignes(liste), Lignes(neuve));
        for (int i = 0; i < neuve.model()->rowCount(); ++i)
            QCOMPARE(liste.visualRect(liste.model()->index(i, 0)), neuve.visualRect(neuve.model()->index(i, 0)));
    }

    void Pose(const QString& nom) const { dossier_.Pose(nom, {std::byte{'B'}, std::byte{'M'}}); }

    DossierEssai dossier_;
};

void RemplitTest::commeUneListeNeuve()
{
    Pose("a.bmp");
    Pose("b.bmp");
    const DossierOuvert ouvert(QFile::encodeName(dossier_.path()).toStdString());
    ListeDossier liste(ouvert, u"*.bmp", nullptr);
    liste.resize(120, 80);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    QVERIFY(liste.ChoisitNom("b.bmp"));
    QSignalSpy choix(&liste, &ListeDossier::Choisi);

    // a name wider than every earlier one widens every row
    Pose("un nom bien plus large que les autres.bmp");
    Pose("C.BMP");
    QVERIFY(QFile::remove(dossier_.filePath("a.bmp")));
    liste.Remplit();
    QCOMPARE(Lignes(liste), (QStringList{"b.bmp", "C.BMP", "un nom bien plus large que les autres.bmp"}));
    QCOMPARE(liste.NomChoisi(), std::nullopt);
    QCOMPARE(choix.count(), 0);

    CommeNeuve(liste, ouvert);
    if (QTest::currentTestFailed())
        return;

    // the names chosen are the new rows'
    QVERIFY(!liste.ChoisitNom("a.bmp"));
    QVERIFY(liste.ChoisitNom("C.BMP"));
    QCOMPARE(liste.NomChoisi(), std::filesystem::path("C.BMP"));
    QCOMPARE(choix.count(), 1);
}

void RemplitTest::ligneAjouteeOuEnlevee()
{
    // more rows than the few widest that the list measures
    for (int i = 0; i < 40; ++i)
        Pose(QStringLiteral("n%1.bmp").arg(i));
    const DossierOuvert ouvert(QFile::encodeName(dossier_.path()).toStdString());
    ListeDossier liste(ouvert, u"*.bmp", nullptr);
    liste.resize(120, 80);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));

    // a name wider than every earlier one widens every row, from its place
    Pose("n20, un nom bien plus large que les autres.bmp");
    const int rang = liste.Modele().Insere("n20, un nom bien plus large que les autres.bmp");
    QCOMPARE(Lignes(liste).at(rang), QStringLiteral("n20, un nom bien plus large que les autres.bmp"));
    CommeNeuve(liste, ouvert);

    // and once it goes, they narrow again
    QVERIFY(QFile::remove(dossier_.filePath("n20, un nom bien plus large que les autres.bmp")));
    liste.Modele().Enleve(rang);
    CommeNeuve(liste, ouvert);
}

// The widest names taken one after the other, more of them than the list
// keeps of the widest, then a narrow one added: the rows narrow each time
// as far as the widest name left, as a new list's.
void RemplitTest::lesPlusLargesPartent()
{
    // the widest first in the order, so that no row the view measures alone is the widest left
    const auto nom = [](int i) { return QStringLiteral("n%1 %2.bmp").arg(i).arg(QString(50 - i, u'W')); };
    for (int i = 0; i < 50; ++i)
        Pose(nom(i));
    const DossierOuvert ouvert(QFile::encodeName(dossier_.path()).toStdString());
    ListeDossier liste(ouvert, u"*.bmp", nullptr);
    liste.resize(120, 80);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    for (int i = 0; i < 40; ++i) {
        QVERIFY(QFile::remove(dossier_.filePath(nom(i))));
        const std::optional<std::size_t> rang = liste.Modele().Noms().Rang(QFile::encodeName(nom(i)).toStdString());
        QVERIFY(rang);
        liste.Modele().Enleve(static_cast<int>(*rang));
        CommeNeuve(liste, ouvert);
    }
    Pose("n.bmp");
    liste.Modele().Insere("n.bmp");
    CommeNeuve(liste, ouvert);
}

// The list beside Qt's own, which lays out every row, over the same rows
// and their sizes: the same entries reached by each key, the same scroll
// bars, the same points drawn, at each step of a user, and right after a
// row comes or goes, before any event, beside Qt's list laid out again.
void RemplitTest::commeLaListeDeQt()
{
    for (int i = 0; i < 200; ++i)
        Pose(QStringLiteral("n%1.bmp").arg(i));
    Pose("n50, un nom bien plus large que les autres.bmp");
    const DossierOuvert ouvert(QFile::encodeName(dossier_.path()).toStdString());
    QWidget fenetre; // both in one window, active or not alike
    fenetre.resize(1300, 700);
    ListeDossier liste(ouvert, u"*.bmp", &fenetre);
    QListView temoin(&fenetre);
    liste.move(50, 50); // away from the pointer, which would draw an entry under it
    temoin.move(650, 50);
    temoin.setUniformItemSizes(true);
    temoin.setSelectionMode(QAbstractItemView::SingleSelection);
    temoin.setItemDelegate(liste.itemDelegate());
    temoin.setModel(liste.model());
    // neither with the focus, which would draw one alone with its current entry's frame
    liste.setFocusPolicy(Qt::NoFocus);
    temoin.setFocusPolicy(Qt::NoFocus);
    liste.resize(150, 97); // not a whole number of rows
    temoin.resize(liste.size());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.setFocus();
    QVERIFY(!liste.hasFocus() && !temoin.hasFocus());
    temoin.selectionModel()->setCurrentIndex(liste.currentIndex(), QItemSelectionModel::NoUpdate);

    struct Etape {
        const char* nom;
        std::function<void(QListView&)> vue; // done to each list
        std::function<void()> lignes;        // done once to their rows
    };
    const auto touche = [](Qt::Key cle) { return [cle](QListView& vue) { QTest::keyClick(&vue, cle); }; };
    const auto barre = [](bool verticale, bool auBout) {
        return [=](QListView& vue) {
            QScrollBar* b = verticale ? vue.verticalScrollBar() : vue.horizontalScrollBar();
            b->setValue(auBout ? b->maximum() : b->minimum());
        };
    };
    const auto vers = [](int rang, QAbstractItemView::ScrollHint ou) {
        return [=](QListView& vue) { vue.scrollTo(vue.model()->index(rang, 0), ou); };
    };
    const auto insere = [&](const char* nom) {
        return [&liste, this, nom] {
            Pose(nom);
            liste.Modele().Insere(nom);
        };
    };
    const auto enleve = [&](int rang) { return [&liste, rang] { liste.Modele().Enleve(rang); }; };
    const Etape etapes[] = {
        {"as shown", {}, {}},
        {"Down", touche(Qt::Key_Down), {}},
        {"Down", touche(Qt::Key_Down), {}},
        {"Page Down", touche(Qt::Key_PageDown), {}},
        {"Page Down", touche(Qt::Key_PageDown), {}},
        {"Up", touche(Qt::Key_Up), {}},
        {"End", touche(Qt::Key_End), {}},
        {"Page Up", touche(Qt::Key_PageUp), {}},
        {"Page Down at the end", [&](QListView& vue) { touche(Qt::Key_End)(vue), touche(Qt::Key_PageDown)(vue); }, {}},
        {"Home", touche(Qt::Key_Home), {}},
        {"Page Up at the top", touche(Qt::Key_PageUp), {}},
        {"a type-ahead", [](QListView& vue) { vue.keyboardSearch(QStringLiteral("n17")); }, {}},
        {"the bar at its end", barre(true, true), {}},
        {"the bar at its start", barre(true, false), {}},
        {"scrolled to the right", barre(false, true), {}},
        {"a row at the bottom", vers(120, QAbstractItemView::PositionAtBottom), {}},
        {"a row at the centre", vers(60, QAbstractItemView::PositionAtCenter), {}},
        {"a row at the top", vers(30, QAbstractItemView::PositionAtTop), {}},
        {"a row made visible above", vers(3, QAbstractItemView::EnsureVisible), {}},
        {"a row made visible below", vers(150, QAbstractItemView::EnsureVisible), {}},
        {"a row added above the view", {}, insere("a0.bmp")},
        {"a row added in view", {}, insere("n152a.bmp")},
        {"the widest row gone", {}, enleve(50)},
        {"a wider row added", {}, insere("n7, un nom encore bien plus large que tous les autres.bmp")},
        {"the last row gone", [](QListView& vue) { vue.scrollToBottom(); }, enleve(200)},
        {"clicked", [](QListView& vue) { QTest::mouseClick(vue.viewport(), Qt::LeftButton, {}, QPoint(20, 30)); }, {}},
        {"narrower", [](QListView& vue) { vue.resize(90, 60); }, {}},
        {"wider than its widest row", [](QListView& vue) { vue.resize(600, 120); }, {}},
        {"right to left, narrow",
         [](QListView& vue) {
             vue.setLayoutDirection(Qt::RightToLeft);
             vue.resize(110, 90);
         },
         {}},
        {"right to left, scrolled", barre(false, true), {}},
    };
    for (const Etape& etape : etapes) {
        if (etape.vue) {
            etape.vue(liste);
            etape.vue(temoin);
        }
        if (etape.lignes)
            etape.lignes();
        temoin.doItemsLayout(); // Qt's list laid out again over every row; the other as it is
        QCOMPARE(liste.currentIndex(), temoin.currentIndex());
        for (const auto barreDe :
             {&QAbstractScrollArea::verticalScrollBar, &QAbstractScrollArea::horizontalScrollBar}) {
            const QScrollBar* une = (liste.*barreDe)();
            const QScrollBar* autre = (temoin.*barreDe)();
            QVERIFY2(une->maximum() == autre->maximum() && une->value() == autre->value()
                         && une->pageStep() == autre->pageStep() && une->isVisible() == autre->isVisible(),
                     etape.nom);
        }
        QVERIFY2(liste.grab().toImage() == temoin.grab().toImage(), etape.nom);
    }
}

QTEST_MAIN(RemplitTest)
#include "RemplitTest.moc"
