/*
    The engine's payees with their payee identifiers as a two-level tree: one
    top-level row per payee and below it one row per identifier of that
    payee. Only the payee ids are kept; every call looks the payee up again,
    so a payee removed after the last load shows as an empty row. It follows
    no change notification: loadData() reloads.
*/

#ifndef PAYEEIDENTIFIERMODEL_H
#define PAYEEIDENTIFIERMODEL_H

#include "zvk_corvani_export.h"

#include <QAbstractItemModel>
#include <QStringList>

class CorvaniPayee;

class ZVK_CORVANI_EXPORT payeeIdentifierModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        /// The payee's name, on payee and identifier rows.
        PayeeName = Qt::UserRole,
        /// bool: whether the row is an identifier row.
        IsPayeeIdentifier,
        /// The identifier's type id.
        PayeeIdentifierType,
        /// The payeeIdentifier itself.
        PayeeIdentifier,
    };

    explicit payeeIdentifierModel(QObject *parent = nullptr);

    /// Identifier rows carry their payee's row as internal id; payee rows
    /// carry -1.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Selectable and enabled for every row; no flags for the root.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// Reloads the payee ids from the engine in one reset.
    void loadData();
    /// Reloads; every identifier of every payee is shown whatever the types.
    void setTypeFilter(const QStringList &types);
    void setTypeFilter(const QString &type);

private:
    /// The payee of top-level row @p row; an empty payee when there is none.
    CorvaniPayee payee(int row) const;
    bool isIdentifierRow(const QModelIndex &index) const;

    QStringList m_payeeIds;
    QStringList m_typeFilter;
};

#endif
