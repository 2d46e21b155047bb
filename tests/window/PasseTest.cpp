#include "tests/window/EssaiFenetre.h"
#include "window/controles/SurfaceImage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

namespace {

// What a file holds at one click, and what the window shows then: the
// file's w x h Bariole picture, its `lignes` bottom rows drawn (top rows
// for a file stored top row first), grey around.
struct Version {
    std::vector<std::byte> octets;
    const char* message;
    const char* taille;
    int largeur = 0, hauteur = 0, lignes = 0;
    bool duHaut = false;
};
enum class Clic { Rouge, Curseur };
struct Cas {
    const char* nom;
    Version avant, apres; // apres without bytes: the file was removed
    Clic clic;
};

// Each case: a file as it stands at the first click, then at the second.
std::vector<Cas> Passes()
{
    const auto grande = Image(77, 50);
    const auto coupee = std::vector<std::byte>(grande.begin(), grande.begin() + 54 + 10 * 232 + 100);
    const std::vector<std::byte> gif{std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}};
    const auto huitBits = FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256});
    const char* const Incomplet = "Le fichier Bitmap est incomplet";
    const char* const Pas24Bits = "Ce n'est pas un fichier Bitmap en couleurs 24 bits";
    const Version entiere{grande, "", "77 x 50", 77, 50, 50};
    const Version enPartie{coupee, Incomplet, "77 x 50", 77, 50, 10};
    const Version refusee{huitBits, Pas24Bits, "4 x 4"};
    const auto renversee = FabriqueBmp({.largeur = 77, .hauteur = -50, .pixels = Bariole(77, 50)});
    const Version renverseeEntiere{renversee, "", "77 x 50", 77, 50, 50, true};
    const Version renverseeEnPartie{
        {renversee.begin(), renversee.begin() + 54 + 7 * 232 + 5}, Incomplet, "77 x 50", 77, 50, 7, true};
    const Version petite{Image(60, 40), "", "60 x 40", 60, 40, 40};
    return {
        {"cut, then whole again", enPartie, entiere, Clic::Rouge},
        {"250 x 250, then 60 x 40",
         {Image(250, 250), "", "250 x 250", 250, 250, 250},
         {Image(60, 40), "", "60 x 40", 60, 40, 40},
         Clic::Rouge},
        {"a picture, then bytes of no bitmap", entiere, {gif, "Ce n'est pas un fichier Bitmap", ""}, Clic::Curseur},
        {"a refused file, then a picture", refusee, {Image(30, 20), "", "30 x 20", 30, 20, 20}, Clic::Curseur},
        {"a picture, then removed", entiere, {{}, "Impossible d'ouvrir le fichier", ""}, Clic::Rouge},
        {"whole, unchanged", entiere, entiere, Clic::Rouge},
        {"cut, unchanged", enPartie, enPartie, Clic::Curseur},
        {"refused, unchanged", refusee, refusee, Clic::Rouge},
        {"top row first, then cut", renverseeEntiere, renverseeEnPartie, Clic::Rouge},
        {"top row first cut, then bottom row first", renverseeEnPartie, entiere, Clic::Curseur},
        {"60 x 40, then 250 x 250", petite, {Image(250, 250), "", "250 x 250", 250, 250, 250}, Clic::Curseur},
        {"a picture, then refused", entiere, refusee, Clic::Rouge},
        {"a picture, then 0 x 0", entiere, {Image(0, 0), "", "0 x 0"}, Clic::Curseur},
    };
}

} // namespace

// What a pass leaves on the screen: the picture as the file holds it at that
// click, through the settings, and nothing of an earlier one.
class PasseTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void premierFichierEnNoir();
    void petiteApresGrande();
    void chaquePasseMontreLeFichierTelQuIlEst_data();
    void chaquePasseMontreLeFichierTelQuIlEst();
    void surfaceSansFenetre();
};

void PasseTest::premierFichierEnNoir()
{
    Pose("a.bmp", Image(200, 150));
    Ouvre();
    Choisit("a.bmp");

    QCOMPARE(EcartImage(200, 150, {}), QString());
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(taille->text(), QStringLiteral("200 x 150"));
    // disabled, yet the size reads in the ordinary text colour, not greyed
    QVERIFY(Montre(taille, taille->palette().color(QPalette::Active, QPalette::Text).rgb()));
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    for (const char* nom : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(nom)->isEnabled(), nom);
    QVERIFY(Controle<QSlider>("Curseur")->isEnabled());
}

