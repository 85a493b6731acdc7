// The engine's payees, tags, schedules, reports, budgets, online jobs and
// cost centres: what each change queues, the split checks of schedules and
// the lock rule of online jobs.

#include "corvanifile.h"

#include "corvanibudget.h"
#include "corvanicostcenter.h"
#include "corvanifiletransaction.h"
#include "corvanipayee.h"
#include "corvanireport.h"
#include "corvanischedule.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "corvanitoday_p.h"
#include "onlinejob.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "notificationrecorder.h"

#include <QTest>

#include <functional>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Pinned as today's date by init() and used for the records too, so nothing depends on the real
// date.
const QDate day(2024, 3, 10);

// Runs change() in a transaction of its own and returns the notices it caused. The recorder is
// created first so that it hears the begin line. If change() throws, the commit is skipped and the
// exception reaches the caller. Several tests ignore the result and use this just to store
// something.
QStringList burstOf(const std::function<void()> &change)
{
    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    change();
    ft.commit();
    return recorder.texts();
}

// Builds the expected lines of one transaction. bracket({}) gives begin, data, end: something
// changed but no record was named. bracket({}, false) gives begin, end: nothing changed at all.
QStringList bracket(const QStringList &lines, bool changed = true)
{
    QStringList result{QStringLiteral("begin")};
    result += lines;
    if (changed) {
        result.append(QStringLiteral("data"));
    }
    result.append(QStringLiteral("end"));
    return result;
}

// The schedule's transaction has two splits that add up to zero: -10 on from at index 0 and 10 on
// to at index 1. scheduleSplitChecks() relies on that order when it replaces the second account.
// The id stays empty until addSchedule() assigns one.
CorvaniSchedule scheduleBetween(const QString &from, const QString &to)
{
    CorvaniSchedule schedule(QStringLiteral("Rent"),
                             eCorvani::Schedule::Type::Bill,
                             eCorvani::Schedule::Occurrence::Monthly,
                             1,
                             eCorvani::Schedule::PaymentType::DirectDebit,
                             day,
                             QDate(),
                             false,
                             false);
    schedule.setWeekendOption(eCorvani::Schedule::WeekendOption::MoveNothing);
    schedule.setTransaction(EngineFixture::transactionRecord(day,
                                                             {EngineFixture::split(from, CorvaniMoney(-10)), EngineFixture::split(to, CorvaniMoney(10))},
                                                             QStringLiteral("EUR")));
    return schedule;
}

// Keeps the order of the list, so comparing two results checks the order of the schedules as well
// as which ones they are.
QStringList idsOf(const QList<CorvaniSchedule> &list)
{
    QStringList ids;
    for (const CorvaniSchedule &schedule : list) {
        ids.append(schedule.id());
    }
    return ids;
}
}

// QTest calls init() and cleanup() around each test function and data row. Ids therefore count
// from 1 again every time, which is why the tests can expect fixed ones such as P000001.
class CorvaniFileRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void payeesAndTags();
    void lookupsByName();
    void refusedRemovalQueuesNothing();
    void scheduleSplitChecks_data();
    void scheduleSplitChecks();
    void schedules();
    void reportsAndBudgets();
    void onlineJobs();
    void lockedOnlineJobs();
    void unknownOnlineJobQueuesNothing();
    void costCenters();

private:
    EngineFixture *m_engine = nullptr;
    Corvani::ScopedToday *m_today = nullptr;
    // Ids of the two accounts made by init(). They belong to the current engine and are
    // overwritten when the next one is built.
    QString m_checking;
    QString m_food;
};

// The date is pinned before the engine exists. The base currency and the two accounts are what the
// transactions and schedules below are built on.
void CorvaniFileRecordsTest::init()
{
    m_today = new Corvani::ScopedToday(day);
    m_engine = new EngineFixture;
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
    m_checking = m_engine->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_food = m_engine->addAccount(QStringLiteral("Food"), Type::Expense);
}

// Deletes in reverse order of init(), so that the pinned date outlives the engine.
void CorvaniFileRecordsTest::cleanup()
{
    delete m_engine;
    m_engine = nullptr;
    delete m_today;
    m_today = nullptr;
}

