/*
 * Builds an account tree from the engine, keeps it in step with the engine's notices and derives
 * two sums from its top rows. load() fills the tree depth first; after that the slots touch single
 * branches, with syncAccount() placing a row, removeItems() taking rows out and
 * balanceOrValueChanged() carrying a changed amount upwards. A row's TotalValue covers its whole
 * sub-tree, so the rows below have to be right before the row above is summed. The notice slots
 * for objects and balances finish with checkNetWorth() and checkProfit(), which compare with the
 * sums announced last.
 */
#include "accountsmodel.h"
#include "accountsmodel_p.h"
#include "engineguard_p.h"

#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "icons.h"
#include "zorveksettings.h"

#include <KLocalizedString>

#include <QDate>
#include <QDebug>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <algorithm>

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Object = eCorvani::File::Object;
using Type = eCorvani::Account::Type;

// Stands in Role::Id beside real account ids, and isFavoriteCopy() and itemFromId() compare a
// parent's id with it. No engine account may carry the same id.
const QString AccountsModel::favoritesAccountId(QStringLiteral("Favorites"));

namespace
{
QVariant totalOf(const QStandardItem *item)
{
    return item->data(roleOf(Role::TotalValue));
}

/// The total of the row of @p item; zero when it has none.
CorvaniMoney totalAmount(const QStandardItem *item)
{
    return totalOf(item).value<CorvaniMoney>();
}
}

AccountsModel::AccountsModel(QObject *parent)
    : AccountsModel(*new AccountsModelPrivate, parent)
{
}

// Takes ownership of dd, which the destructor deletes. The metatypes are registered so that these
// types can travel as arguments of queued connections. The header item matches the column list,
// which starts with Account alone.
AccountsModel::AccountsModel(AccountsModelPrivate &dd, QObject *parent)
    : QStandardItemModel(parent)
    , d_ptr(&dd)
{
    Q_D(AccountsModel);
    d->q_ptr = this;
    qRegisterMetaType<eView::Intent>();
    qRegisterMetaType<CorvaniAccount>();
    qRegisterMetaType<CorvaniMoney>();
    qRegisterMetaType<eCorvani::File::Object>();
    setHorizontalHeaderItem(0, new QStandardItem(getHeaderName(Column::Account)));
}

AccountsModel::~AccountsModel()
{
    delete d_ptr;
}

// ---------------------------------------------------------------------------
// Load and totals
// ---------------------------------------------------------------------------

