/*
 * Drives a Dessin window with simulated clicks and keys over a temporary folder of files, then
 * compares its texts and painted pixels with values computed from the source colours. A test
 * writes its files with Pose, opens the window with Ouvre, which lists the folder once, and then
 * acts through Choisit and the controls; a file written after Ouvre gets no entry of its own.
 * Ecart and EcartImage return an empty string on a match and the first difference otherwise, so
 * comparing them with QString() prints where the picture went wrong. The folder and the window are
 * the state the helpers share, and both are made anew for each test row.
 */
#include "Dessin.h"
#include "Doublures.h"
#include "DroitsRestreints.h"
#include "FabriqueBmp.h"
#include "Glissiere.h"
#include "ListeDossier.h"
#include "OutilsFenetre.h"
#include "SurfaceImage.h"
#include "TubeEnAttente.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

// The colour expected wherever the drawing area holds no picture point: at the start, around a
// small picture, after a refusal and in the rows a cut file lacks.
constexpr Couleur Gris = Compose(128, 128, 128);

// The expected state of the switches and the slider. The defaults are those of a window just
// opened, all channels off at brightness 0, so passing {} asks for a black picture.
struct Canaux {
    bool rouge = false;
    bool vert = false;
    bool bleu = false;
    int luminosite = 0;
};

// A hidden channel counts as 0 before the brightness is added, so the brightness still shows on
// it: hidden at +5 gives 5. The sum is made in int and then clamped: 250 + 20 = 270 becomes 255
// and 5 - 10 = -5 becomes 0, where a sum kept in 8 bits would wrap round.
std::uint8_t Composante(std::uint8_t valeur, bool montre, int luminosite)
{
    return static_cast<std::uint8_t>(std::clamp((montre ? valeur : 0) + luminosite, 0, 255));
}

// What a stored colour becomes on screen with these switches and brightness.
Couleur Filtre(Couleur source, const Canaux& canaux)
{
    // The same brightness goes to the three channels, so with none shown any source colour comes
    // out grey: brightness 5 gives (5, 5, 5), and brightness 0 gives black.
    return Compose(Composante(RougeDe(source), canaux.rouge, canaux.luminosite),
                   Composante(VertDe(source), canaux.vert, canaux.luminosite),
                   Composante(BleuDe(source), canaux.bleu, canaux.luminosite));
}

// EcartImage calls Bariole again with the size it is given to know the expected colours, so a test
// must pass it the same width and height as here.
std::vector<std::byte> Image(int largeur, int hauteur)
{
    return FabriqueBmp({.largeur = largeur, .hauteur = hauteur, .pixels = Bariole(largeur, hauteur)});
}

// WCAG's contrast ratio of two colours, from 1 to 21.
double Contraste(const QColor& a, const QColor& b)
{
    // The channels come as fractions from 0 to 1. They are made linear before they are weighted;
    // the three weights add up to 1, so white has luminance 1 and black 0.
    const auto luminance = [](const QColor& couleur) {
        const auto lineaire = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF())
               + 0.0722 * lineaire(couleur.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top whichever argument it is, so the order does not matter. White
    // and black give 1.05 / 0.05 = 21, and a colour with itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels inside the box's frame have, as drawn.
QColor FondDessine(QWidget* boite)
{
    // One fixed format without transparency makes equal colours equal QRgb values, which the count
    // below needs as it uses them for keys.
    const QImage rendu = boite->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> nombres;
    // Four pixels are left out along each edge so that the frame does not weigh in the count. A
    // box 8 pixels wide or high, or less, leaves nothing to count.
    for (int y = 4; y < rendu.height() - 4; ++y)
        for (int x = 4; x < rendu.width() - 4; ++x)
            ++nombres[rendu.pixel(x, y)];
    // Text covers fewer pixels than what lies behind it, so the most frequent colour is the
    // background. On a tie the first one in key order wins, the lowest QRgb value.
    const auto plus = std::max_element(nombres.begin(), nombres.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // With no pixel counted there is no colour to give: the result is an invalid QColor.
    return plus == nombres.end() ? QColor() : QColor(plus->first);
}

// A dark desktop theme, as dark themes colour their roles.
QPalette Sombre()
{
    QPalette palette;
    const QColor fenetre(53, 53, 53);
    const QColor fond(35, 35, 35);
    const QColor grise(127, 127, 127);
    // The three groups first get the same colours; the lines after the loop then change the
    // disabled group alone, so they have to stay after it.
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(groupe, QPalette::Window, fenetre);
        palette.setColor(groupe, QPalette::Button, fenetre);
        palette.setColor(groupe, QPalette::Base, fond);
        palette.setColor(groupe, QPalette::AlternateBase, fenetre);
        palette.setColor(groupe, QPalette::WindowText, Qt::white);
        palette.setColor(groupe, QPalette::Text, Qt::white);
        palette.setColor(groupe, QPalette::ButtonText, Qt::white);
        palette.setColor(groupe, QPalette::Highlight, QColor(42, 130, 218));
        palette.setColor(groupe, QPalette::HighlightedText, Qt::black);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grise);
    // With the grey text set just above, a disabled box in these colours reads at about 3.1 to 1:
    // luminance 0.212 for 127 and 0.036 for 53, so 0.262 / 0.086. That is under the 4.5
    // boitesLisibles asks for, so a box that simply took this theme's disabled colours would fail
    // there.
    palette.setColor(QPalette::Disabled, QPalette::Base, fenetre);
    return palette;
}

// Gives the application back the palette and the direction it had.
struct ApplicationRendue {
    // Both values are read when the object is made, so it has to be declared before the test
    // changes either of them.
    const QPalette palette = QApplication::palette();
    const Qt::LayoutDirection sens = QApplication::layoutDirection();
    // A failed QVERIFY or QCOMPARE returns from the test at once; a destructor still runs then, so
    // the next test does not inherit a dark palette or a right-to-left layout.
    ~ApplicationRendue()
    {
        QApplication::setPalette(palette);
        QApplication::setLayoutDirection(sens);
    }
};

} // namespace

// Qt Test calls the private slots in the order they are declared, each one once per row of the
// slot of the same name ending in _data, or once without such a slot. It runs init before and
// cleanup after each of these calls, so no test can lean on files or settings left by another.
class DessinTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void etatDeDepart();
    void disposition_data();
    void disposition();
    void ordreDeTabulation();
    void listeFiltreEtOrdre();
    void dossierVide();
    void premierFichierEnNoir();
    void premierFichierRefuse_data();
    void premierFichierRefuse();
    void chaqueChoixRecharge();
    void interrupteur_data();
    void interrupteur();
    void interrupteurPeintCommeQtLePeint();
    void clicSurLeCurseur();
    void reglagesGardesEntreFichiers();
    void petiteApresGrande();
    void surfaceSansFenetre();
    void boitesLisibles_data();
    void boitesLisibles();
    void nomsAccessibles_data();
    void nomsAccessibles();
    void nomsInvisibles();
    void liensSymboliques();
    void aspectDeLaListe();
    void infobulle_data();
    void infobulle();
    void gaucheADroite();
    void choisitNom();
    void choisitNomAbsent_data();
    void choisitNomAbsent();
    void fichiersAbimesPuisUnBon();
    void chaquePasseMontreLeFichierTelQuIlEst();
    void dossierDeplaceGardeSesFichiers();
    void tubeALaPlaceDUnFichier();
    void descripteursConstants();

private:
    void Pose(const QString& nom, const std::vector<std::byte>& octets);
    // A fresh window on this test's folder, or a folder inside it, as it
    // stands, shown and active.
    Dessin& Ouvre(const QString& sousDossier = {});
    template <class T>
    T* Controle(const char* nom);
    void Choisit(const QString& nom, Qt::KeyboardModifiers touches = {});
    // What the drawing area shows, as painted.
    QImage Ecran();
    // The first point where the screen differs from what is expected, or "".
    QString Ecart(const std::function<Couleur(int, int)>& attendu);
    // The bitmap written as `nom` with its Bariole colours drawn through the
    // given settings inside its box, and grey around it.
    QString EcartImage(int largeur, int hauteur, const Canaux& canaux);

    // Optional so that init can build a new folder for each row; destroying a QTemporaryDir
    // removes the folder from the disk.
    std::optional<QTemporaryDir> dossier_;
    // Empty until Ouvre is called. Being declared after dossier_, it is also destroyed before it,
    // the order that cleanup follows by hand.
    std::unique_ptr<Dessin> dessin_;
};

void DessinTest::init()
{
    // Replaces the folder rather than emptying it, so each row starts from a directory with no
    // entry. A folder that could not be made fails the row here instead of in the middle of the
    // test.
    dossier_.emplace();
    QVERIFY(dossier_->isValid());
}

void DessinTest::cleanup()
{
    // The window goes first, as it keeps its folder open while it lives. This also runs after a
    // failed test, and does nothing for a test that opened no window.
    dessin_.reset();
    dossier_.reset();
}

// The name may hold a subfolder, as in "images/a.bmp", but the test has to create that folder
// first. Posing a name again replaces what the file held, which is how the tests change a picture
// behind an open window.
void DessinTest::Pose(const QString& nom, const std::vector<std::byte>& octets)
{
    Ecrit(QFile::encodeName(dossier_->filePath(nom)).toStdString(), octets);
}

// The new window is built before the old one is destroyed, so a second call has two alive for a
// moment. Pointers taken from the old window with Controle, and the reference returned for it, are
// dead afterwards and must be fetched again.
Dessin& DessinTest::Ouvre(const QString& sousDossier)
{
    const QString chemin = sousDossier.isEmpty() ? dossier_->path() : dossier_->filePath(sousDossier);
    dessin_ = std::make_unique<Dessin>(QFile::encodeName(chemin).toStdString());
    dessin_->show();
    dessin_->activateWindow();
    // QVERIFY returns nothing when it fails, which does not fit a function that returns a
    // reference; the lambda gives it a place to return from. The failure is recorded and the
    // function goes on. The wait is needed because focus and key handling depend on the window
    // being active.
    [&] { QVERIFY(QTest::qWaitForWindowActive(dessin_.get())); }();
    return *dessin_;
}

template <class T>
T* DessinTest::Controle(const char* nom)
{
    // Looks inside the current window, so Ouvre has to come first.
    return ControleDe<T>(*dessin_, nom);
}

