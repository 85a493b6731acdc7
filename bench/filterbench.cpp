/*
    Matching 100,000 splits (50,000 two-split transactions) against a filter
    with account, payee, text and amount criteria, through an engine with a
    storage manager attached, against a plain loop that only visits the
    splits. The table at the end gives splits per second and each run's time
    as a ratio to the plain loop.
*/

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QRegExp>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// Walks one in-memory list of transactions in three ways and compares the times. The first call of
// data() builds the store and the list, and each benchmark function calls it before its timed
// loop, so building is never part of a measurement. The two matching runs set up their criteria
// through benchFilter(). main() registers the functions by name, looks their times up under the
// same names for the table, and takes the store down last.
constexpr int kTransactions = 50000;
constexpr int kSplits = 2 * kTransactions;

// The lists hold ids as the storage gave them out. The transactions go straight to the filter and
// are never added to the storage. The storage is a plain pointer that main() detaches and deletes.
struct Data {
    CorvaniStorageMgr *storage = nullptr;
    QStringList assets;
    QStringList categories;
    QStringList payees;
    QList<CorvaniTransaction> transactions;
};

QString addAccount(CorvaniStorageMgr *storage, const QString &parentId, eCorvani::Account::Type type, const QString &name)
{
    // The account gets no id here, so the one returned comes from the storage calls. It is stored
    // first and then placed below its parent, which has to exist already.
    CorvaniAccount parent = storage->account(parentId);
    CorvaniAccount account;
    account.setAccountType(type);
    account.setName(name);
    account.setCurrencyId(QStringLiteral("EUR"));
    storage->addAccount(account);
    storage->addAccount(parent, account);
    return account.id();
}

// A store of accounts, categories and payees attached to the engine, and the
// transactions to match, all from a fixed seed.
Data &data()
{
    // A static local is initialised once, so repeated calls of a benchmark function with other
    // iteration counts see the same data.
    static Data d = [] {
        Data data;
        data.storage = new CorvaniStorageMgr;
        CorvaniStorageMgr *storage = data.storage;
        // The store is filled directly and committed before the engine gets it. The currency goes
        // in first because the accounts name it.
        storage->startTransaction();
        storage->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        storage->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("EUR"));
        for (int i = 0; i < 10; ++i)
            data.assets << addAccount(storage, QStringLiteral("AStd::Asset"), eCorvani::Account::Type::Checking, QStringLiteral("Account %1").arg(i));
        for (int i = 0; i < 25; ++i)
            data.categories << addAccount(storage, QStringLiteral("AStd::Expense"), eCorvani::Account::Type::Expense, QStringLiteral("Category %1").arg(i));
        for (int i = 0; i < 30; ++i) {
            CorvaniPayee payee;
            payee.setName(QStringLiteral("Payee %1").arg(i));
            storage->addPayee(payee);
            data.payees << payee.id();
        }
        storage->commitTransaction();
        CorvaniFile::instance()->attachStorage(storage);

        const QStringList memos = {
            QStringLiteral("Weekly shop"),
            QStringLiteral("Rent"),
            QStringLiteral("Fuel"),
            QStringLiteral("Coffee"),
            QStringLiteral("Online order"),
            QStringLiteral("Transfer to savings"),
        };
        // The seed fixes the numbers of the generator, but the distributions are left to the
        // standard library, so another library may give other data. Adding or moving a draw
        // changes all data after it.
        std::mt19937 random(20240515);
        std::uniform_int_distribution<int> asset(0, data.assets.size() - 1);
        std::uniform_int_distribution<int> category(0, data.categories.size() - 1);
        std::uniform_int_distribution<int> payee(0, data.payees.size() - 1);
        std::uniform_int_distribution<int> memo(0, memos.size() - 1);
        // In hundredths: 100 to 100000 gives amounts from 1.00 to 1,000.00.
        std::uniform_int_distribution<int> cents(100, 100000);
        std::uniform_int_distribution<int> kind(0, 3);
        for (int i = 0; i < kTransactions; ++i) {
            // The number is padded to 18 digits, so i = 0 gives T000000000000000001.
            CorvaniTransaction transaction(QStringLiteral("T%1").arg(i + 1, 18, 10, QLatin1Char('0')));
            // 2024 has 366 days, so the dates cover the whole year and i = 366 starts again at 1
            // January.
            transaction.setPostDate(QDate(2024, 1, 1).addDays(i % 366));
            transaction.setCommodity(QStringLiteral("EUR"));
            const CorvaniMoney amount(cents(random), 100);
            const QString payeeId = data.payees.at(payee(random));
            CorvaniSplit from;
            from.setAccountId(data.assets.at(asset(random)));
            from.setPayeeId(payeeId);
            from.setMemo(memos.at(memo(random)));
            // The second split carries the same amount with the opposite sign, so each transaction
            // sums to zero.
            from.setShares(-amount);
            from.setValue(-amount);
            transaction.addSplit(from);
            // One in four is a transfer between two accounts.
            CorvaniSplit to;
            // Only the branch taken draws a number. This split gets the payee of the first but no
            // memo.
            to.setAccountId(kind(random) == 0 ? data.assets.at(asset(random)) : data.categories.at(category(random)));
            to.setPayeeId(payeeId);
            to.setShares(amount);
            to.setValue(amount);
            transaction.addSplit(to);
            data.transactions.append(transaction);
        }
        return data;
    }();
    return d;
}

