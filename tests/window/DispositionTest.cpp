/*
 * Opens the real window on a temporary folder and compares its controls with fixed expectations:
 * geometry, texts, fonts, focus order, accessible names and direction. A test first puts its files
 * in the folder with Pose, then calls Ouvre, and only after that looks controls up by object name
 * with Controle, which needs the open window. In the table-driven tests the row's tag is itself
 * that object name, so renaming a row changes which control is tested.
 */
#include "tests/window/EssaiFenetre.h"
#include "window/Dessin.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

// The window's layout and the state it starts in: where each control sits, what
// it reads and lets through before a file is chosen, and in which order.
class DispositionTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each row of a table, so every
    // row starts with an empty folder and no window.
    void init() { Prepare(); }
    void cleanup() { Range(); }

    void etatDeDepart();
    void disposition_data();
    void disposition();
    void ordreDeTabulation();
    void nomsAccessibles_data();
    void nomsAccessibles();
    void gaucheADroite();
};

void DispositionTest::etatDeDepart()
{
    // One picture is in the folder before the window opens, so an entry exists to be chosen; with
    // an empty list, finding nothing chosen would prove nothing.
    Pose("a.bmp", Image(4, 4));
    Dessin& dessin = Ouvre();

    QCOMPARE(dessin.windowTitle(), QStringLiteral("BitMap 24 bits 250 x 250"));
    // 313 is exactly the bottom edge of Message (288 + 25); 381 leaves 4 points beyond the right
    // edge of the list and buttons (256 + 121 = 377).
    QCOMPARE(dessin.size(), QSize(381, 313));
    const Qt::WindowFlags drapeaux = dessin.windowFlags();
    QVERIFY(drapeaux & Qt::WindowCloseButtonHint);
    QVERIFY(drapeaux & Qt::WindowSystemMenuHint);
    QVERIFY(!(drapeaux & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(drapeaux & Qt::WindowMaximizeButtonHint));
    QVERIFY(dessin.minimumSize() != dessin.maximumSize());

    // "Ajouter" is the caption of a colour that is off; a switch that took the click below would
    // read "Enlever" instead.
    const std::pair<const char*, const char*> boutons[] = {
        {"Rouge", "Ajouter le rouge"}, {"Vert", "Ajouter le vert"}, {"Bleu", "Ajouter le bleu"}};
    for (const auto& [nom, legende] : boutons) {
        auto* bouton = Controle<QPushButton>(nom);
        QVERIFY2(!bouton->isEnabled(), nom);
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
    // A click 3 points from the right end is on the track, where an enabled slider would go up one
    // page step, to 5; the disabled frame must keep it at 0.
    QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() - 3, curseur->height() / 2));
    QCOMPARE(curseur->value(), 0);

    auto* message = Controle<QLineEdit>("Message");
    auto* taille = Controle<QLineEdit>("Taille");
    QCOMPARE(message->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));
    QCOMPARE(taille->text(), QString());
    for (QLineEdit* boite : {message, taille}) {
        QVERIFY(!boite->isEnabled());
        QTest::keyClicks(boite, QStringLiteral("x"));
    }
    QCOMPARE(message->text(), QStringLiteral("Choisissez un fichier .bmp couleurs 24 bits..."));
    QCOMPARE(taille->text(), QString());
    QCOMPARE(message->font().pointSizeF(), 9.75);
    // QFontInfo describes the font actually used, not the one asked for, so this also fails if no
    // bold face was found.
    QVERIFY(QFontInfo(message->font()).bold());
    QCOMPARE(taille->font().pointSizeF(), 12.0);
    QVERIFY(QFontInfo(taille->font()).bold());
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    QCOMPARE(taille->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // the message shows dark red though disabled
    QVERIFY(Montre(message, qRgb(192, 0, 0)));

    auto* etiquette = Controle<QLabel>("Label1");
    QCOMPARE(etiquette->text(), QStringLiteral("Taille de l'image (maxi 250 x 250)"));
    QVERIFY(etiquette->wordWrap());
    // the whole text, wrapped, stays inside the label's box
    const QRect boite = etiquette->contentsRect();
    // The rectangle returned grows past the box when the wrapped text does not fit, which is what
    // the next check detects.
    const QRect texte = QFontMetrics(etiquette->font()).boundingRect(boite, Qt::TextWordWrap, etiquette->text());
    QVERIFY2(boite.contains(texte), qPrintable(QStringLiteral("text %1 x %2").arg(texte.width()).arg(texte.height())));

    auto* liste = Controle<QListView>("ListeFichier");
    QVERIFY(Choisies(*liste).isEmpty());
    QCOMPARE(QApplication::focusWidget(), liste);
    QCOMPARE(EcartGris(), QString());
}