// Goes by the text the list shows, not by the file's name on disk: a name holding a newline has to
// be given with its escape, as nomsInvisibles does.
void DessinTest::Choisit(const QString& nom, Qt::KeyboardModifiers touches)
{
    auto* liste = Controle<QListWidget>("ListeFichier");
    const QList<QListWidgetItem*> elements = liste->findItems(nom, Qt::MatchExactly);
    [&] { QCOMPARE(elements.size(), 1); }();
    // The check above only leaves its own lambda, so the count is tested again here; without this
    // return an empty list would have its first element read.
    if (elements.size() != 1)
        return;
    liste->scrollToItem(elements.front()); // as the user would scroll to it first
    const QRect place = liste->visualItemRect(elements.front());
    // A click outside the viewport would hit nothing, and the test would then fail later for a
    // reason hard to trace; this names the cause at the spot.
    [&] { QVERIFY(liste->viewport()->rect().contains(place.center())); }();
    // The rectangle of an entry is given in the viewport's coordinates, so the click is sent to
    // the viewport and not to the list around it.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, touches, place.center());
}

QImage DessinTest::Ecran()
{
    // Grabbing makes the widget paint itself into an image, so other windows on the desktop cannot
    // cover what is compared.
    return Controle<QWidget>("CadreDessin")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString DessinTest::Ecart(const std::function<Couleur(int, int)>& attendu)
{
    const QImage ecran = Ecran();
    // Tested before any pixel is read, since the loops below count on exactly 250 x 250. On a
    // display scaled by 2 the grab would be 500 x 500 and be reported here.
    if (ecran.size() != QSize(250, 250))
        return QStringLiteral("screen of %1 x %2").arg(ecran.width()).arg(ecran.height());
    // Goes through the points row by row from the top, so the one reported is the leftmost
    // difference of the highest row that has one.
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 250; ++x) {
            const QRgb vu = ecran.pixel(x, y);
            const Couleur voulu = attendu(x, y);
            // The painted pixel is turned into a Couleur before the comparison, as QRgb and
            // Couleur are not assumed to lay out their channels alike.
            if (Compose(static_cast<std::uint8_t>(qRed(vu)), static_cast<std::uint8_t>(qGreen(vu)),
                        static_cast<std::uint8_t>(qBlue(vu)))
                != voulu)
                return QStringLiteral("at %1,%2: %3,%4,%5 instead of %6,%7,%8")
                    .arg(x)
                    .arg(y)
                    .arg(qRed(vu))
                    .arg(qGreen(vu))
                    .arg(qBlue(vu))
                    .arg(RougeDe(voulu))
                    .arg(VertDe(voulu))
                    .arg(BleuDe(voulu));
        }
    }
    // A null string, equal to the QString() the callers compare with.
    return {};
}

QString DessinTest::EcartImage(int largeur, int hauteur, const Canaux& canaux)
{
    const std::vector<Couleur> source = Bariole(largeur, hauteur);
    // The picture sits at the top left corner. For 60 x 40, point (59, 39) reads index 39 * 60 +
    // 59 = 2399, the last of 2400 colours, and point (60, 0) is expected grey. The bounds are
    // tested first, so the source is not read outside its size, and a 0 x 0 picture is grey all
    // over.
    return Ecart([&](int x, int y) {
        if (x >= largeur || y >= hauteur)
            return Gris;
        return Filtre(source[static_cast<std::size_t>(y * largeur + x)], canaux);
    });
}

void DessinTest::etatDeDepart()
{
    Pose("a.bmp", Image(4, 4));
    Dessin& dessin = Ouvre();

    QCOMPARE(dessin.windowTitle(), QStringLiteral("BitMap 24 bits 250 x 250"));
    // The message box ends at 288 + 25 = 313, the height of the window; the controls on the right
    // end at 256 + 121 = 377, four pixels short of its width.
    QCOMPARE(dessin.size(), QSize(381, 313));
    const Qt::WindowFlags drapeaux = dessin.windowFlags();
    QVERIFY(drapeaux & Qt::WindowCloseButtonHint);
    QVERIFY(drapeaux & Qt::WindowSystemMenuHint);
    QVERIFY(!(drapeaux & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(drapeaux & Qt::WindowMaximizeButtonHint));
    // Different bounds mean the window is not of a fixed size, though it has no maximise button;
    // disposition then resizes it both ways.
    QVERIFY(dessin.minimumSize() != dessin.maximumSize());

    const std::pair<const char*, const char*> boutons[] = {
        {"Rouge", "Ajouter le rouge"}, {"Vert", "Ajouter le vert"}, {"Bleu", "Ajouter le bleu"}};
    for (const auto& [nom, legende] : boutons) {
        auto* bouton = Controle<QPushButton>(nom);
        QVERIFY2(!bouton->isEnabled(), nom);
        // A click on a disabled switch must do nothing: the caption, which would change with the
        // channel, is read again just after.
        QTest::mouseClick(bouton, Qt::LeftButton);
        QCOMPARE(bouton->text(), QString::fromUtf8(legende));
    }

    auto* cadre = Controle<QGroupBox>("Cadre");
    auto* curseur = Controle<QSlider>("Curseur");
    QCOMPARE(cadre->title(), QStringLiteral("Luminosité"));
    QVERIFY(!cadre->isEnabled());
    QVERIFY(curseur->isEnabledTo(cadre)); // only the frame keeps it from use
    QCOMPARE(curseur->orientation(), Qt::Horizontal);
    QCOMPARE(curseur->minimum(), -255);
    QCOMPARE(curseur->maximum(), 255);
    QCOMPARE(curseur->pageStep(), 5);
    QCOMPARE(curseur->singleStep(), 1);
    // The same point moves an enabled slider by one page step to 5, as clicSurLeCurseur checks;
    // here the disabled frame has to hold it at 0.
    QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() - 3, curseur->height() / 2));
    QCOMPARE(curseur->value(), 0);

    auto* message = Controle<QLineEdit>("Message");
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(message->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));
    QCOMPARE(taille->text(), QString());
    // The text boxes are for display: what is typed at them must be lost, so both texts are
    // compared again after the loop.
    for (QLineEdit* boite : {message, taille}) {
        QVERIFY(!boite->isEnabled());
        QTest::keyClicks(boite, QStringLiteral("x"));
    }
    QCOMPARE(message->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));
    QCOMPARE(taille->text(), QString());
    QCOMPARE(message->font().pointSizeF(), 9.75);
    QVERIFY(QFontInfo(message->font()).bold());
    QCOMPARE(taille->font().pointSizeF(), 12.0);
    QVERIFY(QFontInfo(taille->font()).bold());
    // The mask drops the vertical part of the alignment, which this check leaves open.
    QCOMPARE(taille->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // the message shows dark red though disabled
    QVERIFY(Montre(message, qRgb(192, 0, 0)));

    auto* etiquette = Controle<QLabel>("Label1");
    QCOMPARE(etiquette->text(), QStringLiteral("Taille de l'image (maxi 250 x 250)"));
    QVERIFY(etiquette->wordWrap());
    // the whole text, wrapped, stays inside the label's box
    const QRect boite = etiquette->contentsRect();
    // The rectangle returned grows past the one given when the wrapped text needs more room, so a
    // text too long or a font too large shows as not contained.
    const QRect texte = QFontMetrics(etiquette->font()).boundingRect(boite, Qt::TextWordWrap, etiquette->text());
    QVERIFY2(boite.contains(texte), qPrintable(QStringLiteral("text %1 x %2").arg(texte.width()).arg(texte.height())));

    auto* liste = Controle<QListWidget>("ListeFichier");
    // The list has the focus but no entry is chosen, which is what keeps the switches and the
    // slider disabled.
    QVERIFY(liste->selectedItems().isEmpty());
    QCOMPARE(QApplication::focusWidget(), liste);
    QCOMPARE(Ecart([](int, int) { return Gris; }), QString());
}

void DessinTest::disposition_data()
{
    // The tag of each row is also the object name the test looks up. An empty parent stands for
    // the window itself, and the place is relative to the parent: the slider at (8, 16) in a frame
    // at (256, 96) lies at (264, 112) in the window.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");

    QTest::newRow("Cadre") << "" << QRect(256, 96, 121, 57);
    QTest::newRow("Curseur") << "Cadre" << QRect(8, 16, 105, 33);
    QTest::newRow("CadreDessin") << "" << QRect(0, 32, 250, 250);
    QTest::newRow("ListeFichier") << "" << QRect(256, 0, 121, 84);
    QTest::newRow("Message") << "" << QRect(0, 288, 377, 25);
    QTest::newRow("Taille") << "" << QRect(96, 0, 153, 25);
    QTest::newRow("Bleu") << "" << QRect(256, 168, 121, 33);
    QTest::newRow("Vert") << "" << QRect(256, 208, 121, 33);
    QTest::newRow("Rouge") << "" << QRect(256, 248, 121, 33);
    QTest::newRow("Label1") << "" << QRect(8, 0, 89, 25);
}

void DessinTest::disposition()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);

    // The folder is left empty, as the places do not depend on any file.
    Dessin& dessin = Ouvre();
    auto* controle = Controle<QWidget>(QTest::currentDataTag());
    QCOMPARE(controle->parentWidget()->objectName(), parent);
    // The name alone could not tell the window from an unnamed widget put in between, as both
    // would give an empty string; this compares the widget itself.
    QCOMPARE(controle->parentWidget() == &dessin, parent.isEmpty());
    QCOMPARE(controle->geometry(), place);

    // nothing moves or scales when the window is resized
    for (const QSize taille : {QSize(600, 450), QSize(200, 150)}) {
        // One size is larger and one smaller than the layout. At 200 x 150 some controls fall
        // outside the window, and they must stay there rather than be squeezed into view.
        dessin.resize(taille);
        QCOMPARE(dessin.size(), taille);
        QCOMPARE(controle->geometry(), place);
    }
}

void DessinTest::ordreDeTabulation()
{
    Pose("a.bmp", Image(4, 4));
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");

    // at start the list is the only control that takes the focus
    QCOMPARE(QApplication::focusWidget(), liste);
    // With the other controls disabled the tab chain holds the list alone, so Tab comes back to
    // where it was.
    QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), liste);

    // once a file is chosen: the enabled controls in tab order, the label,
    // the text boxes, the frame and the drawing area passed over
    Choisit("a.bmp");
    QStringList parcours;
    // Five steps for a chain of five: the last one is back on the list, which shows that the chain
    // closes and skips nothing else on the way.
    for (int i = 0; i < 5; ++i) {
        // The key goes to whichever control has the focus at that moment, so each step starts
        // where the one before ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        parcours << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(parcours, (QStringList{"Curseur", "Rouge", "Vert", "Bleu", "ListeFichier"}));
}

