/*
 * Draws a file's bytes as a scrolled grid of cells and moves a current byte over it by key or
 * click. Montre comes first: it gives the bytes and the plan, both referred to and not copied, and
 * Mesure then derives the cell sizes and scroll range that Case, painting and mouse hits rely on.
 * The user's moves go through VaA, which clamps, scrolls, repaints, emits Deplace and tells the
 * screen reader; Choisit moves the current byte without that signal. Positions run from 0 to
 * taille_ included, the last being the end cell.
 */
#include "window/anatomie/VueOctets.h"

#include "window/anatomie/Teintes.h"
#include "window/lecteur/AvisLecteur.h"
#include "window/point/TextePoint.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>

#include <algorithm>
#include <array>

namespace {

constexpr int Marge = 6;

// Each case is three characters: a mark (B, V, R of the marked point, a
// dot for padding), then the two digits.
constexpr int Caracteres = 3;

} // namespace

VueOctets::VueOctets(QWidget* parent) : QAbstractScrollArea(parent), avis_(new AvisLecteur(this))
{
    setObjectName(QStringLiteral("Octets"));
    setAccessibleName(QStringLiteral("Octets du fichier"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    viewport()->setAutoFillBackground(true);
    Mesure();
}

void VueOctets::Mesure()
{
    grasse_ = font();
    grasse_.setBold(true);
    // The kept texts were laid out with the former font, so they go whenever the fonts are set
    // again.
    ecrits_.clear();
    const QFontMetrics mesure(font());
    hauteurLigne_ = mesure.height() + 4;
    largeurCase_ = mesure.horizontalAdvance(QLatin1Char('0')) * Caracteres + 4;
    largeurMarge_ = mesure.horizontalAdvance(EnChiffres(std::max<std::uint64_t>(taille_, 10))) + 2 * Marge;
    verticalScrollBar()->setSingleStep(hauteurLigne_);
    verticalScrollBar()->setPageStep(std::max(viewport()->height() - hauteurLigne_, hauteurLigne_));
    // Counted in 64 bits, then clamped to the int a scroll bar takes. With 100 bytes there are 101
    // cells on 7 lines; at 20 pixels a line that is 140, so a viewport of 100 scrolls from 0 to
    // 40.
    const auto hauteur = static_cast<qint64>(Lignes()) * hauteurLigne_;
    verticalScrollBar()->setRange(0,
                                  static_cast<int>(std::clamp<qint64>(hauteur - viewport()->height(), 0, INT32_MAX)));
    setMinimumWidth(largeurMarge_ + ParLigne * largeurCase_ + verticalScrollBar()->sizeHint().width() + 2 * frameWidth()
                    + Marge);
}

void VueOctets::Montre(std::span<const std::byte> octets, const PlanFichier& plan)
{
    octets_ = octets;
    // Only the address is kept: the plan must live as long as it is shown, like the bytes.
    plan_ = &plan;
    taille_ = plan.taille;
    // The current byte keeps its offset from one file to the next, or falls back to the end cell
    // of a shorter one.
    courant_ = std::min(courant_, taille_);
    choixDebut_ = 0;
    choixLongueur_ = 0;
    point_.reset();
    Mesure();
    Decrit();
    viewport()->update();
}

void VueOctets::Choisit(std::uint64_t debut, std::uint64_t longueur)
{
    choixDebut_ = debut;
    choixLongueur_ = longueur;
    courant_ = std::min(debut, taille_);
    // The last byte is brought into view before the first, so that when the range is taller than
    // the viewport its start is what stays visible. A length of 0 counts as the first byte alone.
    AmeneEnVue(std::min(debut + (longueur > 0 ? longueur - 1 : 0), taille_));
    AmeneEnVue(courant_);
    Decrit();
    viewport()->update();
}

void VueOctets::MarquePoint(std::optional<std::uint64_t> premier)
{
    if (premier == point_)
        return;
    // only the six cases that change are painted again
    for (const std::optional<std::uint64_t>& marque : {point_, premier})
        if (marque)
            for (std::uint64_t i = 0; i < 3; ++i)
                viewport()->update(Case(*marque + i));
    // Set only now, since the loop above still needs the old point to repaint its cells.
    point_ = premier;
    if (premier)
        AmeneEnVue(*premier);
}

QString VueOctets::TexteCourant() const
{
    if (plan_ == nullptr)
        return {};
    // Stays empty on the end cell, and on a byte of the file that the span does not hold.
    std::optional<std::uint8_t> valeur;
    if (courant_ < octets_.size())
        valeur = std::to_integer<std::uint8_t>(octets_[courant_]);
    return TexteOctet(*plan_, courant_, valeur);
}

QRect VueOctets::Case(std::uint64_t octet) const
{
    const auto ligne = static_cast<qint64>(octet / ParLigne);
    const auto colonne = static_cast<int>(octet % ParLigne);
    const qint64 haut = ligne * hauteurLigne_ - verticalScrollBar()->value();
    // The clamp keeps the top within an int on huge files, with room left to add the height. Lines
    // far above all land just over the viewport's edge, so the place is exact only for lines near
    // the view.
    return {largeurMarge_ + colonne * largeurCase_,
            static_cast<int>(std::clamp<qint64>(haut, -hauteurLigne_, INT32_MAX / 2)), largeurCase_, hauteurLigne_};
}

void VueOctets::AmeneEnVue(std::uint64_t octet)
{
    const auto haut = static_cast<qint64>(octet / ParLigne) * hauteurLigne_;
    QScrollBar& barre = *verticalScrollBar();
    if (haut < barre.value())
        barre.setValue(static_cast<int>(haut));
    else if (haut + hauteurLigne_ > barre.value() + viewport()->height())
        barre.setValue(static_cast<int>(haut + hauteurLigne_ - viewport()->height()));
}

void VueOctets::VaA(std::uint64_t octet)
{
    const std::uint64_t avant = courant_;
    courant_ = std::min(octet, taille_);
    // Case depends on the scroll bar, so the old cell is placed before the scrolling and the new
    // one after it.
    viewport()->update(Case(avant));
    AmeneEnVue(courant_);
    viewport()->update(Case(courant_));
    Decrit();
    // Sent even when the byte has not changed, as when Left is pressed on byte 0.
    emit Deplace(courant_);
    // A new description is told as an object, which Orca does not speak:
    // the text goes as a notice too.
    avis_->Dit(accessibleDescription());
}

void VueOctets::Decrit()
{
    const QString texte = TexteCourant();
    if (accessibleDescription() != texte)
        setAccessibleDescription(texte);
}

// The arrows by one byte and by one line, Page Up and Page Down by a
// screen, Home and End to the line's ends, and with Ctrl to the file's.
void VueOctets::keyPressEvent(QKeyEvent* event)
{
    // Arrows of the keypad carry this modifier and must still count as plain keys.
    const Qt::KeyboardModifiers touches = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = touches == Qt::ControlModifier;
    if (touches != Qt::NoModifier && !(ctrl && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // One line less than fits, so that a line of the former screen stays in sight, but at least
    // one: 100 pixels at 20 a line make 4 lines, or 64 bytes.
    const auto page = static_cast<std::uint64_t>(std::max(viewport()->height() / hauteurLigne_ - 1, 1)) * ParLigne;
    const std::uint64_t debutLigne = courant_ - courant_ % ParLigne;
    const std::optional<std::uint64_t> vers = [&]() -> std::optional<std::uint64_t> {
        switch (event->key()) {
        case Qt::Key_Left: return courant_ > 0 ? courant_ - 1 : 0;
        // May pass the end by one; VaA clamps it.
        case Qt::Key_Right: return courant_ + 1;
        case Qt::Key_Up: return courant_ >= ParLigne ? courant_ - ParLigne : courant_;
        // Stays put when no cell lies below: with 40 bytes, 20 goes to 36, but 36 would go to 52
        // and does not move.
        case Qt::Key_Down: return courant_ + ParLigne <= taille_ ? courant_ + ParLigne : courant_;
        // Less than a page from the top, it goes to the same column of the first line: 35 becomes
        // 3.
        case Qt::Key_PageUp: return courant_ >= page ? courant_ - page : courant_ % ParLigne;
        case Qt::Key_PageDown: return std::min(courant_ + page, taille_);
        case Qt::Key_Home: return ctrl ? 0 : debutLigne;
        case Qt::Key_End: return ctrl ? taille_ : std::min(debutLigne + ParLigne - 1, taille_);
        default: return std::nullopt;
        }
    }();
    if (!vers) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    VaA(*vers);
}

void VueOctets::mousePressEvent(QMouseEvent* event)
{
    const QPoint ou = event->position().toPoint();
    const int colonne = (ou.x() - largeurMarge_) / largeurCase_;
    // The division rounds towards zero, so a click just left of the cells would give column 0; the
    // margin has to be tested by itself.
    if (ou.x() < largeurMarge_ || colonne >= ParLigne) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const auto ligne = (static_cast<qint64>(ou.y()) + verticalScrollBar()->value()) / hauteurLigne_;
    const auto octet = static_cast<std::uint64_t>(ligne) * ParLigne + static_cast<std::uint64_t>(colonne);
    // The end cell can be clicked; the empty places after it on its line do nothing.
    if (octet <= taille_)
        VaA(octet);
}

void VueOctets::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll range and the page step depend on the viewport's height.
    Mesure();
}

void VueOctets::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The frame of the current byte changes from dotted to solid with the focus.
    viewport()->update(Case(courant_));
}

void VueOctets::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(Case(courant_));
}

void VueOctets::paintEvent(QPaintEvent* event)
{
    QPainter peintre(viewport());
    const QRect zone = event->rect();
    const int haut = verticalScrollBar()->value();
    const auto premiere = static_cast<std::uint64_t>((zone.top() + haut) / hauteurLigne_);
    const auto derniere = std::min<std::uint64_t>((zone.bottom() + haut) / hauteurLigne_ + 1, Lignes());
    peintre.setPen(palette().color(QPalette::PlaceholderText));
    // The offsets have a pass of their own because PeintCase changes the pen set just above.
    for (std::uint64_t ligne = premiere; ligne < derniere; ++ligne) {
        const QRect marge(0, Case(ligne * ParLigne).top(), largeurMarge_ - Marge, hauteurLigne_);
        if (marge.intersects(zone))
            peintre.drawText(marge, Qt::AlignRight | Qt::AlignVCenter, EnChiffres(ligne * ParLigne));
    }
    for (std::uint64_t ligne = premiere; ligne < derniere; ++ligne)
        for (std::uint64_t octet = ligne * ParLigne; octet < std::min((ligne + 1) * ParLigne, Cases()); ++octet)
            if (Case(octet).intersects(zone))
                PeintCase(peintre, octet);
}

// Laid out once for each mark and value: a move of the marked point
// paints six of them again.
const QStaticText& VueOctets::Ecrit(Marque marque, int valeur, const QFont& police)
{
    // A value runs from -1 to 255, so each mark has 257 keys: padding with 255 gives 513, and blue
    // with -1 gives 514. The font needs no place in the key, since the lettered marks come only
    // with the bold one and the others only with the plain one.
    const int cle = static_cast<int>(marque) * 257 + valeur + 1;
    auto trouve = ecrits_.find(cle);
    if (trouve == ecrits_.end()) {
        static const std::array<QString, 5> marques{QStringLiteral(" "), QStringLiteral("·"), QStringLiteral("B"),
                                                    QStringLiteral("V"), QStringLiteral("R")};
        QStaticText ecrit(marques[static_cast<std::size_t>(marque)]
                          + (valeur < 0 ? QStringLiteral("??") : EnHexa(static_cast<std::uint8_t>(valeur))));
        ecrit.setTextFormat(Qt::PlainText);
        ecrit.prepare(QTransform(), police);
        trouve = ecrits_.emplace(cle, std::move(ecrit)).first;
    }
    return trouve->second;
}

void VueOctets::PeintCase(QPainter& peintre, std::uint64_t octet)
{
    const QRect place = Case(octet).adjusted(1, 1, -1, -1);
    if (plan_ == nullptr)
        return;
    if (octet >= taille_) { // where the file ends
        peintre.setPen(QPen(QColor(0x9C, 0, 0), 2));
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRect(place.adjusted(1, 1, -1, -1));
        peintre.drawText(place, Qt::AlignCenter, QStringLiteral("fin"));
    } else {
        const SensOctet sens = SensDe(*plan_, octet);
        // The difference is compared, not the sum, so that start plus length cannot overflow; a
        // length of 0 chooses nothing.
        const bool choisi = octet >= choixDebut_ && octet - choixDebut_ < choixLongueur_;
        const QColor fond = choisi ? palette().color(QPalette::Highlight) : Teinte(*plan_, sens.ligne);
        peintre.fillRect(place, fond);
        QColor texte = choisi ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
        Marque marque = Marque::Aucune;
        if (sens.sorte == SensOctet::Remplissage) {
            peintre.fillRect(place, QBrush(QColor(0x80, 0x80, 0x80), Qt::BDiagPattern));
            marque = Marque::Remplissage;
        }
        const bool marquee = point_ && octet >= *point_ && octet - *point_ < 3;
        if (marquee) {
            // Relies on Bleu, Vert and Rouge following each other in the enum: offsets 0, 1 and 2
            // give B, V and R, in place of a padding dot.
            marque = static_cast<Marque>(static_cast<int>(Marque::Bleu) + static_cast<int>(octet - *point_));
            peintre.setPen(QPen(Qt::black, 2));
            peintre.setBrush(Qt::NoBrush);
            peintre.drawRect(place.adjusted(1, 1, -1, -1));
            peintre.setFont(grasse_);
        }
        peintre.setPen(texte);
        const int valeur = octet < octets_.size() ? std::to_integer<int>(octets_[octet]) : -1;
        const QStaticText& ecrit = Ecrit(marque, valeur, marquee ? grasse_ : font());
        // A static text is placed by its top left corner, hence half its size taken from the
        // centre.
        peintre.drawStaticText(QPointF(place.center()) - QPointF(ecrit.size().width(), ecrit.size().height()) / 2,
                               ecrit);
        // The same painter goes on to the next cells, which must not turn bold.
        if (marquee)
            peintre.setFont(font());
    }
    // Drawn last, so that neither the tint nor the marked point's frame covers it.
    if (octet == courant_) { // the current byte: solid with the focus, dotted without
        peintre.setPen(QPen(palette().color(QPalette::Text), 1, hasFocus() ? Qt::SolidLine : Qt::DotLine));
        peintre.setBrush(Qt::NoBrush);
        peintre.drawRect(Case(octet).adjusted(0, 0, -1, -1));
    }
}
