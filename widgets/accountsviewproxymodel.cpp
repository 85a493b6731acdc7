#include "accountsviewproxymodel.h"
#include "accountsviewproxymodel_p.h"

#include "accountsmodel.h"

#include <KLocalizedString>

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <memory>

using Column = eAccountsModel::Column;

namespace
{
constexpr int idRole = static_cast<int>(eAccountsModel::ItemRole::Id);

// Every column but the account column, which cannot be hidden.
const Column offeredColumns[] = {
    Column::Type,
    Column::Tax,
    Column::VAT,
    Column::CostCenter,
    Column::TotalBalance,
    Column::PostedValue,
    Column::TotalValue,
    Column::Number,
    Column::SortCode,
};
}

AccountsViewProxyModelPrivate::AccountsViewProxyModelPrivate() = default;

AccountsViewProxyModelPrivate::~AccountsViewProxyModelPrivate() = default;

AccountsViewProxyModel::AccountsViewProxyModel(QObject *parent)
    : AccountsProxyModel(*new AccountsViewProxyModelPrivate, parent)
{
    setFilterKeyColumn(-1);
}

AccountsViewProxyModel::AccountsViewProxyModel(AccountsViewProxyModelPrivate &dd, QObject *parent)
    : AccountsProxyModel(dd, parent)
{
}

AccountsViewProxyModel::~AccountsViewProxyModel() = default;

QSet<eAccountsModel::Column> AccountsViewProxyModel::getVisibleColumns()
{
    Q_D(AccountsViewProxyModel);
    return d->visColumns;
}

void AccountsViewProxyModel::setColumnVisibility(eAccountsModel::Column column, bool show)
{
    Q_D(AccountsViewProxyModel);
    if (show) {
        d->visColumns.insert(column);
    } else {
        d->visColumns.remove(column);
    }
}

QMenu *AccountsViewProxyModel::createColumnsMenu(QWidget *parent) const
{
    Q_D(const AccountsViewProxyModel);
    auto *const menu = new QMenu(i18n("Displayed columns"), parent);
    for (const Column column : offeredColumns) {
        QAction *const action = menu->addAction(AccountsModel::getHeaderName(column));
        action->setObjectName(QString::number(static_cast<int>(column)));
        action->setCheckable(true);
        action->setChecked(d->visColumns.contains(column));
    }
    return menu;
}

void AccountsViewProxyModel::applyColumnsMenuChoice(const QAction *action)
{
    Q_D(AccountsViewProxyModel);
    if (!action || !action->isCheckable()) {
        return;
    }
    bool ok = false;
    const int number = action->objectName().toInt(&ok);
    if (!ok) {
        return;
    }
    const auto column = static_cast<Column>(number);
    const bool show = action->isChecked();
    setColumnVisibility(column, show);
    Q_EMIT columnToggled(column, show);
    invalidateFilter();
}

void AccountsViewProxyModel::slotColumnsMenu(const QPoint &)
{
    const std::unique_ptr<QMenu> menu(createColumnsMenu());
    applyColumnsMenuChoice(menu->exec(QCursor::pos()));
}

bool AccountsViewProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    // The favourites item is left out together with its children: with
    // recursive filtering, one accepted favourite below it would bring it
    // back. The favourite accounts still show in their own groups.
    QModelIndex top = sourceModel()->index(source_row, 0, source_parent);
    while (top.parent().isValid()) {
        top = top.parent();
    }
    if (top.data(idRole).toString() == AccountsModel::favoritesAccountId) {
        return false;
    }
    return AccountsProxyModel::filterAcceptsRow(source_row, source_parent);
}

bool AccountsViewProxyModel::filterAcceptsColumn(int source_column, const QModelIndex &source_parent) const
{
    Q_UNUSED(source_parent)
    Q_D(const AccountsViewProxyModel);
    if (!d->sourceColumns || source_column < 0 || source_column >= d->sourceColumns->size()) {
        return false;
    }
    return d->visColumns.contains(d->sourceColumns->at(source_column));
}
