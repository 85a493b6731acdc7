/*
 * Filters the columns of the securities model by a list of visible columns, which a popup menu can
 * change. The private object holds that list together with the source model's column list; the
 * filter, the menu and the applied choice all work on this one object.
 */
#include "securitiesfilterproxymodel.h"
#include "columnsmenu_p.h"

#include <QMenu>

#include <memory>

using Column = SecuritiesModel::Column;

class SecuritiesFilterProxyModelPrivate
{
public:
    // A null model is allowed here and leaves the choice without a source column list.
    SecuritiesFilterProxyModelPrivate(SecuritiesModel *model, const QList<Column> &visible)
        : columns(model ? model->getColumns() : nullptr, visible)
    {
    }

    ColumnChoice<Column> columns;
};

SecuritiesFilterProxyModel::SecuritiesFilterProxyModel(QObject *parent, SecuritiesModel *model, const QList<SecuritiesModel::Column> &columns)
    : QSortFilterProxyModel(parent)
    , d_ptr(new SecuritiesFilterProxyModelPrivate(model, columns))
{
    setUpColumnProxy(this, model);
}

SecuritiesFilterProxyModel::~SecuritiesFilterProxyModel()
{
    delete d_ptr;
}

QList<SecuritiesModel::Column> SecuritiesFilterProxyModel::getVisibleColumns()
{
    Q_D(SecuritiesFilterProxyModel);
    return d->columns.visible;
}

bool SecuritiesFilterProxyModel::filterAcceptsColumn(int source_column, const QModelIndex &source_parent) const
{
    Q_D(const SecuritiesFilterProxyModel);
    Q_UNUSED(source_parent)
    return d->columns.accepts(source_column);
}

QMenu *SecuritiesFilterProxyModel::createColumnsMenu(QWidget *parent) const
{
    Q_D(const SecuritiesFilterProxyModel);
    // Column::Security is not among the entries offered, so this menu cannot switch it.
    return d->columns.menu({Column::Symbol, Column::Type, Column::Market, Column::Currency, Column::Fraction}, &SecuritiesModel::getHeaderName, parent);
}

void SecuritiesFilterProxyModel::applyColumnsMenuChoice(const QAction *action)
{
    Q_D(SecuritiesFilterProxyModel);
    applyColumnChoice(this, d->columns, action);
}

void SecuritiesFilterProxyModel::slotColumnsMenu(const QPoint &)
{
    // The menu must outlive the next call, since the chosen action is read there; it is deleted
    // when the slot returns.
    const std::unique_ptr<QMenu> menu(createColumnsMenu());
    applyColumnsMenuChoice(ColumnsMenu::choose(menu.get()));
}
