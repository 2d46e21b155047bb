#pragma once

#include <QPersistentModelIndex>
#include <QString>

class AvisLecteur;
class QAbstractItemView;

// What the two boxes say of the chosen file, given to a screen reader as the
// chosen entry's description. The boxes are disabled and never take the
// focus, so a screen reader passes over their changes; the entry holds the
// focus, and Orca reads its description after its name when the focus lands
// on it. A choice that leaves the focus where it was (the entry that Qt made
// current before any choice, or the chosen one clicked again) moves nothing
// that Orca would read, and Qt 6.4 tells a new description with the entry in
// place of the text: a notice tells it then.
class AnnonceChoix {
public:
    // Over a list whose model keeps the description role of its rows, as
    // the folder's names model does.
    explicit AnnonceChoix(QAbstractItemView& liste);

    // After a pass, with the texts that the boxes show.
    void Annonce(const QString& taille, const QString& message);

private:
    QAbstractItemView& liste_;
    QPersistentModelIndex decrite_; // the entry that holds the last description
    QPersistentModelIndex courant_; // the entry in focus, as the list last told it
    bool courantBouge_ = false;     // the focus moved in the event being handled
    AvisLecteur* avis_;             // owned by the list's window
};
