#include "tests/window/EssaiFenetre.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// How the user answers each dialog as it comes: the name typed into the
// file dialog ("" gives up, "/" takes the folder shown), and « Oui » to the
// question.
struct Reponses {
    QStringList noms;
    int dialogues = 0;
};
Q_DECLARE_METATYPE(Qt::Key)

// The focus given back to the window and its control once each of Qt's own
// dialogs closes, on a real X server under a window manager
// (sous-openbox.sh), which on its own at times leaves no window active.
class FocusApresDialogueTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void focusRendu_data();
    void focusRendu();

private:
    // Answers the modal dialog on top once the window manager has made it active.
    void Repond();
    Reponses reponses_;
};

void FocusApresDialogueTest::init()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("only a window manager on X loses the focus; sous-openbox.sh runs this test");
    Prepare();
    Pose("mire.bmp", Image(5, 3));
    Pose("autre.bmp", Image(5, 3));
    reponses_ = {};
}

void FocusApresDialogueTest::cleanup()
{
    Range();
}

void FocusApresDialogueTest::Repond()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isActiveWindow())
        return;
    ++reponses_.dialogues;
    if (auto* dialogue = qobject_cast<QFileDialog*>(modal)) {
        const QString nom = reponses_.noms.isEmpty() ? QString() : reponses_.noms.takeFirst();
        if (nom.isEmpty()) {
            dialogue->reject();
        } else if (nom == QLatin1String("/")) {
            for (QPushButton* bouton : dialogue->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
                if (bouton->text().contains(QStringLiteral("dossier")))
                    bouton->click();
        } else {
            auto* champ = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            champ->selectAll();
            QTest::keyClicks(champ, nom);
            QTest::keyClick(champ, Qt::Key_Return);
        }
    } else if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
        if (QAbstractButton* oui = boite->button(QMessageBox::Yes))
            oui->click();
        else
            boite->accept();
    }
}

void FocusApresDialogueTest::focusRendu_data()
{
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<int>("dialogues"); // how many the user answers
    QTest::addColumn<int>("essais");

    QTest::newRow("save given up") << Qt::Key_S << QStringList{""} << 1 << 1;
    QTest::newRow("save, « Oui » to replace a file") << Qt::Key_S << QStringList{"autre.bmp"} << 2 << 10;
    QTest::newRow("save failed, then given up") << Qt::Key_S << QStringList{"parti/x.bmp", ""} << 3 << 1;
    QTest::newRow("open given up") << Qt::Key_O << QStringList{""} << 1 << 1;
    QTest::newRow("open a folder") << Qt::Key_O << QStringList{"/"} << 1 << 1;
}

void FocusApresDialogueTest::focusRendu()
{
    QFETCH(Qt::Key, touche);
    QFETCH(QStringList, noms);
    QFETCH(int, dialogues);
    QFETCH(int, essais);

    Ouvre();
    auto* liste = Controle<QWidget>("ListeFichier");
    // each answer posted apart: answering the file dialog may open a box
    // within it, and a timer does not fire again while its slot runs
    QTimer garde;
    connect(&garde, &QTimer::timeout, this,
            [this] { QMetaObject::invokeMethod(this, &FocusApresDialogueTest::Repond, Qt::QueuedConnection); });
    garde.start(20);
    int rendus = 0;
    for (int essai = 0; essai < essais; ++essai) {
        Choisit(QStringLiteral("mire.bmp"));
        liste->setFocus();
        QTRY_VERIFY(dessin_->isActiveWindow());
        reponses_ = {.noms = noms};
        QTest::keyClick(dessin_->windowHandle(), touche, Qt::ControlModifier);
        QCOMPARE(reponses_.dialogues, dialogues);
        // the window manager's own moves come after the dialog has gone
        if (QTest::qWaitFor([&] { return dessin_->isActiveWindow() && QApplication::focusWidget() == liste; }, 2000))
            ++rendus;
        else
            dessin_->activateWindow(); // as Alt+Tab would, for the next try
    }
    qInfo("the focus back on the list after %d of %d tries", rendus, essais);
    QCOMPARE(rendus, essais);
}

QTEST_MAIN(FocusApresDialogueTest)
#include "FocusApresDialogueTest.moc"
