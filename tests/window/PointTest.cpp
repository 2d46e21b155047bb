// The point under the pointer or under the cross, told by its bytes: the
// tooltip, the keys that move the cross, the area's description, all from
// the bytes of the pass that drew it.

#include "tests/window/EssaiFenetre.h"
#include "window/controles/CadreImage.h"
#include "window/point/Bulle.h"
#include "window/point/TextePoint.h"

#include <QAccessible>

class PointTest : public QObject, public EssaiFenetre {
    Q_OBJECT

private slots:
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void chiffresGroupes();
    void bulle_data();
    void bulle();
    void rienSansImage();
    void fichierChangeMontreCeQuiEstDessine();
    void croix_data();
    void croix();
    void bulleDeLaCroix_data();
    void bulleDeLaCroix();
    void bulleEntiere_data();
    void bulleEntiere();

private:
    CadreImage* Cadre() { return Controle<CadreImage>("CadreDessin"); }
    // The window's tooltip's text while it shows; "" while it does not.
    static QString TexteBulle();
    static Bulle* LaBulle();
    void OuvreEchantillon();
    QString Survole(QPoint point);
};

namespace {

// 5 x 3, so that each row ends in one byte of padding, behind a gap that
// puts the pixels at byte 1 200; three points of their own, the rest black.
std::vector<std::byte> Echantillon()
{
    std::vector<Couleur> pixels(15, Compose(0, 0, 0));
    pixels[0] = Compose(7, 200, 12);      // (0, 0), the top-left corner: the last row stored
    pixels[5 + 4] = Compose(30, 60, 90);  // (4, 1), the last point of a row
    pixels[10 + 2] = Compose(252, 5, 99); // (2, 2), red clamped at 255 once brightened
    return FabriqueBmp({.largeur = 5, .hauteur = 3, .pixels = pixels, .debutPixels = 1200});
}

const QString CoinHautGauche = QStringLiteral(
    "x 0, y 0 — octets 1 232 à 1 234 du fichier : B 12, V 200, R 7 — affiché : R 47, V 40, B 40");

} // namespace

