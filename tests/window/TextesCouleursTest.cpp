#include "tests/window/EssaiFenetre.h"
#include "window/controles/CouleursLisibles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

// The colour most points inside the box's frame have, as drawn.
QColor FondDessine(QWidget* boite)
{
    const QImage rendu = boite->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> nombres;
    for (int y = 4; y < rendu.height() - 4; ++y)
        for (int x = 4; x < rendu.width() - 4; ++x)
            ++nombres[rendu.pixel(x, y)];
    const auto plus = std::max_element(nombres.begin(), nombres.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return plus == nombres.end() ? QColor() : QColor(plus->first);
}

// The painted point that stands out most from the background, and how much:
// the core of the text's strokes, in the text's own colour.
std::pair<QColor, double> TexteDessine(QWidget* boite, const QColor& fond)
{
    const QImage rendu = boite->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::pair<QColor, double> plus{fond, 1.0};
    for (int y = 4; y < rendu.height() - 4; ++y) {
        for (int x = 4; x < rendu.width() - 4; ++x) {
            const QColor point(rendu.pixel(x, y));
            const double contraste = Contraste(point, fond);
            if (contraste > plus.second)
                plus = {point, contraste};
        }
    }
    return plus;
}

// A dark scheme as a desktop ships it, with bluish greys (after KDE's Breeze
// Dark): no grey of the dark palette above.
QPalette BriseSombre()
{
    const QColor texte(0xEF, 0xF0, 0xF1);
    return PaletteSombre({.fenetre = QColor(0x31, 0x36, 0x3B),
                          .vue = QColor(0x23, 0x26, 0x29),
                          .texte = texte,
                          .surlignage = QColor(0x3D, 0xAE, 0xE9),
                          .texteSurligne = texte,
                          .grise = QColor(0x6E, 0x71, 0x75),
                          .boiteGrisee = std::nullopt});
}

} // namespace

// The two text boxes: the message each refusal writes, and colours that read
// on the theme the desktop has.
class TextesCouleursTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void premierFichierRefuse_data();
    void premierFichierRefuse();
    void boitesLisibles_data();
    void boitesLisibles();
};

void TextesCouleursTest::premierFichierRefuse_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("taille");

    const auto enOctets = [](const std::vector<std::byte>& octets) {
        return QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size()));
    };
    QTest::newRow("GIF") << "image.gif" << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13)
                         << "Ce n'est pas un fichier Bitmap"
                         << "";
    QTest::newRow("251 wide") << "large.bmp" << enOctets(FabriqueBmp({.largeur = 251, .hauteur = 10}))
                              << "La largeur de l'image dépasse 250 pixels"
                              << "";
    QTest::newRow("251 high") << "haute.bmp" << enOctets(FabriqueBmp({.largeur = 10, .hauteur = 251}))
                              << "La hauteur de l'image dépasse 250 pixels"
                              << "";
    QTest::newRow("8 bits") << "gris.bmp"
                            << enOctets(FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}))
                            << "Ce n'est pas un fichier Bitmap en couleurs 24 bits"
                            << "4 x 4";
}

void TextesCouleursTest::premierFichierRefuse()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(QString, message);
    QFETCH(QString, taille);

    QFile fichier(Chemin(nom));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
    fichier.close();
    Ouvre();
    Choisit(nom);

    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(EcartGris(), QString());
    for (const char* controle : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(controle)->isEnabled(), controle);

    // a switch still toggles, and its pass refuses the file the same way
    auto* rouge = Controle<QPushButton>("Rouge");
    QTest::mouseClick(rouge, Qt::LeftButton);
    QCOMPARE(rouge->text(), QStringLiteral("Enlever le rouge"));
    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
}

void TextesCouleursTest::boitesLisibles_data()
{
    QTest::addColumn<QPalette>("avant");   // the theme the window opens on
    QTest::addColumn<QPalette>("ensuite"); // the theme it is then shown in
    QTest::addColumn<bool>("clair");

    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette fusion = style->standardPalette();
    QTest::newRow("Fusion") << fusion << fusion << true;
    QTest::newRow("dark grey") << Sombre() << Sombre() << false;
    QTest::newRow("dark grey once open") << fusion << Sombre() << false;
    QTest::newRow("desktop dark scheme") << BriseSombre() << BriseSombre() << false;
    QTest::newRow("desktop dark scheme once open") << fusion << BriseSombre() << false;
    QTest::newRow("back to Fusion once open") << BriseSombre() << fusion << true;
}

// Both boxes keep the theme's own background for a disabled box, and their
// texts read on it at 4.5 to 1 or better, as painted, on a light theme and on
// dark ones, set before the window opens or while it is open. The ratios come
// from the contrast arithmetic, which its own test holds to WCAG's published
// pairs.
void TextesCouleursTest::boitesLisibles()
{
    QFETCH(QPalette, avant);
    QFETCH(QPalette, ensuite);
    QFETCH(bool, clair);

    const ApplicationRendue rendue;
    QApplication::setPalette(avant);
    Pose("gris.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}));
    Ouvre();
    Choisit("gris.bmp"); // a refusal: both boxes hold a text
    QApplication::setPalette(ensuite);
    // the toolkit hands the new palette to the window with its events
    QTRY_COMPARE(dessin_->palette().color(QPalette::Disabled, QPalette::Base),
                 ensuite.color(QPalette::Disabled, QPalette::Base));

    auto* message = Controle<QLineEdit>("Message");
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(message->text(), QStringLiteral("Ce n'est pas un fichier Bitmap en couleurs 24 bits"));
    QCOMPARE(taille->text(), QStringLiteral("4 x 4"));
    const QColor fond = ensuite.color(QPalette::Disabled, QPalette::Base);
    for (QLineEdit* boite : {message, taille}) {
        QCOMPARE(FondDessine(boite), fond);
        const auto [texte, contraste] = TexteDessine(boite, fond);
        QVERIFY2(contraste >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4 to 1")
                                                  .arg(boite->objectName(), texte.name(), fond.name())
                                                  .arg(contraste, 0, 'f', 2)));
    }
    // the message's red: the very one on a light theme, lighter on a dark one
    const QColor rouge = TexteDessine(message, fond).first;
    if (clair)
        QCOMPARE(rouge, QColor(192, 0, 0));
    else
        QVERIFY2(rouge.red() > 192 && rouge.green() == rouge.blue() && rouge.green() < rouge.red(),
                 qPrintable(rouge.name()));
}

QTEST_MAIN(TextesCouleursTest)
#include "TextesCouleursTest.moc"