void DessinTest::listeFiltreEtOrdre()
{
    // The suffixes differ in letter case on purpose, and the names are written in a mixed order,
    // so neither the listing nor the sorting can pass by luck.
    const QStringList listes = {
        "image10.bmp", "B.BMP",           "Zèbre.gif",  "été.bmp",  "image9.bmp", "photo.JPG",
        "a.bmp",       "avec espace.bmp", "-tiret.bmp", "etre.bmp", "Écran.Gif",
    };
    for (const QString& nom : listes)
        Pose(nom, Image(2, 3));
    // Names to leave out: another suffix, a hidden file, a name without a dot, a bitmap suffix
    // that is not the last one, and a near miss of .jpg.
    for (const char* nom : {"notes.txt", ".cache.bmp", "bmp", "a.bmp.txt", "a.jpeg"})
        Pose(nom, Image(2, 3));
    // This folder and the pipe below have a fitting suffix but are not regular files, so the name
    // alone does not get them listed.
    QVERIFY(QDir(dossier_->path()).mkdir("dossier.bmp"));
    QCOMPARE(::mkfifo(QFile::encodeName(dossier_->filePath("tube.bmp")).constData(), 0600), 0);

    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    QStringList vus;
    for (int i = 0; i < liste->count(); ++i)
        vus << liste->item(i)->text();
    // Letter case and accents do not decide the order at first: "Écran" comes before "été" as c is
    // before t, and "été" before "etre" as its third letter, é, goes before r. Digits count as
    // numbers, so image9 precedes image10.
    QCOMPARE(vus, (QStringList{"-tiret.bmp", "a.bmp", "avec espace.bmp", "B.BMP", "Écran.Gif", "été.bmp", "etre.bmp",
                               "image9.bmp", "image10.bmp", "photo.JPG", "Zèbre.gif"}));

    // names with accents, spaces or a leading dash open like any other
    auto* taille = Controle<QLineEdit>("Taille");
    for (const char* nom : {"été.bmp", "avec espace.bmp", "-tiret.bmp", "B.BMP"}) {
        Choisit(nom);
        QCOMPARE(taille->text(), QStringLiteral("2 x 3"));
    }

    // the folder was read once: a later file does not show up, and a removed
    // one stays listed and cannot be opened
    Pose("nouveau.bmp", Image(2, 3));
    QVERIFY(QFile::remove(dossier_->filePath("a.bmp")));
    QCOMPARE(liste->count(), vus.size());
    Choisit("a.bmp");
    // The size of the file opened before, 2 x 3, must not stay in the box when the next one cannot
    // be opened, and neither may its picture.
    QCOMPARE(taille->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    QCOMPARE(Ecart([](int, int) { return Gris; }), QString());
}

void DessinTest::dossierVide()
{
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    QCOMPARE(liste->count(), 0);
    // Neither a click on the bare viewport nor an arrow key has an entry to choose, so no pass may
    // run: the switches stay disabled and the start message stays in place.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(liste, Qt::Key_Down);
    QVERIFY(!Controle<QPushButton>("Bleu")->isEnabled());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));
}

void DessinTest::premierFichierEnNoir()
{
    Pose("a.bmp", Image(200, 150));
    Ouvre();
    Choisit("a.bmp");

    // No switch is on yet, so the first picture comes out black inside its 200 x 150 box, and the
    // box can be told from the grey around it.
    QCOMPARE(EcartImage(200, 150, {}), QString());
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(taille->text(), QStringLiteral("200 x 150"));
    // disabled, yet the size reads in the ordinary text colour, not greyed
    QVERIFY(Montre(taille, taille->palette().color(QPalette::Active, QPalette::Text).rgb()));
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    // The first choice of a file is what enables the switches and the frame; the slider follows
    // its frame.
    for (const char* nom : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(nom)->isEnabled(), nom);
    QVERIFY(Controle<QSlider>("Curseur")->isEnabled());
}

void DessinTest::premierFichierRefuse_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("taille");

    // QByteArray copies the bytes here, so the vector it is given can be a temporary that is gone
    // once the row is built.
    const auto enOctets = [](const std::vector<std::byte>& octets) {
        return QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size()));
    };
    // The length is given because the bytes hold zeros: read as a plain C string they would stop
    // at the first one.
    QTest::newRow("GIF") << "image.gif" << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13)
                         << "Ce n'est pas un fichier Bitmap"
                         << "";
    // One past the limit of 250, and the size box stays empty: a picture too large is refused
    // before its size is shown.
    QTest::newRow("251 wide") << "large.bmp" << enOctets(FabriqueBmp({.largeur = 251, .hauteur = 10}))
                              << "La largeur de l'image dépasse 250 pixels"
                              << "";
    QTest::newRow("251 high") << "haute.bmp" << enOctets(FabriqueBmp({.largeur = 10, .hauteur = 251}))
                              << "La hauteur de l'image dépasse 250 pixels"
                              << "";
    // This one is refused for its depth, not its size, so the size has already been shown and
    // stays in the box beside the message.
    QTest::newRow("8 bits") << "gris.bmp"
                            << enOctets(FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}))
                            << "Ce n'est pas un fichier Bitmap en couleurs 24 bits"
                            << "4 x 4";
}

void DessinTest::premierFichierRefuse()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(QString, message);
    QFETCH(QString, taille);

    QFile fichier(dossier_->filePath(nom));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(octets);
    fichier.close();
    Ouvre();
    Choisit(nom);

    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(Ecart([](int, int) { return Gris; }), QString());
    // A refusal counts as a choice all the same: the controls are enabled as they are after a
    // picture that could be drawn.
    for (const char* controle : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(controle)->isEnabled(), controle);

    // a switch still toggles, and its pass refuses the file the same way
    auto* rouge = Controle<QPushButton>("Rouge");
    QTest::mouseClick(rouge, Qt::LeftButton);
    QCOMPARE(rouge->text(), QStringLiteral("Enlever le rouge"));
    QCOMPARE(Controle<QLineEdit>("Message")->text(), message);
}

void DessinTest::chaqueChoixRecharge()
{
    Pose("a.bmp", Image(20, 10));
    Pose("b.bmp", Image(30, 10));
    Pose("c.bmp", Image(40, 10));
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    auto* taille = Controle<QLineEdit>("Taille");
    // Counts how often the list announces a choice. The size box alone would not do, as reading an
    // unchanged file twice shows the same text.
    QSignalSpy choix(qobject_cast<ListeDossier*>(liste), &ListeDossier::Choisi);

    Choisit("a.bmp");
    QCOMPARE(choix.count(), 1);
    QCOMPARE(taille->text(), QStringLiteral("20 x 10"));

    // the entry already chosen reads its file again
    Pose("a.bmp", Image(25, 10));
    Choisit("a.bmp");
    // No other entry was chosen in between, so this second announcement comes from the click
    // itself and not from a change of selection.
    QCOMPARE(choix.count(), 2);
    QCOMPARE(taille->text(), QStringLiteral("25 x 10"));
    QCOMPARE(EcartImage(25, 10, {}), QString());

    // Moving with the arrows chooses as a click does: from a.bmp to b.bmp, with its own pass.
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(choix.count(), 3);
    QCOMPARE(taille->text(), QStringLiteral("30 x 10"));

    Choisit("c.bmp");
    QCOMPARE(choix.count(), 4);
    QCOMPARE(taille->text(), QStringLiteral("40 x 10"));

    // a click beside the entries or a control-click keeps the choice
    const QPoint dessous(5, liste->viewport()->height() - 2);
    // Makes sure the three short rows leave room below them; a point on an entry would turn the
    // next click into a choice.
    QVERIFY(!liste->indexAt(dessous).isValid());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, dessous);
    QCOMPARE(choix.count(), 4);
    Choisit("c.bmp", Qt::ControlModifier);
    // The click with Control held is on an entry, so it reads the file once more; in many lists it
    // would take the entry out of the selection, which the next two lines rule out.
    QCOMPARE(choix.count(), 5);
    QCOMPARE(liste->selectedItems().size(), 1);
    QCOMPARE(liste->selectedItems().front()->text(), QStringLiteral("c.bmp"));
}

void DessinTest::interrupteur_data()
{
    QTest::addColumn<QString>("ajouter");
    QTest::addColumn<QString>("enlever");
    // The number only picks which of the three channels the test expects: 0 for red, 1 for green,
    // 2 for blue. The button itself is found by the row's tag.
    QTest::addColumn<int>("canal");

    QTest::newRow("Rouge") << "Ajouter le rouge"
                           << "Enlever le rouge" << 0;
    QTest::newRow("Vert") << "Ajouter le vert"
                          << "Enlever le vert" << 1;
    QTest::newRow("Bleu") << "Ajouter le bleu"
                          << "Enlever le bleu" << 2;
}

void DessinTest::interrupteur()
{
    QFETCH(QString, ajouter);
    QFETCH(QString, enlever);
    QFETCH(int, canal);

    Pose("a.bmp", Image(60, 40));
    Ouvre();
    Choisit("a.bmp");
    auto* bouton = Controle<QPushButton>(QTest::currentDataTag());

    // Just one of the three is true, so a switch wired to the wrong channel gives the wrong
    // colours and fails on the pixels even if its caption is right.
    const Canaux montre{.rouge = canal == 0, .vert = canal == 1, .bleu = canal == 2};
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(bouton->text(), enlever);
    QCOMPARE(EcartImage(60, 40, montre), QString());

    // The second click undoes the first: caption and picture are back to those of a file just
    // chosen.
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(bouton->text(), ajouter);
    QCOMPARE(EcartImage(60, 40, {}), QString());
}

