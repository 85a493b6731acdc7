// The store's transactions.

#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"
#include "corvanistoragereader.h"

#include "corvaniexception.h"
#include "corvanipayee.h"
#include "corvanitag.h"
#include "corvanitoday_p.h"
#include "corvanitransactionfilter.h"
#include "corvanitransactionfilter_p.h"

#include <QDebug>
#include <QVector>

#include <algorithm>

namespace
{
/*
    The storage keys of the transactions that the filter can match at all,
    in storage order, or false when every transaction must be tried. A
    transaction can only match an account or category criterion with a split
    on one of its accounts, and a date criterion within its dates, so the
    ledgers of those accounts and the key range of those dates hold every
    candidate; the filter decides the rest.
*/
bool candidateKeys(const CorvaniStorageMgrPrivate *d, const CorvaniTransactionFilter &filter, QVector<CorvaniSortKey> &keys)
{
    CorvaniSortKey lowKey;
    CorvaniSortKey highKey;
    QDate from;
    QDate to;
    const bool dated = filter.dateFilter(from, to);
    if (dated && from.isValid() && to.isValid() && to < from) {
        // A range that ends before it starts holds no date; its keys would
        // bound a range that runs backwards.
        return true;
    }
    if (dated && !d->ledgers.hasOddDates() && !CorvaniAccountLedgers::isOddDate(from) && !CorvaniAccountLedgers::isOddDate(to)) {
        if (from.isValid()) {
            lowKey = CorvaniAccountLedgers::keyOf(from);
        }
        if (to.isValid()) {
            highKey = CorvaniAccountLedgers::keyAfter(to);
        }
    }

    // The smaller of the two account sets a match needs one split in.
    const QStringList *chosen = nullptr;
    qint64 chosenSize = d->transactions.count();
    auto ledgerSize = [d](const QStringList &ids) {
        qint64 size = 0;
        for (const QString &id : ids) {
            if (const auto *ledger = d->ledgers.ledger(id)) {
                size += qint64(ledger->entries.size());
            }
        }
        return size;
    };
    QStringList accounts;
    if (filter.accounts(accounts)) {
        const qint64 size = ledgerSize(accounts);
        if (size <= chosenSize) {
            chosen = &accounts;
            chosenSize = size;
        }
    }
    QStringList categories;
    // Without categories named, one-split transactions still match.
    if (filter.categories(categories) && !categories.isEmpty()) {
        const qint64 size = ledgerSize(categories);
        if (size <= chosenSize) {
            chosen = &categories;
            chosenSize = size;
        }
    }

    if (chosen) {
        for (const QString &id : *chosen) {
            const auto *ledger = d->ledgers.ledger(id);
            if (!ledger) {
                continue;
            }
            const QVector<CorvaniSortKey> &order = ledger->order();
            auto it = lowKey.text().isEmpty() ? order.cbegin() : std::lower_bound(order.cbegin(), order.cend(), lowKey);
            const auto end = highKey.text().isEmpty() ? order.cend() : std::lower_bound(order.cbegin(), order.cend(), highKey);
            for (; it != end; ++it) {
                keys.append(*it);
            }
        }
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return true;
    }
    if (!lowKey.text().isEmpty() || !highKey.text().isEmpty()) {
        auto it = lowKey.text().isEmpty() ? d->transactions.begin() : d->transactions.lowerBound(lowKey);
        const auto end = highKey.text().isEmpty() ? d->transactions.end() : d->transactions.lowerBound(highKey);
        for (; it != end; ++it) {
            keys.append(it.key());
        }
        return true;
    }
    return false;
}

// Calls visit with every transaction the filter may match, in storage order,
// while the filter reads the records of this store.
template<class Visit>
void forEachCandidate(const CorvaniStorageMgrPrivate *d, CorvaniTransactionFilter &filter, Visit &&visit)
{
    const CorvaniStorageReader reader(*d->owner);
    const CorvaniTransactionFilterPrivate::ReaderScope scope(filter, reader);
    QVector<CorvaniSortKey> keys;
    if (candidateKeys(d, filter, keys)) {
        for (const CorvaniSortKey &key : qAsConst(keys)) {
            visit(d->transactions.find(key).value());
        }
        return;
    }
    for (auto it = d->transactions.begin(); it != d->transactions.end(); ++it) {
        visit(it.value());
    }
}
}

