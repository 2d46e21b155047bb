#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The widgets that a list is drawn with (its viewport and the boxes of its
// scroll bars) kept out of the accessible tree. Qt's interface of a list
// counts only its entries as its children, yet those widgets name the list
// as their parent: a screen reader that asks where one of them stands in
// the list, as it does when a scroll bar comes or goes with the rows, gets
// nothing and makes Qt warn on standard error ("QAccessibleTable::
// indexOfChild Fix my children"). Kept out of the tree, they have no parent
// to ask, and the list's children are its entries, as its model has them.
// The scroll bars themselves stay under their boxes, a screen reader scrolls
// the list by moving through its entries.
// Qt's accessibility factory for those widgets: none for any other object.
QAccessibleInterface* ListeAccessible(const QString& classe, QObject* objet);