// The switches keep the looks they were painted with and copy them after:
// each look, painted afresh or copied, is on screen what Qt paints for a
// plain button of the same caption, place and state.
void DessinTest::interrupteurPeintCommeQtLePeint()
{
    Pose("a.bmp", Image(60, 40));
    Dessin& dessin = Ouvre();
    Choisit("a.bmp");
    auto* rouge = Controle<QPushButton>("Rouge");
    auto* vert = Controle<QPushButton>("Vert");

    // A second window of the same size holds a plain QPushButton at the same place, so that a look
    // which depends on the position in the window comes out the same in both.
    QWidget temoin;
    temoin.resize(dessin.size());
    // Declared after its parent, so it is destroyed first and takes itself off the parent. In the
    // other order the parent would try to delete an object that lives on the stack.
    QPushButton modele(&temoin);
    modele.setGeometry(rouge->geometry());
    temoin.show();
    // The pixels are read from the window system's image of the window, which holds nothing useful
    // before the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&temoin));
    // what the window's own image holds where the button is
    const auto aLEcran = [](QPushButton& bouton) {
        // Paints at once instead of at the next turn of the event loop, so the grab that follows
        // sees the state that was just set.
        bouton.repaint();
        const QRect place = bouton.geometry();
        return bouton.screen()
            ->grabWindow(bouton.window()->winId(), place.x(), place.y(), place.width(), place.height())
            .toImage();
    };

    struct Etat {
        const char* nom;
        // Brings a button to this state from the one before it, not from scratch; it is applied to
        // the switch and to the plain button alike.
        std::function<void(QPushButton&)> pose;
    };
    // The states build on each other: "pressed, the other caption" is still held down from the
    // step before, and "released again" keeps that caption. A step put in or moved changes what
    // the later ones show. The last one ends enabled, released, in the default font and with the
    // first caption, which is where the next style starts.
    const Etat etats[] = {
        {"released", [](QPushButton& b) { b.setText(QStringLiteral("Ajouter le rouge")); }},
        {"pressed", [](QPushButton& b) { b.setDown(true); }},
        {"pressed, the other caption", [](QPushButton& b) { b.setText(QStringLiteral("Enlever le rouge")); }},
        {"released again", [](QPushButton& b) { b.setDown(false); }},
        {"disabled", [](QPushButton& b) { b.setEnabled(false); }},
        {"enabled, a bold face",
         [](QPushButton& b) {
             b.setEnabled(true);
             QFont gras = b.font();
             gras.setBold(true);
             b.setFont(gras);
         }},
        {"a caption of other widths", [](QPushButton& b) { b.setText(QStringLiteral("É &é ij WW")); }},
        {"the first caption again",
         [](QPushButton& b) {
             // An empty font drops the bold face and lets the button take the inherited font
             // again.
             b.setFont({});
             b.setText(QStringLiteral("Ajouter le rouge"));
         }},
    };
    // in each of Qt's own styles whose looks are kept
    for (const char* nomStyle : {"Fusion", "Windows"}) {
        // A widget does not own the style set on it, so this pointer keeps it alive for one turn
        // of the loop.
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(nomStyle)));
        QVERIFY2(style, nomStyle);
        rouge->setStyle(style.get());
        modele.setStyle(style.get());
        for (const Etat& etat : etats) {
            const QByteArray nom = QByteArray(nomStyle) + ", " + etat.nom;
            etat.pose(*rouge);
            etat.pose(modele);
            // Taken before the switch is painted; a null image would mean the grab itself failed,
            // which is told apart from a wrong look.
            const QImage attendu = aLEcran(modele);
            QVERIFY2(!attendu.isNull(), nom);
            QVERIFY2(aLEcran(*rouge) == attendu, nom);
            QVERIFY2(aLEcran(*rouge) == attendu, nom); // copied this time
        }
        // Both buttons let go of the style here, before the pointer that owns it goes at the end
        // of the turn.
        rouge->setStyle(nullptr);
        modele.setStyle(nullptr);
    }
    // two buttons in the same look each show their own
    vert->setText(rouge->text());
    // The plain button still has the look left by the last state, and the two switches have the
    // same size, so its image serves for the green one too.
    QVERIFY(aLEcran(*vert) == aLEcran(modele));
}

void DessinTest::clicSurLeCurseur()
{
    Pose("a.bmp", Image(60, 40));
    Ouvre();
    Choisit("a.bmp");
    auto* curseur = Controle<QSlider>("Curseur");
    auto* taille = Controle<QLineEdit>("Taille");
    // At value 0, the middle of -255 to 255, the thumb sits at the centre of the slider, so this
    // point is on it; piste is on the track near the right end.
    const QPoint milieu = curseur->rect().center();
    const QPoint piste(curseur->width() - 3, milieu.y());

    // a click on the track beside the thumb: one page step, then one pass
    QTest::mouseClick(curseur, Qt::LeftButton, {}, piste);
    QCOMPARE(curseur->value(), 5);
    // No channel is on, so the whole 60 x 40 box is the grey (5, 5, 5) and shows the brightness
    // alone.
    QCOMPARE(EcartImage(60, 40, {.luminosite = 5}), QString());

    // keyboard and wheel move the slider, but neither they nor a right
    // click read the file or apply the new value
    Pose("a.bmp", Image(70, 50));
    QTest::keyClick(curseur, Qt::Key_Right);
    QCOMPARE(curseur->value(), 6);
    // An angle of 120 is one notch of an ordinary wheel.
    QWheelEvent molette(QPointF(milieu), curseur->mapToGlobal(QPointF(milieu)), {}, QPoint(0, 120), Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(curseur, &molette);
    // Asks just for a change, since how far one notch moves a slider depends on the system's wheel
    // setting.
    QCOMPARE_NE(curseur->value(), 6);
    QTest::mouseClick(curseur, Qt::RightButton, {}, piste); // a button the slider does not use
    QTest::keyClick(curseur, Qt::Key_Home);
    QCOMPARE(curseur->value(), -255);
    QTest::keyClick(curseur, Qt::Key_End);
    QCOMPARE(curseur->value(), 255);
    // Fifty page steps of 5 take 250 off 255 and end at 5. The thumb is then near the centre
    // again, where the next click has to find it.
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(curseur, Qt::Key_PageDown);
    QCOMPARE(curseur->value(), 5);
    // The file on disk is 70 x 50 by now, so the old size still shown proves that none of these
    // gestures caused a pass.
    QCOMPARE(taille->text(), QStringLiteral("60 x 40"));
    QCOMPARE(EcartImage(60, 40, {.luminosite = 5}), QString());

    // a click on the thumb moves nothing, yet reads the file again
    QTest::mouseClick(curseur, Qt::LeftButton, {}, milieu);
    QCOMPARE(curseur->value(), 5);
    QCOMPARE(taille->text(), QStringLiteral("70 x 50"));
    QCOMPARE(EcartImage(70, 50, {.luminosite = 5}), QString());

    // a drag of the thumb applies its value when it ends, not before
    QSignalSpy clics(qobject_cast<Glissiere*>(curseur), &Glissiere::Clique);
    // Pressed, moved and released as separate events so that the state in the middle of the drag
    // can be checked.
    QTest::mousePress(curseur, Qt::LeftButton, {}, milieu);
    QTest::mouseMove(curseur, milieu + QPoint(20, 0));
    // How many units 20 pixels make depends on the style, so the value is read rather than
    // assumed, and the pixels are checked against it at the end.
    const int tiree = curseur->value();
    QVERIFY(tiree > 5);
    QCOMPARE(clics.count(), 0);
    // The thumb has moved but the picture still has brightness 5: the value of the slider and the
    // brightness last applied are two different things until the release.
    QCOMPARE(EcartImage(70, 50, {.luminosite = 5}), QString());
    QTest::mouseRelease(curseur, Qt::LeftButton, {}, milieu + QPoint(20, 0));
    QCOMPARE(clics.count(), 1);
    QCOMPARE(curseur->value(), tiree);
    QCOMPARE(EcartImage(70, 50, {.luminosite = tiree}), QString());
}

void DessinTest::reglagesGardesEntreFichiers()
{
    Pose("a.bmp", Image(60, 40));
    Pose("b.bmp", Image(35, 70));
    Ouvre();
    Choisit("a.bmp");
    auto* curseur = Controle<QSlider>("Curseur");
    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    QTest::mouseClick(Controle<QPushButton>("Bleu"), Qt::LeftButton);
    // Near the left end, so each click is a page step down: 0, then -5, then -10.
    const QPoint piste(2, curseur->height() / 2);
    QTest::mouseClick(curseur, Qt::LeftButton, {}, piste);
    QTest::mouseClick(curseur, Qt::LeftButton, {}, piste);
    QCOMPARE(curseur->value(), -10);
    // Green is off, and below 0 a hidden channel stays at 0. A stored red of 5 also ends at 0,
    // since 5 - 10 is clamped.
    const Canaux reglages{.rouge = true, .bleu = true, .luminosite = -10};
    QCOMPARE(EcartImage(60, 40, reglages), QString());

    QTest::keyClick(Controle<QListWidget>("ListeFichier"), Qt::Key_Down);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("35 x 70"));
    // The new file is drawn with the settings of the old one from its first pass, with no click on
    // a switch or the slider in between.
    QCOMPARE(EcartImage(35, 70, reglages), QString());
    QCOMPARE(Controle<QPushButton>("Rouge")->text(), QStringLiteral("Enlever le rouge"));
    QCOMPARE(Controle<QPushButton>("Vert")->text(), QStringLiteral("Ajouter le vert"));
    QCOMPARE(Controle<QPushButton>("Bleu")->text(), QStringLiteral("Enlever le bleu"));
    QCOMPARE(curseur->value(), -10);
}

void DessinTest::petiteApresGrande()
{
    Pose("a.bmp", Image(250, 250));
    Pose("b.bmp", Image(100, 100));
    Ouvre();
    Choisit("a.bmp");
    // This picture fills the drawing area to its edges, so no grey is left anywhere before the
    // small one comes.
    QCOMPARE(EcartImage(250, 250, {}), QString());
    QTest::mouseClick(Controle<QPushButton>("Vert"), Qt::LeftButton);
    QCOMPARE(EcartImage(250, 250, {.vert = true}), QString());

    Choisit("b.bmp");
    // Everything beyond 100 x 100 has to be grey again; a row or a column left from the large
    // picture would be reported here.
    QCOMPARE(EcartImage(100, 100, {.vert = true}), QString());
}

void DessinTest::surfaceSansFenetre()
{
    // The surface is tested by itself: it is the one test that neither writes a file nor opens a
    // window.
    SurfaceImage surface;
    QCOMPARE(surface.Image().size(), QSize(250, 250));
    QCOMPARE(surface.Point(0, 0), Gris);

    // the colour word lands in the image as the same red, green and blue
    surface.PosePoint(0, 0, Compose(1, 2, 3));
    // The corner opposite the first point, so both ends of the range are drawn, with three
    // different channel values so that a swap of channels shows.
    surface.PosePoint(249, 249, Compose(250, 128, 7));
    QCOMPARE(surface.Image().pixel(0, 0), qRgb(1, 2, 3));
    QCOMPARE(surface.Image().pixel(249, 249), qRgb(250, 128, 7));
    QCOMPARE(surface.Point(249, 249), Compose(250, 128, 7));

    // points outside the 250 x 250 area are dropped, wherever they fall
    const QImage avant = surface.Image().copy();
    // Several of these would fall on a real point if the position were taken as y * 250 + x: (250,
    // 0) gives 250, which is (0, 1), and (-1, 249) gives 62249, which is (249, 248). With INT_MAX
    // the product would overflow an int, so each coordinate has to be tested before any
    // arithmetic.
    const std::pair<int, int> dehors[] = {{-1, 0},   {0, -1},      {250, 0},     {0, 250},          {250, 250},
                                          {-1, 249}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const auto& [x, y] : dehors)
        surface.PosePoint(x, y, Compose(255, 0, 0));
    QCOMPARE(surface.Image(), avant);

    surface.Efface();
    // Two of the points were drawn above and one was not: clearing has to make them all the same
    // grey.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{249, 249}, std::pair{124, 7}})
        QCOMPARE(surface.Point(x, y), Gris);
}

