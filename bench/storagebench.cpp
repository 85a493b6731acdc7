/*
    The storage manager under load, all data from a fixed seed:
    - one storage transaction adding N two-split transactions, committed or
      rolled back, for N = 10,000 and 100,000, also with every transaction
      buying shares of one stock account; the ratio of the 100,000 run to the
      10,000 run, over the same ratio of a plain map, should stay at most
      1.1;
    - the memory the store holds per two-split transaction: resident memory
      (and heap in use) at 100,000 minus at 10,000, per transaction added;
    - a dated balance, a price lookup by date and the transaction list of one
      account, each in a small and a large data set; the ratio of the large
      to the small should stay near 1.
    The table at the end gives the figures (medians of the repetitions) and
    the ratios; a plain QMap insert of the same transactions is the baseline
    of the adding runs, with the ratio of ratios (ours 100k/10k over plain
    100k/10k), and the same search in a plain QMap that of the price
    lookups.
*/

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "processmeasures.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QMap>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr int kPrices = 50000;
constexpr int kProbeTransactions = 200;

struct Accounts {
    QStringList assets;
    QStringList categories;
    QString stock;
    QString probe;
};

QString addAccount(CorvaniStorageMgr &storage, const QString &parentId, eCorvani::Account::Type type, const QString &name, const QString &currency)
{
    CorvaniAccount parent = storage.account(parentId);
    CorvaniAccount account;
    account.setAccountType(type);
    account.setName(name);
    account.setCurrencyId(currency);
    storage.addAccount(account);
    storage.addAccount(parent, account);
    return account.id();
}

// A store with its accounts and currencies, nothing booked yet.
std::unique_ptr<CorvaniStorageMgr> emptyStore(Accounts &accounts)
{
    auto storage = std::make_unique<CorvaniStorageMgr>();
    storage->startTransaction();
    storage->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
    CorvaniSecurity share;
    share.setName(QStringLiteral("Acme"));
    share.setTradingCurrency(QStringLiteral("EUR"));
    storage->addSecurity(share);
    accounts.assets.clear();
    accounts.categories.clear();
    for (int i = 0; i < 20; ++i) {
        accounts.assets << addAccount(*storage,
                                      QStringLiteral("AStd::Asset"),
                                      eCorvani::Account::Type::Checking,
                                      QStringLiteral("Account %1").arg(i),
                                      QStringLiteral("EUR"));
    }
    for (int i = 0; i < 30; ++i) {
        accounts.categories << addAccount(*storage,
                                          QStringLiteral("AStd::Expense"),
                                          eCorvani::Account::Type::Expense,
                                          QStringLiteral("Category %1").arg(i),
                                          QStringLiteral("EUR"));
    }
    const QString depot =
        addAccount(*storage, QStringLiteral("AStd::Asset"), eCorvani::Account::Type::Investment, QStringLiteral("Depot"), QStringLiteral("EUR"));
    accounts.stock = addAccount(*storage, depot, eCorvani::Account::Type::Stock, QStringLiteral("Acme shares"), share.id());
    accounts.probe = addAccount(*storage, QStringLiteral("AStd::Asset"), eCorvani::Account::Type::Savings, QStringLiteral("Probe"), QStringLiteral("EUR"));
    storage->commitTransaction();
    return storage;
}

// Makes transaction number i: posted on one of ten years' days, between an
// asset account and a category (or, for stock, buying shares from an asset
// account). Every kProbeTransactions-th of the first ones also books on the
// probe account, so that it holds the same number in every data set.
class Generator
{
public:
    Generator(const Accounts &accounts, bool stock)
        : m_accounts(accounts)
        , m_stock(stock)
        , m_random(20240601)
    {
    }

