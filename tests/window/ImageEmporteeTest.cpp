#include "dossier/SuiviDossier.h"
#include "picture/ChargeFichier.h"
#include "tests/picture/Doublures.h"
#include "tests/picture/DroitsRestreints.h"
#include "tests/picture/FluxEchoue.h"
#include "tests/picture/ToutMontre.h"
#include "tests/window/EssaiFenetre.h"
#include "window/Luminosite.h"
#include "window/controles/Glissiere.h"
#include "window/image/FormatEnregistre.h"
#include "window/lecteur/AvisPassager.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// 5 x 3, so that every stored row has a byte of padding; values at both ends
// of the range, so that the brightness clamps some and not others.
const std::vector<Couleur> Mire{
    Compose(0, 0, 0),     Compose(255, 255, 255), Compose(10, 20, 30),  Compose(250, 5, 128),   Compose(1, 254, 40),
    Compose(200, 100, 0), Compose(0, 215, 16),    Compose(39, 41, 216), Compose(128, 128, 128), Compose(7, 77, 177),
    Compose(255, 0, 0),   Compose(0, 255, 0),     Compose(0, 0, 255),   Compose(60, 90, 120),   Compose(215, 216, 217),
};
constexpr int LargeurMire = 5;
constexpr int HauteurMire = 3;

// The user's answers to the save dialog and the messages they were shown.
struct Utilisateur {
    QString dossierOffert;
    QString nomOffert;
    int demandes = 0;
    // the path chosen: a name in the folder offered, "" to give up
    std::function<QString(const QString& dossier, const QString& nom)> choisit;
    int essais = 1;      // the dialog's answers before the user gives up
    QStringList ouverts; // the folder or picture to open, one an answer, then none
    QStringList messages;
};

DialoguesEnregistrement Dialogues(const std::shared_ptr<Utilisateur>& utilisateur)
{
    return {.chemin =
                [utilisateur](QWidget*, const QString& dossier, const QString& nom) {
                    ++utilisateur->demandes;
                    utilisateur->dossierOffert = dossier;
                    utilisateur->nomOffert = nom;
                    if (utilisateur->demandes > utilisateur->essais)
                        return QString();
                    return utilisateur->choisit(dossier, nom);
                },
            .echec = [utilisateur](QWidget*, const QString& texte) { utilisateur->messages << texte; },
            .ouvre =
                [utilisateur](QWidget*, const QString& dossier) {
                    utilisateur->dossierOffert = dossier;
                    return utilisateur->ouverts.isEmpty() ? QString() : utilisateur->ouverts.takeFirst();
                }};
}

// The file as the viewer itself draws it, every channel shown, brightness 0.
struct Relu {
    ResultatPasse resultat{};
    SurfaceMemoire surface;
    std::string taille;
};

Relu Relit(const QString& chemin)
{
    Relu relu;
    SortieMemoire message;
    SortieMemoire taille;
    relu.resultat = ChargeFichier(QFile::encodeName(chemin).toStdString(), ToutMontre, message, taille, relu.surface);
    relu.taille = taille.Texte();
    return relu;
}

QByteArray Contenu(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QStringList Noms(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Canaux)

// The drawn picture copied to the clipboard or saved to a file.
class ImageEmporteeTest final : public QObject, EssaiFenetre {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void allerRetour_data();
    void allerRetour();
    void png();
    void copie();
    void rienDessine();
    void menuAuClavier_data();
    void menuAuClavier();
    void echecs_data();
    void echecs();
    void apresUnEchec();
    void suffixes_data();
    void suffixes();
    void parUnLien();
    void fluxEchoue();
    void avisALEcran_data();
    void avisALEcran();
    void remplaceUnFichier();
    void jamaisLImageAffichee_data();
    void jamaisLImageAffichee();
    void dialoguesDeQt();
    void suivi();

private:
    // The window on the test card, chosen; saving answered by `utilisateur_`.
    void OuvreMire(const QString& sousDossier = {});
    // Ctrl+S, the list holding the focus.
    void Enregistre();
    // The points of the drawn picture, read from the screen.
    std::vector<Couleur> PointsEcran();

    std::shared_ptr<Utilisateur> utilisateur_;
};

void ImageEmporteeTest::init()
{
    Prepare();
    utilisateur_ = std::make_shared<Utilisateur>();
    // by default the name offered, in the folder offered
    utilisateur_->choisit = [](const QString& dossier, const QString& nom) { return QDir(dossier).filePath(nom); };
    Pose("mire.bmp", FabriqueBmp({.largeur = LargeurMire, .hauteur = HauteurMire, .pixels = Mire}));
}

void ImageEmporteeTest::cleanup()
{
    Range();
    utilisateur_.reset();
}

void ImageEmporteeTest::OuvreMire(const QString& sousDossier)
{
    Dessin& dessin = Ouvre(sousDossier);
    dessin.RemplaceDialogues(Dialogues(utilisateur_));
    Choisit(QStringLiteral("mire.bmp"));
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("5 x 3"));
}