void DessinTest::boitesLisibles_data()
{
    // The first column is the theme when the window is built and the second the one while it is
    // read; where they differ the palette changes under an open window.
    QTest::addColumn<bool>("sombreAvant");
    QTest::addColumn<bool>("sombreEnsuite");

    QTest::newRow("default theme") << false << false;
    QTest::newRow("dark theme before the window") << true << true;
    QTest::newRow("dark theme once open") << false << true;
    QTest::newRow("back to the default once open") << true << false;
}

// Both boxes read at 4.5 to 1 or better, by the colours they are drawn in,
// on a light theme and a dark one, set before the window or while it is open.
void DessinTest::boitesLisibles()
{
    QFETCH(bool, sombreAvant);
    QFETCH(bool, sombreEnsuite);

    // Made before the first setPalette, as it restores what it finds at this line.
    const ApplicationRendue rendue;
    // Kept apart so that the last row can go back to the default theme in the middle of the test.
    const QPalette claire = QApplication::palette();
    if (sombreAvant)
        QApplication::setPalette(Sombre());
    Pose("gris.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}));
    Ouvre();
    Choisit("gris.bmp"); // a refusal: both boxes hold a text
    // The palette is set again just in the two rows where the theme changes, so the other two
    // check what the window takes up while it is built.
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
    // Both boxes are disabled, so the colour their text is drawn in is that of the disabled group.
    const QColor texteTaille = taille->palette().color(QPalette::Disabled, QPalette::Text);
    QVERIFY(Montre(message, rougeSombre.rgb()));
    QVERIFY(Montre(taille, texteTaille.rgb()));
    // the size reads in the theme's ordinary text colour
    QCOMPARE(texteTaille, QApplication::palette().color(QPalette::Active, QPalette::Text));

    // The worst case is the message: dark red on the dark theme's (53, 53, 53) would read at about
    // 1.9 to 1, from luminances 0.112 and 0.036, so that box needs another background. The ratio
    // is taken from the painted background and not from the palette, which the drawing could
    // overrule.
    for (const auto& [boite, texte] : {std::pair{message, rougeSombre}, std::pair{taille, texteTaille}}) {
        const QColor fond = FondDessine(boite);
        const double rapport = Contraste(texte, fond);
        QVERIFY2(rapport >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4 to 1")
                                                .arg(boite->objectName(), texte.name(), fond.name())
                                                .arg(rapport, 0, 'f', 2)));
    }
    if (!sombreEnsuite) // where the theme's own background reads, the boxes keep it
        for (QLineEdit* boite : {message, taille})
            QCOMPARE(FondDessine(boite), QApplication::palette().color(QPalette::Disabled, QPalette::Base));
}

void DessinTest::nomsAccessibles_data()
{
    // The tag is the object name of the control. Each switch is announced by its caption, and the
    // slider by the title of the frame around it.
    QTest::addColumn<QString>("nom");

    QTest::newRow("ListeFichier") << "Fichiers du dossier";
    QTest::newRow("CadreDessin") << "Image choisie";
    QTest::newRow("Message") << "Message";
    QTest::newRow("Taille") << "Taille de l'image";
    QTest::newRow("Rouge") << "Ajouter le rouge";
    QTest::newRow("Vert") << "Ajouter le vert";
    QTest::newRow("Bleu") << "Ajouter le bleu";
    QTest::newRow("Cadre") << "Luminosité";
    QTest::newRow("Curseur") << "Luminosité";
}

// What a screen reader says when it lands on each control.
void DessinTest::nomsAccessibles()
{
    QFETCH(QString, nom);

    Ouvre();
    // Qt owns the object returned, so the test does not delete it.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(Controle<QWidget>(QTest::currentDataTag()));
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), nom);
}

// Names holding characters that would break the entry's line or show as
// nothing, and bytes that are no UTF-8: each entry reads on one line, no two
// read alike, and each opens the file of its exact bytes.
void DessinTest::nomsInvisibles()
{
    struct Cas {
        // A std::string because the name is a run of bytes: several of these are no valid UTF-8
        // and would not survive a trip through QString.
        std::string octets;
        // The entry's text as the list should show it, written in UTF-8; the raw strings keep each
        // backslash as one visible character.
        const char* lu;
    };
    const Cas cas[] = {
        {"nl\nx.bmp", R"(nl\nx.bmp)"},
        {"nl\\nx.bmp", R"(nl\\nx.bmp)"}, // a backslash and an n, not a newline
        {"tab\tx.bmp", R"(tab\tx.bmp)"},
        {"cr\rx.bmp", R"(cr\rx.bmp)"},
        {"soh\x01x.bmp", R"(soh\x01x.bmp)"},
        {"esc\x1bx.bmp", R"(esc\x1Bx.bmp)"},
        {"us\x1fx.bmp", R"(us\x1Fx.bmp)"},
        {"del\x7fx.bmp", R"(del\x7Fx.bmp)"},
        {"nel\xc2\x85x.bmp", R"(nel\u0085x.bmp)"}, // a C1 control
        {"nel\x85x.bmp", R"(nel\x85x.bmp)"},       // the same byte alone, no UTF-8
        {"nel\\x85x.bmp", R"(nel\\x85x.bmp)"},     // its escape, typed
        {"csi\xc2\x9bx.bmp", R"(csi\u009Bx.bmp)"},
        {"ff\xffx.bmp", R"(ff\xFFx.bmp)"},
        {"long\xc0\xafx.bmp", R"(long\xC0\xAFx.bmp)"},             // an overlong slash
        {"moitie\xed\xa0\x80x.bmp", R"(moitie\xED\xA0\x80x.bmp)"}, // half a surrogate pair
        {"coupe\xe2\x82.bmp", R"(coupe\xE2\x82.bmp)"},             // a sequence cut short
        {"ligne\xe2\x80\xa8x.bmp", R"(ligne\u2028x.bmp)"},
        {"rlo\xe2\x80\xaex.bmp", R"(rlo\u202Ex.bmp)"}, // turns what follows right to left
        {"zwsp\xe2\x80\x8bx.bmp", R"(zwsp\u200Bx.bmp)"},
        {"zwspx.bmp", "zwspx.bmp"},
        {"etiquette\xf3\xa0\x80\x81x.bmp", R"(etiquette\U000E0001x.bmp)"},
        {"été \xf0\x9f\x98\x80.bmp", "été \xf0\x9f\x98\x80.bmp"}, // printable, as it is
    };
    // the temporary folder removes only names it can spell: these go by their bytes
    struct Efface {
        std::vector<std::string> chemins;
        // Runs as the test function ends, passed or failed, and so before cleanup removes the
        // folder that has to be empty of these names by then.
        ~Efface()
        {
            for (const std::string& chemin : chemins)
                ::unlink(chemin.c_str());
        }
    } efface;
    int largeur = 0;
    for (const Cas& un : cas) {
        // The path is put together from bytes, without Pose, which takes a QString. It is noted
        // before the file is written, so even a partly written file gets removed.
        efface.chemins.push_back(QFile::encodeName(dossier_->path()).toStdString() + "/" + un.octets);
        // Each file gets its own width, 1 for the first case, 2 for the second and so on, so that
        // the size box later tells which file was opened.
        Ecrit(efface.chemins.back(), Image(++largeur, 1));
    }
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(liste->count(), static_cast<int>(std::size(cas)));

    // A set keeps equal texts once, so its size falls below the number of cases as soon as two
    // entries read alike.
    std::set<QString> lus;
    for (int i = 0; i < liste->count(); ++i) {
        const QString texte = liste->item(i)->text();
        lus.insert(texte);
        // These four categories hold the control characters, the invisible format characters and
        // the two separators that break a line.
        for (const QChar c : texte)
            QVERIFY2(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format
                         && c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph,
                     qPrintable(texte));
    }
    QCOMPARE(lus.size(), std::size(cas));

    // Starts again from 0 so that the widths run through the cases in the order in which the files
    // were written.
    largeur = 0;
    for (const Cas& un : cas) {
        const QString lu = QString::fromUtf8(un.lu);
        QVERIFY2(lus.count(lu), un.lu);
        Choisit(lu);
        // Clicked by its text, the entry opens the file whose width matches, so the way from the
        // text back to the bytes is right.
        QCOMPARE(taille->text(), QStringLiteral("%1 x 1").arg(++largeur));
        QCOMPARE(qobject_cast<ListeDossier*>(liste)->NomChoisi(), std::filesystem::path(un.octets));
    }
}

// A link is listed when it leads to a regular file, and opens that file.
void DessinTest::liensSymboliques()
{
    Pose("cible.bmp", Image(9, 4));
    QVERIFY(QDir(dossier_->path()).mkdir("dossier"));
    // The targets are relative, so they are looked up from the folder that holds the link. One
    // link leads to a file through another link, one to a folder and one to nothing.
    const std::pair<const char*, const char*> liens[] = {
        {"vers-fichier.bmp", "cible.bmp"},
        {"vers-dossier.bmp", "dossier"},
        {"vers-rien.bmp", "absent.bmp"},
        {"vers-lien.bmp", "vers-fichier.bmp"},
    };
    for (const auto& [lien, cible] : liens)
        QVERIFY(QFile::link(QString::fromLatin1(cible), dossier_->filePath(QString::fromLatin1(lien))));
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    QStringList vus;
    for (int i = 0; i < liste->count(); ++i)
        vus << liste->item(i)->text();
    // The link to the folder and the one with no target are left out in spite of their suffix; a
    // chain of two links still counts as a file.
    QCOMPARE(vus, (QStringList{"cible.bmp", "vers-fichier.bmp", "vers-lien.bmp"}));
    Choisit("vers-lien.bmp");
    // 9 x 4 is the size of cible.bmp, reached through both links.
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("9 x 4"));
}

