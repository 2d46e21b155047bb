#pragma once

#include <QPersistentModelIndex>
#include <QString>

class QAbstractItemView;

// What the two boxes say of the chosen file, given to a screen reader as the
// chosen entry's description. The boxes are disabled and never take the
// focus, so a screen reader passes over their changes; the entry holds the
// focus, and Orca reads its description after its name when the focus lands
// on it, or as it changes while the focus stays there.
class AnnonceChoix {
public:
    // Over a list whose model keeps the description role of its rows, as
    // QListWidget's does.
    explicit AnnonceChoix(QAbstractItemView& liste) : liste_(liste) {}

    // After a pass, with the texts that the boxes show.
    void Annonce(const QString& taille, const QString& message);

private:
    QAbstractItemView& liste_;
    QPersistentModelIndex decrite_; // the entry that holds the last description
};
