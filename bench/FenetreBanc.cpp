/*
 * Drives the viewer's window with simulated mouse and key events and waits for the paints they
 * cause. The constructor brings the window to a known state: shown, picture chosen, red and blue
 * clicked, brightness set. After that, the methods each run one step to be timed. An event filter
 * on this object counts paints of the drawing area and, once OuvreAnatomie() has run, of the
 * bytes' view. A waiting method notes a counter, acts, then runs the event loop until the counter
 * moves, and throws after five seconds.
 */
#include "bench/FenetreBanc.h"

#include "bench/Survol.h"
#include "picture/ChargeFichier.h"
#include "window/Dessin.h"
#include "window/Luminosite.h"
#include "window/anatomie/FenetreAnatomie.h"
#include "window/anatomie/VueOctets.h"
#include "window/controles/CadreImage.h"
#include "window/point/Bulle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Searches the whole tree of children for one with both this type and this object name, and throws
// when there is none, so callers never test for null.
template <class T>
T& Controle(QWidget& fenetre, const char* nom)
{
    T* controle = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (controle == nullptr)
        throw std::runtime_error(std::string("the window has no control ") + nom);
    return *controle;
}

} // namespace

// Keeps a reference to fichier, which must outlive this object.
FenetreBanc::FenetreBanc(const FichierBanc& fichier) : fichier_(fichier)
{
    dessin_ = std::make_unique<Dessin>(fichier.Chemin().parent_path());
    // Owned by the window, like the other controls kept as plain pointers: valid only while
    // dessin_ lives.
    cadre_ = &Controle<CadreImage>(*dessin_, "CadreDessin");
    rouge_ = &Controle<QPushButton>(*dessin_, "Rouge");
    // Installed before show(), so that the very first paint is counted too.
    cadre_->installEventFilter(this);
    dessin_->show();
    if (!QTest::qWaitForWindowExposed(dessin_.get()))
        throw std::runtime_error("the window was never shown");

    auto& liste = Controle<QListView>(*dessin_, "ListeFichier");
    // -1 asks for every match instead of the first, so a name listed twice is refused below just
    // like a missing one.
    const QModelIndexList elements = liste.model()->match(liste.model()->index(0, 0), Qt::DisplayRole,
                                                          QString::fromStdString(fichier.Chemin().filename().string()),
                                                          -1, Qt::MatchExactly);
    if (elements.size() != 1)
        throw std::runtime_error("the bench picture is not in the file list");
    // Read before the click, so that a paint arriving during the click itself still ends the wait.
    const int avant = peintures_;
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, liste.visualRect(elements.front()).center());
    AttendPeinture(avant);

    Clique(Controle<QPushButton>(*dessin_, "Bleu"));
    Clique(*rouge_);

    // a click on the track right of the thumb moves it one page up to 40
    auto& curseur = Controle<QSlider>(*dessin_, "Curseur");
    // One page short of the target, which leaves the click exactly one step to make.
    curseur.setValue(RougeEtBleu.luminosite - curseur.pageStep());
    QTest::mouseClick(&curseur, Qt::LeftButton, {}, QPoint(curseur.width() - 3, curseur.height() / 2));
    if (Luminosite != RougeEtBleu.luminosite)
        throw std::runtime_error("the slider click left the brightness at " + std::to_string(Luminosite));
    // The counter is read after the click here, so this waits for a paint still to come.
    AttendPeinture(peintures_);
}

// Defined here because the header only declares Dessin and Survol, and unique_ptr needs the whole
// types to delete them.
FenetreBanc::~FenetreBanc() = default;

void FenetreBanc::PasseImage()
{
    // bracketed as the window brackets its passes, its bytes kept as the window keeps them
    SurfaceImage& surface = cadre_->Surface();
    surface.CommencePasse();
    const ResultatPasse resultat = ChargeFichier(fichier_.Dossier(), fichier_.Nom(), RougeEtBleu, message_, taille_,
                                                 surface, lue_);
    surface.FinitPasse();
    // Checked after FinitPasse(), so a pass that reports failure is still closed.
    if (resultat != ResultatPasse::Dessine)
        throw std::runtime_error("the pass did not draw the bench picture");
}

void FenetreBanc::PasseFenetre()
{
    PasseImage();
    Repeint();
}

void FenetreBanc::Repeint()
{
    const int avant = peintures_;
    cadre_->update();
    AttendPeinture(avant);
}

