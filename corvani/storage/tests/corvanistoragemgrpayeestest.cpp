/*
 * Checks how the storage manager looks up, adds, renames and removes payees and tags, how it loads
 * cost centers, and how it tells whether an object is still in use. Payees and tags share their
 * tests: a data row sets a flag, and a small adapter sends each call to the payee or the tag side
 * of the store. Most changes run between startTransaction() and a commit or rollback, after which
 * names, counts and ids are read back. Errors are compared as text, through failure(). Some tests
 * also read the private journals of the store, which its public calls do not show. The date is
 * pinned around each test, so nothing depends on the day of the run.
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
#include "storagereference.h"

#include "storagefixture.h"
#include "storagetestutils.h"

#include <QBitArray>
#include <QTest>

using namespace StorageTest;
using Type = eCorvani::Account::Type;

namespace
{
// Serves both as the pinned current day and as the date of the transactions, schedules and prices
// made here, so none of them lies in the past or the future.
const QDate Today(2024, 3, 15);

// The payee and tag operations, so that both kinds run through one test.
struct Kind {
    // True sends each call to the tag side of the store, false to the payee side.
    bool tags;
    // A reference, so the store must outlive the adapter. The methods can be const and still
    // change the store, as constness does not reach through a reference.
    CorvaniStorageMgr &store;

    // Returns the id read from the record after the call, since the store writes the id it chose
    // into the record it is given. The id passed in is only a proposal: addModifyRollback() shows
    // that it is not kept.
    QString add(const QString &name, const QString &id = QString()) const
    {
        if (tags) {
            CorvaniTag tag(id);
            tag.setName(name);
            store.addTag(tag);
            return tag.id();
        }
        CorvaniPayee payee(id);
        payee.setName(name);
        store.addPayee(payee);
        return payee.id();
    }
    QString name(const QString &id) const
    {
        return tags ? store.tag(id).name() : store.payee(id).name();
    }
    QString byName(const QString &name) const
    {
        return tags ? store.tagByName(name).id() : store.payeeByName(name).id();
    }
    void rename(const QString &id, const QString &name) const
    {
        if (tags) {
            // Built from an empty record and not from the stored one, so apart from the id and the
            // new name the store receives default values.
            CorvaniTag tag(id, CorvaniTag());
            tag.setName(name);
            store.modifyTag(tag);
        } else {
            CorvaniPayee payee(id, CorvaniPayee());
            payee.setName(name);
            store.modifyPayee(payee);
        }
    }
    void remove(const QString &id) const
    {
        if (tags) {
            // Only the id is filled in, so the removal has to find the record by id alone.
            store.removeTag(CorvaniTag(id));
        } else {
            store.removePayee(CorvaniPayee(id));
        }
    }
    int count() const
    {
        return tags ? store.tagList().size() : store.payeeList().size();
    }
    // A split that refers to the record.
    CorvaniSplit referringSplit(const QString &accountId, const QString &id) const
    {
        // The amount is 1, so callers that want a balanced transaction pair it with a split of -1.
        CorvaniSplit s = split(accountId, CorvaniMoney(1));
        if (tags) {
            s.setTagIdList({id});
        } else {
            s.setPayeeId(id);
        }
        return s;
    }
    // Gives a pattern and not a finished message: the caller puts the id or the name it searched
    // for in place of %1, because both kinds of failed lookup share the wording.
    QString unknown() const
    {
        return tags ? QStringLiteral("Unknown tag '%1'") : QStringLiteral("Unknown payee '%1'");
    }
    // Here %1 stands for the kind of record that still refers to the payee or tag, such as
    // "transaction" or "schedule".
    QString referenced() const
    {
        return tags ? QStringLiteral("Cannot remove tag that is still referenced to a %1")
                    : QStringLiteral("Cannot remove payee that is still referenced to a %1");
    }
};

// Builds a monthly bill that starts today and has no end date. The caller's split goes first in
// its transaction, which is how a reference to a payee or tag gets into a schedule.
CorvaniSchedule scheduleWith(const CorvaniSplit &first, const QString &otherAccount)
{
    CorvaniSchedule schedule(QStringLiteral("Rent"),
                             eCorvani::Schedule::Type::Bill,
                             eCorvani::Schedule::Occurrence::Monthly,
                             1,
                             eCorvani::Schedule::PaymentType::DirectDebit,
                             Today,
                             QDate(),
                             false,
                             false);
    // The second split is -1 and balances a first split of 1, the amount that both callers use.
    schedule.setTransaction(transaction(Today, {first, split(otherAccount, CorvaniMoney(-1))}));
    return schedule;
}

// Makes a budget that refers to the given id. The id need not belong to an account: the tests also
// pass payee, tag and currency ids to see how the store treats a budget that mentions them.
CorvaniBudget budgetOn(const QString &accountId)
{
    CorvaniBudget budget;
    budget.setName(QStringLiteral("Budget"));
    CorvaniBudget::AccountGroup group;
    group.setId(accountId);
    group.setBudgetLevel(eCorvani::Budget::Level::Monthly);
    CorvaniBudget::PeriodGroup period;
    period.setStartDate(QDate(2024, 1, 1));
    period.setAmount(CorvaniMoney(50));
    // The period is stored under its own start date, so key and content agree.
    group.addPeriod(period.startDate(), period);
    budget.setAccount(group, accountId);
    return budget;
}
}

class CorvaniStorageMgrPayeesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void kinds_data();
    void lookupsAndNames();
    void lookupsAndNames_data()
    {
        kinds_data();
    }
    void addModifyRollback();
    void addModifyRollback_data()
    {
        kinds_data();
    }
    void removeRefusedWhileReferenced();
    void removeRefusedWhileReferenced_data();
    void removeRestoresReportsAndBudgets();
    void removeRestoresReportsAndBudgets_data()
    {
        kinds_data();
    }
    void costCenters();
    void isReferenced_data();
    void isReferenced();
    void isReferencedMasks();

private:
    // A pointer, because the pinned date has to last from init() to cleanup(), across the test
    // function between them.
    Corvani::ScopedToday *m_today = nullptr;
};

// Qt Test calls this before each test function and again for each of its data rows, so no row
// inherits the date object of another.
void CorvaniStorageMgrPayeesTest::init()
{
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrPayeesTest::cleanup()
{
    delete m_today;
    // Cleared so that no dangling pointer stays behind between two tests.
    m_today = nullptr;
}

// Qt Test does not run slots whose names end in _data as tests. This one is the common table that
// other _data slots call.
void CorvaniStorageMgrPayeesTest::kinds_data()
{
    QTest::addColumn<bool>("tags");
    QTest::newRow("payees") << false;
    QTest::newRow("tags") << true;
}

// Loads three records in one go, without a storage transaction, then checks lookups by name and id
// and the number given to the next new record.
void CorvaniStorageMgrPayeesTest::lookupsAndNames()
{
    QFETCH(bool, tags);
    CorvaniStorageMgr store;
    const Kind kind{tags, store};
    // Tag ids start with G and payee ids with P, and this letter goes in front of every id that
    // both kinds check in common.
    const QString prefix = tags ? QStringLiteral("G") : QStringLiteral("P");

    // Ids of seven digits come before larger six-digit ones in text order.
    if (tags) {
        QMap<QString, CorvaniTag> map;
        for (const QString &id : QStringList{prefix + QStringLiteral("999999"), prefix + QStringLiteral("1000000")}) {
            CorvaniTag tag(id, CorvaniTag());
            tag.setName(QStringLiteral("Twin"));
            map.insert(id, tag);
        }
        map.insert(QStringLiteral("G5"), CorvaniTag(QStringLiteral("G5"), CorvaniTag()));
        store.loadTags(map);
    } else {
        QMap<QString, CorvaniPayee> map;
        for (const QString &id : QStringList{prefix + QStringLiteral("999999"), prefix + QStringLiteral("1000000")}) {
            CorvaniPayee payee(id, CorvaniPayee());
            payee.setName(QStringLiteral("Twin"));
            map.insert(id, payee);
        }
        map.insert(QStringLiteral("P5"), CorvaniPayee(QStringLiteral("P5"), CorvaniPayee()));
        store.loadPayees(map);
    }
    // Two records share the name, and the one whose id comes first in text order wins: P1000000
    // sorts before P999999, because '1' is less than '9'.
    QCOMPARE(kind.byName(QStringLiteral("Twin")), prefix + QStringLiteral("1000000"));
    // The empty name gives the null record, even though one is stored with it.
    QVERIFY(kind.byName(QString()).isEmpty());
    // Names are matched with regard to case, so "twin" does not find "Twin".
    QCOMPARE(failure([&] {
                 kind.byName(QStringLiteral("twin"));
             }),
             kind.unknown().arg(QStringLiteral("twin")));
    // An empty id is an error, in contrast to the empty name above, which gives a null record.
    QCOMPARE(failure([&] {
                 kind.name(QString());
             }),
             kind.unknown().arg(QString()));
    QCOMPARE(failure([&] {
                 // "P1" is the beginning of "P1000000" but not an id of its own, so a lookup that
                 // accepted partial matches would fail here.
                 kind.name(prefix + QStringLiteral("1"));
             }),
             kind.unknown().arg(prefix + QStringLiteral("1")));
    QCOMPARE(kind.count(), 3);

    store.startTransaction();
    // The next number follows the highest one by value, not the last key in text order. The last
    // key is P999999, and counting on from it would give P1000000, which is taken.
    QCOMPARE(kind.add(QStringLiteral("New")), prefix + QStringLiteral("1000001"));
    store.commitTransaction();
}

// Runs one record through adding, renaming and removal, and checks that a rollback brings back the
// records and the id counter alike.
void CorvaniStorageMgrPayeesTest::addModifyRollback()
{
    QFETCH(bool, tags);
    CorvaniStorageMgr store;
    const Kind kind{tags, store};
    const QString prefix = tags ? QStringLiteral("G") : QStringLiteral("P");

    store.startTransaction();
    // The proposed number 42 is ignored: the store counts from its own counter, which starts at 1
    // in a new store.
    const QString first = kind.add(QStringLiteral("First"), prefix + QStringLiteral("000042"));
    QCOMPARE(first, prefix + QStringLiteral("000001"));
    QCOMPARE(kind.name(first), QStringLiteral("First"));
    store.commitTransaction();

    store.startTransaction();
    kind.rename(first, QStringLiteral("Renamed"));
    QCOMPARE(kind.name(first), QStringLiteral("Renamed"));
    QCOMPARE(failure([&] {
                 // A refused change does not end the storage transaction; the calls below go on in
                 // the same one.
                 kind.rename(prefix + QStringLiteral("000009"), QStringLiteral("x"));
             }),
             kind.unknown().arg(prefix + QStringLiteral("000009")));
    kind.add(QStringLiteral("Second"));
    kind.remove(first);
    // The second removal must already see the first, although nothing has been committed yet.
    QCOMPARE(failure([&] {
                 kind.remove(first);
             }),
             kind.unknown().arg(first));
    store.rollbackTransaction();
    // The rename and the removal are both undone, so the name is the one from before the
    // transaction, not "Renamed".
    QCOMPARE(kind.name(first), QStringLiteral("First"));
    QCOMPARE(kind.count(), 1);

    store.startTransaction();
    // The id counter was rolled back too. The discarded record had used up a number, yet the new
    // one gets 2 and not 3.
    QCOMPARE(kind.add(QStringLiteral("Second")), prefix + QStringLiteral("000002"));
    store.commitTransaction();
}

// Covers each kind with a transaction, a schedule, or both as referrer. The rows with both settle
// which referrer the error message names.
void CorvaniStorageMgrPayeesTest::removeRefusedWhileReferenced_data()
{
    QTest::addColumn<bool>("tags");
    QTest::addColumn<bool>("byTransaction");
    QTest::addColumn<bool>("bySchedule");
    QTest::newRow("payee, transaction") << false << true << false;
    QTest::newRow("payee, schedule") << false << false << true;
    QTest::newRow("payee, both") << false << true << true;
    QTest::newRow("tag, transaction") << true << true << false;
    QTest::newRow("tag, schedule") << true << false << true;
    QTest::newRow("tag, both") << true << true << true;
}

void CorvaniStorageMgrPayeesTest::removeRefusedWhileReferenced()
{
    QFETCH(bool, tags);
    QFETCH(bool, byTransaction);
    QFETCH(bool, bySchedule);

    StorageFixture fixture;
    CorvaniStorageMgr &store = *fixture.storage();
    const Kind kind{tags, store};
    store.startTransaction();
    const QString giro = addAccount(store, QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset")).id();
    const QString id = kind.add(QStringLiteral("Referred"));
    if (byTransaction) {
        // The splits of 1 and -1 add up to zero, and the first one carries the reference to the
        // payee or tag.
        CorvaniTransaction t = transaction(Today, {kind.referringSplit(giro, id), split(QStringLiteral("AStd::Equity"), CorvaniMoney(-1))});
        store.addTransaction(t);
    }
    if (bySchedule) {
        CorvaniSchedule schedule = scheduleWith(kind.referringSplit(giro, id), QStringLiteral("AStd::Equity"));
        store.addSchedule(schedule);
    }
    // Other kinds of record do not keep it.
    CorvaniBudget budget = budgetOn(id);
    store.addBudget(budget);
    store.commitTransaction();

    store.startTransaction();
    // When both refer to the record, the message names the transaction, so transactions take
    // precedence over schedules.
    QCOMPARE(failure([&] {
                 kind.remove(id);
             }),
             kind.referenced().arg(byTransaction ? QStringLiteral("transaction") : QStringLiteral("schedule")));
    // Commit returns false when nothing was changed, which shows that the refused removal left no
    // trace in the journals.
    QVERIFY(!store.commitTransaction());
    QCOMPARE(kind.count(), 1);
}

// A payee or tag that only reports and budgets mention can be removed: the store takes the id out
// of them in the same transaction, and a rollback must put it back.
void CorvaniStorageMgrPayeesTest::removeRestoresReportsAndBudgets()
{
    QFETCH(bool, tags);
    CorvaniStorageMgr store;
    const Kind kind{tags, store};
    store.startTransaction();
    const QString id = kind.add(QStringLiteral("Gone"));
    CorvaniBudget one = budgetOn(id);
    store.addBudget(one);
    // A second budget on another id, to see that removing the record leaves foreign references
    // alone.
    CorvaniBudget two = budgetOn(QStringLiteral("A000001"));
    store.addBudget(two);
    QStringList reports;
    for (int i = 0; i < 3; ++i) {
        CorvaniReport report;
        // Only the first report mentions the id. The other two are there to be counted as stored
        // again.
        if (i == 0) {
            tags ? report.addTag(id) : report.addPayee(id);
        }
        store.addReport(report);
        reports << report.id();
    }
    store.commitTransaction();
    store.setLastModificationDate(QDate(2020, 1, 1));

    store.startTransaction();
    kind.remove(id);
    const auto *d = CorvaniStorageMgrPrivate::get(&store);
    // Every report and budget is stored again, also those without the id:
    // five modifications and one removal.
    QCOMPARE(d->reports.journalSize(), 1 + 3);
    QCOMPARE(d->budgets.journalSize(), 1 + 2);
    QCOMPARE(tags ? d->tags.journalSize() : d->payees.journalSize(), 1 + 1);
    // Nothing touched the accounts, yet their journal has size 1. That is the base entry which the
    // sums above start from: 4 for reports, 3 for budgets and 2 for the removed record's own kind.
    QCOMPARE(d->accounts.journalSize(), 1);
    const CorvaniReport stripped = store.report(reports.first());
    QVERIFY(!(tags ? stripped.includesTag(id) : stripped.includesPayee(id)));
    QVERIFY(!store.budget(one.id()).hasReferenceTo(id));
    QVERIFY(store.budget(two.id()).hasReferenceTo(QStringLiteral("A000001")));
    store.rollbackTransaction();
    QVERIFY(store.budget(one.id()).hasReferenceTo(id));
    const CorvaniReport restored = store.report(reports.first());
    QVERIFY(tags ? restored.includesTag(id) : restored.includesPayee(id));

    // Even when no budget held the id, the commit reports a change.
    store.startTransaction();
    // Points the first stored budget at another id, so that no budget refers to the payee or tag
    // when it is removed again below.
    one = budgetOn(QStringLiteral("A000002"));
    // budgetOn() gives a budget without a stored id, so it is rebuilt under the id of the existing
    // one before it can be modified.
    one = CorvaniBudget(store.budgetList().first().id(), one);
    store.modifyBudget(one);
    store.commitTransaction();
    store.setLastModificationDate(QDate(2020, 1, 1));
    store.startTransaction();
    kind.remove(id);
    QVERIFY(store.commitTransaction());
    QVERIFY(store.dirty());
}

void CorvaniStorageMgrPayeesTest::costCenters()
{
    CorvaniStorageMgr store;
    QMap<QString, CorvaniCostCenter> map;
    // Given in reverse order, so the check on the first list entry below shows that the list comes
    // sorted by id.
    for (const char *id : {"C000002", "C000001"}) {
        const QString centreId = QString::fromLatin1(id);
        CorvaniCostCenter centre(centreId, CorvaniCostCenter{});
        // The lower-case name differs from the id, so a lookup that returned the id as the name
        // would be noticed.
        centre.setName(centreId.toLower());
        map.insert(centre.id(), centre);
    }
    store.loadCostCenters(map);
    QCOMPARE(store.costCenter(QStringLiteral("C000002")).name(), QStringLiteral("c000002"));
    QCOMPARE(store.costCenterList().size(), 2);
    QCOMPARE(store.costCenterList().first().id(), QStringLiteral("C000001"));
    QCOMPARE(failure([&] {
                 store.costCenter(QStringLiteral("C9"));
             }),
             QStringLiteral("Invalid cost center id 'C9'"));

    // A storage transaction leaves them out of its journal.
    store.startTransaction();
    QVERIFY(!CorvaniStorageMgrPrivate::get(&store)->costCenters.inTransaction());
    store.rollbackTransaction();
}

// The text selects the branch that creates the referrer, and the number is the mask bit that must
// hide it. Both price rows use the same bit, one for each side of a currency pair.
void CorvaniStorageMgrPayeesTest::isReferenced_data()
{
    QTest::addColumn<QString>("referrer");
    QTest::addColumn<int>("bit");
    QTest::newRow("transaction") << "transaction" << int(StorageReference::Transaction);
    QTest::newRow("account") << "account" << int(StorageReference::Account);
    QTest::newRow("budget") << "budget" << int(StorageReference::Budget);
    QTest::newRow("schedule") << "schedule" << int(StorageReference::Schedule);
    QTest::newRow("security") << "security" << int(StorageReference::Security);
    QTest::newRow("currency") << "currency" << int(StorageReference::Currency);
    QTest::newRow("price, from") << "price from" << int(StorageReference::Price);
    QTest::newRow("price, to") << "price to" << int(StorageReference::Price);
}

// Makes exactly one record refer to a currency, then checks that the currency counts as referenced
// until the bit of that record's kind is set in the mask.
void CorvaniStorageMgrPayeesTest::isReferenced()
{
    QFETCH(QString, referrer);
    QFETCH(int, bit);

    StorageFixture fixture;
    CorvaniStorageMgr &store = *fixture.storage();
    const CorvaniSecurity target(QStringLiteral("XTG"), QStringLiteral("Target"), QString(), 100, 100, 4);
    store.startTransaction();
    store.addCurrency(target);
    const QString giro = addAccount(store, QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset")).id();
    if (referrer == QLatin1String("transaction")) {
        CorvaniTransaction t = transaction(Today, {split(giro, CorvaniMoney(1))});
        t.setCommodity(target.id());
        store.addTransaction(t);
    } else if (referrer == QLatin1String("account")) {
        // The account is changed as a copy and has no effect on the store until modifyAccount()
        // hands it back.
        CorvaniAccount account = store.account(giro);
        account.setCurrencyId(target.id());
        store.modifyAccount(account);
    } else if (referrer == QLatin1String("budget")) {
        CorvaniBudget budget = budgetOn(target.id());
        store.addBudget(budget);
    } else if (referrer == QLatin1String("schedule")) {
        CorvaniSchedule schedule = scheduleWith(split(giro, CorvaniMoney(1)), QStringLiteral("AStd::Equity"));
        // The template transaction is a copy too, so it has to be put back into the schedule
        // before the schedule is added.
        CorvaniTransaction t = schedule.transaction();
        t.setCommodity(target.id());
        schedule.setTransaction(t);
        store.addSchedule(schedule);
    } else if (referrer == QLatin1String("security")) {
        CorvaniSecurity stock;
        stock.setTradingCurrency(target.id());
        store.addSecurity(stock);
    } else if (referrer == QLatin1String("currency")) {
        CorvaniSecurity other(QStringLiteral("XOT"), QStringLiteral("Other"), QString(), 100, 100, 4);
        other.setTradingCurrency(target.id());
        store.addCurrency(other);
    } else {
        // This branch serves both price rows: the target stands on the side named by the row, and
        // XOT fills the other side.
        const bool from = referrer.endsWith(QLatin1String("from"));
        store.addPrice(CorvaniPrice(from ? target.id() : QStringLiteral("XOT"), from ? QStringLiteral("XOT") : target.id(), Today, CorvaniMoney(2), QString()));
    }
    store.commitTransaction();

    // A clear bit means that this kind of record is searched, a set bit that it is skipped. All
    // bits start clear.
    QBitArray mask(int(StorageReference::Count));
    // The target itself is a currency; it does not refer to itself.
    mask.setBit(int(StorageReference::Currency), referrer != QLatin1String("currency"));
    QVERIFY(store.isReferenced(target, mask));
    // With the bit of the referrer's kind set as well, the answer must turn to false. In the
    // budget row the mask then skips Budget and Currency, and no other kind may claim a reference.
    mask.setBit(bit);
    QVERIFY(!store.isReferenced(target, mask));
    // A short mask counts its missing bits as clear.
    QVERIFY(store.isReferenced(target, QBitArray()));

    if (referrer.startsWith(QLatin1String("price"))) {
        // A pair whose last price is gone is no reference.
        store.startTransaction();
        const CorvaniPrice price = store.priceList().first().first();
        store.removePrice(price);
        store.commitTransaction();
        QVERIFY(!store.isReferenced(target, QBitArray()));
    }
}

// Tests the mask with a payee used by one transaction and with the asset account, which is used
// only by its child.
void CorvaniStorageMgrPayeesTest::isReferencedMasks()
{
    StorageFixture fixture;
    CorvaniStorageMgr &store = *fixture.storage();
    store.startTransaction();
    const CorvaniAccount giro = addAccount(store, QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset"));
    CorvaniPayee payee;
    store.addPayee(payee);
    CorvaniTransaction t = transaction(Today, {split(giro.id(), CorvaniMoney(1))});
    t.splits()[0].setPayeeId(payee.id());
    store.addTransaction(t);
    store.commitTransaction();

    QBitArray all(int(StorageReference::Count), true);
    // With every kind skipped nothing is searched, so even a payee in use counts as unreferenced.
    QVERIFY(!store.isReferenced(payee, all));
    QBitArray onlyReports = all;
    onlyReports.clearBit(int(StorageReference::Report));
    // Reports are the only kind searched here. The payee occurs in a transaction alone, so the
    // answer stays false.
    QVERIFY(!store.isReferenced(payee, onlyReports));
    QVERIFY(store.isReferenced(payee, storageReferenceMask()));

    // The parent is referred to by its child; the asset account by giro.
    QVERIFY(store.isReferenced(store.asset(), storageReferenceMask()));
    QBitArray noAccounts(int(StorageReference::Count));
    // Skips accounts and searches everything else. No other kind of record refers to the asset
    // account, so the reference through its child disappears.
    noAccounts.setBit(int(StorageReference::Account));
    QVERIFY(!store.isReferenced(store.asset(), noAccounts));
}

// Runs the tests with a core application and no graphical interface. The moc output is included
// below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(CorvaniStorageMgrPayeesTest)

#include "corvanistoragemgrpayeestest.moc"
