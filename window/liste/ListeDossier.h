#pragma once

#include "picture/DossierOuvert.h"
#include "window/liste/EntreesAuLecteur.h"
#include "window/liste/ListeReguliere.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LargeurCommune;
class ModeleNoms;

// The file list: the pictures of a folder held open. It tells each choice of
// the user once, by mouse or keyboard, including a click on the entry
// already chosen so that a file changed on disk can be read again.
class ListeDossier final : public ListeReguliere {
    Q_OBJECT

public:
    // Lists the regular, non-hidden files whose names end in one of the
    // patterns, letter case ignored; patterns look like "*.bmp;*.gif". The
    // folder must outlive the list.
    ListeDossier(const DossierOuvert& dossier, QStringView motifs, QWidget* parent);

    // Reads the folder anew and replaces every row with what it now holds.
    // Nothing is chosen afterwards, and clearing the choice tells no
    // Choisi; a caller that wants an entry kept chooses it again by name.
    void Remplit();

    // Reads the folder anew as Remplit does, but keeps the chosen entry when
    // it is still there, the entries in view and the current one; tells no
    // Choisi.
    void Relit();

    // Brings the rows of these names up to date with the folder: an entry
    // that came takes its place in the order, one that went leaves, and the
    // rest stays as Relit keeps it.
    void Actualise(const std::vector<std::string>& noms);

    // The chosen entry's name within the folder, byte for byte as stored there.
    std::optional<std::filesystem::path> NomChoisi() const;

    // Chooses the entry stored under exactly these bytes, as a click on it
    // would, and brings it into view; false, and nothing chosen, when no
    // entry has that name.
    bool ChoisitNom(std::string_view nom);

    // The rows, which a name that comes or goes in the folder can be added
    // to or taken from one at a time (ModeleNoms::Insere, ModeleNoms::Enleve).
    ModeleNoms& Modele() { return *modele_; }

signals:
    void Choisi();

protected:
    // A screen reader hears of the focus only where it is: the current entry
    // that the program moves while the focus is elsewhere is not told as
    // focused, and the focus coming into the list tells its current entry.
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;
    void focusInEvent(QFocusEvent* event) override;
    // With nothing chosen, a key that leaves the current entry where it
    // stands (Home on the first, Down on the last) chooses it.
    void keyPressEvent(QKeyEvent* event) override;
    // The keyboard moved onto an entry whose name the list cuts: the whole
    // name shown over it, as the mouse's tooltip shows it.
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The widest names kept before the rows' size is measured again.
    void rowsInserted(const QModelIndex& parent, int premier, int dernier) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int premier, int dernier) override;
    void reset() override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    // An entry cut by the list's edges shows its whole name as a tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    // What the user sees of the list, found again once its rows changed.
    struct Position {
        std::optional<std::string> choisi;
        std::optional<std::string> courant;
        std::optional<std::string> enHaut; // the first entry in view; none at the very top
        int horizontal = 0;
    };
    Position Retient() const;
    void Retrouve(const Position& position);
    // The row of that name, if it has one.
    QModelIndex Index(const std::optional<std::string>& nom) const;
    // Tells a screen reader that the current entry has the focus.
    void DitCourant();
    // Shows the whole name of an entry the list's edges cut, at that point
    // of the screen; false for an entry shown whole.
    bool MontreNomEntier(const QModelIndex& index, const QPoint& point);

    bool nomAMontrer_ = false; // the keyboard moved onto the current entry
    bool silence_ = false;     // rows changed by the program: no choice to tell
    const DossierOuvert& dossier_;
    const QString motifs_;
    ModeleNoms* modele_;       // the rows, owned by the list
    LargeurCommune* largeurs_; // the rows' delegate, owned by the list
    EntreesAuLecteur lecteur_{*this};
};