    CorvaniTransaction next(int i)
    {
        std::uniform_int_distribution<int> day(0, 3652);
        std::uniform_int_distribution<int> asset(0, m_accounts.assets.size() - 1);
        std::uniform_int_distribution<int> category(0, m_accounts.categories.size() - 1);
        std::uniform_int_distribution<int> cents(100, 100000);
        CorvaniTransaction t;
        t.setPostDate(QDate(2015, 1, 1).addDays(day(m_random)));
        t.setCommodity(QStringLiteral("EUR"));
        const CorvaniMoney amount(cents(m_random), 100);
        const bool probe = i < kProbeTransactions * 50 && i % 50 == 0;
        CorvaniSplit from;
        from.setAccountId(probe ? m_accounts.probe : m_accounts.assets.at(asset(m_random)));
        from.setShares(-amount);
        from.setValue(-amount);
        t.addSplit(from);
        CorvaniSplit to;
        if (m_stock) {
            to.setAccountId(m_accounts.stock);
            to.setShares(CorvaniMoney(cents(m_random) % 50 + 1));
            to.setAction(eCorvani::Split::InvestmentTransactionType::BuyShares);
        } else {
            to.setAccountId(m_accounts.categories.at(category(m_random)));
            to.setShares(amount);
        }
        to.setValue(amount);
        t.addSplit(to);
        return t;
    }

private:
    const Accounts &m_accounts;
    bool m_stock;
    std::mt19937 m_random;
};

// Hands the transactions to @p add in batches made while the clock is
// stopped, so that, as in an import, each one is fresh in the cache when it
// is stored and its making is not timed.
template<class Add>
void inBatches(benchmark::State &state, Generator &generator, int count, Add &&add)
{
    constexpr int batchSize = 1000;
    std::vector<CorvaniTransaction> batch;
    batch.reserve(batchSize);
    for (int first = 0; first < count; first += batchSize) {
        state.PauseTiming();
        batch.clear();
        for (int i = first; i < first + batchSize && i < count; ++i) {
            batch.push_back(generator.next(i));
        }
        state.ResumeTiming();
        for (CorvaniTransaction &t : batch) {
            add(t);
        }
    }
}

void addTransactions(benchmark::State &state, bool stock, bool commit)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Accounts accounts;
        auto storage = emptyStore(accounts);
        Generator generator(accounts, stock);
        state.ResumeTiming();
        storage->startTransaction();
        inBatches(state, generator, count, [&storage](CorvaniTransaction &t) {
            storage->addTransaction(t);
        });
        if (commit) {
            storage->commitTransaction();
        } else {
            storage->rollbackTransaction();
        }
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void addCommit(benchmark::State &state)
{
    addTransactions(state, false, true);
}

void addRollback(benchmark::State &state)
{
    addTransactions(state, false, false);
}

void stockAddCommit(benchmark::State &state)
{
    addTransactions(state, true, true);
}

void stockAddRollback(benchmark::State &state)
{
    addTransactions(state, true, false);
}

// The baseline: the same transactions stored under a new id into a plain
// map under their keys.
void plainMapInsert(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Accounts accounts;
        emptyStore(accounts);
        Generator generator(accounts, false);
        QMap<QString, CorvaniTransaction> map;
        int number = 0;
        state.ResumeTiming();
        inBatches(state, generator, count, [&map, &number](CorvaniTransaction &t) {
            const CorvaniTransaction stored(QStringLiteral("T%1").arg(++number, 18, 10, QLatin1Char('0')), t);
            map.insert(stored.uniqueSortKey(), stored);
        });
        state.PauseTiming();
        map.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A committed store of @p count transactions, kept for the queries.
struct Filled {
    Accounts accounts;
    std::unique_ptr<CorvaniStorageMgr> storage;
};

Filled &filled(int count)
{
    static std::map<int, Filled> stores;
    auto it = stores.find(count);
    if (it == stores.end()) {
        Filled f;
        f.storage = emptyStore(f.accounts);
        Generator generator(f.accounts, false);
        f.storage->startTransaction();
        for (int i = 0; i < count; ++i) {
            CorvaniTransaction t = generator.next(i);
            f.storage->addTransaction(t);
        }
        f.storage->commitTransaction();
        it = stores.emplace(count, std::move(f)).first;
    }
    return it->second;
}

void datedBalance(benchmark::State &state)
{
    Filled &f = filled(int(state.range(0)));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> day(0, 3652);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.storage->balance(f.accounts.probe, QDate(2015, 1, 1).addDays(day(random))));
    }
}

