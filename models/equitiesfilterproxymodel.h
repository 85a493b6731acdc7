/*
    The equities model seen with a chosen set of columns, without closed or
    without zero-balance accounts on request.
*/

#ifndef EQUITIESFILTERPROXYMODEL_H
#define EQUITIESFILTERPROXYMODEL_H

#include "zvk_models_export.h"

#include "equitiesmodel.h"

#include <QList>
#include <QSortFilterProxyModel>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class EquitiesFilterProxyModelPrivate;

class ZVK_MODELS_EXPORT EquitiesFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(EquitiesFilterProxyModel)

public:
    /// An empty @p columns list shows every column.
    EquitiesFilterProxyModel(QObject *parent, EquitiesModel *model, const QList<EquitiesModel::Column> &columns);
    ~EquitiesFilterProxyModel() override;

    /// Store the flag only: it shows at the next filtering.
    void setHideClosedAccounts(bool hide);
    void setHideZeroBalanceAccounts(bool hide);

    QList<EquitiesModel::Column> getVisibleColumns();

    /// The menu that slotColumnsMenu shows, owned by the caller.
    QMenu *createColumnsMenu(QWidget *parent = nullptr) const;
    /// Applies the entry @p action chosen from such a menu; null changes nothing.
    void applyColumnsMenuChoice(const QAction *action);

Q_SIGNALS:
    void columnToggled(EquitiesModel::Column column, bool show);

public Q_SLOTS:
    /// Shows the column menu at the mouse cursor; the point is not used.
    void slotColumnsMenu(const QPoint &);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    bool filterAcceptsColumn(int source_column, const QModelIndex &source_parent) const override;

private:
    Q_DISABLE_COPY(EquitiesFilterProxyModel)
    EquitiesFilterProxyModelPrivate *const d_ptr;
};

#endif
