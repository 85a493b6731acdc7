/*
    The forecast over data sets built once per size (fixed seed, today fixed
    at 2024-06-12), each in a store of its own that is attached to the engine
    for the runs on it:
    - doForecast/<method>/A: A asset and liability accounts (10 of them
      loans), 60 categories, 100 x A transactions in the 90 days of the
      history window and a tenth as many entered for the forecast period,
      200 schedules (140 monthly bills, 40 weekly, 10 fortnightly, 10
      monthly loan payments with their interest worked out); 365 forecast
      days. Methods: the scheduled one, and the history method by simple and
      weighted moving average and linear regression. Sizes 500 accounts with
      50,000 transactions and 1,000 with 100,000.
    - createBudget/<method>: 12 months of history on 12 months of budget over
      300 categories, 20 accounts, 50,000 transactions in the history year
      and the same 200 schedules kind of mix on the categories.
    Each run starts with the engine's balance cache emptied. Times are this
    thread's CPU time, the median of five runs. The table at the end gives
    each run's time, the ratio of the large size to the small one (the work
    grows with accounts x days plus payments: 2 is linear), the heap the
    forecast holds after the run and the process's resident memory.
*/

#include "corvaniaccount.h"
#include "corvaniaccountloan.h"
#include "corvanibudget.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvaniforecast.h"
#include "corvanischedule.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"

#include "enginefixture.h"
#include "processmeasures.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>

namespace
{
using Type = eCorvani::Account::Type;
using Occurrence = eCorvani::Schedule::Occurrence;

using Clock = ProcessMeasures::ThreadClock;
using ProcessMeasures::heapInUseMiB;
using ProcessMeasures::residentMiB;

const QDate today(2024, 6, 12);

/// One data set in a store of its own, built while it is the engine's;
/// attach() makes it the engine's again.
class DataSet : public EngineFixture
{
public:
    /// @p accounts forecast accounts (10 loans among them) and the default
    /// history window, or, for @p budget, 300 categories, 20 accounts and a
    /// year of history.
    DataSet(int accounts, int transactions, bool budget)
    {
        CorvaniFile *file = engine();
        setBaseCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));

        std::mt19937 random(20240612);
        const int expenses = budget ? 250 : 50;
        const int incomes = budget ? 50 : 10;
        const int assets = budget ? 20 : accounts - 10;
        m_expense = add(expenses, Type::Expense, QStringLiteral("Expense"));
        m_income = add(incomes, Type::Income, QStringLiteral("Income"));
        m_assets = add(assets, Type::Checking, QStringLiteral("Account"));
        const QString interest = m_expense.first();
        const QStringList equity = add(1, Type::Equity, QStringLiteral("Opening"));
        QStringList loans;
        {
            CorvaniFileTransaction ft;
            for (int i = 0; i < 10; ++i) {
                CorvaniAccountLoan loan;
                loan.setName(QStringLiteral("Loan %1").arg(i));
                loan.setAccountType(Type::Loan);
                loan.setOpeningDate(QDate(2020, 1, 1));
                loan.setInterestRate(QDate(2020, 1, 1), CorvaniMoney(3 + i, 1));
                loan.setPeriodicPayment(CorvaniMoney(800 + 10 * i, 1));
                loan.setInterestCalculation(CorvaniAccountLoan::paymentDue);
                loans.append(addAccount(loan));
            }
            ft.commit();
        }