void FenetreBanc::RepeintBouton()
{
    // Unlike update(), repaint() paints before it returns, so there is nothing to wait for.
    rouge_->repaint();
}

void FenetreBanc::Efface()
{
    cadre_->Surface().Efface();
}

void FenetreBanc::ClicRouge()
{
    Clique(*rouge_);
}

void FenetreBanc::Clique(QPushButton& bouton)
{
    const int avant = peintures_;
    QTest::mouseClick(&bouton, Qt::LeftButton);
    AttendPeinture(avant);
}

// The toolkit paints what was marked for update once it gets back to its
// events; nothing here sleeps, it only hands it those events.
void FenetreBanc::AttendPeinture(int avant)
{
    QElapsedTimer montre;
    montre.start();
    // The filter counts a paint just before the widget handles it, but processEvents() returns
    // only after the handling, so the painting is done when the loop ends.
    while (peintures_ == avant) {
        QCoreApplication::processEvents();
        if (montre.elapsed() > 5000)
            throw std::runtime_error("the drawing area was not repainted");
    }
}

void FenetreBanc::Survole()
{
    // Built on the first move. Its function looks through the top-level windows again at each call
    // and keeps the tooltip found in bulle_, which TexteBulle() and OuvreAnatomie() also use; when
    // none is visible, the last one found stands.
    if (!survol_)
        survol_ = std::make_unique<Survol>(*cadre_, [this]() -> QWidget* {
            for (QWidget* fenetre : QApplication::topLevelWidgets())
                if (auto* bulle = dynamic_cast<Bulle*>(fenetre); bulle && bulle->isVisible())
                    bulle_ = bulle;
            return bulle_;
        });
    const int avant = peinturesOctets_;
    survol_->Bouge(QPoint(10 + pointSurvole_, 10));
    // Alternates between 0 and 1, so the pointer goes from (10, 10) to (11, 10) and back, and each
    // call is a real move.
    pointSurvole_ = 1 - pointSurvole_;
    if (octets_ != nullptr)
        AttendOctets(avant);
}

void FenetreBanc::OuvreAnatomie()
{
    // another window's tooltip out of sight, so that the first move here
    // finds this window's own
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* bulle = dynamic_cast<Bulle*>(fenetre); bulle && bulle != bulle_)
            bulle->hide();
    QTest::keyClick(dessin_.get(), Qt::Key_I, Qt::ControlModifier);
    auto* anatomie = dessin_->findChild<FenetreAnatomie*>();
    if (anatomie == nullptr || !QTest::qWaitForWindowExposed(anatomie))
        throw std::runtime_error("Ctrl+I did not show the file's anatomy");
    octets_ = anatomie->findChild<VueOctets*>();
    if (octets_ == nullptr)
        throw std::runtime_error("the anatomy shows no bytes");
    octets_->viewport()->installEventFilter(this);
    // Runs paints left over from the opening, so that they do not end the wait of the next
    // Survole().
    QCoreApplication::processEvents();
}

std::optional<std::uint64_t> FenetreBanc::PointAnatomie() const
{
    return octets_ != nullptr ? octets_->PointMarque() : std::nullopt;
}

void FenetreBanc::AttendOctets(int avant)
{
    QElapsedTimer montre;
    montre.start();
    while (peinturesOctets_ == avant) {
        QCoreApplication::processEvents();
        if (montre.elapsed() > 5000)
            throw std::runtime_error("the anatomy's bytes were not repainted after a move");
    }
}

QString FenetreBanc::TexteBulle() const
{
    // Empty before the first Survole(), which is what finds the tooltip, and whenever it is
    // hidden.
    return bulle_ != nullptr && bulle_->isVisible() ? bulle_->Texte() : QString();
}

Points FenetreBanc::Surface() const
{
    Points points{};
    const QImage& image = cadre_->Surface().Image();
    for (int y = 0; y < CoteSurface; ++y) {
        // Row by row, since an image may pad its lines. The image must hold 32-bit points and be
        // at least CoteSurface wide and high.
        const auto* ligne = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(ligne, ligne + CoteSurface, points.begin() + y * CoteSurface);
    }
    return points;
}

bool FenetreBanc::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == cadre_ && evenement->type() == QEvent::Paint)
        ++peintures_;
    if (octets_ != nullptr && objet == octets_->viewport() && evenement->type() == QEvent::Paint)
        ++peinturesOctets_;
    // False lets the event go on to its widget; true would swallow the paint.
    return false;
}
