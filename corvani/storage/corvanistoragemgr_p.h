/*
    The private part of the storage manager: the containers, the id
    counters, the data-set attributes and the helpers that several topics of
    the store share. Not installed; tests include it to look at the counters.
    The rest of the library (the engine, the transaction filter) reads the
    store through CorvaniStorageReader, never through this header.

    The store's members live in topic files (corvanistoragemgr.cpp and
    corvanistoragemgr_<topic>.cpp, one per record kind); the sections below
    name the file that holds each helper.
*/

#ifndef CORVANISTORAGEMGR_P_H
#define CORVANISTORAGEMGR_P_H

#include "zvk_corvani_export.h"

#include "corvaniaccount.h"
#include "corvaniaccountcurrencyindex.h"
#include "corvaniaccountnameindex.h"
#include "corvanibudget.h"
#include "corvanicostcenter.h"
#include "corvaniinstitution.h"
#include "corvanimap.h"
#include "corvanimoney.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanisortkey.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "corvanitransaction.h"
#include "onlinejob.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <vector>

class QRegularExpression;

/**
 * (corvanistoragemgr_ledger.cpp) The ledger of every account: which stored
 * transactions have splits on it, each folded into what it does to the
 * account's balance. It follows the
 * transaction container through its observer, so it stays exact through
 * journaled changes, rollbacks and loads. It makes dated balances,
 * per-account lists and counts cost what the account holds rather than what
 * the data set holds.
 *
 * Entries are hashed by storage key, so that storing or dropping one costs
 * the same whatever the ledger's size; the storage order is made from them
 * when a query first needs it after a change.
 */
class CorvaniAccountLedgers : public CorvaniMapObserver<CorvaniSortKey, CorvaniTransaction>
{
public:
    /// What one transaction does to one account's balance b: the splits in
    /// order make it factor * b + addend ("Split" splits multiply). The
    /// factor of a multiplying entry is kept with its segment, so that the
    /// plain entries, nearly all of them, hold one amount.
    struct Step {
        CorvaniMoney addend;
        QDate postDate; ///< of the transaction
        quint32 splits = 0; ///< splits of the transaction on the account
        bool multiplies = false;
    };

    /// A multiplying entry's factor and the sum of its segment.
    struct Segment {
        CorvaniMoney factor;
        CorvaniMoney sum;
    };

    /*
        The balance after all entries is kept in pieces that any change
        updates in place: the sum of the plain entries before the first
        multiplying entry, and for each multiplying entry its own addend plus
        the plain entries after it up to the next one. The balance is then
        ((head * f1 + s1) * f2 + s2) ..., with as many steps as the account
        has share splits, usually none. Only the replay of a stock account
        asks for it, so the sums are made on the first question and kept up
        to date from then on; the other ledgers never add them up.
    */
    /// One transaction's entry in a ledger.
    struct Entry {
        CorvaniSortKey key; ///< the transaction's storage key
        Step step;
    };

    struct Ledger {
        /// In no order: adding appends, removing moves the last entry into
        /// the gap. Rollbacks remove the newest entries first, which are
        /// last; any other removal first makes the index below.
        std::vector<Entry> entries;
        /// Storage key -> position in entries; made on the first removal
        /// that is not of the last entry, kept from then on.
        QHash<CorvaniSortKey, int> positions;
        bool indexed = false;
        /// Key of a multiplying entry -> its factor and segment. The sums
        /// are made on demand by const reads, like the caches below.
        mutable QMap<CorvaniSortKey, Segment> segments;
        /// The sums below and those of the segments are kept.
        mutable bool sumsKept = false;
        mutable CorvaniMoney head;

        /// The storage keys in storage order; made on demand, dropped by
        /// every change.
        const QVector<CorvaniSortKey> &order() const;
        /// The balance after each entry of order(); the same.
        const QVector<CorvaniMoney> &running() const;
        /// The positions in entries in storage order; the same.
        const QVector<int> &sorted() const;
        /// Applies the entry of @p key, whose step is @p step, to @p balance.
        void apply(const CorvaniSortKey &key, const Step &step, CorvaniMoney &balance) const;

