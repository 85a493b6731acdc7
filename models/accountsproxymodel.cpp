#include "accountsproxymodel.h"
#include "accountsproxymodel_p.h"
#include "roleof_p.h"

#include "corvaniaccount.h"
#include "corvaniinstitution.h"
#include "corvanimoney.h"

#include <QVarLengthArray>

#include <algorithm>

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;

namespace
{
/// Whether @p test passes the source row or, depth first, a row below it.
template<typename Test>
bool rowOrBelow(const QAbstractItemModel *model, int row, const QModelIndex &parent, const Test &test)
{
    if (test(row, parent)) {
        return true;
    }
    const QModelIndex index = model->index(row, 0, parent);
    for (int child = 0; child < model->rowCount(index); ++child) {
        if (rowOrBelow(model, child, index, test)) {
            return true;
        }
    }
    return false;
}
}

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

void AccountsProxyModel::setSourceModel(QAbstractItemModel *model)
{
    Q_D(AccountsProxyModel);
    for (const QMetaObject::Connection &connection : qAsConst(d->sourceConnections)) {
        disconnect(connection);
    }
    d->sourceConnections.clear();
    QSortFilterProxyModel::setSourceModel(model);
    if (!model) {
        return;
    }
    // Connected after the base class: these run once it has taken the
    // change. It re-tests the changed rows, not always the rows above them,
    // whose test looks at the rows below (the children rule, the filter
    // text anywhere below).
    d->sourceConnections << connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
        recheckAbove(parent, first, last, true);
    });
    d->sourceConnections << connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &parent) {
        recheckAbove(parent, 0, -1, false);
    });
    d->sourceConnections << connect(model,
                                    &QAbstractItemModel::rowsMoved,
                                    this,
                                    [this](const QModelIndex &parent, int first, int last, const QModelIndex &destination, int row) {
                                        recheckAbove(parent, 0, -1, false);
                                        recheckAbove(destination, row, row + last - first, true);
                                    });
    d->sourceConnections << connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        // The row test reads the first column and the filter key column.
        const int key = filterKeyColumn();
        const bool tested = topLeft.column() == 0 || key < 0 || (key >= topLeft.column() && key <= bottomRight.column());
        if (tested && topLeft.isValid()) {
            recheckAbove(topLeft.parent(), topLeft.row(), bottomRight.row(), false);
        }
    });
}

void AccountsProxyModel::recheckAbove(const QModelIndex &sourceParent, int first, int last, bool inserted)
{
    const QAbstractItemModel *source = sourceModel();
    // The rows above the change, the top one first, and whether each is
    // shown. A row is mapped only below a shown one: mapping a row below a
    // hidden one leaves the base class a mapping that a later removal of
    // rows there turns into a wrong one.
    QVarLengthArray<QModelIndex, 8> path;
    for (QModelIndex index = sourceParent; index.isValid(); index = index.parent()) {
        path.append(index);
    }
    std::reverse(path.begin(), path.end());
    QVarLengthArray<bool, 8> shown(path.size());
    for (int i = 0; i < path.size(); ++i) {
        shown[i] = (i == 0 || shown[i - 1]) && mapFromSource(path.at(i)).isValid();
    }
    const bool parentShown = path.isEmpty() || shown.last();

    // Whether one of the changed rows is to be shown. Below a shown row the
    // base class has decided that; below a hidden one it has not looked,
    // and nothing else there was to be shown before the change.
    bool wanted = false;
    for (int row = first; row <= last && !wanted; ++row) {
        if (parentShown) {
            wanted = mapFromSource(source->index(row, 0, sourceParent)).isValid();
        } else if (inserted) {
            wanted = rowOrBelow(source, row, sourceParent, [this](int r, const QModelIndex &p) {
                return filterAcceptsRow(r, p);
            });
        } else {
            wanted = filterAcceptsRow(row, sourceParent);
        }
    }
    // A shown row below shown rows: every row above it is rightly shown.
    if (wanted && parentShown) {
        return;
    }
    // Upwards: a row is to be shown when it passes the test itself or a row
    // below it is to be shown; the rows beside the changed path are as the
    // proxy shows them.
    for (int i = path.size() - 1; i >= 0; --i) {
        const QModelIndex &current = path.at(i);
        if (!wanted && shown.at(i)) {
            wanted = rowCount(mapFromSource(current)) > 0;
        }
        if (!wanted) {
            wanted = filterAcceptsRow(current.row(), current.parent());
        }
        if (wanted != shown.at(i) && (i == 0 || shown.at(i - 1))) {
            invalidateFilter();
            return;
        }
    }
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
    return rowOrBelow(sourceModel(), source_row, source_parent, [this](int r, const QModelIndex &p) {
        return QSortFilterProxyModel::filterAcceptsRow(r, p);
    });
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
