// The engine's account paths ("Food:Groceries"), the lookup of categories and
// accounts by path, and the creation of categories and accounts together
// with the parents their paths name, a loan payout and the opening balance.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniaccountloan.h"
#include "corvaniexception.h"
#include "corvanifiletransaction.h"
#include "corvanistoragemgr.h"

#include <KLocalizedString>

#include <QDebug>
#include <QSet>

using Type = eCorvani::Account::Type;

namespace
{
const QString loanPaymentAccountKey = QStringLiteral("zvk-loan-payment-acc");
const QString loanPaymentDateKey = QStringLiteral("zvk-loan-payment-date");

/// Splits @p path at its first separator into the first name and the rest.
void splitFirst(const QString &path, QString &first, QString &rest)
{
    const int pos = path.indexOf(CorvaniFile::AccountSeparator);
    if (pos < 0) {
        first = path;
        rest.clear();
    } else {
        first = path.left(pos);
        rest = path.mid(pos + CorvaniFile::AccountSeparator.length());
    }
}

/// @p path without empty levels; the text itself when it has none.
QString withoutEmptyLevels(const QString &path)
{
    const QString &separator = CorvaniFile::AccountSeparator;
    if (!path.startsWith(separator) && !path.endsWith(separator) && !path.contains(QString(separator + separator))) {
        return path;
    }
    return path.split(separator, Qt::SkipEmptyParts).join(separator);
}

/**
 * The child of the account @p parentId (whose child list is @p children, or
 * read from the store when @p children is null) named @p name: the first
 * one in the child list. Empty when there is none.
 */
QString childByName(const CorvaniStorageMgr *storage, const QString &parentId, const QStringList *children, const QString &name)
{
    const QStringList candidates = storage->accountIdsByName(parentId, name);
    if (candidates.size() <= 1) {
        return candidates.value(0);
    }
    // Several children of one name: the child list decides.
    const QStringList list = children ? *children : storage->account(parentId).accountList();
    const QSet<QString> named(candidates.cbegin(), candidates.cend());
    for (const QString &id : list) {
        if (named.contains(id)) {
            return id;
        }
    }
    return QString();
}

/// Whether @p account has the child list of its stored form.
bool isStoredForm(const CorvaniStorageMgr *storage, const CorvaniAccount &account)
{
    if (account.id().isEmpty()) {
        return false;
    }
    try {
        // Copies of the stored record share its list: no element is compared.
        return storage->account(account.id()).accountList() == account.accountList();
    } catch (const CorvaniException &) {
    }
    return false;
}

/// The first child of @p parent (as passed in) named @p name; empty when
/// there is none.
QString subAccountId(const CorvaniStorageMgr *storage, const CorvaniAccount &parent, const QString &name)
{
    if (isStoredForm(storage, parent)) {
        const QStringList children = parent.accountList();
        return childByName(storage, parent.id(), &children, name);
    }
    const QStringList children = parent.accountList();
    for (const QString &id : children) {
        if (storage->account(id).name() == name) {
            return id;
        }
    }
    return QString();
}

/// The literal walk through the child lists, for a base record that differs
/// from its stored form.
QString walkChildLists(const CorvaniStorageMgr *storage, const CorvaniAccount &base, const QString &path)
{
    QString first;
    QString rest;
    splitFirst(path, first, rest);
    const QStringList children = base.accountList();
    for (const QString &id : children) {
        const CorvaniAccount child = storage->account(id);
        if (child.name() == first) {
            return rest.isEmpty() ? child.id() : walkChildLists(storage, child, rest);
        }
    }
    return QString();
}
}

QString CorvaniFile::accountToCategory(const QString &accountId, bool includeStandardAccounts) const
{
    Q_D(const CorvaniFile);
    if (accountId.isEmpty()) {
        return QString();
    }
    d->requireStorage();

    CorvaniAccount current = d->storage->account(accountId);
    QString path;
    // A parent chain that runs in a circle (corrupt data) ends where it
    // comes back.
    QSet<QString> visited;
    for (;;) {
        visited.insert(current.id());
        if (!path.isEmpty()) {
            path.prepend(AccountSeparator);
        }
        path.prepend(current.name());

        const CorvaniAccount parent = account(current.parentAccountId());
        if (parent.id().isEmpty() || visited.contains(parent.id())) {
            break;
        }
        if (!includeStandardAccounts && d->storage->isStandardAccount(parent.id())) {
            break;
        }
        current = parent;
    }
    return path;
}

