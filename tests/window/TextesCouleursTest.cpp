#include "EssaiFenetre.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <map>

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

// Whether the text reads on a grey background at 4.5 to 1 or better. The
// bounds were worked out by hand from the WCAG definition of contrast, so that
// this test shares no arithmetic with the window: dark red #c00000 (relative
// luminance 0.1121) reads on #d7d7d7 (4.50 to 1) and lighter, not on #d6d6d6
// (4.46); black on #757575 (4.56) and lighter, not on #747474 (4.49); white on
// #767676 (4.54) and darker, not on #777777 (4.48).
bool GrisLisible(const QColor& texte, const QColor& fond)
{
    if (fond.red() != fond.green() || fond.green() != fond.blue())
        return false; // the themes here have grey backgrounds, and so must the boxes
    const int gris = fond.red();
    switch (texte.rgb() & 0xFFFFFF) {
    case 0xC00000: return gris >= 0xD7;
    case 0x000000: return gris >= 0x75;
    case 0xFFFFFF: return gris <= 0x76;
    default: return false;
    }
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
    QTest::addColumn<bool>("sombreAvant");
    QTest::addColumn<bool>("sombreEnsuite");
    QTest::addColumn<QColor>("texteTaille"); // the theme's ordinary text colour

    QTest::newRow("default theme") << false << false << QColor(Qt::black);
    QTest::newRow("dark theme before the window") << true << true << QColor(Qt::white);
    QTest::newRow("dark theme once open") << false << true << QColor(Qt::white);
    QTest::newRow("back to the default once open") << true << false << QColor(Qt::black);
}

// Both boxes are drawn in colours that read at 4.5 to 1 or better, on a light
// theme and a dark one, set before the window or while it is open.
void TextesCouleursTest::boitesLisibles()
{
    QFETCH(bool, sombreAvant);
    QFETCH(bool, sombreEnsuite);
    QFETCH(QColor, texteTaille);

    const ApplicationRendue rendue;
    const QPalette claire = QApplication::palette();
    if (sombreAvant)
        QApplication::setPalette(Sombre());
    Pose("gris.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}));
    Ouvre();
    Choisit("gris.bmp"); // a refusal: both boxes hold a text
    if (sombreEnsuite != sombreAvant)
        QApplication::setPalette(sombreEnsuite ? Sombre() : claire);
    // the toolkit hands the new palette to the window with its events
    QTRY_COMPARE(dessin_->palette().color(QPalette::Active, QPalette::Text),
                 QApplication::palette().color(QPalette::Active, QPalette::Text));

    auto* message = Controle<QLineEdit>("Message");
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(message->text(), QStringLiteral("Ce n'est pas un fichier Bitmap en couleurs 24 bits"));
    QCOMPARE(taille->text(), QStringLiteral("4 x 4"));
    const QColor rougeSombre(192, 0, 0);
    QVERIFY(Montre(message, rougeSombre.rgb()));
    QVERIFY(Montre(taille, texteTaille.rgb()));

    for (const auto& [boite, texte] : {std::pair{message, rougeSombre}, std::pair{taille, texteTaille}}) {
        const QColor fond = FondDessine(boite);
        QVERIFY2(GrisLisible(texte, fond),
                 qPrintable(QStringLiteral("%1: %2 on %3").arg(boite->objectName(), texte.name(), fond.name())));
    }
    if (!sombreEnsuite) // where the theme's own background reads, the boxes keep it
        for (QLineEdit* boite : {message, taille})
            QCOMPARE(FondDessine(boite), QApplication::palette().color(QPalette::Disabled, QPalette::Base));
}

QTEST_MAIN(TextesCouleursTest)
#include "TextesCouleursTest.moc"
