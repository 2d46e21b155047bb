#include "window/liste/ListeDossier.h"

#include "dossier/ImagesDossier.h"
#include "dossier/ModeleNoms.h"
#include "window/liste/LargeurCommune.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cstddef>

ListeDossier::ListeDossier(const DossierOuvert& dossier, QStringView motifs, QWidget* parent)
    : ListeReguliere(parent),
      dossier_(dossier),
      motifs_(motifs.toString()),
      modele_(new ModeleNoms(this)),
      largeurs_(new LargeurCommune(modele_->Noms(), this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(largeurs_);
    setModel(modele_);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!silence_ && selectionModel()->hasSelection())
            emit Choisi();
    });
    Remplit();
}

// the widest name may be another once a row comes or goes
void ListeDossier::rowsInserted(const QModelIndex& parent, int premier, int dernier)
{
    for (int rang = premier; rang <= dernier; ++rang)
        largeurs_->Vient(modele_->Noms().Nom(static_cast<std::size_t>(rang)));
    ListeReguliere::rowsInserted(parent, premier, dernier);
}

void ListeDossier::rowsAboutToBeRemoved(const QModelIndex& parent, int premier, int dernier)
{
    for (int rang = premier; rang <= dernier; ++rang)
        largeurs_->Part(modele_->Noms().Nom(static_cast<std::size_t>(rang)));
    ListeReguliere::rowsAboutToBeRemoved(parent, premier, dernier);
}

void ListeDossier::reset()
{
    largeurs_->OubliePlusLarges();
    ListeReguliere::reset();
}

void ListeDossier::Remplit()
{
    modele_->Remplace(ImagesDossier(dossier_, motifs_));
}

void ListeDossier::Relit()
{
    const Position position = Retient();
    Remplit();
    Retrouve(position);
}

void ListeDossier::Actualise(const std::vector<std::string>& noms)
{
    // past a few names, reading the whole folder again costs less than
    // moving every row behind each of them
    constexpr std::size_t EnPlaceAuPlus = 64;
    if (noms.size() > EnPlaceAuPlus) {
        Relit();
        return;
    }
    const Position position = Retient();
    silence_ = true;
    for (const std::string& nom : noms) {
        const std::optional<std::size_t> rang = modele_->Noms().Rang(nom);
        const bool image = EstImage(dossier_, nom, motifs_);
        if (rang && !image)
            modele_->Enleve(static_cast<int>(*rang));
        else if (!rang && image)
            modele_->Insere(nom);
    }
    silence_ = false;
    Retrouve(position);
}

ListeDossier::Position ListeDossier::Retient() const
{
    Position position;
    const auto nomDe = [&](const QModelIndex& index) -> std::optional<std::string> {
        if (!index.isValid())
            return std::nullopt;
        return std::string(modele_->Noms().Nom(static_cast<std::size_t>(index.row())));
    };
    const QModelIndexList choisis = selectionModel()->selectedRows();
    if (!choisis.isEmpty())
        position.choisi = nomDe(choisis.front());
    position.courant = nomDe(currentIndex());
    if (verticalScrollBar()->value() > verticalScrollBar()->minimum())
        position.enHaut = nomDe(indexAt(QPoint(1, 1)));
    position.horizontal = horizontalScrollBar()->value();
    return position;
}

