/*
    The engine's private part: the attached store, the state of the open
    engine transaction (its notices and the accounts whose balance or value
    changed), the cached base currency and the balance cache, with the
    helpers that several topics of the engine share. Not installed.

    The engine's members live in topic files (corvanifile.cpp and
    corvanifile_<topic>.cpp); the sections below name the file that holds
    each helper, and each field says which files keep it. The store is read
    through its public interface and, where many records are read in a row,
    through CorvaniStorageReader, never through the store's private part.
*/

#ifndef CORVANIFILE_P_H
#define CORVANIFILE_P_H

#include "corvanibalancecache.h"
#include "corvaninotification.h"
#include "corvanisecurity.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

class CorvaniFile;
class CorvaniPrice;
class CorvaniStorageMgr;

/**
 * (corvanifile.cpp) The notices of the open engine transaction in the order
 * they were queued.
 * Removing every notice of one id costs what that id has queued, not what
 * the whole queue holds, so that removing many transactions in one engine
 * transaction stays linear. The index by id is built on the first removal,
 * so that a transaction that removes nothing does not pay for it.
 */
class CorvaniNotificationQueue
{
public:
    void append(const CorvaniNotification &notice);
    /// Drops every queued notice of @p id, whatever its kind and mode.
    void removeId(const QString &id);
    void clear();
    bool isEmpty() const
    {
        return m_live == 0;
    }
    int size() const
    {
        return m_live;
    }
    /// The notices still queued, in queue order.
    QVector<CorvaniNotification> notices() const;
    /// Moves the notices out, leaving the queue empty.
    QVector<CorvaniNotification> take();

private:
    struct Entry {
        CorvaniNotification notice;
        /// The next live entry of the same id, -1 for none; only kept
        /// while the index is.
        int next;
        bool live;
    };
    struct Chain {
        int first;
        int last;
    };
    void index(int position);

    QVector<Entry> m_entries;
    /// First and last live entry by id, while m_indexed.
    QHash<QString, Chain> m_chains;
    bool m_indexed = false;
    int m_live = 0;
};

class CorvaniFilePrivate
{
public:
    explicit CorvaniFilePrivate(CorvaniFile *q);
    ~CorvaniFilePrivate();

    CorvaniFilePrivate(const CorvaniFilePrivate &) = delete;
    CorvaniFilePrivate &operator=(const CorvaniFilePrivate &) = delete;

    // --- checks, notices and the transaction state (corvanifile.cpp) -------------
    // Used by every topic file's mutators and reads.

    /// Throws "No storage object attached to CorvaniFile" while no storage
    /// manager is attached.
    void requireStorage() const;
    /**
     * The check every mutator makes first: a storage manager must be
     * attached and an engine transaction open. @p signature names the
     * mutator in the message.
     */
    void checkTransaction(const char *signature) const;

    /// Notes that the balance of @p accountId changes from @p date on; an
    /// empty id is ignored.
    void addCacheNotification(const QString &accountId, const QDate &date);
    /// Moves the noted accounts into balanceChangedSet and drops their
    /// cached balances from the noted dates on.
    void flushCacheNotifications();

    void queueNotification(eCorvani::File::Object objectType, eCorvani::File::Mode mode, const QString &id);

    /// Leaves the transaction state and forgets what it collected.
    void resetTransactionState();

    // --- prices (corvanifile_prices.cpp) -----------------------------------------

    /// Notes the accounts whose value @p price changes.
    void priceChanged(const CorvaniPrice &price);

    // --- transactions (corvanifile_transactions.cpp) -----------------------------

    /// Runs flushCacheNotifications() when the scope is left, also by an
    /// exception: the transaction mutators note their accounts inside one.
    class CacheNotificationFlush
    {
    public:
        explicit CacheNotificationFlush(CorvaniFilePrivate *d)
            : m_d(d)
        {
            m_d->balanceNotifyList.clear();
        }
        ~CacheNotificationFlush()
        {
            m_d->flushCacheNotifications();
        }
        CacheNotificationFlush(const CacheNotificationFlush &) = delete;
        CacheNotificationFlush &operator=(const CacheNotificationFlush &) = delete;

    private:
        CorvaniFilePrivate *m_d;
    };

    // --- fields ------------------------------------------------------------------

    CorvaniFile *const q_ptr;

    /// The attached storage manager, or null. Attached and detached in
    /// corvanifile.cpp; every topic file reads through it.
    CorvaniStorageMgr *storage = nullptr;
    /// An engine transaction is open (corvanifile.cpp).
    bool inTransaction = false;
    /// The base currency once read; empty until then. Read and set in
    /// corvanifile_securities.cpp, dropped on attaching (corvanifile.cpp).
    CorvaniSecurity baseCurrency;
    /// Balances by account and exact date: filled by the reads of
    /// corvanifile_balances.cpp; an account's entries are dropped by
    /// flushCacheNotifications() (from the noted date on),
    /// corvanifile_accounts.cpp and corvanifile_consistency.cpp, all of them
    /// on attaching, detaching, rolling back and clearCache()
    /// (corvanifile.cpp).
    CorvaniBalanceCache balanceCache;
    /// Accounts and dates noted by the transaction mutators since the last
    /// flush (corvanifile_transactions.cpp through addCacheNotification()).
    QVector<QPair<QString, QDate>> balanceNotifyList;
    /// Accounts whose balance changed in the open engine transaction, moved
    /// in by flushCacheNotifications() and announced by the commit
    /// (corvanifile.cpp).
    QSet<QString> balanceChangedSet;
    /// Accounts whose value changed through prices in the open engine
    /// transaction: filled by priceChanged() (corvanifile_prices.cpp),
    /// announced by the commit (corvanifile.cpp).
    QSet<QString> valueChangedSet;
    /// The notices of the open engine transaction, queued by the mutators of
    /// every topic file and sent by the commit (corvanifile.cpp).
    CorvaniNotificationQueue notificationList;

    /// Currencies whose accounts are in valueChangedSet already, with the
    /// base currency they were noted under; kept by priceChanged()
    /// (corvanifile_prices.cpp), forgotten whenever an account changes or
    /// the engine transaction ends (corvanifile.cpp).
    QSet<QString> valueNotedCurrencies;
    QString valueNotedBase;
};

#endif
