// The engine's transactions: adding, changing and removing them with the
// engine's rules, rounding their splits, noting the accounts whose balances
// change, and the reads and queries on transactions.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvaniexception.h"
#include "corvanistoragemgr.h"
#include "corvanistoragereader.h"
#include "corvanitransactionfilter.h"

#include <algorithm>

namespace
{
// The name is built on the first call and kept in a static, since these names are compared once
// per split. The returned reference stays valid because the static outlives the call.
const QString &transferAction()
{
    static const QString action = CorvaniSplit::actionName(eCorvani::Split::Action::Transfer);
    return action;
}

const QString &amortizationAction()
{
    static const QString action = CorvaniSplit::actionName(eCorvani::Split::Action::Amortization);
    return action;
}

const QString &stockSplitAction()
{
    static const QString action = CorvaniSplit::actionName(eCorvani::Split::Action::Split);
    return action;
}

/**
 * Rounds the splits of @p transaction as fixSplitPrecision() describes.
 * @p accounts, when given, holds the stored account of each split in split
 * order, so that a mutator that looked them up already need not do it
 * again, nor copy them. A split whose shares and value already have their
 * fractions is left as it is, and a transaction whose splits all have them
 * is not touched at all: taking its split list to change it would copy
 * every split.
 */
void roundSplits(const CorvaniFile &file, const CorvaniStorageMgr &storage, CorvaniTransaction &transaction, const QVector<const CorvaniAccount *> *accounts)
{
    // The values of all splits share one denominator, that of the transaction's commodity, while
    // the shares of each split follow the split's own account. An empty commodity counts as the
    // base currency.
    const CorvaniStorageReader store(storage);
    const int valueDenominator =
        transaction.commodity().isEmpty() ? file.baseCurrency().smallestAccountFraction() : store.security(transaction.commodity()).smallestAccountFraction();

    // Looked up once per security, not once per split.
    QHash<QString, CorvaniSecurity> securities;
    // Needed only when the accounts were not passed in and an account reports no fraction of its
    // own. An empty id is cached like the others and maps to the base currency.
    const auto securityOf = [&](const QString &id) {
        auto it = securities.find(id);
        if (it == securities.end()) {
            it = securities.insert(id, id.isEmpty() ? file.baseCurrency() : storage.security(id));
        }
        return it.value();
    };

    // A list of its own, so the references taken from it below stay valid while the transaction's
    // splits are changed. Qt shares the data between the two until the first write separates them.
    const QList<CorvaniSplit> given = transaction.splits();
    QList<CorvaniSplit> *splits = nullptr;
    for (int i = 0; i < given.size(); ++i) {
        const CorvaniSplit &split = given.at(i);
        int sharesDenominator;
        // The list is matched to the splits by index alone, so it must hold one account per split
        // in the same order.
        if (accounts) {
            // What account() would have filled in.
            sharesDenominator = store.fraction(*accounts->at(i));
        } else {
            CorvaniAccount account = file.account(split.accountId());
            sharesDenominator = account.fraction();
            // An answer of -1 means the account has no fraction at hand. It is then asked again
            // with the security of its currency, from which it can work one out.
            if (sharesDenominator == -1) {
                sharesDenominator = account.fraction(securityOf(account.currencyId()));
            }
        }
        // Splits with this action keep their shares and value exactly as given, whatever their
        // fractions.
        if (split.action() == stockSplitAction()) {
            continue;
        }
        const CorvaniMoney shares = split.shares();
        const CorvaniMoney value = split.value();
        const bool sharesFit = shares.hasFraction(sharesDenominator);
        const bool valueFits = value.hasFraction(valueDenominator);
        if (sharesFit && valueFits) {
            continue;
        }
        // Fetched at the first split that needs rounding, then reused. Index i means the same
        // split in both lists, as none is added or removed here.
        if (!splits) {
            splits = &transaction.splits();
        }
        CorvaniSplit &changed = (*splits)[i];
        if (!sharesFit) {
            // With a denominator of 100, shares of 10.126 become 10.13, while 10.12 already fits
            // and is not written. Shares and value are tested separately, so one can be rounded
            // while the other stays as it is.
            changed.setShares(shares.convert(sharesDenominator, AlkValue::RoundRound).reduce());
        }
        if (!valueFits) {
            changed.setValue(value.convert(valueDenominator, AlkValue::RoundRound).reduce());
        }
    }
}

/// Whether @p number holds a decimal digit, which a cheque number needs.
bool hasDigit(const QString &number)
{
    // One digit anywhere is enough: "A12" passes, "abc" and an empty string do not.
    return std::any_of(number.cbegin(), number.cend(), [](QChar c) {
        return c.isDigit();
    });
}
}

