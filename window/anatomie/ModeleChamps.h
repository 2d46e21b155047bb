#pragma once

#include "window/anatomie/PlanFichier.h"

#include <QAbstractTableModel>

// The fields' table: a row for each field of the header in file order, then
// for the parts behind it; its columns the bytes, the field, its value, what
// the program requires of it and its verdict. A screen reader reads a row as
// one sentence: each cell says its part of it.
class ModeleChamps final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonne { Octets, Champ, Valeur, Attendu, Verdict, Colonnes };

    using QAbstractTableModel::QAbstractTableModel;

    void Montre(const PlanFichier& plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const PlanFichier* plan_ = nullptr;
};
