// The history method on hand-made history: the trends of the three methods
// with their rounding, young accounts, accounts opened later, the
// projection past the end, stock values at daily prices, and the average
// daily change of one account.

#include "corvaniforecast.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanitoday_p.h"

#include "enginetestutils.h"
#include "forecasttestutils.h"

#include <QTest>

#include <memory>

using namespace ForecastTest;
using Type = eCorvani::Account::Type;

namespace
{
// The default window: 3 cycles of 30 days, 2024-03-14 to 2024-06-11.
const QDate today(2024, 6, 12);
const QDate windowStart = today.addDays(-90);

/// Day @p day (from 1) of cycle @p cycle (from 0) of the default window.
QDate cycleDay(int cycle, int day)
{
    return windowStart.addDays(cycle * 30 + day - 1);
}
}

class CorvaniForecastHistoryTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ForecastData> m_data;

    CorvaniAccount account(const QString &id) const
    {
        return m_data->account(id);
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void methods_data();
    void methods();
    void trendsRoundHalfToEven_data();
    void trendsRoundHalfToEven();
    void valuesRoundHalfToEven();
    void youngAccounts_data();
    void youngAccounts();
    void accountsOpenedLater_data();
    void accountsOpenedLater();
    void regressionOfOneCycleIsFlat();
    void projectionCompletesTheCycle();
    void stockAtDailyPrices();
    void unusedAccountsAreDropped();

    void accountTrend_data();
    void accountTrend();
    void accountTrendNeedsDays();
};

void CorvaniForecastHistoryTest::init()
{
    m_data = std::make_unique<ForecastData>(today);
}

void CorvaniForecastHistoryTest::cleanup()
{
    m_data.reset();
}

void CorvaniForecastHistoryTest::methods_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<CorvaniMoney>("cycleVariation");
    QTest::addColumn<QList<qint64>>("offsets");
    QTest::addColumn<QList<CorvaniMoney>>("values");

    // History (1000 before the window): day 1 of the three cycles +100,
    // +200, +400; day 2 -10, -20, -33; day 3 +0.01 in the first cycle only.
    // Today's balance is 1637.01.
    const QList<qint64> offsets{0, 1, 2, 3, 30, 31, 32};

    // Trends: 700 / 3 = 233.3333, -63 / 3 = -21, 0.01 / 3 = 0.0033; each
    // day's value is the previous one plus its trend, rounded to cents.
    QTest::newRow("simple moving average")
        << 0 << money("212.3366") << offsets
        << QList<CorvaniMoney>{money("1637.01"), money("1870.34"), money("1849.34"), money("1849.34"), money("1849.34"), money("2082.67"), money("2061.67")};
    // Weights 1, 2, 3 over 6: 1700 / 6 = 283.3333, -149 / 6 = -24.8333,
    // 0.01 / 6 = 0.0017.
    QTest::newRow("weighted moving average")
        << 1 << money("258.5017") << offsets
        << QList<CorvaniMoney>{money("1637.01"), money("1920.34"), money("1895.51"), money("1895.51"), money("1895.51"), money("2178.84"), money("2154.01")};
    // Slopes of the balances of each day over the cycles: day 1 (1100,
    // 1290.01, 1670.01) gives 190.0033 / 0.6667 = 284.9907, day 2 273.4914,
    // the days after 273.4863. Today + 1 is the balance of today - 30
    // (1670.01) plus the trend of day 1; today + 31 that of today - 29
    // (1637.01) plus twice the trend of day 2; today + 30 that of today - 1
    // plus the trend of day 30.
    QTest::newRow("linear regression")
        << 2 << money("273.49") << offsets
        << QList<CorvaniMoney>{money("1637.01"), money("1955.00"), money("1910.50"), money("1910.50"), money("1910.50"), money("2183.99"), money("2183.98")};
}

void CorvaniForecastHistoryTest::methods()
{
    QFETCH(int, method);
    QFETCH(CorvaniMoney, cycleVariation);
    QFETCH(QList<qint64>, offsets);
    QFETCH(QList<CorvaniMoney>, values);

    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_data->book(QDate(2024, 1, 2), checking, "1000");
    m_data->book(cycleDay(0, 1), checking, "100");
    m_data->book(cycleDay(1, 1), checking, "200");
    m_data->book(cycleDay(2, 1), checking, "400");
    m_data->book(cycleDay(0, 2), checking, "-10");
    m_data->book(cycleDay(1, 2), checking, "-20");
    m_data->book(cycleDay(2, 2), checking, "-33");
    m_data->book(cycleDay(0, 3), checking, "0.01");

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(method);
    forecast.doForecast();

    const CorvaniAccount acc = account(checking);
    for (int i = 0; i < offsets.size(); ++i) {
        QCOMPARE(forecast.forecastBalance(acc, offsets.at(i)), values.at(i));
    }
    QCOMPARE(forecast.accountCycleVariation(acc), cycleVariation);
}

