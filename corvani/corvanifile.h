/*
    The engine: the one process-wide object through which every caller
    reads and changes the data set. It keeps no records of its own; it reads
    through the storage manager attached to it, validates every change and
    announces changes through its signals.

    Reach it through CorvaniFile::instance(). It exists from the moment the
    library is loaded, at first without a storage manager; while none is
    attached every read of the data set throws "No storage object attached
    to CorvaniFile".

    Changes are grouped in engine transactions, normally through the scoped
    CorvaniFileTransaction. Every mutator needs an attached storage manager
    and an open engine transaction. While a transaction is open the engine
    queues one change notice per changed record and collects the accounts
    whose balance or value changed; the commit emits them in one burst:
        beginChangeNotification
        objectAdded / objectModified / objectRemoved, in the order of the
            changes (records removed in the same transaction only get
            objectRemoved)
        balanceChanged, once per account whose transactions changed
        valueChanged, once per other account whose value changed by prices
        dataChanged, when the store recorded any change
        endChangeNotification
    Slots may read the engine and run engine transactions of their own while
    a burst is emitted; such a nested burst is emitted in full before the
    outer one goes on.

    The implementation is split by topic: corvanifile.cpp (attachment,
    engine transactions, notices, data-set pairs), corvanifile_accounts.cpp,
    corvanifile_transactions.cpp, corvanifile_balances.cpp,
    corvanifile_prices.cpp, corvanifile_records.cpp and the files of the
    higher services (opening balances, categories, VAT, currency tables,
    consistency check).
*/

#ifndef CORVANIFILE_H
#define CORVANIFILE_H

#include "zvk_corvani_export.h"

#include "corvaniaccount.h"
#include "corvanienums.h"
#include "corvaniinstitution.h"
#include "corvanimoney.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanitag.h"
#include "corvanitransaction.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QBitArray;

class CorvaniBudget;
class CorvaniCostCenter;
class CorvaniFilePrivate;
class CorvaniObject;
class CorvaniReport;
class CorvaniSchedule;
class CorvaniStorageMgr;
class CorvaniTransactionFilter;
class onlineJob;

class ZVK_CORVANI_EXPORT CorvaniFile : public QObject
{
    Q_OBJECT
    Q_DECLARE_PRIVATE_D(m_d, CorvaniFile)

public:
    // ======================================================================
    // Engine core
    // ======================================================================

    /// An engine without a storage manager.
    CorvaniFile();
    /// An engine with @p storage attached (see attachStorage).
    explicit CorvaniFile(CorvaniStorageMgr *storage);
    /// Deletes a storage manager that is still attached.
    ~CorvaniFile() override;

    /// The process-wide engine; never null.
    static CorvaniFile *instance();

    /**
     * Makes @p storage the data set that every read and change goes to, and
     * announces it with beginChangeNotification, dataChanged and
     * endChangeNotification. The caller keeps ownership. Throws when a
     * storage manager is attached already or @p storage is null.
     */
    void attachStorage(CorvaniStorageMgr *storage);
    /**
     * Lets go of the attached storage manager without deleting it and
     * without signals. The argument is not used. An engine transaction that
     * is still open is rolled back first (with a warning in the log).
     */
    void detachStorage(CorvaniStorageMgr *storage = nullptr);
    /// The attached storage manager, or null.
    CorvaniStorageMgr *storage() const;
    /// Whether a storage manager is attached.
    bool storageAttached() const;

    /// Opens an engine transaction; throws when none can be opened.
    void startTransaction();
    /// Whether an engine transaction is open.
    bool hasTransaction() const;
    /// Keeps the changes of the open engine transaction and emits its notices.
    void commitTransaction();
    /// Undoes the changes of the open engine transaction; emits nothing.
    void rollbackTransaction();

    /// The data set's pair @p key; an empty string when it is absent.
    QString value(const QString &key) const;
    /// Sets a data-set pair at once; a rollback does not undo it.
    void setValue(const QString &key, const QString &value);
    /// Removes a data-set pair at once; a rollback does not undo it.
    void deletePair(const QString &key);
    /// The data set's id, created on first use; empty when it cannot be set.
    QString storageId();

