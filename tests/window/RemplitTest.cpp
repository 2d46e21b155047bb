#include "dossier/ModeleNoms.h"
#include "picture/DossierOuvert.h"
#include "tests/window/DossierEssai.h"
#include "tests/window/OutilsFenetre.h"
#include "window/liste/ListeDossier.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <optional>

// The list filled again from its folder, as the folder now is, or a row
// added or taken: either way, as a new list of the folder would be.
class RemplitTest : public QObject {
    Q_OBJECT

private slots:
    void commeUneListeNeuve();
    void ligneAjouteeOuEnlevee();
    void lesPlusLargesPartent();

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

QTEST_MAIN(RemplitTest)
#include "RemplitTest.moc"
