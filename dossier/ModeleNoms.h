#pragma once

#include "dossier/NomsDossier.h"

#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <QString>

#include <cstddef>
#include <string_view>

// The list's rows over a folder's names kept in one buffer: each row shows
// its name as it reads on screen, made when the view asks for it, so that
// a million rows cost their names' bytes and little else.
class ModeleNoms final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // A row's index, made without asking the model's size through its
    // virtual functions: a view laying out its rows asks for each of them.
    QModelIndex index(int rang, int colonne = 0, const QModelIndex& parent = {}) const override
    {
        const bool dedans = rang >= 0 && static_cast<std::size_t>(rang) < noms_.Nombre() && colonne == 0
                            && !parent.isValid();
        return dedans ? createIndex(rang, colonne) : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only the accessible description, which one row at a time holds: what
    // the window shows of the file chosen there.
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
    // The view's type-ahead, the first row from the start whose name begins
    // with the text typed, on to the end then from the top, found as Qt
    // finds it but without writing every name as it reads; any other search
    // is Qt's own.
    QModelIndexList match(const QModelIndex& debut, int role, const QVariant& valeur, int combien,
                          Qt::MatchFlags facons) const override;

    const NomsDossier& Noms() const { return noms_; }

    // Every row replaced by these names.
    void Remplace(NomsDossier noms);

    // A new name in its place among the rows, and that row.
    int Insere(std::string_view nom);

    // The row goes; those after it move up.
    void Enleve(int rang);

private:
    NomsDossier noms_;
    QPersistentModelIndex decrite_; // follows its row as rows come and go
    QString description_;
};
