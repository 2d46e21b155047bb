#include "dossier/ModeleNoms.h"
#include "dossier/NomsDossier.h"
#include "dossier/SuiviDossier.h"
#include "tests/picture/DroitsRestreints.h"
#include "tests/window/EssaiFenetre.h"
#include "tests/window/LecteurPresent.h"
#include "window/liste/ListeDossier.h"

#include <QAccessible>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QUrl>

// Qt's own tests turn its accessibility on in the same way: a platform
// without a screen reader sends no event otherwise.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One event as a screen reader gets it.
struct Evenement {
    QAccessible::Event type;
    QPointer<QObject> objet;
    int enfant;  // the entry of a list, or -1
    QString nom; // the name of what it names, at that moment
};

std::vector<Evenement>& Evenements()
{
    static std::vector<Evenement> evenements;
    return evenements;
}

// Objects whose parent does not have them where they say they stand.
QStringList& Egares()
{
    static QStringList egares;
    return egares;
}

// The objects that events named, by the id a screen reader asks for them by.
QSet<QAccessible::Id>& Nommes()
{
    static QSet<QAccessible::Id> ids;
    return ids;
}

// Those still kept under their id that are no longer valid: a screen reader
// asking for one of them makes Qt say "Accessible invalid" on standard
// error, as often as it asks.
QStringList Invalides()
{
    QStringList invalides;
    for (const QAccessible::Id id : std::as_const(Nommes()))
        if (QAccessibleInterface* objet = QAccessible::accessibleInterface(id); objet && !objet->isValid())
            invalides << QStringLiteral("role %1, id %2").arg(objet->role()).arg(id);
    return invalides;
}

// Every event, and what a screen reader asks of its object at once: where
// it stands among its parent's children.
void Recoit(QAccessibleEvent* event)
{
    QAccessibleInterface* objet = event->accessibleInterface();
    if (objet)
        Nommes().insert(QAccessible::uniqueId(objet));
    Evenements().push_back(
        {event->type(), event->object(), event->child(), objet ? objet->text(QAccessible::Name) : QString()});
    // a tip is a window of its own, which the application does not list
    // yet as it shows: no part of the window's tree; nor is a popup menu,
    // which Qt's application never lists among its windows
    const bool fenetreAPart = objet
                              && (objet->role() == QAccessible::ToolTip || objet->role() == QAccessible::PopupMenu);
    QAccessibleInterface* parent = objet && !fenetreAPart ? objet->parent() : nullptr;
    if (!parent)
        return;
    const int rang = parent->indexOfChild(objet);
    if (rang < 0 || parent->child(rang) != objet)
        Egares() << QStringLiteral("%1 (role %2) at %3 in %4")
                        .arg(objet->text(QAccessible::Name))
                        .arg(objet->role())
                        .arg(rang)
                        .arg(parent->text(QAccessible::Name));
}

} // namespace

// What a screen reader is told as the window changes, event by event: only
// where the focus is, every change a user sees once, and a tree that stays
// the list's model through rows added, removed, read again and the folder
// deleted.
class EvenementsLecteurTest final : public QObject, EssaiFenetre {
    Q_OBJECT

public:
    enum class Changement { F5, F5FichierChange, F5ChoisiParti, Ajout, ChoisiEnleve, Cent, Depot, DossierSupprime };
    Q_ENUM(Changement)
    enum class Geste {
        ChoisiDeuxFois,
        EspaceDeuxFois,
        Entree,
        EntreeClavier,
        Action,
        Clic,
        CurseurDeuxFois,
        FichierChange,
        FichierRefuse
    };
    Q_ENUM(Geste)
    enum class GesteCroix { DeuxFoisDroite, Bord, Espace, Tenue, TenueSansRepetition, Menu };
    Q_ENUM(GesteCroix)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void focusResteAilleurs_data();
    void focusResteAilleurs();
    void tabulationDitLeChoix();
    void entreesApresUnParcours_data();
    void entreesApresUnParcours();
    void lecteurRevenu();
    void apresDisparition_data();
    void apresDisparition();
    void avisDeChaqueGeste_data();
    void avisDeChaqueGeste();
    void avisSansFocusDeplace();
    void avisPassagers_data();
    void avisPassagers();
    void ouvrirDitLImage();
    void choisiIllisible();
    void croixDite_data();
    void croixDite();

private:
    fs::path Dossier() const { return fs::path(QFile::encodeName(Chemin("suivi")).toStdString()); }
    void PoseIci(const QString& nom, const std::vector<std::byte>& octets) { Pose("suivi/" + nom, octets); }
    QListView* Liste() { return Controle<QListView>("ListeFichier"); }
    // Waits for the watch's next news, taken in by the window on return.
    // The events of the list's focus, and the notices shown, since the last Oublie.
    QList<int> FocusDansLaListe();
    QStringList Avis(const char* notice = "AvisLecteur");
    void Oublie()
    {
        Evenements().clear();
        Egares().clear();
    }
};

