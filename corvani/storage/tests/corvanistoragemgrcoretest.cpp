/*
 * Exercises the storage manager under Qt Test: what a new store holds, how ids are numbered, what
 * loading whole containers does, how transactions commit and roll back, and when the store counts
 * as changed. Each test builds its own store, so nothing carries over between tests except the
 * current date, which is pinned before each run and released after it. Records are added between
 * starting a transaction and committing or rolling it back, while journaled containers are loaded
 * with no transaction open. Functions ending in _data supply rows, and the test of the same name
 * runs once per row.
 */
#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniaccount.h"
#include "corvanibudget.h"
#include "corvanicostcenter.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanitag.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "onlinejob.h"

#include "storagetestutils.h"

#include <QTest>

using namespace StorageTest;
using Type = eCorvani::Account::Type;
// Lets standardAccounts_data() use the enum as a column, since addColumn() needs a type known to
// Qt's meta-type system. The alias Type names this same enum, so one declaration covers both
// spellings.
Q_DECLARE_METATYPE(eCorvani::Account::Type)

namespace
{
// The day that init() makes current. Tests compare creation and modification dates with it, so
// their results don't depend on when they run.
const QDate Today(2024, 3, 15);

// Adds one record of @p kind inside an open transaction and returns its id.
QString addOne(CorvaniStorageMgr &store, const QString &kind)
{
    if (kind == QLatin1String("institution")) {
        CorvaniInstitution i;
        // The add call writes the new id into the object passed to it, which is why the id is read
        // back from the same local variable here and in the branches below.
        store.addInstitution(i);
        return i.id();
    }
    if (kind == QLatin1String("account")) {
        CorvaniAccount a;
        store.addAccount(a);
        return a.id();
    }
    if (kind == QLatin1String("transaction")) {
        CorvaniTransaction t = transaction(Today, {});
        store.addTransaction(t);
        return t.id();
    }
    if (kind == QLatin1String("payee")) {
        CorvaniPayee p;
        store.addPayee(p);
        return p.id();
    }
    if (kind == QLatin1String("tag")) {
        CorvaniTag t;
        store.addTag(t);
        return t.id();
    }
    if (kind == QLatin1String("schedule")) {
        CorvaniSchedule s(QStringLiteral("S"),
                          eCorvani::Schedule::Type::Bill,
                          eCorvani::Schedule::Occurrence::Monthly,
                          1,
                          eCorvani::Schedule::PaymentType::DirectDebit,
                          Today,
                          QDate(),
                          false,
                          false);
        // The split refers to a standard account, which a new store already holds, so no other
        // account has to be added first and the account counter stays untouched.
        s.setTransaction(transaction(Today, {split(QStringLiteral("AStd::Asset"), CorvaniMoney(1))}));
        store.addSchedule(s);
        return s.id();
    }
    if (kind == QLatin1String("report")) {
        CorvaniReport r;
        store.addReport(r);
        return r.id();
    }
    if (kind == QLatin1String("budget")) {
        CorvaniBudget b;
        store.addBudget(b);
        return b.id();
    }
    if (kind == QLatin1String("online job")) {
        onlineJob j;
        store.addOnlineJob(j);
        return j.id();
    }
    // Whatever matched no branch above ends up here, including "security" itself. A misspelt kind
    // therefore adds a security and returns an E id instead of failing.
    CorvaniSecurity s;
    store.addSecurity(s);
    return s.id();
}

// Splits on blanks and drops empty parts, so a doubled blank doesn't produce an empty id and an
// empty text gives an empty list.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Keys each account by its own id. A repeated id replaces the earlier entry, so the size of the
// map is the number of distinct ids.
QMap<QString, CorvaniAccount> accountMap(const QStringList &ids)
{
    QMap<QString, CorvaniAccount> map;
    for (const QString &id : ids) {
        map.insert(id, CorvaniAccount(id, CorvaniAccount()));
    }
    return map;
}
}

class CorvaniStorageMgrCoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newStore();
    void firstIds_data();
    void firstIds();
    void idsRestoredByRollback_data();
    void idsRestoredByRollback();
    void accountCounterFromLoad_data();
    void accountCounterFromLoad();
    void countersOfOtherLoads();
    void loadTransactionsIndexesIds();
    void loadsRefusedInTransaction_data();
    void loadsRefusedInTransaction();
    void attributes();
    void pairsAndUserSurviveRollback();
    void commitMarksChanges();
    void idleTransactionRefused();
    void standardAccounts_data();
    void standardAccounts();
    void setAccountName();

private:
    // Owned by the test object. It is a pointer because the override has to outlive init() and
    // last until cleanup(), and it is null between runs.
    Corvani::ScopedToday *m_today = nullptr;
};

void CorvaniStorageMgrCoreTest::init()
{
    // Has to be in place before a test constructs its store, because the store takes its creation
    // date from the current day at that point.
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrCoreTest::cleanup()
{
    // Qt Test calls cleanup() after a failed check too, so the pinned date doesn't outlast a test
    // that returned early.
    delete m_today;
    m_today = nullptr;
}

void CorvaniStorageMgrCoreTest::newStore()
{
    CorvaniStorageMgr store;
    QVERIFY(!store.dirty());
    QCOMPARE(store.creationDate(), Today);
    // Unlike the creation date, the modification date stays invalid until something changes the
    // store.
    QVERIFY(!store.lastModificationDate().isValid());
    QCOMPARE(store.currentFixVersion(), 5u);
    QCOMPARE(store.fileFixVersion(), 0u);
    // The count includes the five standard accounts, whereas accountList() below leaves them out
    // and comes back empty.
    QCOMPARE(store.accountCount(), 5u);

    QList<CorvaniAccount> accounts;
    store.accountList(accounts);
    QVERIFY(accounts.isEmpty());
    QCOMPARE(store.institutionCount(), 0u);
    QVERIFY(store.payeeList().isEmpty());
    QVERIFY(store.tagList().isEmpty());
    QVERIFY(store.securityList().isEmpty());
    QVERIFY(store.currencyList().isEmpty());
    QVERIFY(store.priceList().isEmpty());
    QVERIFY(store.costCenterList().isEmpty());
    QVERIFY(store.onlineJobList().isEmpty());
    QCOMPARE(store.countReports(), 0u);
    QCOMPARE(store.countBudgets(), 0u);
    QVERIFY(store
                .scheduleList(QString(),
                              eCorvani::Schedule::Type::Any,
                              eCorvani::Schedule::Occurrence::Any,
                              eCorvani::Schedule::PaymentType::Any,
                              QDate(),
                              QDate(),
                              false)
                .isEmpty());
    QCOMPARE(store.transactionCount(), 0u);
    QVERIFY(store.pairs().isEmpty());
}

// These rows also feed idsRestoredByRollback(), so an edit here changes both tests. Transaction
// numbers are padded to a greater width than the others.
void CorvaniStorageMgrCoreTest::firstIds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("institution") << "institution"
                                 << "I000001"
                                 << "I000002";
    QTest::newRow("account") << "account"
                             << "A000001"
                             << "A000002";
    QTest::newRow("transaction") << "transaction"
                                 << "T000000000000000001"
                                 << "T000000000000000002";
    QTest::newRow("payee") << "payee"
                           << "P000001"
                           << "P000002";
    QTest::newRow("tag") << "tag"
                         << "G000001"
                         << "G000002";
    QTest::newRow("security") << "security"
                              << "E000001"
                              << "E000002";
}

// Adds one record of each of the nine other kinds before the kind under test. With a counter
// shared by all kinds, the account row would get A000010 instead of A000001.
void CorvaniStorageMgrCoreTest::firstIds()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);

    CorvaniStorageMgr store;
    store.startTransaction();
    // Each kind counts on its own.
    for (const char *other : {"institution", "account", "transaction", "payee", "tag", "security", "schedule", "report", "budget", "online job"}) {
        // The kind under test is left out here so that its own counter is still at zero when the
        // checks begin.
        if (kind != QLatin1String(other)) {
            addOne(store, QLatin1String(other));
        }
    }
    QCOMPARE(addOne(store, kind), first);
    QCOMPARE(addOne(store, kind), second);
    store.commitTransaction();
}

