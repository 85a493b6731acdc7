#include "accountsproxymodel.h"
#include "accountsproxymodel_p.h"
#include "roleof_p.h"

#include "corvaniaccount.h"
#include "corvaniinstitution.h"
#include "corvanimoney.h"

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;

AccountsProxyModel::AccountsProxyModel(QObject *parent)
    : AccountsProxyModel(*new AccountsProxyModelPrivate, parent)
{
    setDynamicSortFilter(true);
    setSortLocaleAware(true);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

AccountsProxyModel::AccountsProxyModel(AccountsProxyModelPrivate &dd, QObject *parent)
    : QSortFilterProxyModel(parent)
    , d_ptr(&dd)
{
    setRecursiveFilteringEnabled(true);
}

AccountsProxyModel::~AccountsProxyModel()
{
    delete d_ptr;
}

void AccountsProxyModel::addAccountGroup(const QVector<eCorvani::Account::Type> &groups)
{
    Q_D(AccountsProxyModel);
    for (const Type group : groups) {
        switch (group) {
        case Type::Asset:
            d->typeList << Type::Checking << Type::Savings << Type::Cash << Type::InvestmentLoan << Type::CertificateOfDeposit << Type::Investment
                        << Type::Stock << Type::MoneyMarket << Type::Asset << Type::Currency;
            break;
        case Type::Liability:
            d->typeList << Type::CreditCard << Type::Loan << Type::Liability;
            break;
        default:
            d->typeList << group;
            break;
        }
    }
    invalidateFilter();
}

void AccountsProxyModel::addAccountType(eCorvani::Account::Type type)
{
    Q_D(AccountsProxyModel);
    d->typeList.append(type);
    invalidateFilter();
}

void AccountsProxyModel::removeAccountType(eCorvani::Account::Type type)
{
    Q_D(AccountsProxyModel);
    if (d->typeList.removeAll(type) > 0) {
        invalidateFilter();
    }
}

void AccountsProxyModel::clear()
{
    Q_D(AccountsProxyModel);
    d->typeList.clear();
    invalidateFilter();
}

void AccountsProxyModel::setHideClosedAccounts(bool hide)
{
    Q_D(AccountsProxyModel);
    if (d->hideClosedAccounts != hide) {
        d->hideClosedAccounts = hide;
        invalidateFilter();
    }
}

void AccountsProxyModel::setHideEquityAccounts(bool hide)
{
    Q_D(AccountsProxyModel);
    if (d->hideEquityAccounts != hide) {
        d->hideEquityAccounts = hide;
        invalidateFilter();
    }
}

void AccountsProxyModel::setHideUnusedIncomeExpenseAccounts(bool hide)
{
    Q_D(AccountsProxyModel);
    if (d->hideUnusedIncomeExpenseAccounts != hide) {
        d->hideUnusedIncomeExpenseAccounts = hide;
        invalidateFilter();
    }
}

bool AccountsProxyModel::hideClosedAccounts() const
{
    Q_D(const AccountsProxyModel);
    return d->hideClosedAccounts;
}

bool AccountsProxyModel::hideEquityAccounts() const
{
    Q_D(const AccountsProxyModel);
    return d->hideEquityAccounts;
}

bool AccountsProxyModel::hideUnusedIncomeExpenseAccounts() const
{
    Q_D(const AccountsProxyModel);
    return d->hideUnusedIncomeExpenseAccounts;
}

void AccountsProxyModel::setSourceColumns(QList<eAccountsModel::Column> *columns)
{
    Q_D(AccountsProxyModel);
    d->sourceColumns = columns;
}

const QList<eAccountsModel::Column> *AccountsProxyModel::sourceColumns() const
{
    Q_D(const AccountsProxyModel);
    return d->sourceColumns;
}

void AccountsProxyModel::storeHideUnusedIncomeExpenseAccounts(bool hide)
{
    Q_D(AccountsProxyModel);
    d->hideUnusedIncomeExpenseAccounts = hide;
}

int AccountsProxyModel::visibleItems(bool includeBaseAccounts) const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex top = index(row, 0);
        if (includeBaseAccounts) {
            ++count;
        }
        if (hasChildren(top)) {
            count += visibleItems(top);
        }
    }
    return count;
}