void AccountsModel::load()
{
    Q_D(AccountsModel);
    {
        // Views learn of the new rows through one reset, also when the
        // engine throws half way; the blocker goes first on every exit.
        const auto reset = qScopeGuard([this] {
            beginResetModel();
            endResetModel();
        });
        const QSignalBlocker blocker(this);
        const AccountsModelPrivate::ColorScope colors(d);

        QStandardItem *root = invisibleRootItem();
        // The favourites item has to exist before the first account is read: setAccountFavorite()
        // puts the copies below it while the groups are loaded, and does nothing without it.
        QStandardItem *favorites = d->newItem();
        root->appendRow(favorites);
        const QString favoritesText = i18n("Favorites");
        QMap<int, QVariant> roles;
        roles.insert(Qt::DisplayRole, favoritesText);
        roles.insert(roleOf(Role::FullName), favoritesText);
        roles.insert(Qt::FontRole, AccountsModelPrivate::boldFont());
        roles.insert(Qt::DecorationRole, Icons::get(Icons::Icon::Account));
        roles.insert(roleOf(Role::Id), favoritesAccountId);
        roles.insert(roleOf(Role::DisplayOrder), 0);
        AccountsModelPrivate::setRoles(favorites, roles);

        const bool hideZeroBalanceEquities = ZorvekSettings::self()->hideZeroBalanceEquities();
        const struct {
            CorvaniAccount account;
            QString title;
            int displayOrder;
        } groups[] = {
            {d->file->asset(), i18n("Asset accounts"), 1},
            {d->file->liability(), i18n("Liability accounts"), 2},
            {d->file->income(), i18n("Income categories"), 3},
            {d->file->expense(), i18n("Expense categories"), 4},
            {d->file->equity(), i18n("Equity accounts"), 5},
        };
        // A group row gets its bold font and its place in the order before its accounts are
        // loaded, and its amounts after them. setAccountData() starts from the stored font, so
        // bold survives it. It comes last because the group's total sums the rows below, which
        // must be complete by then.
        for (const auto &group : groups) {
            QStandardItem *groupItem = d->newItem(group.title);
            root->appendRow(groupItem);
            QMap<int, QVariant> groupRoles;
            groupRoles.insert(Qt::DisplayRole, group.title);
            groupRoles.insert(roleOf(Role::FullName), d->file->accountToCategory(group.account.id(), true));
            groupRoles.insert(Qt::FontRole, AccountsModelPrivate::boldFont());
            groupRoles.insert(roleOf(Role::DisplayOrder), group.displayOrder);
            AccountsModelPrivate::setRoles(groupItem, groupRoles);

            const QStringList topIds = group.account.accountList();
            for (const QString &id : topIds) {
                const CorvaniAccount account = d->file->account(id);
                QStandardItem *item = d->newItem(account.name());
                groupItem->appendRow(item);
                QStringList subIds = account.accountList();
                // With the setting on, a sub-account is left out when isInvest() holds and its
                // balance is zero; one with a zero balance that fails isInvest() stays.
                // syncSubaccounts() applies the same test later.
                if (hideZeroBalanceEquities) {
                    QStringList shown;
                    for (const QString &subId : qAsConst(subIds)) {
                        const CorvaniAccount sub = d->file->account(subId);
                        if (!sub.isInvest() || !sub.balance().isZero()) {
                            shown.append(subId);
                        }
                    }
                    subIds = shown;
                }
                d->loadSubaccounts(item, favorites, subIds);
                const int row = item->row();
                d->setAccountData(groupItem, row, account, d->columns);
                // Clones the filled cell, so it has to follow setAccountData(); the other way
                // round the copy would lack the id by which it is found again.
                d->setAccountFavorite(account, groupItem, row, favorites);
            }
            d->setAccountData(root, groupItem->row(), group.account, d->columns);
        }
    }
    // Both checks emit signals, so they wait until the blocker above is gone; inside the block the
    // announcements would be lost.
    checkNetWorth();
    checkProfit();
}

// Liability totals are stored with the sign already turned by balance(), so they are subtracted:
// assets of 2000 and liabilities of 500 give 1500. When a top row or its total is missing, the sum
// is zero. The new sum is stored before the signal goes out, so a slot that calls back in finds no
// further change.
void AccountsModel::checkNetWorth()
{
    Q_D(AccountsModel);
    QStandardItem *root = invisibleRootItem();
    const QStandardItem *asset = d->childItemFromId(root, d->file->asset().id());
    const QStandardItem *liability = d->childItemFromId(root, d->file->liability().id());
    CorvaniMoney netWorth;
    if (asset && liability && totalOf(asset).isValid() && totalOf(liability).isValid()) {
        netWorth = totalOf(asset).value<CorvaniMoney>() - totalOf(liability).value<CorvaniMoney>();
    }
    if (netWorth != d->netWorth) {
        d->netWorth = netWorth;
        Q_EMIT netWorthChanged(QVariantList{QVariant::fromValue(netWorth)}, eView::Intent::UpdateNetWorth);
    }
}

// Works as checkNetWorth() does. Income has had its sign turned by balance(), while expenses keep
// the engine's: income of 3000 and expenses of 1200 give 1800.
void AccountsModel::checkProfit()
{
    Q_D(AccountsModel);
    QStandardItem *root = invisibleRootItem();
    const QStandardItem *income = d->childItemFromId(root, d->file->income().id());
    const QStandardItem *expense = d->childItemFromId(root, d->file->expense().id());
    CorvaniMoney profit;
    if (income && expense && totalOf(income).isValid() && totalOf(expense).isValid()) {
        profit = totalOf(income).value<CorvaniMoney>() - totalOf(expense).value<CorvaniMoney>();
    }
    if (profit != d->profit) {
        d->profit = profit;
        Q_EMIT profitChanged(QVariantList{QVariant::fromValue(profit)}, eView::Intent::UpdateProfit);
    }
}

CorvaniMoney AccountsModel::accountValue(const CorvaniAccount &account, const CorvaniMoney &balance)
{
    Q_D(AccountsModel);
    return d->value(account, balance);
}

// ---------------------------------------------------------------------------
// Lookups and columns
// ---------------------------------------------------------------------------

QModelIndex AccountsModel::accountById(const QString &id) const
{
    Q_D(const AccountsModel);
    const QVector<QStandardItem *> hits = d->itemsFromId(id);
    return hits.isEmpty() ? QModelIndex() : hits.first()->index();
}