void ImageEmporteeTest::Enregistre()
{
    // a dialog closed leaves no window active on the offscreen platform
    dessin_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dessin_.get()));
    Controle<QWidget>("ListeFichier")->setFocus();
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_S, Qt::ControlModifier);
}

std::vector<Couleur> ImageEmporteeTest::PointsEcran()
{
    const QImage ecran = Ecran();
    std::vector<Couleur> points;
    for (int y = 0; y < HauteurMire; ++y)
        for (int x = 0; x < LargeurMire; ++x) {
            const QRgb p = ecran.pixel(x, y);
            points.push_back(Compose(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                                     static_cast<std::uint8_t>(qBlue(p))));
        }
    return points;
}

void ImageEmporteeTest::allerRetour_data()
{
    QTest::addColumn<Canaux>("canaux");
    QTest::addColumn<QString>("nom"); // the name offered

    for (int masque = 0; masque < 8; ++masque)
        for (const int luminosite : {-255, -40, 0, 40, 255}) {
            const Canaux canaux{.rouge = (masque & 1) != 0,
                                .vert = (masque & 2) != 0,
                                .bleu = (masque & 4) != 0,
                                .luminosite = luminosite};
            QString nom = QStringLiteral("mire");
            nom += canaux.rouge ? QStringLiteral("-rouge") : QString();
            nom += canaux.vert ? QStringLiteral("-vert") : QString();
            nom += canaux.bleu ? QStringLiteral("-bleu") : QString();
            nom += masque == 0 ? QStringLiteral("-noir") : QString();
            nom += luminosite > 0 ? QStringLiteral("+%1").arg(luminosite)
                                  : (luminosite < 0 ? QString::number(luminosite) : QString());
            nom += QStringLiteral(".bmp");
            QTest::newRow(qPrintable(nom)) << canaux << nom;
        }
}