// The list draws its rows as a list that measures every row does: as wide
// as its widest name, scrolled, chosen, at any place.
void DessinTest::aspectDeLaListe()
{
    QStringList noms;
    // Enough rows to need scrolling down; the names added after them differ in letter widths,
    // accents and length, which is where a wrong guess of a width would show.
    for (int i = 0; i < 60; ++i)
        noms << QStringLiteral("photo %1.bmp").arg(i);
    noms << "AVAWAY To Ty.bmp"
         << "une photo au nom bien trop long pour la liste.jpg"
         << "WWWWWWWWWWW.gif"
         << "été à la mer, Île-de-Ré.bmp"
         << "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii.bmp";
    for (const QString& nom : noms)
        Pose(nom, Image(1, 1));
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    // An ordinary QListWidget of the same size in the same window stands as the model. It lives on
    // the stack and goes at the end of the test, before cleanup deletes its parent.
    QListWidget temoin(dessin_.get());
    temoin.setGeometry(liste->geometry());
    // Filled from the list's own entries in their order, so the two differ in how they draw and
    // not in what they hold.
    for (int i = 0; i < liste->count(); ++i)
        temoin.addItem(liste->item(i)->text());
    // A child added to a window already on screen stays hidden until it is shown. It then covers
    // the real list, which does no harm as each widget is grabbed by itself.
    temoin.show();

    // The steps add up: row 62, one of the long names among the 65, is still chosen when the lists
    // are scrolled to the right and then to the bottom.
    const std::pair<const char*, std::function<void(QListWidget&)>> etapes[] = {
        {"as shown", [](QListWidget&) {}},
        {"an entry chosen", [](QListWidget& l) { l.setCurrentRow(62); }},
        {"scrolled to the right end",
         [](QListWidget& l) { l.horizontalScrollBar()->setValue(l.horizontalScrollBar()->maximum()); }},
        {"scrolled to the bottom", [](QListWidget& l) { l.scrollToBottom(); }},
    };
    for (const auto& [etape, fait] : etapes) {
        fait(*liste);
        fait(temoin);
        // The range of the scroll bar comes from the widest row, so equal maxima mean both lists
        // found the same width.
        QCOMPARE(liste->horizontalScrollBar()->maximum(), temoin.horizontalScrollBar()->maximum());
        // each drawn with the focus, as the window's list has it
        temoin.setFocus();
        const QImage attendu = temoin.grab().toImage();
        // Only one widget can have the focus, so each list takes it just before its own grab.
        liste->setFocus();
        QVERIFY2(liste->grab().toImage() == attendu, etape);
    }
}

void DessinTest::infobulle_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("aDroite"); // the list scrolled to its right end first
    QTest::addColumn<bool>("bulle");

    // a tag that Qt would draw if the tooltip took the name as rich text
    const QString longue = QStringLiteral("<b>une photo au nom bien trop long pour la liste.bmp");
    QTest::newRow("short name") << "a.bmp" << false << false;
    // The row is wider than the list even at the left end, so its right part is cut.
    QTest::newRow("long name") << longue << false << true;
    QTest::newRow("long name, scrolled to its end") << longue << true << true; // its start is cut
    // The list is scrolled because of the long name, which pushes the start of the short one out
    // of view, so the short one is cut as well.
    QTest::newRow("short name, scrolled past its start") << "a.bmp" << true << true;
}

// An entry that the list's edges cut shows its whole name, as plain text;
// one shown whole has no tooltip.
void DessinTest::infobulle()
{
    QFETCH(QString, nom);
    QFETCH(bool, aDroite);
    QFETCH(bool, bulle);

    // A tooltip left from the row before would make the check below pass or fail for the wrong
    // reason; hiding may take a moment, so the next line waits for it.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    Pose("a.bmp", Image(2, 2));
    // Written in each row, the short-name rows included, since it is what makes the list wide
    // enough to scroll.
    Pose(QStringLiteral("<b>une photo au nom bien trop long pour la liste.bmp"), Image(2, 2));
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    if (aDroite)
        liste->horizontalScrollBar()->setValue(liste->horizontalScrollBar()->maximum());
    const QList<QListWidgetItem*> elements = liste->findItems(nom, Qt::MatchExactly);
    QCOMPARE(elements.size(), 1);
    const QRect place = liste->visualItemRect(elements.front());
    // When the list is scrolled the entry starts left of the view and its left edge is negative:
    // -80 becomes 0, and the point is 5 pixels into the view.
    const QPoint point(std::max(place.left(), 0) + 5, place.center().y()); // on the part in view
    QVERIFY(liste->viewport()->rect().contains(point));
    // The event a resting mouse would cause is sent directly, so the test does not wait for the
    // tooltip delay.
    QHelpEvent aide(QEvent::ToolTip, point, liste->viewport()->mapToGlobal(point));
    QApplication::sendEvent(liste->viewport(), &aide);

    QCOMPARE(QToolTip::isVisible(), bulle);
    if (bulle) {
        // The tooltip is read back as rich text, the way Qt would draw it. If the name had gone in
        // unescaped, its tag would be taken for formatting and be missing from the plain text.
        QTextDocument texte;
        texte.setHtml(QToolTip::text());
        QCOMPARE(texte.toPlainText(), nom);
    }
    QToolTip::hideText();
}

// Laid out left to right whatever the application's direction: the
// slider's least value is at its left end.
void DessinTest::gaucheADroite()
{
    const ApplicationRendue rendue;
    // Set before the window is built, so the window would take this direction from the application
    // unless it fixes its own.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Eight files are more than the list can show at once, which brings up the vertical scroll bar
    // whose side is checked below.
    for (const char* nom : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "g.bmp", "h.bmp"})
        Pose(nom, Image(4, 4));
    Dessin& dessin = Ouvre();
    for (QWidget* controle : dessin.findChildren<QWidget*>())
        QVERIFY2(controle->isLeftToRight(), qPrintable(controle->objectName()));
    auto* liste = Controle<QListWidget>("ListeFichier");
    QVERIFY(liste->verticalScrollBar()->isVisible());
    // In a list laid out right to left the bar would sit on the left side.
    QVERIFY(liste->verticalScrollBar()->mapTo(liste, QPoint(0, 0)).x() > liste->width() / 2);

    Choisit("a.bmp");
    auto* curseur = Controle<QSlider>("Curseur");
    QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(2, curseur->height() / 2));
    // One page step down. With the slider mirrored, the same click at the left end would have gone
    // up to 5.
    QCOMPARE(curseur->value(), -5);
    QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() - 3, curseur->height() / 2));
    // The click at the other end takes the step back, which also puts the thumb at the centre,
    // where the drag has to pick it up.
    QCOMPARE(curseur->value(), 0);
    // the thumb dragged to the left end is at the least value
    const QPoint milieu = curseur->rect().center();
    QTest::mousePress(curseur, Qt::LeftButton, {}, milieu);
    // The pointer goes well past the left edge, so the value has to stop at the end of the range
    // whatever the width of the thumb.
    QTest::mouseMove(curseur, QPoint(-curseur->width(), milieu.y()));
    QTest::mouseRelease(curseur, Qt::LeftButton, {}, QPoint(-curseur->width(), milieu.y()));
    QCOMPARE(curseur->value(), -255);
}

// The entry of these exact bytes is chosen as a click would choose it.
void DessinTest::choisitNom()
{
    // The number is padded to two digits, n00.bmp to n39.bmp, and the width is one more than it,
    // so the size box names the file: n37.bmp is 38 wide.
    for (int i = 0; i < 40; ++i)
        Pose(QStringLiteral("n%1.bmp").arg(i, 2, 10, QChar(u'0')), Image(i + 1, 2));
    const std::string coupe = "ligne\ncoupee.bmp";
    // Written by its bytes because the name holds a real newline, which the list shows as a
    // backslash and an n.
    Ecrit(QFile::encodeName(dossier_->path()).toStdString() + "/" + coupe, Image(50, 5));
    Ouvre();
    auto* liste = qobject_cast<ListeDossier*>(Controle<QListWidget>("ListeFichier"));
    auto* taille = Controle<QLineEdit>("Taille");
    QSignalSpy choix(liste, &ListeDossier::Choisi);

    // The entry is far down a list of 41, so this also covers one that is out of view when it is
    // asked for.
    QVERIFY(liste->ChoisitNom("n37.bmp"));
    QCOMPARE(choix.count(), 1);
    QCOMPARE(taille->text(), QStringLiteral("38 x 2"));
    QCOMPARE(liste->selectedItems().size(), 1);
    QCOMPARE(liste->selectedItems().front()->text(), QStringLiteral("n37.bmp"));
    // The current entry is the one the keyboard starts from, and is kept apart from the selection;
    // both have to follow.
    QCOMPARE(liste->currentItem(), liste->selectedItems().front());
    const QRect place = liste->visualItemRect(liste->currentItem());
    // The whole row is inside the viewport, so the list scrolled to it.
    QVERIFY(place.top() >= 0 && place.bottom() < liste->viewport()->height());
    // No file was clicked before this, so the call enables the controls just as a first click
    // does.
    for (const char* nom : {"Rouge", "Vert", "Bleu", "Cadre"})
        QVERIFY2(Controle<QWidget>(nom)->isEnabled(), nom);
    QCOMPARE(EcartImage(38, 2, {}), QString());

    // the entry already chosen reads its file again, as a click on it does
    Pose("n37.bmp", Image(7, 7));
    QVERIFY(liste->ChoisitNom("n37.bmp"));
    QCOMPARE(choix.count(), 2);
    QCOMPARE(taille->text(), QStringLiteral("7 x 7"));

    // the keyboard goes on from the entry chosen
    QTest::keyClick(liste, Qt::Key_Down);
    // From n37.bmp the key leads to n38.bmp, whose width is 39. It is a choice too, the third,
    // which the next count relies on.
    QCOMPARE(taille->text(), QStringLiteral("39 x 2"));

    // a name is its bytes, not the way it reads
    QVERIFY(!liste->ChoisitNom("ligne\\ncoupee.bmp"));
    QCOMPARE(choix.count(), 3);
    // The real newline finds the entry that the typed escape just above did not, though the list
    // shows that very escape.
    QVERIFY(liste->ChoisitNom(coupe));
    QCOMPARE(choix.count(), 4);
    QCOMPARE(taille->text(), QStringLiteral("50 x 5"));
    QCOMPARE(liste->selectedItems().front()->text(), QStringLiteral("ligne\\ncoupee.bmp"));
}

void DessinTest::choisitNomAbsent_data()
{
    // The tag says why there is no such entry. Some of the names do exist in the folder but are
    // not listed, and "./a.bmp" leads to a listed file without being its name.
    QTest::addColumn<QByteArray>("nom");

    QTest::newRow("no such file") << QByteArray("absent.bmp");
    QTest::newRow("other suffix") << QByteArray("notes.txt");
    QTest::newRow("hidden") << QByteArray(".cache.bmp");
    QTest::newRow("folder") << QByteArray("dossier.bmp");
    QTest::newRow("other letter case") << QByteArray("A.BMP");
    QTest::newRow("part of a name") << QByteArray("a");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("with its folder") << QByteArray("./a.bmp");
}