void CorvaniForecastHistoryTest::trendsRoundHalfToEven_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<CorvaniMoney>("trend");

    // A cycle of one day over 200 days: the trend is the sum of the changes
    // divided by 200, and these fall on a half of the fourth decimal.
    QTest::newRow("0.00005 down to 0") << QStringLiteral("0.01") << CorvaniMoney();
    QTest::newRow("0.00025 down to 0.0002") << QStringLiteral("0.05") << money("0.0002");
    QTest::newRow("0.00035 up to 0.0004") << QStringLiteral("0.07") << money("0.0004");
    QTest::newRow("-0.00025 to -0.0002") << QStringLiteral("-0.05") << money("-0.0002");
}

void CorvaniForecastHistoryTest::trendsRoundHalfToEven()
{
    QFETCH(QString, change);
    QFETCH(CorvaniMoney, trend);

    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_data->book(QDate(2023, 1, 2), checking, "1000");
    m_data->book(today.addDays(-50), checking, CorvaniMoney(change));

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(0);
    forecast.setAccountsCycle(1);
    forecast.setForecastCycles(200);
    forecast.doForecast();
    QCOMPARE(forecast.accountCycleVariation(account(checking)), trend);
}

void CorvaniForecastHistoryTest::valuesRoundHalfToEven()
{
    // One-day cycles over two days: +0.01 in the first gives a trend of
    // 0.005. From 1000.02 each day lands on a half cent and stays on the
    // even cent; rounding halves up would climb a cent a day.
    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_data->book(QDate(2024, 1, 2), checking, "1000.01");
    m_data->book(today.addDays(-2), checking, "0.01");

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(0);
    forecast.setAccountsCycle(1);
    forecast.setForecastCycles(2);
    forecast.doForecast();
    const CorvaniAccount acc = account(checking);
    QCOMPARE(forecast.accountCycleVariation(acc), money("0.005"));
    for (qint64 offset : {0, 1, 2, 90}) {
        QCOMPARE(forecast.forecastBalance(acc, offset), money("1000.02"));
    }
}

void CorvaniForecastHistoryTest::youngAccounts_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<CorvaniMoney>("firstDay21");
    QTest::addColumn<CorvaniMoney>("firstDay22");
    QTest::addColumn<CorvaniMoney>("secondDay12");

    // The first account opened 40 days ago with 500 (day 21 of the second
    // cycle), +30 the next day and +90 on day 22 of the last cycle: it has
    // lived (39 + 1) / 30 + 1 = 2 cycles. The second opened 20 days ago, +90
    // on day 12 of the last cycle: 1 cycle.
    // Weights of the last two cycles 3 + 2: (30 * 2 + 90 * 3) / 5 = 66; of
    // the last one 3: 90 * 3 / 3 = 90.
    QTest::newRow("weighted, skipping the opening") << 1 << true << money("620") << money("686") << money("180");
    // All cycles add up, the cycles lived divide: 120 / 2, 90 / 1.
    QTest::newRow("simple, skipping the opening") << 0 << true << money("620") << money("680") << money("180");
    // Three cycles each, the opening day counts: 500 * 2 / 6 = 166.6667,
    // 330 / 6 = 55, 90 * 3 / 6 = 45.
    QTest::newRow("weighted, with the opening") << 1 << false << money("786.67") << money("841.67") << money("135");
}

void CorvaniForecastHistoryTest::youngAccounts()
{
    QFETCH(int, method);
    QFETCH(bool, skip);
    QFETCH(CorvaniMoney, firstDay21);
    QFETCH(CorvaniMoney, firstDay22);
    QFETCH(CorvaniMoney, secondDay12);

    const QString first = m_data->addAccount(QStringLiteral("First"), Type::Savings, today.addDays(-40));
    m_data->book(today.addDays(-40), first, "500");
    m_data->book(today.addDays(-39), first, "30");
    m_data->book(today.addDays(-9), first, "90");
    const QString second = m_data->addAccount(QStringLiteral("Second"), Type::Savings, today.addDays(-20));
    m_data->book(today.addDays(-19), second, "90");

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(method);
    forecast.setSkipOpeningDate(skip);
    forecast.doForecast();

    QCOMPARE(forecast.forecastBalance(account(first), qint64(0)), money("620"));
    QCOMPARE(forecast.forecastBalance(account(first), qint64(21)), firstDay21);
    QCOMPARE(forecast.forecastBalance(account(first), qint64(22)), firstDay22);
    QCOMPARE(forecast.forecastBalance(account(second), qint64(11)), money("90"));
    QCOMPARE(forecast.forecastBalance(account(second), qint64(12)), secondDay12);
}

