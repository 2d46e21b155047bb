#include "tests/window/EssaiFenetre.h"
#include "window/controles/Glissiere.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QWheelEvent>
#include <QtTest>

namespace {

// The states a switch is seen in.
enum class Etat { Repos, Survole, FocusClavier, FocusSouris, Enfonce, Inactif };

// What the window's own image holds where the button is: the points the
// screen shows, not a grab into a fresh pixmap.
QImage ALEcran(QPushButton& bouton)
{
    bouton.repaint();
    const QRect place = bouton.geometry();
    return bouton.screen()
        ->grabWindow(bouton.window()->winId(), place.x(), place.y(), place.width(), place.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// How many points two looks of one size differ in, and the first of them.
QString Difference(const QImage& vu, const QImage& attendu)
{
    if (vu.size() != attendu.size())
        return QStringLiteral("%1 x %2 instead of %3 x %4")
            .arg(vu.width())
            .arg(vu.height())
            .arg(attendu.width())
            .arg(attendu.height());
    int nombre = 0;
    QString premier;
    for (int y = 0; y < vu.height(); ++y)
        for (int x = 0; x < vu.width(); ++x)
            if (vu.pixel(x, y) != attendu.pixel(x, y) && nombre++ == 0)
                premier = QStringLiteral("at %1,%2: %3 instead of %4")
                              .arg(x)
                              .arg(y)
                              .arg(QColor(vu.pixel(x, y)).name(), QColor(attendu.pixel(x, y)).name());
    return nombre == 0 ? QString() : QStringLiteral("%1 points differ, first %2").arg(nombre).arg(premier);
}

// The button as it was shown, and its caption then.
struct Aspect {
    QImage image;
    QString legende;
};

// The pointer moved over that point of the widget: the window under it is
// entered, as a real pointer would enter it, then the widget.
void Souris(QWidget& widget, QPoint point)
{
    QCursor::setPos(widget.mapToGlobal(point));
    QTest::mouseMove(&widget, point);
}

void Active(QWidget& fenetre)
{
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
}

} // namespace

Q_DECLARE_METATYPE(Etat)

// The three switches and the brightness slider: what each click shows, what
// moves the slider without a pass, and what the settings keep between files.
class InterrupteursTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void interrupteur_data();
    void interrupteur();
    void peintCommeUnBoutonQt_data();
    void peintCommeUnBoutonQt();
    void clicSurLeCurseur();
    void reglagesGardesEntreFichiers();
};

void InterrupteursTest::interrupteur_data()
{
    QTest::addColumn<QString>("ajouter");
    QTest::addColumn<QString>("enlever");
    QTest::addColumn<int>("canal");

    QTest::newRow("Rouge") << "Ajouter le rouge"
                           << "Enlever le rouge" << 0;
    QTest::newRow("Vert") << "Ajouter le vert"
                          << "Enlever le vert" << 1;
    QTest::newRow("Bleu") << "Ajouter le bleu"
                          << "Enlever le bleu" << 2;
}

void InterrupteursTest::interrupteur()
{
    QFETCH(QString, ajouter);
    QFETCH(QString, enlever);
    QFETCH(int, canal);

    Pose("a.bmp", Image(60, 40));
    Ouvre();
    Choisit("a.bmp");
    auto* bouton = Controle<QPushButton>(QTest::currentDataTag());

    const Canaux montre{.rouge = canal == 0, .vert = canal == 1, .bleu = canal == 2};
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(bouton->text(), enlever);
    QCOMPARE(EcartImage(60, 40, montre), QString());

    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(bouton->text(), ajouter);
    QCOMPARE(EcartImage(60, 40, {}), QString());
}

void InterrupteursTest::peintCommeUnBoutonQt_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("sombre");
    QTest::addColumn<Etat>("etat");

