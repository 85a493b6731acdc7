// The forecast object: defaults and setters, copies and moves, the choice of
// the first forecast day, the checks of a run and the accounts it covers.

#include "corvaniforecast.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanitoday_p.h"

#include "enginetestutils.h"
#include "forecasttestutils.h"

#include <QTest>

#include <memory>

using namespace ForecastTest;
using Type = eCorvani::Account::Type;

namespace
{
// The expected dates below are offsets from this fixed day, so the results do not depend on the
// machine's clock. It is a 12th in a 30-day month, which leaves days on both sides of it for the
// begin-day cases.
const QDate today(2024, 6, 12);
const QString illegalSettingsText = QStringLiteral("Illegal settings when calling doForecast. Settings must be higher than 0");

// Keeps the order of the list, so comparing the result checks the sequence of the accounts as well
// as which ones are there.
QStringList ids(const QList<CorvaniAccount> &accounts)
{
    QStringList list;
    for (const CorvaniAccount &account : accounts) {
        list.append(account.id());
    }
    return list;
}
}

// Qt Test calls init() before and cleanup() after each test function, and for data-driven tests
// around each data row. A test can therefore book, add accounts or detach the storage without
// affecting the next one.
class CorvaniForecastTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that cleanup() can end its life between two tests. The forecasts are
    // locals of the test functions and are gone by then.
    std::unique_ptr<ForecastData> m_data;
    // Id of the checking account that init() creates with 1000. It belongs to the current m_data
    // and means nothing after that is reset.
    QString m_checking;

private Q_SLOTS:
    void init();
    void cleanup();

    void defaults();
    void setters();
    void forecastMethodKeepsLow32Bits();
    void copiesAreIndependent();
    void movedObjectFillsItsOwnAccounts();

    void beginDate_data();
    void beginDate();
    void secondRunExtendsAgain();
    void runSetsTheWindow();
    void illegalSettings_data();
    void illegalSettings();
    void unknownMethodComputesNothing();
    void engineFailuresPassThrough();

    void forecastAccountList();
    void firstMembershipTestFillsTheSet();
    void emptiedSetIsRefilled();
};

void CorvaniForecastTest::init()
{
    // cleanup() has emptied the pointer by now. Without that, the new fixture would be built while
    // the old one still existed, because make_unique finishes before the assignment drops the
    // previous object.
    m_data = std::make_unique<ForecastData>(today);
    // The date is well before 14 March, the start of the default history window, and the amount is
    // the 1000 from which the expected balances are worked out.
    m_checking = m_data->addChecking(QDate(2024, 1, 2), "1000");
}

void CorvaniForecastTest::cleanup()
{
    m_data.reset();
}

void CorvaniForecastTest::defaults()
{
    const CorvaniForecast forecast;
    QCOMPARE(forecast.accountsCycle(), 30);
    QCOMPARE(forecast.forecastCycles(), 3);
    QCOMPARE(forecast.forecastDays(), 90);
    QCOMPARE(forecast.beginForecastDay(), 0);
    QCOMPARE(forecast.historyMethod(), 1);
    QCOMPARE(forecast.beginForecastDate(), QDate());
    // The history window exists before any run: 3 cycles of 30 days reach back 90 days, from 14
    // March to 11 June. The forecast window stays a null date until doForecast() sets it.
    QCOMPARE(forecast.historyStartDate(), today.addDays(-90));
    QCOMPARE(forecast.historyEndDate(), today.addDays(-1));
    QCOMPARE(forecast.historyDays(), 90);
    QCOMPARE(forecast.forecastStartDate(), QDate());
    QCOMPARE(forecast.forecastEndDate(), QDate());
    QVERIFY(forecast.skipOpeningDate());
    QVERIFY(!forecast.isIncludingUnusedAccounts());
    QVERIFY(!forecast.isForecastDone());
    QVERIFY(forecast.isIncludingFutureTransactions());
    QVERIFY(forecast.isIncludingScheduledTransactions());
}

