#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// A screen reader sees every Glissiere as Qt shows a slider (its name, value
// and range, the arrows' steps), with one more action, "Press", that clicks
// it as the mouse does. Qt's accessibility factory for it: none for any
// other object.
QAccessibleInterface* GlissiereAccessible(const QString& classe, QObject* objet);