void CorvaniStorageMgrCoreTest::idsRestoredByRollback_data()
{
    firstIds_data();
}

// A rollback has to put back the id counter as well as the records. Otherwise the add that follows
// the first rollback would get number 3, as two numbers were used before it.
void CorvaniStorageMgrCoreTest::idsRestoredByRollback()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);

    CorvaniStorageMgr store;
    store.startTransaction();
    addOne(store, kind);
    addOne(store, kind);
    store.rollbackTransaction();
    // Five is the standard accounts alone, so in the account row this shows that both added
    // accounts are gone.
    QCOMPARE(store.accountCount(), 5u);
    QCOMPARE(store.transactionCount(), 0u);

    store.startTransaction();
    QCOMPARE(addOne(store, kind), first);
    store.commitTransaction();
    // The counter returns to its value at the start of this transaction, which is 1 after the
    // commit, not to zero. Number 2 is thus handed out, withdrawn and handed out again.
    store.startTransaction();
    QCOMPARE(addOne(store, kind), second);
    store.rollbackTransaction();
    store.startTransaction();
    QCOMPARE(addOne(store, kind), second);
    store.commitTransaction();
}

// Each row gives the account ids to load and the id that the next added account must get, which is
// one above the largest number the load recognises.
void CorvaniStorageMgrCoreTest::accountCounterFromLoad_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("next");

    // A17B has text after its digits and XA000099 has text before its prefix, so neither counts.
    // Of 5 and 12 the larger wins, and the next number is 13.
    QTest::newRow("largest well-formed number") << words("A000005 A000012 A17B XA000099") << "A000013";
    // A loaded id needn't be padded to be counted, but the new id is: 17 leads to A000018.
    QTest::newRow("short number") << words("A17") << "A000018";
    // Six digits are a minimum width, not a limit: 999999 + 1 simply grows to seven digits.
    QTest::newRow("seven digits") << words("A999999") << "A1000000";
    // The prefix is matched with regard to case, so a000050 is ignored and numbering begins at 1.
    QTest::newRow("lower-case prefix") << words("a000050") << "A000001";
    // The first number exceeds the largest unsigned 64-bit value, about 1.8e19. It is skipped
    // rather than wrapped or clamped, which leaves 3 as the largest and 4 as the next.
    QTest::newRow("number beyond 64 bits") << words("A99999999999999999999999 A000003") << "A000004";
    QTest::newRow("only standard accounts") << QStringList() << "A000001";
}

void CorvaniStorageMgrCoreTest::accountCounterFromLoad()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, next);

    CorvaniStorageMgr store;
    store.startTransaction();
    CorvaniAccount first;
    // Uses up thirty numbers before the load. The load must replace the counter even when that
    // lowers it: the row with A17 expects 18, not 31.
    for (int i = 0; i < 30; ++i) {
        store.addAccount(first);
    }
    store.commitTransaction();
    // Setting this date also clears the changed flag that the commit raised, so the check after
    // the load shows that loading doesn't raise it.
    store.setLastModificationDate(Today);

    QMap<QString, CorvaniAccount> map = accountMap(ids);
    // A load replaces the whole container, standard accounts included, so they have to be part of
    // the map or the store would lose them.
    for (const QString &standard : words("AStd::Liability AStd::Asset AStd::Expense AStd::Income AStd::Equity")) {
        map.insert(standard, CorvaniAccount(standard, CorvaniAccount()));
    }
    store.loadAccounts(map);
    QCOMPARE(store.accountCount(), unsigned(map.size()));
    QVERIFY(!store.dirty());

    store.startTransaction();
    CorvaniAccount account;
    store.addAccount(account);
    QCOMPARE(account.id(), next);
    store.commitTransaction();
}