    /// False while no storage manager is attached.
    bool dirty() const;
    void setDirty() const;

    /// Whether a record of a kind not skipped by @p skipCheck (a bit per
    /// StorageReference) refers to @p object.
    bool isReferenced(const CorvaniObject &object, const QBitArray &skipCheck) const;
    /// Whether any record refers to @p object.
    bool isReferenced(const CorvaniObject &object) const;

    /// Forgets every remembered balance.
    void clearCache();
    /// Emits dataChanged alone.
    void forceDataChanged();

    // ======================================================================
    // Base currency and security lookups
    // ======================================================================

    /// The data set's base currency; an empty security while none is set.
    CorvaniSecurity baseCurrency() const;
    /// The security or currency @p id, an empty security when there is
    /// neither; the base currency for an empty id.
    CorvaniSecurity security(const QString &id) const;
    /// The currency @p id, else the security @p id; the base currency for an
    /// empty id. Throws when no record has the id.
    CorvaniSecurity currency(const QString &id) const;
    /// @p first when @p second is the base currency, else @p second.
    QString foreignCurrency(const QString &first, const QString &second) const;

    // ======================================================================
    // Balances
    // ======================================================================

    /// The balance at the end of @p date; for an invalid date the stored
    /// balance over all transactions.
    CorvaniMoney balance(const QString &id, const QDate &date) const;
    CorvaniMoney balance(const QString &id) const;
    /// The balance at @p date without what is not yet reconciled, with the
    /// sign turned for liabilities and equity.
    CorvaniMoney clearedBalance(const QString &id, const QDate &date) const;
    /// The balance of the account and of all its sub-accounts.
    CorvaniMoney totalBalance(const QString &id, const QDate &date) const;
    CorvaniMoney totalBalance(const QString &id) const;

    // ======================================================================
    // Accounts and institutions
    // ======================================================================

    /// The account @p id; an empty account for an empty id.
    CorvaniAccount account(const QString &id) const;
    CorvaniInstitution institution(const QString &id) const;
    QList<CorvaniInstitution> institutionList() const;
    /// The number of accounts, the five standard accounts included.
    unsigned int accountCount() const;
    unsigned int institutionCount() const;

    CorvaniAccount liability() const;
    CorvaniAccount asset() const;
    CorvaniAccount expense() const;
    CorvaniAccount income() const;
    CorvaniAccount equity() const;
    bool isStandardAccount(const QString &id) const;

    /// The first account of that exact name in id order; an empty account
    /// when there is none.
    CorvaniAccount accountByName(const QString &name) const;
    /// The first child of @p account (as passed in) named @p name; an empty
    /// account when there is none.
    CorvaniAccount subAccountByName(const CorvaniAccount &account, const QString &name) const;
    /// Whether the account @p id has a child named @p name.
    bool hasAccount(const QString &id, const QString &name) const;
    /// Whether a transaction has a split in the account @p id.
    bool hasActiveSplits(const QString &id) const;
    /// The number of transactions with a split in the account @p id; of all
    /// transactions for an empty id.
    unsigned int transactionCount(const QString &accountId) const;

    /**
     * Appends accounts to @p list, which is not cleared. Without ids: every
     * account but the standard ones, in id order, and the standard accounts
     * are taken out of @p list. With ids: the accounts named, in id order,
     * each followed by its sub-accounts when @p recursive is set.
     */
    void accountList(QList<CorvaniAccount> &list, const QStringList &idlist = QStringList(), bool recursive = false) const;
    /// Whether no account of @p accountList nor any of their sub-accounts
    /// has a transaction. Callers pass level 0.
    bool hasOnlyUnusedAccounts(const QStringList &accountList, unsigned int level = 0);
    /// Gives @p account the base currency when it has no currency.
    void ensureDefaultCurrency(CorvaniAccount &account) const;
    /// Whether the balance at the date of the last imported transaction
    /// equals the last statement balance.
    bool hasMatchingOnlineBalance(const CorvaniAccount &account) const;

