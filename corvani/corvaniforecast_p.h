/*
    The forecast's private part: its settings, its results and the steps of
    the two methods, which the topic files of the forecast share. Not
    installed.

    Results: per account id, the forecast value of each day
    (forecastBalances), the daily balances of the history window
    (historyBalances) and the average change of each day of the cycle
    (dailyTrends, index 1 to accountsCycle; index 0 holds zero). A day
    without entry reads as zero.
*/

#ifndef CORVANIFORECAST_P_H
#define CORVANIFORECAST_P_H

#include "corvaniaccount.h"
#include "corvanimoney.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <unordered_map>

class CorvaniFile;
class CorvaniForecast;

class CorvaniForecastPrivate
{
    Q_DECLARE_PUBLIC(CorvaniForecast)

public:
    using DailyValues = QMap<QDate, CorvaniMoney>;
    using DailyMap = QMap<QString, DailyValues>;
    using TrendMap = QMap<QString, QMap<qint64, CorvaniMoney>>;
    /// The balances of the history window by day, from the day before it.
    using Window = QVector<CorvaniMoney>;

    /// An account as a run reads it.
    struct RunAccount {
        CorvaniAccount account;
        /// The opening date the forecast goes by: a stock account's is its
        /// parent's.
        QDate opening;
    };

    explicit CorvaniForecastPrivate(CorvaniForecast *owner);
    CorvaniForecastPrivate(CorvaniForecast *owner, const CorvaniForecastPrivate &other);

    // --- accounts (corvaniforecast.cpp) ------------------------------------------

    /// The extended day count of a run; sets beginForecastDate. Needs an
    /// accountsCycle above 0.
    qint64 resolveBeginDate();
    void fillForecastAccounts();
    /// The income and expense accounts that are not closed.
    QList<CorvaniAccount> incomeExpenseAccounts() const;
    void fillBudgetAccounts();
    /// Keeps only the forecast accounts that have a key in @p map.
    void dropUnusedAccounts(const DailyMap &map);
    bool isForecastAccount(const QString &id);
    /// The engine's account @p id, looked up once per run. The reference
    /// lasts for the run.
    const RunAccount &runAccount(const QString &id) const;
    CorvaniAccount account(const QString &id) const
    {
        return runAccount(id).account;
    }
    /// Shares of a split as a change of @p account: income counts turned.
    static CorvaniMoney signedAmount(const CorvaniAccount &account, const CorvaniMoney &shares);
    /// Whether @p account is a stock account whose security is no currency;
    /// @p security and @p currency get the ids to price it with.
    bool pricedInvestment(const CorvaniAccount &account, QString *security, QString *currency) const;
    /// The price of @p security in @p currency at @p date, or @p fallback
    /// when there is none.
    CorvaniMoney rateAt(const QString &security, const QString &currency, const QDate &date, const CorvaniMoney &fallback) const;
    /// Multiplies the account's values from @p from to @p to by the price of
    /// the day, the last known one carried over days without price.
    void valueAtDailyPrices(DailyValues &values, const CorvaniAccount &account, const QDate &from, const QDate &to) const;
    /// Forgets the accounts looked up during a run.
    void endRun();
    /**
     * Turns the changes of @p values from @p from to @p to into daily
     * balances that start from the value of the day before: every day of
     * the range gets an entry. Entries outside the range stay.
     */
    static void accumulate(DailyValues &values, const QDate &from, const QDate &to);
    /// Sets the value of @p day, cheaply when it is the latest day.
    static void setDay(DailyValues &values, const QDate &day, const CorvaniMoney &value);

    // --- history method (corvaniforecast_history.cpp) ----------------------------

    void collectHistory();
    void computeTrends();
    void projectHistoricBalances();
    /// Sets the account's value for today; for the regression also fills
    /// the history of an account opened inside the window.
    void seedStartBalance(const CorvaniAccount &account);
    /// The change of day @p day in cycle @p cycle of the account's history.
    CorvaniMoney historyChange(const Window &window, qint64 cycle, qint64 day) const;
    CorvaniMoney simpleAverageTrend(const Window &window, qint64 day, qint64 cycles) const;
    CorvaniMoney weightedAverageTrend(const Window &window, qint64 day, qint64 weight) const;
    CorvaniMoney regressionTrend(const Window &window, qint64 day, qint64 cycles, const CorvaniMoney &meanCycle) const;

    // --- scheduled method (corvaniforecast_schedules.cpp) ------------------------

    void collectScheduledChanges();
    void addFutureTransactions();
    void addScheduledTransactions();
    void accumulateScheduledBalances();

    // --- budget (corvaniforecast_budget.cpp) -------------------------------------

    void monthlyScheduledTotals();
    void monthlyTrendTotals();

    CorvaniForecast *q_ptr;

    qint64 accountsCycle = 30;
    qint64 forecastCycles = 3;
    qint64 forecastDays = 90;
    QDate beginForecastDate;
    qint64 beginForecastDay = 0;
    int forecastMethod = 0;
    int historyMethod = 1;
    QDate historyStartDate;
    QDate historyEndDate;
    QDate forecastStartDate;
    QDate forecastEndDate;
    bool skipOpeningDate = true;
    bool includeUnusedAccounts = false;
    bool forecastDone = false;
    bool includeFutureTransactions = true;
    bool includeScheduledTransactions = true;

    DailyMap forecastBalances;
    DailyMap historyBalances;
    TrendMap dailyTrends;
    QSet<QString> forecastAccounts;

private:
    CorvaniFile *file() const;

    /// Accounts looked up during one run; the data set does not change while
    /// a run reads it. Its nodes stay where they are while it grows.
    mutable std::unordered_map<QString, RunAccount> m_accounts;
};

/// Forgets the accounts looked up during a run when the run ends, also when
/// it throws.
class CorvaniForecastRun
{
public:
    explicit CorvaniForecastRun(CorvaniForecastPrivate *d)
        : m_d(d)
    {
    }
    ~CorvaniForecastRun()
    {
        m_d->endRun();
    }
    CorvaniForecastRun(const CorvaniForecastRun &) = delete;
    CorvaniForecastRun &operator=(const CorvaniForecastRun &) = delete;

private:
    CorvaniForecastPrivate *m_d;
};

/// Rounds @p value to 1/@p denominator, halves to the even multiple.
inline CorvaniMoney roundedTo(const CorvaniMoney &value, qint64 denominator)
{
    return value.convert(denominator, AlkValue::RoundRound);
}

#endif
