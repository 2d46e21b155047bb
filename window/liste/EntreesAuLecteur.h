#pragma once

#include <QAccessible>

class QAbstractItemView;

// While no screen reader listens, Qt tells a list's accessible interface
// nothing of the rows that come and go, and the entries that it made for a
// screen reader before keep their ids on rows gone or moved: a screen reader
// that starts again and asks the list for its children gets those, and Qt
// says "Accessible invalid" on standard error each time. As soon as one
// listens again, the list's interface is told that its rows were all made
// anew, and makes its entries again from the rows as they now stand.
class EntreesAuLecteur final : public QAccessible::ActivationObserver {
public:
    explicit EntreesAuLecteur(QAbstractItemView& liste);
    ~EntreesAuLecteur() override;
    EntreesAuLecteur(const EntreesAuLecteur&) = delete;
    EntreesAuLecteur& operator=(const EntreesAuLecteur&) = delete;

    void accessibilityActiveChanged(bool actif) override;

private:
    QAbstractItemView& liste_;
};
