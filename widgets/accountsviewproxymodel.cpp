/*
 * Filters the account model twice: rows through the base proxy, minus the favourites branch, and
 * columns through a set of visible column meanings. The header menu changes that set through
 * applyColumnsMenuChoice(), which also announces the change and filters again. Code that calls
 * setColumnVisibility() directly has to trigger the filtering itself. The set lives in a private
 * object that derived proxies can supply.
 */
#include "accountsviewproxymodel.h"
#include "accountsviewproxymodel_p.h"

#include "accountsmodel.h"
#include "columnsmenu.h"

#include <QMenu>

#include <memory>

using Column = eAccountsModel::Column;

namespace
{
constexpr int idRole = static_cast<int>(eAccountsModel::ItemRole::Id);

// Every column but the account column, which cannot be hidden.
const QVector<int> offeredColumns = {
    static_cast<int>(Column::Type),
    static_cast<int>(Column::Tax),
    static_cast<int>(Column::VAT),
    static_cast<int>(Column::CostCenter),
    static_cast<int>(Column::TotalBalance),
    static_cast<int>(Column::PostedValue),
    static_cast<int>(Column::TotalValue),
    static_cast<int>(Column::Number),
    static_cast<int>(Column::SortCode),
};
}

AccountsViewProxyModelPrivate::AccountsViewProxyModelPrivate() = default;

AccountsViewProxyModelPrivate::~AccountsViewProxyModelPrivate() = default;

AccountsViewProxyModel::AccountsViewProxyModel(QObject *parent)
    : AccountsViewProxyModel(*new AccountsViewProxyModelPrivate, parent)
{
    // For QSortFilterProxyModel, -1 means that the pattern is matched against all columns.
    setFilterKeyColumn(-1);
}

AccountsViewProxyModel::AccountsViewProxyModel(AccountsViewProxyModelPrivate &dd, QObject *parent)
    : AccountsProxyModel(parent)
    , d_viewPtr(&dd)
{
    // The base's public constructor also sorts locale-aware and filters
    // case-insensitively; the view proxies keep the plain proxy's settings
    // there, as a derived proxy of the base does.
    setSortLocaleAware(false);
    setFilterCaseSensitivity(Qt::CaseSensitive);
}

AccountsViewProxyModel::~AccountsViewProxyModel()
{
    delete d_viewPtr;
}

QSet<eAccountsModel::Column> AccountsViewProxyModel::getVisibleColumns()
{
    Q_D(AccountsViewProxyModel);
    return d->visColumns;
}

void AccountsViewProxyModel::setColumnVisibility(eAccountsModel::Column column, bool show)
{
    Q_D(AccountsViewProxyModel);
    // The set ignores repeats, so showing a visible column or hiding a hidden one changes nothing.
    if (show) {
        d->visColumns.insert(column);
    } else {
        d->visColumns.remove(column);
    }
}

QMenu *AccountsViewProxyModel::createColumnsMenu(QWidget *parent) const
{
    Q_D(const AccountsViewProxyModel);
    return ColumnsMenu::build(
        offeredColumns,
        [](int column) {
            return AccountsModel::getHeaderName(static_cast<Column>(column));
        },
        [d](int column) {
            return d->visColumns.contains(static_cast<Column>(column));
        },
        parent);
}

void AccountsViewProxyModel::applyColumnsMenuChoice(const QAction *action)
{
    int number = 0;
    bool show = false;
    if (!ColumnsMenu::entry(action, number, show)) {
        return;
    }
    const auto column = static_cast<Column>(number);
    // The set is changed before the signal goes out, so a connected slot that calls
    // getVisibleColumns() sees the new state. The rows and columns are filtered again only after
    // the slots have run.
    setColumnVisibility(column, show);
    Q_EMIT columnToggled(column, show);
    invalidateFilter();
}

void AccountsViewProxyModel::slotColumnsMenu(const QPoint &)
{
    // Built anew each time, so the entries reflect the current set. The menu must outlive the
    // handling of the chosen action, hence the owner in this scope.
    const std::unique_ptr<QMenu> menu(createColumnsMenu());
    applyColumnsMenuChoice(ColumnsMenu::choose(menu.get()));
}

bool AccountsViewProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    // The favourites item is left out together with its children: with
    // recursive filtering, one accepted favourite below it would bring it
    // back. The favourite accounts still show in their own groups.
    QModelIndex top = sourceModel()->index(source_row, 0, source_parent);
    // Climbs from the row to its top-level ancestor, so a favourite at any depth is recognised by
    // the id of the branch it hangs in.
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
    const QList<Column> *const columns = sourceColumns();
    // The set holds meanings, not positions, so the source's column list translates. If that list
    // is Type, Tax, then source column 1 is shown when Tax is in the set, and column 2 is refused
    // as out of range.
    if (!columns || source_column < 0 || source_column >= columns->size()) {
        return false;
    }
    return d->visColumns.contains(columns->at(source_column));
}
