/*
    The engine's main road, each run on a fresh storage manager attached to
    the engine with a no-op slot on each of its eight signals:
    - storeTransfers/N: N two-split transactions added straight into the
      store in one storage transaction;
    - addTransfers/N: the same N added through the engine in one scoped
      engine transaction and committed;
    - rollbackTransfers/N: the same N added through the engine and rolled
      back;
    - removeTransfers/N: the same N removed again in one engine transaction;
    - addStockBuys/N: N purchases of one stock (stock split and cash split);
    - loadAndBalance/N: N transactions over 1,000 accounts (80 % with two
      splits, 20 % with three, dates over ten years, fixed seed), committed,
      then every account's balance read; with the heap the store then holds
      and the process's resident memory;
    - addPrices/A: 200 prices added in one engine transaction while A
      accounts exist, 50 of them in the foreign currency (so the price
      concerns the same accounts at every A); addPricesHalf/A the same with
      half of the accounts in the foreign currency, each of which the price
      concerns.
    Beside each transaction run, plain<run>/N inserts the same transactions,
    each copied under a new id, into a plain QMap under their sort keys (for
    removal: erases them again), which is the baseline: the table gives the
    ratio to it in the same run and the ratio of ratios (ours 100k/10k over
    plain 100k/10k), which a noisy machine bends much less than either
    figure alone. Times are this thread's CPU time, the median of three
    runs (or of --benchmark_repetitions).
*/

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"

#include "enginefixture.h"
#include "processmeasures.h"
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

using Clock = ProcessMeasures::ThreadClock;
using ProcessMeasures::heapInUseMiB;
using ProcessMeasures::residentMiB;

const QDate firstDay(2015, 1, 1);

/// A fresh store attached to the engine for the lifetime of the object, with
/// a base currency and a no-op slot on every signal.
class Books : public EngineFixture
{
public:
    Books()
    {
        CorvaniFile *file = engine();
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

        addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        addCurrency(CorvaniSecurity(QStringLiteral("USD"), QStringLiteral("US Dollar"), QStringLiteral("$"), 100, 100, 4));
        setBaseCurrency(QStringLiteral("EUR"));
    }
    ~Books()
    {
        QObject::disconnect(engine(), nullptr, &m_context, nullptr);
    }

    /// Adds accounts opened on the first day in one engine transaction and
    /// returns their ids.
    QStringList addAccounts(int count, Type type, const QString &prefix, const QString &parentId, const QString &currency = QString())
    {
        CorvaniAccount like = accountRecord(QString(), type, currency);
        like.setOpeningDate(firstDay);
        return EngineFixture::addAccounts(count, prefix, like, parentId);
    }

    long signalCount() const
    {
        return m_signals;
    }

private:
    QObject m_context;
    long m_signals = 0;
};

CorvaniTransaction transfer(const QDate &date, const QString &from, const QString &to, const CorvaniMoney &amount)
{
    return EngineFixture::transactionRecord(date, {EngineFixture::split(to, amount, amount), EngineFixture::split(from, -amount, -amount)});
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// @p count transfers between a few new accounts of @p books.
QList<CorvaniTransaction> transferList(Books &books, int count)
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
    return list;
}

/// @p count purchases of one new stock, paid from one new account.
QList<CorvaniTransaction> stockBuyList(Books &books, int count)
{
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
        CorvaniSplit buy = EngineFixture::split(shares, quantity, value);
        buy.setAction(eCorvani::Split::InvestmentTransactionType::BuyShares);
        CorvaniSplit pay = EngineFixture::split(cash, -value, -value);
        t.addSplit(buy);
        t.addSplit(pay);
        list.append(t);
    }
    return list;
}

/// @p count transactions over the 1,000 new @p accounts of @p books: 80 %
/// with two splits, 20 % with three.
QList<CorvaniTransaction> loadList(Books &books, int count, QStringList &accounts)
{
    accounts = books.addAccounts(500, Type::Checking, QStringLiteral("Account"), QStringLiteral("AStd::Asset"));
    accounts += books.addAccounts(500, Type::Expense, QStringLiteral("Category"), QStringLiteral("AStd::Expense"));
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
        CorvaniSplit to = EngineFixture::split(accounts.at(account(random)), amount, amount);
        t.addSplit(to);
        if (shape(random) < 2) {
            const CorvaniMoney part(cents(random) % 100 + 1, 100);
            CorvaniSplit a = EngineFixture::split(accounts.at(account(random)), -(amount - part), -(amount - part));
            CorvaniSplit b = EngineFixture::split(accounts.at(account(random)), -part, -part);
            t.addSplit(a);
            t.addSplit(b);
        } else {
            CorvaniSplit from = EngineFixture::split(accounts.at(account(random)), -amount, -amount);
            t.addSplit(from);
        }
        list.append(t);
    }
    return list;
}

