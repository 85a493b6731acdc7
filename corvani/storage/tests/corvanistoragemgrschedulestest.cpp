/*
 * Exercises the schedule, report, budget and online job handling of CorvaniStorageMgr: the ids it
 * draws, what it refuses, how it filters and looks up, and what a rollback undoes. The schedule
 * tests build a Books, whose constructor commits three accounts, and then open transactions of
 * their own on the same storage; the remaining tests start from a bare manager without those
 * accounts. The filter tests name schedules by short words in their data rows and translate the
 * words into drawn ids before comparing. Changes to a storage are made between startTransaction()
 * and commitTransaction() or rollbackTransaction(), and init() and cleanup() bracket each run with
 * a fixed date.
 */
#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniaccount.h"
#include "corvanibudget.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "onlinejob.h"
#include "sepaonlinetransferimpl.h"

#include "storagefixture.h"
#include "storagetestutils.h"

#include <QTest>

using namespace StorageTest;
using Type = eCorvani::Account::Type;
using ScheduleType = eCorvani::Schedule::Type;
using Occurrence = eCorvani::Schedule::Occurrence;
using PaymentType = eCorvani::Schedule::PaymentType;

namespace
{
// The expected overdue rows hang on this date: by 15 March the payments of 10 January and 5
// February are past, while one starting on 1 April is not. Moving it means working out those rows
// again.
const QDate Today(2024, 3, 15);
// Id of an account that Books does not create, used to show that a schedule may refer to it all
// the same.
const QString Equity = QStringLiteral("AStd::Equity");

// Storage with three committed accounts for one test. Since the accounts are committed in the
// constructor, a later rollbackTransaction() in the test drops only the test's own changes and the
// ids below stay usable.
struct Books {
    Books()
    {
        store->startTransaction();
        giro = addAccount(*store.storage(), QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset")).id();
        savings = addAccount(*store.storage(), QStringLiteral("Savings"), Type::Savings, QStringLiteral("AStd::Asset")).id();
        food = addAccount(*store.storage(), QStringLiteral("Food"), Type::Expense, QStringLiteral("AStd::Expense")).id();
        store->commitTransaction();
    }
    // Returns a reference into the fixture, so the Books object has to outlive every use of it;
    // the tests keep both as locals, with Books declared first.
    CorvaniStorageMgr &operator*()
    {
        return *store.storage();
    }
    // Declared before the ids, so it is already constructed when the constructor body adds the
    // accounts.
    StorageFixture store;
    QString giro, savings, food;
};

// A monthly schedule from @p start, paid from @p from to @p to; due dates
// are never moved.
CorvaniSchedule schedule(const QString &from,
                         const QString &to,
                         const QDate &start,
                         const QDate &end = QDate(),
                         ScheduleType type = ScheduleType::Bill,
                         Occurrence occurrence = Occurrence::Monthly,
                         PaymentType payment = PaymentType::DirectDebit)
{
    // An invalid end date, the default, leaves a monthly schedule open-ended: the rent of the list
    // tests still matches a search starting on 2024-07-01.
    CorvaniSchedule s(QStringLiteral("Rent"), type, occurrence, 1, payment, start, end, false, false);
    // The date windows in the tests rely on unmoved due dates. 10 February 2024 is a Saturday and
    // 10 March a Sunday, and both must count as the 10th.
    s.setWeekendOption(eCorvani::Schedule::WeekendOption::MoveNothing);
    // The two splits, -10 and +10, add up to zero. The account given as from comes first and the
    // one given as to second, which matters to the tests that search by account.
    s.setTransaction(transaction(start, {split(from, CorvaniMoney(-10)), split(to, CorvaniMoney(10))}));
    return s;
}

// Keeps the order of the list, so comparing its result checks the sequence as well as the content.
QStringList idsOf(const QList<CorvaniSchedule> &list)
{
    QStringList ids;
    for (const CorvaniSchedule &s : list) {
        ids << s.id();
    }
    return ids;
}
}

// Qt Test runs each private slot as a test, apart from init() and cleanup(), which it calls around
// every run, and the _data slots, which supply rows to the test of the same name. As the class has
// Q_OBJECT and lives in a .cpp file, the .moc include at the end is required.
class CorvaniStorageMgrSchedulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addSchedule();
    void addScheduleRefusals_data();
    void addScheduleRefusals();
    void modifyRemoveLookUp();
    void scheduleList_data();
    void scheduleList();
    void scheduleListEx_data();
    void scheduleListEx();
    void reports();
    void budgets();
    void onlineJobs();

private:
    // Held as a pointer because its life spans two slots: created in init(), deleted in cleanup().
    // It is null between runs.
    Corvani::ScopedToday *m_today = nullptr;
};

