#pragma once

class QAccessibleInterface;
class QWidget;

// A widget that a list or a table is drawn with (its viewport, its scroll
// bars' boxes), kept out of the accessible tree: Qt's interface of such a
// view counts only its entries or cells as its children, yet those widgets
// name the view as their parent, and a screen reader that asks where one
// of them stands in it gets nothing and makes Qt warn. Its interface has
// no parent to ask.
QAccessibleInterface* HorsArbre(QWidget* widget);
