// Copying a handle clones its payload; this shows what a copy costs against
// copying the payload's own data.
#include "fixturepayload.h"

#include <benchmark/benchmark.h>

static void BM_HandleCopy(benchmark::State &state)
{
    // Built outside the loop, so its allocation isn't timed; each pass times one copy plus that
    // copy's destruction.
    const payeeIdentifier handle(1, new fixturePayload(QStringLiteral("DE89370400440532013000")));
    for (auto _ : state) {
        payeeIdentifier copy(handle);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_HandleCopy);

static void BM_BaselineStringCopy(benchmark::State &state)
{
    const QString number = QStringLiteral("DE89370400440532013000");
    for (auto _ : state) {
        QString copy(number);
        // QString shares its data on copy, so without this detach the loop would time a pointer
        // copy rather than the 22 characters being duplicated.
        copy.detach();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_BaselineStringCopy);

static void BM_HandleCompare(benchmark::State &state)
{
    // Both operands hold the same id and number but separate payload objects, so they can't match
    // by payload address.
    const payeeIdentifier a(1, new fixturePayload(QStringLiteral("DE89370400440532013000")));
    const payeeIdentifier b(1, new fixturePayload(QStringLiteral("DE89370400440532013000")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
    }
}
BENCHMARK(BM_HandleCompare);

BENCHMARK_MAIN();
