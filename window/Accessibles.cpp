/*
 * Registers with Qt the factories that build the accessible interfaces of the window's own
 * controls.
 */
#include "window/Accessibles.h"

#include "window/anatomie/TableChamps.h"
#include "window/lecteur/AvisLecteur.h"
#include "window/lecteur/GlissiereAccessible.h"
#include "window/liste/ListeAccessible.h"
#include "window/point/Bulle.h"

#include <QAccessible>

bool InstalleAccessibles()
{
    // The static's initialiser runs on the first call alone; later calls just return the stored
    // true.
    static const bool installees = [] {
        QAccessible::installFactory(GlissiereAccessible);
        QAccessible::installFactory(ListeAccessible);
        QAccessible::installFactory(AvisAccessible);
        QAccessible::installFactory(BulleAccessible);
        QAccessible::installFactory(TableAccessible);
        return true;
    }();
    return installees;
}