void CorvaniStorageMgrSchedulesTest::init()
{
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrSchedulesTest::cleanup()
{
    // Qt Test calls cleanup() even when a check has failed and left the test early, so the fixed
    // date does not leak into the next run.
    delete m_today;
    m_today = nullptr;
}

void CorvaniStorageMgrSchedulesTest::addSchedule()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    CorvaniSchedule s = schedule(books.giro, books.food, QDate(2024, 1, 10));
    store.addSchedule(s);
    // addSchedule() writes the drawn id back into its argument, which is why s can be used for the
    // lookup that follows.
    QCOMPARE(s.id(), QStringLiteral("SCH000001"));
    QCOMPARE(store.schedule(s.id()).name(), QStringLiteral("Rent"));
    // The standard accounts are accounts too.
    CorvaniSchedule toEquity = schedule(books.giro, Equity, QDate(2024, 1, 10));
    store.addSchedule(toEquity);
    QCOMPARE(toEquity.id(), QStringLiteral("SCH000002"));
    store.rollbackTransaction();
    // An empty account id, the Any values and invalid dates switch off every filter, so an empty
    // result means that both schedules are gone and not merely filtered out.
    QVERIFY(store.scheduleList(QString(), ScheduleType::Any, Occurrence::Any, PaymentType::Any, QDate(), QDate(), false).isEmpty());
}

void CorvaniStorageMgrSchedulesTest::addScheduleRefusals_data()
{
    // Each row picks a way to spoil an otherwise good schedule and gives the exact message
    // expected for it.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("carries an id") << "id"
                                   << "schedule already contains an id";
    QTest::newRow("not valid") << "invalid"
                               << "Scheduled transaction does not contain splits";
    QTest::newRow("unknown account") << "account"
                                     << "bad account id";
}

void CorvaniStorageMgrSchedulesTest::addScheduleRefusals()
{
    QFETCH(QString, which);
    QFETCH(QString, message);

    Books books;
    CorvaniStorageMgr &store = *books;
    // For the account row one split points to A999999, an id Books does not create; in the other
    // rows both accounts exist.
    CorvaniSchedule s = schedule(books.giro, which == QLatin1String("account") ? QStringLiteral("A999999") : books.food, QDate(2024, 1, 10));
    if (which == QLatin1String("id")) {
        // Same content as before, but under an id, so the id is the one thing left to object to.
        s = CorvaniSchedule(QStringLiteral("SCH000009"), s);
    } else if (which == QLatin1String("invalid")) {
        // s.transaction() is edited as a local copy, so it has to be set again for the schedule to
        // lose its splits.
        CorvaniTransaction t = s.transaction();
        t.removeSplits();
        s.setTransaction(t);
    }
    store.startTransaction();
    QCOMPARE(failure([&] {
                 store.addSchedule(s);
             }),
             message);
    // No id was drawn.
    CorvaniSchedule good = schedule(books.giro, books.food, QDate(2024, 1, 10));
    // A refused schedule must not use up a number: if the failed call had drawn one, this would
    // come out as SCH000002.
    store.addSchedule(good);
    QCOMPARE(good.id(), QStringLiteral("SCH000001"));
    store.rollbackTransaction();
}