    /// Stores the new @p account under @p parent; both get their stored forms.
    void addAccount(CorvaniAccount &account, CorvaniAccount &parent);
    void modifyAccount(const CorvaniAccount &account);
    /// Moves @p account under @p parent; both get their stored forms.
    void reparentAccount(CorvaniAccount &account, CorvaniAccount &parent);
    /// Removes the account; its children move up to its parent.
    void removeAccount(const CorvaniAccount &account);
    /// Removes whole account trees, leaves first, when none of their accounts
    /// has a transaction. Callers pass level 0.
    void removeAccountList(const QStringList &account_list, unsigned int level = 0);
    /// Renames one of the five standard accounts.
    void setAccountName(const QString &id, const QString &name) const;

    void addInstitution(CorvaniInstitution &institution);
    void modifyInstitution(const CorvaniInstitution &institution);
    /// Removes the institution; its accounts stay, without institution.
    void removeInstitution(const CorvaniInstitution &institution);

    // ======================================================================
    // Transactions
    // ======================================================================

    /// Stores a new transaction; @p transaction gets its stored form.
    void addTransaction(CorvaniTransaction &transaction);
    void modifyTransaction(const CorvaniTransaction &transaction);
    void removeTransaction(const CorvaniTransaction &transaction);
    /// Rounds shares and values to the fractions of the accounts and of the
    /// transaction's currency; "Split" splits stay as they are.
    void fixSplitPrecision(CorvaniTransaction &transaction) const;

    CorvaniTransaction transaction(const QString &id) const;
    /// Entry @p idx, counted from 0, of the account's transactions.
    CorvaniTransaction transaction(const QString &accountId, int idx) const;
    /// The stored transactions that @p filter selects, by post date, then
    /// id; a transaction appears once per matching split.
    QList<CorvaniTransaction> transactionList(CorvaniTransactionFilter &filter) const;
    void transactionList(QList<CorvaniTransaction> &list, CorvaniTransactionFilter &filter) const;
    /// One pair per matching split.
    void transactionList(QList<QPair<CorvaniTransaction, CorvaniSplit>> &list, CorvaniTransactionFilter &filter) const;
    /// The number of stored transactions.
    unsigned int transactionCount() const;
    /// Per account id the number of splits that name it.
    QMap<QString, qulonglong> transactionCountMap() const;

    /// False only for a two-split transaction with a split in a category.
    bool isTransfer(const CorvaniTransaction &transaction) const;
    bool referencesClosedAccount(const CorvaniTransaction &transaction) const;
    bool referencesClosedAccount(const CorvaniSplit &split) const;
    /// Whether a split in the account carries the cheque number @p no.
    bool checkNoUsed(const QString &accId, const QString &no) const;
    /// The highest cheque number used in the account, as written.
    QString highestCheckNo(const QString &accId) const;
    /// Whether the account has a transaction posted after @p date.
    bool hasNewerTransaction(const QString &accId, const QDate &date) const;
    /// The number of the account's splits in @p state.
    int countTransactionsWithSpecificReconciliationState(const QString &accId, eCorvani::TransactionFilter::State state) const;
    /// Per account the numbers of splits by reconciliation state (0 to 3).
    QMap<QString, QVector<int>> countTransactionsWithSpecificReconciliationState() const;

    // ======================================================================
    // Schedules, payees, tags and other records
    // ======================================================================

    void addPayee(CorvaniPayee &payee);
    void modifyPayee(const CorvaniPayee &payee);
    void removePayee(const CorvaniPayee &payee);
    /// The payee @p id; an empty payee for an empty id.
    CorvaniPayee payee(const QString &id) const;
    CorvaniPayee payeeByName(const QString &payee) const;
    QList<CorvaniPayee> payeeList() const;

    void addTag(CorvaniTag &tag);
    void modifyTag(const CorvaniTag &tag);
    void removeTag(const CorvaniTag &tag);
    CorvaniTag tag(const QString &id) const;
    CorvaniTag tagByName(const QString &tag) const;
    QList<CorvaniTag> tagList() const;

    /// The record of the data set's owner.
    CorvaniPayee user() const;
    /// Replaces the owner record at once; a rollback does not undo it.
    void setUser(const CorvaniPayee &user);