        // History in the window the run learns from, opening balances before.
        const QDate historyStart = budget ? QDate(2023, 6, 1) : today.addDays(-90);
        const int historyDays = historyStart.daysTo(today);
        std::uniform_int_distribution<int> asset(0, m_assets.size() - 1);
        std::uniform_int_distribution<int> expense(0, m_expense.size() - 1);
        std::uniform_int_distribution<int> income(0, m_income.size() - 1);
        std::uniform_int_distribution<int> cents(100, 50000);
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> past(0, historyDays - 1);
        std::uniform_int_distribution<int> future(1, 365);
        CorvaniFileTransaction ft;
        const auto book = [&](const QDate &date, const QString &to, const QString &from, const CorvaniMoney &amount) {
            addTransfer(date, from, to, amount);
        };
        for (const QString &id : qAsConst(m_assets)) {
            book(QDate(2020, 1, 2), id, equity.first(), CorvaniMoney(100000, 1));
        }
        for (int i = 0; i < 10; ++i) {
            book(QDate(2020, 1, 2), m_assets.at(i % m_assets.size()), loans.at(i), CorvaniMoney(100000, 1));
        }
        const auto one = [&](const QDate &date) {
            const CorvaniMoney amount(cents(random), 100);
            const int k = kind(random);
            if (k == 0) {
                book(date, m_assets.at(asset(random)), m_assets.at(asset(random)), amount);
            } else if (k < 3) {
                book(date, m_assets.at(asset(random)), m_income.at(income(random)), amount);
            } else {
                book(date, m_expense.at(expense(random)), m_assets.at(asset(random)), amount);
            }
        };
        for (int i = 0; i < transactions; ++i) {
            one(historyStart.addDays(past(random)));
        }
        for (int i = 0; i < transactions / 10; ++i) {
            one(today.addDays(future(random)));
        }
        ft.commit();

        // 140 monthly bills, 40 weekly and 10 fortnightly transfers to
        // categories, 10 loan payments; a tenth of them overdue.
        std::uniform_int_distribution<int> due(-60, 30);
        std::uniform_int_distribution<int> weekend(0, 2);
        CorvaniFileTransaction schedules;
        for (int i = 0; i < 200; ++i) {
            const bool loan = i >= 190;
            const Occurrence occurrence = i < 140 || loan ? Occurrence::Monthly : (i < 180 ? Occurrence::Weekly : Occurrence::EveryOtherWeek);
            int offset = due(random);
            if (offset < 0 && i % 10 != 0) {
                offset = -offset;
            }
            const QDate next = today.addDays(offset);
            CorvaniSchedule schedule(QStringLiteral("Schedule %1").arg(i),
                                     loan ? eCorvani::Schedule::Type::LoanPayment : eCorvani::Schedule::Type::Bill,
                                     occurrence,
                                     1,
                                     eCorvani::Schedule::PaymentType::Other,
                                     next,
                                     QDate(),
                                     true,
                                     false);
            schedule.setWeekendOption(static_cast<eCorvani::Schedule::WeekendOption>(weekend(random)));
            CorvaniTransaction t;
            t.setPostDate(next);
            const QString from = m_assets.at(asset(random));
            if (loan) {
                CorvaniSplit pay = split(from, -CorvaniMoney(900, 1));
                CorvaniSplit amortization = split(loans.at(i - 190), CorvaniMoney::autoCalc, CorvaniSplit::actionName(eCorvani::Split::Action::Amortization));
                CorvaniSplit charged = split(interest, CorvaniMoney::autoCalc, CorvaniSplit::actionName(eCorvani::Split::Action::Interest));
                t.addSplit(pay);
                t.addSplit(amortization);
                t.addSplit(charged);
            } else {
                const CorvaniMoney amount(cents(random), 100);
                CorvaniSplit a = split(from, -amount);
                CorvaniSplit b = split(m_expense.at(expense(random)), amount);
                t.addSplit(a);
                t.addSplit(b);
            }
            schedule.setTransaction(t);
            file->addSchedule(schedule);
        }
        schedules.commit();
    }

    /// Makes the data set the engine's, with the balance cache emptied.
    void attach()
    {
        EngineFixture::attach();
        engine()->clearCache();
    }

private:
    /// @p count accounts opened in 2020 below the standard account of their
    /// group.
    QStringList add(int count, Type type, const QString &prefix)
    {
        CorvaniAccount like = accountRecord(QString(), type);
        like.setOpeningDate(QDate(2020, 1, 1));
        return addAccounts(count, prefix, like);
    }

    QStringList m_assets;
    QStringList m_expense;
    QStringList m_income;
};

/// The data sets by (accounts, transactions, budget), built on first use.
DataSet &dataSet(int accounts, int transactions, bool budget)
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<DataSet>> sets;
    auto &entry = sets[std::make_tuple(accounts, transactions, budget)];
    if (!entry) {
        // Built while it is the engine's data set.
        CorvaniFile::instance()->detachStorage();
        entry = std::make_unique<DataSet>(accounts, transactions, budget);
    }
    entry->attach();
    return *entry;
}