void CorvaniFileRecordsTest::payeesAndTags()
{
    EngineFixture &engine = *m_engine;
    CorvaniPayee payee;
    payee.setName(QStringLiteral("Shop"));
    CorvaniTag tag;
    tag.setName(QStringLiteral("Holiday"));
    // Both objects are captured by reference, because the add calls write the new ids into them.
    // The later changes and removals find their records by those ids.
    const QStringList added = burstOf([&] {
        engine->addPayee(payee);
        engine->addTag(tag);
    });
    QCOMPARE(added, bracket({QStringLiteral("added Payee P000001"), QStringLiteral("added Tag G000001")}));
    QCOMPARE(payee.id(), QStringLiteral("P000001"));
    QCOMPARE(tag.id(), QStringLiteral("G000001"));

    payee.setEmail(QStringLiteral("shop@example.org"));
    tag.setNotes(QStringLiteral("notes"));
    QCOMPARE(burstOf([&] {
                 engine->modifyPayee(payee);
                 engine->modifyTag(tag);
             }),
             bracket({QStringLiteral("modified Payee P000001"), QStringLiteral("modified Tag G000001")}));
    QCOMPARE(engine->payee(payee.id()).email(), QStringLiteral("shop@example.org"));
    QCOMPARE(engine->payeeList().size(), 1);
    QCOMPARE(engine->tagList().size(), 1);

    // Removed in the opposite order to adding, and the notices follow: they keep the order of the
    // calls and are not grouped by type.
    QCOMPARE(burstOf([&] {
                 engine->removeTag(tag);
                 engine->removePayee(payee);
             }),
             bracket({QStringLiteral("removed Tag G000001"), QStringLiteral("removed Payee P000001")}));
    QVERIFY(engine->payeeList().isEmpty());
}

void CorvaniFileRecordsTest::lookupsByName()
{
    EngineFixture &engine = *m_engine;
    CorvaniPayee payee;
    payee.setName(QStringLiteral("Shop"));
    burstOf([&] {
        engine->addPayee(payee);
    });
    QCOMPARE(engine->payeeByName(QStringLiteral("Shop")).id(), payee.id());
    // An empty name is answered with the null payee, while an unknown name throws, as the next
    // check shows.
    QCOMPARE(engine->payeeByName(QString()).id(), CorvaniPayee::null.id());
    // Names are compared with case: Shop is stored, shop is not found.
    QCOMPARE(failure([&] {
                 engine->payeeByName(QStringLiteral("shop"));
             }),
             QStringLiteral("Unknown payee 'shop'"));
    QCOMPARE(engine->tagByName(QString()).id(), CorvaniTag::null.id());
    // Lookup by id has no such exception for empty input: tag() throws where tagByName() returns
    // the null tag.
    QCOMPARE(failure([&] {
                 engine->tag(QString());
             }),
             QStringLiteral("Unknown tag ''"));
    // budgetByName() throws on an empty name, unlike the payee and tag lookups by name. Code that
    // passes optional names has to know the difference.
    QCOMPARE(failure([&] {
                 engine->budgetByName(QString());
             }),
             QStringLiteral("Unknown budget ''"));
    QCOMPARE(failure([&] {
                 engine->schedule(QStringLiteral("SCH000009"));
             }),
             QStringLiteral("Unknown schedule 'SCH000009'"));
}

void CorvaniFileRecordsTest::refusedRemovalQueuesNothing()
{
    EngineFixture &engine = *m_engine;
    CorvaniPayee payee;
    payee.setName(QStringLiteral("Shop"));
    burstOf([&] {
        engine->addPayee(payee);
    });
    // The payee is referred to by a split, not by the transaction as a whole. One such split is
    // enough to block its removal.
    CorvaniSplit paid = EngineFixture::split(m_checking, CorvaniMoney(-1));
    paid.setPayeeId(payee.id());
    engine.addTransaction(day, {paid, EngineFixture::split(m_food, CorvaniMoney(1))});

    NotificationRecorder recorder;
    // Opened by hand instead of through burstOf(), since the refusal is caught inside and the
    // commit has to follow it.
    engine->startTransaction();
    QCOMPARE(failure([&] {
                 engine->removePayee(payee);
             }),
             QStringLiteral("Cannot remove payee that is still referenced to a transaction"));
    engine->commitTransaction();
    // The refused removal left no notice and no mark of a change, so the data line is missing.
    QCOMPARE(recorder.texts(), bracket({}, false));
}

