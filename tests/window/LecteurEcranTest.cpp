#include "tests/window/EssaiFenetre.h"

#include <QAccessible>
#include <QListView>
#include <QPushButton>

// What a screen reader is told of a choice in the list: the texts that the
// two boxes show, as the chosen entry's description, which it reads after
// the entry's name.
class LecteurEcranTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choixDecrit_data();
    void choixDecrit();
    void descriptionSuitLeChoix();
    void avisSansLecteur();

private:
    // What the entry of that name tells a screen reader of itself.
    QString Description(const QString& nom);

    QListView* liste_ = nullptr;
};

void LecteurEcranTest::init()
{
    Prepare();
    Pose("image.bmp", Image(4, 3));
    Pose("palette.bmp", FabriqueBmp({.largeur = 2, .hauteur = 3, .pixels = Bariole(2, 3), .bits = 8}));
    Pose("photo.jpg", Octets("\xff\xd8\xff\xe0 not a bitmap"));
    Ouvre();
    liste_ = Controle<QListView>("ListeFichier");
    QVERIFY(liste_->hasFocus());
}

void LecteurEcranTest::cleanup()
{
    Range();
}

QString LecteurEcranTest::Description(const QString& nom)
{
    const QModelIndexList rangs = Trouve(*liste_, nom);
    [&] { QCOMPARE(rangs.size(), 1); }();
    if (rangs.size() != 1)
        return {};
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(liste_);
    QAccessibleInterface* entree = liste->tableInterface()->cellAt(rangs.front().row(), 0);
    [&] { QVERIFY(entree); }();
    return entree ? entree->text(QAccessible::Description) : QString();
}

void LecteurEcranTest::choixDecrit_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("description");

    QTest::newRow("a picture") << "image.bmp"
                               << "4 x 3";
    QTest::newRow("refused, with its size") << "palette.bmp"
                                            << "2 x 3. Ce n'est pas un fichier Bitmap en couleurs 24 bits";
    QTest::newRow("no bitmap") << "photo.jpg"
                               << "Ce n'est pas un fichier Bitmap";
}

// Chosen with the keyboard, each entry tells what the boxes now show; the
// focus stays on the list.
void LecteurEcranTest::choixDecrit()
{
    QFETCH(QString, nom);
    QFETCH(QString, description);

    // the arrows to the entry, then Space, which chooses the first entry too
    QWindow* fenetre = dessin_->windowHandle();
    QTest::keyClick(fenetre, Qt::Key_Home);
    for (int i = 0; i < liste_->model()->rowCount() && liste_->currentIndex().data().toString() != nom; ++i)
        QTest::keyClick(fenetre, Qt::Key_Down);
    QTest::keyClick(fenetre, Qt::Key_Space);
    QCOMPARE(Choisies(*liste_), QStringList{nom});
    QCOMPARE(Description(nom), description);
    QVERIFY(liste_->hasFocus());
}

// Only the chosen entry has a description, and it tells what the last pass
// showed.
void LecteurEcranTest::descriptionSuitLeChoix()
{
    Choisit("palette.bmp");
    Choisit("image.bmp");
    QCOMPARE(Description("image.bmp"), QStringLiteral("4 x 3"));
    QCOMPARE(Description("palette.bmp"), QString());

    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    QCOMPARE(Description("image.bmp"), QStringLiteral("4 x 3"));

    // the file changed meanwhile: its entry tells its new size
    Pose("image.bmp", Image(5, 2));
    Choisit("image.bmp");
    QCOMPARE(Description("image.bmp"), QStringLiteral("5 x 2"));
}

// With no screen reader listening, the notice is never shown: nothing to
// draw, nothing to tell.
void LecteurEcranTest::avisSansLecteur()
{
    auto* avis = Controle<QWidget>("AvisLecteur");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(avis);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QVERIFY(!QAccessible::isActive());
    QCoreApplication::processEvents();
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_Space);
    QCOMPARE(Description("image.bmp"), QStringLiteral("4 x 3"));
    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    QVERIFY(!avis->isVisible());
    QVERIFY(!avis->hasFocus());
}

QTEST_MAIN(LecteurEcranTest)
#include "LecteurEcranTest.moc"
