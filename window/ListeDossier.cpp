/*
 * Shows a folder's pictures as rows kept in step with entrees_: row r displays entrees_[r], in
 * French order, so a row number found by binary search serves both. A change on disk either
 * rebuilds everything or patches single rows. Around both, the selection, current row and scroll
 * position are noted by name and put back with the list's signals blocked, so no Choisi is told.
 * Clicks, keys and choices by name do end in Choisi, through a selection change or directly when
 * the entry was already chosen.
 */
#include "ListeDossier.h"

#include "ImagesDossier.h"
#include "LargeurCommune.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cstddef>
#include <utility>

ListeDossier::ListeDossier(const DossierOuvert& dossier, QStringView motifs, QWidget* parent)
    : QListWidget(parent), dossier_(dossier), motifs_(motifs.toString()), largeurs_(new LargeurCommune(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view measures one row for all of them, which holds because the delegate gives each row
    // the widest name's width.
    setUniformItemSizes(true);
    setItemDelegate(largeurs_);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection also raises this signal; only a selection that holds an entry is
        // a choice.
        if (!selectedItems().isEmpty())
            emit Choisi();
    });
    Remplit();
}

void ListeDossier::Remplit()
{
    entrees_ = ImagesDossier(dossier_, motifs_, ordre_);
    clear();
    // Before any row is added, so that sizes asked for the new rows come from the new texts.
    PoseTextes();
    // at once: one item after another costs a search of the list each
    QStringList affiches;
    affiches.reserve(static_cast<qsizetype>(entrees_.size()));
    for (const EntreeDossier& entree : entrees_)
        affiches.push_back(entree.affiche);
    addItems(affiches);
}

void ListeDossier::PoseTextes()
{
    QStringList affiches;
    affiches.reserve(static_cast<qsizetype>(entrees_.size()));
    for (const EntreeDossier& entree : entrees_)
        affiches.push_back(entree.affiche);
    largeurs_->PoseTextes(std::move(affiches));
}

void ListeDossier::Relit()
{
    const Vue vue = Retient();
    {
        const QSignalBlocker silence(this);
        Remplit();
    }
    Retrouve(vue);
}

// Each name is checked against both the list and the folder, and only a disagreement moves a row,
// so a name given twice does no harm. With a.bmp and c.bmp listed and b.bmp newly there, rang is
// 1: b.bmp takes row 1 and c.bmp moves to 2.
void ListeDossier::Actualise(const std::vector<std::string>& noms)
{
    // past a few names, reading the whole folder again costs less than
    // moving every row behind each of them
    constexpr std::size_t EnPlaceAuPlus = 64;
    if (noms.size() > EnPlaceAuPlus) {
        Relit();
        return;
    }
    const Vue vue = Retient();
    {
        const QSignalBlocker silence(this);
        for (const std::string& nom : noms) {
            EntreeDossier entree = ordre_.Entree(nom);
            const auto place = std::lower_bound(entrees_.begin(), entrees_.end(), entree, &OrdreFrancais::Avant);
            const int rang = static_cast<int>(place - entrees_.begin());
            const bool liste = place != entrees_.end() && place->nom == nom;
            const bool image = EstImage(dossier_, nom, motifs_);
            if (liste && !image) {
                // takeItem gives up ownership of the row's item, hence the delete.
                delete takeItem(rang);
                entrees_.erase(place);
            } else if (!liste && image) {
                insertItem(rang, entree.affiche);
                entrees_.insert(place, std::move(entree));
            }
        }
        PoseTextes();
    }
    Retrouve(vue);
}

// Names rather than row numbers, since rows shift when entries come or go.
ListeDossier::Vue ListeDossier::Retient() const
{
    Vue vue;
    const auto nomDe = [&](int rang) -> std::optional<std::string> {
        if (rang < 0 || static_cast<std::size_t>(rang) >= entrees_.size())
            return std::nullopt;
        return entrees_[static_cast<std::size_t>(rang)].nom;
    };
    const QList<QListWidgetItem*> choisis = selectedItems();
    if (!choisis.isEmpty())
        vue.choisi = nomDe(row(choisis.front()));
    vue.courant = nomDe(currentRow());
    // Left empty at the very top, so that Retrouve stays there and an entry added before the first
    // one is seen.
    if (verticalScrollBar()->value() > verticalScrollBar()->minimum())
        vue.enHaut = nomDe(indexAt(QPoint(1, 1)).row());
    vue.horizontal = horizontalScrollBar()->value();
    return vue;
}

