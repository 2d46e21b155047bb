#pragma once

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Qt's accessibility turned on or off, as a screen reader that comes or
// goes would have it, with none running: as Qt's own tests do. Whether it
// is on now.
inline bool LecteurPresent(bool present)
{
    QPlatformAccessibility* accessibilite = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (accessibilite == nullptr)
        return false;
    accessibilite->setActive(present);
    return QAccessible::isActive();
}
