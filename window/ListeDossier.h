#pragma once

#include "DossierOuvert.h"

#include <QListWidget>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LargeurCommune;

// The file list: the pictures of a folder held open. It tells each choice of
// the user once, by mouse or keyboard, including a click on the entry
// already chosen so that a file changed on disk can be read again.
class ListeDossier final : public QListWidget {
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

    // The chosen entry's name within the folder, byte for byte as stored there.
    std::optional<std::filesystem::path> NomChoisi() const;

    // Chooses the entry stored under exactly these bytes, as a click on it
    // would, and brings it into view; false, and nothing chosen, when no
    // entry has that name.
    bool ChoisitNom(std::string_view nom);

signals:
    void Choisi();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    // An entry cut by the list's edges shows its whole name as a tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    const DossierOuvert& dossier_;
    const QString motifs_;
    LargeurCommune* largeurs_;      // the rows' delegate, owned by the list
    std::vector<std::string> noms_; // row by row, as the folder stores them
};