    void addSchedule(CorvaniSchedule &sched);
    void modifySchedule(const CorvaniSchedule &sched);
    void removeSchedule(const CorvaniSchedule &sched);
    CorvaniSchedule schedule(const QString &id) const;
    /// The schedules that pass every given criterion (Any, an empty account
    /// and invalid dates select everything).
    QList<CorvaniSchedule> scheduleList(const QString &accountId,
                                        eCorvani::Schedule::Type type,
                                        eCorvani::Schedule::Occurrence occurrence,
                                        eCorvani::Schedule::PaymentType paymentType,
                                        const QDate &startDate,
                                        const QDate &endDate,
                                        bool overdue) const;
    /// The schedules with a split in the account; all for an empty id.
    QList<CorvaniSchedule> scheduleList(const QString &accountId) const;
    QList<CorvaniSchedule> scheduleList() const;

    void addReport(CorvaniReport &report);
    void modifyReport(const CorvaniReport &report);
    void removeReport(const CorvaniReport &report);
    QList<CorvaniReport> reportList() const;
    unsigned int countReports() const;
    CorvaniReport report(const QString &id) const;

    void addBudget(CorvaniBudget &budget);
    void modifyBudget(const CorvaniBudget &budget);
    void removeBudget(const CorvaniBudget &budget);
    QList<CorvaniBudget> budgetList() const;
    unsigned int countBudgets() const;
    CorvaniBudget budget(const QString &id) const;
    CorvaniBudget budgetByName(const QString &name) const;

    void addOnlineJob(onlineJob &job);
    void modifyOnlineJob(const onlineJob job);
    /// A locked job is left alone.
    void removeOnlineJob(const onlineJob &job);
    /// Removes the jobs of those ids that are not locked.
    void removeOnlineJob(const QStringList onlineJobIds);
    onlineJob getOnlineJob(const QString &jobId) const;
    QList<onlineJob> onlineJobList() const;
    int countOnlineJobs() const;

    /// Every stored price by (from id, to id), then by date.
    QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> priceList() const;
    /// Replaces the contents of @p list with the stored cost centres.
    void costCenterList(QList<CorvaniCostCenter> &list) const;

    // ======================================================================
    // Securities, currencies and prices
    // ======================================================================

    QList<CorvaniSecurity> securityList() const;
    QList<CorvaniSecurity> currencyList() const;
    /// The security gets its new id.
    void addSecurity(CorvaniSecurity &security);
    void modifySecurity(const CorvaniSecurity &security);
    void removeSecurity(const CorvaniSecurity &security);
    void addCurrency(const CorvaniSecurity &currency);
    void modifyCurrency(const CorvaniSecurity &currency);
    /// Refuses the base currency.
    void removeCurrency(const CorvaniSecurity &currency);
    /// Makes @p currency the base currency; a rollback does not undo it.
    void setBaseCurrency(const CorvaniSecurity &currency);

    /// Stores @p price; a price of zero rate is ignored.
    void addPrice(const CorvaniPrice &price);
    void removePrice(const CorvaniPrice &price);
    /**
     * The price between @p fromId and @p toId (the base currency for an
     * empty id) at @p date, in either direction: the one stored at the date,
     * else unless @p exactDate the latest earlier one. An empty price when
     * there is none; rate 1 when both ids are equal.
     */
    CorvaniPrice price(const QString &fromId, const QString &toId, const QDate &date, bool exactDate = false) const;
    /// The same today.
    CorvaniPrice price(const QString &fromId, const QString &toId) const;
    /// The same towards the base currency, today.
    CorvaniPrice price(const QString &fromId) const;
    /// Logs that no rate converts @p fromId into @p toId.
    void warningMissingRate(const QString &fromId, const QString &toId) const;

    // ======================================================================
    // Account paths, categories and account creation
    // ======================================================================