QList<eAccountsModel::Column> *AccountsModel::getColumns()
{
    Q_D(AccountsModel);
    return &d->columns;
}

QString AccountsModel::getHeaderName(eAccountsModel::Column column)
{
    switch (column) {
    case Column::Account:
        return i18n("Account");
    case Column::Type:
        return i18n("Type");
    case Column::Tax:
        return i18nc("Column heading for category in tax report", "Tax");
    case Column::VAT:
        return i18nc("Column heading for VAT category", "VAT");
    case Column::CostCenter:
        return i18nc("Column heading for Cost Center", "CC");
    case Column::TotalBalance:
        return i18n("Total Balance");
    case Column::PostedValue:
        return i18n("Posted Value");
    case Column::TotalValue:
        return i18n("Total Value");
    case Column::Number:
        return i18n("Number");
    case Column::SortCode:
        return i18nc("IBAN, SWIFT, etc.", "Sort Code");
    }
    return QString();
}

void AccountsModel::setColumnVisibility(eAccountsModel::Column column, bool show)
{
    Q_D(AccountsModel);
    const AccountsModelPrivate::ColorScope colors(d);
    const int shownAt = d->columns.indexOf(column);
    if ((shownAt >= 0) == show) {
        return;
    }
    QStandardItem *root = invisibleRootItem();

    if (!show) {
        d->columns.removeAt(shownAt);
        {
            // The rows are reshaped quietly; proxies and views learn of it
            // through the column removal on the root and one layout change.
            Q_EMIT layoutAboutToBeChanged();
            const QSignalBlocker blocker(this);
            for (int row = 0; row < root->rowCount(); ++row) {
                if (QStandardItem *item = root->child(row, 0)) {
                    d->removeColumnBelow(item, shownAt);
                }
            }
        }
        Q_EMIT layoutChanged();
        removeColumns(shownAt, 1);
        return;
    }

    // Finds the place that keeps the list sorted by enumerator value: with the values 0, 4 and 6
    // shown, adding 5 stops at position 2, before the 6.
    int pos = 0;
    while (pos < d->columns.size() && static_cast<int>(d->columns.at(pos)) <= static_cast<int>(column)) {
        ++pos;
    }
    // The list has to hold the column before the rows are filled, because setAccountData() skips a
    // column whose position is negative.
    d->columns.insert(pos, column);
    insertColumns(pos, 1);
    setHorizontalHeaderItem(pos, new QStandardItem(getHeaderName(column)));
    {
        Q_EMIT layoutAboutToBeChanged();
        const QSignalBlocker blocker(this);
        for (int row = 0; row < root->rowCount(); ++row) {
            if (QStandardItem *item = root->child(row, 0)) {
                runGuarded("AccountsModel::setColumnVisibility", [&] {
                    d->insertColumnBelow(item, pos, column);
                    d->fillTopLevelColumn(row, column);
                });
            }
        }
    }
    Q_EMIT layoutChanged();
}

// Drops the column from the rows below item, deepest first, but not from the row item itself is
// in; for the top rows removeColumns() on the root does that. The test on columnCount() covers
// items that have fewer columns, such as one without rows.
void AccountsModelPrivate::removeColumnBelow(QStandardItem *item, int pos)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *child = item->child(row, 0)) {
            removeColumnBelow(child, pos);
        }
    }
    if (pos < item->columnCount()) {
        item->removeColumn(pos);
    }
}

// Fills the new cells of the rows below item; the row of item belongs to its parent, so the caller
// fills that one. Account is not in the list passed to setAccountData(), so the amounts come from
// the stored roles and balances are not worked out again.
void AccountsModelPrivate::insertColumnBelow(QStandardItem *item, int pos, Column column)
{
    if (item->rowCount() == 0) {
        return;
    }
    item->insertColumns(pos, 1);
    // The copies below the favourites item are one cell each, as the load
    // makes them.
    if (item->data(roleOf(Role::Id)).toString() == AccountsModel::favoritesAccountId) {
        return;
    }
    for (int row = 0; row < item->rowCount(); ++row) {
        if (QStandardItem *child = item->child(row, 0)) {
            insertColumnBelow(child, pos, column);
            setAccountData(item, row, accountOf(child), {column});
        }
    }
}

