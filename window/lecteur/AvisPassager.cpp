/*
 * Lays a label over the bottom of a zone, hides it again by a single-shot timer, and passes the
 * same text to an AvisLecteur for the screen reader.
 */
#include "window/lecteur/AvisPassager.h"

#include "window/lecteur/AvisLecteur.h"

AvisPassager::AvisPassager(QWidget& zone) : QLabel(zone.parentWidget()), zone_(zone)
{
    setObjectName(QStringLiteral("AvisPassager"));
    lecteur_ = new AvisLecteur(zone.parentWidget());
    lecteur_->setObjectName(QStringLiteral("AvisLecteurPassager"));
    // the colours of a tooltip, which read on any theme
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameShape(QFrame::Box);
    setMargin(3);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // the screen reader hears the notice; the label is its picture only
    setAccessibleName(QString());
    hide();
    fin_.setSingleShot(true);
    fin_.setInterval(DureeMs);
    connect(&fin_, &QTimer::timeout, this, &QWidget::hide);
}

void AvisPassager::Dit(const QString& texte)
{
    setText(texte);
    const QRect zone = zone_.geometry();
    // Measured after setText, since the wrapped height depends on the text. For a zone at top 10
    // with height 300, bottom() is 309, so a label 40 high starts at 270.
    const int hauteur = std::min(heightForWidth(zone.width()), zone.height());
    setGeometry(zone.left(), zone.bottom() + 1 - hauteur, zone.width(), hauteur);
    show();
    raise();
    // Starting a running timer restarts it, so a second notice gets its full time.
    fin_.start();
    lecteur_->Dit(texte);
}
