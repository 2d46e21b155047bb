#include "window/Dessin.h"

#include "picture/ChargeFichier.h"
#include "window/Interrupteurs.h"
#include "window/Luminosite.h"
#include "window/controles/CouleursLisibles.h"
#include "window/controles/Icone.h"
#include "window/controles/PoliceAjustee.h"
#include "window/controles/SortieLigne.h"
#include "window/controles/Textes.h"

#include <QByteArray>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QKeySequence>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Places are kept in twips, as the layout was drawn, and shown at 96 dots
// per inch.
constexpr int TwipsParPixel = 15;
constexpr int EnPixels(int twips)
{
    return twips / TwipsParPixel;
}

constexpr int LargeurInterieure = 5715;
constexpr int HauteurInterieure = 4695;

const QString Patron = QStringLiteral("*.bmp;*.gif;*.jpg");

// The bold faces of the two text boxes; any sans-serif face of the same
// size stands in where the one named is missing.
QFont PoliceGrasse(qreal points)
{
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    police.setWeight(QFont::Bold);
    return police;
}

// A box's text in this colour, whether the box is enabled or not; its
// background stays the theme's and follows it.
void CouleurDuTexte(QLineEdit& boite, const QColor& texte)
{
    QPalette palette = boite.palette();
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(groupe, QPalette::Text, texte);
    boite.setPalette(palette);
}

// The button's caption turned into the other one of its switch.
void Bascule(QPushButton& bouton, const Interrupteur& interrupteur)
{
    const QByteArray legende = bouton.text().toUtf8();
    bouton.setText(Texte(LegendeSuivante(interrupteur, Utf8(legende))));
}

} // namespace

Dessin::Dessin(const std::filesystem::path& dossier)
    : dossier_(dossier, *this, *this),
      Cadre(QStringLiteral("Luminosité"), this),
      Curseur(&Cadre),
      CadreDessin(this),
      ListeFichier(dossier_.Dossier(), Patron, this),
      Message(DossierAffiche::Invite, this),
      Taille(this),
      Bleu(Texte(Interrupteurs::Bleu.cache), this),
      Vert(Texte(Interrupteurs::Vert.cache), this),
      Rouge(Texte(Interrupteurs::Rouge.cache), this),
      Label1(QStringLiteral("Taille de l'image (maxi 250 x 250)"), this)
{
    setWindowTitle(QStringLiteral("BitMap 24 bits 250 x 250"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    PlaceControles();
    NommePourLecteur();
    EnchaineFocus();
    PrepareControles();
    LieGestes();
    PrepareMenuImage();
    PrepareAnatomie();
    ListeFichier.setFocus();
    // the window's load: its controls stand ready and it is not shown yet
    Form_Load();
}

std::array<Dessin::Place, 10> Dessin::Places()
{
    return {
        Place{&Cadre, "Cadre", 3840, 1440, 1815, 855, 8},
        Place{&Curseur, "Curseur", 120, 240, 1575, 495, 9},
        Place{&CadreDessin, "CadreDessin", 0, 480, 3750, 3750, 7},
        Place{&ListeFichier, "ListeFichier", 3840, 0, 1815, 1260, 6},
        Place{&Message, "Message", 0, 4320, 5655, 375, 5},
        Place{&Taille, "Taille", 1440, 0, 2295, 375, 3},
        Place{&Bleu, "Bleu", 3840, 2520, 1815, 495, 2},
        Place{&Vert, "Vert", 3840, 3120, 1815, 495, 1},
        Place{&Rouge, "Rouge", 3840, 3720, 1815, 495, 0},
        Place{&Label1, "Label1", 120, 0, 1335, 375, 4},
    };
}

void Dessin::PlaceControles()
{
    // sizeable, but with no layout: a resize moves and scales nothing
    resize(EnPixels(LargeurInterieure), EnPixels(HauteurInterieure));
    for (const Place& place : Places()) {
        place.controle->setObjectName(QString::fromLatin1(place.nom));
        place.controle->setGeometry(EnPixels(place.gauche), EnPixels(place.haut), EnPixels(place.largeur),
                                    EnPixels(place.hauteur));
    }
    // drawn left to right, the slider's least value at its left end,
    // whatever the locale or -reverse would have
    setLayoutDirection(Qt::LeftToRight);
}

// Qt chains only the controls that take the focus; the label and the frame
// take none, and the Tab key passes them over anyway.
void Dessin::EnchaineFocus()
{
    std::array places = Places();
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.tabulation < b.tabulation; });
    QWidget* precedent = nullptr;
    // the drawing area takes it once a picture is drawn, in its place: Qt
    // chains it only while it may take it
    CadreDessin.setFocusPolicy(Qt::TabFocus);
    for (const Place& place : places) {
        if (!(place.controle->focusPolicy() & Qt::TabFocus))
            continue;
        if (precedent)
            setTabOrder(precedent, place.controle);
        precedent = place.controle;
    }
    CadreDessin.setFocusPolicy(Qt::NoFocus);
    // the arrows go from switch to switch as they are drawn, top to bottom
    Bleu.Voisins(nullptr, &Vert);
    Vert.Voisins(&Bleu, &Rouge);
    Rouge.Voisins(&Vert, nullptr);
}

