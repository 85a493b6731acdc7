/*
    Reconciliation history of an account: recording reconciliations one
    after another in date order must cost about the same per entry however
    long the history already is (no rewrite of the whole stored text per
    entry). The baseline is a plain ordered map that only collects the same
    dates and amounts. The table at the end gives the time per entry and its
    ratio to the baseline of the same size.
*/

#include "corvaniaccount.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::vector<int> kSizes = {100, 1000, 10000};

struct Entry {
    QDate date;
    CorvaniMoney amount;
};

std::vector<Entry> entries(int count)
{
    std::vector<Entry> result;
    result.reserve(static_cast<size_t>(count));
    QDate date(1990, 1, 1);
    for (int i = 0; i < count; ++i, date = date.addDays(3)) {
        result.push_back({date, CorvaniMoney(100000 + 37 * i, 100)});
    }
    return result;
}

void addReconciliation(benchmark::State &state)
{
    const std::vector<Entry> data = entries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CorvaniAccount account(QStringLiteral("A000001"));
        for (const Entry &entry : data) {
            account.addReconciliation(entry.date, entry.amount);
        }
        benchmark::DoNotOptimize(account);
    }
}

void mapBaseline(benchmark::State &state)
{
    const std::vector<Entry> data = entries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QMap<QDate, CorvaniMoney> history;
        for (const Entry &entry : data) {
            history.insert(entry.date, entry.amount);
        }
        benchmark::DoNotOptimize(history);
    }
}

}

int main(int argc, char **argv)
{
    for (const auto &b : {std::make_pair("addReconciliation", addReconciliation), std::make_pair("mapBaseline", mapBaseline)}) {
        auto *registered = benchmark::RegisterBenchmark(b.first, b.second)->Unit(benchmark::kMicrosecond);
        for (const int size : kSizes) {
            registered->Arg(size);
        }
    }

    TimeCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    const auto perEntry = [&](const char *name, int size) {
        const auto it = collector.perIteration.find(std::string(name) + '/' + std::to_string(size));
        return it == collector.perIteration.end() ? -1.0 : it->second * 1000.0 / size;
    };
    std::printf("\n%-10s %16s %16s %8s\n", "entries", "ns/entry (add)", "ns/entry (map)", "ratio");
    for (const int size : kSizes) {
        const double add = perEntry("addReconciliation", size);
        const double map = perEntry("mapBaseline", size);
        if (add > 0 && map > 0) {
            std::printf("%-10d %16.0f %16.0f %8.2f\n", size, add, map, add / map);
        }
    }
    return 0;
}