// QTest calls this before init(), when no engine exists, so the rows hold literal account ids and
// cannot use m_checking or m_food. The two messages are for adding a new schedule and for changing
// a stored one.
void CorvaniFileRecordsTest::scheduleSplitChecks_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("addMessage");
    QTest::addColumn<QString>("storeMessage");

    QTest::newRow("no account") << QString() << QStringLiteral("Cannot add split with no account assigned")
                                << QStringLiteral("Cannot store split with no account assigned");
    QTest::newRow("standard account") << QStringLiteral("AStd::Asset") << QStringLiteral("Cannot add split referencing standard account")
                                      << QStringLiteral("Cannot store split referencing standard account");
    // The text is the same for both calls here, as it speaks of the account id and not of the
    // split.
    QTest::newRow("unknown account") << QStringLiteral("A999999") << QStringLiteral("Unknown account id 'A999999'")
                                     << QStringLiteral("Unknown account id 'A999999'");
}

void CorvaniFileRecordsTest::scheduleSplitChecks()
{
    QFETCH(QString, account);
    QFETCH(QString, addMessage);
    QFETCH(QString, storeMessage);
    EngineFixture &engine = *m_engine;

    // A valid schedule has to be stored first: modifySchedule() needs a record to change, and the
    // end of the test checks that this record was left alone.
    CorvaniSchedule stored = scheduleBetween(m_checking, m_food);
    burstOf([&] {
        engine->addSchedule(stored);
    });

    // Works on a copy of the schedule and spoils only the second split, so the first one is valid
    // and the check must go past it. transaction() is changed through the local t, which has to be
    // set back to take effect.
    const auto broken = [&](CorvaniSchedule schedule) {
        CorvaniTransaction t = schedule.transaction();
        t.splits()[1].setAccountId(account);
        schedule.setTransaction(t);
        return schedule;
    };
    // Has no id yet, as it was never stored, so it suits addSchedule(). The next one is made from
    // stored and carries its id, as modifySchedule() needs.
    CorvaniSchedule fresh = broken(scheduleBetween(m_checking, m_food));
    const CorvaniSchedule changed = broken(stored);

    NotificationRecorder recorder;
    engine->startTransaction();
    QCOMPARE(failure([&] {
                 engine->addSchedule(fresh);
             }),
             addMessage);
    QCOMPARE(failure([&] {
                 engine->modifySchedule(changed);
             }),
             storeMessage);
    engine->commitTransaction();
    // Neither refusal queued a notice or counted as a change.
    QCOMPARE(recorder.texts(), bracket({}, false));
    QCOMPARE(engine->scheduleList().size(), 1);
    // The stored schedule still points to the food account, so the checks ran before anything was
    // written.
    QCOMPARE(engine->schedule(stored.id()).transaction().splits().at(1).accountId(), m_food);
}

void CorvaniFileRecordsTest::schedules()
{
    EngineFixture &engine = *m_engine;
    const QString savings = engine.addAccount(QStringLiteral("Savings"), Type::Savings);
    // Both schedules use the checking account; only the second one touches savings. The filter by
    // account further down depends on that.
    CorvaniSchedule rent = scheduleBetween(m_checking, m_food);
    CorvaniSchedule saving = scheduleBetween(m_checking, savings);
    QCOMPARE(burstOf([&] {
                 engine->addSchedule(rent);
                 engine->addSchedule(saving);
             }),
             bracket({QStringLiteral("added Schedule SCH000001"), QStringLiteral("added Schedule SCH000002")}));

    saving.setName(QStringLiteral("Saving"));
    QCOMPARE(burstOf([&] {
                 engine->modifySchedule(saving);
             }),
             bracket({QStringLiteral("modified Schedule SCH000002")}));
    QCOMPARE(engine->schedule(saving.id()).name(), QStringLiteral("Saving"));

    QCOMPARE(idsOf(engine->scheduleList()), QStringList({rent.id(), saving.id()}));
    // Empty id, Any, empty dates and false are the values that filter nothing, so leaving them out
    // and spelling them out must give the same list.
    QCOMPARE(idsOf(engine->scheduleList(QString())), idsOf(engine->scheduleList()));
    QCOMPARE(idsOf(engine->scheduleList(QString(),
                                        eCorvani::Schedule::Type::Any,
                                        eCorvani::Schedule::Occurrence::Any,
                                        eCorvani::Schedule::PaymentType::Any,
                                        QDate(),
                                        QDate(),
                                        false)),
             idsOf(engine->scheduleList()));
    // An account id keeps the schedules whose transaction has a split in that account. Rent moves
    // money from checking to food and drops out.
    QCOMPARE(idsOf(engine->scheduleList(savings)), QStringList({saving.id()}));

    QCOMPARE(burstOf([&] {
                 engine->removeSchedule(rent);
             }),
             bracket({QStringLiteral("removed Schedule SCH000001")}));
    QCOMPARE(idsOf(engine->scheduleList()), QStringList({saving.id()}));
}

