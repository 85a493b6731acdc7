/*
 * Shows income and expense accounts with their budgeted amounts in place of booked ones.
 * setBudget() stores the budget, drops the cached totals, re-runs the filter and ends in
 * checkBalance(), which reads two top rows back through data(). accountBalance() yields an
 * account's own budgeted figure, accountValue() has the accounts model value it, and
 * computeTotalValue() sums the values over a source subtree. These sums are kept in d->totals by
 * source index, so they must be dropped whenever the budget or the source model changes.
 * filterAcceptsRow() uses the budgeted figure to decide whether a category is unused.
 */
#include "budgetviewproxymodel.h"
#include "budgetviewproxymodel_p.h"

#include "accountsmodel.h"
#include "models.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanisecurity.h"
#include "corvaniutils.h"

#include <QDebug>
#include <QScopeGuard>

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;

namespace
{
// Being constexpr lets the result serve as a case label in data().
constexpr int roleOf(Role role)
{
    return static_cast<int>(role);
}

/// The account held by the source item @p index; false for none.
bool accountAt(const QModelIndex &index, CorvaniAccount &account)
{
    const QVariant held = index.data(roleOf(Role::Account));
    // The type is tested first because value() would turn a missing account into a
    // default-constructed one without notice. On false, the caller's account is left untouched.
    if (held.userType() != qMetaTypeId<CorvaniAccount>()) {
        return false;
    }
    account = held.value<CorvaniAccount>();
    return true;
}
}

BudgetViewProxyModelPrivate::BudgetViewProxyModelPrivate() = default;

BudgetViewProxyModelPrivate::~BudgetViewProxyModelPrivate() = default;

