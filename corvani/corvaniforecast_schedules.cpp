// The scheduled method: today's balance plus the transactions already
// entered for the forecast period and the coming payments of the scheduled
// transactions, loan payments with their interest worked out anew.

#include "corvaniforecast.h"
#include "corvaniforecast_p.h"

#include "corvaniaccountloan.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanifinancialcalculator.h"
#include "corvanischedule.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include <QDebug>

#include <algorithm>
#include <vector>

// Fills forecastBalances with the change of each day, not yet with balances;
// accumulateScheduledBalances() adds the start balance and sums them up. The pricing of
// investments has to come last, because both collecting steps book shares, and a change added
// afterwards would stay a number of shares among values.
void CorvaniForecastPrivate::collectScheduledChanges()
{
    if (includeFutureTransactions) {
        addFutureTransactions();
    }
    if (includeScheduledTransactions) {
        addScheduledTransactions();
    }
    if (!includeUnusedAccounts) {
        dropUnusedAccounts(forecastBalances);
    }

    // Each day's change of shares becomes a change of value at that day's
    // price.
    const QDate today = Corvani::today();
    for (const QString &id : qAsConst(forecastAccounts)) {
        const CorvaniAccount acc = account(id);
        if (acc.isInvest()) {
            valueAtDailyPrices(forecastBalances[id], acc, today, forecastEndDate);
        }
    }
}

// Books the splits of entered transactions on their post dates. Several splits of one account on
// the same day add up, since a missing day starts at zero.
void CorvaniForecastPrivate::addFutureTransactions()
{
    CorvaniTransactionFilter filter;
    filter.setDateFilter(forecastStartDate, forecastEndDate);
    filter.setReportAllSplits(false);
    const QList<CorvaniTransaction> transactions = file()->transactionList(filter);
    for (const CorvaniTransaction &transaction : transactions) {
        const QList<CorvaniSplit> splits = transaction.splits();
        for (const CorvaniSplit &split : splits) {
            // A split without shares changes no balance; skipping it saves the account lookup and
            // keeps an empty day out of the map.
            if (split.shares().isZero()) {
                continue;
            }
            const CorvaniAccount acc = account(split.accountId());
            if (isForecastAccount(acc.id())) {
                forecastBalances[acc.id()][transaction.postDate()] += signedAmount(acc, split.shares());
            }
        }
    }
}

// Steps a copy of each stored schedule through its payments up to the end date and books their
// splits as daily changes. The order of the schedules matters because a loan payment works out its
// interest from the changes that have been booked before it.
void CorvaniForecastPrivate::addScheduledTransactions()
{
    const QDate today = Corvani::today();
    const QList<CorvaniSchedule> stored = file()->scheduleList(QString(),
                                                               eCorvani::Schedule::Type::Any,
                                                               eCorvani::Schedule::Occurrence::Any,
                                                               eCorvani::Schedule::PaymentType::Any,
                                                               QDate(),
                                                               forecastEndDate,
                                                               false);

    // The order is that of the stored next due dates, which stepping a copy
    // through its payments does not move; a copy whose last payment ends it
    // sorts before all others. So the head stays the head until it is
    // dropped and one sort serves every pass. The keys are computed once.
    std::vector<std::pair<QDate, int>> order;
    order.reserve(stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        order.emplace_back(stored.at(i).adjustedNextDueDate(), i);
    }
    // The stable sort leaves schedules due on the same date in the order in which the engine
    // listed them, so the result does not vary between runs.
    std::stable_sort(order.begin(), order.end(), [](const std::pair<QDate, int> &a, const std::pair<QDate, int> &b) {
        return a.first < b.first;
    });

    for (const auto &entry : order) {
        // A copy, because setLastPayment() below moves it forward; the entry in the list keeps its
        // own last payment. The payments of this schedule are booked to the end before the next
        // schedule starts.
        CorvaniSchedule schedule = stored.at(entry.second);
        for (;;) {
            if (schedule.isFinished()) {
                break;
            }
            // Two dates are kept per payment: this plain due date drives the stepping, while the
            // adjusted one decides on which day the money is booked and whether the forecast
            // period is over.
            const QDate payment = schedule.nextPayment(schedule.lastPayment());
            if (!payment.isValid()) {
                break;
            }
            const QDate adjusted = schedule.adjustedNextPayment(schedule.adjustedDate(schedule.lastPayment(), schedule.weekendOption()));
            if (adjusted > forecastEndDate) {
                break;
            }
            const CorvaniAccount scheduleAccount = schedule.account(1);
            // Without an account to pay from, the schedule is given up as a whole.
            if (scheduleAccount.id().isEmpty()) {
                break;
            }

            // An exception ends this schedule alone. Payments booked before it stay in the
            // forecast, and the other schedules still run.
            try {
                if (scheduleAccount.accountType() != eCorvani::Account::Type::Investment && adjusted.isValid() && !schedule.isFinished()) {
                    CorvaniTransaction transaction = schedule.transaction();
                    // Overdue payments are made on the first forecast day.
                    const QDate day = adjusted <= today ? today.addDays(1) : adjusted;

                    // Stays empty for schedules that are not loan payments. For a loan whose id is
                    // missing here, calculateAutoLoan() asks the engine for the balance.
                    QMap<QString, CorvaniMoney> balances;
                    if (schedule.type() == eCorvani::Schedule::Type::LoanPayment) {
                        // The loan's balance before this payment: today's
                        // balance and what the forecast has added since.
                        for (const CorvaniSplit &split : transaction.splits()) {
                            const QString id = account(split.accountId()).id();
                            // Two splits on one account need the balance once, and accounts
                            // outside the forecast have no collected changes to add.
                            if (balances.contains(id) || !isForecastAccount(id)) {
                                continue;
                            }
                            CorvaniMoney balance = file()->balance(id, today);
                            // value() rather than operator[], so that looking adds no entry for an
                            // account without changes.
                            const DailyValues values = forecastBalances.value(id);
                            // The map still holds changes at this stage, which is why they can be
                            // added to today's balance. The payment day itself is left out: 10000
                            // today with changes of -200 and -210 before that day gives 9590.
                            for (auto it = values.lowerBound(today); it != values.end() && it.key() < day; ++it) {
                                balance += it.value();
                            }
                            balances.insert(id, balance);
                        }
                    }
                    // Has to run before the splits are booked, as it rewrites the amortization and
                    // interest splits of the transaction.
                    CorvaniForecast::calculateAutoLoan(schedule, transaction, balances);

                    for (const CorvaniSplit &split : transaction.splits()) {
                        const CorvaniAccount acc = account(split.accountId());
                        if (isForecastAccount(acc.id())) {
                            forecastBalances[acc.id()][day] += signedAmount(acc, split.shares());
                        }
                    }
                }
                // Steps on by the plain due date, so that a shift caused by a weekend does not
                // carry over into later due dates. This also runs for payments that were not
                // booked; without it the loop would meet the same payment again and not end.
                schedule.setLastPayment(payment);
            } catch (const CorvaniException &e) {
                qDebug().noquote().nospace() << "void CorvaniForecastPrivate::addScheduledTransactions()"
                                             << " Schedule " << schedule.id() << " (" << schedule.name() << "): " << QString::fromLocal8Bit(e.what());
                break;
            }
        }
    }
}

