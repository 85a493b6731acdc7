#include "institutionsmodel.h"
#include "accountsmodel_p.h"
#include "engineguard_p.h"

#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "icons.h"
#include "zorveksettings.h"

#include <KLocalizedString>

#include <QIcon>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Object = eCorvani::File::Object;
using Type = eCorvani::Account::Type;

class InstitutionsModelPrivate : public AccountsModelPrivate
{
public:
    /// Appends the top row of @p institution.
    void addInstitutionItem(const CorvaniInstitution &institution);
    /// Shows @p account below its institution (a stock below its investment
    /// account) and fills its row; returns its item, or null when the
    /// account is not shown here.
    QStandardItem *addAccountItem(const CorvaniAccount &account);
    /// The work of an account's notice: its one row where the engine puts
    /// it, its other rows removed, an investment account's stocks below it
    /// and the totals above it. False when it has no place here.
    bool syncAccountItem(const CorvaniAccount &account);
    /// The top row of the institution @p id ("" for the accounts without
    /// institution), or null.
    QStandardItem *institutionItemFromId(const QString &id) const;

    void fillTopLevelColumn(int row, Column column) override;
};

QStandardItem *InstitutionsModelPrivate::institutionItemFromId(const QString &id) const
{
    Q_Q(const AccountsModel);
    return childItemFromId(q->invisibleRootItem(), id);
}

void InstitutionsModelPrivate::addInstitutionItem(const CorvaniInstitution &institution)
{
    Q_Q(AccountsModel);
    QStandardItem *item = newItem(institution.name());
    item->setIcon(Icons::get(Icons::Icon::Institution));
    QMap<int, QVariant> roles;
    roles.insert(Qt::FontRole, boldFont());
    roles.insert(roleOf(Role::TotalValue), QVariant::fromValue(CorvaniMoney()));
    roles.insert(roleOf(Role::Id), institution.id());
    roles.insert(roleOf(Role::Account), QVariant::fromValue(institution));
    roles.insert(roleOf(Role::DisplayOrder), 6);
    setRoles(item, roles);
    QStandardItem *root = q->invisibleRootItem();
    root->appendRow(item);
    setInstitutionTotalValue(root, item->row());
}

QStandardItem *InstitutionsModelPrivate::addAccountItem(const CorvaniAccount &account)
{
    if (!account.isAssetLiability() && !account.isInvest()) {
        return nullptr;
    }
    const bool stock = account.isInvest();
    const QString institutionId = stock ? file->account(account.parentAccountId()).institutionId() : account.institutionId();
    QStandardItem *institutionItem = institutionItemFromId(institutionId);
    if (!institutionItem) {
        return nullptr;
    }
    QStandardItem *parentItem = stock ? childItemFromId(institutionItem, account.parentAccountId()) : nullptr;
    // Looked for where it would be appended, so that a second notice does
    // not show a stock twice.
    QStandardItem *item = childItemFromId(parentItem ? parentItem : institutionItem, account.id());
    if (!item) {
        item = newItem(account.name());
        (parentItem ? parentItem : institutionItem)->appendRow(item);
    }
    if (parentItem) {
        setAccountData(parentItem, item->row(), account, columns);
        setAccountData(institutionItem, parentItem->row(), file->account(account.parentAccountId()), columns);
    } else {
        setAccountData(institutionItem, item->row(), account, columns);
    }
    return item;
}

bool InstitutionsModelPrivate::syncAccountItem(const CorvaniAccount &account)
{
    if (!account.isAssetLiability() && !account.isInvest()) {
        return false;
    }
    const bool stock = account.isInvest();
    const QString institutionId = stock ? file->account(account.parentAccountId()).institutionId() : account.institutionId();
    QStandardItem *institutionItem = institutionItemFromId(institutionId);
    QStandardItem *parentItem = stock && institutionItem ? childItemFromId(institutionItem, account.parentAccountId()) : nullptr;
    QStandardItem *node = parentItem ? parentItem : institutionItem;
    QStandardItem *item = node ? childItemFromId(node, account.id()) : nullptr;
    // Where the account was before the commit, or where an earlier notice
    // of the same commit put it.
    removeOtherRows(account.id(), item);
    if (!node) {
        return false;
    }

    const bool created = !item;
    const CorvaniMoney oldTotal = created ? CorvaniMoney() : item->data(roleOf(Role::TotalValue)).value<CorvaniMoney>();
    if (created) {
        item = newItem(account.name());
        // Found by its id before its row is filled: its stocks go below it.
        item->setData(account.id(), roleOf(Role::Id));
        node->appendRow(item);
    }
    if (account.accountType() == Type::Investment) {
        const QStringList ids = account.accountList();
        const QSet<QString> held(ids.cbegin(), ids.cend());
        for (int row = item->rowCount() - 1; row >= 0; --row) {
            if (!held.contains(item->child(row, 0)->data(roleOf(Role::Id)).toString())) {
                item->removeRow(row);
            }
        }
        // A new row brings every stock; an existing one leaves out those
        // the load leaves out.
        const bool hideZero = !created && ZorvekSettings::self()->hideZeroBalanceEquities();
        for (const QString &id : ids) {
            if (!childItemFromId(item, id)) {
                const CorvaniAccount sub = file->account(id);
                if (!hideZero || !sub.balance().isZero()) {
                    syncAccountItem(sub);
                }
            }
        }
    }
    setAccountData(node, item->row(), account, columns);
    if (parentItem) {
        // The investment account's own row follows what the engine holds
        // now, and so do the totals above it.
        setAccountData(institutionItem, parentItem->row(), file->account(account.parentAccountId()), columns);
        refreshTotals(parentItem);
    } else if (item->data(roleOf(Role::TotalValue)).value<CorvaniMoney>() != oldTotal) {
        refreshTotals(node);
    }
    return true;
}