const char *const methodNames[] = {"scheduled", "simple", "weighted", "regression"};

constexpr int repetitions = 5;

std::string forecastName(int method, int accounts)
{
    return std::string("doForecast/") + methodNames[method] + "/" + std::to_string(accounts);
}

std::string budgetName(int method)
{
    return std::string("createBudget/") + (method == 0 ? "scheduled" : "history");
}
struct Memory {
    double forecastHeap;
    double resident;
};
std::map<std::string, Memory> g_memory;

/// method 0 scheduled, 1 to 3 the history method's averages and regression.
void doForecastBench(benchmark::State &state, int method, int accounts)
{
    const Corvani::ScopedToday day(today);
    DataSet &data = dataSet(accounts, accounts * 100, false);
    for (auto _ : state) {
        data.attach();
        const double heapBefore = heapInUseMiB();
        CorvaniForecast forecast;
        forecast.setForecastMethod(method == 0 ? 0 : 1);
        forecast.setHistoryMethod(method - 1);
        forecast.setForecastDays(365);
        const auto start = Clock::now();
        forecast.doForecast();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        g_memory[forecastName(method, accounts)] = Memory{heapInUseMiB() - heapBefore, residentMiB()};
        benchmark::DoNotOptimize(forecast.isForecastDone());
    }
}

void createBudgetBench(benchmark::State &state, int method)
{
    const Corvani::ScopedToday day(today);
    DataSet &data = dataSet(300, 50000, true);
    for (auto _ : state) {
        data.attach();
        const double heapBefore = heapInUseMiB();
        CorvaniForecast forecast;
        forecast.setForecastMethod(method);
        CorvaniBudget budget;
        const auto start = Clock::now();
        forecast.createBudget(budget, QDate(2023, 6, 1), QDate(2024, 5, 31), QDate(2024, 6, 1), QDate(2025, 5, 31), true);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        g_memory[budgetName(method)] = Memory{heapInUseMiB() - heapBefore, residentMiB()};
        benchmark::DoNotOptimize(budget.getaccounts().size());
    }
}

}

int main(int argc, char **argv)
{
    for (int method = 0; method < 4; ++method) {
        for (int accounts : {500, 1000}) {
            benchmark::RegisterBenchmark(forecastName(method, accounts).c_str(), doForecastBench, method, accounts)
                ->Iterations(1)
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly(false)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (int method = 0; method < 2; ++method) {
        benchmark::RegisterBenchmark(budgetName(method).c_str(), createBudgetBench, method)
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    TimeCollector collector(TimeCollector::Clock::Real);
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\n%-28s %12s %8s %14s %14s\n", "median of 5", "ms", "ratio", "forecast MiB", "resident MiB");
    const auto line = [&](const std::string &name, const std::string &registered, double ratio) {
        const double seconds = collector.secondsOf(registered);
        if (seconds <= 0) {
            return;
        }
        const auto memory = g_memory.find(registered);
        const Memory m = memory == g_memory.end() ? Memory{0, 0} : memory->second;
        if (ratio > 0) {
            std::printf("%-28s %12.1f %8.2f %14.1f %14.1f\n", name.c_str(), seconds * 1e3, ratio, m.forecastHeap, m.resident);
        } else {
            std::printf("%-28s %12.1f %8s %14.1f %14.1f\n", name.c_str(), seconds * 1e3, "", m.forecastHeap, m.resident);
        }
    };
    for (int method = 0; method < 4; ++method) {
        const double small = collector.secondsOf(forecastName(method, 500));
        const double large = collector.secondsOf(forecastName(method, 1000));
        line(forecastName(method, 500), forecastName(method, 500), 0);
        line(forecastName(method, 1000), forecastName(method, 1000), small > 0 ? large / small : 0);
    }
    for (int method = 0; method < 2; ++method) {
        line(budgetName(method), budgetName(method), 0);
    }
    std::printf(
        "(ratio: 1,000 accounts and 100,000 transactions to 500 and 50,000, linear growth gives 2;\n"
        " forecast MiB: heap held by the forecast after its run; resident: the whole process then)\n");
    return 0;
}
