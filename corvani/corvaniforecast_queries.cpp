// The questions the host asks of a forecast once it has run: values by date
// and by offset, the days until a minimum or zero is crossed, variations,
// the dates of the lowest and highest values per cycle and the average.

#include "corvaniforecast.h"
#include "corvaniforecast_p.h"

#include "corvaniaccount.h"
#include "corvanitoday_p.h"

namespace
{
// An account without this key yields an empty text, which CorvaniMoney reads as a minimum of zero.
const QString minimumBalanceKey = QStringLiteral("minBalanceAbsolute");

// Selects both the comparison and the length of the window in extremeDates().
enum class Extreme { Lowest, Highest };

/// Per cycle from the begin date, the date of the lowest or highest value.
QList<QDate> extremeDates(CorvaniForecast &forecast, const CorvaniAccount &account, Extreme extreme)
{
    QList<QDate> dates;
    const qint64 cycle = forecast.accountsCycle();
    // A cycle of no days would never reach the end of the forecast.
    if (cycle <= 0) {
        return dates;
    }
    const QDate today = Corvani::today();
    // Days from today to the begin date. The cycles are counted from the begin date, while the
    // limit of the loop below counts from today.
    const qint64 offset = today.daysTo(forecast.beginForecastDate());
    const qint64 days = forecast.forecastDays();
    // The lowest is looked for up to the start of the next cycle, the
    // highest up to the day before it.
    const qint64 first = extreme == Extreme::Lowest ? 1 : 0;
    const qint64 last = extreme == Extreme::Lowest ? cycle : cycle - 1;
    // With offset 2, a cycle of 14 and 30 forecast days the starts are today + 2 and today + 16.
    // The next one, 30, is no longer below 30, so two dates come back.
    for (qint64 c = 0; c * cycle + offset < days; ++c) {
        const QDate start = today.addDays(offset + c * cycle);
        QDate kept = start;
        CorvaniMoney keptValue = forecast.forecastBalance(account, start);
        for (qint64 t = first; t <= last; ++t) {
            const QDate date = start.addDays(t);
            const CorvaniMoney value = forecast.forecastBalance(account, date);
            // The comparison is strict, so of several equal values the earliest date is kept.
            if (extreme == Extreme::Lowest ? keptValue > value : keptValue < value) {
                kept = date;
                keptValue = value;
            }
        }
        dates.append(kept);
    }
    return dates;
}
}

// Zero stands for an account that is not forecast, an account without stored values and a date
// without a value alike, so a caller cannot tell these from a real zero. The lookup uses
// constFind() so that asking about an account adds no entry to the map.
CorvaniMoney CorvaniForecast::forecastBalance(const CorvaniAccount &account, const QDate &date)
{
    Q_D(CorvaniForecast);
    if (!d->isForecastAccount(account.id())) {
        return CorvaniMoney();
    }
    const auto it = d->forecastBalances.constFind(account.id());
    if (it == d->forecastBalances.constEnd()) {
        return CorvaniMoney();
    }
    return it.value().value(date);
}

CorvaniMoney CorvaniForecast::forecastBalance(const CorvaniAccount &account, qint64 offset)
{
    return forecastBalance(account, Corvani::today().addDays(offset));
}

// Looks from today to the end date, both included, for the first value strictly below the minimum.
// With a minimum of 100 and values of 150, 100 and 90 from today on, the result is 2. It is 0 when
// today is already below, and -1 when no day is or the account is not forecast.
qint64 CorvaniForecast::daysToMinimumBalance(const CorvaniAccount &account)
{
    Q_D(CorvaniForecast);
    const CorvaniMoney minimum(account.value(minimumBalanceKey));
    if (!d->isForecastAccount(account.id())) {
        return -1;
    }
    const QDate today = Corvani::today();
    const CorvaniForecastPrivate::DailyValues &values = d->forecastBalances[account.id()];
    for (QDate day = today; day <= d->forecastEndDate; day = day.addDays(1)) {
        if (minimum > values.value(day)) {
            return today.daysTo(day);
        }
    }
    return -1;
}

// An asset crosses zero on its first negative day, a liability on its first positive one; a value
// of exactly zero does not count. -2 means the account is not forecast, -1 that nothing is crossed
// or that the account is neither asset nor liability. Callers have to tell both from a count of
// days, which starts at 0 for today.
qint64 CorvaniForecast::daysToZeroBalance(const CorvaniAccount &account)
{
    Q_D(CorvaniForecast);
    if (!d->isForecastAccount(account.id())) {
        return -2;
    }
    const eCorvani::Account::Type group = account.accountGroup();
    if (group != eCorvani::Account::Type::Asset && group != eCorvani::Account::Type::Liability) {
        return -1;
    }
    const bool asset = group == eCorvani::Account::Type::Asset;
    const QDate today = Corvani::today();
    const CorvaniForecastPrivate::DailyValues &values = d->forecastBalances[account.id()];
    for (QDate day = today; day <= d->forecastEndDate; day = day.addDays(1)) {
        const CorvaniMoney value = values.value(day);
        if (asset ? value.isNegative() : value.isPositive()) {
            return today.daysTo(day);
        }
    }
    return -1;
}

// Answers for forecast method 1 and gives zero for the others. History methods 0 and 1 add up the
// daily trends of days 1 to accountsCycle; method 2 has no part in that sum and compares two
// forecast balances one cycle apart instead.
CorvaniMoney CorvaniForecast::accountCycleVariation(const CorvaniAccount &account)
{
    Q_D(CorvaniForecast);
    if (d->forecastMethod != 1) {
        return CorvaniMoney();
    }
    if (d->historyMethod == 0 || d->historyMethod == 1) {
        const QMap<qint64, CorvaniMoney> &trends = d->dailyTrends[account.id()];
        CorvaniMoney sum;
        for (qint64 day = 1; day <= d->accountsCycle; ++day) {
            sum += trends.value(day);
        }
        return sum;
    }
    if (d->historyMethod == 2) {
        const QDate today = Corvani::today();
        const CorvaniForecastPrivate::DailyValues &values = d->forecastBalances[account.id()];
        return values.value(today.addDays(d->accountsCycle)) - values.value(today);
    }
    return CorvaniMoney();
}

// Both balances read as zero for an account that is not forecast, so its variation is zero too.
CorvaniMoney CorvaniForecast::accountTotalVariation(const CorvaniAccount &account)
{
    Q_D(CorvaniForecast);
    return forecastBalance(account, d->forecastEndDate) - forecastBalance(account, Corvani::today());
}

QList<QDate> CorvaniForecast::accountMinimumBalanceDateList(const CorvaniAccount &account)
{
    return extremeDates(*this, account, Extreme::Lowest);
}

QList<QDate> CorvaniForecast::accountMaximumBalanceDateList(const CorvaniAccount &account)
{
    return extremeDates(*this, account, Extreme::Highest);
}

// The mean runs over the days after today, from 1 to forecastDays; today's own balance is left
// out. The division is exact: 10, 20 and 40 over three days give 70/3, and rounding is left to the
// caller.
CorvaniMoney CorvaniForecast::accountAverageBalance(const CorvaniAccount &account)
{
    Q_D(CorvaniForecast);
    const qint64 days = d->forecastDays;
    // No days, no mean.
    if (days <= 0) {
        return CorvaniMoney();
    }
    const QDate today = Corvani::today();
    CorvaniMoney sum;
    for (qint64 offset = 1; offset <= days; ++offset) {
        sum += forecastBalance(account, today.addDays(offset));
    }
    return sum / CorvaniMoney(static_cast<long long>(days), 1u);
}
