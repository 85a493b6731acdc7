/*
    Schedule date functions at growing sizes. Listing the payment dates of
    a range walks the series, so its time per year of range should stay
    flat; the date of the n-th event and a count of half months are
    computed, so their time should not grow with n at all. The table at the
    end gives each size's time as a ratio to the smallest size.
*/

#include "corvanischedule.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::vector<int> kSizes = {1, 100, 10000};

CorvaniSchedule monthly()
{
    CorvaniSchedule s(QStringLiteral("Rent"),
                      eCorvani::Schedule::Type::Bill,
                      eCorvani::Schedule::Occurrence::Monthly,
                      1,
                      eCorvani::Schedule::PaymentType::StandingOrder,
                      QDate(2024, 1, 31),
                      QDate(),
                      true,
                      false);
    s.setNextDueDate(QDate(2024, 1, 31));
    s.setWeekendOption(eCorvani::Schedule::WeekendOption::MoveAfter);
    return s;
}

// Payment dates over the given number of years; the table divides by it.
void paymentDates(benchmark::State &state)
{
    const int years = static_cast<int>(state.range(0));
    const CorvaniSchedule s = monthly();
    const QDate from(2024, 1, 1);
    const QDate to = from.addYears(years).addDays(-1);
    for (auto _ : state) {
        QList<QDate> dates = s.paymentDates(from, to);
        benchmark::DoNotOptimize(dates);
    }
}

// The n-th event, for n of the given number of years of months.
void dateAfter(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0)) * 12;
    const CorvaniSchedule s = monthly();
    for (auto _ : state) {
        QDate date = s.dateAfter(n);
        benchmark::DoNotOptimize(date);
    }
}

// Half months from the 20th, for the given number of years of them.
void addHalfMonths(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0)) * 24;
    const CorvaniSchedule s;
    for (auto _ : state) {
        QDate date = s.addHalfMonths(QDate(2024, 1, 20), count);
        benchmark::DoNotOptimize(date);
    }
}

}

int main(int argc, char **argv)
{
    const struct {
        const char *name;
        void (*function)(benchmark::State &);
        bool perYear;
    } benchmarks[] = {
        {"paymentDates", paymentDates, true},
        {"dateAfter", dateAfter, false},
        {"addHalfMonths", addHalfMonths, false},
    };
    for (const auto &b : benchmarks) {
        auto *registered = benchmark::RegisterBenchmark(b.name, b.function)->Unit(benchmark::kNanosecond);
        for (const int size : kSizes) {
            registered->Arg(size);
        }
    }

    TimeCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\n%-14s", "years");
    for (const int size : kSizes) {
        std::printf(" %12d", size);
    }
    std::printf("   (ns per operation and ratio to %d year; paymentDates per year)\n", kSizes.front());
    for (const auto &b : benchmarks) {
        const auto time = [&](int size) {
            const auto it = collector.perIteration.find(std::string(b.name) + '/' + std::to_string(size));
            return it == collector.perIteration.end() ? -1.0 : it->second / (b.perYear ? size : 1);
        };
        const double base = time(kSizes.front());
        if (base <= 0) {
            continue;
        }
        std::printf("%-14s", b.name);
        for (const int size : kSizes) {
            std::printf(" %7.0f %4.2f", time(size), time(size) / base);
        }
        std::printf("\n");
    }
    return 0;
}