// Saved under the name offered, then drawn back by the viewer's own pass
// with every channel shown: the same points as on screen, in a file of the
// 54-byte header and padded rows.
void ImageEmporteeTest::allerRetour()
{
    QFETCH(Canaux, canaux);
    QFETCH(QString, nom);

    OuvreMire();
    Regle(canaux);
    std::vector<Couleur> attendus;
    attendus.reserve(Mire.size());
    for (const Couleur c : Mire)
        attendus.push_back(Filtre(c, canaux));
    QCOMPARE(PointsEcran(), attendus);

    Enregistre();
    QCOMPARE(utilisateur_->demandes, 1);
    QCOMPARE(utilisateur_->dossierOffert, dossier_->path());
    QCOMPARE(utilisateur_->nomOffert, nom);
    QCOMPARE(utilisateur_->messages, QStringList());

    const QByteArray octets = Contenu(Chemin(nom));
    QCOMPARE(octets.size(), 54 + HauteurMire * 16); // 5 points and 1 byte of padding a row
    QCOMPARE(octets.left(2), QByteArray("BM"));
    QCOMPARE(static_cast<int>(octets[10]), 54);
    const Relu relu = Relit(Chemin(nom));
    QCOMPARE(relu.resultat, ResultatPasse::Dessine);
    QCOMPARE(relu.taille, std::string("5 x 3"));
    for (int y = 0; y < CoteSurface; ++y)
        for (int x = 0; x < CoteSurface; ++x) {
            const bool dedans = x < LargeurMire && y < HauteurMire;
            const Couleur voulu = dedans ? attendus[static_cast<std::size_t>(y * LargeurMire + x)] : Gris;
            QVERIFY2(relu.surface.Point(x, y) == voulu, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    // nothing else was written in the folder
    QCOMPARE(Noms(dossier_->path()), (QStringList{nom, QStringLiteral("mire.bmp")}));
}

// A name ending in .png, in any case, is written by Qt's PNG writer.
void ImageEmporteeTest::png()
{
    OuvreMire();
    Regle({.rouge = true, .bleu = true, .luminosite = 40});
    utilisateur_->choisit = [](const QString& dossier, const QString&) { return QDir(dossier).filePath("m.PNG"); };
    Enregistre();
    QCOMPARE(utilisateur_->messages, QStringList());
    QImage relue;
    QVERIFY(relue.loadFromData(Contenu(Chemin("m.PNG")), "png"));
    QCOMPARE(relue.size(), QSize(LargeurMire, HauteurMire));
    QCOMPARE(relue.convertToFormat(QImage::Format_RGB32), Ecran().copy(0, 0, LargeurMire, HauteurMire));
}

// Ctrl+C wherever the focus is, and the menu's entry: the drawn points
// alone, without the grey around them.
void ImageEmporteeTest::copie()
{
    OuvreMire();
    Regle({.vert = true, .luminosite = -40});
    const QImage attendue = Ecran().copy(0, 0, LargeurMire, HauteurMire);
    QClipboard* pressePapiers = QGuiApplication::clipboard();

    for (const char* focus : {"ListeFichier", "Rouge", "Curseur"}) {
        pressePapiers->setText(QStringLiteral("avant"));
        Controle<QWidget>(focus)->setFocus();
        QTest::keyClick(dessin_->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(pressePapiers->image().convertToFormat(QImage::Format_RGB32), attendue);
    }
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("5 x 3")); // no pass ran

    // a smaller picture chosen after: the copy is its size only
    Pose("petite.bmp", Image(2, 2));
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_F5);
    Choisit(QStringLiteral("petite.bmp"));
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(pressePapiers->image().size(), QSize(2, 2));
}

// Before any picture, after a refused file, after a file that ends too
// soon, and after a picture of no point: nothing to copy or save.
void ImageEmporteeTest::rienDessine()
{
    Pose("refusee.bmp", Octets("BZ"));
    std::vector<std::byte> courte = Image(4, 4);
    courte.resize(courte.size() - 20);
    Pose("courte.bmp", courte);
    Pose("vide.bmp", FabriqueBmp({.largeur = 0, .hauteur = 3}));
    Dessin& dessin = Ouvre();
    dessin.RemplaceDialogues(Dialogues(utilisateur_));
    QClipboard* pressePapiers = QGuiApplication::clipboard();

    for (const QString& nom :
         {QString(), QStringLiteral("refusee.bmp"), QStringLiteral("courte.bmp"), QStringLiteral("vide.bmp")}) {
        if (!nom.isEmpty())
            Choisit(nom);
        pressePapiers->setText(QStringLiteral("avant"));
        QTest::keyClick(dessin.windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(dessin.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(pressePapiers->text(), QStringLiteral("avant"));
        QCOMPARE(utilisateur_->demandes, 0);
        // the menu still opens, its two entries greyed
        // through the window, where a right press becomes the menu's request
        const QPoint place = Controle<QWidget>("CadreDessin")->mapTo(&dessin, QPoint(2, 2));
        QTest::mouseClick(dessin.windowHandle(), Qt::RightButton, {}, place);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // copy and save, greyed; opening another folder, then after a
        // separator the file's anatomy, which tells a refused file too
        QCOMPARE(menu->actions().size(), 5);
        QVERIFY(!menu->actions().at(0)->isEnabled());
        QVERIFY(!menu->actions().at(1)->isEnabled());
        QVERIFY(menu->actions().at(2)->isEnabled()); // another folder may be opened
        QVERIFY(menu->actions().at(4)->isEnabled());

        menu->close();
    }
    QCOMPARE(Noms(dossier_->path()).size(), 4);
}

void ImageEmporteeTest::menuAuClavier_data()
{
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::addColumn<int>("descentes"); // Down presses before Return: none copies, 1 saves

    QTest::newRow("Menu, copy") << Qt::Key_Menu << Qt::KeyboardModifiers() << 0;
    QTest::newRow("Menu, save") << Qt::Key_Menu << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Shift+F10, copy") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
    QTest::newRow("Shift+F10, save") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1;
}

// With the drawing area focused, the menu opens from the keyboard at the
// cross, and the arrows and Return run its entries.
void ImageEmporteeTest::menuAuClavier()
{
    QFETCH(Qt::Key, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    QFETCH(int, descentes);

    OuvreMire();
    Regle({.rouge = true, .vert = true, .bleu = true});
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    // Tab from the list to the drawing area, whose cross the arrows move
    auto* cadre = Controle<QWidget>("CadreDessin");
    Controle<QWidget>("ListeFichier")->setFocus();
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_Tab);
    QVERIFY(cadre->hasFocus());
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_Right);
    QTest::keyClick(dessin_->windowHandle(), Qt::Key_Down);

    QTest::keyClick(dessin_->windowHandle(), touche, modificateurs);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList textes;
    for (const QAction* action : menu->actions()) {
        textes << action->text();
        QVERIFY(action->isEnabled());
    }
    QCOMPARE(textes, (QStringList{QStringLiteral("Copier l'image"), QStringLiteral("Enregistrer l'image sous…"),
                                  QStringLiteral("Ouvrir un dossier ou une image…"), QString(),
                                  QStringLiteral("Anatomie du fichier")}));
    QCOMPARE(menu->actions().at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(menu->actions().at(1)->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(menu->actions().at(2)->shortcut(), QKeySequence(QKeySequence::Open));
    // it opens at the cross, on its first entry, which a screen reader says
    QCOMPARE(cadre->mapFromGlobal(menu->pos()), QPoint(1, 1));
    QCOMPARE(menu->activeAction(), menu->actions().at(0));

    for (int i = 0; i < descentes; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(!menu->isVisible());
    if (descentes == 0) {
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(LargeurMire, HauteurMire));
        QCOMPARE(utilisateur_->demandes, 0);
    } else {
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));
        QCOMPARE(utilisateur_->demandes, 1);
        QCOMPARE(Relit(Chemin("mire-rouge-vert-bleu.bmp")).resultat, ResultatPasse::Dessine);
    }
    QCOMPARE(Controle<QLineEdit>("Taille")->text(), QStringLiteral("5 x 3"));

    // the same keys with the focus elsewhere open nothing
    Controle<QWidget>("ListeFichier")->setFocus();
    QTest::keyClick(dessin_->windowHandle(), touche, modificateurs);
    QVERIFY(!QApplication::activePopupWidget());
}

void ImageEmporteeTest::echecs_data()
{
    QTest::addColumn<QString>("chemin"); // within the test's folder
    QTest::addColumn<QString>("raison");
    QTest::addColumn<bool>("lectureSeule"); // the folder "ro" made read-only, for root too

    QTest::newRow("read-only folder") << QStringLiteral("ro/copie.bmp")
                                      << QStringLiteral("vous n'avez pas le droit d'écrire dans ce dossier") << true;
    QTest::newRow("a file where the folder should be")
        << QStringLiteral("mire.bmp/copie.bmp") << QStringLiteral("un élément du chemin n'est pas un dossier") << false;
    QTest::newRow("folder gone") << QStringLiteral("parti/copie.bmp") << QStringLiteral("le dossier n'existe pas")
                                 << false;
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) + QStringLiteral(".bmp")
                                   << QStringLiteral("le nom est trop long") << false;
    QTest::newRow("a folder of that name")
        << QStringLiteral("pris.bmp") << QStringLiteral("un dossier porte déjà ce nom") << false;
    QTest::newRow("png into a read-only folder")
        << QStringLiteral("ro/copie.png") << QStringLiteral("vous n'avez pas le droit d'écrire dans ce dossier")
        << true;
}

// One French message with the reason, and nothing left behind.
void ImageEmporteeTest::echecs()
{
    QFETCH(QString, chemin);
    QFETCH(QString, raison);
    QFETCH(bool, lectureSeule);

    QVERIFY(QDir(dossier_->path()).mkdir("ro"));
    QVERIFY(QDir(dossier_->path()).mkdir("pris.bmp"));
    OuvreMire();
    const QString cible = Chemin(chemin);
    utilisateur_->choisit = [cible](const QString&, const QString&) { return QString(cible); };
    const QStringList avant = Noms(dossier_->path());
    const QByteArray ro = QFile::encodeName(Chemin("ro"));
    std::optional<LectureRestreinte> restreinte;
    if (lectureSeule) {
        QCOMPARE(::chmod(ro.constData(), 0555), 0);
        restreinte.emplace(); // root writes into any folder, whatever its mode, unless this is given up
        if (!restreinte->Active())
            QSKIP("this process can neither write-protect a folder from itself nor give up root's rights");
    }

    Enregistre();
    restreinte.reset();
    ::chmod(ro.constData(), 0755);

    QCOMPARE(utilisateur_->messages,
             QStringList(QStringLiteral("L'image n'a pas été enregistrée dans « %1 » : %2.").arg(cible, raison)));
    QCOMPARE(Noms(dossier_->path()), avant);
    QCOMPARE(Noms(Chemin("ro")), QStringList());
    // asked again on the same name, in the same folder, and given up
    QCOMPARE(utilisateur_->demandes, 2);
    QCOMPARE(utilisateur_->dossierOffert, QFileInfo(cible).absolutePath());
    QCOMPARE(utilisateur_->nomOffert, QFileInfo(cible).fileName());
}

// After a failure the user chooses another name and the picture is saved
// there; the next save opens in the folder last saved into.
void ImageEmporteeTest::apresUnEchec()
{
    QVERIFY(QDir(dossier_->path()).mkdir("sous"));
    OuvreMire();
    utilisateur_->essais = 2;
    utilisateur_->choisit = [this](const QString&, const QString&) {
        return utilisateur_->demandes == 1 ? Chemin("parti/copie.bmp") : Chemin("sous/copie.bmp");
    };
    Enregistre();
    QCOMPARE(utilisateur_->messages.size(), 1);
    QCOMPARE(utilisateur_->demandes, 2);
    QCOMPARE(utilisateur_->dossierOffert, Chemin("parti"));
    QCOMPARE(utilisateur_->nomOffert, QStringLiteral("copie.bmp"));
    QCOMPARE(Relit(Chemin("sous/copie.bmp")).resultat, ResultatPasse::Dessine);

    utilisateur_->demandes = 0;
    utilisateur_->essais = 0;
    Enregistre();
    QCOMPARE(utilisateur_->dossierOffert, Chemin("sous"));
    QCOMPARE(utilisateur_->nomOffert, QStringLiteral("mire-noir.bmp"));
    QCOMPARE(utilisateur_->messages.size(), 1);
}

void ImageEmporteeTest::suffixes_data()
{
    QTest::addColumn<QString>("tape");      // the name the user gives
    QTest::addColumn<QString>("ecrit");     // the file written, none when refused
    QTest::addColumn<QByteArray>("format"); // read back in this format

    QTest::newRow("no suffix") << QStringLiteral("copie") << QStringLiteral("copie.bmp") << QByteArray("bmp");
    QTest::newRow("a dot and no suffix") << QStringLiteral("point.") << QStringLiteral("point.bmp")
                                         << QByteArray("bmp");
    QTest::newRow("bitmap, upper case") << QStringLiteral("m.BMP") << QStringLiteral("m.BMP") << QByteArray("bmp");
    QTest::newRow("jpg") << QStringLiteral("m.jpg") << QStringLiteral("m.jpg") << QByteArray("jpeg");
    QTest::newRow("jpeg, upper case") << QStringLiteral("m.JPEG") << QStringLiteral("m.JPEG") << QByteArray("jpeg");
    QTest::newRow("ppm") << QStringLiteral("m.ppm") << QStringLiteral("m.ppm") << QByteArray("ppm");
    QTest::newRow("text") << QStringLiteral("m.txt") << QString() << QByteArray();
    QTest::newRow("a dotted name") << QStringLiteral("photo.2024") << QString() << QByteArray();
}

// A name is written in the format its suffix names, a bitmap without one;
// any other suffix is refused with the suffixes taken, and nothing is written.
void ImageEmporteeTest::suffixes()
{
    QFETCH(QString, tape);
    QFETCH(QString, ecrit);
    QFETCH(QByteArray, format);

    OuvreMire();
    Regle({.rouge = true, .vert = true});
    utilisateur_->choisit = [tape](const QString& dossier, const QString&) { return QDir(dossier).filePath(tape); };
    Enregistre();
    if (ecrit.isEmpty()) {
        QCOMPARE(utilisateur_->messages.size(), 1);
        const QString message = utilisateur_->messages.constFirst();
        const QString debut = QStringLiteral(
                                  "L'image n'a pas été enregistrée dans « %1 » : « .%2 » n'est pas un format "
                                  "d'image écrit ici ; les suffixes pris sont ")
                                  .arg(Chemin(tape), QFileInfo(tape).suffix());
        QVERIFY2(message.startsWith(debut), qPrintable(message));
        for (const char* pris : {".bmp", ".jpg", ".jpeg", ".png", ".ppm"})
            QVERIFY2(message.contains(QLatin1String(pris)), pris);
        QCOMPARE(Noms(dossier_->path()), QStringList(QStringLiteral("mire.bmp")));
        return;
    }
    QCOMPARE(utilisateur_->messages, QStringList());
    QStringList noms{ecrit, QStringLiteral("mire.bmp")};
    noms.sort();
    QCOMPARE(Noms(dossier_->path()), noms);
    if (format == "bmp") {
        QCOMPARE(Contenu(Chemin(ecrit)).size(), 54 + HauteurMire * 16);
        QCOMPARE(Relit(Chemin(ecrit)).taille, std::string("5 x 3"));
        return;
    }
    QImage relue;
    QVERIFY(relue.loadFromData(Contenu(Chemin(ecrit)), format.constData()));
    QCOMPARE(relue.size(), QSize(LargeurMire, HauteurMire));
    if (format != "jpeg") // not lossy
        QCOMPARE(relue.convertToFormat(QImage::Format_RGB32), Ecran().copy(0, 0, LargeurMire, HauteurMire));
}

// A symbolic link is written through: the link stays, the file it leads to
// is the picture now.
void ImageEmporteeTest::parUnLien()
{
    QVERIFY(QDir(dossier_->path()).mkdir("ailleurs"));
    Pose("ailleurs/vrai.bmp", Image(20, 20));
    QVERIFY(QFile::link(QStringLiteral("ailleurs/vrai.bmp"), Chemin("lien.bmp")));
    OuvreMire();
    utilisateur_->choisit = [](const QString& dossier, const QString&) { return QDir(dossier).filePath("lien.bmp"); };
    Enregistre();
    QCOMPARE(utilisateur_->messages, QStringList());
    QVERIFY(QFileInfo(Chemin("lien.bmp")).isSymLink());
    QCOMPARE(Relit(Chemin("ailleurs/vrai.bmp")).taille, std::string("5 x 3"));
    QCOMPARE(Noms(Chemin("ailleurs")), QStringList(QStringLiteral("vrai.bmp")));
    QCOMPARE(Noms(dossier_->path()),
             (QStringList{QStringLiteral("ailleurs"), QStringLiteral("lien.bmp"), QStringLiteral("mire.bmp")}));
}

// The disk tells its error at the flush only: the old file kept, nothing
// left beside it, the reason told.
void ImageEmporteeTest::fluxEchoue()
{
    Pose("autre.bmp", Image(20, 20));
    OuvreMire();
    const QByteArray avant = Contenu(Chemin("autre.bmp"));
    utilisateur_->choisit = [](const QString& dossier, const QString&) { return QDir(dossier).filePath("autre.bmp"); };
    FsyncEchoueUneFois();
    Enregistre();
    QCOMPARE(utilisateur_->messages,
             QStringList(QStringLiteral("L'image n'a pas été enregistrée dans « %1 » : le disque a rendu une erreur "
                                        "d'écriture.")
                             .arg(Chemin("autre.bmp"))));
    QCOMPARE(Contenu(Chemin("autre.bmp")), avant);
    QCOMPARE(Noms(dossier_->path()), (QStringList{QStringLiteral("autre.bmp"), QStringLiteral("mire.bmp")}));
}

void ImageEmporteeTest::avisALEcran_data()
{
    QTest::addColumn<bool>("dessinee");
    QTest::addColumn<Qt::Key>("touche");
    QTest::addColumn<QString>("avis");

    QTest::newRow("copied") << true << Qt::Key_C << QStringLiteral("Image copiée : 5 x 3");
    QTest::newRow("saved") << true << Qt::Key_S << QStringLiteral("Enregistrée dans « %1 »");
    QTest::newRow("nothing to copy") << false << Qt::Key_C << QStringLiteral("Aucune image à copier");
    QTest::newRow("nothing to save") << false << Qt::Key_S << QStringLiteral("Aucune image à enregistrer");
}

// The answer shown for a moment over the drawing area's foot, never over
// the list, the boxes or the label.
void ImageEmporteeTest::avisALEcran()
{
    QFETCH(bool, dessinee);
    QFETCH(Qt::Key, touche);
    QFETCH(QString, avis);

    if (dessinee) {
        OuvreMire();
    } else {
        Ouvre().RemplaceDialogues(Dialogues(utilisateur_));
    }
    auto* etiquette = Controle<QLabel>("AvisPassager");
    QVERIFY(!etiquette->isVisible());
    Controle<QWidget>("ListeFichier")->setFocus();
    QTest::keyClick(dessin_->windowHandle(), touche, Qt::ControlModifier);
    QCOMPARE(etiquette->text(), avis.contains(QLatin1String("%1")) ? avis.arg(Chemin("mire-noir.bmp")) : avis);
    QVERIFY(etiquette->isVisible());
    const QRect place = etiquette->geometry();
    QVERIFY(Controle<QWidget>("CadreDessin")->geometry().contains(place));
    for (const char* autre : {"ListeFichier", "Message", "Taille", "Label1"})
        QVERIFY2(!Controle<QWidget>(autre)->geometry().intersects(place), autre);
    // the focus stays where it was
    QVERIFY(Controle<QWidget>("ListeFichier")->hasFocus());
    QTRY_VERIFY_WITH_TIMEOUT(!etiquette->isVisible(), AvisPassager::DureeMs * 2);
}

// An existing file, once the dialog had it confirmed, is replaced whole,
// its mode kept out of it, and nothing else is left.
void ImageEmporteeTest::remplaceUnFichier()
{
    Pose("autre.bmp", Image(20, 20));
    OuvreMire();
    Regle({.rouge = true});
    utilisateur_->choisit = [](const QString& dossier, const QString&) { return QDir(dossier).filePath("autre.bmp"); };
    Enregistre();
    QCOMPARE(utilisateur_->messages, QStringList());
    const Relu relu = Relit(Chemin("autre.bmp"));
    QCOMPARE(relu.resultat, ResultatPasse::Dessine);
    QCOMPARE(relu.taille, std::string("5 x 3"));
    QCOMPARE(relu.surface.Point(1, 0), Compose(255, 0, 0));
    QCOMPARE(Noms(dossier_->path()), (QStringList{QStringLiteral("autre.bmp"), QStringLiteral("mire.bmp")}));
}

void ImageEmporteeTest::jamaisLImageAffichee_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::newRow("its own path") << QStringLiteral("mire.bmp");
    QTest::newRow("through a link") << QStringLiteral("lien.bmp");
    QTest::newRow("through another path") << QStringLiteral("sous/../mire.bmp");
    QTest::newRow("through a link to a link") << QStringLiteral("lien-du-lien.bmp");
    QTest::newRow("its name without the suffix") << QStringLiteral("mire");
}