// A name with no entry chooses nothing and leaves the window as it was.
void DessinTest::choisitNomAbsent()
{
    QFETCH(QByteArray, nom);

    Pose("a.bmp", Image(3, 3));
    Pose("notes.txt", Image(3, 3));
    Pose(".cache.bmp", Image(3, 3));
    QVERIFY(QDir(dossier_->path()).mkdir("dossier.bmp"));
    Ouvre();
    auto* liste = qobject_cast<ListeDossier*>(Controle<QListWidget>("ListeFichier"));
    // Set up after the window is open and before the first call, so a choice announced by a
    // refused name would be counted.
    QSignalSpy choix(liste, &ListeDossier::Choisi);

    // The length is passed along because a string_view need not end with a zero; an empty name
    // gives a view of length 0.
    QVERIFY(!liste->ChoisitNom(std::string_view(nom.constData(), static_cast<std::size_t>(nom.size()))));
    QCOMPARE(choix.count(), 0);
    QVERIFY(liste->selectedItems().isEmpty());
    QVERIFY(!Controle<QPushButton>("Bleu")->isEnabled());
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));

    // and once an entry is chosen, it stays chosen
    QVERIFY(liste->ChoisitNom("a.bmp"));
    // The same name is tried again with an entry chosen: it must neither clear the selection nor
    // cause another pass.
    QVERIFY(!liste->ChoisitNom(std::string_view(nom.constData(), static_cast<std::size_t>(nom.size()))));
    QCOMPARE(choix.count(), 1);
    QCOMPARE(liste->selectedItems().front()->text(), QStringLiteral("a.bmp"));
}

// A folder of every kind of bad file, some of them changed after the list
// was read: each click ends with its one message and nothing drawn but the
// rows the file holds, and then a good file draws exactly and the window
// still answers.
void DessinTest::fichiersAbimesPuisUnBon()
{
    // Rien leaves the file as it was listed; the others remove it, put a folder or a named pipe in
    // its place, or take away the right to read it.
    enum class Apres { Rien, Supprime, Dossier, Tube, Illisible }; // what happens once the list is read
    struct Abime {
        const char* nom;
        std::vector<std::byte> octets;
        Apres apres;
        const char* message;
        const char* taille;
        // 0 for a file that draws nothing, which then asks for a grey area; just the cut 77 x 50
        // file gives another number.
        int lignes = 0; // rows of the 77 x 50 picture that stay drawn, from the bottom
    };
    // Takes the bytes by value and so cuts a copy. The length has to be no larger than the
    // original, as resize would otherwise add zeros.
    const auto Coupe = [](std::vector<std::byte> octets, std::size_t longueur) {
        octets.resize(longueur);
        return octets;
    };
    const auto grande = FabriqueBmp({.largeur = 77, .hauteur = 50, .pixels = Bariole(77, 50)});
    const auto petite = Image(5, 3);
    auto decalee = petite;
    // The start of the pixels is stored in bytes 10 to 13, lowest byte first, so 0x10 in byte 12
    // adds 16 * 65,536. The file is far shorter than that, and no row can be read.
    decalee[12] = std::byte{0x10}; // pixels said to start at byte 1,048,576 + 54
    const char* const Inaccessible = "Impossible d'ouvrir le fichier";
    const char* const PasBitmap = "Ce n'est pas un fichier Bitmap";
    const char* const Incomplet = "Le fichier Bitmap est incomplet";
    // The size column follows how far the reading gets: empty when the signature or the dimensions
    // stop it, filled when a later check does. Forty bytes of header already hold 5 x 3, though
    // the header is cut. The last file keeps 54 bytes of headers, ten rows of 77 * 3 + 1 = 232
    // bytes and 100 bytes of an eleventh, so ten rows stay.
    const Abime abimes[] = {
        {"01-supprime.bmp", petite, Apres::Supprime, Inaccessible, ""},
        {"02-dossier.bmp", petite, Apres::Dossier, Inaccessible, ""},
        {"03-tube.bmp", petite, Apres::Tube, Inaccessible, ""},
        {"04-illisible.bmp", petite, Apres::Illisible, Inaccessible, ""},
        {"05-vide.bmp", {}, Apres::Rien, PasBitmap, ""},
        {"06-un-octet.bmp", Coupe(petite, 1), Apres::Rien, PasBitmap, ""},
        {"07-image.gif", {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}}, Apres::Rien, PasBitmap, ""},
        {"08-photo.jpg",
         {std::byte{0xFF}, std::byte{0xD8}, std::byte{0xFF}, std::byte{0xE0}},
         Apres::Rien,
         PasBitmap,
         ""},
        {"09-minuscules.bmp",
         FabriqueBmp({.largeur = 2, .hauteur = 2, .pixels = Bariole(2, 2), .signature = {'b', 'm'}}), Apres::Rien,
         PasBitmap, ""},
        {"10-signature.bmp", Coupe(petite, 2), Apres::Rien, Incomplet, ""},
        {"11-entete-coupe.bmp", Coupe(petite, 40), Apres::Rien, Incomplet, "5 x 3"},
        {"12-large.bmp", FabriqueBmp({.largeur = 251, .hauteur = 2}), Apres::Rien,
         "La largeur de l'image dépasse 250 pixels", ""},
        {"13-negative.bmp", FabriqueBmp({.largeur = -1, .hauteur = 2}), Apres::Rien,
         "La largeur de l'image est négative", ""},
        {"14-haute.bmp", FabriqueBmp({.largeur = 2, .hauteur = -251}), Apres::Rien,
         "La hauteur de l'image dépasse 250 pixels", ""},
        {"15-minimale.bmp", FabriqueBmp({.largeur = 2, .hauteur = INT_MIN}), Apres::Rien,
         "La hauteur de l'image dépasse 250 pixels", ""},
        {"16-8-bits.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}), Apres::Rien,
         "Ce n'est pas un fichier Bitmap en couleurs 24 bits", "4 x 4"},
        {"17-0118.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .pixels = Bariole(4, 4), .bits = 0x0118}), Apres::Rien,
         "Ce n'est pas un fichier Bitmap en couleurs 24 bits", "4 x 4"},
        {"18-compresse.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .pixels = Bariole(4, 4), .compression = 1}),
         Apres::Rien, "Ce n'est pas un fichier Bitmap non compressé", "4 x 4"},
        {"19-decalage.bmp", decalee, Apres::Rien, Incomplet, "5 x 3"},
        {"20-pixels-coupes.bmp", Coupe(grande, 54 + 10 * 232 + 100), Apres::Rien, Incomplet, "77 x 50", 10},
    };
    for (const Abime& abime : abimes)
        Pose(QString::fromUtf8(abime.nom), abime.octets);
    Pose("99-bonne.bmp", Image(60, 40));
    // Opened while all the files are still sound enough to be listed; the changes come after, so
    // the list holds entries that no longer match the disk.
    Ouvre();
    auto* liste = Controle<QListWidget>("ListeFichier");
    QCOMPARE(liste->count(), static_cast<int>(std::size(abimes)) + 1);

    for (const Abime& abime : abimes) {
        const QByteArray chemin = QFile::encodeName(dossier_->filePath(QString::fromUtf8(abime.nom)));
        // Each replacement removes the file first, since a folder or a pipe cannot be made under a
        // name already taken.
        switch (abime.apres) {
        case Apres::Rien: break;
        case Apres::Supprime: QVERIFY(QFile::remove(chemin)); break;
        case Apres::Dossier: QVERIFY(QFile::remove(chemin) && QDir().mkdir(chemin)); break;
        case Apres::Tube: QVERIFY(QFile::remove(chemin) && ::mkfifo(chemin.constData(), 0600) == 0); break;
        case Apres::Illisible: QCOMPARE(::chmod(chemin.constData(), 0), 0); break;
        }
    }
    // the first click enables the switches; with every channel shown, a
    // row drawn from a cut file shows its real colours
    Choisit(QString::fromUtf8(abimes[0].nom));
    // Each switch starts off, so one click apiece turns all three on, and the settings stay for
    // all the files that follow.
    for (const char* nom : {"Rouge", "Vert", "Bleu"})
        QTest::mouseClick(Controle<QPushButton>(nom), Qt::LeftButton);
    const Canaux tous{.rouge = true, .vert = true, .bleu = true};
    const std::vector<Couleur> grandeCouleurs = Bariole(77, 50);

    for (const Abime& abime : abimes) {
        const QString nom = QString::fromUtf8(abime.nom);
        {
            LectureRestreinte restreinte;
            // Root reads a file whatever its mode says, so a chmod to 0 does not make the opening
            // fail for it; when that power cannot be set aside the case is skipped with a warning.
            if (abime.apres == Apres::Illisible && !restreinte.Active()) {
                qWarning("%s passed over: this root cannot give up reading every file", abime.nom);
                continue;
            }
            Choisit(nom);
        }
        QVERIFY2(Controle<QLineEdit>("Message")->text() == QString::fromUtf8(abime.message), abime.nom);
        QVERIFY2(Controle<QLineEdit>("Taille")->text() == QString::fromUtf8(abime.taille), abime.nom);
        // Rows are stored from the bottom up, so ten rows read are y = 40 to 49. With 0 rows the
        // two tests on y cover the whole height and the area is grey. The row cut in the middle is
        // not drawn at all.
        const QString ecart = Ecart([&](int x, int y) {
            if (x >= 77 || y < 50 - abime.lignes || y >= 50)
                return Gris;
            return Filtre(grandeCouleurs[static_cast<std::size_t>(y * 77 + x)], tous);
        });
        QVERIFY2(ecart.isEmpty(), qPrintable(nom + ": " + ecart));
    }

    // After all the refusals the same window has to draw a good file whole, with the settings it
    // still holds and no message left behind.
    Choisit("99-bonne.bmp");
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("60 x 40"));
    QCOMPARE(EcartImage(60, 40, tous), QString());
    // One more pass shows that the controls still work: green goes off and the other two stay.
    QTest::mouseClick(Controle<QPushButton>("Vert"), Qt::LeftButton);
    QCOMPARE(EcartImage(60, 40, {.rouge = true, .bleu = true}), QString());
}

