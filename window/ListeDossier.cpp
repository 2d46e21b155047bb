#include "ListeDossier.h"

#include "ImagesDossier.h"
#include "LargeurCommune.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cstddef>
#include <utility>

ListeDossier::ListeDossier(const DossierOuvert& dossier, QStringView motifs, QWidget* parent)
    : QListWidget(parent), dossier_(dossier), motifs_(motifs.toString()), largeurs_(new LargeurCommune(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(largeurs_);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!selectedItems().isEmpty())
            emit Choisi();
    });
    Remplit();
}

void ListeDossier::Remplit()
{
    std::vector<EntreeDossier> entrees = ImagesDossier(dossier_, motifs_);
    clear();
    QStringList affiches;
    affiches.reserve(static_cast<qsizetype>(entrees.size()));
    noms_.clear();
    noms_.reserve(entrees.size());
    for (EntreeDossier& entree : entrees) {
        affiches.push_back(std::move(entree.affiche));
        noms_.push_back(std::move(entree.nom));
    }
    largeurs_->PoseTextes(affiches);
    addItems(affiches); // at once: one item after another costs a search of the list each
}

std::optional<std::filesystem::path> ListeDossier::NomChoisi() const
{
    const QList<QListWidgetItem*> choisis = selectedItems();
    if (choisis.isEmpty())
        return std::nullopt;
    return std::filesystem::path(noms_.at(static_cast<std::size_t>(row(choisis.front()))));
}

bool ListeDossier::ChoisitNom(std::string_view nom)
{
    const auto trouve = std::find(noms_.begin(), noms_.end(), nom);
    if (trouve == noms_.end())
        return false;
    QListWidgetItem* element = item(static_cast<int>(trouve - noms_.begin()));
    scrollToItem(element);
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
    const bool dejaChoisi = sous.isValid() && selectionModel()->isSelected(sous);
    QListWidget::mousePressEvent(event);
    if (dejaChoisi && event->button() == Qt::LeftButton)
        emit Choisi();
}

QItemSelectionModel::SelectionFlags ListeDossier::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // once an entry is chosen one stays chosen: a control-click or
    // control-space must not leave the list without one
    const QItemSelectionModel::SelectionFlags commande = QListWidget::selectionCommand(index, event);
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