void PasseTest::petiteApresGrande()
{
    Pose("a.bmp", Image(250, 250));
    Pose("b.bmp", Image(100, 100));
    Ouvre();
    Choisit("a.bmp");
    QCOMPARE(EcartImage(250, 250, {}), QString());
    QTest::mouseClick(Controle<QPushButton>("Vert"), Qt::LeftButton);
    QCOMPARE(EcartImage(250, 250, {.vert = true}), QString());

    Choisit("b.bmp");
    QCOMPARE(EcartImage(100, 100, {.vert = true}), QString());
}

// A switch or slider click reads the file again: whatever it held at the
// previous pass, the window then shows only what it holds now; and a file
// that did not change shows the same again, its texts left untouched.
void PasseTest::chaquePasseMontreLeFichierTelQuIlEst_data()
{
    QTest::addColumn<int>("numero");
    const std::vector<Cas> table = Passes();
    for (std::size_t i = 0; i < table.size(); ++i)
        QTest::newRow(table[i].nom) << static_cast<int>(i);
}

void PasseTest::chaquePasseMontreLeFichierTelQuIlEst()
{
    QFETCH(int, numero);
    const Cas cas = Passes()[static_cast<std::size_t>(numero)];
    const QString nom = QStringLiteral("change.bmp");
    Pose(nom, cas.avant.octets);
    Ouvre();
    Choisit(nom);
    auto* message = Controle<QLineEdit>("Message");
    auto* taille = Controle<QLineEdit>("Taille");
    // what differs from the version, or ""
    const auto Ecarts = [&](const Version& version, const Canaux& canaux) {
        if (message->text() != QString::fromUtf8(version.message))
            return QStringLiteral("message \"%1\"").arg(message->text());
        if (taille->text() != QString::fromUtf8(version.taille))
            return QStringLiteral("size \"%1\"").arg(taille->text());
        const std::vector<Couleur> source = Bariole(version.largeur, version.hauteur);
        return Ecart([&](int x, int y) {
            const bool dessinee = version.duHaut ? y < version.lignes : y >= version.hauteur - version.lignes;
            if (x >= version.largeur || y >= version.hauteur || !dessinee)
                return Gris;
            return Filtre(source[static_cast<std::size_t>(y * version.largeur + x)], canaux);
        });
    };
    const QString avant = Ecarts(cas.avant, {});
    QVERIFY2(avant.isEmpty(), qPrintable("first click: " + avant));

    const bool inchange = cas.apres.octets == cas.avant.octets;
    if (cas.apres.octets.empty())
        QVERIFY(QFile::remove(Chemin(nom)));
    else
        Pose(nom, cas.apres.octets);
    QSignalSpy messages(message, &QLineEdit::textChanged);
    QSignalSpy tailles(taille, &QLineEdit::textChanged);
    Canaux canaux;
    if (cas.clic == Clic::Rouge) {
        QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
        canaux.rouge = true;
    } else {
        PageDuCurseur();
        canaux.luminosite = 5;
    }
    const QString apres = Ecarts(cas.apres, canaux);
    QVERIFY2(apres.isEmpty(), qPrintable("second click: " + apres));
    // the same text again is no change: the boxes are not touched
    if (inchange) {
        QVERIFY(messages.isEmpty());
        QVERIFY(tailles.isEmpty());
    }
}

void PasseTest::surfaceSansFenetre()
{
    SurfaceImage surface;
    QCOMPARE(surface.Image().size(), QSize(250, 250));
    QCOMPARE(surface.Point(0, 0), Gris);

    // the colour word lands in the image as the same red, green and blue
    surface.PosePoint(0, 0, Compose(1, 2, 3));
    surface.PosePoint(249, 249, Compose(250, 128, 7));
    QCOMPARE(surface.Image().pixel(0, 0), qRgb(1, 2, 3));
    QCOMPARE(surface.Image().pixel(249, 249), qRgb(250, 128, 7));
    QCOMPARE(surface.Point(249, 249), Compose(250, 128, 7));

    // points outside the 250 x 250 area are dropped, wherever they fall
    const QImage avant = surface.Image().copy();
    const std::pair<int, int> dehors[] = {{-1, 0},   {0, -1},      {250, 0},     {0, 250},          {250, 250},
                                          {-1, 249}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const auto& [x, y] : dehors)
        surface.PosePoint(x, y, Compose(255, 0, 0));
    QCOMPARE(surface.Image(), avant);

    surface.Efface();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{249, 249}, std::pair{124, 7}})
        QCOMPARE(surface.Point(x, y), Gris);
}

QTEST_MAIN(PasseTest)
#include "PasseTest.moc"