void EvenementsLecteurTest::initTestCase()
{
    QAccessible::installUpdateHandler(Recoit);
    QAccessible::installRootObjectHandler([](QObject*) {});
    QVERIFY(LecteurPresent(true));
}

void EvenementsLecteurTest::init()
{
    // what Qt says when its tree and a model disagree
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QAccessible|indexOfChild|Fix my children")));
    Prepare();
    QVERIFY(QDir(dossier_->path()).mkpath("suivi"));
    QVERIFY(QDir(dossier_->path()).mkpath("ailleurs"));
    PoseIci("a.bmp", Image(4, 3));
    PoseIci("b.bmp", Image(2, 2));
    PoseIci("c.bmp", Image(3, 1));
    Ouvre("suivi").CommenceSuivi();
    QVERIFY(dessin_->findChild<SuiviDossier*>());
    Oublie();
}

void EvenementsLecteurTest::cleanup()
{
    dessin_.reset();
    // nor once the window is gone
    QCOMPARE(Invalides(), QStringList{});
    Oublie();
    Range();
}

QList<int> EvenementsLecteurTest::FocusDansLaListe()
{
    QList<int> entrees;
    for (const Evenement& evenement : Evenements())
        if (evenement.type == QAccessible::Focus && evenement.objet == Liste())
            entrees << evenement.enfant;
    return entrees;
}

QStringList EvenementsLecteurTest::Avis(const char* nom)
{
    QStringList avis;
    auto* notice = Controle<QWidget>(nom);
    for (const Evenement& evenement : Evenements())
        if (evenement.type == QAccessible::ObjectShow && evenement.objet == notice)
            avis << evenement.nom;
    return avis;
}

void EvenementsLecteurTest::focusResteAilleurs_data()
{
    QTest::addColumn<Changement>("changement");
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QString>("taille");
    QTest::addColumn<QStringList>("avis"); // the notices shown

    QTest::newRow("F5") << Changement::F5 << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "2 x 2" << QStringList{};
    QTest::newRow("F5, the chosen file changed")
        << Changement::F5FichierChange << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "6 x 5" << QStringList{"6 x 5"};
    QTest::newRow("F5, the chosen file gone")
        << Changement::F5ChoisiParti << QStringList{"a.bmp", "c.bmp"} << "" << QStringList{};
    QTest::newRow("followed: a name added")
        << Changement::Ajout << QStringList{"a.bmp", "ab.bmp", "b.bmp", "c.bmp"} << "2 x 2" << QStringList{};
    QTest::newRow("followed: the chosen removed")
        << Changement::ChoisiEnleve << QStringList{"a.bmp", "c.bmp"} << "" << QStringList{};
    QTest::newRow("followed: 100 names at once") << Changement::Cent << QStringList{} << "2 x 2" << QStringList{};
    QTest::newRow("a drop of another folder") << Changement::Depot << QStringList{"d.bmp"} << "" << QStringList{};
    QTest::newRow("followed: the folder deleted")
        << Changement::DossierSupprime << QStringList{} << "" << QStringList{};
}

