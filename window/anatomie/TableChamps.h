#pragma once

#include <QTableView>

class QAccessibleInterface;

// The fields' table, told to a screen reader as the file list is: Qt tells
// the table itself as focused when the focus comes into it, and the reader
// then reads no row, so the current row is told after it; Qt 6.4 tells a
// new current row as focused wherever the focus is, and here only while the
// table has it; and the widgets the table is drawn with (its viewport, its
// scroll bars' boxes) are kept out of the accessible tree, where Qt's table
// counts only its cells.
class TableChamps final : public QTableView {
    Q_OBJECT

public:
    explicit TableChamps(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;

private:
    void DitCourant();
};

// Qt's accessibility factory for the widgets the table is drawn with: none
// for any other object.
QAccessibleInterface* TableAccessible(const QString& classe, QObject* objet);