    const std::pair<Etat, const char*> etats[] = {
        {Etat::Repos, "normal"},
        {Etat::Survole, "hovered"},
        {Etat::FocusClavier, "focused by the keyboard"},
        {Etat::FocusSouris, "focused by the mouse"},
        {Etat::Enfonce, "pressed"},
        {Etat::Inactif, "disabled"},
    };
    for (const char* style : {"Fusion", "Windows"})
        for (const bool sombre : {false, true})
            for (const auto& [etat, nom] : etats)
                QTest::addRow("%s, %s, %s", style, sombre ? "dark" : "light", nom)
                    << QString::fromLatin1(style) << sombre << etat;
}

// Each switch, in each state, shows on screen the very points that Qt paints
// for a plain button of the same caption, size, font and state, in a window
// of the same size.
void InterrupteursTest::peintCommeUnBoutonQt()
{
    QFETCH(QString, style);
    QFETCH(bool, sombre);
    QFETCH(Etat, etat);

    const ApplicationRendue rendue;
    if (sombre)
        QApplication::setPalette(Sombre());
    Pose("a.bmp", Image(60, 40));
    Dessin& dessin = Ouvre();
    if (etat != Etat::Inactif)
        Choisit("a.bmp");
    // the styles live as long as the windows that use them
    QStyle* styleDessin = QStyleFactory::create(style);
    QVERIFY(styleDessin);
    styleDessin->setParent(&dessin);

    QWidget temoin;
    temoin.resize(dessin.size());
    QPushButton modele(&temoin);
    QWidget ailleurs(&temoin); // takes the focus away from the plain button
    ailleurs.setGeometry(0, 0, 10, 10);
    ailleurs.setFocusPolicy(Qt::StrongFocus);
    QStyle* styleTemoin = QStyleFactory::create(style);
    styleTemoin->setParent(&temoin);
    modele.setStyle(styleTemoin);
    modele.setEnabled(etat != Etat::Inactif);
    temoin.move(dessin.geometry().topRight() + QPoint(20, 0)); // beside it: the pointer is over one at a time
    temoin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&temoin));

    // puts the button in the row's state, in its active window, and shows it
    const auto Regarde = [&](QPushButton& bouton, QWidget& fenetre, QWidget& autre) {
        Active(fenetre);
        Souris(fenetre, QPoint(2, 2));
        switch (etat) {
        case Etat::Repos:
        case Etat::Inactif: autre.setFocus(Qt::MouseFocusReason); break;
        case Etat::Survole:
            autre.setFocus(Qt::MouseFocusReason);
            Souris(bouton, bouton.rect().center());
            break;
        case Etat::FocusClavier:
            autre.setFocus(Qt::MouseFocusReason);
            for (int i = 0; i < 10 && QApplication::focusWidget() != &bouton; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            [&] { QCOMPARE(QApplication::focusWidget(), &bouton); }();
            break;
        case Etat::FocusSouris:
            Souris(bouton, bouton.rect().center());
            QTest::mouseClick(&bouton, Qt::LeftButton, {}, bouton.rect().center());
            Souris(fenetre, QPoint(2, 2));
            break;
        case Etat::Enfonce:
            autre.setFocus(Qt::MouseFocusReason);
            Souris(bouton, bouton.rect().center());
            QTest::mousePress(&bouton, Qt::LeftButton, {}, bouton.rect().center());
            break;
        }
        Aspect vue{ALEcran(bouton), bouton.text()};
        if (etat == Etat::Enfonce)
            QTest::mouseRelease(&bouton, Qt::LeftButton, {}, bouton.rect().center());
        return vue;
    };

    auto* liste = Controle<QWidget>("ListeFichier");
    for (const char* nom : {"Rouge", "Vert", "Bleu"}) {
        auto* bouton = Controle<QPushButton>(nom);
        bouton->setStyle(styleDessin);
        const Aspect vue = Regarde(*bouton, dessin, *liste);
        bouton->setStyle(nullptr);

        modele.setGeometry(bouton->geometry());
        modele.setFont(bouton->font());
        modele.setText(vue.legende);
        const QImage attendu = Regarde(modele, temoin, ailleurs).image;
        QVERIFY2(!attendu.isNull(), nom);
        const QString difference = Difference(vue.image, attendu);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(nom), difference)));
    }
}

