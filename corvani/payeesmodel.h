/*
    A flat list of the engine's payees for combo boxes and completers: an
    empty first row, then one row per payee in the engine's order. It copies
    the payees when loaded and follows no change notification; the models
    holder loads it when a data file is opened and unloads it when the file
    is closed.
*/

#ifndef PAYEESMODEL_H
#define PAYEESMODEL_H

#include "zvk_corvani_export.h"

#include <QAbstractListModel>
#include <QScopedPointer>

class PayeesModelPrivate;

class ZVK_CORVANI_EXPORT PayeesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PayeesModel(QObject *parent = nullptr);
    ~PayeesModel() override;

    /// Rows for an invalid parent; none below a row.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    /// The name (display and edit), left and top alignment, and the id under
    /// Qt::UserRole; empty texts for the first row.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Stores nothing: false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /**
     * Replaces the rows by the engine's payees. The list is read first, so
     * that the engine's exception (no storage attached) leaves the rows as
     * they were. Without payees the model has no rows at all.
     */
    void load();
    /// Removes every row; no signal when there are none.
    void unload();

private:
    Q_DECLARE_PRIVATE(PayeesModel)
    QScopedPointer<PayeesModelPrivate> d_ptr;
};

#endif