void ListeDossier::Retrouve(const Position& position)
{
    silence_ = true;
    const QModelIndex choisi = Index(position.choisi);
    const QModelIndex courant = Index(position.courant);
    if (choisi.isValid())
        selectionModel()->setCurrentIndex(choisi, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    if (courant.isValid() && courant != choisi)
        selectionModel()->setCurrentIndex(courant, QItemSelectionModel::NoUpdate);
    silence_ = false;
    if (const QModelIndex enHaut = Index(position.enHaut); enHaut.isValid())
        scrollTo(enHaut, QAbstractItemView::PositionAtTop);
    else if (!position.enHaut)
        scrollToTop();
    horizontalScrollBar()->setValue(position.horizontal);
}

QModelIndex ListeDossier::Index(const std::optional<std::string>& nom) const
{
    if (!nom)
        return {};
    const std::optional<std::size_t> rang = modele_->Noms().Rang(*nom);
    return rang ? modele_->index(static_cast<int>(*rang)) : QModelIndex();
}

std::optional<std::filesystem::path> ListeDossier::NomChoisi() const
{
    const QModelIndexList choisis = selectionModel()->selectedRows();
    if (choisis.isEmpty())
        return std::nullopt;
    return std::filesystem::path(modele_->Noms().Nom(static_cast<std::size_t>(choisis.front().row())));
}

bool ListeDossier::ChoisitNom(std::string_view nom)
{
    const std::optional<std::size_t> rang = modele_->Noms().Rang(nom);
    if (!rang)
        return false;
    const QModelIndex index = modele_->index(static_cast<int>(*rang));
    scrollTo(index);
    if (selectionModel()->isSelected(index))
        emit Choisi(); // as a click on the entry already chosen
    else
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    return true;
}

void ListeDossier::currentChanged(const QModelIndex& courant, const QModelIndex& precedent)
{
    // Qt 6.4's list adds to its base only the new current entry told as
    // focused, whether the list has the focus or not
    if (hasFocus()) {
        ListeReguliere::currentChanged(courant, precedent);
        return;
    }
    QAbstractItemView::currentChanged(courant, precedent); // NOLINT(bugprone-parent-virtual-call)
}

void ListeDossier::focusInEvent(QFocusEvent* event)
{
    ListeReguliere::focusInEvent(event);
    // by the keyboard, the focus lands on an entry in view, whose name the
    // key's release shows whole if the list cuts it
    if (event->reason() != Qt::MouseFocusReason && currentIndex().isValid()) {
        scrollTo(currentIndex());
        nomAMontrer_ = true;
    }
    // Qt tells the list itself as focused once this has returned, and a
    // screen reader then reads no entry (Qt 6.4 offers it no selection to
    // look in): the current entry is told after it. A click tells the
    // entry it lands on already.
    if (QAccessible::isActive() && event->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &ListeDossier::DitCourant, Qt::QueuedConnection);
}

void ListeDossier::DitCourant()
{
    const QModelIndex courant = currentIndex();
    if (!hasFocus() || !courant.isValid())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(courant.row());
    QAccessible::updateAccessibility(&focus);
}

void ListeDossier::keyPressEvent(QKeyEvent* event)
{
    const QPersistentModelIndex avant = currentIndex();
    const bool rienChoisi = !selectionModel()->hasSelection();
    ListeReguliere::keyPressEvent(event);
    nomAMontrer_ = currentIndex() != avant;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: break;
    default: return;
    }
    if (rienChoisi && avant.isValid() && currentIndex() == avant && !selectionModel()->hasSelection()) {
        selectionModel()->select(avant, QItemSelectionModel::ClearAndSelect);
        event->accept();
    }
}

void ListeDossier::mousePressEvent(QMouseEvent* event)
{
    // a press on the entry already chosen changes no selection, yet is a choice
    const QModelIndex sous = indexAt(event->position().toPoint());
    const bool dejaChoisi = sous.isValid() && selectionModel()->isSelected(sous);
    ListeReguliere::mousePressEvent(event);
    if (dejaChoisi && event->button() == Qt::LeftButton)
        emit Choisi();
}

QItemSelectionModel::SelectionFlags ListeDossier::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // once an entry is chosen one stays chosen: a control-click or
    // control-space must not leave the list without one, nor a click beside
    // the entries, which Qt reads as choosing nothing in their place
    const QItemSelectionModel::SelectionFlags commande = ListeReguliere::selectionCommand(index, event);
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    if (commande & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle | QItemSelectionModel::Clear)
        && !(commande & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return commande;
}

bool ListeDossier::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return ListeReguliere::viewportEvent(event);
    // only a cut name has a tooltip: one that repeats what the row shows
    // whole would only cover the entries below it
    const auto* aide = static_cast<QHelpEvent*>(event);
    if (!MontreNomEntier(indexAt(aide->pos()), aide->globalPos())) {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

bool ListeDossier::MontreNomEntier(const QModelIndex& index, const QPoint& point)
{
    if (!index.isValid())
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect place = visualRect(index);
    const int largeur = largeurs_->TailleExacte(option, index).width();
    if (place.left() >= 0 && place.left() + largeur <= viewport()->width())
        return false;
    QToolTip::showText(point, Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNoWrap), viewport(),
                       place);
    return true;
}

void ListeDossier::keyReleaseEvent(QKeyEvent* event)
{
    ListeReguliere::keyReleaseEvent(event);
    // a tooltip shown as the key went down would be gone as it comes up
    if (!nomAMontrer_)
        return;
    nomAMontrer_ = false;
    const QModelIndex courant = currentIndex();
    const QRect place = visualRect(courant);
    if (!MontreNomEntier(courant, viewport()->mapToGlobal(QPoint(std::max(place.left(), 0), place.top()))))
        QToolTip::hideText();
}