// The file being viewed is never replaced, by whichever path it is named.
void ImageEmporteeTest::jamaisLImageAffichee()
{
    QFETCH(QString, chemin);

    QVERIFY(QDir(dossier_->path()).mkdir("sous"));
    QVERIFY(QFile::link(Chemin("mire.bmp"), Chemin("lien.bmp")));
    QVERIFY(QFile::link(QStringLiteral("lien.bmp"), Chemin("lien-du-lien.bmp")));
    OuvreMire();
    Regle({.bleu = true});
    const QByteArray avant = Contenu(Chemin("mire.bmp"));
    const QString cible = Chemin(chemin);
    utilisateur_->choisit = [cible](const QString&, const QString&) { return QString(cible); };
    Enregistre();
    QCOMPARE(utilisateur_->messages,
             QStringList(QStringLiteral("« %1 » est l'image affichée : elle ne sera pas remplacée. Choisissez un "
                                        "autre nom.")
                             .arg(AvecSuffixe(cible))));
    QCOMPARE(Contenu(Chemin("mire.bmp")), avant);
    QCOMPARE(Noms(dossier_->path()).size(), 4);
}

// Qt's own dialogs, found and answered while they are open: the file
// dialog in the listed folder with the name offered, and the message box
// of a refusal.
void ImageEmporteeTest::dialoguesDeQt()
{
    Ouvre();
    Choisit(QStringLiteral("mire.bmp"));
    Regle({.vert = true, .luminosite = 255});

    QString dossierVu;
    QString nomVu;
    QString reponse = QStringLiteral("choisi.bmp");
    QStringList textesVus;
    int ouverts = 0;
    // each modal dialog is answered from the event loop it runs
    const auto repond = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialogue = qobject_cast<QFileDialog*>(modal)) {
            ++ouverts;
            dossierVu = dialogue->directory().absolutePath();
            auto* champ = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(champ);
            nomVu = champ->text();
            if (reponse.isEmpty()) {
                dialogue->reject();
                return;
            }
            // the user's own typing, then Return
            champ->selectAll();
            QTest::keyClicks(champ, reponse);
            QTest::keyClick(champ, Qt::Key_Return);
        } else if (auto* boite = qobject_cast<QMessageBox*>(modal)) {
            ++ouverts;
            textesVus << boite->text();
            if (boite->text().contains(QStringLiteral("est l'image affichée")))
                reponse.clear(); // then gives up as the dialog comes again
            if (QAbstractButton* oui = boite->button(QMessageBox::Yes))
                oui->click();
            else
                boite->accept();
        } else if (modal) {
            modal->close();
        }
    };
    // a timer does not fire again while its own slot runs, and answering
    // the file dialog may open a box inside it: each answer is posted apart
    QTimer garde;
    connect(&garde, &QTimer::timeout, this, [&] { QMetaObject::invokeMethod(this, repond, Qt::QueuedConnection); });
    garde.start(10);

    Enregistre();
    QCOMPARE(ouverts, 1);
    QCOMPARE(dossierVu, QDir(dossier_->path()).absolutePath());
    QCOMPARE(nomVu, QStringLiteral("mire-vert+255.bmp"));
    QCOMPARE(Relit(Chemin("choisi.bmp")).resultat, ResultatPasse::Dessine);

    // the file dialog asks before it names an existing file, and is answered yes
    reponse = QStringLiteral("mire.bmp");
    const QString affichee = Chemin(reponse);
    const QByteArray avant = Contenu(affichee);
    Enregistre();
    garde.stop();
    QCOMPARE(ouverts, 5); // the dialog, its question, the message, the dialog again
    QCOMPARE(nomVu, QStringLiteral("mire.bmp"));
    QCOMPARE(textesVus.size(), 2);
    QCOMPARE(textesVus.at(1), QStringLiteral("« %1 » est l'image affichée : elle ne sera pas remplacée. Choisissez "
                                             "un autre nom.")
                                  .arg(affichee));
    QCOMPARE(Contenu(affichee), avant);
}

// Followed, the folder lists the picture saved into it as any new file.
void ImageEmporteeTest::suivi()
{
    OuvreMire();
    dessin_->CommenceSuivi();
    auto* suivi = dessin_->findChild<SuiviDossier*>();
    QVERIFY(suivi);
    Regle({.rouge = true, .luminosite = -40});
    QSignalSpy changes(suivi, &SuiviDossier::EntreesChangees);
    Enregistre();
    QTRY_VERIFY(changes.count() > 0);
    QTRY_COMPARE(Entrees().size(), 2);
    QVERIFY(Entrees().contains(QStringLiteral("mire-rouge-40.bmp")));
    // still the test card chosen and drawn
    QCOMPARE(Choisies(*Controle<QListView>("ListeFichier")), QStringList(QStringLiteral("mire.bmp")));
}

QTEST_MAIN(ImageEmporteeTest)
#include "ImageEmporteeTest.moc"