// Runs the loads of the remaining containers and checks how each sets its counter, then adds
// records to read the resulting ids.
void CorvaniStorageMgrCoreTest::countersOfOtherLoads()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    // Brings the payee and security counters to 3, so that the loads below have a non-zero value
    // to replace.
    for (int i = 0; i < 3; ++i) {
        addOne(store, QStringLiteral("payee"));
        addOne(store, QStringLiteral("security"));
    }
    store.commitTransaction();

    // An empty load starts the count again.
    store.loadPayees({});
    // The counter follows the records' ids, not the keys.
    QMap<QString, CorvaniTag> tags;
    // The key is x but the record's id is G000041, so the next tag must be G000042.
    tags.insert(QStringLiteral("x"), CorvaniTag(QStringLiteral("G000041"), CorvaniTag()));
    store.loadTags(tags);
    // Currencies and prices have no counter and leave the others alone.
    QMap<QString, CorvaniSecurity> currencies;
    currencies.insert(QStringLiteral("E000099"), CorvaniSecurity(QStringLiteral("E000099"), CorvaniSecurity()));
    store.loadCurrencies(currencies);
    store.loadPrices({});
    QCOMPARE(store.currencyList().size(), 1);

    QMap<QString, CorvaniCostCenter> centres;
    centres.insert(QStringLiteral("C000007"), CorvaniCostCenter(QStringLiteral("C000007"), CorvaniCostCenter()));
    store.loadCostCenters(centres);
    // addOne() has no branch for cost centres, so the counter is read from the private data. It
    // holds the largest number loaded, 7, and not the next one to hand out.
    QCOMPARE(CorvaniStorageMgrPrivate::get(&store)->costCenterSeq, quint64(7));

    QMap<QString, CorvaniSchedule> schedules;
    schedules.insert(QStringLiteral("SCH000011"), CorvaniSchedule(QStringLiteral("SCH000011"), CorvaniSchedule()));
    store.loadSchedules(schedules);
    QMap<QString, CorvaniReport> reports;
    reports.insert(QStringLiteral("R000012"), CorvaniReport(QStringLiteral("R000012"), CorvaniReport()));
    store.loadReports(reports);
    QMap<QString, CorvaniBudget> budgets;
    budgets.insert(QStringLiteral("B000013"), CorvaniBudget(QStringLiteral("B000013"), CorvaniBudget()));
    store.loadBudgets(budgets);
    QMap<QString, onlineJob> jobs;
    jobs.insert(QStringLiteral("O000014"), onlineJob(QStringLiteral("O000014"), onlineJob()));
    store.loadOnlineJobs(jobs);
    QMap<QString, CorvaniInstitution> institutions;
    institutions.insert(QStringLiteral("I000015"), CorvaniInstitution(QStringLiteral("I000015"), CorvaniInstitution()));
    store.loadInstitutions(institutions);
    QMap<QString, CorvaniSecurity> securities;
    securities.insert(QStringLiteral("E000016"), CorvaniSecurity(QStringLiteral("E000016"), CorvaniSecurity()));
    store.loadSecurities(securities);

    store.startTransaction();
    QCOMPARE(addOne(store, QStringLiteral("schedule")), QStringLiteral("SCH000012"));
    QCOMPARE(addOne(store, QStringLiteral("report")), QStringLiteral("R000013"));
    QCOMPARE(addOne(store, QStringLiteral("budget")), QStringLiteral("B000014"));
    QCOMPARE(addOne(store, QStringLiteral("online job")), QStringLiteral("O000015"));
    QCOMPARE(addOne(store, QStringLiteral("institution")), QStringLiteral("I000016"));
    // Three payees were added and committed earlier, yet numbering starts at 1 again because the
    // empty load reset the counter.
    QCOMPARE(addOne(store, QStringLiteral("payee")), QStringLiteral("P000001"));
    QCOMPARE(addOne(store, QStringLiteral("tag")), QStringLiteral("G000042"));
    QCOMPARE(addOne(store, QStringLiteral("security")), QStringLiteral("E000017"));
    store.commitTransaction();
    QVERIFY(!store.pairs().contains(QStringLiteral("x")));
}