void CorvaniForecastTest::setters()
{
    CorvaniForecast forecast;
    // Stored as given, without checks.
    forecast.setAccountsCycle(-7);
    forecast.setForecastCycles(0);
    forecast.setForecastDays(12);
    forecast.setBeginForecastDay(40);
    forecast.setBeginForecastDate(QDate(2030, 1, 1));
    forecast.setHistoryMethod(9);
    forecast.setHistoryStartDate(QDate(2024, 5, 1));
    forecast.setHistoryEndDate(QDate(2024, 5, 10));
    forecast.setForecastStartDate(QDate(2024, 7, 1));
    // The end lies before the start on purpose: the pair must be stored as it is, without being
    // swapped or refused.
    forecast.setForecastEndDate(QDate(2024, 6, 1));
    forecast.setSkipOpeningDate(false);
    forecast.setIncludeUnusedAccounts(true);
    forecast.setForecastDone(true);
    forecast.setIncludeFutureTransactions(false);
    forecast.setIncludeScheduledTransactions(false);

    QCOMPARE(forecast.accountsCycle(), -7);
    QCOMPARE(forecast.forecastCycles(), 0);
    QCOMPARE(forecast.forecastDays(), 12);
    QCOMPARE(forecast.beginForecastDay(), 40);
    QCOMPARE(forecast.beginForecastDate(), QDate(2030, 1, 1));
    QCOMPARE(forecast.historyMethod(), 9);
    // Both ends count: 1 May to 10 May is 10 days.
    QCOMPARE(forecast.historyDays(), 10);
    QCOMPARE(forecast.forecastStartDate(), QDate(2024, 7, 1));
    QCOMPARE(forecast.forecastEndDate(), QDate(2024, 6, 1));
    QVERIFY(!forecast.skipOpeningDate());
    QVERIFY(forecast.isIncludingUnusedAccounts());
    QVERIFY(forecast.isForecastDone());
    QVERIFY(!forecast.isIncludingFutureTransactions());
    QVERIFY(!forecast.isIncludingScheduledTransactions());

    // The day-count forms count back from today.
    forecast.setHistoryStartDate(qint64(20));
    forecast.setHistoryEndDate(qint64(5));
    QCOMPARE(forecast.historyStartDate(), today.addDays(-20));
    QCOMPARE(forecast.historyEndDate(), today.addDays(-5));
    // From 20 days ago to 5 days ago, both ends included: 20 - 5 + 1 = 16, here 23 May to 7 June.
    QCOMPARE(forecast.historyDays(), 16);
}

void CorvaniForecastTest::forecastMethodKeepsLow32Bits()
{
    // 2^32 + 1 is the history method; the scheduled method would show no
    // change over a cycle.
    m_data->book(today.addDays(-45), m_checking, "30");
    CorvaniForecast forecast;
    // The cast comes before the shift, since shifting a 32-bit 1 by 32 places is undefined. The
    // result is 4294967297, whose low 32 bits are 1.
    forecast.setForecastMethod((qint64(1) << 32) + 1);
    forecast.setHistoryMethod(0);
    forecast.doForecast();
    // The booking from 45 days ago lies inside the 90 days of history. Its 30 is spread over three
    // cycles, which gives 10 per cycle.
    QCOMPARE(forecast.accountCycleVariation(m_data->account(m_checking)), money("10"));
}

void CorvaniForecastTest::copiesAreIndependent()
{
    // Dated after today, so it counts only while future transactions are included: 1000 - 100 =
    // 900 with them, 1000 without.
    m_data->book(today.addDays(5), m_checking, "-100");
    CorvaniForecast original;
    original.setAccountsCycle(10);
    original.doForecast();
    const CorvaniAccount checking = m_data->account(m_checking);
    QCOMPARE(original.forecastBalance(checking, qint64(5)), money("900"));

    // Copied after the run, so the computed balances and the done flag have to come along with the
    // settings.
    CorvaniForecast copy(original);
    QCOMPARE(copy.accountsCycle(), 10);
    QVERIFY(copy.isForecastDone());
    QCOMPARE(copy.forecastEndDate(), original.forecastEndDate());
    QCOMPARE(copy.forecastBalance(checking, qint64(5)), money("900"));

    // A new run of the copy leaves the original's results alone.
    copy.setIncludeFutureTransactions(false);
    // With the future booking left out the account has no change to forecast. A run drops such
    // accounts, as emptiedSetIsRefilled() shows, and the balance would read zero instead of 1000.
    copy.setIncludeUnusedAccounts(true);
    copy.doForecast();
    QCOMPARE(copy.forecastBalance(checking, qint64(5)), money("1000"));
    QCOMPARE(original.forecastBalance(checking, qint64(5)), money("900"));

    // Starts with the default cycle of 30, so reading 10 afterwards shows that the assignment
    // replaced existing state. The copy constructor above is a separate path.
    CorvaniForecast assigned;
    assigned = original;
    QCOMPARE(assigned.accountsCycle(), 10);
    QCOMPARE(assigned.forecastBalance(checking, qint64(5)), money("900"));
}

