#include "tests/window/EssaiFenetre.h"
#include "window/Luminosite.h"
#include "window/controles/Glissiere.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>

// What a user without a mouse does to the slider and the switches, on the
// keyboard or through a screen reader, against what a click does.
class ClavierTest final : public QObject, EssaiFenetre {
    Q_OBJECT

public:
    enum class Geste { Touche, Tenue, Molette, Action, Valeur };
    Q_ENUM(Geste)

private slots:
    void init();
    void cleanup();

    void gesteSurLeCurseur_data();
    void gesteSurLeCurseur();
    void modeDEmploiDuCurseur();
    void toucheSurUnInterrupteur_data();
    void toucheSurUnInterrupteur();
};

void ClavierTest::init()
{
    Prepare();
    Pose("a.bmp", Image(4, 3));
    Ouvre();
    Choisit("a.bmp");
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("4 x 3"));
}

void ClavierTest::cleanup()
{
    Range();
}

void ClavierTest::gesteSurLeCurseur_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::addColumn<int>("valeur"); // the slider's value after the gesture
    QTest::addColumn<bool>("passe");
    QTest::addColumn<QString>("astuce"); // the tip by the thumb once it moved, its value not applied

    // every row starts on the slider moved to 3 with the arrow keys
    QTest::newRow("Right") << Geste::Touche << Qt::Key_Right << Qt::KeyboardModifiers() << 4 << false
                           << "+4 — Entrée pour appliquer";
    QTest::newRow("Left") << Geste::Touche << Qt::Key_Left << Qt::KeyboardModifiers() << 2 << false
                          << "+2 — Entrée pour appliquer";
    QTest::newRow("Up") << Geste::Touche << Qt::Key_Up << Qt::KeyboardModifiers() << 4 << false
                        << "+4 — Entrée pour appliquer";
    QTest::newRow("Down") << Geste::Touche << Qt::Key_Down << Qt::KeyboardModifiers() << 2 << false
                          << "+2 — Entrée pour appliquer";
    QTest::newRow("Page Up") << Geste::Touche << Qt::Key_PageUp << Qt::KeyboardModifiers() << 8 << false
                             << "+8 — Entrée pour appliquer";
    QTest::newRow("Page Down") << Geste::Touche << Qt::Key_PageDown << Qt::KeyboardModifiers() << -2 << false
                               << "-2 — Entrée pour appliquer";
    QTest::newRow("Home") << Geste::Touche << Qt::Key_Home << Qt::KeyboardModifiers() << -255 << false
                          << "-255 — Entrée pour appliquer";
    QTest::newRow("End") << Geste::Touche << Qt::Key_End << Qt::KeyboardModifiers() << 255 << false
                         << "+255 — Entrée pour appliquer";
    QTest::newRow("wheel") << Geste::Molette << Qt::Key_unknown << Qt::KeyboardModifiers() << 6 << false
                           << "+6 — Entrée pour appliquer";
    QTest::newRow("value set by a screen reader")
        << Geste::Valeur << Qt::Key_unknown << Qt::KeyboardModifiers() << 20 << false << "+20 — Entrée pour appliquer";
    QTest::newRow("Return") << Geste::Touche << Qt::Key_Return << Qt::KeyboardModifiers() << 3 << true << QString();
    QTest::newRow("Enter on the keypad") << Geste::Touche << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                         << 3 << true << QString();
    QTest::newRow("Return held down") << Geste::Tenue << Qt::Key_Return << Qt::KeyboardModifiers() << 3 << true
                                      << QString();
    QTest::newRow("Space") << Geste::Touche << Qt::Key_Space << Qt::KeyboardModifiers() << 3 << true << QString();
    QTest::newRow("Ctrl+Return") << Geste::Touche << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 3
                                 << false << QString();
    QTest::newRow("screen reader's press")
        << Geste::Action << Qt::Key_unknown << Qt::KeyboardModifiers() << 3 << true << QString();
}

