/*
 * Presents the folder's names to Qt views as a flat list, with an accessible description on one
 * row at a time. The names live in noms_, which also finds the place of a new name and answers
 * searches. Each change to it is wrapped in the matching begin and end calls, which keep the
 * views' rows and persistent indexes in step.
 */
#include "dossier/ModeleNoms.h"

#include "dossier/NomLisible.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

int ModeleNoms::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(noms_.Nombre());
}

QVariant ModeleNoms::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::AccessibleDescriptionRole)
        return index == decrite_ ? QVariant(description_) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return NomLisible(noms_.Nom(static_cast<std::size_t>(index.row())));
}

bool ModeleNoms::setData(const QModelIndex& index, const QVariant& valeur, int role)
{
    if (role != Qt::AccessibleDescriptionRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Only one description is kept, so giving row 7 one takes it from row 3. Both rows are
    // announced, after the new state is in place, since a view may read it back as soon as the
    // signal comes.
    const QPersistentModelIndex avant = decrite_;
    decrite_ = index;
    description_ = valeur.toString();
    if (avant.isValid() && avant != index)
        emit dataChanged(avant, avant, {role});
    emit dataChanged(index, index, {role});
    return true;
}

QModelIndexList ModeleNoms::match(const QModelIndex& debut, int role, const QVariant& valeur, int combien,
                                  Qt::MatchFlags facons) const
{
    // The exact call that Qt's item views make when the user types letters in a list. Any other
    // search goes to Qt's own match.
    const bool frappe = role == Qt::DisplayRole && combien == 1
                        && facons == Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)
                        && valeur.userType() == QMetaType::QString
                        && checkIndex(debut, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
    if (!frappe)
        return QAbstractListModel::match(debut, role, valeur, combien, facons);
    // The search works on the stored names from the starting row, without a QVariant for each row;
    // no match gives an empty list.
    const std::optional<std::size_t> rang = noms_.Premier(static_cast<std::size_t>(debut.row()),
                                                          CommencePar(valeur.toString()));
    return rang ? QModelIndexList{index(static_cast<int>(*rang))} : QModelIndexList{};
}

void ModeleNoms::Remplace(NomsDossier noms)
{
    // a view counts its rows in an int
    if (noms.Nombre() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("more names than a list holds");
    // The size check stands before this, so when it throws, the old names remain and no view is
    // left in the middle of a reset.
    beginResetModel();
    noms_ = std::move(noms);
    endResetModel();
}

int ModeleNoms::Insere(std::string_view nom)
{
    // the view is told of the row before it is there
    const int rang = static_cast<int>(noms_.PlaceDe(nom));
    // First and last row are both included, so one row is announced. A name placed at 3 moves the
    // old row 3 to 4, and persistent indexes follow.
    beginInsertRows({}, rang, rang);
    noms_.InsereA(static_cast<std::size_t>(rang), nom);
    endInsertRows();
    return rang;
}

// The rank must be that of an existing row.
void ModeleNoms::Enleve(int rang)
{
    beginRemoveRows({}, rang, rang);
    noms_.Enleve(static_cast<std::size_t>(rang));
    endRemoveRows();
}