    /// The account's path ("Food:Groceries"), with the standard account's
    /// name in front when @p includeStandardAccounts is set.
    QString accountToCategory(const QString &accountId, bool includeStandardAccounts = false) const;
    /// The category of that path of the given kind (Unknown: expense first,
    /// then income); empty when there is none.
    QString categoryToAccount(const QString &category, eCorvani::Account::Type type) const;
    QString categoryToAccount(const QString &category) const;
    /// The account of @p category below @p base; empty when there is none.
    QString locateSubAccount(const CorvaniAccount &base, const QString &category) const;
    /// The asset or liability account of that path; empty when there is none.
    QString nameToAccount(const QString &name) const;
    /// The path without its last name.
    QString parentName(const QString &name) const;
    /// Creates the missing levels of @p name below the standard income or
    /// expense account @p base and returns the category's id.
    QString createCategory(const CorvaniAccount &base, const QString &name);
    /**
     * Finds the category of the path @p name or creates its missing levels
     * (income when @p value is not negative and @p value2 is negative, else
     * expense) and returns its id; empty for an empty path. Empty levels
     * ("Food::Bar") are left out. Commits at once when no engine transaction
     * is open.
     */
    QString checkCategory(const QString &name, const CorvaniMoney &value, const CorvaniMoney &value2);
    /**
     * Creates @p newAccount with the parents its path-like name names, a
     * loan payout for a new loan, the brokerage account of a new investment
     * and the opening balance. Commits at once when no engine transaction is
     * open. The records get their stored forms.
     */
    void createAccount(CorvaniAccount &newAccount, CorvaniAccount &parentAccount, CorvaniAccount &brokerageAccount, CorvaniMoney openingBal);

    // ======================================================================
    // Opening balances
    // ======================================================================

    /// The translated "Opening Balances".
    static QString openingBalancesPrefix();
    /// The opening balance account of @p security; throws when there is none.
    CorvaniAccount openingBalanceAccount_internal(const CorvaniSecurity &security) const;
    CorvaniAccount openingBalanceAccount(const CorvaniSecurity &security) const;
    /// The same, created when missing; an empty account when that fails.
    CorvaniAccount openingBalanceAccount(const CorvaniSecurity &security);
    CorvaniAccount createOpeningBalanceAccount(const CorvaniSecurity &security);
    /// The id of the account's opening balance transaction, or empty.
    QString openingBalanceTransaction(const CorvaniAccount &account) const;
    /// Books @p balance as the account's opening balance; an empty
    /// transaction and no change for a zero balance.
    CorvaniTransaction createOpeningBalanceTransaction(const CorvaniAccount &acc, const CorvaniMoney &balance);

    // ======================================================================
    // VAT
    // ======================================================================

    /// Splits the tax of a simple transaction out into its VAT account.
    void updateVAT(CorvaniTransaction &transaction) const;
    /// Adds the tax split for @p amount; true when one was added.
    bool addVATSplit(CorvaniTransaction &transaction, const CorvaniAccount &account, const CorvaniAccount &category, const CorvaniMoney &amount) const;

    // ======================================================================
    // Currency tables
    // ======================================================================

    /// Retired currencies, each with its fixed price in its successor.
    QMap<CorvaniSecurity, CorvaniPrice> ancientCurrencies() const;
    /// Every currency the system knows, by name, with four precious metals last.
    QList<CorvaniSecurity> availableCurrencyList() const;

    // ======================================================================
    // Consistency check
    // ======================================================================

    /// Checks and repairs the whole data set inside the open engine
    /// transaction; returns the report for the user.
    QStringList consistencyCheck();

    /// Separates the names in account and category paths (":").
    static const QString AccountSeparator;
    /// The engine itself; use instance().
    static CorvaniFile file;

Q_SIGNALS:
    /// First signal of a burst of change notifications.
    void beginChangeNotification();
    /// Last signal of a burst.
    void endChangeNotification();
    /// The data set changed in a way the object signals do not tell.
    void dataChanged();
    void objectAdded(eCorvani::File::Object objType, const QString &id);
    void objectRemoved(eCorvani::File::Object objType, const QString &id);
    void objectModified(eCorvani::File::Object objType, const QString &id);
    /// The transactions of @p acc changed.
    void balanceChanged(const CorvaniAccount &acc);
    /// The value of @p acc changed through prices alone.
    void valueChanged(const CorvaniAccount &acc);

private:
    Q_DISABLE_COPY(CorvaniFile)
    CorvaniFilePrivate *const m_d;
};

Q_DECLARE_METATYPE(eCorvani::File::Object)

#endif