// Transactions are keyed by their sort key, not by id, so a load has to build a separate index
// before a transaction can be found by its id.
void CorvaniStorageMgrCoreTest::loadTransactionsIndexesIds()
{
    CorvaniStorageMgr store;
    QMap<QString, CorvaniTransaction> map;
    for (const char *id : {"T000000000000000007", "T12"}) {
        CorvaniTransaction t(QLatin1String(id), transaction(Today, {}));
        map.insert(t.uniqueSortKey(), t);
    }
    store.loadTransactions(map);
    QCOMPARE(store.transactionCount(), 2u);
    // Looks up by id although the map passed in was keyed differently, and the short id is found
    // exactly as it was written.
    QCOMPARE(store.transaction(QStringLiteral("T12")).id(), QStringLiteral("T12"));
    QVERIFY(store.isDuplicateTransaction(QStringLiteral("T000000000000000007")));

    store.startTransaction();
    // The counter follows the numeric value, not text order: of 7 and 12 the larger is 12, so the
    // next is 13, padded to full width.
    QCOMPARE(addOne(store, QStringLiteral("transaction")), QStringLiteral("T000000000000000013"));
    store.commitTransaction();
}

void CorvaniStorageMgrCoreTest::loadsRefusedInTransaction_data()
{
    QTest::addColumn<int>("which");
    // The position of a name is the case number in the switch of loadsRefusedInTransaction(), so
    // both must keep the same order. The last, "budgets", is number 11 and reaches the default
    // branch.
    const char *names[] =
        {"accounts", "transactions", "institutions", "payees", "tags", "securities", "currencies", "prices", "online jobs", "schedules", "reports", "budgets"};
    for (int i = 0; i < int(sizeof(names) / sizeof(names[0])); ++i) {
        QTest::newRow(names[i]) << i;
    }
}

void CorvaniStorageMgrCoreTest::loadsRefusedInTransaction()
{
    QFETCH(int, which);
    CorvaniStorageMgr store;
    store.startTransaction();
    // Captures the error text of the refused load, so one comparison after the switch serves all
    // twelve containers.
    const QString message = failure([&] {
        switch (which) {
        case 0:
            store.loadAccounts({});
            break;
        case 1:
            store.loadTransactions({});
            break;
        case 2:
            store.loadInstitutions({});
            break;
        case 3:
            store.loadPayees({});
            break;
        case 4:
            store.loadTags({});
            break;
        case 5:
            store.loadSecurities({});
            break;
        case 6:
            store.loadCurrencies({});
            break;
        case 7:
            store.loadPrices({});
            break;
        case 8:
            store.loadOnlineJobs({});
            break;
        case 9:
            store.loadSchedules({});
            break;
        case 10:
            store.loadReports({});
            break;
        default:
            store.loadBudgets({});
        }
    });
    QCOMPARE(message, QStringLiteral("Cannot assign whole container during transaction"));
    // In the accounts row, an empty load that went through would have removed the five standard
    // accounts. The unchanged count shows that the refusal came before the container was replaced.
    QCOMPARE(store.accountCount(), 5u);

    // Cost centres are never journaled, so they load at any time.
    QMap<QString, CorvaniCostCenter> centres;
    centres.insert(QStringLiteral("C000001"), CorvaniCostCenter(QStringLiteral("C000001"), CorvaniCostCenter()));
    store.loadCostCenters(centres);
    QCOMPARE(store.costCenterList().size(), 1);
    // The commit reports no change: the refused load left nothing in the journal, and neither did
    // the cost centre load.
    QVERIFY(!store.commitTransaction());
}