// ---------------------------------------------------------------------------
// Changes
// ---------------------------------------------------------------------------

void CorvaniFile::addTransaction(CorvaniTransaction &transaction)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::addTransaction(CorvaniTransaction &)");
    // Lives until the method returns, so its destructor runs on success and also when one of the
    // checks below throws.
    CorvaniFilePrivate::CacheNotificationFlush flush(d);

    // An id marks a transaction that is already stored. The new one is read from the transaction
    // after the store call, for the notice at the end.
    if (!transaction.id().isEmpty()) {
        throw CORVANIEXCEPTION("Unable to add transaction with id set");
    }
    if (!transaction.postDate().isValid()) {
        throw CORVANIEXCEPTION("Unable to add transaction with invalid postdate");
    }

    // The stored accounts themselves, each looked up once for the checks and
    // the rounding: a copy of an account costs more than everything this
    // needs of it.
    const CorvaniStorageReader store(*d->storage);
    bool loanInvolved = false;
    // These point at accounts instead of owning copies, and entry i belongs to split i. They are
    // used for the last time in roundSplits(), before the store is changed.
    QVector<const CorvaniAccount *> accounts;
    accounts.reserve(transaction.splitCount());
    {
        // The block ends the life of this list before the splits are written to below. While it
        // shares their data, taking them for writing would copy every split.
        const QList<CorvaniSplit> splits = transaction.splits();
        for (const CorvaniSplit &split : splits) {
            if (split.accountId().isEmpty()) {
                throw CORVANIEXCEPTION("Cannot add split with no account assigned");
            }
            const CorvaniAccount *account = store.findAccount(split.accountId());
            if (!account) {
                // Throws the lookup's own message.
                this->account(split.accountId());
            }
            accounts.append(account);
            if (account->isLoan()) {
                loanInvolved = true;
            }
            if (d->storage->isStandardAccount(split.accountId())) {
                throw CORVANIEXCEPTION("Cannot add split referencing standard account");
            }
        }
    }

    // One loan account anywhere in the transaction turns its transfers on asset and liability
    // accounts into amortizations. For a payment from a checking account to a loan, both splits
    // change if both are transfers. Splits with another action, or on other kinds of account, are
    // left alone.
    if (loanInvolved) {
        QList<CorvaniSplit> &splits = transaction.splits();
        for (int i = 0; i < splits.size(); ++i) {
            if (splits.at(i).action() == transferAction() && accounts.at(i)->isAssetLiability()) {
                splits[i].setAction(amortizationAction());
            }
        }
    }

    // Set before rounding, which takes the value denominator from the commodity, and before
    // storing, so the record names its currency and does not depend on a later change of the base
    // currency.
    if (transaction.commodity().isEmpty()) {
        transaction.setCommodity(baseCurrency().id());
    }

    roundSplits(*this, *d->storage, transaction, &accounts);

    d->storage->addTransaction(transaction, false);

    // Noted only once the transaction is stored. Each split's account is recorded with the post
    // date, from which its balance may differ.
    const QList<CorvaniSplit> splits = transaction.splits();
    for (const CorvaniSplit &split : splits) {
        d->addCacheNotification(split.accountId(), transaction.postDate());
    }
    d->queueNotification(eCorvani::File::Object::Transaction, eCorvani::File::Mode::Add, transaction.id());
}