// With the focus on a switch, nothing that the program changes in the list
// tells a screen reader that the list has the focus, nor moves it; the
// entry chosen before stays the current one.
void EvenementsLecteurTest::focusResteAilleurs()
{
    QFETCH(Changement, changement);
    QFETCH(QStringList, entrees);
    QFETCH(QString, taille);
    QFETCH(QStringList, avis);

    Choisit("b.bmp");
    auto* rouge = Controle<QPushButton>("Rouge");
    rouge->setFocus(Qt::TabFocusReason);
    QVERIFY(rouge->hasFocus());
    QCoreApplication::processEvents();
    Oublie();

    QWindow* fenetre = dessin_->windowHandle();
    switch (changement) {
    case Changement::F5: QTest::keyClick(fenetre, Qt::Key_F5); break;
    case Changement::F5FichierChange:
        dessin_->findChild<SuiviDossier*>()->blockSignals(true); // as if not followed
        PoseIci("b.bmp", Image(6, 5));
        QTest::keyClick(fenetre, Qt::Key_F5);
        break;
    case Changement::F5ChoisiParti:
        dessin_->findChild<SuiviDossier*>()->blockSignals(true);
        fs::remove(Dossier() / "b.bmp");
        QTest::keyClick(fenetre, Qt::Key_F5);
        break;
    case Changement::Ajout:
        PoseIci("ab.bmp", Image(1, 1));
        AttendNouvelles();
        break;
    case Changement::ChoisiEnleve:
        fs::remove(Dossier() / "b.bmp");
        AttendNouvelles();
        break;
    case Changement::Cent:
        for (int i = 0; i < 100; ++i)
            PoseIci(QStringLiteral("n%1.bmp").arg(i, 3, 10, QLatin1Char('0')), Image(1, 1));
        QTRY_COMPARE(Entrees().size(), 103);
        entrees = Entrees();
        break;
    case Changement::Depot: {
        Pose("ailleurs/d.bmp", Image(5, 5));
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(Chemin("ailleurs"))});
        const QPoint point = Controle<QWidget>("CadreDessin")->geometry().center();
        QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(dessin_.get(), &entree);
        QDropEvent depot(point, Qt::CopyAction, &donnees, Qt::LeftButton, {});
        QApplication::sendEvent(dessin_.get(), &depot);
        QVERIFY(depot.isAccepted());
        break;
    }
    case Changement::DossierSupprime:
        fs::remove_all(Dossier());
        QTRY_VERIFY(Entrees().isEmpty());
        break;
    }
    QCoreApplication::processEvents();

    QCOMPARE(Entrees(), entrees);
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QVERIFY(rouge->hasFocus());
    QCOMPARE(FocusDansLaListe(), QList<int>{});
    QCOMPARE(Avis(), avis);
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
    if (!taille.isEmpty())
        QCOMPARE(Liste()->currentIndex().data().toString(), QStringLiteral("b.bmp"));
}

// Tab into the list tells its current entry, the chosen one, after the list.
void EvenementsLecteurTest::tabulationDitLeChoix()
{
    Choisit("c.bmp");
    Controle<QPushButton>("Bleu")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Oublie();
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_Tab);
    QVERIFY(Liste()->hasFocus());
    QCoreApplication::processEvents();

    QVERIFY(!Evenements().empty());
    const auto dernier = std::find_if(Evenements().rbegin(), Evenements().rend(),
                                      [](const Evenement& e) { return e.type == QAccessible::Focus; });
    QVERIFY(dernier != Evenements().rend());
    QCOMPARE(dernier->objet, QPointer<QObject>(Liste()));
    QCOMPARE(dernier->enfant, 2);
    QCOMPARE(dernier->nom, QStringLiteral("c.bmp"));
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
}

// A screen reader that quits, while the list changes, then starts again:
// each entry it asks the list for is one of the rows as they now stand,
// none an entry kept from before for a row gone.
void EvenementsLecteurTest::lecteurRevenu()
{
    Choisit("c.bmp"); // its entry made for the screen reader, and the two before it
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(Liste());
    QVERIFY(liste);
    for (int i = 0; i < liste->childCount(); ++i)
        QVERIFY(liste->child(i));
    QVERIFY(!LecteurPresent(false));
    fs::remove(Dossier() / "a.bmp");
    AttendNouvelles();
    PoseIci("d.bmp", Image(1, 1));
    AttendNouvelles();
    QVERIFY(LecteurPresent(true));

    QCOMPARE(Entrees(), (QStringList{"b.bmp", "c.bmp", "d.bmp"}));
    QStringList entrees;
    for (int i = 0; i < liste->childCount(); ++i) {
        QAccessibleInterface* entree = liste->child(i);
        QVERIFY(entree && entree->isValid());
        Nommes().insert(QAccessible::uniqueId(entree));
        entrees << entree->text(QAccessible::Name);
    }
    QCOMPARE(entrees, Entrees());
    QCOMPARE(Invalides(), QStringList{});
}