void CorvaniStorageMgrSchedulesTest::modifyRemoveLookUp()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    CorvaniSchedule s = schedule(books.giro, books.food, QDate(2024, 1, 10));
    store.addSchedule(s);
    // Committed on its own so that the rollback at the end has a stored "Rent" to return to.
    store.commitTransaction();

    store.startTransaction();
    // Neither validated nor tested against the accounts.
    CorvaniSchedule changed = s;
    changed.setName(QStringLiteral("Changed"));
    CorvaniTransaction t = changed.transaction();
    t.removeSplits();
    changed.setTransaction(t);
    store.modifySchedule(changed);
    QCOMPARE(store.schedule(s.id()).name(), QStringLiteral("Changed"));
    const QString unknown = QStringLiteral("Unknown schedule 'SCH000009'");
    QCOMPARE(failure([&] {
                 // A schedule carrying just an id is enough here, since the refusal depends on the
                 // id being unknown.
                 store.modifySchedule(CorvaniSchedule(QStringLiteral("SCH000009")));
             }),
             unknown);
    QCOMPARE(failure([&] {
                 store.removeSchedule(CorvaniSchedule(QStringLiteral("SCH000009")));
             }),
             unknown);
    QCOMPARE(failure([&] {
                 store.schedule(QStringLiteral("SCH000009"));
             }),
             unknown);
    // Removal goes by id: the object passed has neither the name nor the transaction of the stored
    // schedule.
    store.removeSchedule(CorvaniSchedule(s.id()));
    QCOMPARE(failure([&] {
                 store.schedule(s.id());
             }),
             QStringLiteral("Unknown schedule '%1'").arg(s.id()));
    store.rollbackTransaction();
    // Undoes both the removal and the earlier change of name, which brings back "Rent" rather than
    // "Changed".
    QCOMPARE(store.schedule(s.id()).name(), QStringLiteral("Rent"));
}

void CorvaniStorageMgrSchedulesTest::scheduleList_data()
{
    // Enum values travel as int and are cast back in scheduleList(). Zero and an invalid date mean
    // no restriction, and expected lists the names in the order the schedules are added.
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("payment");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("overdue");
    QTest::addColumn<QString>("expected");

    const QDate none;
    // rent: monthly from 2024-01-10, giro -> food, bill by direct debit
    // wage: monthly from 2024-04-01 to 2024-06-30, savings -> giro, deposit
    // gift: once on 2024-02-05, savings -> food, bill by cheque
    QTest::newRow("everything") << "" << 0 << 0 << 0 << none << none << false << "rent wage gift";
    QTest::newRow("by type") << "" << int(ScheduleType::Deposit) << 0 << 0 << none << none << false << "wage";
    QTest::newRow("by occurrence") << "" << 0 << int(Occurrence::Once) << 0 << none << none << false << "gift";
    QTest::newRow("by payment type") << "" << 0 << 0 << int(PaymentType::WriteCheck) << none << none << false << "gift";
    // giro is the first split of rent and the second split of wage; both match, so the position of
    // the split does not matter.
    QTest::newRow("by account, any split") << "giro" << 0 << 0 << 0 << none << none << false << "rent wage";
    QTest::newRow("by category") << "food" << 0 << 0 << 0 << none << none << false << "rent gift";
    // In this window rent falls due on 10 February and gift on 5 February, while wage does not
    // begin until April.
    QTest::newRow("payments between two dates") << "" << 0 << 0 << 0 << QDate(2024, 2, 1) << QDate(2024, 2, 20) << false << "rent gift";
    // The start date is inclusive: gift, due on 5 February, is still found here and drops out in
    // the next row, which starts one day later.
    QTest::newRow("from a start date") << "" << 0 << 0 << 0 << QDate(2024, 2, 5) << none << false << "rent wage gift";
    QTest::newRow("from the day after a single payment") << "" << 0 << 0 << 0 << QDate(2024, 2, 6) << none << false << "rent wage";
    // wage ended on 30 June and gift was a single payment, so only the open-ended rent has
    // payments left.
    QTest::newRow("after the last payment") << "" << 0 << 0 << 0 << QDate(2024, 7, 1) << none << false << "rent";
    // The end date is inclusive as well: wage starts on 1 April and is found here, but not with 31
    // March in the next row.
    QTest::newRow("up to an end date on a start") << "" << 0 << 0 << 0 << none << QDate(2024, 4, 1) << false << "rent wage gift";
    QTest::newRow("up to the day before a start") << "" << 0 << 0 << 0 << none << QDate(2024, 3, 31) << false << "rent gift";
    // Judged against the date set in init(), 15 March: rent has been unpaid since 10 January and
    // gift since 5 February, whereas wage is still to come.
    QTest::newRow("overdue") << "" << 0 << 0 << 0 << none << none << true << "rent gift";
}