void CorvaniFile::modifyTransaction(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::modifyTransaction(const CorvaniTransaction &)");

    // The changes of action and the rounding below go into this copy. The caller's transaction is
    // const and stays as it was, so a caller that wants the stored form must read it back.
    CorvaniTransaction copy(transaction);

    bool loanTransfer = false;
    // Holds whole accounts, unlike addTransaction(). They must stay in place until roundSplits()
    // is done, as pointers to them are passed to it.
    QVector<CorvaniAccount> accounts;
    const QList<CorvaniSplit> splits = transaction.splits();
    accounts.reserve(splits.size());
    for (const CorvaniSplit &split : splits) {
        accounts.append(this->account(split.accountId()));
        const CorvaniAccount &account = accounts.constLast();
        if (account.id().isEmpty()) {
            throw CORVANIEXCEPTION("Cannot store split with no account assigned");
        }
        if (d->storage->isStandardAccount(split.accountId())) {
            throw CORVANIEXCEPTION("Cannot store split referencing standard account");
        }
        // Stricter than in addTransaction(): the split on the loan account must itself be a
        // transfer. If it has another action, a transfer on a checking account in the same
        // transaction is rewritten when adding, but not here.
        if (account.isLoan() && split.action() == transferAction()) {
            loanTransfer = true;
        }
    }

    if (loanTransfer) {
        for (int i = 0; i < splits.size(); ++i) {
            const CorvaniSplit &split = splits.at(i);
            if (split.action() == transferAction() && accounts.at(i).isAssetLiability()) {
                // Splits are found by id and replaced in the copy, while the loop reads the
                // caller's unchanged list. The order of the splits must stay the same, since the
                // accounts are matched to them by index when rounding.
                CorvaniSplit changed = copy.splitById(split.id());
                changed.setAction(amortizationAction());
                copy.modifySplit(changed);
            }
        }
    }

    // Created after the checks, so a transaction they refuse leaves before any account has been
    // noted.
    CorvaniFilePrivate::CacheNotificationFlush flush(d);

    // Read before the store is changed, as the earlier accounts and date cannot be had afterwards.
    // Both states count: if a split moves from account A to B, A is noted here with the old date
    // and B further down with the new one.
    const CorvaniTransaction stored = d->storage->transaction(transaction.id());
    const QList<CorvaniSplit> storedSplits = stored.splits();
    for (const CorvaniSplit &split : storedSplits) {
        d->addCacheNotification(split.accountId(), stored.postDate());
    }

    QVector<const CorvaniAccount *> looked;
    looked.reserve(accounts.size());
    // Read as const so that the loop cannot make the vector detach, which would move the accounts.
    // The pointers hold only while the vector is neither changed nor destroyed.
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        looked.append(&account);
    }
    roundSplits(*this, *d->storage, copy, &looked);
    d->storage->modifyTransaction(copy);

    // Taken from the copy, which is what was stored, and with its date, which may differ from the
    // one noted above.
    const QList<CorvaniSplit> newSplits = copy.splits();
    for (const CorvaniSplit &split : newSplits) {
        d->addCacheNotification(split.accountId(), copy.postDate());
    }
    d->queueNotification(eCorvani::File::Object::Transaction, eCorvani::File::Mode::Modify, transaction.id());
}

void CorvaniFile::removeTransaction(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniFile);
    d->checkTransaction("void CorvaniFile::removeTransaction(const CorvaniTransaction &)");
    CorvaniFilePrivate::CacheNotificationFlush flush(d);

    // The stored transaction decides which accounts are checked and noted. The one passed in may
    // have been edited since it was read, and serves only to name the record.
    const CorvaniTransaction stored = d->storage->transaction(transaction.id());
    const QList<CorvaniSplit> splits = stored.splits();
    for (const CorvaniSplit &split : splits) {
        const CorvaniAccount account = this->account(split.accountId());
        // Every split is checked before the store is asked to remove anything, so one closed
        // account keeps the whole transaction in place.
        if (account.isClosed()) {
            throw CORVANIEXCEPTION("Cannot remove transaction that references a closed account.");
        }
        d->addCacheNotification(split.accountId(), stored.postDate());
    }

    d->storage->removeTransaction(transaction);

    // Earlier notices for this id are taken out first, so that a transaction modified and then
    // removed is announced as removed, without a notice that sends listeners to a record that is
    // gone.
    d->notificationList.removeId(transaction.id());
    d->queueNotification(eCorvani::File::Object::Transaction, eCorvani::File::Mode::Remove, transaction.id());
}

