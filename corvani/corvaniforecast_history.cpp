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

namespace
{
constexpr qint64 trendDenominator = 10000;

CorvaniMoney toFourDecimals(const CorvaniMoney &value)
{
    return roundedTo(value, trendDenominator);
}

CorvaniMoney money(qint64 value)
{
    return CorvaniMoney(static_cast<long long>(value), 1u);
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
            if (split.shares().isZero()) {
                continue;
            }
            const CorvaniAccount acc = account(split.accountId());
            if (!isForecastAccount(acc.id())) {
                continue;
            }
            // What happened on or before the opening day is how the account
            // came to be, not how its money moves.
            if (openingDate(acc) < posted || !skipOpeningDate) {
                CorvaniMoney &value = historyBalances[acc.id()][posted];
                value += signedAmount(acc, split.shares());
            }
        }
    }

    if (!includeUnusedAccounts) {
        dropUnusedAccounts(historyBalances);
    }

    const QDate before = start.addDays(-1);
    for (const QString &id : qAsConst(forecastAccounts)) {
        DailyValues &history = historyBalances[id];
        CorvaniMoney running = file()->balance(id, before);
        history[before] = running;
        for (QDate day = start; day <= end; day = day.addDays(1)) {
            CorvaniMoney &value = history[day];
            running += value;
            value = running;
        }
        valueAtDailyPrices(history, account(id), before, end);
    }
}

void CorvaniForecastPrivate::computeTrends()
{
    const qint64 cycle = accountsCycle;
    const qint64 cycles = forecastCycles;
    for (const QString &id : qAsConst(forecastAccounts)) {
        const CorvaniAccount acc = account(id);
        QMap<qint64, CorvaniMoney> &trends = dailyTrends[id];
        trends[0] = CorvaniMoney();

        qint64 counted = cycles;
        const QDate opened = openingDate(acc);
        if (skipOpeningDate && opened > historyStartDate) {
            counted = (opened.daysTo(historyEndDate) + 1) / cycle + 1;
        }

        const DailyValues &history = historyBalances[id];
        switch (historyMethod) {
        case 0:
            for (qint64 day = 1; day <= cycle; ++day) {
                trends[day] = simpleAverageTrend(history, day, counted);
            }
            break;
        case 1: {
            // The weights of the most recent cycles the account has lived.
            qint64 weight = 0;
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

CorvaniMoney CorvaniForecastPrivate::historyChange(const DailyValues &history, qint64 cycle, qint64 day) const
{
    const QDate date = historyStartDate.addDays(cycle * accountsCycle + day - 1);
    return history.value(date) - history.value(date.addDays(-1));
}

CorvaniMoney CorvaniForecastPrivate::simpleAverageTrend(const DailyValues &history, qint64 day, qint64 cycles) const
{
    // No cycle lived: nothing to average.
    if (cycles <= 0) {
        return CorvaniMoney();
    }
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    CorvaniMoney sum;
    for (qint64 c = 0; c * accountsCycle + day <= days; ++c) {
        sum += historyChange(history, c, day);
    }
    return toFourDecimals(sum / money(cycles));
}

CorvaniMoney CorvaniForecastPrivate::weightedAverageTrend(const DailyValues &history, qint64 day, qint64 weight) const
{
    if (weight == 0) {
        return CorvaniMoney();
    }
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    CorvaniMoney sum;
    for (qint64 c = 0; c * accountsCycle + day <= days; ++c) {
        sum += historyChange(history, c, day) * money(c + 1);
    }
    return toFourDecimals(sum / money(weight));
}

CorvaniMoney CorvaniForecastPrivate::regressionTrend(const DailyValues &history, qint64 day, qint64 cycles, const CorvaniMoney &meanCycle) const
{
    if (cycles <= 0) {
        return CorvaniMoney();
    }
    const qint64 days = historyStartDate.daysTo(historyEndDate) + 1;
    QList<CorvaniMoney> ys;
    for (qint64 c = forecastCycles - cycles; c * accountsCycle + day <= days; ++c) {
        ys.append(history.value(historyStartDate.addDays(c * accountsCycle + day - 1)));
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
    if (sxx.isZero()) {
        return CorvaniMoney();
    }
    return toFourDecimals(sxy / sxx);
}

void CorvaniForecastPrivate::projectHistoricBalances()
{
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
            CorvaniMoney running = values.value(forecastStartDate.addDays(-1));
            // A cycle once started is completed, past the end if need be.
            for (QDate f = forecastStartDate; f <= forecastEndDate;) {
                for (qint64 day = 1; day <= cycle; ++day) {
                    running = roundedTo(running + trends.value(day), fraction);
                    values[f] = running;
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
                    const QDate target = k == 1 ? base.addDays(cycle + 1) : base.addDays(k * cycle);
                    if (target > forecastEndDate) {
                        break;
                    }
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
    if (!acc.isInvest()) {
        forecastBalances[id][today] = file()->balance(id, today);
    } else if (priced) {
        forecastBalances[id][today] = file()->balance(id, today) * rateAt(security, currency, today, CorvaniMoney::ONE);
    }

    if (forecastMethod != 1 || historyMethod != 2) {
        return;
    }
    // The regression reads balances: an account opened inside the window
    // gets its opening balance on every day it has lived.
    const QDate opened = openingDate(acc);
    if (opened < historyStartDate) {
        return;
    }
    if (acc.isInvest() && !priced) {
        return;
    }
    const CorvaniMoney opening = file()->balance(id, opened);
    DailyValues &history = historyBalances[id];
    for (QDate day = opened; day <= historyEndDate; day = day.addDays(1)) {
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
            if (!split.shares().isZero() && split.accountId() == account.id()) {
                sum += split.value();
            }
        }
    }
    return sum / money(divisor);
}
