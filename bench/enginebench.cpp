/*
    The engine's main road, each run on a fresh storage manager attached to
    the engine with a no-op slot on each of its eight signals:
    - storeTransfers/N: the baseline, N two-split transactions added straight
      into the store in one storage transaction;
    - addTransfers/N: the same N added through the engine in one scoped
      engine transaction and committed;
    - removeTransfers/N: the same N removed again in one engine transaction;
    - addStockBuys/N: N purchases of one stock (stock split and cash split);
    - loadAndBalance/N: N transactions over 1,000 accounts (80 % with two
      splits, 20 % with three, dates over ten years, fixed seed), committed,
      then every account's balance read; with the heap the store then holds
      and the process's resident memory;
    - addPrices/A: 200 prices added in one engine transaction while A
      accounts exist, half of them in the foreign currency.
    Times are this thread's CPU time, the best of three runs. The table at
    the end gives each run's time, the time per item, and the ratio of the
    large size to the small one (linear growth gives 10) or, for the prices,
    to the run with the fewest accounts.
*/

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QObject>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Type = eCorvani::Account::Type;

/// The CPU time of this thread: other load on the machine bends it less
/// than the wall clock.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now()
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec));
    }
};

const QDate firstDay(2015, 1, 1);

/// Resident memory of the process in MiB.
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Heap memory in use in MiB.
double heapInUseMiB()
{
    return mallinfo2().uordblks / (1024.0 * 1024.0);
}

/// A fresh store attached to the engine for the lifetime of the object, with
/// a base currency and a no-op slot on every signal.
class Books
{
public:
    Books()
        : m_storage(new CorvaniStorageMgr)
    {
        CorvaniFile *file = CorvaniFile::instance();
        file->attachStorage(m_storage);
        const auto noop = [this] {
            ++m_signals;
        };
        QObject::connect(file, &CorvaniFile::beginChangeNotification, &m_context, noop);
        QObject::connect(file, &CorvaniFile::endChangeNotification, &m_context, noop);
        QObject::connect(file, &CorvaniFile::dataChanged, &m_context, noop);
        QObject::connect(file, &CorvaniFile::objectAdded, &m_context, noop);
        QObject::connect(file, &CorvaniFile::objectRemoved, &m_context, noop);
        QObject::connect(file, &CorvaniFile::objectModified, &m_context, noop);
        QObject::connect(file, &CorvaniFile::balanceChanged, &m_context, noop);
        QObject::connect(file, &CorvaniFile::valueChanged, &m_context, noop);

        CorvaniFileTransaction ft;
        file->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        file->addCurrency(CorvaniSecurity(QStringLiteral("USD"), QStringLiteral("US Dollar"), QStringLiteral("$"), 100, 100, 4));
        ft.commit();
        CorvaniFileTransaction base;
        file->setBaseCurrency(file->currency(QStringLiteral("EUR")));
        base.commit();
    }
    ~Books()
    {
        QObject::disconnect(CorvaniFile::instance(), nullptr, &m_context, nullptr);
        CorvaniFile::instance()->detachStorage(m_storage);
        delete m_storage;
    }
    Books(const Books &) = delete;
    Books &operator=(const Books &) = delete;

    /// Adds accounts in one engine transaction and returns their ids.
    QStringList addAccounts(int count, Type type, const QString &prefix, const QString &parentId, const QString &currency = QString())
    {
        CorvaniFile *file = CorvaniFile::instance();
        QStringList ids;
        CorvaniFileTransaction ft;
        for (int i = 0; i < count; ++i) {
            CorvaniAccount account;
            account.setName(QStringLiteral("%1 %2").arg(prefix).arg(i));
            account.setAccountType(type);
            account.setCurrencyId(currency);
            account.setOpeningDate(firstDay);
            CorvaniAccount parent = file->account(parentId);
            file->addAccount(account, parent);
            ids.append(account.id());
        }
        ft.commit();
        return ids;
    }

