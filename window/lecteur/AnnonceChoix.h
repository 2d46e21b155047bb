#pragma once

#include <QPersistentModelIndex>
#include <QString>

class AvisLecteur;
class QAbstractItemView;

// What a screen reader is told of each pass: what the two boxes say of the
// chosen file, and what the gesture that started it changed.
//
// The boxes are disabled and never take the focus, so a screen reader
// passes over their changes: their texts are the chosen entry's
// description, which Orca reads after the entry's name when the focus lands
// on it. Where the focus does not move to the entry (the entry that Qt made
// current before any choice, the chosen one clicked again, a switch, the
// slider, the file read again), a notice tells what changed, since Qt 6.4
// tells a new description, or a button's new caption, in a way Orca 43 does
// not speak.
class AnnonceChoix {
public:
    // Over a list whose model keeps the description role of its rows, as
    // the folder's names model does.
    explicit AnnonceChoix(QAbstractItemView& liste);

    // At the end of each pass, with the texts that the boxes show.
    void Decrit(const QString& taille, const QString& message);

    // Then one of these, once the handler that ran the pass has ended.
    // The user chose an entry: what the boxes say, every time.
    void Choix();
    // The program read the chosen file again: what the boxes say, if it changed.
    void Relecture();
    // A switch or the slider: what it changed, then what the boxes say if it changed.
    void Reglage(const QString& fait);

private:
    QAbstractItemView& liste_;
    QPersistentModelIndex decrite_; // the entry that holds the last description
    QPersistentModelIndex courant_; // the entry in focus, as the list last told it
    bool courantBouge_ = false;     // the focus moved in the event being handled
    QString description_;           // what the boxes said after the last pass
    bool passe_ = false;            // a pass ran since the last notice
    bool nouvelle_ = false;         // and its description is not the one before
    bool focusSuit_ = false;        // and the focus moved to its entry, which Orca reads
    AvisLecteur* avis_;             // owned by the list's window
};
