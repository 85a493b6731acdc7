/*
    Split handling of a transaction at growing sizes: adding a split and
    finding one by id should grow at most logarithmically with the number
    of splits, the sort key not at all. The table at the end gives each
    size's time as a ratio to the smallest size.
*/

#include "corvanitransaction.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// Used both to register the runs and to look up their results. The first entry is the base of
// every ratio, so the smallest size belongs there.
const std::vector<int> kSizes = {16, 256, 4096};

CorvaniTransaction transactionWith(int splits)
{
    CorvaniTransaction transaction(QStringLiteral("T000000000000000042"));
    transaction.setPostDate(QDate(2021, 3, 2));
    for (int i = 0; i < splits; ++i) {
        CorvaniSplit split;
        // Splits share 50 accounts in turn: split 57 gets A000007.
        split.setAccountId(QStringLiteral("A%1").arg(i % 50, 6, 10, QLatin1Char('0')));
        split.setValue(CorvaniMoney(i, 100));
        transaction.addSplit(split);
    }
    return transaction;
}

// Builds a transaction of the given size; the table divides by the size.
void addSplit(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    CorvaniSplit prototype;
    prototype.setAccountId(QStringLiteral("A000001"));
    prototype.setValue(CorvaniMoney(1, 100));
    for (auto _ : state) {
        // Construction and destruction of the transaction and a copy of the prototype per split
        // are timed too, spread over the size when the table divides.
        CorvaniTransaction transaction;
        for (int i = 0; i < size; ++i) {
            CorvaniSplit split = prototype;
            transaction.addSplit(split);
        }
        benchmark::DoNotOptimize(transaction);
    }
}

void splitById(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    const CorvaniTransaction transaction = transactionWith(size);
    std::vector<QString> ids;
    // A fixed seed repeats the same choice of ids from run to run, and building them ahead keeps
    // string formatting out of the timed loop.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, size);
    for (int i = 0; i < 512; ++i) {
        // Lookups hit only if addSplit numbers the splits from S0001 upwards. Four digits suffice
        // for the largest size, 4096.
        ids.push_back(QStringLiteral("S%1").arg(pick(random), 4, 10, QLatin1Char('0')));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after 512 lookups, so any number of iterations can be served.
        CorvaniSplit split = transaction.splitById(ids[i % ids.size()]);
        benchmark::DoNotOptimize(split);
        ++i;
    }
}

void uniqueSortKey(benchmark::State &state)
{
    const CorvaniTransaction transaction = transactionWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QString key = transaction.uniqueSortKey();
        benchmark::DoNotOptimize(key);
    }
}

}

int main(int argc, char **argv)
{
    // One table drives both registration and printing, so the names looked up afterwards are those
    // that ran.
    const struct {
        const char *name;
        void (*function)(benchmark::State &);
    } benchmarks[] = {
        {"addSplit", addSplit},
        {"splitById", splitById},
        {"uniqueSortKey", uniqueSortKey},
    };
    for (const auto &b : benchmarks) {
        // The collector keeps perIteration in the benchmark's own unit; the heading's "ns" holds
        // only while this is nanoseconds.
        auto *registered = benchmark::RegisterBenchmark(b.name, b.function)->Unit(benchmark::kNanosecond);
        for (const int size : kSizes) {
            registered->Arg(size);
        }
    }

    TimeCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\n%-14s", "splits");
    for (const int size : kSizes) {
        std::printf(" %12d", size);
    }
    std::printf("   (ns per operation and ratio to %d splits; addSplit per split)\n", kSizes.front());
    for (const auto &b : benchmarks) {
        const bool perSplit = std::string(b.name) == "addSplit";
        const auto time = [&](int size) {
            // The key is the full run name, such as "splitById/256". Options that lengthen that
            // name, such as Repetitions() in the code, would make the lookup miss.
            const auto it = collector.perIteration.find(std::string(b.name) + '/' + std::to_string(size));
            // An addSplit run of 409,600 ns at size 4096 becomes 100 ns per split; the others time
            // a single call and stay undivided.
            return it == collector.perIteration.end() ? -1.0 : it->second / (perSplit ? size : 1);
        };
        const double base = time(kSizes.front());
        // A missing base gives -1, so a benchmark that was filtered out or failed at the smallest
        // size gets no row.
        if (base <= 0) {
            continue;
        }
        std::printf("%-14s", b.name);
        for (const int size : kSizes) {
            // The widths 7 and 4 with the space between make the 12 columns of the heading; the
            // first ratio is 1.00 by construction.
            std::printf(" %7.0f %4.2f", time(size), time(size) / base);
        }
        std::printf("\n");
    }
    return 0;
}