QString CorvaniFile::categoryToAccount(const QString &category, eCorvani::Account::Type type) const
{
    QString id;
    if (type == Type::Unknown || type == Type::Expense) {
        id = locateSubAccount(expense(), category);
        if (!id.isEmpty() || type == Type::Expense) {
            return id;
        }
    }
    if (type == Type::Unknown || type == Type::Income) {
        id = locateSubAccount(income(), category);
    }
    return id;
}

QString CorvaniFile::categoryToAccount(const QString &category) const
{
    return categoryToAccount(category, Type::Unknown);
}

QString CorvaniFile::locateSubAccount(const CorvaniAccount &base, const QString &category) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    if (base.accountCount() == 0) {
        return QString();
    }

    // The index answers for the stored tree; a base record whose children
    // differ from its stored form is searched through its own child list.
    if (!isStoredForm(d->storage, base)) {
        return walkChildLists(d->storage, base, category);
    }

    const QStringList baseChildren = base.accountList();
    QString parentId = base.id();
    const QStringList *children = &baseChildren;
    QString rest = category;
    for (;;) {
        QString first;
        splitFirst(rest, first, rest);
        const QString id = childByName(d->storage, parentId, children, first);
        if (id.isEmpty() || rest.isEmpty()) {
            return id;
        }
        parentId = id;
        children = nullptr;
    }
}

QString CorvaniFile::nameToAccount(const QString &name) const
{
    const QString id = locateSubAccount(asset(), name);
    if (!id.isEmpty()) {
        return id;
    }
    return locateSubAccount(liability(), name);
}

QString CorvaniFile::parentName(const QString &name) const
{
    const int pos = name.lastIndexOf(AccountSeparator);
    return pos < 0 ? QString() : name.left(pos);
}

QString CorvaniFile::createCategory(const CorvaniAccount &base, const QString &name)
{
    Q_D(CorvaniFile);
    d->checkTransaction("QString CorvaniFile::createCategory(const CorvaniAccount &, const QString &)");

    if (base.id() != expense().id() && base.id() != income().id()) {
        throw CORVANIEXCEPTION("Invalid base category");
    }

    const QStringList levels = name.split(AccountSeparator);
    CorvaniAccount parent = base;
    QString prefix;
    for (int i = 0; i < levels.size(); ++i) {
        const QString &level = levels.at(i);
        CorvaniAccount category;
        category.setName(level);
        category.setAccountType(base.accountType());
        prefix = i == 0 ? level : prefix + AccountSeparator + level;
        try {
            const QString id = categoryToAccount(prefix);
            if (!id.isEmpty()) {
                category = d->storage->account(id);
            } else {
                addAccount(category, parent);
            }
        } catch (const CorvaniException &e) {
            qDebug("Unable to add account %s, %s, %s: %s", qPrintable(category.name()), qPrintable(parent.name()), qPrintable(prefix), e.what());
            // The levels below would have no stored parent.
            break;
        }
        parent = category;
    }

    return categoryToAccount(name);
}