void CorvaniFileRecordsTest::reportsAndBudgets()
{
    EngineFixture &engine = *m_engine;
    CorvaniReport report;
    report.setName(QStringLiteral("Spending"));
    CorvaniBudget budget;
    budget.setName(QStringLiteral("Plan"));
    // Journaled but without a notice: only dataChanged tells.
    QCOMPARE(burstOf([&] {
                 engine->addReport(report);
                 engine->addBudget(budget);
             }),
             bracket({}));
    // Both counts are unsigned, hence the u suffix: QCOMPARE wants the same type on both sides.
    QCOMPARE(engine->countReports(), 1u);
    QCOMPARE(engine->countBudgets(), 1u);
    QCOMPARE(engine->report(report.id()).name(), QStringLiteral("Spending"));
    QCOMPARE(engine->budgetByName(QStringLiteral("Plan")).id(), budget.id());

    report.setName(QStringLiteral("Renamed"));
    budget.setName(QStringLiteral("Renamed"));
    // Changes behave like additions: the data line is sent, but no line names the report or the
    // budget.
    QCOMPARE(burstOf([&] {
                 engine->modifyReport(report);
                 engine->modifyBudget(budget);
             }),
             bracket({}));
    QCOMPARE(engine->reportList().first().name(), QStringLiteral("Renamed"));
    QCOMPARE(engine->budget(budget.id()).name(), QStringLiteral("Renamed"));

    // A rollback undoes them.
    engine->startTransaction();
    // Both removals happen inside the open transaction and are then taken back, so the lists
    // checked below hold one entry each again.
    engine->removeReport(report);
    engine->removeBudget(budget);
    engine->rollbackTransaction();
    QCOMPARE(engine->reportList().size(), 1);
    QCOMPARE(engine->budgetList().size(), 1);

    // The same objects can be removed again, since the rollback brought the records back under
    // their old ids.
    QCOMPARE(burstOf([&] {
                 engine->removeReport(report);
                 engine->removeBudget(budget);
             }),
             bracket({}));
    QCOMPARE(engine->countReports(), 0u);
    // The local report object still has its id after the removal, so it can be used to ask for a
    // record that is gone.
    QCOMPARE(failure([&] {
                 engine->report(report.id());
             }),
             QStringLiteral("Unknown report '%1'").arg(report.id()));
}

void CorvaniFileRecordsTest::onlineJobs()
{
    EngineFixture &engine = *m_engine;
    onlineJob job;
    // addOnlineJob() writes the new id into job, and the changes and the removal below rely on it.
    QCOMPARE(burstOf([&] {
                 engine->addOnlineJob(job);
             }),
             bracket({QStringLiteral("added OnlineJob O000001")}));
    QCOMPARE(job.id(), QStringLiteral("O000001"));
    QCOMPARE(engine->countOnlineJobs(), 1);
    QCOMPARE(engine->getOnlineJob(job.id()).id(), job.id());

    job.setJobSend(QDateTime(day, QTime(12, 0)));
    QCOMPARE(burstOf([&] {
                 engine->modifyOnlineJob(job);
             }),
             bracket({QStringLiteral("modified OnlineJob O000001")}));
    // Read back from the engine to show that the send date was stored and not just set on the
    // local object.
    QCOMPARE(engine->getOnlineJob(job.id()).sendDate(), QDateTime(day, QTime(12, 0)));

    QCOMPARE(burstOf([&] {
                 engine->removeOnlineJob(job);
             }),
             bracket({QStringLiteral("removed OnlineJob O000001")}));
    QCOMPARE(engine->countOnlineJobs(), 0);
    QCOMPARE(failure([&] {
                 engine->getOnlineJob(job.id());
             }),
             QStringLiteral("Unknown online Job 'O000001'"));
}

