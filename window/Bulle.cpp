/*
 * Shows one line of text in a small window near a point of the screen. The constructor fixes the
 * font, margin and height, which the widths kept by LargeurPour rely on; Montre stores the text,
 * sizes and places the window, and paintEvent draws the stored text later.
 */
#include "Bulle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace {

// where Qt puts its tooltips from the pointer, below it and a little right
const QPoint Decalage(2, 16);

} // namespace

Bulle::Bulle() : QWidget(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    // Otherwise the tooltip would take mouse events from what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    marge_ = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 2;
    hauteur_ = fontMetrics().height() + 2 * marge_;
}

int Bulle::LargeurPour(const QString& texte)
{
    const auto longueur = static_cast<std::size_t>(texte.size());
    // Lengths 0 to 255 are measured once, and the first text of a length sets the width for the
    // rest; longer texts are measured each time.
    if (longueur >= largeurs_.size())
        return fontMetrics().horizontalAdvance(texte) + 2 * marge_ + 1;
    int& largeur = largeurs_[longueur];
    if (largeur == 0)
        largeur = fontMetrics().horizontalAdvance(texte) + 2 * marge_ + 1;
    return largeur;
}

void Bulle::Montre(QPoint global, const QString& texte)
{
    texte_ = texte;
    QRect place(global + Decalage, QSize(LargeurPour(texte), hauteur_));
    // kept on the screen, above the point when there is no room below it
    if (const QScreen* ecran = QGuiApplication::screenAt(global)) {
        const QRect bords = ecran->availableGeometry();
        // With the point at y 1070, a height of 20 and a screen ending at 1079, the bottom would
        // be 1105; it moves to 1068.
        if (place.bottom() > bords.bottom())
            place.moveBottom(global.y() - 2);
        if (place.right() > bords.right())
            place.moveRight(bords.right());
        // Checked last, so a text wider than the screen keeps its start in view.
        if (place.left() < bords.left())
            place.moveLeft(bords.left());
    }
    setGeometry(place);
    // A new text of the same size in the same place would not repaint by itself.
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
    peintre.drawText(rect().adjusted(marge_, 0, -marge_, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     texte_);
}