void CorvaniStorageMgr::addTransaction(CorvaniTransaction &transaction, bool skipAccountUpdate)
{
    Q_D(CorvaniStorageMgr);
    if (!transaction.id().isEmpty()) {
        throw CORVANIEXCEPTION("transaction already contains an id");
    }
    if (!transaction.postDate().isValid()) {
        throw CORVANIEXCEPTION("invalid post date");
    }
    const QList<CorvaniSplit> givenSplits = transaction.splits();
    for (const CorvaniSplit &split : givenSplits) {
        // The lookups throw their messages; a present record is not copied.
        if (!d->accounts.contains(split.accountId())) {
            account(split.accountId());
        }
        if (!split.payeeId().isEmpty() && !d->payees.contains(split.payeeId())) {
            payee(split.payeeId());
        }
    }

    const bool hadEntryDate = transaction.entryDate().isValid();
    const QString id = d->nextTransactionId();
    const CorvaniTransaction stored(id, transaction);
    const CorvaniSortKey key = CorvaniSortKey::storageKeyOf(stored);
    d->transactions.insert(key, stored);
    d->transactionSortKeys.insert(id, key);
    transaction = stored;

    // One look at the clock for all accounts, none when the copy above
    // has just taken today as its entry date: asking costs a file system
    // call.
    const QDate today = skipAccountUpdate ? QDate() : hadEntryDate ? Corvani::today() : stored.entryDate();
    const QList<CorvaniSplit> splits = stored.splits();
    for (const CorvaniSplit &split : splits) {
        // Changed where it is stored: copying an account costs more than
        // the change, and the account indexes hold neither the balance nor
        // the date.
        d->accounts.updateUnobserved(split.accountId(), [&](CorvaniAccount &account) {
            d->applySplitToBalance(account, split, false);
            if (!skipAccountUpdate) {
                account.setLastModified(today);
            }
        });
    }
}

namespace
{
// Takes the splits of a transaction on or off the balances of their
// accounts. A loaded split may name an account that is not stored; there is
// no balance to keep for it.
void updateBalances(CorvaniStorageMgrPrivate *d, const CorvaniTransaction &transaction, bool reverse)
{
    const QDate today = Corvani::today();
    const QList<CorvaniSplit> splits = transaction.splits();
    for (const CorvaniSplit &split : splits) {
        const auto it = d->accounts.find(split.accountId());
        if (it == d->accounts.end()) {
            qWarning() << "Transaction" << transaction.id() << "has a split on the unknown account" << split.accountId();
            continue;
        }
        d->accounts.updateUnobserved(split.accountId(), [&](CorvaniAccount &account) {
            d->applySplitToBalance(account, split, reverse);
            account.setLastModified(today);
        });
    }
}
}

void CorvaniStorageMgr::modifyTransaction(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniStorageMgr);
    if (transaction.id().isEmpty() || !transaction.postDate().isValid()) {
        throw CORVANIEXCEPTION("invalid transaction to be modified");
    }
    const QList<CorvaniSplit> splits = transaction.splits();
    for (const CorvaniSplit &split : splits) {
        account(split.accountId());
        if (!split.payeeId().isEmpty()) {
            payee(split.payeeId());
        }
        const QList<QString> tags = split.tagIdList();
        for (const QString &tagId : tags) {
            if (!tagId.isEmpty()) {
                tag(tagId);
            }
        }
    }
    const auto keyIt = d->transactionSortKeys.find(transaction.id());
    if (keyIt == d->transactionSortKeys.end()) {
        throw CORVANIEXCEPTION("invalid transaction id");
    }
    const CorvaniSortKey oldKey = keyIt.value();
    const auto oldIt = d->transactions.find(oldKey);
    if (oldIt == d->transactions.end()) {
        throw CORVANIEXCEPTION("invalid transaction key");
    }

    const CorvaniTransaction old = oldIt.value();
    d->transactions.remove(oldKey);
    updateBalances(d, old, true);

    const CorvaniSortKey newKey = CorvaniSortKey::storageKeyOf(transaction);
    d->transactions.insert(newKey, transaction);
    d->transactionSortKeys.modify(transaction.id(), newKey);
    updateBalances(d, transaction, false);
}

