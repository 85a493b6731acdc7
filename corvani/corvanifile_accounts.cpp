// The engine's accounts and institutions: lookups and lists, the standard
// accounts, and the rules under which accounts and institutions are added,
// changed, moved and removed.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"

#include <QHash>

#include <algorithm>

using Type = eCorvani::Account::Type;

namespace
{
/// The deepest level of the recursive account operations.
constexpr unsigned int maxAccountLevel = 100;

/**
 * Appends to @p list the accounts of @p all (which is in ascending id order)
 * whose ids are in @p ids, in ascending id order, each followed by its
 * sub-accounts when @p recursive is set.
 */
void appendListed(QList<CorvaniAccount> &list, const QList<CorvaniAccount> &all, const QHash<QString, int> &positions, const QStringList &ids, bool recursive)
{
    // Positions stand in for ids: since the full list is in ascending id order, sorting the
    // numbers sorts the accounts by id without comparing strings.
    QVector<int> found;
    found.reserve(ids.size());
    for (const QString &id : ids) {
        const auto it = positions.constFind(id);
        // An id that has no entry in the index is left out silently, so an unknown id shortens the
        // result and does not throw.
        if (it != positions.constEnd()) {
            found.append(it.value());
        }
    }
    std::sort(found.begin(), found.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Ids C, A, C
    // at positions 2, 0, 2 become 0, 2, 2 and then 0, 2. This covers the ids of one call only:
    // with recursion, a child named next to its own parent is listed once below the parent and
    // once for itself.
    found.erase(std::unique(found.begin(), found.end()), found.end());

    for (int position : qAsConst(found)) {
        const CorvaniAccount &account = all.at(position);
        list.append(account);
        if (recursive && account.accountCount() > 0) {
            // Depth first: the whole subtree is appended before the next account of this level.
            // The reference into the full list stays valid meanwhile, because only the separate
            // output list grows.
            appendListed(list, all, positions, account.accountList(), true);
        }
    }
}
}

// ---------------------------------------------------------------------------
// Lookups and lists
// ---------------------------------------------------------------------------

CorvaniAccount CorvaniFile::account(const QString &id) const
{
    Q_D(const CorvaniFile);
    // An empty id is answered before the storage check, so this case works even while no storage
    // manager is attached. Callers may therefore pass on an unset parent id without testing it
    // first.
    if (id.isEmpty()) {
        return CorvaniAccount();
    }
    d->requireStorage();
    return d->storage->account(id);
}

CorvaniInstitution CorvaniFile::institution(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->institution(id);
}

QList<CorvaniInstitution> CorvaniFile::institutionList() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->institutionList();
}

unsigned int CorvaniFile::accountCount() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->accountCount();
}

unsigned int CorvaniFile::institutionCount() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->institutionCount();
}

CorvaniAccount CorvaniFile::liability() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->liability();
}

CorvaniAccount CorvaniFile::asset() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->asset();
}

CorvaniAccount CorvaniFile::expense() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->expense();
}

CorvaniAccount CorvaniFile::income() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->income();
}

CorvaniAccount CorvaniFile::equity() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->equity();
}

bool CorvaniFile::isStandardAccount(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->isStandardAccount(id);
}

CorvaniAccount CorvaniFile::accountByName(const QString &name) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    // An exception from the store's lookup becomes an empty account, so callers test the id of the
    // result and need no try block. The storage check stays outside the try, so a detached engine
    // still throws.
    try {
        return d->storage->accountByName(name);
    } catch (const CorvaniException &) {
    }
    return CorvaniAccount();
}

CorvaniAccount CorvaniFile::subAccountByName(const CorvaniAccount &account, const QString &name) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    // The child ids come from the record passed in, which is not read again, while each child
    // itself is read from the store. A copy taken before a child was added does not find that
    // child.
    const QStringList children = account.accountList();
    for (const QString &id : children) {
        const CorvaniAccount child = d->storage->account(id);
        if (child.name() == name) {
            return child;
        }
    }
    return CorvaniAccount();
}

