#pragma once

#include <QTableView>

// The fields' table. Qt tells a screen reader the table itself as focused
// when the focus comes into it, and the reader then reads no row: the
// current row is told after it, as the file list tells its entry.
class TableChamps final : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void DitCourant();
};