// Only a click applies the slider's value: one pass, at the value it stands
// at. Every other gesture only moves it, and the file is not read again.
void ClavierTest::gesteSurLeCurseur()
{
    QFETCH(Geste, geste);
    QFETCH(Qt::Key, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    QFETCH(int, valeur);
    QFETCH(bool, passe);
    QFETCH(QString, astuce);

    auto* curseur = Controle<Glissiere>("Curseur");
    auto* taille = Controle<QLineEdit>("Taille");
    curseur->setFocus();
    QVERIFY(curseur->hasFocus());
    QWindow* fenetre = dessin_->windowHandle();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(fenetre, Qt::Key_Right);
    QCOMPARE(curseur->value(), 3);
    QCOMPARE(QToolTip::text(), QStringLiteral("+3 — Entrée pour appliquer"));
    QCOMPARE(Luminosite, 0);
    Pose("a.bmp", Image(5, 2)); // a pass now shows the new size
    QSignalSpy clics(curseur, &Glissiere::Clique);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(curseur);
    QVERIFY(accessible);
    switch (geste) {
    case Geste::Touche: QTest::keyClick(fenetre, touche, modificateurs); break;
    case Geste::Tenue: // the key's first press, then two that the keyboard repeats
        for (const bool repetee : {false, true, true}) {
            QKeyEvent appui(QEvent::KeyPress, touche, modificateurs, QString(), repetee);
            QApplication::sendEvent(curseur, &appui);
        }
        QTest::keyRelease(fenetre, touche, modificateurs);
        break;
    case Geste::Molette: {
        const QPointF milieu = curseur->rect().center();
        QWheelEvent molette(milieu, curseur->mapToGlobal(milieu), {}, QPoint(0, 120), Qt::NoButton, {},
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(curseur, &molette);
        break;
    }
    case Geste::Action:
        QVERIFY(accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Geste::Valeur:
        QVERIFY(accessible->valueInterface());
        accessible->valueInterface()->setCurrentValue(20);
        break;
    }

    QCOMPARE(curseur->value(), valeur);
    QCOMPARE(accessible->valueInterface()->currentValue().toInt(), valeur);
    if (!astuce.isEmpty())
        QCOMPARE(QToolTip::text(), astuce);
    QCOMPARE(clics.count(), passe ? 1 : 0);
    QCOMPARE(Luminosite, passe ? 3 : 0);
    QCOMPARE(taille->text(), passe ? QStringLiteral("5 x 2") : QStringLiteral("4 x 3"));
    // every channel removed: the picture is the grey of the brightness alone
    QCOMPARE(Montre(Controle<QWidget>("CadreDessin"), passe ? qRgb(3, 3, 3) : qRgb(0, 0, 0)), true);

    // moved off the value applied and back onto it, the tip says so
    curseur->setFocus();
    curseur->setValue(3);
    QTest::keyClick(fenetre, Qt::Key_Right);
    QCOMPARE(QToolTip::text(), QStringLiteral("+4 — Entrée pour appliquer"));
    QTest::keyClick(fenetre, Qt::Key_Left);
    QCOMPARE(QToolTip::text(), passe ? QStringLiteral("+3") : QStringLiteral("+3 — Entrée pour appliquer"));
}

// What the slider tells of itself: how to use it, and the action that clicks it.
void ClavierTest::modeDEmploiDuCurseur()
{
    auto* curseur = Controle<Glissiere>("Curseur");
    const QString mode = QStringLiteral("Les flèches choisissent une luminosité, Entrée l'applique à l'image");
    QCOMPARE(curseur->toolTip(), mode);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(curseur);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Slider);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Luminosité"));
    QCOMPARE(accessible->text(QAccessible::Description), mode);
    QVERIFY(accessible->valueInterface());
    QCOMPARE(accessible->valueInterface()->minimumValue().toInt(), -255);
    QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), 255);
    QCOMPARE(accessible->valueInterface()->minimumStepSize().toInt(), 1);
    QVERIFY(accessible->actionInterface());
    QCOMPARE(accessible->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    QCOMPARE(accessible->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QStringLiteral("Return")});

    // while the frame is disabled, the action clicks no more than the mouse
    auto* cadre = Controle<QWidget>("Cadre");
    QSignalSpy clics(curseur, &Glissiere::Clique);
    cadre->setEnabled(false);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clics.count(), 0);
}

void ClavierTest::toucheSurUnInterrupteur_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::addColumn<QString>("focus");   // the switch that has the focus after the key
    QTest::addColumn<QString>("legende"); // the caption of the one the key started on

    // a press as Space's, on the switch that has the focus
    QTest::newRow("Space") << "Rouge" << Qt::Key_Space << Qt::KeyboardModifiers() << "Rouge"
                           << "Enlever le rouge";
    QTest::newRow("Return") << "Rouge" << Qt::Key_Return << Qt::KeyboardModifiers() << "Rouge"
                            << "Enlever le rouge";
    QTest::newRow("Enter on the keypad") << "Vert" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                         << "Vert"
                                         << "Enlever le vert";
    QTest::newRow("Ctrl+Return") << "Bleu" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << "Bleu"
                                 << "Ajouter le bleu";
    // the switches drawn top to bottom: Bleu, Vert, Rouge
    QTest::newRow("Up on Rouge") << "Rouge" << Qt::Key_Up << Qt::KeyboardModifiers() << "Vert"
                                 << "Ajouter le rouge";
    QTest::newRow("Up on Vert") << "Vert" << Qt::Key_Up << Qt::KeyboardModifiers() << "Bleu"
                                << "Ajouter le vert";
    QTest::newRow("Up on Bleu, the top one") << "Bleu" << Qt::Key_Up << Qt::KeyboardModifiers() << "Bleu"
                                             << "Ajouter le bleu";
    QTest::newRow("Down on Bleu") << "Bleu" << Qt::Key_Down << Qt::KeyboardModifiers() << "Vert"
                                  << "Ajouter le bleu";
    QTest::newRow("Down on Vert") << "Vert" << Qt::Key_Down << Qt::KeyboardModifiers() << "Rouge"
                                  << "Ajouter le vert";
    QTest::newRow("Down on Rouge, the bottom one") << "Rouge" << Qt::Key_Down << Qt::KeyboardModifiers() << "Rouge"
                                                   << "Ajouter le rouge";
    QTest::newRow("Left") << "Vert" << Qt::Key_Left << Qt::KeyboardModifiers() << "Vert"
                          << "Ajouter le vert";
    QTest::newRow("Right") << "Vert" << Qt::Key_Right << Qt::KeyboardModifiers() << "Vert"
                           << "Ajouter le vert";
}

// Return and Enter press a switch as Space does, with one pass; the arrows
// go to the switch drawn above or below, and no further.
void ClavierTest::toucheSurUnInterrupteur()
{
    QFETCH(QString, depart);
    QFETCH(Qt::Key, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    QFETCH(QString, focus);
    QFETCH(QString, legende);

    auto* bouton = Controle<QPushButton>(depart.toLatin1().constData());
    const QString avant = bouton->text();
    bouton->setFocus(Qt::TabFocusReason);
    QVERIFY(bouton->hasFocus());
    Pose("a.bmp", Image(5, 2)); // a pass now shows the new size

    QTest::keyClick(dessin_->windowHandle(), touche, modificateurs);

    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(bouton->text(), legende);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(),
             legende != avant ? QStringLiteral("5 x 2") : QStringLiteral("4 x 3"));
}

QTEST_MAIN(ClavierTest)
#include "ClavierTest.moc"
