// The engine's balances: at a date (remembered per account and exact date),
// cleared, and including the sub-accounts.

#include "corvanifile.h"
#include "corvanifile_p.h"

#include "corvanistoragemgr.h"
#include "corvanitransactionfilter.h"

// Dated balances come from the cache when it holds them, otherwise from storage, whose result is
// then inserted for the next call. The cleared balance starts from that same figure and subtracts
// the account's splits in the transactions a not-reconciled filter returns. Totals bypass the
// cache and go straight to storage.
CorvaniMoney CorvaniFile::balance(const QString &id, const QDate &date) const
{
    Q_D(const CorvaniFile);
    // An undated query skips both the lookup and the insert, so it is read from storage each time.
    if (date.isValid()) {
        const CorvaniBalanceCacheItem cached = d->balanceCache.balance(id, date);
        if (cached.isValid()) {
            return cached.balance();
        }
    }
    d->requireStorage();
    const CorvaniMoney result = d->storage->balance(id, date);
    if (date.isValid()) {
        // The cache is the engine's own state, kept also by const reads.
        m_d->balanceCache.insert(id, date, result);
    }
    return result;
}

CorvaniMoney CorvaniFile::balance(const QString &id) const
{
    return balance(id, QDate());
}

CorvaniMoney CorvaniFile::clearedBalance(const QString &id, const QDate &date) const
{
    Q_D(const CorvaniFile);
    CorvaniMoney result = balance(id, date);

    // The local variable hides the method of the same name, hence the explicit this.
    const CorvaniAccount account = this->account(id);
    const eCorvani::Account::Type group = account.accountGroup();
    const bool turnSign = group == eCorvani::Account::Type::Liability || group == eCorvani::Account::Type::Equity;

    CorvaniTransactionFilter filter;
    filter.addAccount(id);
    // Must end on the same date as the balance above, or the subtraction would cover another
    // period.
    filter.setDateFilter(QDate(), date);
    filter.setReportAllSplits(false);
    filter.addState(static_cast<int>(eCorvani::TransactionFilter::State::NotReconciled));

    d->requireStorage();
    const QList<CorvaniTransaction> list = d->storage->transactionList(filter);
    for (const CorvaniTransaction &transaction : list) {
        const QList<CorvaniSplit> splits = transaction.splits();
        for (const CorvaniSplit &split : splits) {
            // The counter-splits of other accounts must not count.
            if (split.accountId() == id) {
                result -= split.shares();
            }
        }
    }
    // For a liability at -500 with a matching split of -120, result is -380 and 380 is returned.
    return turnSign ? -result : result;
}

CorvaniMoney CorvaniFile::totalBalance(const QString &id, const QDate &date) const
{
    Q_D(const CorvaniFile);
    d->requireStorage();
    return d->storage->totalBalance(id, date);
}

CorvaniMoney CorvaniFile::totalBalance(const QString &id) const
{
    return totalBalance(id, QDate());
}