void CorvaniStorageMgrSchedulesTest::scheduleList()
{
    QFETCH(QString, account);
    QFETCH(int, type);
    QFETCH(int, occurrence);
    QFETCH(int, payment);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, overdue);
    QFETCH(QString, expected);

    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    QMap<QString, QString> names;
    CorvaniSchedule rent = schedule(books.giro, books.food, QDate(2024, 1, 10));
    store.addSchedule(rent);
    names.insert(QStringLiteral("rent"), rent.id());
    CorvaniSchedule wage =
        schedule(books.savings, books.giro, QDate(2024, 4, 1), QDate(2024, 6, 30), ScheduleType::Deposit, Occurrence::Monthly, PaymentType::DirectDeposit);
    store.addSchedule(wage);
    names.insert(QStringLiteral("wage"), wage.id());
    CorvaniSchedule gift = schedule(books.savings, books.food, QDate(2024, 2, 5), QDate(), ScheduleType::Bill, Occurrence::Once, PaymentType::WriteCheck);
    store.addSchedule(gift);
    names.insert(QStringLiteral("gift"), gift.id());
    store.commitTransaction();

    // The empty name of the unrestricted rows is not in the map, so value() yields an empty id and
    // the account filter stays off.
    const QMap<QString, QString> accounts{{QStringLiteral("giro"), books.giro}, {QStringLiteral("food"), books.food}};
    QStringList expectedIds;
    for (const QString &name : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word missing from names would add an empty id and make the comparison fail, so a
        // misspelt row does not pass unnoticed.
        expectedIds << names.value(name);
    }
    const auto list = store.scheduleList(accounts.value(account), ScheduleType(type), Occurrence(occurrence), PaymentType(payment), start, end, overdue);
    QCOMPARE(idsOf(list), expectedIds);
}

void CorvaniStorageMgrSchedulesTest::scheduleListEx_data()
{
    // The first three columns are bit masks, with zero for no restriction. Unlike scheduleList(),
    // the function under test takes one date and not a range.
    QTest::addColumn<int>("types");
    QTest::addColumn<int>("occurrences");
    QTest::addColumn<int>("payments");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("leaveOut");
    QTest::addColumn<QString>("expected");

    // rent: monthly bill on the 10th from 2024-01-10, from giro
    // loan: monthly loan payment on the 10th from 2024-01-10, from savings, paid out of turn on 2024-04-10
    // once: a single transfer on 2024-04-10, from giro
    const QDate due(2024, 4, 10);
    QTest::newRow("no date") << 0 << 0 << 0 << QDate() << ""
                             << "";
    // loan is due on 10 April too, but its payment for that day is already recorded, so it is
    // missing here and comes back for 10 May.
    QTest::newRow("due on the date") << 0 << 0 << 0 << due << ""
                                     << "rent once";
    // One day past the due date nothing matches, although rent has no recorded payments at all:
    // the date has to be hit exactly, and arrears do not count.
    QTest::newRow("nothing due") << 0 << 0 << 0 << QDate(2024, 4, 11) << ""
                                 << "";
    QTest::newRow("not yet recorded") << 0 << 0 << 0 << QDate(2024, 5, 10) << ""
                                      << "rent loan";
    QTest::newRow("bill mask takes loan payments") << int(ScheduleType::Bill) << 0 << 0 << QDate(2024, 5, 10) << ""
                                                   << "rent loan";
    QTest::newRow("transfer mask") << int(ScheduleType::Transfer) << 0 << 0 << due << ""
                                   << "once";
    QTest::newRow("occurrence mask") << 0 << int(Occurrence::Once) << 0 << due << ""
                                     << "once";
    QTest::newRow("payment mask") << 0 << 0 << int(PaymentType::StandingOrder) << due << ""
                                  << "once";
    // rent and once both have a split in giro, so nothing remains of the two schedules due that
    // day.
    QTest::newRow("accounts left out") << 0 << 0 << 0 << due << "giro"
                                       << "";
    // On 10 May rent and loan are due; rent touches giro and goes, loan runs from savings to food
    // and stays.
    QTest::newRow("other accounts left out") << 0 << 0 << 0 << QDate(2024, 5, 10) << "giro"
                                             << "loan";
}