void PointTest::chiffresGroupes()
{
    QCOMPARE(EnChiffres(0), QStringLiteral("0"));
    QCOMPARE(EnChiffres(999), QStringLiteral("999"));
    QCOMPARE(EnChiffres(1254), QStringLiteral("1 254"));
    QCOMPARE(EnChiffres(188'051), QStringLiteral("188 051"));
    QCOMPARE(EnChiffres(4'294'967'349), QStringLiteral("4 294 967 349"));
}

// The sample drawn with red shown and a brightness of 40.
void PointTest::OuvreEchantillon()
{
    Pose("echantillon.bmp", Echantillon());
    Ouvre();
    Choisit("echantillon.bmp");
    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    Controle<QSlider>("Curseur")->setValue(35);
    PageDuCurseur();
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("5 x 3"));
}

// The tooltip's text once the pointer has moved there; "" with none. The
// move is sent as it comes from the platform: QTest would take (0, 0) for
// the area's centre.
QString PointTest::Survole(QPoint point)
{
    QMouseEvent mouvement(QEvent::MouseMove, point, Cadre()->mapToGlobal(point), Qt::NoButton, {}, {});
    QApplication::sendEvent(Cadre(), &mouvement);
    return TexteBulle();
}

Bulle* PointTest::LaBulle()
{
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* bulle = dynamic_cast<Bulle*>(fenetre))
            return bulle;
    return nullptr;
}

QString PointTest::TexteBulle()
{
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (const auto* bulle = dynamic_cast<const Bulle*>(fenetre); bulle && bulle->isVisible())
            return bulle->Texte();
    return {};
}

void PointTest::bulle_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("texte");

    QTest::newRow("top-left corner") << QPoint(0, 0) << CoinHautGauche;
    QTest::newRow("a padded row's last point")
        << QPoint(4, 1) << "x 4, y 1 — octets 1 228 à 1 230 du fichier : B 90, V 60, R 30 — affiché : R 70, V 40, B 40";
    QTest::newRow("red clamped") << QPoint(
        2, 2) << "x 2, y 2 — octets 1 206 à 1 208 du fichier : B 99, V 5, R 252 — affiché : R 255, V 40, B 40";
    QTest::newRow("bottom-right corner, first stored")
        << QPoint(4, 2) << "x 4, y 2 — octets 1 212 à 1 214 du fichier : B 0, V 0, R 0 — affiché : R 40, V 40, B 40";
    QTest::newRow("the grey right of the picture") << QPoint(5, 0) << QString();
    QTest::newRow("the grey below it") << QPoint(0, 3) << QString();
}

void PointTest::bulle()
{
    QFETCH(QPoint, point);
    QFETCH(QString, texte);
    OuvreEchantillon();
    QCOMPARE(Survole(point), texte);
    // the tip follows the pointer from one point to the next, goes over
    // the grey, and when the pointer leaves the area
    QCOMPARE(Survole(QPoint(0, 0)), CoinHautGauche);
    QCOMPARE(Survole(QPoint(100, 100)), QString());
    QCOMPARE(Survole(QPoint(0, 0)), CoinHautGauche);
    QEvent depart(QEvent::Leave);
    QApplication::sendEvent(Cadre(), &depart);
    QCOMPARE(TexteBulle(), QString());
}

void PointTest::rienSansImage()
{
    Pose("refus.gif", Octets("GIF89a"));
    Ouvre();
    QCOMPARE(Survole(QPoint(0, 0)), QString());
    Choisit("refus.gif");
    QCOMPARE(Survole(QPoint(0, 0)), QString());
    QCOMPARE(Cadre()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(Cadre()->accessibleDescription(), QString());
}

// Hovering reads nothing from the disk, and a click runs no pass: the file
// rewritten, then gone, still tells what is drawn.
void PointTest::fichierChangeMontreCeQuiEstDessine()
{
    OuvreEchantillon();
    const QImage avant = Ecran();
    Pose("echantillon.bmp", Image(5, 3));
    QCOMPARE(Survole(QPoint(0, 0)), CoinHautGauche);
    QVERIFY(QFile::remove(Chemin("echantillon.bmp")));
    QTest::mouseClick(Cadre(), Qt::LeftButton, {}, QPoint(0, 0));
    QCOMPARE(Survole(QPoint(0, 0)), CoinHautGauche);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    QVERIFY(!Cadre()->hasFocus());
    QCOMPARE(Ecran(), avant);
}

void PointTest::croix_data()
{
    QTest::addColumn<QList<QKeyCombination>>("touches");
    QTest::addColumn<QPoint>("point");

    using K = QList<QKeyCombination>;
    QTest::newRow("first focus: the first point") << K{} << QPoint(0, 0);
    QTest::newRow("right, down") << K{Qt::Key_Right, Qt::Key_Down} << QPoint(1, 1);
    QTest::newRow("left and up stop at the edge") << K{Qt::Key_Left, Qt::Key_Up} << QPoint(0, 0);
    QTest::newRow("page down: ten rows, held by the last") << K{Qt::Key_Right, Qt::Key_PageDown} << QPoint(1, 2);
    QTest::newRow("page up") << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp} << QPoint(0, 0);
    QTest::newRow("end: the row's last point") << K{Qt::Key_Down, Qt::Key_End} << QPoint(4, 1);
    QTest::newRow("right on the last column stays there") << K{Qt::Key_End, Qt::Key_Right} << QPoint(4, 0);
    QTest::newRow("down on the last row stays there")
        << K{Qt::ControlModifier | Qt::Key_End, Qt::Key_Down} << QPoint(4, 2);
    QTest::newRow("home: the row's first") << K{Qt::Key_Down, Qt::Key_End, Qt::Key_Home} << QPoint(0, 1);
    QTest::newRow("ctrl end: the last point") << K{Qt::ControlModifier | Qt::Key_End} << QPoint(4, 2);
    QTest::newRow("ctrl home") << K{Qt::Key_Right, Qt::Key_Down, Qt::ControlModifier | Qt::Key_Home} << QPoint(0, 0);
}

void PointTest::croix()
{
    QFETCH(QList<QKeyCombination>, touches);
    QFETCH(QPoint, point);
    OuvreEchantillon();
    auto* liste = Controle<QListView>("ListeFichier");
    liste->setFocus(); // from the switch clicked
    QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Cadre());
    for (const QKeyCombination touche : touches)
        QTest::keyClick(Cadre(), touche.key(), touche.keyboardModifiers());

    QCOMPARE(Cadre()->Croix(), std::optional(point));
    // the area's description is the point's text, as the tooltip beside the cross
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Cadre());
    QVERIFY(accessible);
    const QString description = accessible->text(QAccessible::Description);
    QVERIFY2(description.startsWith(QStringLiteral("x %1, y %2 — octets ").arg(point.x()).arg(point.y())),
             qPrintable(description));
    QCOMPARE(TexteBulle(), description);
    // with no screen reader listening, no notice is made of it (the one a
    // screen reader hears is EvenementsLecteurTest's)
    QCOMPARE(Controle<QWidget>("AvisCroix")->accessibleName(), QString());
    if (point == QPoint(0, 0))
        QCOMPARE(description, CoinHautGauche);

    // the cross shows: white arms edged in black, the point itself left in sight
    const QImage ecran = Ecran();
    const Couleur coin = Filtre(Compose(7, 200, 12), {.rouge = true, .luminosite = 40});
    QCOMPARE(ecran.pixel(point + QPoint(5, 0)) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(ecran.pixel(point + QPoint(5, 1)) & 0xFFFFFF, 0u);
    if (point == QPoint(0, 0))
        QCOMPARE(ecran.pixel(0, 0) & 0xFFFFFF, qRgb(RougeDe(coin), VertDe(coin), BleuDe(coin)) & 0xFFFFFF);

    // the focus gone, the cross goes; the area stays in the tab order
    QTest::keyClick(Cadre(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Controle<QWidget>("Curseur"));
    QCOMPARE(Cadre()->Croix(), std::nullopt);
    QCOMPARE(TexteBulle(), QString());
}

void PointTest::bulleDeLaCroix_data()
{
    QTest::addColumn<QList<QKeyCombination>>("touches");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("enBas"); // the tooltip at the area's bottom edge, else at its top

    using K = QList<QKeyCombination>;
    QTest::newRow("top-left corner") << K{} << QPoint(0, 0) << true;
    QTest::newRow("top-right corner") << K{Qt::Key_End} << QPoint(249, 0) << true;
    QTest::newRow("bottom-right corner") << K{Qt::ControlModifier | Qt::Key_End} << QPoint(249, 249) << false;
    QTest::newRow("bottom-left corner") << K{Qt::ControlModifier | Qt::Key_End, Qt::Key_Home} << QPoint(0, 249)
                                        << false;
    QTest::newRow("below the middle") << K(13, Qt::Key_PageDown) << QPoint(0, 130) << false;
}

// The cross's tooltip lies over the drawing area, in the half the cross is
// not in, clear of the list and the boxes; it is a tool tip named by its
// text for a screen reader; Escape hides it until the cross moves.
void PointTest::bulleDeLaCroix()
{
    QFETCH(QList<QKeyCombination>, touches);
    QFETCH(QPoint, point);
    QFETCH(bool, enBas);
    Pose("grande.bmp", Image(250, 250));
    Ouvre();
    Choisit("grande.bmp");
    QTest::keyClick(Controle<QListView>("ListeFichier"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Cadre());
    for (const QKeyCombination touche : touches)
        QTest::keyClick(Cadre(), touche.key(), touche.keyboardModifiers());
    QCOMPARE(Cadre()->Croix(), std::optional(point));

    Bulle* bulle = LaBulle();
    QVERIFY(bulle && bulle->isVisible());
    const auto global = [](const QWidget* controle) {
        return QRect(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    };
    const QRect place = bulle->geometry();
    const QRect cadre = global(Cadre());
    QVERIFY2(
        cadre.contains(place),
        qPrintable(QStringLiteral("%1 %2 %3 %4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    QCOMPARE(enBas ? place.bottom() : place.top(), enBas ? cadre.bottom() : cadre.top());
    QVERIFY(!place.intersects(QRect(Cadre()->mapToGlobal(point) - QPoint(9, 9), QSize(19, 19))));
    for (const char* nom : {"ListeFichier", "Taille", "Message", "Label1"})
        QVERIFY2(!place.intersects(global(Controle<QWidget>(nom))), nom);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bulle);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ToolTip);
    const QString description = QAccessible::queryAccessibleInterface(Cadre())->text(QAccessible::Description);
    QCOMPARE(accessible->text(QAccessible::Name), description);
    QCOMPARE(bulle->Texte(), description);

    // Escape hides it, a key that cannot move the cross leaves it hidden,
    // the next move shows it again
    QTest::keyClick(Cadre(), Qt::Key_Escape);
    QVERIFY(!bulle->isVisible());
    QTest::keyClick(Cadre(), point.x() == 0 ? Qt::Key_Left : Qt::Key_Right);
    QVERIFY(!bulle->isVisible());
    QTest::keyClick(Cadre(), point.x() == 0 ? Qt::Key_Right : Qt::Key_Left);
    QVERIFY(bulle->isVisible());
    QCOMPARE(Cadre()->Croix()->y(), point.y());
}

void PointTest::bulleEntiere_data()
{
    QTest::addColumn<bool>("croix"); // under the cross, else under the pointer

    QTest::newRow("under the pointer, one line") << false;
    QTest::newRow("under the cross, in lines") << true;
}

// Every character of the tooltip shows whole, within its margins: a band
// of its bare background runs between the text and each side of its frame.
void PointTest::bulleEntiere()
{
    QFETCH(bool, croix);
    OuvreEchantillon();
    if (croix) {
        Controle<QListView>("ListeFichier")->setFocus();
        QTest::keyClick(Controle<QListView>("ListeFichier"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Cadre());
        QTest::keyClick(Cadre(), Qt::Key_End); // a text ending in a digit, whose ink reaches its advance
    } else {
        QVERIFY(!Survole(QPoint(4, 0)).isEmpty());
    }
    Bulle* bulle = LaBulle();
    QVERIFY(bulle && bulle->isVisible());
    const QImage image = bulle->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor fond = bulle->palette().color(QPalette::ToolTipBase);
    const auto encre = [&](int x, int y) {
        const QColor couleur = image.pixelColor(x, y);
        return std::abs(couleur.red() - fond.red()) + std::abs(couleur.green() - fond.green())
                   + std::abs(couleur.blue() - fond.blue())
               > 60;
    };
    // the ink within the frame's ring
    QRect texte;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x)
            if (encre(x, y))
                texte |= QRect(x, y, 1, 1);
    QVERIFY(!texte.isEmpty());
    const QString boites = QStringLiteral("ink %1,%2 to %3,%4 in %5 x %6")
                               .arg(texte.left())
                               .arg(texte.top())
                               .arg(texte.right())
                               .arg(texte.bottom())
                               .arg(image.width())
                               .arg(image.height());
    QVERIFY2(texte.left() >= 2 && texte.top() >= 2, qPrintable(boites));
    QVERIFY2(texte.right() <= image.width() - 3 && texte.bottom() <= image.height() - 3, qPrintable(boites));
}

QTEST_MAIN(PointTest)
#include "PointTest.moc"