void CorvaniForecastTest::movedObjectFillsItsOwnAccounts()
{
    // The moved-from object goes first; the one that took its state works
    // on, filling its set of accounts through its owner.
    auto source = std::make_unique<CorvaniForecast>();
    // The fixture has no bookings here. Without this setting the run would drop the account and
    // there would be no 1000 to find after the move.
    source->setIncludeUnusedAccounts(true);
    source->doForecast();
    CorvaniForecast moved(std::move(*source));
    // Destroyed before the new object is used, so that a link still leading back to the old one
    // would point at freed memory instead of quietly working.
    source.reset();
    QVERIFY(moved.isIncludingUnusedAccounts());
    QCOMPARE(moved.forecastBalance(m_data->account(m_checking), qint64(1)), money("1000"));

    auto other = std::make_unique<CorvaniForecast>();
    CorvaniForecast assigned;
    // No run and no membership test came before this move, so the set is still empty and the test
    // below makes the assigned object fill it.
    assigned = std::move(*other);
    other.reset();
    QVERIFY(assigned.isForecastAccount(m_data->account(m_checking)));
}

void CorvaniForecastTest::beginDate_data()
{
    QTest::addColumn<QDate>("now");
    QTest::addColumn<qint64>("beginDay");
    QTest::addColumn<qint64>("cycle");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<qint64>("days");

    QTest::newRow("0 is today") << QDate(2024, 6, 12) << qint64(0) << qint64(30) << QDate(2024, 6, 12) << qint64(90);
    // 20 June is 8 days after today, and those days are added to the default 90: 90 + 8 = 98.
    QTest::newRow("later this month") << QDate(2024, 6, 12) << qint64(20) << qint64(30) << QDate(2024, 6, 20) << qint64(98);
    // A begin day equal to today's counts as not yet passed, so nothing moves and the 90 days
    // stay.
    QTest::newRow("today's day") << QDate(2024, 6, 12) << qint64(12) << qint64(30) << QDate(2024, 6, 12) << qint64(90);
    // June has no 31st, so the day is cut to the 30th, 18 days on: 90 + 18 = 108.
    QTest::newRow("31 in a 30-day month") << QDate(2024, 6, 12) << qint64(31) << qint64(30) << QDate(2024, 6, 30) << qint64(108);
    QTest::newRow("31 on 31 January") << QDate(2024, 1, 31) << qint64(31) << qint64(30) << QDate(2024, 1, 31) << qint64(90);
    // The 5th has passed. 5 June plus one cycle of 30 days is 5 July, 15 days on: 90 + 15 = 105.
    QTest::newRow("past day, cycle reaches next month") << QDate(2024, 6, 20) << qint64(5) << qint64(30) << QDate(2024, 7, 5) << qint64(105);
    // Cycles of 7 days are counted from 5 June until today is passed: 12, 19, then 26 June. That
    // is 6 days on, so 96.
    QTest::newRow("past day, whole cycles after it") << QDate(2024, 6, 20) << qint64(5) << qint64(7) << QDate(2024, 6, 26) << qint64(96);
    // February 2024 ends on the 29th, so that day stands in for the 30th. It is 29 days after 31
    // January: 90 + 29 = 119.
    QTest::newRow("past day, shorter next month") << QDate(2024, 1, 31) << qint64(30) << qint64(30) << QDate(2024, 2, 29) << qint64(119);
    // 40 is cut to the last day of February 2023, the 28th, 18 days on: 90 + 18 = 108.
    QTest::newRow("beyond the month") << QDate(2023, 2, 10) << qint64(40) << qint64(30) << QDate(2023, 2, 28) << qint64(108);
}

void CorvaniForecastTest::beginDate()
{
    QFETCH(QDate, now);
    QFETCH(qint64, beginDay);
    QFETCH(qint64, cycle);
    QFETCH(QDate, begin);
    QFETCH(qint64, days);

    // Replaces the fixture's day for this row. It is declared before the forecast because the
    // constructor already derives its history dates from today.
    const Corvani::ScopedToday day(now);
    CorvaniForecast forecast;
    forecast.setBeginForecastDay(beginDay);
    forecast.setAccountsCycle(cycle);
    forecast.doForecast();
    QCOMPARE(forecast.beginForecastDate(), begin);
    QCOMPARE(forecast.forecastDays(), days);
    // The window opens tomorrow even if the begin date is later. The added days move its end, not
    // its start.
    QCOMPARE(forecast.forecastStartDate(), now.addDays(1));
    QCOMPARE(forecast.forecastEndDate(), now.addDays(days));
}

