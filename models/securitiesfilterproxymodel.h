/*
    The securities model seen with a chosen set of columns; rows pass the
    plain filter pattern of QSortFilterProxyModel.
*/

#ifndef SECURITIESFILTERPROXYMODEL_H
#define SECURITIESFILTERPROXYMODEL_H

#include "zvk_models_export.h"

#include "securitiesmodel.h"

#include <QList>
#include <QSortFilterProxyModel>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class SecuritiesFilterProxyModelPrivate;

class ZVK_MODELS_EXPORT SecuritiesFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(SecuritiesFilterProxyModel)

public:
    /// An empty @p columns list shows every column.
    SecuritiesFilterProxyModel(QObject *parent, SecuritiesModel *model, const QList<SecuritiesModel::Column> &columns);
    ~SecuritiesFilterProxyModel() override;

    QList<SecuritiesModel::Column> getVisibleColumns();

    /// The menu that slotColumnsMenu shows, owned by the caller.
    QMenu *createColumnsMenu(QWidget *parent = nullptr) const;
    /// Applies the entry @p action chosen from such a menu; null changes nothing.
    void applyColumnsMenuChoice(const QAction *action);

Q_SIGNALS:
    void columnToggled(SecuritiesModel::Column column, bool show);

public Q_SLOTS:
    /// Shows the column menu at the mouse cursor; the point is not used.
    void slotColumnsMenu(const QPoint &);

protected:
    bool filterAcceptsColumn(int source_column, const QModelIndex &source_parent) const override;

private:
    Q_DISABLE_COPY(SecuritiesFilterProxyModel)
    SecuritiesFilterProxyModelPrivate *const d_ptr;
};

#endif