// The top rows are children of the root, which insertColumnBelow() does not cover. The favourites
// item stands for no account.
void AccountsModelPrivate::fillTopLevelColumn(int row, Column column)
{
    Q_Q(AccountsModel);
    QStandardItem *root = q->invisibleRootItem();
    const QStandardItem *item = root->child(row, 0);
    if (item && item->data(roleOf(Role::Id)).toString() != AccountsModel::favoritesAccountId) {
        setAccountData(root, row, accountOf(item), {column});
    }
}

// ---------------------------------------------------------------------------
// Engine notices
// ---------------------------------------------------------------------------

void AccountsModel::slotReconcileAccount(const CorvaniAccount &account, const QDate &reconciliationDate, const CorvaniMoney &endingBalance)
{
    Q_D(AccountsModel);
    Q_UNUSED(reconciliationDate)
    Q_UNUSED(endingBalance)
    if (d->reconciledAccount.id() == account.id()) {
        return;
    }
    // Only rows of the account: an empty id, which ends a reconciliation,
    // is also the id of the institution tree's row of accounts without
    // institution.
    const auto mark = [this, d](const CorvaniAccount &marked, bool reconciling) {
        if (marked.id().isEmpty()) {
            return;
        }
        const QIcon icon(marked.accountPixmap(reconciling, 64));
        for (QStandardItem *item : d->itemsFromId(marked.id())) {
            if (item->data(roleOf(Role::Account)).userType() == qMetaTypeId<CorvaniAccount>()) {
                setData(item->index(), icon, Qt::DecorationRole);
            }
        }
    };
    // The old mark goes first. The account is kept for later as well: setAccountData() compares
    // with it when it draws an icon again, so a refill during the reconciliation keeps the mark.
    mark(d->reconciledAccount, false);
    mark(account, true);
    d->reconciledAccount = account;
}

void AccountsModel::slotObjectAdded(eCorvani::File::Object objType, const QString &id)
{
    Q_D(AccountsModel);
    if (objType != Object::Account) {
        return;
    }
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("AccountsModel::slotObjectAdded", [&] {
        d->syncAccount(id);
        checkNetWorth();
        checkProfit();
    });
}

void AccountsModel::slotObjectModified(eCorvani::File::Object objType, const QString &id)
{
    Q_D(AccountsModel);
    if (objType != Object::Account) {
        return;
    }
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("AccountsModel::slotObjectModified", [&] {
        // Also for an account without a row: a commit that moved it may
        // have left it without one.
        if (!d->syncAccount(id)) {
            qDebug() << "Unexpected null accountItem in AccountsModel::slotObjectModified";
            return;
        }
        checkNetWorth();
        checkProfit();
    });
}

void AccountsModel::slotObjectRemoved(eCorvani::File::Object objType, const QString &id)
{
    Q_D(AccountsModel);
    if (objType != Object::Account) {
        return;
    }
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("AccountsModel::slotObjectRemoved", [&] {
        d->accountRemoved(id);
        checkNetWorth();
        checkProfit();
    });
}

void AccountsModel::slotBalanceOrValueChanged(const CorvaniAccount &account)
{
    Q_D(AccountsModel);
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("AccountsModel::slotBalanceOrValueChanged", [&] {
        d->balanceOrValueChanged(account);
        checkNetWorth();
        checkProfit();
    });
}

bool AccountsModelPrivate::isFavoriteCopy(const QStandardItem *item)
{
    const QStandardItem *parent = item->parent();
    return parent && parent->data(roleOf(Role::Id)).toString() == AccountsModel::favoritesAccountId;
}

// Clears away the account's rows other than keep; favourites copies stay. False means that such a
// row is inside or lies above it, so removing it would delete the place the caller works on. If B
// was below A and A now belongs below B, the old row of A is above B's row. Nothing has been
// removed in that case, since removal starts after the hits are tested, and the caller can fall
// back on reloadGroup().
bool AccountsModelPrivate::removeOtherRows(const QString &id, const QStandardItem *keep, const QStandardItem *inside)
{
    QVector<QStandardItem *> stale;
    for (QStandardItem *item : itemsFromId(id)) {
        if (item == keep || isFavoriteCopy(item)) {
            continue;
        }
        for (const QStandardItem *above = inside; above; above = above->parent()) {
            if (above == item) {
                return false;
            }
        }
        stale.append(item);
    }
    removeItems(stale);
    return true;
}