bool CorvaniFile::hasAccount(const QString &id, const QString &name) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    // Unlike subAccountByName, this starts from the stored parent, so the answer reflects the
    // current children and not those of a caller's older copy.
    const QStringList children = account(id).accountList();
    for (const QString &childId : children) {
        if (d->storage->account(childId).name() == name) {
            return true;
        }
    }
    return false;
}

bool CorvaniFile::hasActiveSplits(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->hasActiveSplits(id);
}

unsigned int CorvaniFile::transactionCount(const QString &accountId) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transactionCount(accountId);
}

void CorvaniFile::accountList(QList<CorvaniAccount> &list, const QStringList &idlist, bool recursive) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();

    if (idlist.isEmpty()) {
        d->storage->accountList(list);
        // The filter runs over the whole list, including entries the caller had put there before
        // the call. remove_if moves the kept accounts forward in their order, and the erase then
        // cuts off the leftover tail.
        list.erase(std::remove_if(list.begin(),
                                  list.end(),
                                  [d](const CorvaniAccount &account) {
                                      return d->storage->isStandardAccount(account.id());
                                  }),
                   list.end());
        return;
    }

    // All accounts are read once and indexed by id, so the recursive walk needs no further store
    // access. The ordering in appendListed depends on the store delivering them in ascending id
    // order.
    QList<CorvaniAccount> all;
    d->storage->accountList(all);
    QHash<QString, int> positions;
    positions.reserve(all.size());
    for (int i = 0; i < all.size(); ++i) {
        positions.insert(all.at(i).id(), i);
    }
    appendListed(list, all, positions, idlist, recursive);
}

bool CorvaniFile::hasOnlyUnusedAccounts(const QStringList &accountList, unsigned int level)
{
    Q_D(const CorvaniFile);
    // Levels 0 to 100 are accepted and 101 throws. The limit turns a loop in the account links
    // into an exception instead of endless recursion.
    if (level > maxAccountLevel) {
        throw CORVANIEXCEPTION("Too deep recursion in [CorvaniFile::hasOnlyUnusedAccounts]!");
    }
    d->requireStorage();
    for (const QString &id : accountList) {
        // An account is tested before its sub-accounts, and the first one with a transaction ends
        // the whole walk. A leaf passes an empty list to the next level, where the loop does not
        // run and the result is true.
        if (transactionCount(id) != 0) {
            return false;
        }
        if (!hasOnlyUnusedAccounts(account(id).accountList(), level + 1)) {
            return false;
        }
    }
    return true;
}

void CorvaniFile::ensureDefaultCurrency(CorvaniAccount &account) const
{
    if (account.currencyId().isEmpty()) {
        const CorvaniSecurity base = baseCurrency();
        // Without a base currency in the data set the account is left unchanged, so callers cannot
        // rely on a currency being set afterwards.
        if (!base.id().isEmpty()) {
            account.setCurrencyId(base.id());
        }
    }
}

bool CorvaniFile::hasMatchingOnlineBalance(const CorvaniAccount &account) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    // Only the id of the argument counts. The imported date and statement balance are taken from
    // the stored record, so a caller's outdated copy cannot affect the comparison.
    const CorvaniAccount stored = this->account(account.id());
    const QString date = stored.value(QStringLiteral("lastImportedTransactionDate"));
    const QString amount = stored.value(QStringLiteral("lastStatementBalance"));
    // Both values are required. A missing statement balance means there is nothing to compare and
    // must not be taken for a balance of zero.
    if (date.isEmpty() || amount.isEmpty()) {
        return false;
    }
    const CorvaniMoney statementBalance(amount);
    // The date is stored as ISO text such as 2024-03-31. Text that does not parse yields an
    // invalid date, for which balance() answers with the stored balance over all transactions.
    return balance(stored.id(), QDate::fromString(date, Qt::ISODate)) == statementBalance;
}

// ---------------------------------------------------------------------------
// Account changes
// ---------------------------------------------------------------------------

