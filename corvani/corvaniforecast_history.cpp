// The history method: daily balances of the history window, the trend of
// each day of the cycle (simple or weighted moving average, or linear
// regression), their projection over the forecast period, the seeding of
// today's value, and the average daily change of one account.

#include "corvaniforecast.h"
#include "corvaniforecast_p.h"

#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include <QVector>

namespace
{
// Trends keep four decimals whatever the account's fraction, so that 10 / 3 is carried as 3.3333.
// Rounding to the fraction waits for the projected balances.
constexpr qint64 trendDenominator = 10000;

CorvaniMoney toFourDecimals(const CorvaniMoney &value)
{
    return roundedTo(value, trendDenominator);
}

CorvaniMoney money(qint64 value)
{
    return CorvaniMoney(static_cast<long long>(value), 1u);
}

/// The trends of the days 1 to @p cycle by index; index 0 is not used.
QVector<CorvaniMoney> dayTrends(const QMap<qint64, CorvaniMoney> &trends, qint64 cycle)
{
    // One entry more than the cycle has days, so that the day number serves as index. A day
    // without trend keeps the default zero.
    QVector<CorvaniMoney> list(cycle + 1);
    for (auto it = trends.lowerBound(1); it != trends.cend() && it.key() <= cycle; ++it) {
        list[it.key()] = it.value();
    }
    return list;
}
}

void CorvaniForecastPrivate::collectHistory()
{
    const QDate start = historyStartDate;
    const QDate end = historyEndDate;

    CorvaniTransactionFilter filter;
    filter.setDateFilter(start, end);
    filter.setReportAllSplits(false);
    const QList<CorvaniTransaction> transactions = file()->transactionList(filter);
    for (const CorvaniTransaction &transaction : transactions) {
        const QDate posted = transaction.postDate();
        const QList<CorvaniSplit> splits = transaction.splits();
        for (const CorvaniSplit &split : splits) {
            // A split without shares moves no balance, but storing it would create a key in
            // historyBalances and make the account count as used in dropUnusedAccounts.
            if (split.shares().isZero()) {
                continue;
            }
            const RunAccount &acc = runAccount(split.accountId());
            if (!isForecastAccount(acc.account.id())) {
                continue;
            }
            // What happened on or before the opening day is how the account
            // came to be, not how its money moves.
            if (acc.opening < posted || !skipOpeningDate) {
                CorvaniMoney &value = historyBalances[acc.account.id()][posted];
                value += signedAmount(acc.account, split.shares());
            }
        }
    }

    // Must come before the loop below: its operator[] gives every forecast account a key, after
    // which none would look unused.
    if (!includeUnusedAccounts) {
        dropUnusedAccounts(historyBalances);
    }

    // The balance of the day before the window is the base that accumulate() adds the changes to,
    // and it gives the window's first day something to be compared with.
    const QDate before = start.addDays(-1);
    for (const QString &id : qAsConst(forecastAccounts)) {
        DailyValues &history = historyBalances[id];
        history[before] = file()->balance(id, before);
        accumulate(history, start, end);
        // Pricing comes after accumulating, because the price applies to the whole holding of a
        // day, not just to the shares that moved on it.
        valueAtDailyPrices(history, account(id), before, end);
    }
}