// Removing one row can shift others or delete them with their sub-tree. Persistent indexes follow
// the shifts and turn invalid on deletion, where bare item pointers would dangle.
void AccountsModelPrivate::removeItems(const QVector<QStandardItem *> &items)
{
    Q_Q(AccountsModel);
    QVector<QPersistentModelIndex> targets;
    for (const QStandardItem *item : items) {
        targets.append(item->index());
    }
    for (const QPersistentModelIndex &target : qAsConst(targets)) {
        // Gone already with the sub-tree of an earlier one.
        if (!target.isValid()) {
            continue;
        }
        const QStandardItem *item = q->itemFromIndex(target);
        // Parent and total are read before the removal destroys the item. A row with a zero total
        // changes no sum above it, so the walk up is spared. removedRows lets syncAccount() notice
        // that rows went during its work.
        QStandardItem *parent = ItemIndex::parentOf(item);
        const bool counted = !totalAmount(item).isZero();
        q->removeRows(target.row(), 1, target.parent());
        ++removedRows;
        if (counted) {
            refreshTotals(parent);
        }
    }
}

// Adds rows for the sub-accounts that lack one and leaves the others as they are: with rows A, B
// and D and an engine list of A, B and C, just C is loaded, and D waits for its own notice. The
// result is false when a row could not be placed.
bool AccountsModelPrivate::syncSubaccounts(QStandardItem *item, const CorvaniAccount &account, QStandardItem *favorites)
{
    // A row of an account that left goes with the account's own notice,
    // which every move brings; it is not removed here, so that the totals
    // above do not pass through a state the engine never had.
    const QStringList ids = account.accountList();
    QStringList missing;
    for (const QString &id : ids) {
        if (!childItemFromId(item, id)) {
            missing.append(id);
        }
    }
    if (!missing.isEmpty() && ZorvekSettings::self()->hideZeroBalanceEquities()) {
        // As the load leaves them out.
        missing.erase(std::remove_if(missing.begin(),
                                     missing.end(),
                                     [this](const QString &id) {
                                         const CorvaniAccount sub = file->account(id);
                                         return sub.isInvest() && sub.balance().isZero();
                                     }),
                      missing.end());
    }
    return loadSubaccounts(item, favorites, missing, true);
}

// The full name of a sub-account depends on the names above it, so the refresh goes down through
// the engine's lists. Favourites copies are among the hits and follow too; below an account
// without a row the walk still goes on.
void AccountsModelPrivate::refreshFullNames(const CorvaniAccount &account)
{
    for (const QString &id : account.accountList()) {
        const QString fullName = file->accountToCategory(id, true);
        for (QStandardItem *item : itemsFromId(id)) {
            item->setData(fullName, roleOf(Role::FullName));
        }
        refreshFullNames(file->account(id));
    }
}

// Compares the stored full name of the first sub-account that has a row with the engine's and
// refreshes the sub-tree when they differ.
void AccountsModelPrivate::refreshFullNamesIfRenamed(const CorvaniAccount &account)
{
    // One sub-account with a row tells.
    for (const QString &id : account.accountList()) {
        if (const QStandardItem *item = itemFromId(id)) {
            if (item->data(roleOf(Role::FullName)).toString() != file->accountToCategory(id, true)) {
                refreshFullNames(account);
            }
            return;
        }
    }
}