void CorvaniFile::fixSplitPrecision(CorvaniTransaction &transaction) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    // Without a list of accounts, roundSplits() looks up the account of each split itself. The
    // method is const for the engine, but the caller's transaction is changed in place.
    roundSplits(*this, *d->storage, transaction, nullptr);
}

// ---------------------------------------------------------------------------
// Reads
// ---------------------------------------------------------------------------

CorvaniTransaction CorvaniFile::transaction(const QString &id) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transaction(id);
}

CorvaniTransaction CorvaniFile::transaction(const QString &accountId, int idx) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transaction(accountId, idx);
}

// The filter is not const, and the store gets the caller's own object, not a copy. The same holds
// for the two overloads below.
QList<CorvaniTransaction> CorvaniFile::transactionList(CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transactionList(filter);
}

// The caller's list goes to the store as it is and is not cleared here.
void CorvaniFile::transactionList(QList<CorvaniTransaction> &list, CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    d->storage->transactionList(list, filter);
}

void CorvaniFile::transactionList(QList<QPair<CorvaniTransaction, CorvaniSplit>> &list, CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    d->storage->transactionList(list, filter);
}

unsigned int CorvaniFile::transactionCount() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transactionCount(QString());
}

QMap<QString, qulonglong> CorvaniFile::transactionCountMap() const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->transactionCountMap();
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

bool CorvaniFile::isTransfer(const CorvaniTransaction &transaction) const
{
    // Only transactions with exactly two splits are examined. Any other number, zero included,
    // returns true without looking at an account.
    if (transaction.splitCount() != 2) {
        return true;
    }
    const QList<CorvaniSplit> splits = transaction.splits();
    for (const CorvaniSplit &split : splits) {
        // One income or expense account settles it: checking to savings is a transfer, checking to
        // groceries is not. A failed account lookup is not caught here.
        if (account(split.accountId()).isIncomeExpense()) {
            return false;
        }
    }
    return true;
}

bool CorvaniFile::referencesClosedAccount(const CorvaniTransaction &transaction) const
{
    const QList<CorvaniSplit> splits = transaction.splits();
    // Stops at the first split on a closed account, and gives false for a transaction without
    // splits. The call inside picks the overload for a single split, so its handling of failed
    // lookups applies here too.
    return std::any_of(splits.cbegin(), splits.cend(), [this](const CorvaniSplit &split) {
        return referencesClosedAccount(split);
    });
}

bool CorvaniFile::referencesClosedAccount(const CorvaniSplit &split) const
{
    if (split.accountId().isEmpty()) {
        return false;
    }
    // An account that cannot be looked up counts as not closed, so the question gets an answer
    // instead of an exception.
    try {
        return account(split.accountId()).isClosed();
    } catch (const CorvaniException &) {
    }
    return false;
}

bool CorvaniFile::checkNoUsed(const QString &accId, const QString &no) const
{
    Q_D(const CorvaniFile);
    // A number without a digit is never reported as used, and this is settled before storage is
    // needed.
    if (no.isEmpty() || !hasDigit(no)) {
        return false;
    }
    d->requireStorage();
    CorvaniTransactionFilter filter;
    filter.addAccount(accId);
    const QList<CorvaniTransaction> list = d->storage->transactionList(filter);
    for (const CorvaniTransaction &transaction : list) {
        try {
            const CorvaniSplit split = transaction.splitByAccount(accId, true);
            // Compared as text, not as a number: "0012" and "12" are different here, although
            // highestCheckNo() reads both as 12.
            if (!split.number().isEmpty() && split.number() == no) {
                // The first match ends the search. A transaction for which splitByAccount() throws
                // is skipped by the empty handler below, so it does not stop the others from being
                // checked.
                return true;
            }
        } catch (const CorvaniException &) {
        }
    }
    return false;
}

