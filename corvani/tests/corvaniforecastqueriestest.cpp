// The questions asked of a forecast once it has run: values by date and
// offset, days to the minimum balance and to zero, variations, the dates of
// the lowest and highest values per cycle and the average.

#include "corvaniforecast.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanitoday_p.h"

#include "forecasttestutils.h"
#include "timebound.h"

#include <QTest>

#include <memory>

using namespace ForecastTest;
using Type = eCorvani::Account::Type;

namespace
{
const QDate today(2024, 6, 12);

QList<QDate> days(const QList<int> &offsets)
{
    QList<QDate> dates;
    for (int offset : offsets) {
        dates.append(today.addDays(offset));
    }
    return dates;
}
}

class CorvaniForecastQueriesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ForecastData> m_data;
    QString m_checking;

    CorvaniAccount account(const QString &id) const
    {
        return m_data->account(id);
    }

    /// The checking account with a minimum balance pair of @p minimum (none
    /// for a null text).
    CorvaniAccount checkingWithMinimum(const QString &minimum)
    {
        CorvaniAccount checking = account(m_checking);
        if (!minimum.isNull()) {
            checking.setValue(QStringLiteral("minBalanceAbsolute"), minimum);
        }
        return checking;
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void forecastBalance();
    void daysToMinimumBalance_data();
    void daysToMinimumBalance();
    void daysToZeroBalance();
    void variations();
    void balanceDateLists_data();
    void balanceDateLists();
    void balanceDateListsWithoutCycle();
    void averageBalance();
    void averageBalanceWithoutDays_data();
    void averageBalanceWithoutDays();
};

void CorvaniForecastQueriesTest::init()
{
    // The checking account's forecast: 100 up to day 2, -50 from day 3,
    // 150 from day 10, 90 from day 40, -10 from day 70.
    m_data = std::make_unique<ForecastData>(today);
    m_checking = m_data->addChecking(QDate(2024, 1, 2), "100");
    m_data->book(today.addDays(3), m_checking, "-150");
    m_data->book(today.addDays(10), m_checking, "200");
    m_data->book(today.addDays(40), m_checking, "-60");
    m_data->book(today.addDays(70), m_checking, "-100");
}

void CorvaniForecastQueriesTest::cleanup()
{
    m_data.reset();
}

void CorvaniForecastQueriesTest::forecastBalance()
{
    CorvaniForecast forecast;
    forecast.doForecast();
    const CorvaniAccount checking = account(m_checking);
    QCOMPARE(forecast.forecastBalance(checking, today), money("100"));
    QCOMPARE(forecast.forecastBalance(checking, today.addDays(3)), money("-50"));
    QCOMPARE(forecast.forecastBalance(checking, qint64(3)), money("-50"));
    QCOMPARE(forecast.forecastBalance(checking, qint64(90)), money("-10"));
    // Before today and after the end nothing is forecast.
    QCOMPARE(forecast.forecastBalance(checking, qint64(-1)), CorvaniMoney());
    QCOMPARE(forecast.forecastBalance(checking, qint64(91)), CorvaniMoney());
    QCOMPARE(forecast.forecastBalance(account(m_data->expense()), qint64(3)), CorvaniMoney());
}

void CorvaniForecastQueriesTest::daysToMinimumBalance_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<qint64>("days");

    QTest::newRow("no pair reads zero") << QString() << qint64(3);
    QTest::newRow("already below today") << QStringLiteral("200") << qint64(0);
    QTest::newRow("reached, never below") << QStringLiteral("-50") << qint64(-1);
    QTest::newRow("below on day 3") << QStringLiteral("-20") << qint64(3);
    QTest::newRow("money text") << QStringLiteral("-101/2") << qint64(-1);
    QTest::newRow("first below 95") << QStringLiteral("95") << qint64(3);
}

void CorvaniForecastQueriesTest::daysToMinimumBalance()
{
    QFETCH(QString, minimum);
    QFETCH(qint64, days);

    CorvaniForecast forecast;
    forecast.doForecast();
    QCOMPARE(forecast.daysToMinimumBalance(checkingWithMinimum(minimum)), days);
}

void CorvaniForecastQueriesTest::daysToZeroBalance()
{
    // A credit card owing 300 is paid 400 on day 20; a loan stays owed;
    // savings stay positive.
    const QString card = m_data->addAccount(QStringLiteral("Card"), Type::CreditCard);
    m_data->book(QDate(2024, 1, 3), card, "-300");
    m_data->engine().addTransfer(today.addDays(20), m_data->income(), card, money("400"));
    const QString loan = m_data->addAccount(QStringLiteral("Loan"), Type::Loan);
    m_data->book(QDate(2024, 1, 3), loan, "-1000");
    m_data->book(today.addDays(5), loan, "10");
    const QString savings = m_data->addAccount(QStringLiteral("Savings"), Type::Savings);
    m_data->book(QDate(2024, 1, 3), savings, "10");
    m_data->book(today.addDays(5), savings, "10");
    const QString equity = m_data->addAccount(QStringLiteral("Capital"), Type::Equity);

    CorvaniForecast forecast;
    forecast.doForecast();
    QCOMPARE(forecast.daysToZeroBalance(account(m_checking)), qint64(3));
    QCOMPARE(forecast.daysToZeroBalance(account(card)), qint64(20));
    QCOMPARE(forecast.daysToZeroBalance(account(loan)), qint64(-1));
    QCOMPARE(forecast.daysToZeroBalance(account(savings)), qint64(-1));
    QCOMPARE(forecast.daysToZeroBalance(account(equity)), qint64(-2));
    QCOMPARE(forecast.daysToZeroBalance(account(m_data->income())), qint64(-2));
    QCOMPARE(forecast.daysToMinimumBalance(account(m_data->income())), qint64(-1));
}

