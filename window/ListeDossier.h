#pragma once

#include "DossierOuvert.h"

#include <QListWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file list: the pictures of a folder held open, read once when it is made.
// It tells each choice of the user once, by mouse or keyboard, including a
// click on the entry already chosen so that a file changed on disk can be
// read again.
class ListeDossier final : public QListWidget {
    Q_OBJECT

public:
    // Lists the regular, non-hidden files whose names end in one of the
    // patterns, letter case ignored; patterns look like "*.bmp;*.gif".
    ListeDossier(const DossierOuvert& dossier, QStringView motifs, QWidget* parent);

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
    std::vector<std::string> noms_; // row by row, as the folder stores them
};
