#pragma once

#include "window/anatomie/ModeleChamps.h"
#include "window/anatomie/PlanFichier.h"
#include "window/anatomie/TableChamps.h"
#include "window/anatomie/VueOctets.h"

#include <QLabel>
#include <QPoint>
#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

class DossierOuvert;
class ImageLue;

// « Anatomie de NOM »: the chosen file laid open, a window of its own
// beside the main one. The table of its header's fields and the parts
// behind it; under it, its bytes. Choosing a row shows its bytes; choosing a
// byte chooses its row, and a point's byte moves the main window's cross
// there. Built from the bytes that the last pass kept: nothing is done
// while it is closed.
class FenetreAnatomie final : public QWidget {
    Q_OBJECT

public:
    FenetreAnatomie(QWidget* principale, const DossierOuvert& dossier, const ImageLue& lue);

    // Shown and raised, the field that refused the file current, else the first.
    void Ouvre();

    // A pass has ended over that file, or nothing is chosen.
    void Passe(const std::optional<std::filesystem::path>& nom);

    // The point under the main window's cross or pointer; nothing: none.
    void Point(std::optional<QPoint> point);

signals:
    // A byte of that point was chosen.
    void CroixVers(QPoint point);

private:
    void Decrit();
    void LigneChoisie(const QModelIndex& index);
    void OctetChoisi(std::uint64_t octet);
    void MarquePoint();

    const DossierOuvert& dossier_;
    const ImageLue& lue_;
    std::optional<std::filesystem::path> nom_;
    bool perime_ = true;           // a pass ran while the window was closed
    std::vector<std::byte> relus_; // the file read again, when the pass did not keep it whole
    std::span<const std::byte> octets_;
    PlanFichier plan_;
    std::optional<QPoint> point_;
    bool suitOctet_ = false; // the table follows the bytes: the bytes do not follow it back

    QLabel Resume;
    QLabel TitreChamps;
    ModeleChamps modele_;
    TableChamps Champs;
    QLabel TitreOctets;
    VueOctets Octets;
};