int AccountsProxyModel::visibleItems(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() != 0) {
        return 0;
    }
    int count = 0;
    for (int row = 0; row < rowCount(index); ++row) {
        ++count;
        const QModelIndex child = this->index(row, 0, index);
        if (hasChildren(child)) {
            count += visibleItems(child);
        }
    }
    return count;
}

bool AccountsProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    const QModelIndex source = sourceModel()->index(source_row, 0, source_parent);
    if (!acceptSourceItem(source)) {
        return false;
    }
    return filterAcceptsRowOrChildRows(source_row, source_parent);
}

bool AccountsProxyModel::filterAcceptsRowOrChildRows(int source_row, const QModelIndex &source_parent) const
{
    if (QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent)) {
        return true;
    }
    const QModelIndex source = sourceModel()->index(source_row, 0, source_parent);
    for (int row = 0; row < sourceModel()->rowCount(source); ++row) {
        if (filterAcceptsRowOrChildRows(row, source)) {
            return true;
        }
    }
    return false;
}

bool AccountsProxyModel::acceptSourceItem(const QModelIndex &source) const
{
    Q_D(const AccountsProxyModel);
    if (!source.isValid()) {
        return false;
    }
    const QVariant held = source.data(roleOf(Role::Account));
    if (held.userType() == qMetaTypeId<CorvaniAccount>()) {
        const CorvaniAccount account = held.value<CorvaniAccount>();
        const Type type = account.accountType();
        // A rejection here is final for the row itself; its sub-accounts
        // are tested on their own rows.
        if (d->hideClosedAccounts && account.isClosed()) {
            return false;
        }
        if (d->hideEquityAccounts && (account.isInvest() || type == Type::Equity)) {
            return false;
        }
        if ((type == Type::Income || type == Type::Expense) && d->hideUnusedIncomeExpenseAccounts) {
            const QVariant total = source.data(roleOf(Role::TotalValue));
            if (total.isValid() && total.value<CorvaniMoney>().isZero()) {
                Q_EMIT unusedIncomeExpenseAccountHidden();
                return false;
            }
        }
        if (d->typeList.contains(type)) {
            return true;
        }
    } else if (held.userType() == qMetaTypeId<CorvaniInstitution>()) {
        if (sourceModel()->rowCount(source) == 0) {
            return !d->hideClosedAccounts;
        }
    }

    for (int row = 0; row < sourceModel()->rowCount(source); ++row) {
        if (acceptSourceItem(sourceModel()->index(row, 0, source))) {
            return true;
        }
    }
    return false;
}

bool AccountsProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    Q_D(const AccountsProxyModel);
    if (!left.isValid() || !right.isValid()) {
        return false;
    }
    // Without a meaning for the column the plain comparison is all there is.
    const QList<Column> *columns = d->sourceColumns;
    if (!columns || left.column() < 0 || left.column() >= columns->size()) {
        return QSortFilterProxyModel::lessThan(left, right);
    }
    switch (columns->at(left.column())) {
    case Column::Account: {
        const int leftOrder = left.data(roleOf(Role::DisplayOrder)).toInt();
        const int rightOrder = right.data(roleOf(Role::DisplayOrder)).toInt();
        if (leftOrder != rightOrder) {
            return leftOrder < rightOrder;
        }
        return QSortFilterProxyModel::lessThan(left, right);
    }
    case Column::TotalBalance:
    case Column::TotalValue: {
        const CorvaniMoney leftValue = left.sibling(left.row(), 0).data(roleOf(Role::TotalValue)).value<CorvaniMoney>();
        const CorvaniMoney rightValue = right.sibling(right.row(), 0).data(roleOf(Role::TotalValue)).value<CorvaniMoney>();
        return leftValue < rightValue;
    }
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