CorvaniTransactionFilter benchFilter()
{
    const Data &d = data();
    CorvaniTransactionFilter filter;
    // Four of the ten asset accounts, and below 12 of the 30 payees.
    filter.addAccount(d.assets.mid(0, 4));
    for (int i = 0; i < 12; ++i)
        filter.addPayee(d.payees.at(i));
    // Fits three of the six memos: Weekly shop, Fuel and Online order. Fuel needs the
    // case-insensitive match.
    filter.setTextFilter(QRegExp(QStringLiteral("shop|fuel|order"), Qt::CaseInsensitive));
    filter.setAmountFilter(CorvaniMoney(10), CorvaniMoney(500));
    return filter;
}

void plainLoop(benchmark::State &state)
{
    const Data &d = data();
    for (auto _ : state) {
        int visited = 0;
        for (const CorvaniTransaction &transaction : d.transactions) {
            // Held const so that visiting does not copy the splits.
            const QList<CorvaniSplit> splits = transaction.splits();
            for (const CorvaniSplit &split : splits) {
                // Adds the length of the account id, so that each split is really read; the sum is
                // not a number of splits.
                visited += split.accountId().size();
            }
        }
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * kSplits);
}

void matchingSplits(benchmark::State &state)
{
    const Data &d = data();
    CorvaniTransactionFilter filter = benchFilter();
    int matched = 0;
    for (auto _ : state) {
        // Starting again at zero makes the counter show the matches of one pass, however many
        // iterations run.
        matched = 0;
        for (const CorvaniTransaction &transaction : d.transactions) {
            matched += filter.matchingSplits(transaction).size();
        }
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matched"] = matched;
    state.SetItemsProcessed(state.iterations() * kSplits);
}

void matchingSplitsCount(benchmark::State &state)
{
    const Data &d = data();
    CorvaniTransactionFilter filter = benchFilter();
    // matchingSplits leaves this setting at its default, so the two matched counters come from
    // different settings.
    filter.setReportAllSplits(false);
    uint matched = 0;
    for (auto _ : state) {
        matched = 0;
        for (const CorvaniTransaction &transaction : d.transactions) {
            matched += filter.matchingSplitsCount(transaction);
        }
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matched"] = matched;
    state.SetItemsProcessed(state.iterations() * kSplits);
}

}

int main(int argc, char **argv)
{
    // The names are also the keys for the results, and plainLoop is looked up literally below, so
    // a renamed entry must be changed there too.
    const struct {
        const char *name;
        void (*function)(benchmark::State &);
    } benchmarks[] = {
        {"plainLoop", plainLoop},
        {"matchingSplits", matchingSplits},
        {"matchingSplitsCount", matchingSplitsCount},
    };
    for (const auto &b : benchmarks) {
        benchmark::RegisterBenchmark(b.name, b.function)->Unit(benchmark::kMillisecond);
    }

    TimeCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    const auto base = collector.seconds.find("plainLoop");
    std::printf("\n%-20s %16s %10s   (%d splits per run; ratio of time to plainLoop)\n", "", "splits/s", "ratio", kSplits);
    for (const auto &b : benchmarks) {
        const auto it = collector.seconds.find(b.name);
        // A run left out, for example by a filter on the command line, gets no row, and no
        // division by zero follows.
        if (it == collector.seconds.end() || it->second <= 0) {
            continue;
        }
        // A pass of 0.002 s gives 50,000,000 splits per second; with 0.001 s for the plain loop
        // the ratio is 2.0. Without a plain loop result the ratio prints as 0.0.
        const double perSecond = kSplits / it->second;
        const double ratio = base == collector.seconds.end() ? 0.0 : it->second / base->second;
        std::printf("%-20s %16.0f %10.1f\n", b.name, perSecond, ratio);
    }

    // The engine has to let go of the storage before it is deleted. If no benchmark has called
    // data() yet, this call builds it.
    CorvaniStorageMgr *storage = data().storage;
    CorvaniFile::instance()->detachStorage(storage);
    delete storage;
    return 0;
}
