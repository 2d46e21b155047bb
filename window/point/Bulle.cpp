#include "window/point/Bulle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <cmath>

namespace {

// where Qt puts its tooltips from the pointer, below it and a little right
const QPoint Decalage(2, 16);

} // namespace

Bulle::Bulle() : QWidget(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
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
    if (index.size() != 1)
        return std::nullopt;
    const QList<QPointF> avances = face_.advancesForGlyphIndexes(index, QRawFont::UseDesignMetrics);
    const Glyphe glyphe{index.front(), avances.value(0).x()};
    glyphes_.insert(caractere.unicode(), glyphe);
    return glyphe;
}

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

void Bulle::Montre(QPoint global, const QString& texte)
{
    texte_ = texte;
    parGlyphes_ = Place(texte);
    const int largeur = parGlyphes_ ? static_cast<int>(std::ceil(largeurTexte_))
                                    : fontMetrics().horizontalAdvance(texte);
    QRect place(global + Decalage, QSize(largeur + 2 * marge_ + 1, hauteur_));
    // kept on the screen, above the point when there is no room below it
    if (const QScreen* ecran = QGuiApplication::screenAt(global)) {
        const QRect bords = ecran->availableGeometry();
        if (place.bottom() > bords.bottom())
            place.moveBottom(global.y() - 2);
        if (place.right() > bords.right())
            place.moveRight(bords.right());
        if (place.left() < bords.left())
            place.moveLeft(bords.left());
    }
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
    const QRect dedans = rect().adjusted(marge_, 0, -marge_, 0);
    if (parGlyphes_) {
        // on the line of the text that Qt would centre in the box
        const qreal ligne = dedans.top() + (dedans.height() - fontMetrics().height()) / 2.0 + fontMetrics().ascent();
        peintre.drawGlyphRun(QPointF(dedans.left(), ligne), suite_);
    } else {
        peintre.drawText(dedans, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texte_);
    }
}