void CorvaniStorageMgrSchedulesTest::scheduleListEx()
{
    QFETCH(int, types);
    QFETCH(int, occurrences);
    QFETCH(int, payments);
    QFETCH(QDate, date);
    QFETCH(QString, leaveOut);
    QFETCH(QString, expected);

    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    QMap<QString, QString> names;
    CorvaniSchedule rent = schedule(books.giro, books.food, QDate(2024, 1, 10));
    store.addSchedule(rent);
    names.insert(QStringLiteral("rent"), rent.id());
    CorvaniSchedule loan = schedule(books.savings, books.food, QDate(2024, 1, 10), QDate(), ScheduleType::LoanPayment);
    // Recorded before addSchedule(), so the stored schedule already has the payment.
    loan.recordPayment(QDate(2024, 4, 10));
    store.addSchedule(loan);
    names.insert(QStringLiteral("loan"), loan.id());
    CorvaniSchedule once =
        schedule(books.giro, books.savings, QDate(2024, 4, 10), QDate(), ScheduleType::Transfer, Occurrence::Once, PaymentType::StandingOrder);
    store.addSchedule(once);
    names.insert(QStringLiteral("once"), once.id());
    store.commitTransaction();

    QStringList expectedIds;
    for (const QString &name : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        expectedIds << names.value(name);
    }
    // Any non-empty text in the column stands for giro; the word itself is not looked up.
    const QStringList left = leaveOut.isEmpty() ? QStringList() : QStringList{books.giro};
    QCOMPARE(idsOf(store.scheduleListEx(types, occurrences, payments, date, left)), expectedIds);
}

void CorvaniStorageMgrSchedulesTest::reports()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    CorvaniReport report;
    report.setName(QStringLiteral("Net worth"));
    store.addReport(report);
    QCOMPARE(report.id(), QStringLiteral("R000001"));
    // The u suffix matters: QCOMPARE wants both sides to have the same type, and the count is
    // unsigned.
    QCOMPARE(store.countReports(), 1u);
    CorvaniReport withId(QStringLiteral("R000009"));
    QCOMPARE(failure([&] {
                 store.addReport(withId);
             }),
             QStringLiteral("report already contains an id"));
    // The refused report must not have been stored before the refusal.
    QCOMPARE(store.countReports(), 1u);

    report.setName(QStringLiteral("Renamed"));
    store.modifyReport(report);
    QCOMPARE(store.report(report.id()).name(), QStringLiteral("Renamed"));
    QCOMPARE(store.reportList().size(), 1);
    const QString unknown = QStringLiteral("Unknown report 'R000009'");
    QCOMPARE(failure([&] {
                 store.modifyReport(withId);
             }),
             unknown);
    QCOMPARE(failure([&] {
                 store.removeReport(withId);
             }),
             unknown);
    QCOMPARE(failure([&] {
                 store.report(withId.id());
             }),
             unknown);
    store.removeReport(report);
    QCOMPARE(store.countReports(), 0u);
    store.rollbackTransaction();
    QCOMPARE(store.countReports(), 0u);

    store.startTransaction();
    CorvaniReport again;
    store.addReport(again);
    // The rollback also took back the number drawn for the first report, so counting starts again
    // at 1.
    QCOMPARE(again.id(), QStringLiteral("R000001"));
    store.commitTransaction();
}