void EvenementsLecteurTest::entreesApresUnParcours_data()
{
    QTest::addColumn<QString>("vient"); // a picture made, if any
    QTest::addColumn<QString>("part");  // a picture deleted, if any
    QTest::addColumn<bool>("relu");     // the folder read again, as F5 does
    QTest::addColumn<bool>("grand");    // ten thousand more names

    QTest::newRow("a row before the others") << "0.bmp" << QString() << false << true;
    QTest::newRow("the first row gone") << QString() << "a.bmp" << false << true;
    QTest::newRow("one in the middle for another") << "bb.bmp"
                                                   << "b.bmp" << false << true;
    QTest::newRow("read again") << "0.bmp"
                                << "c.bmp" << true << true;
    QTest::newRow("a row before the others, few names") << "0.bmp" << QString() << false << false;
    QTest::newRow("one in the middle for another, few names") << "bb.bmp"
                                                              << "b.bmp" << false << false;
}

// Once a screen reader has asked for every entry, as Orca does when the list
// takes the focus, each entry asked for by its place after rows came or went
// is the row now there, named as it. In a large list, a change lets go of
// what Qt made for each entry walked through, which Qt would otherwise move
// one by one at every row that comes or goes; in a small one, the object of
// the entry the screen reader stands on stays that entry's, which it reads
// again without moving (Orca's "Where am I").
void EvenementsLecteurTest::entreesApresUnParcours()
{
    QFETCH(QString, vient);
    QFETCH(QString, part);
    QFETCH(bool, relu);
    QFETCH(bool, grand);

    if (grand) // the names the list holds, those on the disk among them
        qobject_cast<ListeDossier*>(Liste())->Modele().Remplace(
            NomsDossier([](const std::function<void(std::string_view)>& recoit) {
                for (const char* nom : {"a.bmp", "b.bmp", "c.bmp"})
                    recoit(nom);
                for (int i = 0; i < 10000; ++i)
                    recoit("z" + std::to_string(i) + ".bmp");
            }));
    QCOMPARE(Liste()->model()->rowCount(), grand ? 10003 : 3);
    Liste()->setCurrentIndex(Liste()->model()->index(0, 0));
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(Liste());
    QVERIFY(liste);
    QList<QAccessible::Id> parcourues;
    for (int i = 0; i < liste->childCount(); ++i) {
        QCOMPARE(liste->child(i)->role(), QAccessible::ListItem);
        parcourues << QAccessible::uniqueId(liste->child(i));
    }
    const QAccessible::Id surCourante = parcourues.front();
    if (!vient.isEmpty())
        PoseIci(vient, Image(1, 1));
    if (!part.isEmpty())
        fs::remove(Dossier() / part.toStdString());
    if (relu)
        QTest::keyClick(dessin_->windowHandle(), Qt::Key_F5);
    else
        AttendNouvelles();

    if (grand) {
        for (const QAccessible::Id id : parcourues)
            QVERIFY(QAccessible::accessibleInterface(id) == nullptr);
    } else {
        QAccessibleInterface* courante = QAccessible::accessibleInterface(surCourante);
        QVERIFY(courante);
        QCOMPARE(courante->text(QAccessible::Name), Liste()->currentIndex().data().toString());
    }
    QCOMPARE(liste->childCount(), Liste()->model()->rowCount());
    for (int i = 0; i < liste->childCount(); ++i) {
        QAccessibleInterface* entree = liste->child(i);
        QVERIFY(entree);
        QCOMPARE(entree->text(QAccessible::Name), Liste()->model()->index(i, 0).data().toString());
        QCOMPARE(liste->indexOfChild(entree), i);
    }
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
}