void CorvaniForecastQueriesTest::variations()
{
    CorvaniForecast forecast;
    forecast.doForecast();
    const CorvaniAccount checking = account(m_checking);
    QCOMPARE(forecast.accountTotalVariation(checking), money("-110"));
    QCOMPARE(forecast.accountCycleVariation(checking), CorvaniMoney());

    // The end moved by the caller is read as it stands.
    forecast.setForecastEndDate(today.addDays(40));
    QCOMPARE(forecast.accountTotalVariation(checking), money("-10"));
}

void CorvaniForecastQueriesTest::balanceDateLists_data()
{
    QTest::addColumn<qint64>("beginDay");
    QTest::addColumn<qint64>("forecastDays");
    QTest::addColumn<QList<QDate>>("lowest");
    QTest::addColumn<QList<QDate>>("highest");

    // Cycles of 30 days from the begin date. The lowest value is looked for
    // up to the next cycle's start, the highest up to the day before it;
    // the earliest of equal values wins.
    QTest::newRow("from today") << qint64(0) << qint64(90) << days({3, 40, 70}) << days({10, 30, 60});
    // A fourth cycle reaches past the end, where nothing is forecast: zero
    // beats -10 as the highest.
    QTest::newRow("one day more") << qint64(0) << qint64(91) << days({3, 40, 70, 90}) << days({10, 30, 60, 92});
    // Begins on 2024-06-20, day 8; 98 days.
    QTest::newRow("from the 20th") << qint64(20) << qint64(90) << days({8, 40, 70}) << days({10, 38, 68});
}

void CorvaniForecastQueriesTest::balanceDateLists()
{
    QFETCH(qint64, beginDay);
    QFETCH(qint64, forecastDays);
    QFETCH(QList<QDate>, lowest);
    QFETCH(QList<QDate>, highest);

    CorvaniForecast forecast;
    forecast.setBeginForecastDay(beginDay);
    forecast.setForecastDays(forecastDays);
    forecast.doForecast();
    QCOMPARE(forecast.accountMinimumBalanceDateList(account(m_checking)), lowest);
    QCOMPARE(forecast.accountMaximumBalanceDateList(account(m_checking)), highest);
}

void CorvaniForecastQueriesTest::balanceDateListsWithoutCycle()
{
    // A cycle set to nothing after the run would never end the walk.
    CorvaniForecast forecast;
    forecast.doForecast();
    const CorvaniAccount checking = account(m_checking);
    for (qint64 cycle : {0, -30}) {
        forecast.setAccountsCycle(cycle);
        auto lowest = std::make_shared<QList<QDate>>();
        auto highest = std::make_shared<QList<QDate>>();
        QVERIFY_FINISHES_WITHIN(10000, [&forecast, checking, lowest, highest]() {
            *lowest = forecast.accountMinimumBalanceDateList(checking);
            *highest = forecast.accountMaximumBalanceDateList(checking);
        });
        QVERIFY(lowest->isEmpty());
        QVERIFY(highest->isEmpty());
    }
}

void CorvaniForecastQueriesTest::averageBalance()
{
    // (2 * 100 - 7 * 50 + 30 * 150 + 30 * 90 - 21 * 10) / 90, exactly.
    CorvaniForecast forecast;
    forecast.doForecast();
    QCOMPARE(forecast.accountAverageBalance(account(m_checking)), money("76"));
    forecast.setForecastDays(7);
    QCOMPARE(forecast.accountAverageBalance(account(m_checking)), CorvaniMoney(-50, 7));
}

void CorvaniForecastQueriesTest::averageBalanceWithoutDays_data()
{
    QTest::addColumn<qint64>("forecastDays");
    QTest::newRow("none") << qint64(0);
    QTest::newRow("negative") << qint64(-5);
}

void CorvaniForecastQueriesTest::averageBalanceWithoutDays()
{
    QFETCH(qint64, forecastDays);
    CorvaniForecast forecast;
    forecast.doForecast();
    forecast.setForecastDays(forecastDays);
    QCOMPARE(forecast.accountAverageBalance(account(m_checking)), CorvaniMoney());
}

QTEST_GUILESS_MAIN(CorvaniForecastQueriesTest)

#include "corvaniforecastqueriestest.moc"