using PlainMap = QMap<QString, CorvaniTransaction>;

/// The baseline: each transaction copied under a new id into a plain map
/// under its sort key; returns the seconds.
double plainInsert(const QList<CorvaniTransaction> &list, PlainMap &map)
{
    quint64 number = 0;
    const auto start = Clock::now();
    for (const CorvaniTransaction &t : list) {
        const CorvaniTransaction stored(QStringLiteral("T%1").arg(++number, 18, 10, QLatin1Char('0')), t);
        map.insert(stored.uniqueSortKey(), stored);
    }
    return secondsSince(start);
}

/// Adds @p list through the engine in one engine transaction (straight into
/// the store in one storage transaction when @p direct is set), committed or
/// rolled back; returns the seconds.
double addList(QList<CorvaniTransaction> &list, bool direct, bool commit = true)
{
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
        return secondsSince(start);
    }
    const auto start = Clock::now();
    CorvaniFileTransaction ft;
    for (CorvaniTransaction &t : list) {
        file->addTransaction(t);
    }
    if (commit) {
        ft.commit();
    } else {
        ft.rollback();
    }
    return secondsSince(start);
}

/// What a transaction run does: ours, or the plain baseline of the same
/// records.
enum class Side { Ours, Plain };

Side sideOf(const benchmark::State &state)
{
    return state.range(1) ? Side::Plain : Side::Ours;
}