    long signalCount() const
    {
        return m_signals;
    }

private:
    CorvaniStorageMgr *m_storage;
    QObject m_context;
    long m_signals = 0;
};

CorvaniSplit split(const QString &accountId, const CorvaniMoney &shares, const CorvaniMoney &value)
{
    CorvaniSplit s;
    s.setAccountId(accountId);
    s.setShares(shares);
    s.setValue(value);
    return s;
}

CorvaniTransaction transfer(const QDate &date, const QString &from, const QString &to, const CorvaniMoney &amount)
{
    CorvaniTransaction t;
    t.setPostDate(date);
    CorvaniSplit a = split(to, amount, amount);
    CorvaniSplit b = split(from, -amount, -amount);
    t.addSplit(a);
    t.addSplit(b);
    return t;
}

/// Adds @p count transfers between a few accounts in one engine transaction
/// (straight into the store when @p direct is set); returns the seconds of
/// adding and committing.
double addTransfers(Books &books, int count, QList<CorvaniTransaction> *added, bool direct = false)
{
    const QStringList assets = books.addAccounts(10, Type::Checking, QStringLiteral("Account"), QStringLiteral("AStd::Asset"));
    const QStringList categories = books.addAccounts(20, Type::Expense, QStringLiteral("Category"), QStringLiteral("AStd::Expense"));
    std::mt19937 random(20240310);
    std::uniform_int_distribution<int> asset(0, assets.size() - 1);
    std::uniform_int_distribution<int> category(0, categories.size() - 1);
    std::uniform_int_distribution<int> cents(100, 100000);
    std::uniform_int_distribution<int> days(0, 3650);
    QList<CorvaniTransaction> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        list.append(transfer(firstDay.addDays(days(random)), assets.at(asset(random)), categories.at(category(random)), CorvaniMoney(cents(random), 100)));
    }

    CorvaniFile *file = CorvaniFile::instance();
    if (direct) {
        for (CorvaniTransaction &t : list) {
            t.setCommodity(QStringLiteral("EUR"));
        }
        CorvaniStorageMgr *store = file->storage();
        const auto start = Clock::now();
        store->startTransaction();
        for (CorvaniTransaction &t : list) {
            store->addTransaction(t, false);
        }
        store->commitTransaction();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    const auto start = Clock::now();
    CorvaniFileTransaction ft;
    for (CorvaniTransaction &t : list) {
        file->addTransaction(t);
    }
    ft.commit();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (added) {
        *added = list;
    }
    return seconds;
}

