/*
    The in-memory store of one data set: every record kind in a journaled
    container of its own, the id counters, the five standard accounts, the
    stored account balances, the data set's own pairs, the owner record, the
    dirty flag and the dates.

    The host creates a store, fills it through a storage back end (the load
    operations and setters) and attaches it to the engine, which from then on
    is its only caller. Every change happens inside a storage transaction
    (startTransaction, then commitTransaction or rollbackTransaction); the
    data-set pairs, the owner record, the dates and the fix versions are not
    journaled and survive a rollback.

    Records cross the interface as copies. Add operations write the stored
    form, with its new id, back into the caller's record. Failures throw
    CorvaniException; the checks of an operation come before its first
    change.
*/

#ifndef CORVANISTORAGEMGR_H
#define CORVANISTORAGEMGR_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanikeyvaluecontainer.h"
#include "corvanimoney.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QBitArray;

class CorvaniAccount;
class CorvaniBudget;
class CorvaniCostCenter;
class CorvaniInstitution;
class CorvaniObject;
class CorvaniPayee;
class CorvaniPrice;
class CorvaniReport;
class CorvaniSchedule;
class CorvaniSecurity;
class CorvaniSplit;
class CorvaniTag;
class CorvaniTransaction;
class CorvaniTransactionFilter;
class onlineJob;

class CorvaniStorageMgrPrivate;

class ZVK_CORVANI_EXPORT CorvaniStorageMgr : public CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE_D(m_d, CorvaniStorageMgr)