// What a screen reader says on the controls that have no caption.
void Dessin::NommePourLecteur()
{
    ListeFichier.setAccessibleName(QStringLiteral("Fichiers du dossier"));
    CadreDessin.setAccessibleName(QStringLiteral("Image choisie"));
    Message.setAccessibleName(QStringLiteral("Message"));
    Taille.setAccessibleName(QStringLiteral("Taille de l'image"));
}

// The controls' values, faces and enabled flags as the window starts.
void Dessin::PrepareControles()
{
    Cadre.setEnabled(false);
    Curseur.setRange(-255, 255);
    Curseur.setValue(0);
    Curseur.setPageStep(5);
    Curseur.setSingleStep(1);

    // the user neither types into the two boxes nor focuses them
    Message.setEnabled(false);
    Message.setFont(PoliceGrasse(9.75));

    Taille.setEnabled(false);
    CouleursDesBoites();
    Taille.setFont(PoliceGrasse(12));
    Taille.setAlignment(Qt::AlignCenter);

    Bleu.setEnabled(false);
    Vert.setEnabled(false);
    Rouge.setEnabled(false);

    // a folder or a picture dropped on them goes to the window: the two
    // boxes would take its address as text
    Message.setAcceptDrops(false);
    Taille.setAcceptDrops(false);

    Label1.setWordWrap(true);
    Label1.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TientDansSaBoite(Label1);
}

void Dessin::PrepareMenuImage()
{
    // another folder or picture opened from a dialog, as a drop does
    image_.AjouteEntree(QStringLiteral("Ouvrir un dossier ou une image…"),
                        QKeySequence::keyBindings(QKeySequence::Open),
                        [this] { dossier_.OuvreDemande(image_.Dialogues()); });
}

bool Dessin::ChoisitFichier(std::string_view nom)
{
    return ListeFichier.ChoisitNom(nom);
}

void Dessin::CommenceSuivi()
{
    dossier_.CommenceSuivi();
}

void Dessin::RemplaceDialogues(DialoguesEnregistrement dialogues)
{
    image_.RemplaceDialogues(std::move(dialogues));
}

void Dessin::Form_Load()
{
    Luminosite = 0;
}

void Dessin::ListeFichier_Click()
{
    // the pass clears the drawing area and both texts first, as every pass does
    Bleu.setEnabled(true);
    Charge();
    Rouge.setEnabled(true);
    Vert.setEnabled(true);
    Cadre.setEnabled(true);
}

void Dessin::Rouge_Click()
{
    Bascule(Rouge, Interrupteurs::Rouge);
    Charge();
}

