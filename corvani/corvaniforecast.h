/*
    Balance forecasts: one value per account and day over a period that
    starts tomorrow, kept for later queries, and budgets made from them.

    Two methods. The scheduled method (0) starts from today's balance and
    adds the transactions already entered for later days and the coming
    payments of the scheduled transactions, with the interest of loan
    payments worked out anew. The history method (1) learns an average change
    for each day of a cycle of accountsCycle days from the last
    forecastCycles cycles (simple or weighted moving average, or linear
    regression: historyMethod 0, 1, 2) and repeats it from today's balance.

    The host creates, configures and runs it (doForecast), then asks the
    queries. It reads the data set through the engine only and never changes
    it; engine exceptions pass through. The setters check nothing: doForecast
    and createBudget refuse settings they cannot work with.

    The implementation is split by topic: corvaniforecast.cpp (object,
    settings, accounts), corvaniforecast_history.cpp,
    corvaniforecast_schedules.cpp, corvaniforecast_queries.cpp and
    corvaniforecast_budget.cpp.
*/

#ifndef CORVANIFORECAST_H
#define CORVANIFORECAST_H

#include "zvk_corvani_export.h"

#include "corvanimoney.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

class CorvaniAccount;
class CorvaniBudget;
class CorvaniForecastPrivate;
class CorvaniSchedule;
class CorvaniTransaction;

class ZVK_CORVANI_EXPORT CorvaniForecast
{
    Q_DECLARE_PRIVATE_D(d_ptr, CorvaniForecast)

public:
    /// Default settings, no results.
    CorvaniForecast();
    /// Copies every setting and result.
    CorvaniForecast(const CorvaniForecast &other);
    CorvaniForecast(CorvaniForecast &&other);
    CorvaniForecast &operator=(CorvaniForecast other);
    virtual ~CorvaniForecast();

    friend void swap(CorvaniForecast &first, CorvaniForecast &second) noexcept
    {
        first.swapPrivate(second);
    }

    // --- run and queries --------------------------------------------------------

    /**
     * Runs the forecast: chooses the period (from beginForecastDay), empties
     * the results and computes them by the forecast method. Throws when
     * accountsCycle, forecastCycles or the day count is 0 or less.
     */
    void doForecast();

    /// The forecast value on @p date; zero for an account that is not
    /// forecast or a day without value.
    CorvaniMoney forecastBalance(const CorvaniAccount &account, const QDate &date);
    /// The same for today + @p offset days.
    CorvaniMoney forecastBalance(const CorvaniAccount &account, qint64 offset);
    /**
     * Days from today to the first day whose value lies below the account's
     * minimum balance (pair "minBalanceAbsolute"); -1 when none or when the
     * account is not forecast.
     */
    qint64 daysToMinimumBalance(const CorvaniAccount &account);
    /**
     * Days from today to the first day on which an asset account is negative
     * or a liability account positive; -1 when none or for other accounts,
     * -2 when the account is not forecast.
     */
    qint64 daysToZeroBalance(const CorvaniAccount &account);
    /// The change over one cycle; zero after a scheduled forecast.
    CorvaniMoney accountCycleVariation(const CorvaniAccount &account);
    /// The value at the forecast's end minus today's.
    CorvaniMoney accountTotalVariation(const CorvaniAccount &account);
    /// Per cycle from beginForecastDate, the date of the lowest value.
    QList<QDate> accountMinimumBalanceDateList(const CorvaniAccount &account);
    /// Per cycle from beginForecastDate, the date of the highest value.
    QList<QDate> accountMaximumBalanceDateList(const CorvaniAccount &account);
    /// The mean value of the forecastDays days after today; zero without days.
    CorvaniMoney accountAverageBalance(const CorvaniAccount &account);

    /**
     * Forecasts the income and expense accounts over the whole months from
     * @p forecastStart to @p forecastEnd, learning from the months of
     * @p historyStart to @p historyEnd, and, when @p returnBudget, fills
     * @p budget with one amount per account and month. The budget is emptied
     * first (its id and name stay); storing it is the caller's business.
     * Throws for dates out of order or invalid.
     */
    void createBudget(CorvaniBudget &budget, QDate historyStart, QDate historyEnd, QDate forecastStart, QDate forecastEnd, bool returnBudget);

    // --- accounts ---------------------------------------------------------------

    /// Every open asset or liability account, in the engine's order.
    QList<CorvaniAccount> forecastAccountList();
    /// Every account that isForecastAccount() accepts, in the engine's order.
    QList<CorvaniAccount> accountList();
    /// Whether the forecast covers @p account; an empty set of forecast
    /// accounts is filled with forecastAccountList() first.
    bool isForecastAccount(const CorvaniAccount &account);

    /**
     * The average daily change (split values) of @p account over its last
     * @p trendDays days, or since its opening when that is more recent. Zero
     * when fewer than two days count. Throws for @p trendDays below 1.
     */
    CorvaniMoney calculateAccountTrend(const CorvaniAccount &account, qint64 trendDays);

    /**
     * Works out the amortization and interest of one payment of the loan
     * schedule @p schedule into the automatically calculated splits of
     * @p transaction. @p balances gives the loan's balance before the
     * payment by account id; when it is empty, or holds no entry for the
     * loan, the engine's balance on the day before the due date is taken.
     * Does nothing for other schedules or without amortization split.
     */
    static void calculateAutoLoan(const CorvaniSchedule &schedule, CorvaniTransaction &transaction, const QMap<QString, CorvaniMoney> &balances);

    // --- settings ---------------------------------------------------------------

    qint64 accountsCycle() const;
    qint64 forecastCycles() const;
    qint64 forecastDays() const;
    qint64 beginForecastDay() const;
    int historyMethod() const;
    QDate beginForecastDate() const;
    QDate historyStartDate() const;
    QDate historyEndDate() const;
    QDate forecastStartDate() const;
    QDate forecastEndDate() const;
    bool skipOpeningDate() const;
    bool isIncludingUnusedAccounts() const;
    bool isForecastDone() const;
    bool isIncludingFutureTransactions() const;
    bool isIncludingScheduledTransactions() const;
    /// The days from historyStartDate to historyEndDate, both counted.
    qint64 historyDays() const;

    void setAccountsCycle(qint64 accountsCycle);
    void setForecastCycles(qint64 forecastCycles);
    void setForecastDays(qint64 forecastDays);
    /// Day of the month on which the forecast proper begins; 0 for today.
    void setBeginForecastDay(qint64 beginForecastDay);
    void setBeginForecastDate(const QDate &date);
    /// 0 scheduled, 1 history; any other value computes nothing. Keeps the
    /// low 32 bits.
    void setForecastMethod(qint64 forecastMethod);
    /// 0 simple moving average, 1 weighted moving average, 2 linear regression.
    void setHistoryMethod(int historyMethod);
    void setHistoryStartDate(const QDate &date);
    /// Today minus @p days days.
    void setHistoryStartDate(qint64 days);
    void setHistoryEndDate(const QDate &date);
    /// Today minus @p days days.
    void setHistoryEndDate(qint64 days);
    void setForecastStartDate(const QDate &date);
    void setForecastEndDate(const QDate &date);
    void setSkipOpeningDate(bool skip);
    void setIncludeUnusedAccounts(bool include);
    void setForecastDone(bool done);
    void setIncludeFutureTransactions(bool include);
    void setIncludeScheduledTransactions(bool include);

private:
    void swapPrivate(CorvaniForecast &other) noexcept;

    CorvaniForecastPrivate *d_ptr;
};

#endif