/// One run that adds the list @p make gives (ours as @p direct and @p
/// commit say, or the plain baseline).
void addRun(benchmark::State &state, QList<CorvaniTransaction> (*make)(Books &, int), bool direct, bool commit)
{
    for (auto _ : state) {
        Books books;
        QList<CorvaniTransaction> list = make(books, static_cast<int>(state.range(0)));
        PlainMap plain;
        state.SetIterationTime(sideOf(state) == Side::Plain ? plainInsert(list, plain) : addList(list, direct, commit));
        benchmark::DoNotOptimize(books.signalCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void storeTransfersBench(benchmark::State &state)
{
    addRun(state, transferList, true, true);
}

void addTransfersBench(benchmark::State &state)
{
    addRun(state, transferList, false, true);
}

void rollbackTransfersBench(benchmark::State &state)
{
    addRun(state, transferList, false, false);
}

void removeTransfersBench(benchmark::State &state)
{
    for (auto _ : state) {
        Books books;
        QList<CorvaniTransaction> list = transferList(books, static_cast<int>(state.range(0)));
        if (sideOf(state) == Side::Plain) {
            PlainMap plain;
            plainInsert(list, plain);
            const QStringList keys = plain.keys();
            const auto start = Clock::now();
            for (const QString &key : keys) {
                plain.remove(key);
            }
            state.SetIterationTime(secondsSince(start));
            continue;
        }
        addList(list, false);
        CorvaniFile *file = CorvaniFile::instance();
        const auto start = Clock::now();
        CorvaniFileTransaction ft;
        for (const CorvaniTransaction &t : qAsConst(list)) {
            file->removeTransaction(t);
        }
        ft.commit();
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void addStockBuysBench(benchmark::State &state)
{
    addRun(state, stockBuyList, false, true);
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
        // Before the transactions are even built: afterwards only the store
        // holds them.
        const double before = residentMiB();
        const double heapBefore = heapInUseMiB();
        QStringList accounts;
        QList<CorvaniTransaction> list = loadList(books, count, accounts);
        if (sideOf(state) == Side::Plain) {
            PlainMap plain;
            state.SetIterationTime(plainInsert(list, plain));
            continue;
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
        state.SetIterationTime(secondsSince(start));
        list.clear();
        g_loadMemory[state.range(0)] = Memory{before, residentMiB(), heapBefore, heapInUseMiB()};
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

/// 200 prices of the foreign currency while @p accounts exist, @p foreign
/// of them held in it.
void addPrices(benchmark::State &state, int accounts, int foreign)
{
    constexpr int prices = 200;
    for (auto _ : state) {
        Books books;
        CorvaniFile *file = CorvaniFile::instance();
        books.addAccounts(accounts - foreign, Type::Savings, QStringLiteral("Euro"), QStringLiteral("AStd::Asset"));
        books.addAccounts(foreign, Type::Savings, QStringLiteral("Dollar"), QStringLiteral("AStd::Asset"), QStringLiteral("USD"));

        const auto start = Clock::now();
        CorvaniFileTransaction ft;
        for (int i = 0; i < prices; ++i) {
            file->addPrice(
                CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), firstDay.addDays(i), CorvaniMoney(90 + i % 20, 100), QStringLiteral("bench")));
        }
        ft.commit();
        state.SetIterationTime(secondsSince(start));
    }
    state.SetItemsProcessed(state.iterations() * prices);
}

void addPricesBench(benchmark::State &state)
{
    addPrices(state, static_cast<int>(state.range(0)), 50);
}

void addPricesHalfBench(benchmark::State &state)
{
    addPrices(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(0) / 2));
}

std::string runName(const char *name, long arg, bool plain)
{
    return std::string(name) + "/" + std::to_string(arg) + (plain ? "/1" : "/0");
}

std::string priceRunName(const char *name, long arg)
{
    return std::string(name) + "/" + std::to_string(arg);
}
}

int main(int argc, char **argv)
{
    struct Case {
        const char *name;
        void (*function)(benchmark::State &);
        long small;
        long large;
        bool transactions;
    };
    const Case cases[] = {
        {"storeTransfers", storeTransfersBench, 10000, 100000, true},
        {"addTransfers", addTransfersBench, 10000, 100000, true},
        {"rollbackTransfers", rollbackTransfersBench, 10000, 100000, true},
        {"removeTransfers", removeTransfersBench, 10000, 100000, true},
        {"addStockBuys", addStockBuysBench, 10000, 100000, true},
        {"loadAndBalance", loadAndBalanceBench, 10000, 100000, true},
        {"addPrices", addPricesBench, 100, 10000, false},
        {"addPricesHalf", addPricesHalfBench, 100, 10000, false},
    };
    for (const Case &c : cases) {
        auto *b = benchmark::RegisterBenchmark(c.name, c.function);
        if (c.transactions) {
            // The second argument: 0 ours, 1 the plain map of the same records.
            b->Args({c.small, 0})->Args({c.small, 1})->Args({c.large, 0})->Args({c.large, 1});
        } else {
            b->Arg(c.small)->Arg(c.large);
        }
        b->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(false)->UseManualTime()->Unit(benchmark::kMillisecond);
    }

    TimeCollector collector(TimeCollector::Clock::Real);
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\nMedians of the repetitions\n");
    std::printf("%-18s %8s %10s %12s %10s %10s %10s %10s %10s\n", "", "size", "ms", "us per item", "100k/10k", "plain ms", "to plain", "ratio of", "vs store");
    std::printf("%-18s %8s %10s %12s %10s %10s %10s %10s %10s\n", "", "", "", "", "", "", "", "ratios", "");
    for (const Case &c : cases) {
        if (!c.transactions) {
            continue;
        }
        const double oursSmall = collector.secondsOf(runName(c.name, c.small, false));
        const double plainSmall = collector.secondsOf(runName(c.name, c.small, true));
        for (const long size : {c.small, c.large}) {
            const double ours = collector.secondsOf(runName(c.name, size, false));
            const double plain = collector.secondsOf(runName(c.name, size, true));
            const double store = collector.secondsOf(runName("storeTransfers", size, false));
            if (ours <= 0) {
                continue;
            }
            const bool large = size == c.large;
            const double growth = large && oursSmall > 0 ? ours / oursSmall : 1.0;
            const double plainGrowth = large && plainSmall > 0 && plain > 0 ? plain / plainSmall : 0.0;
            std::printf("%-18s %8ld %10.1f %12.2f %10.2f %10.1f %10.2f %10.2f %10.2f\n",
                        c.name,
                        size,
                        ours * 1e3,
                        ours * 1e6 / size,
                        growth,
                        plain * 1e3,
                        plain > 0 ? ours / plain : 0.0,
                        plainGrowth > 0 ? growth / plainGrowth : 1.0,
                        store > 0 ? ours / store : 0.0);
        }
    }
    std::printf(
        "(100k/10k: time of the large size to the small one; plain: the same records into a plain QMap; to plain: ours to plain;\n"
        " ratio of ratios: ours 100k/10k over plain 100k/10k; vs store: to storeTransfers of the same size)\n");

    std::printf("\n%-18s %8s %10s %12s %10s\n", "", "accounts", "ms", "us per price", "ratio");
    for (const Case &c : cases) {
        if (c.transactions) {
            continue;
        }
        const double small = collector.secondsOf(priceRunName(c.name, c.small));
        for (const long size : {c.small, c.large}) {
            const double seconds = collector.secondsOf(priceRunName(c.name, size));
            if (seconds <= 0) {
                continue;
            }
            std::printf("%-18s %8ld %10.2f %12.2f %10.2f\n", c.name, size, seconds * 1e3, seconds * 1e6 / 200, small > 0 ? seconds / small : 0.0);
        }
    }
    std::printf(
        "(200 prices in one engine transaction; ratio: to the run with the fewest accounts; addPrices: 50 accounts in the\n"
        " foreign currency at every size, addPricesHalf: half of them)\n");
    for (const auto &memory : g_loadMemory) {
        std::printf("loadAndBalance/%ld: the store holds %.1f MiB of heap after loading and reading; the process is resident in %.1f MiB\n",
                    memory.first,
                    memory.second.heapAfter - memory.second.heapBefore,
                    memory.second.residentAfter);
    }
    return 0;
}
