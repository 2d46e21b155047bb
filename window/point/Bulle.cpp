/*
 * Shows a text in a tooltip window that takes neither focus nor mouse, beside a point or within a
 * box. Both ways store the text, settle its lines and size, place the window and ask for a
 * repaint; paintEvent then draws from the lignes_, parGlyphes_ and suite_ they left. A single line
 * whose characters each map to one glyph of the face is drawn as a glyph run built from cached
 * glyphs, other text by Qt's own text drawing.
 */
#include "window/point/Bulle.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// where Qt puts its tooltips from the pointer, below it and a little right
const QPoint Decalage(2, 16);

// Where a line may end: at a space, but not within a number's groups of
// digits ("1 254"), nor after a one-letter word before its number
// ("x 12"), nor before a colon or a dash, which stay with the word before.
bool Coupe(const QString& texte, qsizetype espace)
{
    // Both neighbours are read unchecked, so the space may be neither the first nor the last
    // character; the loop in EnLignes keeps to that range.
    const QChar avant = texte[espace - 1];
    const QChar apres = texte[espace + 1];
    const bool motDUneLettre = espace < 2 || texte[espace - 2] == u' ';
    if (apres.isDigit() && (avant.isDigit() || motDUneLettre))
        return false;
    return apres != u':' && apres != u'—';
}

// The text in lines no wider than that, each filled with as many words as fit.
QStringList EnLignes(const QString& texte, const QFontMetrics& mesure, int largeur)
{
    QStringList mots;
    qsizetype debut = 0;
    for (qsizetype i = 1; i + 1 < texte.size(); ++i) {
        if (texte[i] == u' ' && Coupe(texte, i)) {
            mots << texte.mid(debut, i - debut);
            debut = i + 1;
        }
    }
    // What follows the last cut, so an empty text still gives one empty word, and thus one line.
    mots << texte.mid(debut);
    QStringList lignes;
    QString ligne;
    for (const QString& mot : mots) {
        const QString avecLui = ligne.isEmpty() ? mot : ligne + u' ' + mot;
        // A word too wide by itself is not split: the test for an empty line lets it stand alone
        // and run past the width.
        if (!ligne.isEmpty() && mesure.horizontalAdvance(avecLui) > largeur) {
            lignes << ligne;
            ligne = mot;
        } else {
            ligne = avecLui;
        }
    }
    lignes << ligne;
    return lignes;
}

// A tip as a screen reader sees Qt's own: a tool tip named by its text.
class AccessibleBulle final : public QAccessibleWidget {
public:
    explicit AccessibleBulle(Bulle* bulle) : QAccessibleWidget(bulle, QAccessible::ToolTip) {}

    QString text(QAccessible::Text quoi) const override
    {
        if (quoi == QAccessible::Name)
            return static_cast<const Bulle*>(widget())->Texte();
        return QAccessibleWidget::text(quoi);
    }
};

} // namespace

QAccessibleInterface* BulleAccessible(const QString& classe, QObject* objet)
{
    // Null for any other class leaves Qt free to ask its other factories.
    if (classe != QLatin1String(Bulle::staticMetaObject.className()))
        return nullptr;
    auto* bulle = qobject_cast<Bulle*>(objet);
    return bulle ? new AccessibleBulle(bulle) : nullptr;
}

