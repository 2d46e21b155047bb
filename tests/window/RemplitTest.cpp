#include "DossierOuvert.h"
#include "ListeDossier.h"
#include "OutilsFenetre.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <optional>

// The list filled again from its folder, as the folder now is.
class RemplitTest : public QObject {
    Q_OBJECT

private slots:
    void commeUneListeNeuve();

private:
    void Pose(const QString& nom) const
    {
        QFile fichier(dossier_.filePath(nom));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write("BM");
    }

    QTemporaryDir dossier_;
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

    ListeDossier neuve(ouvert, u"*.bmp", nullptr);
    neuve.resize(liste.size());
    neuve.show();
    QVERIFY(QTest::qWaitForWindowExposed(&neuve));
    QCOMPARE(Lignes(neuve), Lignes(liste));
    for (int i = 0; i < liste.model()->rowCount(); ++i)
        QCOMPARE(liste.visualRect(liste.model()->index(i, 0)), neuve.visualRect(neuve.model()->index(i, 0)));

    // the names chosen are the new rows'
    QVERIFY(!liste.ChoisitNom("a.bmp"));
    QVERIFY(liste.ChoisitNom("C.BMP"));
    QCOMPARE(liste.NomChoisi(), std::filesystem::path("C.BMP"));
    QCOMPARE(choix.count(), 1);
}

QTEST_MAIN(RemplitTest)
#include "RemplitTest.moc"
