#include "Dessin.h"
#include "FabriqueBmp.h"
#include "OutilsFenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// What a screen reader is told of a choice in the list: the texts that the
// two boxes show, as the chosen entry's description, which it reads after
// the entry's name.
class LecteurEcranTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choixDecrit_data();
    void choixDecrit();
    void descriptionSuitLeChoix();

private:
    // What the entry of that name tells a screen reader of itself.
    QString Description(const QString& nom);
    void Choisit(const QString& nom);

    std::optional<QTemporaryDir> dossier_;
    std::unique_ptr<Dessin> dessin_;
    QListWidget* liste_ = nullptr;
};

void LecteurEcranTest::init()
{
    dossier_.emplace();
    QVERIFY(dossier_->isValid());
    const auto pose = [&](const char* nom, const std::vector<std::byte>& octets) {
        Ecrit(QFile::encodeName(dossier_->filePath(nom)).toStdString(), octets);
    };
    pose("image.bmp", FabriqueBmp({.largeur = 4, .hauteur = 3, .pixels = Bariole(4, 3)}));
    pose("palette.bmp", FabriqueBmp({.largeur = 2, .hauteur = 3, .pixels = Bariole(2, 3), .bits = 8}));
    pose("photo.jpg", Octets("\xff\xd8\xff\xe0 not a bitmap"));
    dessin_ = std::make_unique<Dessin>(QFile::encodeName(dossier_->path()).toStdString());
    dessin_->show();
    dessin_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dessin_.get()));
    liste_ = ControleDe<QListWidget>(*dessin_, "ListeFichier");
    QVERIFY(liste_->hasFocus());
}

void LecteurEcranTest::cleanup()
{
    dessin_.reset();
    dossier_.reset();
}

QString LecteurEcranTest::Description(const QString& nom)
{
    const QList<QListWidgetItem*> elements = liste_->findItems(nom, Qt::MatchExactly);
    [&] { QCOMPARE(elements.size(), 1); }();
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(liste_);
    QAccessibleInterface* entree = liste->tableInterface()->cellAt(liste_->row(elements.value(0)), 0);
    [&] { QVERIFY(entree); }();
    return entree ? entree->text(QAccessible::Description) : QString();
}

void LecteurEcranTest::Choisit(const QString& nom)
{
    const QList<QListWidgetItem*> elements = liste_->findItems(nom, Qt::MatchExactly);
    [&] { QCOMPARE(elements.size(), 1); }();
    const QRect place = liste_->visualItemRect(elements.value(0));
    QTest::mouseClick(liste_->viewport(), Qt::LeftButton, {}, place.center());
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
    for (int i = 0; i < liste_->count() && liste_->currentItem()->text() != nom; ++i)
        QTest::keyClick(fenetre, Qt::Key_Down);
    QTest::keyClick(fenetre, Qt::Key_Space);
    QCOMPARE(liste_->selectedItems().size(), 1);
    QCOMPARE(liste_->selectedItems().front()->text(), nom);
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

    QTest::mouseClick(ControleDe<QPushButton>(*dessin_, "Rouge"), Qt::LeftButton);
    QCOMPARE(Description("image.bmp"), QStringLiteral("4 x 3"));

    // the file changed meanwhile: its entry tells its new size
    Ecrit(QFile::encodeName(dossier_->filePath("image.bmp")).toStdString(),
          FabriqueBmp({.largeur = 5, .hauteur = 2, .pixels = Bariole(5, 2)}));
    Choisit("image.bmp");
    QCOMPARE(Description("image.bmp"), QStringLiteral("5 x 2"));
}

QTEST_MAIN(LecteurEcranTest)
#include "LecteurEcranTest.moc"