BudgetViewProxyModel::BudgetViewProxyModel(QObject *parent)
    : AccountsViewProxyModel(*new BudgetViewProxyModelPrivate, parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

BudgetViewProxyModel::~BudgetViewProxyModel() = default;

void BudgetViewProxyModel::setSourceModel(QAbstractItemModel *model)
{
    Q_D(BudgetViewProxyModel);
    // Without this, a replaced model would go on clearing the totals of its successor, and setting
    // the same model twice would connect it twice.
    for (const QMetaObject::Connection &connection : qAsConst(d->sourceConnections)) {
        disconnect(connection);
    }
    d->sourceConnections.clear();
    // The keys are indexes into the old model and mean nothing in the next one.
    d->totals.clear();
    AccountsViewProxyModel::setSourceModel(model);
    if (!model) {
        return;
    }
    // Any change of amounts, rows or their order can change a total.
    const auto forget = [d] {
        d->totals.clear();
    };
    d->sourceConnections << connect(model, &QAbstractItemModel::dataChanged, this, forget) << connect(model, &QAbstractItemModel::rowsInserted, this, forget)
                         << connect(model, &QAbstractItemModel::rowsRemoved, this, forget) << connect(model, &QAbstractItemModel::rowsMoved, this, forget)
                         << connect(model, &QAbstractItemModel::columnsInserted, this, forget)
                         << connect(model, &QAbstractItemModel::columnsRemoved, this, forget)
                         << connect(model, &QAbstractItemModel::layoutChanged, this, forget) << connect(model, &QAbstractItemModel::modelReset, this, forget);
}

void BudgetViewProxyModel::setBudget(const CorvaniBudget &budget)
{
    Q_D(BudgetViewProxyModel);
    d->budget = budget;
    d->totals.clear();
    // The filter depends on the budget, and checkBalance() searches the filtered rows, so this has
    // to come between the new budget and the check.
    invalidate();
    checkBalance();
}

CorvaniMoney BudgetViewProxyModel::accountBalance(const QString &id) const
{
    Q_D(const BudgetViewProxyModel);
    const CorvaniBudget::AccountGroup &group = d->budget.account(id);
    // A group with another id means that the budget holds nothing for this account, which counts
    // as zero.
    if (group.id() != id) {
        return CorvaniMoney();
    }
    CorvaniMoney balance = group.balance();
    // A monthly group holds the amount of one month: 50 becomes 600 for the year. Other levels are
    // taken as they stand.
    if (group.budgetLevel() == eCorvani::Budget::Level::Monthly) {
        balance = balance * CorvaniMoney(12, 1);
    }
    return balance;
}

CorvaniMoney BudgetViewProxyModel::accountValue(const CorvaniAccount &account, const CorvaniMoney &balance) const
{
    return Models::instance()->accountsModel()->accountValue(account, balance);
}

// Expects an index in column 0, where the children hang and under which the cache is keyed. The
// walk runs over the source model, so rows hidden by the filter still count. A category worth 600
// with children worth 120 and 30 totals 750.
CorvaniMoney BudgetViewProxyModel::computeTotalValue(const QModelIndex &source) const
{
    Q_D(const BudgetViewProxyModel);
    // Changes are watched on the current source model alone, so a total from another model could
    // go stale unnoticed and is not stored.
    const bool cached = source.model() == sourceModel();
    if (cached) {
        const auto known = d->totals.constFind(source);
        if (known != d->totals.constEnd()) {
            return known.value();
        }
    }
    const CorvaniAccount account = source.data(roleOf(Role::Account)).value<CorvaniAccount>();
    CorvaniMoney total = accountValue(account, accountBalance(account.id()));
    const QAbstractItemModel *const model = source.model();
    // An invalid index has no model to ask for children.
    if (!model) {
        return total;
    }
    for (int row = 0; row < model->rowCount(source); ++row) {
        total += computeTotalValue(model->index(row, 0, source));
    }
    if (cached) {
        d->totals.insert(source, total);
    }
    return total;
}

QVariant BudgetViewProxyModel::data(const QModelIndex &index, int role) const
{
    CorvaniFile *const file = CorvaniFile::instance();
    if (!file->storageAttached() || !index.isValid()) {
        return QVariant();
    }

    try {
        const QModelIndex source = mapToSource(index);
        // The account is read from column 0 of the row, whichever column is being asked for.
        const QModelIndex sourceFirst = mapToSource(index.sibling(index.row(), 0));
        const QList<Column> *const columns = sourceColumns();
        // Guards the lookup below against a missing column list or a source column beyond its end;
        // such cells skip both column branches.
        const bool known = columns && source.column() >= 0 && source.column() < columns->size();
        const Column column = known ? columns->at(source.column()) : Column::Account;
        const CorvaniAccount account = sourceFirst.data(roleOf(Role::Account)).value<CorvaniAccount>();

        if (role == Qt::DisplayRole && known && column == Column::TotalValue) {
            return CorvaniUtils::formatMoney(computeTotalValue(sourceFirst), file->baseCurrency(), true);
        }
        // Filled for foreign-currency accounts alone, with the account's own figure excluding its
        // children. In the base currency the cell stays blank.
        if (role == Qt::DisplayRole && known && column == Column::TotalBalance) {
            const CorvaniSecurity currency = file->security(account.currencyId());
            if (currency != file->baseCurrency()) {
                return CorvaniUtils::formatMoney(accountBalance(account.id()), currency, true);
            }
            return QVariant();
        }
        switch (role) {
        case roleOf(Role::TotalValue):
            // These roles ignore the column and return amounts rather than text; checkBalance()
            // relies on this one.
            return QVariant::fromValue(computeTotalValue(sourceFirst));
        case roleOf(Role::Value):
            return QVariant::fromValue(accountValue(account, accountBalance(account.id())));
        case roleOf(Role::Balance):
            if (file->security(account.currencyId()) != file->baseCurrency()) {
                return QVariant::fromValue(accountBalance(account.id()));
            }
            return QVariant();
        default:
            return QSortFilterProxyModel::data(index, role);
        }
    } catch (const CorvaniException &e) {
        // A bad record costs its cell, never the paint event.
        qWarning() << "BudgetViewProxyModel::data:" << e.what();
    }
    return QVariant();
}

Qt::ItemFlags BudgetViewProxyModel::flags(const QModelIndex &index) const
{
    Q_D(const BudgetViewProxyModel);
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    if (!index.isValid()) {
        return flags;
    }
    if (!index.parent().isValid()) {
        // Top-level rows can be expanded but not selected.
        return flags & ~Qt::ItemIsSelectable;
    }
    // Starts at the parent, so the account whose budget includes its subaccounts stays enabled
    // itself while its descendants at every depth are disabled.
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        CorvaniAccount account;
        if (accountAt(mapToSource(ancestor), account) && d->budget.account(account.id()).budgetSubaccounts()) {
            return flags & ~Qt::ItemIsEnabled;
        }
    }
    return flags;
}

