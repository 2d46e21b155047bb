#pragma once

// What every test class of the window starts from: a temporary folder of its
// own per test, a fresh window on it, and ways to click an entry and to
// compare the drawing area with the picture it should show.

#include "tests/picture/FabriqueBmp.h"
#include "tests/window/DossierEssai.h"
#include "tests/window/OutilsFenetre.h"
#include "window/Dessin.h"
#include "window/Luminosite.h"
#include "window/controles/Glissiere.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QPalette>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

inline constexpr Couleur Gris = Compose(128, 128, 128);

// The switches shown and the brightness, as the window applies them.
struct Canaux {
    bool rouge = false;
    bool vert = false;
    bool bleu = false;
    int luminosite = 0;
};

inline std::uint8_t Composante(std::uint8_t valeur, bool montre, int luminosite)
{
    return static_cast<std::uint8_t>(std::clamp((montre ? valeur : 0) + luminosite, 0, 255));
}

// What a stored colour becomes on screen with these switches and brightness.
inline Couleur Filtre(Couleur source, const Canaux& canaux)
{
    return Compose(Composante(RougeDe(source), canaux.rouge, canaux.luminosite),
                   Composante(VertDe(source), canaux.vert, canaux.luminosite),
                   Composante(BleuDe(source), canaux.bleu, canaux.luminosite));
}

// A bitmap of that size, each point its own Bariole colour.
inline std::vector<std::byte> Image(int largeur, int hauteur)
{
    return FabriqueBmp({.largeur = largeur, .hauteur = hauteur, .pixels = Bariole(largeur, hauteur)});
}

inline QByteArray EnOctets(const std::vector<std::byte>& octets)
{
    return QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size()));
}

// Gives the application back the palette and the direction it had.
struct ApplicationRendue {
    const QPalette palette = QApplication::palette();
    const Qt::LayoutDirection sens = QApplication::layoutDirection();
    ~ApplicationRendue()
    {
        QApplication::setPalette(palette);
        QApplication::setLayoutDirection(sens);
    }
};

// The few colours a dark desktop theme is made of.
struct TeintesSombres {
    QColor fenetre;                    // windows and buttons
    QColor vue;                        // lists and text boxes
    QColor texte;                      // every text
    QColor surlignage;                 // the chosen entry
    QColor texteSurligne;              // its text
    QColor grise;                      // the text of a disabled control
    std::optional<QColor> boiteGrisee; // a disabled box's background, when not the view's
};

// A dark theme, as dark themes colour their roles.
inline QPalette PaletteSombre(const TeintesSombres& teintes)
{
    QPalette palette;
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(groupe, QPalette::Window, teintes.fenetre);
        palette.setColor(groupe, QPalette::Button, teintes.fenetre);
        palette.setColor(groupe, QPalette::Base, teintes.vue);
        palette.setColor(groupe, QPalette::AlternateBase, teintes.fenetre);
        palette.setColor(groupe, QPalette::WindowText, teintes.texte);
        palette.setColor(groupe, QPalette::Text, teintes.texte);
        palette.setColor(groupe, QPalette::ButtonText, teintes.texte);
        palette.setColor(groupe, QPalette::Highlight, teintes.surlignage);
        palette.setColor(groupe, QPalette::HighlightedText, teintes.texteSurligne);
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, teintes.grise);
    if (teintes.boiteGrisee)
        palette.setColor(QPalette::Disabled, QPalette::Base, *teintes.boiteGrisee);
    return palette;
}

// A dark grey theme, a disabled box as grey as the window.
inline QPalette Sombre()
{
    const QColor fenetre(53, 53, 53);
    return PaletteSombre({.fenetre = fenetre,
                          .vue = QColor(35, 35, 35),
                          .texte = Qt::white,
                          .surlignage = QColor(42, 130, 218),
                          .texteSurligne = Qt::black,
                          .grise = QColor(127, 127, 127),
                          .boiteGrisee = fenetre});
}

// The fixture: a test class derives from QObject and from this, and calls
// Prepare from its init slot and Range from its cleanup slot.
class EssaiFenetre {
protected:
    void Prepare()
    {
        dossier_.emplace();
        QVERIFY(dossier_->isValid());
    }

    void Range()
    {
        dessin_.reset();
        dossier_.reset();
    }

    QString Chemin(const QString& nom) const { return dossier_->Chemin(nom); }

    void Pose(const QString& nom, const std::vector<std::byte>& octets) { dossier_->Pose(nom, octets); }