void addTransfersBench(benchmark::State &state)
{
    for (auto _ : state) {
        Books books;
        state.SetIterationTime(addTransfers(books, static_cast<int>(state.range(0)), nullptr));
        benchmark::DoNotOptimize(books.signalCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void storeTransfersBench(benchmark::State &state)
{
    for (auto _ : state) {
        Books books;
        state.SetIterationTime(addTransfers(books, static_cast<int>(state.range(0)), nullptr, true));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void removeTransfersBench(benchmark::State &state)
{
    for (auto _ : state) {
        Books books;
        QList<CorvaniTransaction> added;
        addTransfers(books, static_cast<int>(state.range(0)), &added);
        CorvaniFile *file = CorvaniFile::instance();
        const auto start = Clock::now();
        CorvaniFileTransaction ft;
        for (const CorvaniTransaction &t : qAsConst(added)) {
            file->removeTransaction(t);
        }
        ft.commit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void addStockBuysBench(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Books books;
        CorvaniFile *file = CorvaniFile::instance();
        CorvaniSecurity stock;
        stock.setName(QStringLiteral("Shares"));
        stock.setSecurityType(eCorvani::Security::Type::Stock);
        stock.setTradingCurrency(QStringLiteral("EUR"));
        stock.setSmallestAccountFraction(1000);
        {
            CorvaniFileTransaction ft;
            file->addSecurity(stock);
            ft.commit();
        }
        const QString cash = books.addAccounts(1, Type::Checking, QStringLiteral("Brokerage"), QStringLiteral("AStd::Asset")).first();
        const QString investment = books.addAccounts(1, Type::Investment, QStringLiteral("Investment"), QStringLiteral("AStd::Asset")).first();
        const QString shares = books.addAccounts(1, Type::Stock, QStringLiteral("Shares"), investment, stock.id()).first();

        std::mt19937 random(20240311);
        std::uniform_int_distribution<int> pieces(1, 50);
        std::uniform_int_distribution<int> cents(1000, 20000);
        QList<CorvaniTransaction> list;
        list.reserve(count);
        for (int i = 0; i < count; ++i) {
            CorvaniTransaction t;
            t.setPostDate(firstDay.addDays(i % 3650));
            const CorvaniMoney quantity(pieces(random));
            const CorvaniMoney value = quantity * CorvaniMoney(cents(random), 100);
            CorvaniSplit buy = split(shares, quantity, value);
            buy.setAction(eCorvani::Split::InvestmentTransactionType::BuyShares);
            CorvaniSplit pay = split(cash, -value, -value);
            t.addSplit(buy);
            t.addSplit(pay);
            list.append(t);
        }

        const auto start = Clock::now();
        CorvaniFileTransaction ft;
        for (CorvaniTransaction &t : list) {
            file->addTransaction(t);
        }
        ft.commit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

struct Memory {
    double residentBefore;
    double residentAfter;
    double heapBefore;
    double heapAfter;
};
/// Memory before and after loading, by size.
std::map<long, Memory> g_loadMemory;

void loadAndBalanceBench(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Books books;
        CorvaniFile *file = CorvaniFile::instance();
        QStringList accounts = books.addAccounts(500, Type::Checking, QStringLiteral("Account"), QStringLiteral("AStd::Asset"));
        accounts += books.addAccounts(500, Type::Expense, QStringLiteral("Category"), QStringLiteral("AStd::Expense"));

        // Before the transactions are even built: afterwards only the store
        // holds them.
        const double before = residentMiB();
        const double heapBefore = heapInUseMiB();
        std::mt19937 random(20240312);
        std::uniform_int_distribution<int> account(0, accounts.size() - 1);
        std::uniform_int_distribution<int> cents(100, 100000);
        std::uniform_int_distribution<int> days(0, 3652);
        std::uniform_int_distribution<int> shape(0, 9);
        QList<CorvaniTransaction> list;
        list.reserve(count);
        for (int i = 0; i < count; ++i) {
            CorvaniTransaction t;
            t.setPostDate(firstDay.addDays(days(random)));
            const CorvaniMoney amount(cents(random), 100);
            CorvaniSplit to = split(accounts.at(account(random)), amount, amount);
            t.addSplit(to);
            if (shape(random) < 2) {
                const CorvaniMoney part(cents(random) % 100 + 1, 100);
                CorvaniSplit a = split(accounts.at(account(random)), -(amount - part), -(amount - part));
                CorvaniSplit b = split(accounts.at(account(random)), -part, -part);
                t.addSplit(a);
                t.addSplit(b);
            } else {
                CorvaniSplit from = split(accounts.at(account(random)), -amount, -amount);
                t.addSplit(from);
            }
            list.append(t);
        }

        const auto start = Clock::now();
        {
            CorvaniFileTransaction ft;
            for (CorvaniTransaction &t : list) {
                file->addTransaction(t);
            }
            ft.commit();
        }
        CorvaniMoney total;
        for (const QString &id : qAsConst(accounts)) {
            total += file->balance(id);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        list.clear();
        g_loadMemory[state.range(0)] = Memory{before, residentMiB(), heapBefore, heapInUseMiB()};
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void addPricesBench(benchmark::State &state)
{
    const int accounts = static_cast<int>(state.range(0));
    constexpr int prices = 200;
    for (auto _ : state) {
        Books books;
        CorvaniFile *file = CorvaniFile::instance();
        books.addAccounts(accounts / 2, Type::Savings, QStringLiteral("Euro"), QStringLiteral("AStd::Asset"));
        books.addAccounts(accounts - accounts / 2, Type::Savings, QStringLiteral("Dollar"), QStringLiteral("AStd::Asset"), QStringLiteral("USD"));

        const auto start = Clock::now();
        CorvaniFileTransaction ft;
        for (int i = 0; i < prices; ++i) {
            file->addPrice(
                CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), firstDay.addDays(i), CorvaniMoney(90 + i % 20, 100), QStringLiteral("bench")));
        }
        ft.commit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * prices);
}

/// Keeps the best of the repetitions of each run.
class Collector : public TimeCollector
{
public:
    Collector()
        : TimeCollector(TimeCollector::Clock::Real)
    {
    }

    std::map<std::string, double> best;

protected:
    void collect(const Run &run) override
    {
        const double value = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto it = best.find(run.benchmark_name());
        if (it == best.end() || value < it->second) {
            best[run.benchmark_name()] = value;
        }
    }
};

std::string runName(const char *name, long arg)
{
    return std::string(name) + "/" + std::to_string(arg) + "/iterations:1/repeats:3/manual_time";
}
}

int main(int argc, char **argv)
{
    struct Case {
        const char *name;
        void (*function)(benchmark::State &);
        long small;
        long large;
        const char *items;
    };
    const Case cases[] = {
        {"storeTransfers", storeTransfersBench, 10000, 100000, "transactions"},
        {"addTransfers", addTransfersBench, 10000, 100000, "transactions"},
        {"removeTransfers", removeTransfersBench, 10000, 100000, "transactions"},
        {"addStockBuys", addStockBuysBench, 10000, 100000, "transactions"},
        {"loadAndBalance", loadAndBalanceBench, 10000, 100000, "transactions"},
        {"addPrices", addPricesBench, 100, 10000, "prices"},
    };
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark(c.name, c.function)
            ->Arg(c.small)
            ->Arg(c.large)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    Collector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\n%-16s %8s %12s %14s %12s %12s\n", "", "size", "ms", "us per item", "ratio", "vs store");
    for (const Case &c : cases) {
        const auto small = collector.best.find(runName(c.name, c.small));
        const auto large = collector.best.find(runName(c.name, c.large));
        for (const auto &entry : {std::make_pair(c.small, small), std::make_pair(c.large, large)}) {
            if (entry.second == collector.best.end()) {
                continue;
            }
            const long items = std::string(c.items) == "prices" ? 200 : entry.first;
            const bool isLarge = entry.first == c.large;
            const double ratio = isLarge && small != collector.best.end() && small->second > 0 ? entry.second->second / small->second : 1.0;
            const auto store = collector.best.find(runName("storeTransfers", entry.first));
            if (std::string(c.items) == "prices" || store == collector.best.end() || store->second <= 0) {
                std::printf("%-16s %8ld %12.1f %14.2f %12.2f\n", c.name, entry.first, entry.second->second * 1e3, entry.second->second * 1e6 / items, ratio);
            } else {
                std::printf("%-16s %8ld %12.1f %14.2f %12.2f %12.2f\n",
                            c.name,
                            entry.first,
                            entry.second->second * 1e3,
                            entry.second->second * 1e6 / items,
                            ratio,
                            entry.second->second / store->second);
            }
        }
    }
    std::printf(
        "(ratio: time of the large size to the small one; vs store: time to storeTransfers of the same size;\n"
        " for addPrices the sizes are accounts, 200 prices each)\n");
    for (const auto &memory : g_loadMemory) {
        std::printf("loadAndBalance/%ld: the store holds %.1f MiB of heap after loading and reading; the process is resident in %.1f MiB\n",
                    memory.first,
                    memory.second.heapAfter - memory.second.heapBefore,
                    memory.second.residentAfter);
    }
    return 0;
}