void CorvaniForecastHistoryTest::accountsOpenedLater_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("openedIn");

    // Opened 30 to 59 days from now the account has lived no cycle of the
    // window, later fewer than none: no trend can be learnt, the forecast
    // stays at today's balance.
    for (int method : {0, 1, 2}) {
        for (int openedIn : {30, 59, 60, 95}) {
            QTest::addRow("method %d, opened in %d days", method, openedIn) << method << openedIn;
        }
    }
}

void CorvaniForecastHistoryTest::accountsOpenedLater()
{
    QFETCH(int, method);
    QFETCH(int, openedIn);

    const QString later = m_data->addAccount(QStringLiteral("Later"), Type::Savings, today.addDays(openedIn));
    m_data->book(QDate(2024, 1, 2), later, "250");

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(method);
    forecast.setIncludeUnusedAccounts(true);
    forecast.doForecast();

    const CorvaniAccount acc = account(later);
    QCOMPARE(forecast.accountCycleVariation(acc), CorvaniMoney());
    for (qint64 offset : {0, 1, 30, 31, 90}) {
        QCOMPARE(forecast.forecastBalance(acc, offset), money("250"));
    }
}

void CorvaniForecastHistoryTest::regressionOfOneCycleIsFlat()
{
    // Opened 20 days ago: one cycle lived, and a line through one point has
    // no slope. Each day keeps the balance of its day in the last cycle.
    const QString young = m_data->addAccount(QStringLiteral("Young"), Type::Savings, today.addDays(-20));
    m_data->book(today.addDays(-20), young, "100");
    m_data->book(today.addDays(-10), young, "50");

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(2);
    forecast.doForecast();

    const CorvaniAccount acc = account(young);
    QCOMPARE(forecast.forecastBalance(acc, qint64(0)), money("150"));
    // Today + 1 takes today - 30, before the opening: nothing.
    QCOMPARE(forecast.forecastBalance(acc, qint64(1)), CorvaniMoney());
    // Today + 11 takes the opening day: the opening balance, filled in from
    // the opening on although the opening transaction is left out.
    QCOMPARE(forecast.forecastBalance(acc, qint64(11)), money("100"));
    // Today + 21 takes today - 10: the opening balance and the change.
    QCOMPARE(forecast.forecastBalance(acc, qint64(21)), money("150"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(30)), money("150"));
    QCOMPARE(forecast.accountCycleVariation(acc), CorvaniMoney());
}

void CorvaniForecastHistoryTest::projectionCompletesTheCycle()
{
    // +30 on day 1 of every cycle. With 31 forecast days the second cycle is
    // completed: 60 days hold values, the query returns them.
    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_data->book(QDate(2024, 1, 2), checking, "1000");
    for (int cycle = 0; cycle < 3; ++cycle) {
        m_data->book(cycleDay(cycle, 1), checking, "30");
    }

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(0);
    forecast.setForecastDays(31);
    forecast.doForecast();

    const CorvaniAccount acc = account(checking);
    QCOMPARE(forecast.forecastEndDate(), today.addDays(31));
    QCOMPARE(forecast.forecastBalance(acc, qint64(1)), money("1120"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(31)), money("1150"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(45)), money("1150"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(60)), money("1150"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(61)), CorvaniMoney());
    QCOMPARE(forecast.forecastBalance(acc, qint64(-1)), CorvaniMoney());
}