void CorvaniForecastTest::secondRunExtendsAgain()
{
    CorvaniForecast forecast;
    forecast.setBeginForecastDay(20);
    forecast.doForecast();
    QCOMPARE(forecast.forecastDays(), 98);
    forecast.doForecast();
    // The first run stored the extended 98 as the day count. The second starts from that and adds
    // the 8 days up to 20 June again: 98 + 8 = 106.
    QCOMPARE(forecast.forecastDays(), 106);
    QCOMPARE(forecast.forecastEndDate(), today.addDays(106));
}

void CorvaniForecastTest::runSetsTheWindow()
{
    CorvaniForecast forecast;
    forecast.setAccountsCycle(7);
    forecast.setForecastCycles(4);
    // The two dates in 2000 are there to be overwritten: a run derives both windows from today,
    // the cycle settings and the day count.
    forecast.setHistoryStartDate(QDate(2000, 1, 1));
    forecast.setForecastStartDate(QDate(2000, 1, 1));
    forecast.doForecast();
    // Four cycles of 7 days reach back 28 days, while the forecast keeps its own default of 90
    // days.
    QCOMPARE(forecast.historyStartDate(), today.addDays(-28));
    QCOMPARE(forecast.historyEndDate(), today.addDays(-1));
    QCOMPARE(forecast.historyDays(), 28);
    QCOMPARE(forecast.forecastStartDate(), today.addDays(1));
    QCOMPARE(forecast.forecastEndDate(), today.addDays(90));
    QVERIFY(forecast.isForecastDone());
}

void CorvaniForecastTest::illegalSettings_data()
{
    QTest::addColumn<qint64>("cycle");
    QTest::addColumn<qint64>("cycles");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<qint64>("beginDay");
    QTest::addColumn<QDate>("begin");

    // A begin day before today makes the begin date depend on the cycle:
    // a cycle of 0 must be refused before it divides.
    QTest::newRow("cycle 0, begin day passed") << qint64(0) << qint64(3) << qint64(90) << qint64(5) << QDate(2024, 1, 1);
    QTest::newRow("cycle -30, begin day passed") << qint64(-30) << qint64(3) << qint64(90) << qint64(5) << QDate(2024, 1, 1);
    // Begin day 0 needs no division, yet the cycle count is refused before the begin date is
    // touched: it still reads 1 January.
    QTest::newRow("cycles 0") << qint64(30) << qint64(0) << qint64(90) << qint64(0) << QDate(2024, 1, 1);
    // The day count is known only once the begin date is: that one moves.
    QTest::newRow("days 0") << qint64(30) << qint64(3) << qint64(0) << qint64(0) << today;
    // The begin date moves to 14 June. The two days up to there would only raise -10 to -8, which
    // is still refused, and the setting itself must go on reading -10.
    QTest::newRow("days -10, begin day later") << qint64(30) << qint64(3) << qint64(-10) << qint64(14) << QDate(2024, 6, 14);
}

void CorvaniForecastTest::illegalSettings()
{
    QFETCH(qint64, cycle);
    QFETCH(qint64, cycles);
    QFETCH(qint64, days);
    QFETCH(qint64, beginDay);
    QFETCH(QDate, begin);

    m_data->book(today.addDays(3), m_checking, "-100");
    CorvaniForecast forecast;
    // A valid run comes first so that there are results which the refused run could damage.
    forecast.doForecast();
    const CorvaniAccount checking = m_data->account(m_checking);
    QCOMPARE(forecast.forecastBalance(checking, qint64(3)), money("900"));
    const QDate end = forecast.forecastEndDate();

    // A marker that no run on this day would produce. If it is still there afterwards, the
    // settings were refused before the begin date was set.
    forecast.setBeginForecastDate(QDate(2024, 1, 1));
    forecast.setAccountsCycle(cycle);
    forecast.setForecastCycles(cycles);
    forecast.setForecastDays(days);
    forecast.setBeginForecastDay(beginDay);
    // A refused run that recomputed anyway would leave out the booking and give something other
    // than 900, so this makes the last comparison meaningful.
    forecast.setIncludeFutureTransactions(false);
    QCOMPARE(EngineTest::failure([&]() {
                 forecast.doForecast();
             }),
             illegalSettingsText);

    // The earlier run's results stay.
    QCOMPARE(forecast.beginForecastDate(), begin);
    QCOMPARE(forecast.forecastDays(), days);
    QCOMPARE(forecast.forecastEndDate(), end);
    QCOMPARE(forecast.forecastBalance(checking, qint64(3)), money("900"));
}

