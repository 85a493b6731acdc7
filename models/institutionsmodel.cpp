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
        QList<QStandardItem *> added{d->addAccountItem(account)};
        if (account.accountCount() > 0) {
            QList<CorvaniAccount> subAccounts;
            d->file->accountList(subAccounts, account.accountList(), false);
            for (const CorvaniAccount &sub : qAsConst(subAccounts)) {
                if (sub.isInvest()) {
                    added.append(d->addAccountItem(sub));
                }
            }
        }
        // A row that arrives with a value (an account that changed its
        // institution) changes the total of its new institution.
        for (QStandardItem *item : qAsConst(added)) {
            if (item && !item->data(roleOf(Role::TotalValue)).value<CorvaniMoney>().isZero()) {
                d->refreshTotals(ItemIndex::parentOf(item));
            }
        }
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
        if (account.parentAccountId().isEmpty() || account.isIncomeExpense() || account.accountType() == Type::Equity) {
            return;
        }
        QStandardItem *item = d->itemFromId(id);
        if (!item) {
            return;
        }
        const CorvaniAccount stored = AccountsModelPrivate::accountOf(item);
        // A stock's place follows its investment account, whose institution
        // it takes.
        const bool moved = stored.institutionId() != account.institutionId() || (account.isInvest() && stored.parentAccountId() != account.parentAccountId());
        if (moved) {
            slotObjectRemoved(Object::Account, stored.id());
            slotObjectAdded(Object::Account, id);
            return;
        }
        QStandardItem *node = ItemIndex::parentOf(item);
        const CorvaniMoney oldTotal = item->data(roleOf(Role::TotalValue)).value<CorvaniMoney>();
        d->setAccountData(node, item->row(), account, *getColumns());
        if (item->data(roleOf(Role::TotalValue)).value<CorvaniMoney>() != oldTotal) {
            d->refreshTotals(node);
        }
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
        const QStandardItem *institutionItem = d->itemFromId(stored.institutionId());
        if (!institutionItem) {
            return;
        }
        d->accountRemoved(id);
        d->setInstitutionTotalValue(invisibleRootItem(), institutionItem->row());
    });
}