void CorvaniStorageMgrSchedulesTest::budgets()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    CorvaniBudget budget(QStringLiteral("B000042"));
    budget.setName(QStringLiteral("2024"));
    store.addBudget(budget);
    // In contrast to reports, a budget that already has an id is accepted and the id replaced:
    // B000042 becomes B000001.
    QCOMPARE(budget.id(), QStringLiteral("B000001"));
    QCOMPARE(store.countBudgets(), 1u);
    CorvaniBudget twin;
    twin.setName(QStringLiteral("2024"));
    store.addBudget(twin);
    // Two budgets may share a name; the lookup then gives the one added first.
    QCOMPARE(store.budgetByName(QStringLiteral("2024")).id(), budget.id());
    QCOMPARE(failure([&] {
                 store.budgetByName(QString());
             }),
             QStringLiteral("Unknown budget ''"));
    QCOMPARE(failure([&] {
                 store.budgetByName(QStringLiteral("2025"));
             }),
             QStringLiteral("Unknown budget '2025'"));

    twin.setName(QString());
    store.modifyBudget(twin);
    // An empty name is an ordinary search key: it failed above while no budget was nameless and
    // succeeds now that twin is.
    QCOMPARE(store.budgetByName(QString()).id(), twin.id());
    const QString unknown = QStringLiteral("Unknown budget 'B9'");
    QCOMPARE(failure([&] {
                 store.modifyBudget(CorvaniBudget(QStringLiteral("B9")));
             }),
             unknown);
    QCOMPARE(failure([&] {
                 store.removeBudget(CorvaniBudget(QStringLiteral("B9")));
             }),
             unknown);
    QCOMPARE(failure([&] {
                 store.budget(QStringLiteral("B9"));
             }),
             unknown);
    store.removeBudget(budget);
    // Just the budget with the given id is removed; twin, which once had the same name, remains.
    QCOMPARE(store.budgetList().size(), 1);
    QCOMPARE(store.countBudgets(), 1u);
    store.rollbackTransaction();
    QCOMPARE(store.countBudgets(), 0u);
}

void CorvaniStorageMgrSchedulesTest::onlineJobs()
{
    CorvaniStorageMgr store;
    QCOMPARE(store.onlineJobId(), 1ul);
    store.startTransaction();
    onlineJob job(new sepaOnlineTransferImpl, QStringLiteral("O000077"));
    store.addOnlineJob(job);
    // As with budgets, the id brought along is replaced, here O000077 by O000001.
    QCOMPARE(job.id(), QStringLiteral("O000001"));
    QCOMPARE(store.getOnlineJob(job.id()).taskIid(), job.taskIid());
    // Without this check the comparison above would also hold for two empty ids.
    QVERIFY(!job.taskIid().isEmpty());
    onlineJob empty;
    // A job without a task is stored like any other, and modifyOnlineJob() accepts it below.
    store.addOnlineJob(empty);
    QCOMPARE(store.onlineJobList().size(), 2);

    store.modifyOnlineJob(empty);
    QCOMPARE(failure([&] {
                 store.modifyOnlineJob(onlineJob(QStringLiteral("O9")));
             }),
             QStringLiteral("Got unknown onlineJob 'O9' for modifying"));
    QCOMPARE(failure([&] {
                 store.removeOnlineJob(onlineJob(QStringLiteral("O9")));
             }),
             QStringLiteral("Unknown onlineJob 'O9' should be removed."));
    QCOMPARE(failure([&] {
                 store.getOnlineJob(QStringLiteral("O9"));
             }),
             QStringLiteral("Unknown online Job 'O9'"));
    store.removeOnlineJob(job);
    QCOMPARE(store.onlineJobList().size(), 1);
    store.rollbackTransaction();
    QVERIFY(store.onlineJobList().isEmpty());

    store.startTransaction();
    onlineJob again;
    store.addOnlineJob(again);
    // Two ids were drawn before the rollback, yet the next one is O000001 again, so the counter
    // went back along with the jobs.
    QCOMPARE(again.id(), QStringLiteral("O000001"));
    store.commitTransaction();
    QCOMPARE(store.onlineJobId(), 1ul);
}

// The guiless variant creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(CorvaniStorageMgrSchedulesTest)

#include "corvanistoragemgrschedulestest.moc"