bool BudgetViewProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    const QModelIndex source = sourceModel()->index(source_row, 0, source_parent);
    CorvaniAccount account;
    if (!accountAt(source, account) || !account.isIncomeExpense()) {
        return false;
    }
    if (!hideUnusedIncomeExpenseAccounts()) {
        return AccountsViewProxyModel::filterAcceptsRow(source_row, source_parent);
    }
    // With nothing budgeted on the row itself, it stays only as the path to an accepted
    // descendant. The recursion applies the full test to each child, so one budgeted leaf keeps
    // its whole chain of parents.
    if (accountBalance(account.id()).isZero()) {
        for (int row = 0; row < sourceModel()->rowCount(source); ++row) {
            if (filterAcceptsRow(row, source)) {
                return true;
            }
        }
        return false;
    }
    // A budgeted category is in use here even when nothing was booked on it
    // yet: the base's own test of unused categories looks at the booked
    // totals, so it is left out for this row.
    auto *const self = const_cast<BudgetViewProxyModel *>(this);
    self->storeHideUnusedIncomeExpenseAccounts(false);
    // Restores the flag after the base has answered, even if that throws. True is the former
    // value, because the early return above has dealt with false.
    const auto restore = qScopeGuard([self] {
        self->storeHideUnusedIncomeExpenseAccounts(true);
    });
    return AccountsViewProxyModel::filterAcceptsRow(source_row, source_parent);
}

void BudgetViewProxyModel::checkBalance()
{
    Q_D(BudgetViewProxyModel);
    CorvaniFile *const file = CorvaniFile::instance();
    const auto topRow = [this](const QString &id) {
        // Without Qt::MatchRecursive the search covers the top-level rows alone, and it stops at
        // the first hit.
        const QModelIndexList hits = match(index(0, 0), roleOf(Role::Id), id, 1, Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchWrap);
        return hits.isEmpty() ? QModelIndex() : hits.first();
    };

    // Without storage nothing is shown, and nothing is budgeted.
    CorvaniMoney balance;
    if (file->storageAttached()) {
        const QModelIndex income = topRow(file->income().id());
        const QModelIndex expense = topRow(file->expense().id());
        // Both rows must have passed the filter; otherwise the balance remains zero.
        if (income.isValid() && expense.isValid()) {
            const QVariant incomeTotal = data(income, roleOf(Role::TotalValue));
            const QVariant expenseTotal = data(expense, roleOf(Role::TotalValue));
            // data() returns an invalid variant after an exception, which must not be taken for a
            // total of zero.
            if (incomeTotal.isValid() && expenseTotal.isValid()) {
                balance = incomeTotal.value<CorvaniMoney>() - expenseTotal.value<CorvaniMoney>();
            }
        }
    }
    // Listeners hear of real changes only: totals of 36000 and 30000 emit 6000 once, and a further
    // check with the same result stays silent.
    if (balance != d->lastBalance) {
        d->lastBalance = balance;
        Q_EMIT balanceChanged(balance);
    }
}