// Turns the collected changes into balances. The start balance has to be in place before
// accumulate() runs over the period, and collectScheduledChanges() must have finished, since it
// reads and prices the map as changes.
void CorvaniForecastPrivate::accumulateScheduledBalances()
{
    for (const QString &id : qAsConst(forecastAccounts)) {
        const CorvaniAccount acc = account(id);
        seedStartBalance(acc);
        accumulate(forecastBalances[id], forecastStartDate, forecastEndDate);
    }
}

// Splits the fixed periodic payment of a loan into interest and amortization and writes both into
// the given transaction. Other schedules, and transactions without an amortization split, are left
// as they are. The balances map is keyed by account id and may be empty.
void CorvaniForecast::calculateAutoLoan(const CorvaniSchedule &schedule, CorvaniTransaction &transaction, const QMap<QString, CorvaniMoney> &balances)
{
    if (schedule.type() != eCorvani::Schedule::Type::LoanPayment) {
        return;
    }
    CorvaniSplit amortization = transaction.amortizationSplit();
    if (amortization.id().isEmpty()) {
        return;
    }
    CorvaniSplit interestSplit = transaction.interestSplit();
    // The interest split is optional. Without it the amortization is still reduced by the
    // interest, but no split records the interest itself.
    const bool withInterest = !interestSplit.id().isEmpty();

    const CorvaniFile *file = CorvaniFile::instance();
    const CorvaniAccountLoan loan(file->account(amortization.accountId()));

    QDate due = schedule.nextDueDate();
    // Where interest depends on when the payment is received, an overdue payment is taken as
    // received today. The moved date selects the interest rate and the day of the balance asked of
    // the engine.
    if (loan.interestCalculation() == CorvaniAccountLoan::paymentReceived && due < Corvani::today()) {
        due = Corvani::today();
    }

    // Without the loan's balance before the payment the engine's is the one
    // to go by: a loan taken as owing nothing would pay no interest at all.
    const auto known = balances.constFind(loan.id());
    // The engine is asked for the day before the due date, so that a payment entered on the due
    // date is not already taken off.
    const CorvaniMoney present = known != balances.constEnd() ? known.value() : file->balance(loan.id(), due.addDays(-1));

    const eCorvani::Schedule::Occurrence occurrence = schedule.baseOccurrence();
    const int compounding = loan.interestCompounding();
    CorvaniFinancialCalculator calculator;
    calculator.setBep(false);
    calculator.setDisc(true);
    calculator.setPF(static_cast<unsigned short>(CorvaniSchedule::eventsPerYear(occurrence)));
    // A compounding of 0 means that the loan names none of its own; interest is then compounded as
    // often as payments are made.
    calculator.setCF(
        static_cast<unsigned short>(CorvaniSchedule::eventsPerYear(compounding != 0 ? static_cast<eCorvani::Schedule::Occurrence>(compounding) : occurrence)));
    calculator.setPv(present.toDouble());
    calculator.setIr(loan.interestRate(due).abs().toDouble());
    calculator.setPmt(loan.periodicPayment().toDouble());

    // The calculator works in doubles; the interest is brought to hundredths here, and its sign is
    // dropped.
    CorvaniMoney interest = CorvaniMoney(calculator.interestDue(), 100).abs();
    // Taken as the remainder, so that both parts add up to the payment exactly: a payment of 500
    // with 50 interest leaves 450. For an investment loan both signs are turned, giving -50 and
    // -450.
    CorvaniMoney amortized = loan.periodicPayment() - interest;
    if (loan.accountType() == eCorvani::Account::Type::InvestmentLoan) {
        interest = -interest;
        amortized = -amortized;
    }

    amortization.setShares(amortized);
    amortization.setValue(amortized);
    // The splits above are local copies; the transaction changes when they are handed back.
    transaction.modifySplit(amortization);
    if (withInterest) {
        interestSplit.setShares(interest);
        interestSplit.setValue(interest);
        transaction.modifySplit(interestSplit);
    }
}