void CorvaniStorageMgr::removeTransaction(const CorvaniTransaction &transaction)
{
    Q_D(CorvaniStorageMgr);
    const auto keyIt = d->transactionSortKeys.find(transaction.id());
    if (transaction.id().isEmpty() || keyIt == d->transactionSortKeys.end()) {
        throw CORVANIEXCEPTION("invalid transaction to be deleted");
    }
    const CorvaniSortKey key = keyIt.value();
    const auto it = d->transactions.find(key);
    if (it == d->transactions.end()) {
        throw CORVANIEXCEPTION("invalid transaction key");
    }
    const CorvaniTransaction stored = it.value();
    d->transactions.remove(key);
    d->transactionSortKeys.remove(stored.id());
    updateBalances(d, stored, true);
}

CorvaniTransaction CorvaniStorageMgr::transaction(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    const auto keyIt = d->transactionSortKeys.find(id);
    if (keyIt == d->transactionSortKeys.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Invalid transaction id '%1'").arg(id));
    }
    const auto it = d->transactions.find(keyIt.value());
    if (it == d->transactions.end()) {
        throw CORVANIEXCEPTION(QStringLiteral("Invalid transaction key '%1'").arg(keyIt.value().text()));
    }
    return it.value();
}

CorvaniTransaction CorvaniStorageMgr::transaction(const QString &accountId, int index) const
{
    const CorvaniAccount acc = account(accountId);
    CorvaniTransactionFilter filter;
    const auto group = acc.accountGroup();
    if (group == eCorvani::Account::Type::Income || group == eCorvani::Account::Type::Expense) {
        filter.addCategory(accountId);
    } else {
        filter.addAccount(accountId);
    }
    const QList<CorvaniTransaction> list = transactionList(filter);
    if (index < 0 || index >= list.size()) {
        throw CORVANIEXCEPTION("Unknown idx for transaction");
    }
    return transaction(list.at(index).id());
}

QList<CorvaniTransaction> CorvaniStorageMgr::transactionList(CorvaniTransactionFilter &filter) const
{
    QList<CorvaniTransaction> list;
    transactionList(list, filter);
    return list;
}

void CorvaniStorageMgr::transactionList(QList<CorvaniTransaction> &list, CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniStorageMgr);
    list.clear();
    forEachCandidate(d, filter, [&](const CorvaniTransaction &transaction) {
        for (uint count = filter.matchingSplitsCount(transaction); count > 0; --count) {
            list.append(transaction);
        }
    });
}

void CorvaniStorageMgr::transactionList(QList<QPair<CorvaniTransaction, CorvaniSplit>> &list, CorvaniTransactionFilter &filter) const
{
    Q_D(const CorvaniStorageMgr);
    list.clear();
    forEachCandidate(d, filter, [&](const CorvaniTransaction &transaction) {
        const QVector<CorvaniSplit> splits = filter.matchingSplits(transaction);
        for (const CorvaniSplit &split : splits) {
            list.append(qMakePair(transaction, split));
        }
    });
}

unsigned int CorvaniStorageMgr::transactionCount(const QString &accountId) const
{
    Q_D(const CorvaniStorageMgr);
    if (accountId.isEmpty()) {
        return d->transactions.count();
    }
    const auto *ledger = d->ledgers.ledger(accountId);
    return ledger ? static_cast<unsigned int>(ledger->entries.size()) : 0;
}

QMap<QString, qulonglong> CorvaniStorageMgr::transactionCountMap() const
{
    Q_D(const CorvaniStorageMgr);
    QMap<QString, qulonglong> map;
    const auto &ledgers = d->ledgers.ledgers();
    for (auto it = ledgers.constBegin(); it != ledgers.constEnd(); ++it) {
        qulonglong splits = 0;
        for (const auto &entry : it.value().entries) {
            splits += entry.step.splits;
        }
        map.insert(it.key(), splits);
    }
    return map;
}

bool CorvaniStorageMgr::hasActiveSplits(const QString &accountId) const
{
    Q_D(const CorvaniStorageMgr);
    return d->ledgers.ledger(accountId) != nullptr;
}

bool CorvaniStorageMgr::isDuplicateTransaction(const QString &id) const
{
    Q_D(const CorvaniStorageMgr);
    return d->transactionSortKeys.contains(id);
}