void ListeDossier::Retrouve(const Vue& vue)
{
    const QSignalBlocker silence(this);
    const int choisi = vue.choisi ? Rang(*vue.choisi) : -1;
    const int courant = vue.courant ? Rang(*vue.courant) : -1;
    if (choisi >= 0)
        setCurrentRow(choisi, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
    if (courant >= 0 && courant != choisi)
        setCurrentRow(courant, QItemSelectionModel::NoUpdate);
    // Scrolled last, since setting the current row may itself scroll. If the top entry is gone,
    // the position is left as it stands.
    if (const int enHaut = vue.enHaut ? Rang(*vue.enHaut) : -1; enHaut >= 0)
        scrollToItem(item(enHaut), QAbstractItemView::PositionAtTop);
    else if (!vue.enHaut)
        scrollToTop();
    horizontalScrollBar()->setValue(vue.horizontal);
}

// The order breaks ties by bytes, so the search lands on the exact name if it is listed. Otherwise
// it lands where the name would go, and the comparison below turns that into -1.
int ListeDossier::Rang(const std::string& nom) const
{
    const EntreeDossier cherchee = ordre_.Entree(nom);
    const auto place = std::lower_bound(entrees_.begin(), entrees_.end(), cherchee, &OrdreFrancais::Avant);
    if (place == entrees_.end() || place->nom != nom)
        return -1;
    return static_cast<int>(place - entrees_.begin());
}

std::optional<std::filesystem::path> ListeDossier::NomChoisi() const
{
    const QList<QListWidgetItem*> choisis = selectedItems();
    if (choisis.isEmpty())
        return std::nullopt;
    return std::filesystem::path(entrees_.at(static_cast<std::size_t>(row(choisis.front()))).nom);
}

bool ListeDossier::ChoisitNom(std::string_view nom)
{
    const int rang = Rang(std::string(nom));
    if (rang < 0)
        return false;
    QListWidgetItem* element = item(rang);
    scrollToItem(element);
    // Selecting it again would change nothing and raise no signal, so Choisi is told here; the
    // other branch tells it through the selection change.
    if (element->isSelected())
        emit Choisi(); // as a click on the entry already chosen
    else
        setCurrentItem(element, QItemSelectionModel::ClearAndSelect);
    return true;
}

void ListeDossier::mousePressEvent(QMouseEvent* event)
{
    // a press on the entry already chosen changes no selection, yet is a choice
    const QModelIndex sous = indexAt(event->position().toPoint());
    // Read before the base class handles the press, which may change the selection.
    const bool dejaChoisi = sous.isValid() && selectionModel()->isSelected(sous);
    QListWidget::mousePressEvent(event);
    if (dejaChoisi && event->button() == Qt::LeftButton)
        emit Choisi();
}

QItemSelectionModel::SelectionFlags ListeDossier::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // once an entry is chosen one stays chosen: a control-click or
    // control-space must not leave the list without one, nor a click beside
    // the entries, which Qt reads as choosing nothing in their place
    const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    // Replacing the choice carries Clear together with Select, so the missing Select marks a mere
    // removal.
    if (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle | QItemSelectionModel::Clear)
        && !(commande & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return commande;
}

bool ListeDossier::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);
    // only a cut name has a tooltip: one that repeats what the row shows
    // whole would only cover the entries below it
    const auto* aide = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(aide->pos());
    if (index.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect place = visualRect(index);
        // This row's own width: sizeHint would give the widest name's, and short names would pass
        // for cut. In a viewport 200 wide, a name of 250 at left 0 is cut, as is one of 100
        // scrolled to left -30.
        const int largeur = largeurs_->TailleExacte(option, index).width();
        if (place.left() < 0 || place.left() + largeur > viewport()->width()) {
            QToolTip::showText(aide->globalPos(),
                               Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNoWrap), viewport(),
                               place);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}
