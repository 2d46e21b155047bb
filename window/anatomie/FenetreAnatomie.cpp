/*
 * Keeps a window that lays one file open in step with the passes made over it. Passe stores the
 * name and marks the description stale; Decrit, run at once when the window is visible and
 * otherwise at the next Ouvre, gets the bytes, builds plan_ and hands it to the table and the byte
 * view. After that a chosen row is sent to the bytes and a chosen byte back to the table, with
 * suitOctet_ breaking the loop between the two.
 */
#include "window/anatomie/FenetreAnatomie.h"

#include "dossier/NomLisible.h"
#include "picture/Anatomie.h"
#include "picture/DossierOuvert.h"
#include "picture/ImageLue.h"
#include "picture/LecteurFichier.h"
#include "picture/PlaceOctets.h"

#include <QHeaderView>
#include <QShortcut>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// A file longer than the reader's first block is read again for the window,
// this much of it at most.
constexpr std::uint64_t Plafond = 4 * 1024 * 1024;

// The widest a column of the table grows to fit its texts, in pixels.
constexpr int LargeurColonne = 165;

// The file's size and its first bytes; nothing when it cannot be read.
std::optional<std::uint64_t> Relit(const DossierOuvert& dossier, const std::filesystem::path& nom,
                                   std::vector<std::byte>& octets)
{
    // The flag 0 follows a symbolic link, so the size is that of the file it leads to.
    struct stat etat {};
    if (::fstatat(dossier.Descripteur(), nom.c_str(), &etat, 0) != 0 || etat.st_size < 0)
        return std::nullopt;
    std::optional<LecteurFichier> lecteur = LecteurFichier::Ouvre(dossier, nom);
    if (!lecteur)
        return std::nullopt;
    // Only the buffer is capped, not the size returned: a file of 10 MiB gives 4 194 304 bytes
    // here and is still described at its full length.
    octets.assign(std::min<std::uint64_t>(static_cast<std::uint64_t>(etat.st_size), Plafond), std::byte{0});
    if (!lecteur->Lit(octets))
        return std::nullopt;
    return static_cast<std::uint64_t>(etat.st_size);
}

} // namespace

FenetreAnatomie::FenetreAnatomie(QWidget* principale, const DossierOuvert& dossier, const ImageLue& lue)
    : QWidget(principale, Qt::Window),
      dossier_(dossier),
      lue_(lue),
      TitreChamps(QStringLiteral("&Champs de l'en-tête et parties du fichier")),
      modele_(this),
      TitreOctets(QStringLiteral("&Octets du fichier")),
      Octets(this)
{
    setObjectName(QStringLiteral("Anatomie"));
    setWindowTitle(QStringLiteral("Anatomie"));
    setLayoutDirection(Qt::LeftToRight); // offsets and bytes read left to right, as the main window's
    Resume.setObjectName(QStringLiteral("Resume"));
    Resume.setWordWrap(true);
    Resume.setTextInteractionFlags(Qt::TextSelectableByMouse);

    Champs.setObjectName(QStringLiteral("Champs"));
    Champs.setAccessibleName(QStringLiteral("Champs du fichier"));
    Champs.setModel(&modele_);
    Champs.setSelectionBehavior(QAbstractItemView::SelectRows);
    Champs.setSelectionMode(QAbstractItemView::SingleSelection);
    Champs.setEditTriggers(QAbstractItemView::NoEditTriggers);
    Champs.setTabKeyNavigation(false); // Tab goes on to the bytes
    Champs.setWordWrap(false);
    Champs.verticalHeader()->hide();
    Champs.horizontalHeader()->setStretchLastSection(true);
    TitreChamps.setBuddy(&Champs);
    TitreOctets.setBuddy(&Octets);
    // Must come after setModel, which gives the table a new selection model; a connection made to
    // an earlier one would be lost.
    connect(Champs.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { LigneChoisie(index); });
    connect(&Octets, &VueOctets::Deplace, this, &FenetreAnatomie::OctetChoisi);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(&Resume);
    disposition->addWidget(&TitreChamps);
    disposition->addWidget(&Champs, 3);
    disposition->addWidget(&TitreOctets);
    disposition->addWidget(&Octets, 4);
    setTabOrder(&Champs, &Octets);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(780, 680);
}

void FenetreAnatomie::Ouvre()
{
    // Read before show() makes it true: a window already open keeps its row and the focus where
    // they are.
    const bool ouverte = isVisible();
    show();
    raise();
    activateWindow();
    // Has to precede the use of plan_.refus below, which would otherwise belong to the previous
    // file.
    if (perime_)
        Decrit();
    if (!ouverte) {
        const int ligne = plan_.refus.value_or(0);
        if (modele_.rowCount() > 0)
            Champs.setCurrentIndex(modele_.index(ligne, 0));
        Champs.setFocus(Qt::OtherFocusReason);
    }
}

void FenetreAnatomie::Passe(const std::optional<std::filesystem::path>& nom)
{
    nom_ = nom;
    perime_ = true;
    if (isVisible())
        Decrit();
}

void FenetreAnatomie::Point(std::optional<QPoint> point)
{
    point_ = point;
    if (isVisible())
        MarquePoint();
}