// A switch or slider click reads the file again: whatever it held at the
// previous pass, the window then shows only what it holds now; and a file
// that did not change shows the same again, its texts left untouched.
void DessinTest::chaquePasseMontreLeFichierTelQuIlEst()
{
    // What a file holds at one click, and what the window shows then: the
    // file's w x h Bariole picture, its `lignes` bottom rows drawn (top rows
    // for a file stored top row first), grey around.
    struct Version {
        std::vector<std::byte> octets;
        const char* message;
        const char* taille;
        // Left at 0 for a file that draws nothing; the comparison then expects grey at each point.
        int largeur = 0, hauteur = 0, lignes = 0;
        bool duHaut = false;
    };
    // A pass can be started by a switch or by the slider, and the cases are spread over both.
    enum class Clic { Rouge, Curseur };
    struct Cas {
        const char* nom;
        Version avant, apres; // apres without bytes: the file was removed
        Clic clic;
    };
    const auto grande = Image(77, 50);
    // Headers, ten full rows and 100 bytes of the next: 54 + 2320 + 100 = 2474 bytes.
    const auto coupee = std::vector<std::byte>(grande.begin(), grande.begin() + 54 + 10 * 232 + 100);
    const std::vector<std::byte> gif{std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}};
    const auto huitBits = FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256});
    const char* const Incomplet = "Le fichier Bitmap est incomplet";
    const char* const Pas24Bits = "Ce n'est pas un fichier Bitmap en couleurs 24 bits";
    const Version entiere{grande, "", "77 x 50", 77, 50, 50};
    const Version enPartie{coupee, Incomplet, "77 x 50", 77, 50, 10};
    // The size text is known but no picture is drawn, so the dimensions keep their default of 0.
    const Version refusee{huitBits, Pas24Bits, "4 x 4"};
    // A negative height stores the top row first, so a cut takes away the bottom of the picture
    // instead of its top.
    const auto renversee = FabriqueBmp({.largeur = 77, .hauteur = -50, .pixels = Bariole(77, 50)});
    const Version renverseeEntiere{renversee, "", "77 x 50", 77, 50, 50, true};
    // Seven rows and 5 bytes of the eighth, 54 + 1624 + 5 = 1683 bytes, so y = 0 to 6 stays drawn.
    const Version renverseeEnPartie{
        {renversee.begin(), renversee.begin() + 54 + 7 * 232 + 5}, Incomplet, "77 x 50", 77, 50, 7, true};
    const Version petite{Image(60, 40), "", "60 x 40", 60, 40, 40};
    // The pairs go both ways, from more to less and back, so something left from the previous pass
    // shows: rows of a larger picture, an old message or size, or the row order of the file
    // before. The unchanged pairs serve for the check on untouched texts.
    const Cas table[] = {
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

    // Each case has a window of its own, so the channels are off and the slider is at 0 at its
    // first click.
    for (const Cas& cas : table) {
        const QString nom = QStringLiteral("change.bmp");
        Pose(nom, cas.avant.octets);
        Ouvre();
        Choisit(nom);
        // Fetched after Ouvre, since the boxes of the case before went with their window.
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
                // For the cut 77 x 50 file the drawn rows start at 50 - 10 = 40; for one stored
                // top row first they are those above its number of rows.
                const bool dessinee = version.duHaut ? y < version.lignes : y >= version.hauteur - version.lignes;
                // The size is tested before the source is indexed, which also keeps a version of
                // size 0 from reading an empty vector.
                if (x >= version.largeur || y >= version.hauteur || !dessinee)
                    return Gris;
                return Filtre(source[static_cast<std::size_t>(y * version.largeur + x)], canaux);
            });
        };
        // At the first click no channel is on: rows that were read are black and the rest is grey,
        // so the two can still be told apart.
        const QString avant = Ecarts(cas.avant, {});
        QVERIFY2(avant.isEmpty(), qPrintable(QStringLiteral("%1, first click: %2").arg(cas.nom, avant)));

        // Known from the bytes themselves, so a case whose two versions are equal gets the extra
        // check without a flag in the table.
        const bool inchange = cas.apres.octets == cas.avant.octets;
        if (cas.apres.octets.empty())
            QVERIFY(QFile::remove(dossier_->filePath(nom)));
        else
            Pose(nom, cas.apres.octets);
        // Made after the first pass, so what they count comes from the second one alone.
        QSignalSpy messages(message, &QLineEdit::textChanged);
        QSignalSpy tailles(taille, &QLineEdit::textChanged);
        // Starts from the defaults of the new window; the one click below changes one setting,
        // here as in the window.
        Canaux canaux;
        if (cas.clic == Clic::Rouge) {
            QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
            canaux.rouge = true;
        } else {
            auto* curseur = Controle<QSlider>("Curseur");
            QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() - 3, curseur->height() / 2));
            // A click at the right end of the track is one page step from 0.
            canaux.luminosite = 5;
        }
        const QString apres = Ecarts(cas.apres, canaux);
        QVERIFY2(apres.isEmpty(), qPrintable(QStringLiteral("%1, second click: %2").arg(cas.nom, apres)));
        // the same text again is no change: the boxes are not touched
        if (inchange) {
            QVERIFY2(messages.isEmpty(), cas.nom);
            QVERIFY2(tailles.isEmpty(), cas.nom);
        }
        // The next case writes the same name again. When the file is already gone this does
        // nothing.
        QFile::remove(dossier_->filePath(nom));
    }
}

// The window opens its files in the folder it listed, wherever that folder
// is renamed or moved while it is open, and not in a new folder that took
// its old name.
void DessinTest::dossierDeplaceGardeSesFichiers()
{
    QDir racine(dossier_->path());
    QVERIFY(racine.mkdir("images"));
    Pose("images/a.bmp", Image(60, 40));
    Pose("images/b.bmp", Image(35, 70));
    Ouvre("images");
    Choisit("a.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("60 x 40"));

    QVERIFY(racine.mkdir("ailleurs"));
    // The folder that the window listed goes on existing under another name and in another parent,
    // with its files in it.
    QVERIFY(racine.rename("images", "ailleurs/renomme"));
    // A new folder takes the old path, with files of the same names but 20 x 10 in size, so a
    // window that went by the path would show that size.
    QVERIFY(racine.mkdir("images"));
    Pose("images/a.bmp", Image(20, 10));
    Pose("images/b.bmp", Image(20, 10));

    // The file already chosen is read once more, by a click on a switch, after the move.
    QTest::mouseClick(Controle<QPushButton>("Vert"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("60 x 40"));
    QCOMPARE(EcartImage(60, 40, {.vert = true}), QString());
    // This file was not opened before the move, so the window cannot have kept anything of it but
    // its name.
    Choisit("b.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("35 x 70"));
    QCOMPARE(EcartImage(35, 70, {.vert = true}), QString());
}

// A listed picture replaced by a named pipe that a program waits to write
// into: the click refuses it without opening it, so the writer stays
// waiting, and the window goes on.
void DessinTest::tubeALaPlaceDUnFichier()
{
    Pose("a.bmp", Image(60, 40));
    Pose("b.bmp", Image(35, 70));
    Ouvre();
    // Another file is chosen first, so that a text or a picture of it left on screen after the
    // refusal would show.
    Choisit("b.bmp");
    QVERIFY(QFile::remove(dossier_->filePath("a.bmp")));
    // Opening a named pipe for writing waits until some program opens it for reading. If the
    // window opened it, even for a moment, the writer would be let through.
    TubeEnAttente tube(QFile::encodeName(dossier_->filePath("a.bmp")).toStdString());
    QVERIFY(tube.Pret());

    Choisit("a.bmp");
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QString());
    QCOMPARE(Ecart([](int, int) { return Gris; }), QString());
    // The switch starts a second pass on the same entry, which has to refuse the pipe as well,
    // before the writer is looked at.
    QTest::mouseClick(Controle<QPushButton>("Rouge"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    // Checked after both passes, so either of them would be caught opening the pipe.
    QVERIFY(!tube.Ouvert());

    Choisit("b.bmp");
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QString());
    // Red was switched on while the pipe was chosen, and that setting counts for the next file.
    QCOMPARE(EcartImage(35, 70, {.rouge = true}), QString());
}

// Passes of every outcome leave no file open behind them.
void DessinTest::descripteursConstants()
{
    const auto entiere = Image(77, 50);
    Pose("entiere.bmp", entiere);
    // The first 1000 bytes hold the headers and four rows, 54 + 4 * 232 = 982, so the pass draws
    // part of the picture before the end of the file stops it.
    Pose("coupee.bmp", std::vector<std::byte>(entiere.begin(), entiere.begin() + 1000));
    Pose("refusee.bmp", FabriqueBmp({.largeur = 4, .hauteur = 4, .bits = 8, .couleursPalette = 256}));
    Pose("image.gif", {std::byte{'G'}, std::byte{'I'}, std::byte{'F'}, std::byte{'8'}});
    Pose("supprimee.bmp", entiere);
    Pose("dossier.bmp", entiere);
    Pose("tube.bmp", entiere);
    // what the toolkit opens for its first window stays open, so count from a second one
    Ouvre();
    // The first window is gone before the count, so the number belongs to no window at all and can
    // be compared with the one at the very end.
    dessin_.reset();
    const int avant = DescripteursOuverts();
    Ouvre();
    // These three files change after the list was read, so their entries remain and lead to
    // nothing, to a folder and to a pipe.
    QVERIFY(QFile::remove(dossier_->filePath("supprimee.bmp")));
    QVERIFY(QFile::remove(dossier_->filePath("dossier.bmp")) && QDir(dossier_->path()).mkdir("dossier.bmp"));
    QVERIFY(QFile::remove(dossier_->filePath("tube.bmp")));
    QCOMPARE(::mkfifo(QFile::encodeName(dossier_->filePath("tube.bmp")).constData(), 0600), 0);

    auto* liste = Controle<QListWidget>("ListeFichier");
    auto* curseur = Controle<QSlider>("Curseur");
    // Each of the 7 entries gets three passes: one from choosing it, one from a switch and one
    // from a click on the slider's thumb, 21 in a round.
    const auto Tour = [&] {
        for (int i = 0; i < liste->count(); ++i) {
            Choisit(liste->item(i)->text());
            QTest::mouseClick(Controle<QPushButton>("Bleu"), Qt::LeftButton);
            QTest::mouseClick(curseur, Qt::LeftButton, {}, curseur->rect().center());
        }
    };
    Tour();
    // Taken after a full round, so anything opened once and kept from then on is already in the
    // number and is not mistaken for a leak.
    const int ouverts = DescripteursOuverts();
    for (int i = 0; i < 3; ++i)
        Tour();
    // Three more rounds are 63 passes; one file left open by any kind of pass would raise the
    // count each time round.
    QCOMPARE(DescripteursOuverts(), ouverts);
    // the window holds its folder open, and closes it with itself
    dessin_.reset();
    QCOMPARE(DescripteursOuverts(), avant);
}

// Makes the main function, which creates the application and runs the slots. The moc file is
// included below because a class with Q_OBJECT declared in a source file needs its generated code
// in that same unit.
QTEST_MAIN(DessinTest)
#include "DessinTest.moc"