void Dessin::Vert_Click()
{
    Bascule(Vert, Interrupteurs::Vert);
    Charge();
}

void Dessin::Bleu_Click()
{
    Bascule(Bleu, Interrupteurs::Bleu);
    Charge();
}

void Dessin::Curseur_Click()
{
    Luminosite = Curseur.value();
    Charge();
}

void Dessin::Charge()
{
    // the captions and the brightness, read once for the pass, the point
    // told and the name a save offers
    const QByteArray rouge = Rouge.text().toUtf8();
    const QByteArray vert = Vert.text().toUtf8();
    const QByteArray bleu = Bleu.text().toUtf8();
    reglages_ = ReglagesDe(Utf8(rouge), Utf8(vert), Utf8(bleu), Luminosite);
    // only a choice in the list enables the controls whose handlers get here
    const std::optional<std::filesystem::path> nom = ListeFichier.NomChoisi();
    if (!nom)
        return;
    // every pass ends as if it had started from the grey area and empty
    // texts, so that nothing an earlier version of the file showed is left
    // once the file changed; only what the pass leaves alone is greyed
    SurfaceImage& surface = CadreDessin.Surface();
    surface.CommencePasse();
    SortieLigne message(Message);
    SortieLigne taille(Taille);
    const ResultatPasse resultat = ChargeFichier(dossier_.Dossier(), *nom, reglages_, message, taille, surface, lue_);
    surface.FinitPasse();
    image_.RetientDessinee(resultat == ResultatPasse::Dessine ? QSize(lue_.Largeur(), lue_.Hauteur()) : QSize());
    inspecteur_.ApresPasse();
    message.Montre();
    taille.Montre();
    annonce_.Decrit(Taille.text(), Message.text());
    anatomie_.Passe(nom);
    CadreDessin.update(); // the picture shows once the pass has ended
}

ListeDossier& Dessin::Liste()
{
    return ListeFichier;
}

void Dessin::Abandonne(const QString& message)
{
    CadreDessin.Surface().Efface();
    image_.RetientDessinee({});
    CadreDessin.update();
    lue_.Oublie();
    inspecteur_.ApresPasse();
    anatomie_.Passe(std::nullopt);
    Taille.clear();
    Message.setText(message);
}

void Dessin::Dit(const QString& texte)
{
    image_.Dit(texte);
}

bool Dessin::event(QEvent* event)
{
    // Looking the icon up in the theme reads the theme's index, a fifth of
    // the start: it is done once the window has shown its first frame.
    if (event->type() == QEvent::Paint && !iconeDemandee_) {
        iconeDemandee_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(Icone()); });
    }
    return QWidget::event(event);
}

void Dessin::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        CouleursDesBoites();
    QWidget::changeEvent(event);
}

// Though disabled, the message keeps its dark red and the size the theme's
// ordinary text colour, on the theme's own background for a disabled box;
// where one does not read on it at 4.5 to 1, as on a dark theme, that text
// is made lighter (or darker) just enough instead.
void Dessin::CouleursDesBoites()
{
    const QColor fond = palette().color(QPalette::Disabled, QPalette::Base);
    CouleurDuTexte(Message, TexteLisible(QColor(192, 0, 0), fond));
    CouleurDuTexte(Taille, TexteLisible(palette().color(QPalette::Active, QPalette::Text), fond));
}

void Dessin::PrepareAnatomie()
{
    image_.AjouteSeparateur();
    image_.AjouteEntree(QStringLiteral("Anatomie du fichier"), {QKeySequence(Qt::CTRL | Qt::Key_I)},
                        [this] { anatomie_.Ouvre(); });
    // a point's byte chosen there: the cross goes to it, and shows though
    // the focus is in the other window
    connect(&anatomie_, &FenetreAnatomie::CroixVers, this, [this](QPoint point) { inspecteur_.CroixEn(point); });
    inspecteur_.SuitPoint([this](std::optional<QPoint> point) { anatomie_.Point(point); });
}