void CorvaniForecastPrivate::computeTrends()
{
    const qint64 cycle = accountsCycle;
    const qint64 cycles = forecastCycles;
    const QDate before = historyStartDate.addDays(-1);
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    for (const QString &id : qAsConst(forecastAccounts)) {
        QMap<qint64, CorvaniMoney> &trends = dailyTrends[id];
        trends[0] = CorvaniMoney();

        // The number of cycles to average over. An account opened inside the window counts its
        // full cycles plus one for the started one: with a cycle of 30 and 45 days from opening to
        // the window's end, 45 / 30 + 1 = 2. An opening date far enough after the end gives 0 or
        // less, which the trend functions answer with zero.
        qint64 counted = cycles;
        const QDate opened = runAccount(id).opening;
        if (skipOpeningDate && opened > historyStartDate) {
            counted = (opened.daysTo(historyEndDate) + 1) / cycle + 1;
        }

        // The balances by index, so that a day's change costs no search.
        const DailyValues &values = historyBalances[id];
        // Index 0 is the day before the window and index n its nth day. Days missing from the map
        // stay zero, and qMax keeps the size valid for a reversed window.
        Window history(qMax<qint64>(days + 1, 1));
        for (auto it = values.lowerBound(before); it != values.cend() && it.key() <= historyEndDate; ++it) {
            history[before.daysTo(it.key())] = it.value();
        }
        switch (historyMethod) {
        case 0:
            for (qint64 day = 1; day <= cycle; ++day) {
                trends[day] = simpleAverageTrend(history, day, counted);
            }
            break;
        case 1: {
            // The weights of the most recent cycles the account has lived.
            qint64 weight = 0;
            // Matches the factor c + 1 in weightedAverageTrend. Three full cycles weigh 1 + 2 + 3
            // = 6; an account that counts only two of the three gets the newest ones, 3 + 2 = 5.
            if (counted == cycles) {
                weight = counted * (counted + 1) / 2;
            } else {
                for (qint64 i = 0; i < counted; ++i) {
                    weight += cycles - i;
                }
            }
            for (qint64 day = 1; day <= cycle; ++day) {
                trends[day] = weightedAverageTrend(history, day, weight);
            }
            break;
        }
        case 2: {
            // The mean of the cycle numbers 1 to counted, for three cycles 6 / 3 = 2. It is the
            // same for each day of the cycle, hence worked out once.
            const CorvaniMoney meanCycle = counted > 0 ? money(counted * (counted + 1) / 2) / money(counted) : CorvaniMoney();
            for (qint64 day = 1; day <= cycle; ++day) {
                trends[day] = regressionTrend(history, day, counted, meanCycle);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Cycles count from 0 and days from 1: with a cycle of 30, day 5 of cycle 1 is index 35 less index
// 34. The callers' loop bound keeps the index inside the window.
CorvaniMoney CorvaniForecastPrivate::historyChange(const Window &window, qint64 cycle, qint64 day) const
{
    const qint64 index = cycle * accountsCycle + day;
    return window.at(index) - window.at(index - 1);
}

CorvaniMoney CorvaniForecastPrivate::simpleAverageTrend(const Window &window, qint64 day, qint64 cycles) const
{
    // No cycle lived: nothing to average.
    if (cycles <= 0) {
        return CorvaniMoney();
    }
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    CorvaniMoney sum;
    for (qint64 c = 0; c * accountsCycle + day <= days; ++c) {
        // With skipOpeningDate, splits up to the opening day are left out, so cycles before it
        // bring no movements. The division therefore uses the cycles lived, not those of the
        // window. Changes of 10, 20 and 0 over three cycles give 10.
        sum += historyChange(window, c, day);
    }
    return toFourDecimals(sum / money(cycles));
}

CorvaniMoney CorvaniForecastPrivate::weightedAverageTrend(const Window &window, qint64 day, qint64 weight) const
{
    if (weight == 0) {
        return CorvaniMoney();
    }
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    CorvaniMoney sum;
    for (qint64 c = 0; c * accountsCycle + day <= days; ++c) {
        // Later cycles count more: changes of 10, 20 and 30 give (10 + 40 + 90) / 6 = 23.3333.
        sum += historyChange(window, c, day) * money(c + 1);
    }
    return toFourDecimals(sum / money(weight));
}

// The least-squares slope of the balances on the same day of successive cycles, thus a change per
// cycle, where the averages give a change per day. Balances of 100, 120 and 140 give sxy 40 / 3 =
// 13.3333 and sxx 2 / 3 = 0.6667, hence 19.9990: the rounding of each step shows in the result.
CorvaniMoney CorvaniForecastPrivate::regressionTrend(const Window &window, qint64 day, qint64 cycles, const CorvaniMoney &meanCycle) const
{
    if (cycles <= 0) {
        return CorvaniMoney();
    }
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    QList<CorvaniMoney> ys;
    // Skips the cycles before a young account's first counted one: with 2 of 3 cycles it starts at
    // c = 1. The cycle numbers used for dx below start again from 1.
    for (qint64 c = qMax<qint64>(forecastCycles - cycles, 0); c * accountsCycle + day <= days; ++c) {
        ys.append(window.at(c * accountsCycle + day));
    }
    if (ys.isEmpty()) {
        return CorvaniMoney();
    }

    const CorvaniMoney n = money(cycles);
    CorvaniMoney sumY;
    for (const CorvaniMoney &y : qAsConst(ys)) {
        sumY += y;
    }
    const CorvaniMoney meanY = toFourDecimals(sumY / n);

    CorvaniMoney sxy;
    CorvaniMoney sxx;
    for (int i = 0; i < ys.size(); ++i) {
        const CorvaniMoney dx = money(i + 1) - meanCycle;
        sxy += toFourDecimals((ys.at(i) - meanY) * dx);
        sxx += toFourDecimals(dx * dx);
    }
    sxy = toFourDecimals(sxy / n);
    sxx = toFourDecimals(sxx / n);
    // With a single cycle dx is 0 and no slope exists; the balance is then taken as level.
    if (sxx.isZero()) {
        return CorvaniMoney();
    }
    return toFourDecimals(sxy / sxx);
}

void CorvaniForecastPrivate::projectHistoricBalances()
{
    // Runs before seedStartBalance, which may add opening balances to historyBalances. Swapping
    // the two would change the regression slopes of young accounts.
    computeTrends();

    const QDate today = Corvani::today();
    const qint64 cycle = accountsCycle;
    for (const QString &id : qAsConst(forecastAccounts)) {
        const CorvaniAccount acc = account(id);
        seedStartBalance(acc);

        const qint64 fraction = acc.fraction();
        const QMap<qint64, CorvaniMoney> &trends = dailyTrends[id];
        DailyValues &values = forecastBalances[id];
        switch (historyMethod) {
        case 0:
        case 1: {
            const QVector<CorvaniMoney> trendOf = dayTrends(trends, cycle);
            // With a period that starts tomorrow, this is the value seedStartBalance has just set
            // for today. A missing entry reads as zero.
            CorvaniMoney running = values.value(forecastStartDate.addDays(-1));
            // Rounding a rounded value again changes nothing: a day without
            // trend needs no arithmetic once the first day is rounded.
            bool rounded = false;
            // A cycle once started is completed, past the end if need be.
            for (QDate f = forecastStartDate; f <= forecastEndDate;) {
                // Relies on a cycle of at least 1: with 0 the date would never advance and the
                // outer loop would not end.
                for (qint64 day = 1; day <= cycle; ++day) {
                    const CorvaniMoney &trend = trendOf.at(day);
                    if (!rounded || !trend.isZero()) {
                        // The rounded value is carried on, so the daily rounding adds up: 100.00
                        // with a trend of 3.3333 and a fraction of 100 runs 103.33, 106.66,
                        // 109.99.
                        running = roundedTo(running + trend, fraction);
                        rounded = true;
                    }
                    setDay(values, f, running);
                    f = f.addDays(1);
                }
            }
            break;
        }
        case 2: {
            const DailyValues &history = historyBalances[id];
            QDate base = today.addDays(-cycle);
            for (qint64 day = 1; day <= cycle; ++day) {
                const CorvaniMoney start = history.value(base);
                const CorvaniMoney trend = trends.value(day);
                for (qint64 k = 1;; ++k) {
                    // The first step reaches one day further than a cycle, so that day 1 lands on
                    // tomorrow and leaves today's seeded value alone.
                    const QDate target = k == 1 ? base.addDays(cycle + 1) : base.addDays(k * cycle);
                    if (target > forecastEndDate) {
                        break;
                    }
                    // The slope is per cycle, so the kth step adds it k times to the past balance:
                    // 500 with a slope of 20 becomes 540 at k = 2.
                    values[target] = roundedTo(start + trend * money(k), fraction);
                }
                base = base.addDays(1);
            }
            break;
        }
        default:
            break;
        }
    }
}

void CorvaniForecastPrivate::seedStartBalance(const CorvaniAccount &acc)
{
    const QDate today = Corvani::today();
    const QString id = acc.id();
    QString security;
    QString currency;
    const bool priced = pricedInvestment(acc, &security, &currency);
    // A stock account is valued at shares times today's price, or at its bare share count when no
    // price is known. One that cannot be priced gets no entry and so reads as zero.
    if (!acc.isInvest()) {
        forecastBalances[id][today] = file()->balance(id, today);
    } else if (priced) {
        forecastBalances[id][today] = file()->balance(id, today) * rateAt(security, currency, today, CorvaniMoney::ONE);
    }

    // Both settings are tested because historyMethod may be 2 while the scheduled method is
    // chosen.
    if (forecastMethod != 1 || historyMethod != 2) {
        return;
    }
    // The regression reads balances: an account opened inside the window
    // gets its opening balance on every day it has lived.
    const QDate opened = runAccount(id).opening;
    // An invalid opening date sorts before any valid one and ends here too; an account opened on
    // the window's first day goes on.
    if (opened < historyStartDate) {
        return;
    }
    if (acc.isInvest() && !priced) {
        return;
    }
    const CorvaniMoney opening = file()->balance(id, opened);
    DailyValues &history = historyBalances[id];
    for (QDate day = opened; day <= historyEndDate; day = day.addDays(1)) {
        // Each day is priced on its own, as collectHistory does for the balances this is added to.
        const CorvaniMoney add = priced ? opening * rateAt(security, currency, day, CorvaniMoney::ONE) : opening;
        history[day] += add;
    }
}

// --- average daily change -----------------------------------------------------

CorvaniMoney CorvaniForecast::calculateAccountTrend(const CorvaniAccount &account, qint64 trendDays)
{
    if (trendDays < 1) {
        throw CORVANIEXCEPTION("Illegal arguments when calling calculateAccountTrend. trendDays must be higher than 0");
    }

    const QDate today = Corvani::today();
    const QDate opened = account.openingDate();
    // An account without opening date has been open for as long as we know.
    const bool young = opened.isValid() && opened.daysTo(today) < trendDays;
    const qint64 lived = opened.isValid() ? opened.daysTo(today) : trendDays;
    if (young && lived < 2) {
        // Opened today, yesterday or not yet: no day's change to average.
        return CorvaniMoney();
    }
    // A young account starts the day after its opening, which keeps the opening balance out of the
    // average. Opened 10 days ago with trendDays 30, it divides by 9. The check above ensures a
    // divisor of at least 1.
    const QDate start = young ? opened.addDays(1) : today.addDays(-trendDays);
    const qint64 divisor = young ? lived - 1 : trendDays;

    CorvaniTransactionFilter filter;
    filter.setDateFilter(start, today);
    const eCorvani::Account::Type group = account.accountGroup();
    if (group == eCorvani::Account::Type::Income || group == eCorvani::Account::Type::Expense) {
        filter.addCategory(account.id());
    } else {
        filter.addAccount(account.id());
    }
    filter.setReportAllSplits(false);

    CorvaniMoney sum;
    const QList<CorvaniTransaction> transactions = CorvaniFile::instance()->transactionList(filter);
    for (const CorvaniTransaction &transaction : transactions) {
        const QList<CorvaniSplit> splits = transaction.splits();
        for (const CorvaniSplit &split : splits) {
            // A transaction found by the filter also carries splits of other accounts. Values are
            // summed with the sign they have in the split; income is not turned as in
            // collectHistory.
            if (!split.shares().isZero() && split.accountId() == account.id()) {
                sum += split.value();
            }
        }
    }
    // Left unrounded, unlike the trends of the forecast.
    return sum / money(divisor);
}