void CorvaniFile::addAccount(CorvaniAccount &account, CorvaniAccount &parent)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addAccount(CorvaniAccount &, CorvaniAccount &)");

    // All checks and lookups come before the first write to the store, so a refused account leaves
    // the data set unchanged and queues no notice.
    if (account.name().isEmpty()) {
        throw CORVANIEXCEPTION("Account has no name");
    }
    if (!account.id().isEmpty()) {
        throw CORVANIEXCEPTION("New account must have no id");
    }
    if (account.accountCount() != 0) {
        throw CORVANIEXCEPTION("New account must have no sub-accounts");
    }
    if (!account.parentAccountId().isEmpty()) {
        throw CORVANIEXCEPTION("New account must have no parent-id");
    }
    if (account.accountType() == Type::Unknown) {
        throw CORVANIEXCEPTION("Account has invalid type");
    }
    // Also a parent without id: linking to it would fail only after the new
    // account is stored, leaving it without a parent.
    d->storage->account(parent.id());

    // The type rules read the caller's parent record; the lookup above it serves only to check the
    // id. Together with the next two tests they pair the kinds strictly: a stock account goes only
    // below an investment account, and an investment account takes nothing else.
    if (parent.accountType() == Type::Stock) {
        throw CORVANIEXCEPTION("Stock account cannot be parent account");
    }
    if (account.isInvest() && parent.accountType() != Type::Investment) {
        throw CORVANIEXCEPTION("Stock account must have investment account as parent ");
    }
    if (!account.isInvest() && parent.accountType() == Type::Investment) {
        throw CORVANIEXCEPTION("Investment account can only have stock accounts as children");
    }

    // The institution is fetched before anything is stored, so a failing lookup cannot leave a
    // half-added account. If the account names none, this record keeps its empty id, which the
    // last step takes as nothing to update.
    CorvaniInstitution institution;
    if (!account.institutionId().isEmpty()) {
        institution = d->storage->institution(account.institutionId());
    }

    if (!account.openingDate().isValid()) {
        account.setOpeningDate(Corvani::today());
    }
    // Categories get this fixed early date whatever the caller has set, even a valid one; the
    // default of today above therefore lasts only for other account types.
    if (account.accountType() == Type::Income || account.accountType() == Type::Expense) {
        account.setOpeningDate(QDate(1900, 1, 1));
    }
    if (account.currencyId().isEmpty()) {
        account.setCurrencyId(baseCurrency().id());
    }

    // The link has two sides. The child carries the parent's id when it is first stored, and the
    // second store call enters the child in the parent. That call needs the child's id, which
    // exists only once the first has returned, so the two cannot be swapped.
    account.setParentAccountId(parent.id());
    d->storage->addAccount(account);
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Add, account.id());

    d->storage->addAccount(parent, account);
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, parent.id());

    // The institution keeps its own list of account ids, which must match the institution id in
    // the account. It can be extended only now that the account has an id.
    if (!institution.id().isEmpty()) {
        institution.addAccountId(account.id());
        d->storage->modifyInstitution(institution);
        d->queueNotification(eCorvani::File::Object::Institution, eCorvani::File::Mode::Modify, institution.id());
    }
}