void EvenementsLecteurTest::apresDisparition_data()
{
    QTest::addColumn<QString>("parti");
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("taille");
    QTest::addColumn<bool>("avis"); // told by a notice, the focus staying on the entry

    // the current entry is then the one that took the gone one's place
    QTest::newRow("Home on the first") << "a.bmp" << Qt::Key_Home << "b.bmp"
                                       << "2 x 2" << true;
    QTest::newRow("Up on the first") << "a.bmp" << Qt::Key_Up << "b.bmp"
                                     << "2 x 2" << true;
    QTest::newRow("Down to the next") << "a.bmp" << Qt::Key_Down << "c.bmp"
                                      << "3 x 1" << false;
    QTest::newRow("End on the last") << "c.bmp" << Qt::Key_End << "b.bmp"
                                     << "2 x 2" << true;
    QTest::newRow("Down on the last") << "c.bmp" << Qt::Key_Down << "b.bmp"
                                      << "2 x 2" << true;
    QTest::newRow("Page Up to the first") << "c.bmp" << Qt::Key_PageUp << "a.bmp"
                                          << "4 x 3" << false;
}

// Once the chosen entry has gone, the keys choose as at any other time,
// the entry they stay on too, and what it shows is told.
void EvenementsLecteurTest::apresDisparition()
{
    QFETCH(QString, parti);
    QFETCH(Qt::Key, touche);
    QFETCH(QString, choisi);
    QFETCH(QString, taille);
    QFETCH(bool, avis);

    Choisit(parti);
    QVERIFY(Liste()->hasFocus());
    fs::remove(Dossier() / parti.toStdString());
    AttendNouvelles();
    QCOMPARE(Choisies(*Liste()), QStringList{});
    QCoreApplication::processEvents();
    Oublie();

    QTest::keyClick(dessin_->windowHandle(), touche);
    QCOMPARE(Choisies(*Liste()), QStringList{choisi});
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), taille);
    QCOMPARE(Avis(), avis ? QStringList{taille} : QStringList{});
    QCOMPARE(FocusDansLaListe().isEmpty(), avis);
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
}

void EvenementsLecteurTest::avisDeChaqueGeste_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<QStringList>("avis");

    QTest::newRow("the chosen entry chosen again") << Geste::ChoisiDeuxFois << QStringList{"4 x 3"};
    QTest::newRow("Space twice on Rouge")
        << Geste::EspaceDeuxFois << QStringList{"Enlever le rouge", "Ajouter le rouge"};
    QTest::newRow("Return on Rouge") << Geste::Entree << QStringList{"Enlever le rouge"};
    QTest::newRow("Enter on the keypad on Vert") << Geste::EntreeClavier << QStringList{"Enlever le vert"};
    QTest::newRow("a screen reader's press on Bleu") << Geste::Action << QStringList{"Enlever le bleu"};
    QTest::newRow("a click on Rouge") << Geste::Clic << QStringList{"Enlever le rouge"};
    QTest::newRow("Return twice on the slider at +3")
        << Geste::CurseurDeuxFois << QStringList{"Luminosité +3 appliquée", "Luminosité +3 appliquée"};
    QTest::newRow("a switch, the file changed") << Geste::FichierChange << QStringList{"Enlever le rouge. 5 x 2"};
    QTest::newRow("the slider, the file now refused")
        << Geste::FichierRefuse << QStringList{"Luminosité 0 appliquée. Ce n'est pas un fichier Bitmap"};
}