void CorvaniForecastTest::unknownMethodComputesNothing()
{
    CorvaniForecast forecast;
    forecast.setForecastMethod(2);
    forecast.doForecast();
    QVERIFY(forecast.isForecastDone());
    // No method ran, so even the balance of day 0 is zero and not the account's 1000. The window
    // and the done flag are set all the same.
    QCOMPARE(forecast.forecastBalance(m_data->account(m_checking), qint64(0)), CorvaniMoney());
    QCOMPARE(forecast.forecastEndDate(), today.addDays(90));
}

void CorvaniForecastTest::engineFailuresPassThrough()
{
    CorvaniForecast forecast;
    m_data->file()->detachStorage();
    const QString failure = EngineTest::failure([&]() {
        forecast.doForecast();
    });
    // Must come before the checks: a failing QCOMPARE returns at once, and the fixture would then
    // be torn down without its storage.
    m_data->file()->attachStorage(m_data->engine().storage());
    QCOMPARE(failure, QStringLiteral("No storage object attached to CorvaniFile"));
    QVERIFY(!forecast.isForecastDone());
}

void CorvaniForecastTest::forecastAccountList()
{
    const QString savings = m_data->addAccount(QStringLiteral("Savings"), Type::Savings);
    const QString card = m_data->addAccount(QStringLiteral("Card"), Type::CreditCard);
    const QString loan = m_data->addAccount(QStringLiteral("Loan"), Type::Loan);
    const QString broker = m_data->addAccount(QStringLiteral("Broker"), Type::Investment);
    m_data->addAccount(QStringLiteral("Equity"), Type::Equity);
    m_data->addAccount(QStringLiteral("Gifts"), Type::Income);
    CorvaniAccount closed;
    closed.setName(QStringLiteral("Old savings"));
    closed.setAccountType(Type::Savings);
    closed.setClosed(true);
    m_data->store(closed);

    CorvaniForecast forecast;
    // The list follows the order in which the accounts were added, beginning with the one from
    // init(). Equity, income and the closed savings account are left out.
    const QStringList expected{m_checking, savings, card, loan, broker};
    QCOMPARE(ids(forecast.forecastAccountList()), expected);
    QCOMPARE(ids(forecast.accountList()), expected);
}

void CorvaniForecastTest::firstMembershipTestFillsTheSet()
{
    const QString savings = m_data->addAccount(QStringLiteral("Savings"), Type::Savings);
    CorvaniForecast forecast;
    // No run has taken place. The question itself fills the set, and the same set answers the two
    // that follow.
    QVERIFY(forecast.isForecastAccount(m_data->account(savings)));
    QVERIFY(!forecast.isForecastAccount(m_data->account(m_data->income())));
    QVERIFY(!forecast.isForecastAccount(m_data->file()->asset()));

    // The set is filled once: an account added later is not in it.
    const QString later = m_data->addAccount(QStringLiteral("Later"), Type::Checking);
    QVERIFY(!forecast.isForecastAccount(m_data->account(later)));
    QCOMPARE(ids(forecast.accountList()), (QStringList{m_checking, savings}));
}

void CorvaniForecastTest::emptiedSetIsRefilled()
{
    // Without any change to forecast every account is dropped by the run;
    // the next membership test fills the set again.
    CorvaniForecast forecast;
    forecast.setIncludeScheduledTransactions(false);
    forecast.doForecast();
    QVERIFY(forecast.isForecastAccount(m_data->account(m_checking)));
    // Being in the refilled set brings no balances with it: nothing was computed for the account,
    // so the answer is zero, not 1000.
    QCOMPARE(forecast.forecastBalance(m_data->account(m_checking), qint64(1)), CorvaniMoney());
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(CorvaniForecastTest)

#include "corvaniforecasttest.moc"