QString CorvaniFile::highestCheckNo(const QString &accId) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    QString result;
    qulonglong highest = 0;
    CorvaniTransactionFilter filter;
    filter.addAccount(accId);
    const QList<CorvaniTransaction> list = d->storage->transactionList(filter);
    for (const CorvaniTransaction &transaction : list) {
        try {
            const CorvaniSplit split = transaction.splitByAccount(accId, true);
            if (!split.number().isEmpty()) {
                // Text that is not wholly a decimal number, or is too large, converts to 0 and so
                // never exceeds the highest so far. "12a" is therefore passed over, as is "0"
                // itself.
                const qulonglong number = split.number().toULongLong(nullptr, 10);
                if (number > highest) {
                    highest = number;
                    // Keeps the text as written, leading zeros included: from "99" and "0105" the
                    // result is "0105". Among equal numbers the first one found stays, and with no
                    // usable number the result is an empty string.
                    result = split.number();
                }
            }
        } catch (const CorvaniException &) {
        }
    }
    return result;
}

bool CorvaniFile::hasNewerTransaction(const QString &accId, const QDate &date) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    CorvaniTransactionFilter filter;
    filter.addAccount(accId);
    // The range starts on the day after the given date, so a transaction on that date is not
    // newer: for 31 March it begins on 1 April. The end is left open with a null date.
    filter.setDateFilter(date.addDays(1), QDate());
    return !d->storage->transactionList(filter).isEmpty();
}

int CorvaniFile::countTransactionsWithSpecificReconciliationState(const QString &accId, eCorvani::TransactionFilter::State state) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    CorvaniTransactionFilter filter;
    filter.addAccount(accId);
    // The filter takes states as integers, hence the cast. The store does the matching, and only
    // the length of its list is used.
    filter.addState(static_cast<int>(state));
    return d->storage->transactionList(filter).size();
}

QMap<QString, QVector<int>> CorvaniFile::countTransactionsWithSpecificReconciliationState() const
{
    Q_D(const CorvaniFile);
    QMap<QString, QVector<int>> result;
    CorvaniTransactionFilter filter;
    // The loop below walks through all splits of each listed transaction, so a transaction listed
    // once per split would be counted several times over.
    filter.setReportAllSplits(false);
    d->requireStorage();

    QList<CorvaniAccount> accounts;
    accountList(accounts);
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        // Accounts get their four zeros up front, so one without any transaction still appears in
        // the result and callers need not treat it as a special case.
        result.insert(account.id(), QVector<int>(4, 0));
    }

    const QList<CorvaniTransaction> list = d->storage->transactionList(filter);
    for (const CorvaniTransaction &transaction : list) {
        const QList<CorvaniSplit> splits = transaction.splits();
        for (const CorvaniSplit &split : splits) {
            // A split can name an account that accountList() did not deliver. It gets its own row
            // of zeros here, so the increment below has a place to write to.
            auto it = result.find(split.accountId());
            if (it == result.end()) {
                it = result.insert(split.accountId(), QVector<int>(4, 0));
            }
            // The flag's integer value is the index into the row: a split with flag 2 turns {0, 0,
            // 0, 0} into {0, 0, 1, 0}. Splits are counted, not transactions, so two splits on one
            // account add two.
            const int state = static_cast<int>(split.reconcileFlag());
            // The row has four places, so a flag outside 0 to 3 is left uncounted instead of
            // writing past its end.
            if (state >= 0 && state <= 3) {
                ++(*it)[state];
            }
        }
    }
    return result;
}