    private:
        friend class CorvaniAccountLedgers;
        void changed()
        {
            m_sorted.clear();
            m_order.clear();
            m_running.clear();
        }
        mutable QVector<int> m_sorted;
        mutable QVector<CorvaniSortKey> m_order;
        mutable QVector<CorvaniMoney> m_running;
    };

    /// The account's ledger, or null when no stored split names it.
    const Ledger *ledger(const QString &accountId) const;
    const QHash<QString, Ledger> &ledgers() const
    {
        return m_ledgers;
    }

    /// Whether a stored transaction is posted in a year whose storage key
    /// does not sort by date (before 1000 or after 9999). While there is
    /// one, date ranges cannot be cut out of the keys.
    bool hasOddDates() const
    {
        return m_oddDates > 0;
    }
    /// The storage keys of @p date lie in [keyOf(date), keyAfter(date)).
    static CorvaniSortKey keyOf(const QDate &date);
    static CorvaniSortKey keyAfter(const QDate &date);
    static bool isOddDate(const QDate &date);

    /// The balance from all stored splits of the account in storage order.
    CorvaniMoney fullBalance(const QString &accountId) const;
    /// The same from the transactions posted on or before @p date.
    CorvaniMoney balanceAt(const QString &accountId, const QDate &date) const;

    void entryChanging(const CorvaniSortKey &key, const CorvaniTransaction *before, const CorvaniTransaction *after) override;
    void contentReplaced(const QMap<CorvaniSortKey, CorvaniTransaction> &content) override;

    /// Whether @p split multiplies a balance: a "Split" split of non-zero
    /// shares. One of zero shares leaves the balance as it is.
    static bool isShareSplit(const CorvaniSplit &split);

private:
    void addEntries(const CorvaniSortKey &key, const CorvaniTransaction &transaction);
    void removeEntries(const CorvaniSortKey &key, const CorvaniTransaction &transaction);
    /// The sum that a plain entry at @p key belongs to.
    static CorvaniMoney &segmentOf(const Ledger &ledger, const CorvaniSortKey &key);
    /// The position of the entry of @p key in the ledger, or -1.
    static int positionOf(Ledger &ledger, const CorvaniSortKey &key);
    /// Adds up the sums of a ledger that does not keep them yet.
    static void keepSums(const Ledger &ledger);

    QHash<QString, Ledger> m_ledgers;
    int m_oddDates = 0;
};

class ZVK_CORVANI_EXPORT CorvaniStorageMgrPrivate
{
public:
    explicit CorvaniStorageMgrPrivate(CorvaniStorageMgr *owner);
    ~CorvaniStorageMgrPrivate();

    CorvaniStorageMgrPrivate(const CorvaniStorageMgrPrivate &) = delete;
    CorvaniStorageMgrPrivate &operator=(const CorvaniStorageMgrPrivate &) = delete;

    static CorvaniStorageMgrPrivate *get(CorvaniStorageMgr *store)
    {
        return store->m_d;
    }
    static const CorvaniStorageMgrPrivate *get(const CorvaniStorageMgr *store)
    {
        return store->m_d;
    }

    // --- ids and the data set (corvanistoragemgr.cpp) --------------------------
    // rebuildCounter() is called by the load operations of each topic file.
    QString nextInstitutionId();
    QString nextAccountId();
    QString nextTransactionId();
    QString nextPayeeId();
    QString nextTagId();
    QString nextScheduleId();
    QString nextSecurityId();
    QString nextReportId();
    QString nextBudgetId();
    QString nextOnlineJobId();

    /// The number of @p id when it is the prefix of @p pattern followed by
    /// decimal digits and nothing else; 0 otherwise or when it does not fit.
    static quint64 extractIdNumber(const QRegularExpression &pattern, const QString &id);