void InstitutionsModelPrivate::fillTopLevelColumn(int row, Column column)
{
    Q_Q(AccountsModel);
    Q_UNUSED(column)
    setInstitutionTotalValue(q->invisibleRootItem(), row);
}

InstitutionsModel::InstitutionsModel(QObject *parent)
    : AccountsModel(*new InstitutionsModelPrivate, parent)
{
}

InstitutionsModel::~InstitutionsModel() = default;

void InstitutionsModel::load()
{
    Q_D(InstitutionsModel);
    const auto reset = qScopeGuard([this] {
        beginResetModel();
        endResetModel();
    });
    const QSignalBlocker blocker(this);
    const AccountsModelPrivate::ColorScope colors(d);

    QList<CorvaniInstitution> institutions = d->file->institutionList();
    CorvaniInstitution none;
    none.setName(i18n("Accounts with no institution assigned"));
    institutions.append(none);
    for (const CorvaniInstitution &institution : qAsConst(institutions)) {
        d->addInstitutionItem(institution);
    }

    QList<CorvaniAccount> accounts;
    d->file->accountList(accounts);
    QList<CorvaniAccount> stocks;
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        if (account.isInvest()) {
            stocks.append(account);
        } else {
            d->addAccountItem(account);
        }
    }
    // Stocks last, so that their investment accounts have items.
    const bool hideZeroBalanceEquities = ZorvekSettings::self()->hideZeroBalanceEquities();
    for (const CorvaniAccount &stock : qAsConst(stocks)) {
        if (!hideZeroBalanceEquities || !stock.balance().isZero()) {
            d->addAccountItem(stock);
        }
    }

    QStandardItem *root = invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        d->setInstitutionTotalValue(root, row);
    }
}

void InstitutionsModel::slotObjectAdded(eCorvani::File::Object objType, const QString &id)
{
    Q_D(InstitutionsModel);
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("InstitutionsModel::slotObjectAdded", [&] {
        if (objType == Object::Institution) {
            d->addInstitutionItem(d->file->institution(id));
            return;
        }
        if (objType != Object::Account) {
            return;
        }
        const CorvaniAccount account = d->file->account(id);
        if (account.parentAccountId().isEmpty() || account.isIncomeExpense()) {
            return;
        }
        d->syncAccountItem(account);
    });
}

void InstitutionsModel::slotObjectModified(eCorvani::File::Object objType, const QString &id)
{
    Q_D(InstitutionsModel);
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("InstitutionsModel::slotObjectModified", [&] {
        if (objType == Object::Institution) {
            if (QStandardItem *item = d->institutionItemFromId(id)) {
                const CorvaniInstitution institution = d->file->institution(id);
                QMap<int, QVariant> roles;
                roles.insert(Qt::DisplayRole, institution.name());
                roles.insert(roleOf(Role::Account), QVariant::fromValue(institution));
                roles.insert(Qt::DecorationRole, QIcon(CorvaniInstitution::pixmap(64)));
                AccountsModelPrivate::setRoles(item, roles);
            }
            return;
        }
        if (objType != Object::Account) {
            return;
        }
        const CorvaniAccount account = d->file->account(id);
        // Also an account that has no row here: a rename changes the full
        // names of the accounts below it.
        d->refreshFullNamesIfRenamed(account);
        if (account.parentAccountId().isEmpty() || account.isIncomeExpense() || account.accountType() == Type::Equity) {
            return;
        }
        // Also an account without a row: in a commit its notice can come
        // before the row of its new institution exists.
        d->syncAccountItem(account);
    });
}

void InstitutionsModel::slotObjectRemoved(eCorvani::File::Object objType, const QString &id)
{
    Q_D(InstitutionsModel);
    const AccountsModelPrivate::ColorScope colors(d);
    runGuarded("InstitutionsModel::slotObjectRemoved", [&] {
        if (objType == Object::Institution) {
            if (QStandardItem *item = d->institutionItemFromId(id)) {
                removeRows(item->row(), 1);
            }
            return;
        }
        if (objType != Object::Account) {
            return;
        }
        const QStandardItem *item = d->itemFromId(id);
        if (!item) {
            return;
        }
        const CorvaniAccount stored = AccountsModelPrivate::accountOf(item);
        // The totals above the row follow its removal.
        d->accountRemoved(id);
        if (const QStandardItem *institutionItem = d->itemFromId(stored.institutionId())) {
            d->setInstitutionTotalValue(invisibleRootItem(), institutionItem->row());
        }
    });
}