// Each gesture is told once by a notice, as often as it is made, the one
// before still showing: what it changed, then what the boxes say when that
// changed too.
void EvenementsLecteurTest::avisDeChaqueGeste()
{
    QFETCH(Geste, geste);
    QFETCH(QStringList, avis);

    // the first entry, current from the start, chosen where it stands
    QWindow* fenetre = dessin_->windowHandle();
    QCoreApplication::processEvents();
    QTest::keyClick(fenetre, Qt::Key_Space);
    QCOMPARE(Choisies(*Liste()), QStringList{"a.bmp"});
    QCOMPARE(Avis(), QStringList{"4 x 3"});
    QVERIFY(Controle<QWidget>("AvisLecteur")->isVisible()); // a notice shown again is told again
    Oublie();

    auto* rouge = Controle<QPushButton>("Rouge");
    const auto touche = [&](QWidget* controle, Qt::Key cle, Qt::KeyboardModifiers modificateurs = {}) {
        controle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fenetre, cle, modificateurs);
    };
    switch (geste) {
    case Geste::ChoisiDeuxFois: Choisit("a.bmp"); break;
    case Geste::EspaceDeuxFois:
        touche(rouge, Qt::Key_Space);
        touche(rouge, Qt::Key_Space);
        break;
    case Geste::Entree: touche(rouge, Qt::Key_Return); break;
    case Geste::EntreeClavier: touche(Controle<QWidget>("Vert"), Qt::Key_Enter, Qt::KeypadModifier); break;
    case Geste::Action: {
        QAccessibleInterface* bleu = QAccessible::queryAccessibleInterface(Controle<QWidget>("Bleu"));
        bleu->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(Avis().size(), 1);
        break;
    }
    case Geste::Clic: QTest::mouseClick(rouge, Qt::LeftButton); break;
    case Geste::CurseurDeuxFois: {
        auto* curseur = Controle<QWidget>("Curseur");
        for (int i = 0; i < 3; ++i)
            touche(curseur, Qt::Key_Right);
        touche(curseur, Qt::Key_Return);
        touche(curseur, Qt::Key_Return);
        break;
    }
    case Geste::FichierChange:
        dessin_->findChild<SuiviDossier*>()->blockSignals(true); // as if not followed
        PoseIci("a.bmp", Image(5, 2));
        touche(rouge, Qt::Key_Space);
        break;
    case Geste::FichierRefuse:
        dessin_->findChild<SuiviDossier*>()->blockSignals(true);
        PoseIci("a.bmp", Octets("GIF89a not a bitmap"));
        touche(Controle<QWidget>("Curseur"), Qt::Key_Return);
        break;
    }
    QCOMPARE(Avis(), avis);
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
}

void EvenementsLecteurTest::avisPassagers_data()
{
    QTest::addColumn<bool>("choisi");      // a.bmp chosen first
    QTest::addColumn<QString>("geste");    // "copie", "enregistre", or "disparu" (the chosen file deleted)
    QTest::addColumn<QStringList>("avis"); // "%1": the folder's path

    QTest::newRow("Ctrl+C") << true << "copie" << QStringList{"Image copiée : 4 x 3"};
    QTest::newRow("Ctrl+S") << true << "enregistre" << QStringList{"Enregistrée dans « %1/a-noir.bmp »"};
    QTest::newRow("Ctrl+C, nothing drawn") << false << "copie" << QStringList{"Aucune image à copier"};
    QTest::newRow("Ctrl+S, nothing drawn") << false << "enregistre" << QStringList{"Aucune image à enregistrer"};
    QTest::newRow("the chosen file deleted") << true << "disparu" << QStringList{"a.bmp a disparu du dossier"};
}

// A copy, a save and the chosen file gone are each told once by a notice,
// the focus left where it was.
void EvenementsLecteurTest::avisPassagers()
{
    QFETCH(bool, choisi);
    QFETCH(QString, geste);
    QFETCH(QStringList, avis);

    if (choisi)
        Choisit("a.bmp");
    dessin_->RemplaceDialogues(
        {.chemin = [](QWidget*, const QString& dossier, const QString& nom) { return QDir(dossier).filePath(nom); },
         .echec = [](QWidget*, const QString&) {},
         .ouvre = {}});
    Liste()->setFocus();
    QCoreApplication::processEvents();
    Oublie();
    if (geste == QLatin1String("disparu")) {
        fs::remove(Dossier() / "a.bmp");
        AttendNouvelles();
    } else {
        QTest::keyClick(dessin_->windowHandle(), geste == QLatin1String("copie") ? Qt::Key_C : Qt::Key_S,
                        Qt::ControlModifier);
    }
    for (QString& texte : avis)
        if (texte.contains(QStringLiteral("%1")))
            texte = texte.arg(Chemin("suivi"));
    QCOMPARE(Avis("AvisLecteurPassager"), avis);
    QVERIFY(Liste()->hasFocus());
    // the entry that took the gone one's place is current, and told as such
    if (geste != QLatin1String("disparu"))
        QCOMPARE(FocusDansLaListe(), QList<int>{});
    QCOMPARE(Egares(), QStringList{});
}