void CorvaniStorageMgrCoreTest::attributes()
{
    CorvaniStorageMgr store;
    // Setting the file fix version and closing the store are the two calls here that leave the
    // changed flag alone.
    store.setFileFixVersion(3);
    QCOMPARE(store.fileFixVersion(), 3u);
    QVERIFY(!store.dirty());
    store.close();
    QVERIFY(!store.dirty());

    // Key-value pairs can be set without a transaction. The call itself raises the changed flag
    // and moves the modification date to the current day.
    store.setValue(QStringLiteral("zvk-id"), QStringLiteral("x"));
    QVERIFY(store.dirty());
    QCOMPARE(store.lastModificationDate(), Today);
    QCOMPARE(store.value(QStringLiteral("zvk-id")), QStringLiteral("x"));

    const QDate saved(2020, 1, 2);
    // Stores the given date and clears the flag in one go. The other tests use this call to return
    // a store to an unchanged state.
    store.setLastModificationDate(saved);
    QVERIFY(!store.dirty());
    QCOMPARE(store.lastModificationDate(), saved);

    // Raises the flag only. The modification date keeps its saved value, unlike with the setters
    // tried below.
    store.setDirty();
    QVERIFY(store.dirty());
    QCOMPARE(store.lastModificationDate(), saved);

    for (int step = 0; step < 4; ++step) {
        // Resets flag and date before each setter. Without this, the flag left by the previous
        // step would satisfy the checks at the end of the loop.
        store.setLastModificationDate(saved);
        switch (step) {
        case 0:
            store.deletePair(QStringLiteral("zvk-id"));
            QVERIFY(store.value(QStringLiteral("zvk-id")).isEmpty());
            break;
        case 1:
            store.setPairs({{QStringLiteral("a"), QStringLiteral("b")}});
            QCOMPARE(store.value(QStringLiteral("a")), QStringLiteral("b"));
            break;
        case 2: {
            CorvaniPayee user;
            user.setName(QStringLiteral("Owner"));
            store.setUser(user);
            QCOMPARE(store.user().name(), QStringLiteral("Owner"));
            break;
        }
        default:
            store.setCreationDate(saved);
            QCOMPARE(store.creationDate(), saved);
        }
        // Prints the step number on failure, since the four setters share this check.
        QVERIFY2(store.dirty(), qPrintable(QString::number(step)));
        QCOMPARE(store.lastModificationDate(), Today);
    }
}

// Pairs and the user are written directly instead of through the journal, so a rollback neither
// undoes their values nor clears the flag they raised.
void CorvaniStorageMgrCoreTest::pairsAndUserSurviveRollback()
{
    CorvaniStorageMgr store;
    store.setLastModificationDate(QDate(2020, 1, 1));
    store.startTransaction();
    store.setValue(QStringLiteral("k"), QStringLiteral("v"));
    CorvaniPayee user;
    user.setName(QStringLiteral("Owner"));
    store.setUser(user);
    store.rollbackTransaction();
    QCOMPARE(store.value(QStringLiteral("k")), QStringLiteral("v"));
    QCOMPARE(store.user().name(), QStringLiteral("Owner"));
    QVERIFY(store.dirty());

    // A commit does not count them as a change.
    store.setLastModificationDate(QDate(2020, 1, 1));
    store.startTransaction();
    store.setValue(QStringLiteral("k"), QStringLiteral("w"));
    // setValue() has just raised the flag, so it is cleared while the transaction is still open.
    // Only the commit could raise it again, and with an empty journal it doesn't.
    store.setLastModificationDate(QDate(2020, 1, 1));
    QVERIFY(!store.commitTransaction());
    QVERIFY(!store.dirty());
}

// commitTransaction() returns whether the journal held a change, and only then sets the flag and
// the modification date. An empty transaction returns false and leaves the date invalid.
void CorvaniStorageMgrCoreTest::commitMarksChanges()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    QVERIFY(!store.commitTransaction());
    QVERIFY(!store.dirty());
    QVERIFY(!store.lastModificationDate().isValid());

    store.startTransaction();
    addOne(store, QStringLiteral("payee"));
    QVERIFY(store.commitTransaction());
    QVERIFY(store.dirty());
    QCOMPARE(store.lastModificationDate(), Today);

    // A rollback leaves the flag and the date as they were.
    store.setLastModificationDate(QDate(2020, 1, 1));
    store.startTransaction();
    addOne(store, QStringLiteral("tag"));
    store.rollbackTransaction();
    QVERIFY(!store.dirty());
    QCOMPARE(store.lastModificationDate(), QDate(2020, 1, 1));
    QVERIFY(store.tagList().isEmpty());

    // Two starts leave two markers, which count as a change.
    store.startTransaction();
    store.startTransaction();
    QVERIFY(store.commitTransaction());
    QVERIFY(store.dirty());
}