void InterrupteursTest::clicSurLeCurseur()
{
    Pose("a.bmp", Image(60, 40));
    Ouvre();
    Choisit("a.bmp");
    auto* curseur = Controle<QSlider>("Curseur");
    auto* taille = Controle<QLineEdit>("Taille");
    const QPoint milieu = curseur->rect().center();
    const QPoint piste(curseur->width() - 3, milieu.y());

    // a click on the track beside the thumb: one page step, then one pass
    QTest::mouseClick(curseur, Qt::LeftButton, {}, piste);
    QCOMPARE(curseur->value(), 5);
    QCOMPARE(EcartImage(60, 40, {.luminosite = 5}), QString());

    // keyboard and wheel move the slider, but neither they nor a right
    // click read the file or apply the new value
    Pose("a.bmp", Image(70, 50));
    QTest::keyClick(curseur, Qt::Key_Right);
    QCOMPARE(curseur->value(), 6);
    QWheelEvent molette(QPointF(milieu), curseur->mapToGlobal(QPointF(milieu)), {}, QPoint(0, 120), Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(curseur, &molette);
    QCOMPARE_NE(curseur->value(), 6);
    QTest::mouseClick(curseur, Qt::RightButton, {}, piste); // a button the slider does not use
    QTest::keyClick(curseur, Qt::Key_Home);
    QCOMPARE(curseur->value(), -255);
    QTest::keyClick(curseur, Qt::Key_End);
    QCOMPARE(curseur->value(), 255);
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(curseur, Qt::Key_PageDown);
    QCOMPARE(curseur->value(), 5);
    QCOMPARE(taille->text(), QStringLiteral("60 x 40"));
    QCOMPARE(EcartImage(60, 40, {.luminosite = 5}), QString());

    // a click on the thumb moves nothing, yet reads the file again
    QTest::mouseClick(curseur, Qt::LeftButton, {}, milieu);
    QCOMPARE(curseur->value(), 5);
    QCOMPARE(taille->text(), QStringLiteral("70 x 50"));
    QCOMPARE(EcartImage(70, 50, {.luminosite = 5}), QString());

    // a drag of the thumb applies its value when it ends, not before
    QSignalSpy clics(qobject_cast<Glissiere*>(curseur), &Glissiere::Clique);
    QTest::mousePress(curseur, Qt::LeftButton, {}, milieu);
    QTest::mouseMove(curseur, milieu + QPoint(20, 0));
    const int tiree = curseur->value();
    QVERIFY(tiree > 5);
    QCOMPARE(clics.count(), 0);
    QCOMPARE(EcartImage(70, 50, {.luminosite = 5}), QString());
    QTest::mouseRelease(curseur, Qt::LeftButton, {}, milieu + QPoint(20, 0));
    QCOMPARE(clics.count(), 1);
    QCOMPARE(curseur->value(), tiree);
    QCOMPARE(EcartImage(70, 50, {.luminosite = tiree}), QString());
}

void InterrupteursTest::reglagesGardesEntreFichiers()
{
    Pose("a.bmp", Image(60, 40));
    Pose("b.bmp", Image(35, 70));
    Ouvre();
    Choisit("a.bmp");
    auto* curseur = Controle<QSlider>("Curseur");
    const Canaux reglages{.rouge = true, .bleu = true, .luminosite = -10};
    Regle(reglages);
    QCOMPARE(curseur->value(), -10);
    QCOMPARE(EcartImage(60, 40, reglages), QString());

    QTest::keyClick(Controle<QListView>("ListeFichier"), Qt::Key_Down);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("35 x 70"));
    QCOMPARE(EcartImage(35, 70, reglages), QString());
    QCOMPARE(Controle<QPushButton>("Rouge")->text(), QStringLiteral("Enlever le rouge"));
    QCOMPARE(Controle<QPushButton>("Vert")->text(), QStringLiteral("Ajouter le vert"));
    QCOMPARE(Controle<QPushButton>("Bleu")->text(), QStringLiteral("Enlever le bleu"));
    QCOMPARE(curseur->value(), -10);
}

QTEST_MAIN(InterrupteursTest)
#include "InterrupteursTest.moc"