// A picture opened by Ctrl+O, from elsewhere than the list, is told by what
// the boxes then say, as a choice is.
void EvenementsLecteurTest::ouvrirDitLImage()
{
    Pose("ailleurs/d.bmp", Image(3, 2));
    dessin_->RemplaceDialogues({.chemin = {},
                                .echec = [](QWidget*, const QString&) {},
                                .ouvre = [this](QWidget*, const QString&) { return Chemin("ailleurs/d.bmp"); }});
    Choisit("a.bmp");
    Controle<QWidget>("Rouge")->setFocus();
    QCoreApplication::processEvents();
    Oublie();
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Choisies(*Liste()), QStringList{"d.bmp"});
    QCOMPARE(Avis(), QStringList{"3 x 2"});
    QVERIFY(Controle<QWidget>("Rouge")->hasFocus());
    QCOMPARE(Egares(), QStringList{});
}

// The chosen file made unreadable while it is followed: read again, and
// what the message then says told once, the focus left on the switch.
void EvenementsLecteurTest::choisiIllisible()
{
    Choisit("a.bmp");
    Controle<QWidget>("Rouge")->setFocus();
    QCoreApplication::processEvents();
    Oublie();
    const LectureRestreinte restreinte;
    if (!restreinte.Active())
        QSKIP("this process can neither make a file unreadable to itself nor give up root's rights");
    QCOMPARE(::chmod((Dossier() / "a.bmp").c_str(), 0), 0);
    AttendNouvelles();
    QCOMPARE(Controle<QLineEdit>("Message")->text(), QStringLiteral("Impossible d'ouvrir le fichier"));
    QCOMPARE(Avis(), QStringList{"Impossible d'ouvrir le fichier"});
    QVERIFY(Controle<QWidget>("Rouge")->hasFocus());
    QCOMPARE(Egares(), QStringList{});
}

// A choice that leaves the focus on its entry is told by a notice; one that
// moves the focus is told by the entry itself, and no notice shows.
void EvenementsLecteurTest::avisSansFocusDeplace()
{
    auto* avis = Controle<QWidget>("AvisLecteur");
    QCOMPARE(QAccessible::queryAccessibleInterface(avis)->role(), QAccessible::Notification);
    QVERIFY(!avis->isVisible());

    // the first entry stands in focus from the start: Space chooses it there
    QWindow* fenetre = dessin_->windowHandle();
    QCOMPARE(Liste()->currentIndex().data().toString(), QStringLiteral("a.bmp"));
    QCoreApplication::processEvents(); // what the window's opening left to do, before the user's key
    QTest::keyClick(fenetre, Qt::Key_Space);
    QCOMPARE(Avis(), QStringList{"4 x 3"});
    QVERIFY(avis->isVisible());
    QVERIFY(!avis->hasFocus());

    // the arrow and a click on another entry move the focus with the choice
    Oublie();
    QTest::keyClick(fenetre, Qt::Key_Down);
    Choisit("c.bmp");
    QCOMPARE(Avis(), QStringList{});
    QCOMPARE(FocusDansLaListe(), (QList<int>{1, 2}));

    // the chosen entry clicked again, its file changed meanwhile
    dessin_->findChild<SuiviDossier*>()->blockSignals(true);
    PoseIci("c.bmp", Image(6, 1));
    Choisit("c.bmp");
    QCOMPARE(Avis(), QStringList{"6 x 1"});
    QVERIFY(Liste()->hasFocus());
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
}