void priceLookup(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<CorvaniStorageMgr>> stores;
    const int count = int(state.range(0));
    auto &storage = stores[count];
    if (!storage) {
        storage = std::make_unique<CorvaniStorageMgr>();
        storage->startTransaction();
        for (int i = 0; i < count; ++i) {
            storage->addPrice(
                CorvaniPrice(QStringLiteral("E000001"), QStringLiteral("EUR"), QDate(1900, 1, 1).addDays(i * 3), CorvaniMoney(i + 1, 100), QString()));
        }
        storage->commitTransaction();
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<int> day(0, count * 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(storage->price(QStringLiteral("E000001"), QStringLiteral("EUR"), QDate(1900, 1, 1).addDays(day(random)), false));
    }
}

// The baseline of price lookups: the latest price up to a date in a plain
// map of the same prices.
void plainPriceLookup(benchmark::State &state)
{
    static std::map<int, QMap<QDate, CorvaniPrice>> maps;
    const int count = int(state.range(0));
    QMap<QDate, CorvaniPrice> &prices = maps[count];
    if (prices.isEmpty()) {
        for (int i = 0; i < count; ++i) {
            const QDate date = QDate(1900, 1, 1).addDays(i * 3);
            prices.insert(date, CorvaniPrice(QStringLiteral("E000001"), QStringLiteral("EUR"), date, CorvaniMoney(i + 1, 100), QString()));
        }
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<int> day(0, count * 3);
    for (auto _ : state) {
        const QMap<QDate, CorvaniPrice> &lookIn = prices;
        auto it = lookIn.upperBound(QDate(1900, 1, 1).addDays(day(random)));
        benchmark::DoNotOptimize(it == lookIn.constBegin() ? CorvaniPrice() : *(--it));
    }
}

void accountTransactionList(benchmark::State &state)
{
    Filled &f = filled(int(state.range(0)));
    CorvaniFile::instance()->attachStorage(f.storage.get());
    int listed = 0;
    for (auto _ : state) {
        CorvaniTransactionFilter filter;
        filter.addAccount(f.accounts.probe);
        listed = f.storage->transactionList(filter).size();
        benchmark::DoNotOptimize(listed);
    }
    CorvaniFile::instance()->detachStorage();
    state.counters["listed"] = listed;
}

// --- memory --------------------------------------------------------------------------

constexpr double bytesPerMiB = 1024.0 * 1024.0;

struct Memory {
    double residentPerTransaction = 0;
    double heapPerTransaction = 0;
};

// Adds transactions made on the fly, so that the store holds the only copy
// of their data, in storage transactions of kSmall each.
Memory measureMemory()
{
    Accounts accounts;
    auto storage = emptyStore(accounts);
    Generator generator(accounts, false);
    auto addBatch = [&](int first) {
        storage->startTransaction();
        for (int i = first; i < first + kSmall; ++i) {
            CorvaniTransaction t = generator.next(i);
            storage->addTransaction(t);
        }
        storage->commitTransaction();
    };
    addBatch(0);
    malloc_trim(0);
    const double residentSmall = ProcessMeasures::residentMiB();
    const double heapSmall = ProcessMeasures::heapInUseMiB();
    for (int first = kSmall; first < kLarge; first += kSmall) {
        addBatch(first);
    }
    malloc_trim(0);
    Memory memory;
    memory.residentPerTransaction = (ProcessMeasures::residentMiB() - residentSmall) * bytesPerMiB / (kLarge - kSmall);
    memory.heapPerTransaction = (ProcessMeasures::heapInUseMiB() - heapSmall) * bytesPerMiB / (kLarge - kSmall);
    return memory;
}

std::string name(const char *base, int n)
{
    return std::string(base) + "/" + std::to_string(n);
}
}

int main(int argc, char **argv)
{
    // First, before the other runs leave freed memory behind to reuse.
    const Memory memory = measureMemory();

    const struct {
        const char *name;
        void (*function)(benchmark::State &);
        bool adding;
    } benchmarks[] = {
        {"plainMapInsert", plainMapInsert, true},
        {"addCommit", addCommit, true},
        {"addRollback", addRollback, true},
        {"stockAddCommit", stockAddCommit, true},
        {"stockAddRollback", stockAddRollback, true},
        {"datedBalance", datedBalance, false},
        {"plainPriceLookup", plainPriceLookup, false},
        {"priceLookup", priceLookup, false},
        {"accountTransactionList", accountTransactionList, false},
    };
    for (const auto &b : benchmarks) {
        auto *registered = benchmark::RegisterBenchmark(b.name, b.function);
        if (b.adding) {
            // The machine may be shared: the median of a few repetitions.
            registered->Unit(benchmark::kMillisecond)->Arg(kSmall)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(b.name, b.function)
                ->Unit(benchmark::kMillisecond)
                ->Arg(kLarge)
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
        } else if (b.function == priceLookup || b.function == plainPriceLookup) {
            registered->Arg(kPrices / 100)->Arg(kPrices)->Unit(benchmark::kMicrosecond);
        } else {
            registered->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
        }
    }

    TimeCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\nAdding two-split transactions in one storage transaction (medians of the repetitions)\n");
    std::printf("%-18s %14s %14s %12s %14s %12s %12s\n", "", "10,000 (ms)", "100,000 (ms)", "100k / 10k", "us per 100k", "to plain map", "ratio of");
    std::printf("%-18s %14s %14s %12s %14s %12s %12s\n", "", "", "", "", "", "", "ratios");
    const double plainSmall = collector.secondsOf(name("plainMapInsert", kSmall));
    const double plainLarge = collector.secondsOf(name("plainMapInsert", kLarge));
    const double plainGrowth = plainSmall > 0 && plainLarge > 0 ? plainLarge / plainSmall : 0.0;
    for (const auto &b : benchmarks) {
        if (!b.adding) {
            continue;
        }
        const double small = collector.secondsOf(name(b.name, kSmall));
        const double large = collector.secondsOf(name(b.name, kLarge));
        if (small <= 0 || large <= 0) {
            continue;
        }
        std::printf("%-18s %14.1f %14.1f %12.1f %14.2f %12.1f %12.2f%s\n",
                    b.name,
                    small * 1e3,
                    large * 1e3,
                    large / small,
                    large * 1e6 / kLarge,
                    plainLarge > 0 ? large / plainLarge : 0.0,
                    plainGrowth > 0 ? large / small / plainGrowth : 0.0,
                    b.function != plainMapInsert && plainGrowth > 0 && large / small / plainGrowth > 1.1 ? "   over the goal of 1.1" : "");
    }
    std::printf("(ratio of ratios: 100k / 10k over the plain map's 100k / 10k in the same run)\n");

    std::printf("\nMemory held per two-split transaction (at 100,000 minus at 10,000)\n");
    std::printf("%-18s %10.0f bytes%s\n", "resident", memory.residentPerTransaction, memory.residentPerTransaction > 3072 ? "   over the goal of 3 KB" : "");
    std::printf("%-18s %10.0f bytes\n", "heap in use", memory.heapPerTransaction);

    std::printf("\nQueries on a small and a large data set (the account holds %d transactions in both)\n", kProbeTransactions);
    std::printf("%-24s %14s %14s %10s\n", "", "small (us)", "large (us)", "large/small");
    for (const auto &b : benchmarks) {
        if (b.adding) {
            continue;
        }
        const bool prices = b.function == priceLookup || b.function == plainPriceLookup;
        const int smallN = prices ? kPrices / 100 : kSmall;
        const int largeN = prices ? kPrices : kLarge;
        const double small = collector.secondsOf(name(b.name, smallN));
        const double large = collector.secondsOf(name(b.name, largeN));
        if (small <= 0 || large <= 0) {
            continue;
        }
        std::printf("%-24s %14.3f %14.3f %10.2f\n", b.name, small * 1e6, large * 1e6, large / small);
    }
    std::printf("(price lookups: %d and %d prices in one pair; plainPriceLookup is the same search in a plain map)\n", kPrices / 100, kPrices);
    return 0;
}