    // A fresh window on this test's folder, or a folder inside it, as it
    // stands, shown and active.
    Dessin& Ouvre(const QString& sousDossier = {})
    {
        const QString chemin = sousDossier.isEmpty() ? dossier_->path() : Chemin(sousDossier);
        dessin_ = std::make_unique<Dessin>(QFile::encodeName(chemin).toStdString());
        dessin_->show();
        dessin_->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(dessin_.get())); }();
        return *dessin_;
    }

    template <class T>
    T* Controle(const char* nom)
    {
        return ControleDe<T>(*dessin_, nom);
    }

    // Clicks the entry of that text, scrolled into view first as a user would.
    void Choisit(const QString& nom, Qt::KeyboardModifiers touches = {})
    {
        auto* liste = Controle<QListView>("ListeFichier");
        const QModelIndexList elements = Trouve(*liste, nom);
        [&] { QCOMPARE(elements.size(), 1); }();
        if (elements.size() != 1)
            return;
        liste->scrollTo(elements.front());
        const QRect place = liste->visualRect(elements.front());
        [&] { QVERIFY(liste->viewport()->rect().contains(place.center())); }();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, touches, place.center());
    }

    // Waits for the followed folder's next news: names changed or
    // rewritten, or the folder gone.
    void AttendNouvelles()
    {
        auto* suivi = dessin_->findChild<SuiviDossier*>();
        [&] { QVERIFY(suivi); }();
        if (!suivi)
            return;
        QSignalSpy changes(suivi, &SuiviDossier::EntreesChangees);
        QSignalSpy reecrits(suivi, &SuiviDossier::NomsReecrits);
        QSignalSpy disparu(suivi, &SuiviDossier::DossierDisparu);
        [&] { QTRY_VERIFY(changes.count() + reecrits.count() + disparu.count() > 0); }();
    }

    // The texts of the list's entries, in their order.
    QStringList Entrees() { return Lignes(*Controle<QListView>("ListeFichier")); }

    // From the captions at start: the switches set by clicks, and the
    // brightness by the slider's click.
    void Regle(const Canaux& canaux)
    {
        const std::array<std::pair<const char*, bool>, 3> interrupteurs{
            {{"Rouge", canaux.rouge}, {"Vert", canaux.vert}, {"Bleu", canaux.bleu}}};
        for (const auto& [nom, montre] : interrupteurs)
            if (montre)
                QTest::mouseClick(Controle<QPushButton>(nom), Qt::LeftButton);
        if (canaux.luminosite != 0) {
            auto* curseur = Controle<Glissiere>("Curseur");
            curseur->setFocus();
            curseur->setValue(canaux.luminosite);
            QTest::keyClick(dessin_->windowHandle(), Qt::Key_Return); // the slider's click
            QCOMPARE(Luminosite, canaux.luminosite);
        }
    }

    // A click on the slider's track at its right end: one page step up.
    void PageDuCurseur()
    {
        auto* curseur = Controle<QSlider>("Curseur");
        QTest::mouseClick(curseur, Qt::LeftButton, {}, QPoint(curseur->width() - 3, curseur->height() / 2));
    }

    // What the drawing area shows, as painted.
    QImage Ecran() { return Controle<QWidget>("CadreDessin")->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The first point where the screen differs from what is expected, or "".
    QString Ecart(const std::function<Couleur(int, int)>& attendu)
    {
        const QImage ecran = Ecran();
        if (ecran.size() != QSize(250, 250))
            return QStringLiteral("screen of %1 x %2").arg(ecran.width()).arg(ecran.height());
        for (int y = 0; y < 250; ++y) {
            for (int x = 0; x < 250; ++x) {
                const QRgb vu = ecran.pixel(x, y);
                const Couleur voulu = attendu(x, y);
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
        return {};
    }

    // Where the screen differs from a grey area with nothing drawn, or "".
    QString EcartGris()
    {
        return Ecart([](int, int) { return Gris; });
    }

    // Where the screen differs from the Bariole picture of that size drawn
    // through the given settings inside its box, and grey around it, or "".
    QString EcartImage(int largeur, int hauteur, const Canaux& canaux)
    {
        const std::vector<Couleur> source = Bariole(largeur, hauteur);
        return Ecart([&](int x, int y) {
            if (x >= largeur || y >= hauteur)
                return Gris;
            return Filtre(source[static_cast<std::size_t>(y * largeur + x)], canaux);
        });
    }

    std::optional<DossierEssai> dossier_;
    std::unique_ptr<Dessin> dessin_;
};