QString CorvaniFile::checkCategory(const QString &givenName, const CorvaniMoney &value, const CorvaniMoney &value2)
{
    // An empty level ("Food::Bar", ":Food", "Food:") names no account. It is
    // left out for the lookup and the creation alike: read one way to find
    // and another to create, the same text would add a category each time.
    const QString name = withoutEmptyLevels(givenName);
    if (name.isEmpty()) {
        return QString();
    }

    // Towards the root until a level exists; what is left is to be created.
    QString path = name;
    QStringList remainder;
    QString parentId = categoryToAccount(path);
    while (parentId.isEmpty() && !path.isEmpty()) {
        const int pos = path.lastIndexOf(AccountSeparator);
        remainder.prepend(pos < 0 ? path : path.mid(pos + AccountSeparator.length()));
        path = pos < 0 ? QString() : path.left(pos);
        if (!path.isEmpty()) {
            parentId = categoryToAccount(path);
        }
    }
    if (remainder.isEmpty()) {
        return parentId;
    }

    const bool isIncome = !value.isNegative() && value2.isNegative();
    CorvaniAccount parent = parentId.isEmpty() ? (isIncome ? income() : expense()) : account(parentId);

    CorvaniAccount category;
    category.setName(remainder.join(AccountSeparator));
    category.setAccountType(isIncome ? Type::Income : Type::Expense);
    CorvaniAccount brokerage;
    createAccount(category, parent, brokerage, CorvaniMoney());
    return category.id();
}

void CorvaniFile::createAccount(CorvaniAccount &newAccount, CorvaniAccount &parentAccount, CorvaniAccount &brokerageAccount, CorvaniMoney openingBal)
{
    Q_D(CorvaniFile);
    d->requireStorage();
    ensureDefaultCurrency(newAccount);

    CorvaniFileTransaction ft;
    try {
        // Every level of a path-like name that does not exist yet.
        int pos;
        while ((pos = newAccount.name().indexOf(AccountSeparator)) >= 0) {
            const QString levelName = newAccount.name().left(pos);
            const QString remaining = newAccount.name().mid(pos + AccountSeparator.length());

            const QString existing = subAccountId(d->storage, parentAccount, levelName);
            if (!existing.isEmpty()) {
                parentAccount = d->storage->account(existing);
            } else {
                CorvaniAccount level(newAccount);
                level.setName(levelName);
                // Only the loan itself is paid out.
                level.deletePair(loanPaymentAccountKey);
                level.deletePair(loanPaymentDateKey);
                addAccount(level, parentAccount);
                // What the store filled in carries over to the next levels.
                newAccount.setOpeningDate(level.openingDate());
                newAccount.setCurrencyId(level.currencyId());
                parentAccount = level;
            }
            newAccount.setParentAccountId(QString());
            newAccount.clearId();
            newAccount.removeAccountIds();
            newAccount.setName(remaining);
        }

        addAccount(newAccount, parentAccount);

        const QString paymentAccountId = newAccount.value(loanPaymentAccountKey);
        const QString paymentDate = newAccount.value(loanPaymentDateKey);
        if (newAccount.isLoan() && !paymentAccountId.isEmpty() && !paymentDate.isEmpty()) {
            CorvaniMoney amount = CorvaniAccountLoan(newAccount).loanAmount();
            if (newAccount.accountType() == Type::Loan) {
                amount = -amount;
            }

            CorvaniTransaction payout;
            payout.setPostDate(QDate::fromString(paymentDate, Qt::ISODate));
            CorvaniSplit loanSplit;
            loanSplit.setAccountId(newAccount.id());
            loanSplit.setValue(amount);
            loanSplit.setShares(loanSplit.value());
            loanSplit.setMemo(i18n("Loan payout"));
            CorvaniSplit paymentSplit;
            paymentSplit.setAccountId(paymentAccountId);
            paymentSplit.setValue(-loanSplit.value());
            paymentSplit.setShares(paymentSplit.value());
            paymentSplit.setMemo(loanSplit.memo());
            payout.addSplit(loanSplit);
            payout.addSplit(paymentSplit);

            newAccount.deletePair(loanPaymentAccountKey);
            newAccount.deletePair(loanPaymentDateKey);
            modifyAccount(newAccount);

            addTransaction(payout);
            createOpeningBalanceTransaction(newAccount, openingBal);
        } else if (newAccount.accountType() == Type::Investment && !brokerageAccount.name().isEmpty()) {
            addAccount(brokerageAccount, parentAccount);
            modifyAccount(newAccount);
            createOpeningBalanceTransaction(brokerageAccount, openingBal);
        } else {
            createOpeningBalanceTransaction(newAccount, openingBal);
        }

        ft.commit();
    } catch (const CorvaniException &e) {
        qWarning("Unable to create account: %s", e.what());
        throw;
    }
}
