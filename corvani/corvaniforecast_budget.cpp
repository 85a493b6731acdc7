// Budgets made from a forecast: the income and expense accounts forecast
// over whole months, each month's total kept on its first day and handed
// out as one amount per account and month.

#include "corvaniforecast.h"
#include "corvaniforecast_p.h"

#include "corvanibudget.h"
#include "corvaniexception.h"
#include "corvanifile.h"

namespace
{
QDate firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate lastOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}
}

void CorvaniForecastPrivate::monthlyScheduledTotals()
{
    for (const QString &id : qAsConst(forecastAccounts)) {
        DailyValues &values = forecastBalances[id];
        // Days without entry add nothing; the totals are added after the
        // walk so that it never meets a total it has written.
        QMap<QDate, CorvaniMoney> totals;
        for (auto it = values.lowerBound(forecastStartDate); it != values.end() && it.key() <= forecastEndDate; ++it) {
            if (it.key().day() != 1) {
                totals[firstOfMonth(it.key())] += it.value();
            }
        }
        for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
            values[it.key()] += it.value();
        }
    }
}

void CorvaniForecastPrivate::monthlyTrendTotals()
{
    for (const QString &id : qAsConst(forecastAccounts)) {
        const QMap<qint64, CorvaniMoney> trends = dailyTrends.value(id);
        DailyValues &values = forecastBalances[id];
        QDate f = forecastStartDate;
        while (f <= forecastEndDate) {
            for (qint64 day = 1; day <= accountsCycle && f <= forecastEndDate; ++day) {
                // The cycle's days repeat those of the history; a leap day
                // has none of its own.
                if (f.month() == 2 && f.day() == 29) {
                    f = f.addDays(1);
                }
                values[firstOfMonth(f)] += trends.value(day);
                f = f.addDays(1);
            }
        }
    }
}

void CorvaniForecast::createBudget(CorvaniBudget &budget, QDate historyStart, QDate historyEnd, QDate forecastStart, QDate forecastEnd, bool returnBudget)
{
    Q_D(CorvaniForecast);

    const QString name = budget.name();
    budget = CorvaniBudget(budget.id(), CorvaniBudget());
    budget.setName(name);

    // An invalid start would give a history of no days, which the cycle
    // could not be taken from.
    if (!historyStart.isValid() || historyStart > historyEnd || forecastStart <= historyEnd || forecastStart > forecastEnd) {
        throw CORVANIEXCEPTION("Illegal parameters when trying to create budget");
    }

    historyStart = firstOfMonth(historyStart);
    historyEnd = lastOfMonth(historyEnd);
    forecastStart = firstOfMonth(forecastStart);
    forecastEnd = lastOfMonth(forecastEnd);
    d->historyStartDate = historyStart;
    d->historyEndDate = historyEnd;
    d->forecastStartDate = forecastStart;
    d->forecastEndDate = forecastEnd;

    const qint64 historySpan = historyStart.daysTo(historyEnd);
    const qint64 forecastSpan = forecastStart.daysTo(forecastEnd);
    d->forecastDays = forecastSpan + 1;
    d->accountsCycle = qMin(historySpan, forecastSpan);
    d->forecastCycles = historySpan / d->accountsCycle;
    if (d->forecastCycles == 0) {
        d->forecastCycles = 1;
    }
    d->skipOpeningDate = false;

    d->forecastAccounts.clear();
    d->fillBudgetAccounts();

    {
        CorvaniForecastRun run(d);
        switch (d->forecastMethod) {
        case 0:
            d->collectScheduledChanges();
            d->monthlyScheduledTotals();
            break;
        case 1:
            d->collectHistory();
            d->computeTrends();
            d->monthlyTrendTotals();
            break;
        default:
            break;
        }
    }
    d->forecastDone = true;

    if (!returnBudget) {
        return;
    }
    budget.setBudgetStart(forecastStart);
    const QSet<QString> accounts = d->forecastAccounts;
    for (const QString &id : accounts) {
        const CorvaniAccount account = CorvaniFile::instance()->account(id);
        CorvaniBudget::AccountGroup group;
        group.setId(account.id());
        group.setBudgetLevel(eCorvani::Budget::Level::MonthByMonth);
        for (QDate month = forecastStart; month <= forecastEnd; month = month.addMonths(1)) {
            CorvaniBudget::PeriodGroup period;
            period.setStartDate(month);
            period.setAmount(forecastBalance(account, month));
            group.addPeriod(month, period);
        }
        budget.setAccount(group, account.id());
    }
}