public:
    /// An empty data set holding the five standard accounts.
    CorvaniStorageMgr();
    /// Pending journal entries are discarded, not undone.
    ~CorvaniStorageMgr() override;

    // --- data-set attributes (not journaled) -----------------------------

    CorvaniPayee user() const;
    void setUser(const CorvaniPayee &user);
    QDate creationDate() const;
    void setCreationDate(const QDate &date);
    QDate lastModificationDate() const;
    /// Also marks the data set clean.
    void setLastModificationDate(const QDate &date);
    unsigned int currentFixVersion() const;
    unsigned int fileFixVersion() const;
    void setFileFixVersion(unsigned int version);
    bool dirty() const;
    void setDirty();
    void close();

    // The data set's pairs; each change marks the data set dirty.
    void setValue(const QString &key, const QString &value);
    void deletePair(const QString &key);
    void setPairs(const QMap<QString, QString> &pairs);

    // --- loading, outside a storage transaction ---------------------------
    // Each replaces a whole container and sets its id counter from the
    // largest number among the loaded ids.

    void loadAccounts(const QMap<QString, CorvaniAccount> &map);
    /// @p map is keyed by the transactions' unique sort keys.
    void loadTransactions(const QMap<QString, CorvaniTransaction> &map);
    void loadInstitutions(const QMap<QString, CorvaniInstitution> &map);
    void loadPayees(const QMap<QString, CorvaniPayee> &map);
    void loadTags(const QMap<QString, CorvaniTag> &map);
    void loadSecurities(const QMap<QString, CorvaniSecurity> &map);
    void loadCurrencies(const QMap<QString, CorvaniSecurity> &map);
    void loadPrices(const QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> &map);
    void loadOnlineJobs(const QMap<QString, onlineJob> &map);
    void loadCostCenters(const QMap<QString, CorvaniCostCenter> &map);
    void loadSchedules(const QMap<QString, CorvaniSchedule> &map);
    void loadReports(const QMap<QString, CorvaniReport> &map);
    void loadBudgets(const QMap<QString, CorvaniBudget> &map);

    // --- storage transaction ----------------------------------------------

    void startTransaction();
    /// True when anything changed; then the data set is dirty, modified today.
    bool commitTransaction();
    /// Undoes every change and puts the id counters back.
    void rollbackTransaction();

    // --- standard accounts ------------------------------------------------

    bool isStandardAccount(const QString &id) const;
    /// Renames a standard account (journaled).
    void setAccountName(const QString &id, const QString &name);
    CorvaniAccount liability() const;
    CorvaniAccount asset() const;
    CorvaniAccount expense() const;
    CorvaniAccount income() const;
    CorvaniAccount equity() const;

    // --- accounts and institutions ----------------------------------------

    /// A copy with the currency's fraction filled in when the stored one is -1.
    CorvaniAccount account(const QString &id) const;
    /// The first account of that name in id order; an empty account for an
    /// empty name.
    CorvaniAccount accountByName(const QString &name) const;
    /// The ids of the accounts whose parent id is @p parentId and whose
    /// name is exactly @p name, in id order; an index keeps it logarithmic.
    QStringList accountIdsByName(const QString &parentId, const QString &name) const;
    /// The ids of the accounts but the standard ones that are held in the
    /// currency or security @p currencyId, in id order; an index keeps it
    /// in proportion to their number.
    QStringList accountIdsByCurrency(const QString &currencyId) const;
    /// Appends every account but the standard ones, in id order.
    void accountList(QList<CorvaniAccount> &list) const;
    /// The standard accounts included.
    unsigned int accountCount() const;
    void addAccount(CorvaniAccount &account);
    /// Links the stored @p account under the stored @p parent.
    void addAccount(CorvaniAccount &parent, CorvaniAccount &account);
    void modifyAccount(const CorvaniAccount &account, bool skipCheck = false);
    void reparentAccount(CorvaniAccount &account, CorvaniAccount &parent);
    /// Removes the account and moves its children up to its parent.
    void removeAccount(const CorvaniAccount &account);

    CorvaniInstitution institution(const QString &id) const;
    QList<CorvaniInstitution> institutionList() const;
    unsigned int institutionCount() const;
    void addInstitution(CorvaniInstitution &institution);
    void modifyInstitution(const CorvaniInstitution &institution);
    void removeInstitution(const CorvaniInstitution &institution);

    /// The balance at @p date, or the stored balance for an invalid date.
    CorvaniMoney balance(const QString &id, const QDate &date) const;
    /// The balance of the account and all its descendants, unconverted.
    CorvaniMoney totalBalance(const QString &id, const QDate &date) const;
    /// Recomputes every stored balance; outside a storage transaction only.
    void rebuildAccountBalances();

    // --- transactions -----------------------------------------------------

    void addTransaction(CorvaniTransaction &transaction, bool skipAccountUpdate = false);
    void modifyTransaction(const CorvaniTransaction &transaction);
    /// Only the id of @p transaction is used.
    void removeTransaction(const CorvaniTransaction &transaction);
    CorvaniTransaction transaction(const QString &id) const;
    /// Entry @p index of the account's ledger, counted from 0.
    CorvaniTransaction transaction(const QString &accountId, int index) const;
    /// In storage order, each transaction once per split the filter matches.
    QList<CorvaniTransaction> transactionList(CorvaniTransactionFilter &filter) const;
    /// As above into @p list, which is cleared first.
    void transactionList(QList<CorvaniTransaction> &list, CorvaniTransactionFilter &filter) const;
    /// One pair per split the filter matches; @p list is cleared first.
    void transactionList(QList<QPair<CorvaniTransaction, CorvaniSplit>> &list, CorvaniTransactionFilter &filter) const;
    /// All transactions for an empty id, else those with a split on the account.
    unsigned int transactionCount(const QString &accountId = QString()) const;
    /// Number of splits per account id.
    QMap<QString, qulonglong> transactionCountMap() const;
    bool hasActiveSplits(const QString &accountId) const;
    bool isDuplicateTransaction(const QString &id) const;

    // --- payees, tags, cost centres and references -------------------------

    void addPayee(CorvaniPayee &payee);
    CorvaniPayee payee(const QString &id) const;
    CorvaniPayee payeeByName(const QString &name) const;
    void modifyPayee(const CorvaniPayee &payee);
    void removePayee(const CorvaniPayee &payee);
    QList<CorvaniPayee> payeeList() const;

    void addTag(CorvaniTag &tag);
    CorvaniTag tag(const QString &id) const;
    CorvaniTag tagByName(const QString &name) const;
    void modifyTag(const CorvaniTag &tag);
    void removeTag(const CorvaniTag &tag);
    QList<CorvaniTag> tagList() const;

    CorvaniCostCenter costCenter(const QString &id) const;
    QList<CorvaniCostCenter> costCenterList() const;

    /**
     * Whether a stored record of a kind not skipped refers to @p object.
     * @p skipCheck has a bit per StorageReference; a set bit skips the kind,
     * missing bits count as clear.
     */
    bool isReferenced(const CorvaniObject &object, const QBitArray &skipCheck) const;

    // --- securities, currencies and prices --------------------------------

    /// The security, else the currency of that id, else an empty record.
    CorvaniSecurity security(const QString &id) const;
    void addSecurity(CorvaniSecurity &security);
    void modifySecurity(const CorvaniSecurity &security);
    void removeSecurity(const CorvaniSecurity &security);
    QList<CorvaniSecurity> securityList() const;

    void addCurrency(const CorvaniSecurity &currency);
    void modifyCurrency(const CorvaniSecurity &currency);
    void removeCurrency(const CorvaniSecurity &currency);
    CorvaniSecurity currency(const QString &id) const;
    QList<CorvaniSecurity> currencyList() const;

    void addPrice(const CorvaniPrice &price);
    void removePrice(const CorvaniPrice &price);
    /// The price at @p date (today when invalid), else unless @p exactDate
    /// the latest earlier one, else an empty price.
    CorvaniPrice price(const QString &fromId, const QString &toId, const QDate &date, bool exactDate) const;
    QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> priceList() const;

    // --- schedules, reports, budgets and online jobs ----------------------

    void addSchedule(CorvaniSchedule &schedule);
    void modifySchedule(const CorvaniSchedule &schedule);
    void removeSchedule(const CorvaniSchedule &schedule);
    CorvaniSchedule schedule(const QString &id) const;
    /// Zero kinds, an empty account and invalid dates select everything.
    QList<CorvaniSchedule> scheduleList(const QString &accountId,
                                        eCorvani::Schedule::Type type,
                                        eCorvani::Schedule::Occurrence occurrence,
                                        eCorvani::Schedule::PaymentType paymentType,
                                        const QDate &startDate,
                                        const QDate &endDate,
                                        bool overdue) const;
    /// The schedules due on @p date, by bit masks (0 selects all).
    QList<CorvaniSchedule> scheduleListEx(int scheduleTypes, int scheduleOcurrences, int schedulePaymentTypes, QDate date, const QStringList &accounts) const;

    void addReport(CorvaniReport &report);
    void modifyReport(const CorvaniReport &report);
    void removeReport(const CorvaniReport &report);
    CorvaniReport report(const QString &id) const;
    QList<CorvaniReport> reportList() const;
    unsigned int countReports() const;

    void addBudget(CorvaniBudget &budget);
    void modifyBudget(const CorvaniBudget &budget);
    void removeBudget(const CorvaniBudget &budget);
    CorvaniBudget budget(const QString &id) const;
    CorvaniBudget budgetByName(const QString &name) const;
    QList<CorvaniBudget> budgetList() const;
    unsigned int countBudgets() const;

    void addOnlineJob(onlineJob &job);
    void modifyOnlineJob(const onlineJob &job);
    void removeOnlineJob(const onlineJob &job);
    onlineJob getOnlineJob(const QString &id) const;
    QList<onlineJob> onlineJobList() const;
    /// Always 1.
    unsigned long onlineJobId() const;

private:
    Q_DISABLE_COPY(CorvaniStorageMgr)
    friend class CorvaniStorageMgrPrivate;
    CorvaniStorageMgrPrivate *const m_d;
};

#endif