// Brings the account's row to where the engine has it and returns false when the parent account
// has no row. The steps depend on each other: old rows go first, the sub-accounts are completed,
// the row is filled from their totals, the favourites copy is renewed, and the totals above come
// last. Where rows cannot be placed one by one, reloadGroup() rebuilds the group.
bool AccountsModelPrivate::syncAccount(const QString &id)
{
    Q_Q(AccountsModel);
    const CorvaniAccount account = file->account(id);
    QStandardItem *parent = account.parentAccountId().isEmpty() ? q->invisibleRootItem() : itemFromId(account.parentAccountId());
    if (!parent) {
        return false;
    }
    QStandardItem *favorites = itemFromId(AccountsModel::favoritesAccountId);
    QStandardItem *item = childItemFromId(parent, id);
    // A commit can put an account below one of its former sub-accounts,
    // whose row is still below the account's old row.
    if (!removeOtherRows(id, item, parent)) {
        reloadGroup(parent);
        return true;
    }

    const bool created = !item;
    const CorvaniAccount old = created ? CorvaniAccount() : accountOf(item);
    const CorvaniMoney oldTotal = created ? CorvaniMoney() : totalAmount(item);
    const int removedBefore = removedRows;
    bool placed;
    if (created) {
        item = newItem(account.name());
        parent->appendRow(item);
        placed = loadSubaccounts(item, favorites, account.accountList(), true);
    } else {
        placed = syncSubaccounts(item, account, favorites);
    }
    if (!placed) {
        reloadGroup(item);
        return true;
    }

    // Read after the sub-accounts: taking their old rows from elsewhere may have removed a row
    // above this one.
    const int row = item->row();
    setAccountData(parent, row, account, columns);
    if (favorites) {
        if (account.value(QStringLiteral("PreferredAccount")) == QLatin1String("Yes")) {
            setAccountFavorite(account, parent, row, favorites);
        } else if (QStandardItem *copy = childItemFromId(favorites, account.id())) {
            favorites->removeRow(copy->row());
        }
    }
    if (!created && old.name() != account.name()) {
        refreshFullNames(account);
    }
    // A row that arrives with a value (a moved account), or whose value
    // changed (a closed one), changes every total above it; so does a
    // sub-account's row taken from elsewhere, whose removal there formed the
    // totals above this row without it.
    if (totalAmount(item) != oldTotal || removedRows != removedBefore) {
        refreshTotals(parent);
    }
    return true;
}

// Climbs to the top row and rebuilds what is below it from the engine. parent() is null for a top
// row and also for the invisible root, which holds no account and is left alone. The group's own
// row is refilled last, from the new totals below it.
void AccountsModelPrivate::reloadGroup(QStandardItem *item)
{
    Q_Q(AccountsModel);
    while (item->parent()) {
        item = item->parent();
    }
    const QString groupId = accountOf(item).id();
    if (groupId.isEmpty()) {
        return;
    }
    const CorvaniAccount group = file->account(groupId);
    item->removeRows(0, item->rowCount());
    loadSubaccounts(item, itemFromId(AccountsModel::favoritesAccountId), group.accountList(), true);
    setAccountData(q->invisibleRootItem(), item->row(), group, columns);
}

void AccountsModelPrivate::accountRemoved(const QString &id)
{
    removeItems(itemsFromId(id));
}

// Walks from the account's row to the top and hands each level the change of the level below. A
// row with total 100, own value 30 and a change of 5 from below has 75 in its children; if its own
// value is now 40, the total becomes 115 and the next level receives 15. A row without a total is
// summed from its children and passes on its full total.
void AccountsModelPrivate::balanceOrValueChanged(const CorvaniAccount &account)
{
    Q_Q(AccountsModel);
    QStandardItem *item = itemFromId(account.id());
    QStandardItem *root = q->invisibleRootItem();
    // The change of the total of the row below: each level adds it to its
    // own total instead of summing all its children again.
    CorvaniMoney delta;
    const QStandardItem *below = nullptr;
    while (item) {
        const CorvaniAccount acc = file->account(accountOf(item).id());
        QStandardItem *node = ItemIndex::parentOf(item);
        const int row = item->row();
        const QVariant oldTotal = totalOf(item);
        if (acc.id().isEmpty()) {
            // An institution row: its total without the accounts' own roles.
            if (oldTotal.isValid() && below) {
                // An institution total counts liabilities negatively, so a liability that grows by
                // 50 lowers it by 50.
                const bool liability = accountOf(below).accountGroup() == Type::Liability;
                const CorvaniMoney total = oldTotal.value<CorvaniMoney>() + (liability ? -delta : delta);
                setInstitutionTotalValue(node, row, &total);
            } else {
                setInstitutionTotalValue(node, row);
            }
            return;
        }
        if (oldTotal.isValid()) {
            const CorvaniMoney childrenTotal = oldTotal.value<CorvaniMoney>() - item->data(roleOf(Role::Value)).value<CorvaniMoney>() + delta;
            setAccountBalanceAndValue(node, row, acc, columns, &childrenTotal);
            delta = totalOf(item).value<CorvaniMoney>() - oldTotal.value<CorvaniMoney>();
        } else {
            setAccountBalanceAndValue(node, row, acc, columns);
            delta = totalOf(item).value<CorvaniMoney>();
        }
        // The favourites show the same amounts, and the proxies test them.
        refreshFavoriteCopy(item);
        if (node == root) {
            return;
        }
        below = item;
        item = node;
    }
}