void CorvaniForecastHistoryTest::stockAtDailyPrices()
{
    QString acme;
    const QString shares = m_data->addStock(&acme);
    m_data->addPrice(acme, QStringLiteral("EUR"), QDate(2024, 1, 2), money("5"));
    // Stored the other way round: 1/6 EUR in ACME is 6 ACME in EUR.
    m_data->addPrice(QStringLiteral("EUR"), acme, cycleDay(2, 1), CorvaniMoney(1, 6));
    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_data->buy(QDate(2024, 1, 2), shares, checking, "10", "50");

    // No transaction in the window: only prices move the value.
    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.setHistoryMethod(0);
    forecast.setIncludeUnusedAccounts(true);
    forecast.doForecast();

    // 10 shares worth 50 until the price rises to 6 on day 1 of the last
    // cycle: a change of 10 on that day, a trend of 3.3333. The stock's
    // opening date is its parent's, so nothing is skipped.
    const CorvaniAccount acc = account(shares);
    QCOMPARE(forecast.forecastBalance(acc, qint64(0)), money("60"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(1)), money("63.33"));
    QCOMPARE(forecast.forecastBalance(acc, qint64(31)), money("66.66"));
    QCOMPARE(forecast.accountCycleVariation(acc), money("3.3333"));
}

void CorvaniForecastHistoryTest::unusedAccountsAreDropped()
{
    const QString used = m_data->addAccount(QStringLiteral("Used"), Type::Checking);
    m_data->book(today.addDays(-5), used, "10");
    const QString unused = m_data->addAccount(QStringLiteral("Unused"), Type::Savings);
    m_data->book(QDate(2024, 1, 2), unused, "70");

    CorvaniForecast forecast;
    forecast.setForecastMethod(1);
    forecast.doForecast();
    QVERIFY(forecast.isForecastAccount(account(used)));
    QVERIFY(!forecast.isForecastAccount(account(unused)));
    QCOMPARE(forecast.forecastBalance(account(unused), qint64(1)), CorvaniMoney());

    forecast.setIncludeUnusedAccounts(true);
    forecast.doForecast();
    QCOMPARE(forecast.forecastBalance(account(unused), qint64(1)), money("70"));
}

void CorvaniForecastHistoryTest::accountTrend_data()
{
    QTest::addColumn<bool>("category");
    QTest::addColumn<QDate>("opened");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<CorvaniMoney>("trend");

    // Booked: 1000 100 days ago, 500 31 days ago, 30 30 days ago, 18 9 days
    // ago, 12 today.
    QTest::newRow("opened long ago") << false << QDate(2000, 1, 1) << qint64(30) << money("2");
    QTest::newRow("no opening date is long ago") << false << QDate() << qint64(30) << money("2");
    // From the day after the opening, over the days since: 30 / 9, exact.
    QTest::newRow("opened 10 days ago") << false << today.addDays(-10) << qint64(30) << CorvaniMoney(10, 3);
    QTest::newRow("opened 2 days ago") << false << today.addDays(-2) << qint64(5) << money("12");
    QTest::newRow("one day") << false << QDate(2000, 1, 1) << qint64(1) << money("12");
    // Fewer than two days count: no change to average.
    QTest::newRow("opened yesterday") << false << today.addDays(-1) << qint64(30) << CorvaniMoney();
    QTest::newRow("opened today") << false << today << qint64(30) << CorvaniMoney();
    QTest::newRow("opened in 5 days") << false << today.addDays(5) << qint64(30) << CorvaniMoney();
    // A category is asked for as one; its split values are taken as they
    // are.
    QTest::newRow("income category") << true << QDate(1900, 1, 1) << qint64(30) << money("-2");
}

void CorvaniForecastHistoryTest::accountTrend()
{
    QFETCH(bool, category);
    QFETCH(QDate, opened);
    QFETCH(qint64, days);
    QFETCH(CorvaniMoney, trend);

    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_data->book(today.addDays(-100), checking, "1000");
    m_data->book(today.addDays(-31), checking, "500");
    m_data->book(today.addDays(-30), checking, "30");
    m_data->book(today.addDays(-9), checking, "18");
    m_data->book(today, checking, "12");
    m_data->book(today.addDays(1), checking, "1000");

    CorvaniAccount acc = account(category ? m_data->income() : checking);
    acc.setOpeningDate(opened);
    CorvaniForecast forecast;
    QCOMPARE(forecast.calculateAccountTrend(acc, days), trend);
}

void CorvaniForecastHistoryTest::accountTrendNeedsDays()
{
    const QString checking = m_data->addAccount(QStringLiteral("Checking"), Type::Checking);
    CorvaniForecast forecast;
    for (qint64 days : {0, -3}) {
        QCOMPARE(EngineTest::failure([&]() {
                     forecast.calculateAccountTrend(account(checking), days);
                 }),
                 QStringLiteral("Illegal arguments when calling calculateAccountTrend. trendDays must be higher than 0"));
    }
}

QTEST_GUILESS_MAIN(CorvaniForecastHistoryTest)

#include "corvaniforecasthistorytest.moc"
