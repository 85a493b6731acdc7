/*
 * Filters the equities model both ways: columns by a list of chosen ones, rows by what the engine
 * says about the account behind them. The private object holds the column choice and the hide
 * flags that the filter overrides read. A choice from the column menu changes the list, announces
 * it and filters again.
 */
#include "equitiesfilterproxymodel.h"
#include "columnsmenu_p.h"
#include "engineguard_p.h"
#include "roleof_p.h"

#include "corvaniaccount.h"
#include "corvanifile.h"

#include <QMenu>

#include <memory>

using Column = EquitiesModel::Column;

class EquitiesFilterProxyModelPrivate
{
public:
    // Only a pointer to the model's column list is kept, so the list must outlive the filtering;
    // without a model every column is accepted.
    EquitiesFilterProxyModelPrivate(EquitiesModel *model, const QList<Column> &visible)
        : columns(model ? model->getColumns() : nullptr, visible)
        , file(CorvaniFile::instance())
    {
    }

    ColumnChoice<Column> columns;
    CorvaniFile *file;
    bool hideClosedAccounts = false;
    bool hideZeroBalanceAccounts = false;
};

EquitiesFilterProxyModel::EquitiesFilterProxyModel(QObject *parent, EquitiesModel *model, const QList<EquitiesModel::Column> &columns)
    : QSortFilterProxyModel(parent)
    , d_ptr(new EquitiesFilterProxyModelPrivate(model, columns))
{
    // Comes after d_ptr is set, because the filter overrides read it and can be called once the
    // source model is set.
    setUpColumnProxy(this, model);
}

EquitiesFilterProxyModel::~EquitiesFilterProxyModel()
{
    delete d_ptr;
}

void EquitiesFilterProxyModel::setHideClosedAccounts(bool hide)
{
    Q_D(EquitiesFilterProxyModel);
    d->hideClosedAccounts = hide;
}

void EquitiesFilterProxyModel::setHideZeroBalanceAccounts(bool hide)
{
    Q_D(EquitiesFilterProxyModel);
    d->hideZeroBalanceAccounts = hide;
}

QList<EquitiesModel::Column> EquitiesFilterProxyModel::getVisibleColumns()
{
    Q_D(EquitiesFilterProxyModel);
    return d->columns.visible;
}

// A row refused here still appears when a row below it is accepted, since recursive filtering is
// on.
bool EquitiesFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    Q_D(const EquitiesFilterProxyModel);
    if (!d->hideClosedAccounts && !d->hideZeroBalanceAccounts) {
        return true;
    }
    const QModelIndex index = sourceModel()->index(source_row, 0, source_parent);
    const QString id = index.data(roleOf(EquitiesModel::ItemRole::AccountId)).toString();
    bool accepted = true;
    // An account the engine does not know stays visible.
    runGuarded("EquitiesFilterProxyModel::filterAcceptsRow", [&] {
        const CorvaniAccount account = d->file->account(id);
        if (d->hideClosedAccounts && account.isClosed()) {
            // Investment accounts are exempt from the balance test, so they stay even with a zero
            // balance of their own.
            accepted = false;
        } else if (d->hideZeroBalanceAccounts && account.accountType() != eCorvani::Account::Type::Investment && account.balance().isZero()) {
            accepted = false;
        }
    });
    return accepted;
}

bool EquitiesFilterProxyModel::filterAcceptsColumn(int source_column, const QModelIndex &source_parent) const
{
    Q_D(const EquitiesFilterProxyModel);
    Q_UNUSED(source_parent)
    return d->columns.accepts(source_column);
}

QMenu *EquitiesFilterProxyModel::createColumnsMenu(QWidget *parent) const
{
    Q_D(const EquitiesFilterProxyModel);
    // Equity is not offered, so the menu cannot switch that column.
    return d->columns.menu({Column::Symbol, Column::Value, Column::Quantity, Column::Price}, &EquitiesModel::getHeaderName, parent);
}

void EquitiesFilterProxyModel::applyColumnsMenuChoice(const QAction *action)
{
    Q_D(EquitiesFilterProxyModel);
    applyColumnChoice(this, d->columns, action);
}

void EquitiesFilterProxyModel::slotColumnsMenu(const QPoint &)
{
    // The menu owns its actions, so it has to live until the choice is applied.
    const std::unique_ptr<QMenu> menu(createColumnsMenu());
    applyColumnsMenuChoice(ColumnsMenu::choose(menu.get()));
}
