/*
 * Stays registered with Qt as an activation observer from construction to destruction, and answers
 * each activation with a model reset event for the list.
 */
#include "window/liste/EntreesAuLecteur.h"

#include <QAbstractItemView>

EntreesAuLecteur::EntreesAuLecteur(QAbstractItemView& liste) : liste_(liste)
{
    QAccessible::installActivationObserver(this);
}

EntreesAuLecteur::~EntreesAuLecteur()
{
    QAccessible::removeActivationObserver(this);
}

void EntreesAuLecteur::accessibilityActiveChanged(bool actif)
{
    if (!actif)
        return;
    QAccessibleTableModelChangeEvent neuves(&liste_, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&neuves);
}