void CorvaniFile::modifyAccount(const CorvaniAccount &account)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyAccount(const CorvaniAccount &)");

    const CorvaniAccount stored = this->account(account.id());
    CorvaniAccount toStore = account;
    // The balance follows the stored transactions; a record read before the
    // latest of them must not put an old balance back.
    toStore.setBalance(stored.balance());

    // For a standard account only name and currency may change. The stored record is taken, those
    // two fields are copied over, and the result is compared with the caller's record: any
    // difference still left is a forbidden change and throws.
    if (d->storage->isStandardAccount(account.id())) {
        toStore = stored;
        toStore.setName(account.name());
        toStore.setCurrencyId(account.currencyId());
        if (toStore != account) {
            throw CORVANIEXCEPTION("Unable to modify the standard account groups");
        }
    }

    // A change of type is refused only when neither the old nor the new type is a liquid asset;
    // one liquid side is enough to let it pass.
    if (account.accountType() != stored.accountType() && !account.isLiquidAsset() && !stored.isLiquidAsset()) {
        throw CORVANIEXCEPTION("Unable to change account type");
    }

    // Membership is held in the account and in the institution's list, so a move updates both
    // institutions. Either id may be empty, when an account joins its first institution or leaves
    // its last. This follows the checks above, so a refused change leaves the institutions alone.
    if (account.institutionId() != stored.institutionId()) {
        if (!stored.institutionId().isEmpty()) {
            CorvaniInstitution old = institution(stored.institutionId());
            old.removeAccountId(account.id());
            modifyInstitution(old);
        }
        if (!account.institutionId().isEmpty()) {
            CorvaniInstitution now = institution(account.institutionId());
            now.addAccountId(account.id());
            modifyInstitution(now);
        }
    }

    d->storage->modifyAccount(toStore);
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, account.id());
}

void CorvaniFile::reparentAccount(CorvaniAccount &account, CorvaniAccount &parent)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::reparentAccount(CorvaniAccount &, CorvaniAccount &)");

    if (d->storage->isStandardAccount(account.id())) {
        throw CORVANIEXCEPTION("Unable to reparent the standard account groups");
    }
    const Type group = account.accountGroup();
    const Type parentGroup = parent.accountGroup();
    // Income and expense count as one family here, so a category can move between them. An asset
    // account below a liability account still throws.
    const bool categories = (group == Type::Income && parentGroup == Type::Expense) || (group == Type::Expense && parentGroup == Type::Income);
    if (group != parentGroup && !categories) {
        throw CORVANIEXCEPTION("Unable to reparent to different account type");
    }
    if (account.isInvest() && parent.accountType() != Type::Investment) {
        throw CORVANIEXCEPTION("Unable to reparent Stock to non-investment account");
    }
    if (parent.accountType() == Type::Investment && !account.isInvest()) {
        throw CORVANIEXCEPTION("Unable to reparent non-stock to investment account");
    }

    // The old parent has to be read before the store call, which updates the account's parent id;
    // afterwards the account would lead to the new parent and the old one would get no notice.
    const CorvaniAccount oldParent = this->account(account.parentAccountId());
    d->storage->reparentAccount(account, parent);

    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, oldParent.id());
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, parent.id());
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, account.id());
}

void CorvaniFile::removeAccount(const CorvaniAccount &account)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeAccount(const CorvaniAccount &)");

    // Everything below works on the stored record: a stale copy could name
    // another parent, type or institution than the store holds.
    CorvaniAccount stored = this->account(account.id());
    const CorvaniAccount parent = this->account(stored.parentAccountId());
    CorvaniInstitution institution;
    if (!stored.institutionId().isEmpty()) {
        institution = this->institution(stored.institutionId());
    }

    if (d->storage->isStandardAccount(stored.id())) {
        throw CORVANIEXCEPTION("Unable to remove the standard account groups");
    }
    // A split names its account by id, so removing an account that is still in use would leave
    // splits pointing at nothing.
    if (d->storage->hasActiveSplits(stored.id())) {
        throw CORVANIEXCEPTION("Unable to remove account with active splits");
    }

    // The institution gives up the account first, so its list does not keep the id of a removed
    // account. The id is also cleared in the local record, which then reaches the store without an
    // institution.
    if (!institution.id().isEmpty()) {
        institution.removeAccountId(stored.id());
        d->storage->modifyInstitution(institution);
        stored.setInstitutionId(QString());
    }

    d->storage->removeAccount(stored);
    // A remembered balance must not outlive its account, or a later lookup of this id could still
    // be answered from the cache.
    d->balanceCache.clear(stored.id());

    // Queued once the store has taken the change, in the order of the steps.
    const QStringList children = stored.accountList();
    // The children are reported because removal gives them a new parent. When removeAccountList
    // calls, they are already gone and this loop does nothing.
    for (const QString &child : children) {
        d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, child);
    }
    if (!institution.id().isEmpty()) {
        d->queueNotification(eCorvani::File::Object::Institution, eCorvani::File::Mode::Modify, institution.id());
    }
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, parent.id());
    d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Remove, stored.id());
}