// A locked job is never removed, and asking for it is not an error: the call skips it. Callers
// that need to know must look at the lock or at the list afterwards.
void CorvaniFileRecordsTest::lockedOnlineJobs()
{
    EngineFixture &engine = *m_engine;
    onlineJob locked;
    onlineJob free;
    burstOf([&] {
        engine->addOnlineJob(locked);
        engine->addOnlineJob(free);
        // A new job starts unlocked: locked while it is being sent.
        locked.setLock(true);
        // Setting the lock changes only the local object. The engine goes by its stored record, so
        // the job has to be written back before the removals are tried.
        engine->modifyOnlineJob(locked);
    });
    QVERIFY(engine->getOnlineJob(locked.id()).isLocked());

    // No exception and no data line: skipping the locked job does not count as a change.
    QCOMPARE(burstOf([&] {
                 engine->removeOnlineJob(locked);
             }),
             bracket({}, false));
    // The overload for a list of ids decides job by job. The locked one is skipped, the free one
    // goes, and only the latter is reported.
    QCOMPARE(burstOf([&] {
                 engine->removeOnlineJob(QStringList({locked.id(), free.id()}));
             }),
             bracket({QStringLiteral("removed OnlineJob %1").arg(free.id())}));
    QCOMPARE(engine->countOnlineJobs(), 1);
    QCOMPARE(engine->onlineJobList().first().id(), locked.id());

    // An empty list needs neither a store nor a transaction.
    engine->removeOnlineJob(QStringList());
    engine->detachStorage();
    engine->removeOnlineJob(QStringList());
    // With one id in the list the storage is needed, and its absence is reported before the lock
    // can matter.
    QCOMPARE(failure([&] {
                 engine->removeOnlineJob(QStringList({locked.id()}));
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // Gives the engine its storage back before cleanup() deletes the fixture.
    engine->attachStorage(engine.storage());
}

void CorvaniFileRecordsTest::unknownOnlineJobQueuesNothing()
{
    EngineFixture &engine = *m_engine;
    // A stored job that must survive: it is named in the failing list below, after the unknown id.
    onlineJob kept;
    burstOf([&] {
        engine->addOnlineJob(kept);
    });

    NotificationRecorder recorder;
    engine->startTransaction();
    // The two overloads complain in different words, so the expected texts are not
    // interchangeable.
    QCOMPARE(failure([&] {
                 engine->removeOnlineJob(onlineJob(QStringLiteral("O000042")));
             }),
             QStringLiteral("Unknown onlineJob 'O000042' should be removed."));
    // The unknown id comes first and ends the call, so the job named after it is not removed. The
    // empty bracket and the count of 1 below confirm it.
    QCOMPARE(failure([&] {
                 engine->removeOnlineJob(QStringList({QStringLiteral("O000043"), kept.id()}));
             }),
             QStringLiteral("Unknown online Job 'O000043'"));
    engine->commitTransaction();
    QCOMPARE(recorder.texts(), bracket({}, false));
    QCOMPARE(engine->countOnlineJobs(), 1);
}

void CorvaniFileRecordsTest::costCenters()
{
    EngineFixture &engine = *m_engine;
    QMap<QString, CorvaniCostCenter> centers;
    // Built with its id from the start, because this test puts the record into the storage
    // directly and no engine call assigns one.
    CorvaniCostCenter center(QStringLiteral("C000001"), CorvaniCostCenter());
    center.setName(QStringLiteral("Office"));
    centers.insert(center.id(), center);
    // Goes past the engine, so no transaction is needed.
    engine.storage()->loadCostCenters(centers);

    // Starts with two entries on purpose. costCenterList() replaces what the list holds; if it
    // appended, the size would be 3 and not 1.
    QList<CorvaniCostCenter> list{CorvaniCostCenter(), CorvaniCostCenter()};
    engine->costCenterList(list);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().name(), QStringLiteral("Office"));
}

// Needs no display, as the tests use no widgets. The moc include has to stay below, since the
// Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(CorvaniFileRecordsTest)

#include "corvanifilerecordstest.moc"
