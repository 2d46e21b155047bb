/*
 * Gives a screen reader its notices through a widget of no size whose accessible name is the text
 * to speak.
 */
#include "window/lecteur/AvisLecteur.h"

#include <QAccessibleWidget>

QAccessibleInterface* AvisAccessible(const QString& classe, QObject* objet)
{
    if (classe != QLatin1String(AvisLecteur::staticMetaObject.className()))
        return nullptr;
    auto* avis = qobject_cast<AvisLecteur*>(objet);
    return avis ? new QAccessibleWidget(avis, QAccessible::Notification) : nullptr;
}

AvisLecteur::AvisLecteur(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AvisLecteur"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void AvisLecteur::Dit(const QString& texte)
{
    // no screen reader, no one to tell: a click costs nothing more
    if (!QAccessible::isActive())
        return;
    // A widget already visible ignores show(), so it is hidden first: each notice, even the same
    // text twice, then shows anew.
    hide();
    setAccessibleName(texte);
    show();
}