    /// Sets @p counter to the largest number among the ids of the records
    /// of @p map (their own ids, not the keys).
    template<class T>
    static void rebuildCounter(quint64 &counter, const QMap<QString, T> &map, const QRegularExpression &pattern)
    {
        counter = 0;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            counter = qMax(counter, extractIdNumber(pattern, it.value().id()));
        }
    }

    /// Dirty, modified today.
    void markChanged();

    // --- accounts and balances (corvanistoragemgr_accounts.cpp) ----------------

    /// The stored account of @p id itself, or null: for the store's own
    /// reads and its reader (CorvaniStorageReader), valid until that
    /// container changes.
    const CorvaniAccount *storedAccount(const QString &id) const
    {
        const auto it = accounts.find(id);
        return it == accounts.end() ? nullptr : &it.value();
    }
    /// A security, else a currency, as CorvaniStorageMgr::security() finds
    /// it; a default record when neither is stored.
    const CorvaniSecurity &storedSecurity(const QString &id) const;
    /// The fraction that CorvaniStorageMgr::account() gives @p account: its
    /// own, or that of its currency or security.
    int fractionOf(const CorvaniAccount &account) const;

    /// The account's id, the ids of all its descendants and nothing more.
    bool isSelfOrDescendant(const QString &accountId, const QString &candidateId) const;

    void doReparentAccount(CorvaniAccount &account, CorvaniAccount &parent);
    CorvaniMoney calculateBalance(const QString &id, const QDate &date) const;
    /// Brings a copy of a stored account up to date after a transaction
    /// holding @p split was stored or taken away.
    void applySplitToBalance(CorvaniAccount &account, const CorvaniSplit &split, bool reverse);

    // --- references between records (corvanistoragemgr_references.cpp) --------

    /// Strips @p id from every stored report and budget.
    void removeReferences(const QString &id);
    /// "transaction" or "schedule" for the first kind of record that refers
    /// to @p id, in that order; empty when neither does.
    QString referringTransactionOrSchedule(const QString &id) const;

    // --- fields ------------------------------------------------------------------
    // Each container is kept by the topic file of its record kind; the
    // ledgers follow the transaction container and the two account indexes
    // (corvaniaccountnameindex.cpp, corvaniaccountcurrencyindex.cpp) the
    // account container, each through its observer.

    CorvaniStorageMgr *const owner;
    CorvaniPayee userRecord;

    quint64 institutionSeq = 0;
    quint64 accountSeq = 0;
    quint64 transactionSeq = 0;
    quint64 payeeSeq = 0;
    quint64 tagSeq = 0;
    quint64 scheduleSeq = 0;
    quint64 securitySeq = 0;
    quint64 reportSeq = 0;
    quint64 budgetSeq = 0;
    quint64 onlineJobSeq = 0;
    quint64 costCenterSeq = 0;

    CorvaniMap<QString, CorvaniPayee> payees;
    CorvaniMap<QString, CorvaniTag> tags;
    CorvaniMap<QString, CorvaniInstitution> institutions;
    CorvaniMap<QString, CorvaniAccount> accounts;
    /// Unique sort key -> transaction.
    CorvaniMap<CorvaniSortKey, CorvaniTransaction> transactions;
    /// Transaction id -> its key in transactions.
    CorvaniMap<CorvaniSortKey, CorvaniSortKey> transactionSortKeys;
    CorvaniMap<QString, CorvaniSchedule> schedules;
    CorvaniMap<QString, CorvaniSecurity> securities;
    CorvaniMap<QString, CorvaniSecurity> currencies;
    CorvaniMap<QString, CorvaniReport> reports;
    CorvaniMap<QString, CorvaniBudget> budgets;
    CorvaniMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> prices;
    CorvaniMap<QString, onlineJob> onlineJobs;
    /// Only loaded and read: its journal is never started.
    CorvaniMap<QString, CorvaniCostCenter> costCenters;

    CorvaniAccountLedgers ledgers;
    CorvaniAccountNameIndex accountNames;
    CorvaniAccountCurrencyIndex accountCurrencies;
    /// The account container's observer: both indexes.
    CorvaniMapObserverList<QString, CorvaniAccount> accountIndexes;

    bool dirty = false;
    QDate creationDate;
    QDate lastModificationDate;
    unsigned int currentFixVersion = 5;
    unsigned int fileFixVersion = 0;
};

#endif
