// The store's accounts, institutions and balances.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"
#include "corvanistoragereader.h"

#include "corvaniexception.h"
#include "corvanisplit.h"

#include <QSet>

namespace
{
using Standard = eCorvani::Account::Standard;
}

// --- helpers of the private part ----------------------------------------------

bool CorvaniStorageMgrPrivate::isSelfOrDescendant(const QString &accountId, const QString &candidateId) const
{
    // Down the stored child lists; a cycle already stored ends the walk.
    QSet<QString> seen;
    // The list serves as a stack seeded with the account itself, so a candidate equal to the
    // account is found on the first turn and counts as inside its own subtree.
    QStringList pending{accountId};
    while (!pending.isEmpty()) {
        const QString id = pending.takeLast();
        if (id == candidateId) {
            return true;
        }
        if (seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        const auto it = accounts.find(id);
        // A listed child with no stored account ends its branch here; it can still match as the
        // candidate, since the ids are compared before the container is searched.
        if (it != accounts.end()) {
            pending += it.value().accountList();
        }
    }
    return false;
}

// The records written are the stored ones. Both arguments are overwritten with the stored copies
// at the end, so other edits the caller made to them are lost. The refusals come before the first
// write, so a refused move leaves the tree as it was.
void CorvaniStorageMgrPrivate::doReparentAccount(CorvaniAccount &account, CorvaniAccount &parent)
{
    // These lookups are made for their checks alone; the returned copies are dropped.
    owner->account(account.id());
    owner->account(parent.id());
    if (!account.parentAccountId().isEmpty()) {
        owner->account(account.parentAccountId());
    }
    if (account.accountType() == eCorvani::Account::Type::Stock && parent.accountType() != eCorvani::Account::Type::Investment) {
        throw CORVANIEXCEPTION("Cannot move a stock acocunt into a non-investment account");
    }
    // A parent inside the account's own subtree would make the tree a cycle.
    if (isSelfOrDescendant(account.id(), parent.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot move account '%1' below itself or one of its sub-accounts").arg(account.id()));
    }

    if (!account.parentAccountId().isEmpty()) {
        CorvaniAccount oldParent = accounts.value(account.parentAccountId());
        oldParent.removeAccountId(account.id());
        accounts.modify(oldParent.id(), oldParent);
    }

    // Read only after the old parent was written, because both can be the same account. Moving X
    // from P to P first drops X from P's list and then adds it to that shortened list; a copy read
    // earlier would undo the removal.
    CorvaniAccount newParent = accounts.value(parent.id());
    newParent.addAccountId(account.id());
    accounts.modify(newParent.id(), newParent);
    parent = newParent;

    CorvaniAccount moved = accounts.value(account.id());
    moved.setParentAccountId(parent.id());
    accounts.modify(moved.id(), moved);
    account = moved;
}

// Returns a reference so that no record is copied: either into one of the two containers, good
// until that container changes, or to one static default record.
const CorvaniSecurity &CorvaniStorageMgrPrivate::storedSecurity(const QString &id) const
{
    static const CorvaniSecurity none;
    auto it = securities.find(id);
    if (it != securities.end()) {
        return it.value();
    }
    it = currencies.find(id);
    return it != currencies.end() ? it.value() : none;
}

// A fraction of -1 marks an account that has none of its own. This gives the value account()
// would, without copying the account.
int CorvaniStorageMgrPrivate::fractionOf(const CorvaniAccount &account) const
{
    return account.fraction() == -1 ? account.fraction(storedSecurity(account.currencyId())) : account.fraction();
}

CorvaniMoney CorvaniStorageMgrPrivate::calculateBalance(const QString &id, const QDate &date) const
{
    return ledgers.balanceAt(id, date);
}

// Must run after the ledgers have seen the change: the investment branch ignores both the split
// and the reverse flag and takes the new total from there. The other branch moves the balance by
// this one split, so it has to run once for each split stored or taken away.
void CorvaniStorageMgrPrivate::applySplitToBalance(CorvaniAccount &account, const CorvaniSplit &split, bool reverse)
{
    if (account.isInvest()) {
        // The replay of every stored split of the account, kept by its ledger.
        account.setBalance(ledgers.fullBalance(account.id()));
    } else if (split.action() != CorvaniSplit::actionName(eCorvani::Split::Action::Split) || !split.shares().isZero()) {
        // A share split of zero shares would wipe the balance, and could not
        // be reversed; it leaves the balance alone like everywhere else.
        account.adjustBalance(split, reverse);
    }
}

// --- accounts --------------------------------------------------------------------

CorvaniAccount CorvaniStorageMgr::account(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    CorvaniAccount account = CorvaniStorageReader(*this).account(id);
    // The fraction is filled in on the returned copy only; the stored account keeps its -1.
    if (account.fraction() == -1) {
        account.fraction(d->storedSecurity(account.currencyId()));
    }
    return account;
}

// An empty name yields an empty account without a search, whereas a name that matches nothing
// throws. With duplicate names the first match in container order wins, returned as stored with no
// fraction filled in.
CorvaniAccount CorvaniStorageMgr::accountByName(const QString &name) const
{
    Q_D(const CorvaniStorageMgr);
    if (name.isEmpty()) {
        return CorvaniAccount();
    }
    for (auto it = d->accounts.begin(); it != d->accounts.end(); ++it) {
        if (it.value().name() == name) {
            return it.value();
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("Unknown account '%1'").arg(name));
}

// Appends to the list without clearing it. Each account goes through account(), so its fraction is
// filled in. The standard groups are left out here, although accountCount() includes them.
void CorvaniStorageMgr::accountList(QList<CorvaniAccount> &list) const
{
    Q_D(const CorvaniStorageMgr);
    for (auto it = d->accounts.begin(); it != d->accounts.end(); ++it) {
        if (!isStandardAccount(it.key())) {
            list.append(account(it.key()));
        }
    }
}

unsigned int CorvaniStorageMgr::accountCount() const
{
    Q_D(const CorvaniStorageMgr);
    return d->accounts.count();
}

CorvaniAccount CorvaniStorageMgr::liability() const
{
    return account(CorvaniAccount::stdAccName(Standard::Liability));
}

CorvaniAccount CorvaniStorageMgr::asset() const
{
    return account(CorvaniAccount::stdAccName(Standard::Asset));
}

CorvaniAccount CorvaniStorageMgr::expense() const
{
    return account(CorvaniAccount::stdAccName(Standard::Expense));
}

CorvaniAccount CorvaniStorageMgr::income() const
{
    return account(CorvaniAccount::stdAccName(Standard::Income));
}

CorvaniAccount CorvaniStorageMgr::equity() const
{
    return account(CorvaniAccount::stdAccName(Standard::Equity));
}

// An id the caller's account already carries is replaced by a fresh one. The caller gets the
// stored copy back and can use the new id at once, for example as the child in the two-argument
// addAccount(). No parent's child list is touched here.
void CorvaniStorageMgr::addAccount(CorvaniAccount &account)
{
    Q_D(CorvaniStorageMgr);
    const QString id = d->nextAccountId();
    const CorvaniAccount stored(id, account);
    d->accounts.insert(id, stored);
    account = stored;
}

// Links two accounts that are both stored already and writes both sides of the link: the parent's
// child list and the child's parent id. A former parent's list is not touched; reparentAccount()
// does that.
void CorvaniStorageMgr::addAccount(CorvaniAccount &parent, CorvaniAccount &account)
{
    Q_D(CorvaniStorageMgr);
    const auto parentIt = d->accounts.find(parent.id());
    if (parentIt == d->accounts.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown parent account '%1'").arg(parent.id()));
    }
    const auto childIt = d->accounts.find(account.id());
    if (childIt == d->accounts.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Unknown child account '%1'").arg(account.id()));
    }
    if (d->isSelfOrDescendant(account.id(), parent.id())) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot move account '%1' below itself or one of its sub-accounts").arg(account.id()));
    }

    // Both copies are taken before the first write, as the iterators point into the container that
    // modify() changes.
    CorvaniAccount storedParent = parentIt.value();
    CorvaniAccount storedChild = childIt.value();
    storedParent.addAccountId(storedChild.id());
    d->accounts.modify(storedParent.id(), storedParent);
    parent = storedParent;

    storedChild.setParentAccountId(storedParent.id());
    d->accounts.modify(storedChild.id(), storedChild);
    account = storedChild;
}

// skipCheck lifts only the test on parent and type. The account must still exist, and its
// institution and listed children are still looked up before the record is written.
void CorvaniStorageMgr::modifyAccount(const CorvaniAccount &account, bool skipCheck)
{
    Q_D(CorvaniStorageMgr);
    const auto it = d->accounts.find(account.id());
    if (it == d->accounts.end()) {
        throw CORVANIEXCEPTION("Unknown account id");
    }
    const CorvaniAccount &stored = it.value();
    // Two different types pass as the same when both are liquid assets, so an account can change
    // between such types without skipCheck.
    const bool sameType = stored.accountType() == account.accountType() || (stored.isLiquidAsset() && account.isLiquidAsset());
    if (!skipCheck && (stored.parentAccountId() != account.parentAccountId() || !sameType)) {
        throw CORVANIEXCEPTION("Invalid information for update");
    }
    if (!account.institutionId().isEmpty()) {
        institution(account.institutionId());
    }
    const QStringList children = account.accountList();
    for (const QString &child : children) {
        this->account(child);
    }
    d->accounts.modify(account.id(), account);
}

void CorvaniStorageMgr::reparentAccount(CorvaniAccount &account, CorvaniAccount &parent)
{
    Q_D(CorvaniStorageMgr);
    d->doReparentAccount(account, parent);
}

// The children outlive the account: they move up to its parent before it is erased. With P holding
// A, and A holding B and C, removing A leaves P holding B and C.
void CorvaniStorageMgr::removeAccount(const CorvaniAccount &account)
{
    Q_D(CorvaniStorageMgr);
    this->account(account.id());
    CorvaniAccount parent = this->account(account.parentAccountId());
    if (isStandardAccount(account.id())) {
        throw CORVANIEXCEPTION("Unable to remove the standard account groups");
    }
    if (hasActiveSplits(account.id())) {
        throw CORVANIEXCEPTION("Unable to remove account with active splits");
    }
    const QStringList givenChildren = account.accountList();
    for (const QString &child : givenChildren) {
        this->account(child);
    }
    if (!account.institutionId().isEmpty()) {
        throw CORVANIEXCEPTION("Cannot remove account still attached to an institution");
    }
    // A copy, because moving the children below rewrites this stored account for each child and
    // empties its list step by step, while the loop needs the full list.
    const CorvaniAccount stored = d->accounts.value(account.id());
    if (stored.accountType() != account.accountType()) {
        // Doing nothing would let the caller believe the account is gone.
        throw CORVANIEXCEPTION(QStringLiteral("Cannot remove account '%1': its type differs from the stored account").arg(account.id()));
    }

    // This is the first change to the store, made once the tests above have passed.
    d->removeReferences(account.id());

    const QStringList children = stored.accountList();
    for (const QString &childId : children) {
        CorvaniAccount child = this->account(childId);
        d->doReparentAccount(child, parent);
    }

    // The stored parent, not the lookup's copy with its fraction filled in.
    CorvaniAccount storedParent = d->accounts.value(parent.id());
    // The parent was read after the loop, so it already lists the children moved up; writing back
    // a copy made before the loop would drop them again.
    storedParent.removeAccountId(account.id());
    d->accounts.modify(storedParent.id(), storedParent);
    d->accounts.remove(account.id());
}

// --- institutions -------------------------------------------------------------------

CorvaniInstitution CorvaniStorageMgr::institution(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    const auto it = d->institutions.find(id);
    // Throwing on an unknown id is what lets modifyAccount() use this lookup as an existence test.
    if (it == d->institutions.end()) {
        throw CORVANIEXCEPTION("unknown institution");
    }
    return it.value();
}

QList<CorvaniInstitution> CorvaniStorageMgr::institutionList() const
{
    Q_D(const CorvaniStorageMgr);
    return d->institutions.values();
}

unsigned int CorvaniStorageMgr::institutionCount() const
{
    Q_D(const CorvaniStorageMgr);
    return d->institutions.count();
}

// The id is made here and replaces one the caller's record may hold; the caller gets the stored
// copy back.
void CorvaniStorageMgr::addInstitution(CorvaniInstitution &institution)
{
    Q_D(CorvaniStorageMgr);
    const QString id = d->nextInstitutionId();
    const CorvaniInstitution stored(id, institution);
    d->institutions.insert(id, stored);
    institution = stored;
}

void CorvaniStorageMgr::modifyInstitution(const CorvaniInstitution &institution)
{
    Q_D(CorvaniStorageMgr);
    if (!d->institutions.contains(institution.id())) {
        throw CORVANIEXCEPTION("unknown institution");
    }
    d->institutions.modify(institution.id(), institution);
}

void CorvaniStorageMgr::removeInstitution(const CorvaniInstitution &institution)
{
    Q_D(CorvaniStorageMgr);
    if (!d->institutions.contains(institution.id())) {
        throw CORVANIEXCEPTION("invalid institution");
    }
    d->institutions.remove(institution.id());
}

// --- balances ----------------------------------------------------------------------

CorvaniMoney CorvaniStorageMgr::balance(const QString &id, const QDate &date) const
{
    Q_D(const CorvaniStorageMgr);
    const CorvaniAccount &account = CorvaniStorageReader(*this).account(id);
    // A valid date is answered from the ledger. An invalid one gives the balance kept in the
    // account record, which applySplitToBalance() and rebuildAccountBalances() compute.
    if (date.isValid()) {
        return d->calculateBalance(id, date);
    }
    return account.balance();
}

namespace
{
// The subtree's balance; an account already on the way down is not entered
// again, so a cycle in stored child lists cannot recurse without end.
CorvaniMoney subtreeBalance(const CorvaniStorageMgr &store, const QString &id, const QDate &date, QSet<QString> &path)
{
    // The path holds the accounts from the top down to this one, not all those visited: taking the
    // id out again at the end lets an account listed under two parents count under both. If A
    // lists B and B lists A, the total of A is A plus B, since A is still on the path when B's
    // children are read.
    CorvaniMoney total = store.balance(id, date);
    path.insert(id);
    const QStringList children = store.account(id).accountList();
    for (const QString &child : children) {
        if (!path.contains(child)) {
            total += subtreeBalance(store, child, date, path);
        }
    }
    path.remove(id);
    return total;
}
}

// An invalid date adds up the balances kept in the account records, as balance() does for a single
// account.
CorvaniMoney CorvaniStorageMgr::totalBalance(const QString &id, const QDate &date) const
{
    QSet<QString> path;
    return subtreeBalance(*this, id, date, path);
}

void CorvaniStorageMgr::rebuildAccountBalances()
{
    Q_D(CorvaniStorageMgr);
    // Tested before the work starts, since the result is stored by replacing the whole container
    // at the end.
    if (d->accounts.inTransaction()) {
        throw CORVANIEXCEPTION("Cannot assign whole container during transaction");
    }
    // The sums are made on a copy, so the stored accounts keep their old balances until the final
    // assignment.
    QMap<QString, CorvaniAccount> map = d->accounts.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        it.value().setBalance(CorvaniMoney());
    }
    // The storage order matters because share splits multiply: +10, a share split of 2 and then +5
    // give 25, while taking the +5 before the share split would give 30.
    for (auto it = d->transactions.begin(); it != d->transactions.end(); ++it) {
        const QList<CorvaniSplit> splits = it.value().splits();
        for (const CorvaniSplit &split : splits) {
            // Zero shares add nothing, and as a share split they would multiply the balance down
            // to zero.
            if (split.shares().isZero()) {
                continue;
            }
            const auto account = map.find(split.accountId());
            // A split naming an account that is not stored is passed over.
            if (account != map.end()) {
                account.value().adjustBalance(split, false);
            }
        }
    }
    d->accounts = map;
}