void FenetreAnatomie::MarquePoint()
{
    std::optional<std::uint64_t> premier;
    if (point_ && plan_.points && point_->x() >= 0 && point_->y() >= 0 && point_->x() < plan_.points->largeur
        && point_->y() < plan_.points->hauteur) {
        // Only the fields that the plan knows are filled in, so that PlaceDuPoint gives the offset
        // and the row order is not worked out a second time here.
        Entete entete;
        entete.largeur = plan_.points->largeur;
        entete.hauteur = plan_.points->hauteur;
        entete.hautEnPremier = plan_.points->hautEnPremier;
        entete.debutPixels = static_cast<std::uint32_t>(plan_.points->debut);
        const std::uint64_t octet = PlaceDuPoint(entete, point_->x(), point_->y()).premier;
        // All three bytes of the point must be in the file: with 57 bytes, a point at 54 is
        // marked, as 56 < 57, but one at 55 is not.
        if (octet + 2 < plan_.taille)
            premier = octet;
    }
    Octets.MarquePoint(premier);
}

void FenetreAnatomie::Decrit()
{
    perime_ = false;
    // Taken now because the model's reset in Montre clears the current index; -1 stands for no
    // row.
    const int ligne = Champs.currentIndex().isValid() ? Champs.currentIndex().row() : -1;
    // octets_ may be a view into relus_, so both are emptied together, and octets_ is set again
    // only once relus_ has been refilled and its storage no longer moves.
    relus_.clear();
    octets_ = {};
    Anatomie anatomie;
    bool lu = false;
    if (nom_) {
        setWindowTitle(QStringLiteral("Anatomie de %1").arg(NomLisible(nom_->native())));
        const std::span<const std::byte> gardes = lue_.Fichier();
        // The kept bytes serve only when they cover the whole file, and are then trimmed to its
        // size. An empty span goes to the second read.
        if (!gardes.empty() && gardes.size() >= lue_.TailleFichier()) { // the pass's own bytes: no second read
            octets_ = gardes.first(static_cast<std::size_t>(lue_.TailleFichier()));
            anatomie = DecritOctets(octets_, lue_.TailleFichier());
            lu = true;
        } else if (const std::optional<std::uint64_t> taille = Relit(dossier_, *nom_, relus_)) {
            octets_ = relus_;
            anatomie = DecritOctets(octets_, *taille);
            lu = true;
        }
    } else {
        setWindowTitle(QStringLiteral("Anatomie"));
    }
    // The model holds the address of plan_, so Montre must follow each new plan for the table to
    // take up the new rows.
    plan_ = lu ? PlanDe(anatomie) : PlanFichier{};
    modele_.Montre(plan_);
    // An unread file has an empty plan of size 0, which makes this an empty span; the minimum also
    // keeps first() within what was read.
    Octets.Montre(octets_.first(std::min<std::size_t>(octets_.size(), plan_.taille)), plan_);
    if (!nom_)
        Resume.setText(QStringLiteral("Aucun fichier choisi."));
    else if (!lu)
        Resume.setText(QStringLiteral("Le fichier ne peut pas être lu."));
    else
        Resume.setText(plan_.message.isEmpty() ? QStringLiteral("Accepté : %1").arg(plan_.resume)
                                               : QStringLiteral("Refusé : %1").arg(plan_.message));
    // a part's long value is cut short in its cell, and whole in its tooltip
    Champs.resizeColumnsToContents();
    for (int colonne = 0; colonne < ModeleChamps::Colonnes; ++colonne)
        Champs.setColumnWidth(colonne, std::min(Champs.columnWidth(colonne), LargeurColonne));
    // Keeps the reader's place from one file to the next: row 20 becomes row 11 in a table of 12,
    // and -1 becomes 0. This also fires LigneChoisie, so the byte view must already have the new
    // plan.
    if (modele_.rowCount() > 0)
        Champs.setCurrentIndex(modele_.index(std::clamp(ligne, 0, modele_.rowCount() - 1), 0));
    // The point has not moved, but in a new layout it may lie at another offset or outside the
    // picture.
    MarquePoint();
}

void FenetreAnatomie::LigneChoisie(const QModelIndex& index)
{
    if (suitOctet_ || !index.isValid())
        return;
    // Model rows and plan_.lignes share their numbering, so the row serves directly as the index.
    const LigneChamp& ligne = plan_.lignes[static_cast<std::size_t>(index.row())];
    Octets.Choisit(ligne.debut, ligne.longueur);
}

void FenetreAnatomie::OctetChoisi(std::uint64_t octet)
{
    const SensOctet sens = SensDe(plan_, octet);
    // Moving between bytes of the same row leaves the table alone. When the row does change,
    // setCurrentIndex calls LigneChoisie before it returns; without the flag that would choose the
    // row's whole range in place of the single byte just reached.
    if (sens.ligne && (!Champs.currentIndex().isValid() || Champs.currentIndex().row() != *sens.ligne)) {
        suitOctet_ = true;
        Champs.setCurrentIndex(modele_.index(*sens.ligne, 0));
        suitOctet_ = false;
    }
    if (sens.sorte == SensOctet::Point)
        emit CroixVers(QPoint(sens.x, sens.y));
}