void EvenementsLecteurTest::croixDite_data()
{
    QTest::addColumn<GesteCroix>("geste");
    QTest::addColumn<QPoint>("point");     // where the cross stands after it
    QTest::addColumn<QStringList>("avis"); // "*" for the whole line, the area's description

    // a.bmp is 4 x 3, every channel off: each point shows black
    const QString noir = QStringLiteral("x %1, y %2 : rouge 0, vert 0, bleu 0");
    QTest::newRow("two moves, each in a few words")
        << GesteCroix::DeuxFoisDroite << QPoint(2, 0) << QStringList{noir.arg(1).arg(0), noir.arg(2).arg(0)};
    QTest::newRow("an edge: one word") << GesteCroix::Bord << QPoint(0, 0) << QStringList{"Bord"};
    QTest::newRow("Space: the whole line") << GesteCroix::Espace << QPoint(0, 0) << QStringList{"*"};
    QTest::newRow("held down to the edge: its first step, then where it stops")
        << GesteCroix::Tenue << QPoint(3, 0) << QStringList{noir.arg(1).arg(0), noir.arg(3).arg(0)};
    // a loaded X server may hand the repeats over as presses and releases of their own
    QTest::newRow("held down, its repeats not marked as such: the same, and no edge told")
        << GesteCroix::TenueSansRepetition << QPoint(3, 0) << QStringList{noir.arg(1).arg(0), noir.arg(3).arg(0)};
    QTest::newRow("the menu by the keyboard: its first entry in focus")
        << GesteCroix::Menu << QPoint(0, 0) << QStringList{};
}

// The drawing area, once a picture is drawn: each key that moves its cross
// tells the point under it by a notice, its place and shown colour; Space
// the whole line, the area's description; a key that cannot move it one
// word. The focus stays on the area.
void EvenementsLecteurTest::croixDite()
{
    QFETCH(GesteCroix, geste);
    QFETCH(QPoint, point);
    QFETCH(QStringList, avis);

    QWindow* fenetre = dessin_->windowHandle();
    QCoreApplication::processEvents();
    QTest::keyClick(fenetre, Qt::Key_Space); // the first entry chosen where it stands
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("4 x 3"));
    auto* cadre = Controle<QWidget>("CadreDessin");
    QTest::keyClick(fenetre, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cadre);
    Oublie();

    switch (geste) {
    case GesteCroix::DeuxFoisDroite:
        QTest::keyClick(fenetre, Qt::Key_Right);
        QTest::keyClick(fenetre, Qt::Key_Right);
        break;
    case GesteCroix::Bord: QTest::keyClick(fenetre, Qt::Key_Left); break;
    case GesteCroix::Espace: QTest::keyClick(fenetre, Qt::Key_Space); break;
    case GesteCroix::Tenue: // the first press, four that the keyboard repeats, then the key let go
    case GesteCroix::TenueSansRepetition: {
        const bool marquee = geste == GesteCroix::Tenue;
        for (const bool repetee : {false, true, true, true, true}) {
            if (repetee) {
                QKeyEvent lache(QEvent::KeyRelease, Qt::Key_Right, {}, QString(), marquee);
                QApplication::sendEvent(cadre, &lache);
            }
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Right, {}, QString(), repetee && marquee);
            QApplication::sendEvent(cadre, &appui);
        }
        QTest::keyRelease(fenetre, Qt::Key_Right);
        break;
    }
    case GesteCroix::Menu: {
        QTest::keyClick(fenetre, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const auto focus = std::find_if(Evenements().rbegin(), Evenements().rend(),
                                        [](const Evenement& e) { return e.type == QAccessible::Focus; });
        QVERIFY(focus != Evenements().rend());
        QCOMPARE(focus->objet, QPointer<QObject>(menu));
        QCOMPARE(focus->enfant, 0);
        QCOMPARE(focus->nom, menu->actions().at(0)->text());
        menu->close();
        break;
    }
    }

    const QString description = QAccessible::queryAccessibleInterface(cadre)->text(QAccessible::Description);
    QVERIFY2(description.startsWith(QStringLiteral("x %1, y %2 — octets ").arg(point.x()).arg(point.y())),
             qPrintable(description));
    avis.replaceInStrings(QRegularExpression(QStringLiteral("^\\*$")), description);
    // where a key held down stopped is told a moment after it is let go
    QTRY_COMPARE(Avis("AvisCroix"), avis);
    QCOMPARE(QApplication::focusWidget(), cadre);
    QCOMPARE(Egares(), QStringList{});
    QCOMPARE(Invalides(), QStringList{});
}

QTEST_MAIN(EvenementsLecteurTest)
#include "EvenementsLecteurTest.moc"