Bulle::Bulle() : QWidget(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("Bulle"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The font comes before the margin, height and face below, which are taken from it once;
    // glyphes_ holds glyphs of that face only, so a later change of font would leave them stale.
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    marge_ = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 2;
    hauteur_ = fontMetrics().height() + 2 * marge_;
    face_ = QRawFont::fromFont(font());
}

std::optional<Bulle::Glyphe> Bulle::GlypheDe(QChar caractere)
{
    if (const auto trouve = glyphes_.constFind(caractere.unicode()); trouve != glyphes_.constEnd())
        return *trouve;
    if (!face_.isValid() || !face_.supportsCharacter(caractere))
        return std::nullopt;
    const QList<quint32> index = face_.glyphIndexesForString(QString(caractere));
    // A character that does not give exactly one glyph is refused, which sends the whole text to
    // Qt's drawing.
    if (index.size() != 1)
        return std::nullopt;
    const QList<QPointF> avances = face_.advancesForGlyphIndexes(index, QRawFont::UseDesignMetrics);
    const Glyphe glyphe{index.front(), avances.value(0).x()};
    glyphes_.insert(caractere.unicode(), glyphe);
    return glyphe;
}

// Sets each glyph at the sum of the advances before it, without kerning: advances of 6.5 and 7
// give positions 0 and 6.5 and a width of 13.5. On false, suite_ and largeurTexte_ still hold an
// earlier text, so callers must go by the result.
bool Bulle::Place(const QString& texte)
{
    index_.clear();
    positions_.clear();
    qreal x = 0;
    for (const QChar caractere : texte) {
        const std::optional<Glyphe> glyphe = GlypheDe(caractere);
        if (!glyphe)
            return false;
        index_.push_back(glyphe->index);
        positions_.emplace_back(x, 0);
        x += glyphe->avance;
    }
    largeurTexte_ = x;
    suite_.setRawFont(face_);
    suite_.setGlyphIndexes(QList<quint32>(index_.begin(), index_.end()));
    suite_.setPositions(QList<QPointF>(positions_.begin(), positions_.end()));
    return true;
}

QSize Bulle::Dimensions(int largeurTexte, qsizetype lignes) const
{
    return {largeurTexte + 2 * marge_ + 1, static_cast<int>(lignes) * fontMetrics().height() + 2 * marge_};
}

void Bulle::Change(const QString& texte)
{
    // The same text again tells a screen reader nothing; a new one is stored before the event, as
    // the reader may ask for the name at once.
    if (texte == texte_)
        return;
    texte_ = texte;
    if (isVisible() && QAccessible::isActive()) {
        QAccessibleEvent nom(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nom);
    }
}

void Bulle::Montre(QPoint global, const QString& texte)
{
    Change(texte);
    // Lines left by MontreDans would otherwise be drawn in place of this text, since paintEvent
    // looks at them first.
    lignes_.clear();
    parGlyphes_ = Place(texte);
    const int largeur = parGlyphes_ ? static_cast<int>(std::ceil(largeurTexte_))
                                    : fontMetrics().horizontalAdvance(texte);
    QRect place(global + Decalage, Dimensions(largeur, 1));
    // kept on the screen, above the point when there is no room below it
    if (const QScreen* ecran = QGuiApplication::screenAt(global)) {
        const QRect bords = ecran->availableGeometry();
        if (place.bottom() > bords.bottom())
            place.moveBottom(global.y() - 2);
        if (place.right() > bords.right())
            place.moveRight(bords.right());
        // The left edge comes last, so that a text wider than the screen shows its beginning.
        if (place.left() < bords.left())
            place.moveLeft(bords.left());
    }
    setGeometry(place);
    // A new text may fit the same geometry, which alone would bring no repaint.
    update();
    if (!isVisible())
        show();
}

void Bulle::MontreDans(const QRect& boite, QPoint loinDe, const QString& texte)
{
    Change(texte);
    const QFontMetrics mesure = fontMetrics();
    // The size of an empty text is what the margins add: in a box 207 wide with a margin of 3,
    // lines may take 200.
    lignes_ = EnLignes(texte, mesure, boite.width() - Dimensions(0, 1).width());
    // Only a single line can be a glyph run; with several, Place is not called and suite_ stays
    // unused.
    parGlyphes_ = lignes_.size() == 1 && Place(texte);
    int largeur = 0;
    for (const QString& ligne : std::as_const(lignes_))
        largeur = std::max(largeur, mesure.horizontalAdvance(ligne));
    // The run's own width replaces the measured one, which may count kerning that the run does not
    // have.
    if (parGlyphes_)
        largeur = static_cast<int>(std::ceil(largeurTexte_));
    QRect place(boite.topLeft(), Dimensions(largeur, lignes_.size()));
    // Goes to the half of the box away from the point: in a box from 0 to 99, whose centre is 49,
    // a point at 20 sends the tip to the bottom, one at 49 or below leaves it at the top.
    if (loinDe.y() < boite.center().y())
        place.moveBottom(boite.bottom());
    setGeometry(place);
    update();
    if (!isVisible())
        show();
}

void Bulle::Cache()
{
    if (isVisible())
        hide();
}

void Bulle::paintEvent(QPaintEvent* /*event*/)
{
    QPainter peintre(this);
    QStyleOptionFrame cadre;
    cadre.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &cadre, &peintre, this);
    peintre.setPen(palette().color(QPalette::ToolTipText));
    // Margins at the sides only; the height is shared out by each branch below.
    const QRect dedans = rect().adjusted(marge_, 0, -marge_, 0);
    if (lignes_.size() > 1) {
        const int hauteurLigne = fontMetrics().height();
        for (qsizetype i = 0; i < lignes_.size(); ++i)
            peintre.drawText(
                QRect(dedans.left(), marge_ + static_cast<int>(i) * hauteurLigne, dedans.width(), hauteurLigne),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lignes_[i]);
    } else if (parGlyphes_) {
        // on the line of the text that Qt would centre in the box
        const qreal ligne = dedans.top() + (dedans.height() - fontMetrics().height()) / 2.0 + fontMetrics().ascent();
        // The point given is the baseline: in a box 21 high, with a font 15 high and an ascent of
        // 12, it lies at 3 + 12 = 15.
        peintre.drawGlyphRun(QPointF(dedans.left(), ligne), suite_);
    } else {
        peintre.drawText(dedans, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte_);
    }
}