// An empty parent stands for the window itself. Places are in the parent's coordinates: Curseur at
// 8,16 inside Cadre at 256,96 stands at 264,112 in the window.
void DispositionTest::disposition_data()
{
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

void DispositionTest::disposition()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);

    Dessin& dessin = Ouvre();
    auto* controle = Controle<QWidget>(QTest::currentDataTag());
    QCOMPARE(controle->parentWidget()->objectName(), parent);
    // The name alone would let through any parent without a name; this ties the empty name to the
    // window and to nothing else.
    QCOMPARE(controle->parentWidget() == &dessin, parent.isEmpty());
    QCOMPARE(controle->geometry(), place);

    // nothing moves or scales when the window is resized
    for (const QSize taille : {QSize(600, 450), QSize(200, 150)}) {
        dessin.resize(taille);
        // Makes sure the window really took the size: a minimum size would hold back 200 x 150,
        // and the unchanged geometry would then prove less.
        QCOMPARE(dessin.size(), taille);
        QCOMPARE(controle->geometry(), place);
    }
}

void DispositionTest::ordreDeTabulation()
{
    Pose("a.bmp", Image(4, 4));
    // Listed for its name, but its bytes are not a bitmap's, so choosing it draws nothing.
    Pose("b.bmp", Octets("GIF89a"));
    Ouvre();
    auto* liste = Controle<QListView>("ListeFichier");

    // at start the list is the only control that takes the focus
    QCOMPARE(QApplication::focusWidget(), liste);
    QTest::keyClick(liste, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), liste);

    // once a picture is drawn: the enabled controls in tab order, the
    // drawing area among them, the label, the text boxes and the frame
    // passed over
    Choisit("a.bmp");
    QStringList parcours;
    // The click left the focus on the list, so six presses go once round and the last one shows
    // the cycle closing there. Each key goes to whichever control has the focus by then.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        parcours << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(parcours, (QStringList{"CadreDessin", "Curseur", "Rouge", "Vert", "Bleu", "ListeFichier"}));

    // a file that draws nothing: the area is passed over again
    Choisit("b.bmp");
    parcours.clear();
    // One press fewer than before, as the drawing area has left the cycle; the slider and switches
    // stay in it though nothing is drawn.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        parcours << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(parcours, (QStringList{"Curseur", "Rouge", "Vert", "Bleu", "ListeFichier"}));
}

// The switches are named by their captions at start, and the slider, which has no text of its own,
// by its frame's title.
void DispositionTest::nomsAccessibles_data()
{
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
void DispositionTest::nomsAccessibles()
{
    QFETCH(QString, nom);

    Ouvre();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(Controle<QWidget>(QTest::currentDataTag()));
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), nom);
}

// Laid out left to right whatever the application's direction: the
// slider's least value is at its left end.
void DispositionTest::gaucheADroite()
{
    // Must come before the direction is changed, since it keeps the one to give back; its
    // destructor does so even when a failed check leaves the test early.
    const ApplicationRendue rendue;
    // Set before Ouvre, so that the window is built under the right-to-left direction it has to
    // resist.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Enough names to overflow a list 84 points high, so that its scroll bar shows and its side
    // can be checked.
    for (const char* nom : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "g.bmp", "h.bmp"})
        Pose(nom, Image(4, 4));
    Dessin& dessin = Ouvre();
    // The search goes down through all levels, so the slider inside its frame is checked too.
    for (QWidget* controle : dessin.findChildren<QWidget*>())
        QVERIFY2(controle->isLeftToRight(), qPrintable(controle->objectName()));
    auto* liste = Controle<QListView>("ListeFichier");
    QVERIFY(liste->verticalScrollBar()->isVisible());
    QVERIFY(liste->verticalScrollBar()->mapTo(liste, QPoint(0, 0)).x() > liste->width() / 2);

    // The slider takes no click until a picture is chosen.
    Choisit("a.bmp");
    auto* curseur = Controle<QSlider>("Curseur");
    // One page step down from 0 gives -5, and the click at the other end brings it back to 0. A
    // mirrored slider would go to +5 here.
    QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(2, curseur->height() / 2));
    QCOMPARE(curseur->value(), -5);
    QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() - 3, curseur->height() / 2));
    QCOMPARE(curseur->value(), 0);
    // the thumb dragged to the left end is at the least value
    const QPoint milieu = curseur->rect().center();
    // At 0, midway between -255 and 255, the thumb is under the centre, so this press takes hold
    // of it; it relies on the click before having brought the value back to 0.
    QTest::mousePress(curseur, Qt::LeftButton, {}, milieu);
    // A whole width left of the slider, well past the end of its track, so the value has to stop
    // at the minimum.
    QTest::mouseMove(curseur, QPoint(-curseur->width(), milieu.y()));
    QTest::mouseRelease(curseur, Qt::LeftButton, {}, QPoint(-curseur->width(), milieu.y()));
    QCOMPARE(curseur->value(), -255);
}

QTEST_MAIN(DispositionTest)
#include "DispositionTest.moc"