void CorvaniFile::removeAccountList(const QStringList &account_list, unsigned int level)
{
    Q_D(CorvaniFile);
    if (level > maxAccountLevel) {
        throw CORVANIEXCEPTION("Too deep recursion in [CorvaniFile::removeAccountList]!");
    }
    d->checkTransaction("void CorvaniFile::removeAccountList(const QStringList &, unsigned int)");

    // The whole tree is checked once, at the top level, before anything is removed. With A unused
    // and B in use, the call throws while A is still there. Nested calls skip the check because
    // their accounts were covered by it.
    if (level == 0 && !hasOnlyUnusedAccounts(account_list, 0)) {
        throw CORVANIEXCEPTION("One or more accounts cannot be removed");
    }

    for (const QString &id : account_list) {
        CorvaniAccount account = d->storage->account(id);
        // Sub-accounts go first, since removeAccount would otherwise move them up to the parent
        // instead of removing them. A chain A, A1, A2 is removed as A2, A1, A. The account is then
        // read again because the earlier copy still lists the removed children.
        if (account.accountCount() > 0) {
            removeAccountList(account.accountList(), level + 1);
            account = d->storage->account(id);
        }
        removeAccount(account);
    }
}

void CorvaniFile::setAccountName(const QString &id, const QString &name) const
{
    Q_D(const CorvaniFile);
    d->checkTransaction("void CorvaniFile::setAccountName(const QString &, const QString &) const");
    // The result is dropped on purpose: the lookup lets an unknown id fail before the rename and
    // before a notice is queued.
    d->storage->account(id);
    d->storage->setAccountName(id, name);
    // Notices are the engine's own state, queued also by this const mutator.
    m_d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, id);
}

// ---------------------------------------------------------------------------
// Institution changes
// ---------------------------------------------------------------------------

void CorvaniFile::addInstitution(CorvaniInstitution &institution)
{
    Q_D(CorvaniFile);
    // The record is checked before the transaction, so a record without a name or with an id is
    // reported as such even when no engine transaction is open.
    if (institution.name().isEmpty() || !institution.id().isEmpty()) {
        throw CORVANIEXCEPTION("Not a new institution");
    }
    d->checkTransaction("void CorvaniFile::addInstitution(CorvaniInstitution &)");
    d->storage->addInstitution(institution);
    d->queueNotification(eCorvani::File::Object::Institution, eCorvani::File::Mode::Add, institution.id());
}

void CorvaniFile::modifyInstitution(const CorvaniInstitution &institution)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyInstitution(const CorvaniInstitution &)");
    // Only the institution's record is written. A changed account list here does not touch the
    // institution id held in the accounts; modifyAccount is the place that keeps both sides in
    // step.
    d->storage->modifyInstitution(institution);
    d->queueNotification(eCorvani::File::Object::Institution, eCorvani::File::Mode::Modify, institution.id());
}

void CorvaniFile::removeInstitution(const CorvaniInstitution &institution)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeInstitution(const CorvaniInstitution &)");

    const CorvaniInstitution stored = d->storage->institution(institution.id());
    // The loop runs over a copy of the stored list, because each modifyAccount call below takes an
    // id out of the institution's list in the store.
    const QStringList accounts = stored.accountList();
    for (const QString &id : accounts) {
        CorvaniAccount account = this->account(id);
        account.setInstitutionId(QString());
        modifyAccount(account);
        d->queueNotification(eCorvani::File::Object::Account, eCorvani::File::Mode::Modify, id);
    }

    // The institution goes last: modifyAccount still reads and updates it while detaching each
    // account, so it has to exist until the loop is done.
    d->storage->removeInstitution(institution);
    d->queueNotification(eCorvani::File::Object::Institution, eCorvani::File::Mode::Remove, institution.id());
}
