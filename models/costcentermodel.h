/*
    The engine's cost centres as a one-column list for choosing one,
    preceded by an empty entry. It follows no change notice (the engine sends
    none for cost centres); Models loads and unloads it. Internal to the
    library: the host reaches it through Models::costCenterModel().
*/

#ifndef COSTCENTERMODEL_H
#define COSTCENTERMODEL_H

#include "corvanicostcenter.h"

#include <QAbstractListModel>
#include <QVector>

class CostCenterModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CostCenterModel(QObject *parent = nullptr);
    ~CostCenterModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// The name (display and edit, empty for the empty entry), left and
    /// top alignment, the id under Qt::UserRole and the short name under
    /// Qt::UserRole + 1.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Stores nothing: false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    /// Appends the empty entry and the engine's cost centres; nothing at
    /// all when the engine has none.
    void load();
    /// Removes every row.
    void unload();

private:
    QVector<CorvaniCostCenter> m_costCenters;
};

#endif