// Commit, rollback and add each need an open transaction and report its absence with their own
// message. The refused add must leave no payee behind.
void CorvaniStorageMgrCoreTest::idleTransactionRefused()
{
    CorvaniStorageMgr store;
    QCOMPARE(failure([&] {
                 store.commitTransaction();
             }),
             QStringLiteral("No transaction started to commit changes"));
    QCOMPARE(failure([&] {
                 store.rollbackTransaction();
             }),
             QStringLiteral("No transaction started to rollback changes"));
    QCOMPARE(failure([&] {
                 addOne(store, QStringLiteral("payee"));
             }),
             QStringLiteral("No transaction started to insert new element into container"));
    QVERIFY(store.payeeList().isEmpty());
}

void CorvaniStorageMgrCoreTest::standardAccounts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Type>("type");
    QTest::newRow("liability") << "AStd::Liability"
                               << "Liability" << Type::Liability;
    QTest::newRow("asset") << "AStd::Asset"
                           << "Asset" << Type::Asset;
    QTest::newRow("expense") << "AStd::Expense"
                             << "Expense" << Type::Expense;
    QTest::newRow("income") << "AStd::Income"
                            << "Income" << Type::Income;
    QTest::newRow("equity") << "AStd::Equity"
                            << "Equity" << Type::Equity;
}

void CorvaniStorageMgrCoreTest::standardAccounts()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(Type, type);

    CorvaniStorageMgr store;
    QVERIFY(store.isStandardAccount(id));
    const CorvaniAccount account = store.account(id);
    QCOMPARE(account.id(), id);
    QCOMPARE(account.name(), name);
    QCOMPARE(account.accountType(), type);
    // The standard accounts are the roots of the account tree, so they have no parent, and a new
    // store gives them no currency either.
    QVERIFY(account.parentAccountId().isEmpty());
    QVERIFY(account.currencyId().isEmpty());

    // Picks the getter that belongs to the row's type. Equity is the fallback, so a row with a
    // further type would be compared with equity().
    const CorvaniAccount byGetter = type == Type::Liability ? store.liability()
        : type == Type::Asset                               ? store.asset()
        : type == Type::Expense                             ? store.expense()
        : type == Type::Income                              ? store.income()
                                                            : store.equity();
    QCOMPARE(byGetter.id(), id);

    QVERIFY(!store.isStandardAccount(QString()));
    // Ids are compared with regard to case: astd::asset is not a standard account. An empty id and
    // an ordinary account id are refused too.
    QVERIFY(!store.isStandardAccount(id.toLower()));
    QVERIFY(!store.isStandardAccount(QStringLiteral("A000001")));
}

// Covers the rename of a standard account: it needs a transaction, is undone by a rollback, and is
// refused for ordinary or absent accounts.
void CorvaniStorageMgrCoreTest::setAccountName()
{
    CorvaniStorageMgr store;
    QCOMPARE(failure([&] {
                 store.setAccountName(QStringLiteral("AStd::Asset"), QStringLiteral("x"));
             }),
             QStringLiteral("No transaction started to modify element in container"));

    store.startTransaction();
    store.setAccountName(QStringLiteral("AStd::Asset"), QStringLiteral("Vermögen"));
    QCOMPARE(store.asset().name(), QStringLiteral("Vermögen"));
    CorvaniAccount account;
    // Creates an ordinary account, whose id exists in the store, so the refusal below is about the
    // kind of account and not about an unknown id.
    store.addAccount(account);
    QCOMPARE(failure([&] {
                 store.setAccountName(account.id(), QStringLiteral("x"));
             }),
             QStringLiteral("Only standard accounts can be modified using setAccountName()"));
    // Restores the original name and also ends the transaction, which the load below requires.
    store.rollbackTransaction();
    QCOMPARE(store.asset().name(), QStringLiteral("Asset"));

    // After a load that left a standard account out.
    store.loadAccounts({});
    store.startTransaction();
    // The id still counts as a standard one, so the call gets past that check and fails on the
    // lookup instead, with a different message from the one above.
    QCOMPARE(failure([&] {
                 store.setAccountName(QStringLiteral("AStd::Asset"), QStringLiteral("x"));
             }),
             QStringLiteral("Unknown account id 'AStd::Asset'"));
    store.rollbackTransaction();
}

// Generates a main() with a core application only, so the tests run without a display. The include
// after it brings in the meta-object code, needed because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(CorvaniStorageMgrCoreTest)

#include "corvanistoragemgrcoretest.moc"
