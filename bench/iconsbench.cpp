// What an icon costs: a plain icon against Qt's own theme lookup, a
// composite served from the pixmap cache, and a composite painted afresh.
// Runs on the shipped test theme, offscreen.
#include "icons.h"
#include "testicontheme.h"

#include <QGuiApplication>
#include <QHash>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

// Times icon requests in four functions that the BENCHMARK macros register before main() starts.
// main() sets up the application, the theme and the icon mappings first, since the functions rely
// on them. The reporter collects the times during the run and prints them afterwards relative to
// the theme lookup.
static void BM_BaselineThemeLookup(benchmark::State &state)
{
    const QString name = QStringLiteral("account");
    for (auto _ : state)
        benchmark::DoNotOptimize(QIcon::fromTheme(name));
}
BENCHMARK(BM_BaselineThemeLookup);

static void BM_PlainIcon(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Icons::get(Icons::Icon::Account));
}
BENCHMARK(BM_PlainIcon);

static void BM_CompositeFromCache(benchmark::State &state)
{
    // One untimed request first, so that the first timed one can already be served from the cache.
    Icons::get(Icons::Icon::AccountListAdd);
    for (auto _ : state)
        benchmark::DoNotOptimize(Icons::get(Icons::Icon::AccountListAdd));
}
BENCHMARK(BM_CompositeFromCache);

static void BM_CompositePainted(benchmark::State &state)
{
    for (auto _ : state) {
        // Clearing has to happen on each pass, or only the first would paint. Its own cost is part
        // of the measured time.
        QPixmapCache::clear();
        benchmark::DoNotOptimize(Icons::get(Icons::Icon::AccountListAdd));
    }
}
BENCHMARK(BM_CompositePainted);

namespace
{
// Keeps each run's time per iteration so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Times are in each run's own unit; they can be divided by each other because no benchmark
        // here sets a different one.
        for (const Run &run : runs)
            m_times.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
        // Without this call the usual console table would not appear.
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const std::string &baseline) const
    {
        double base = 0;
        // If the baseline ran several times under this name, the last time counts. If it did not
        // run, no ratios are printed.
        for (const auto &[name, time] : m_times) {
            if (name == baseline)
                base = time;
        }
        if (base <= 0)
            return;
        std::printf("\nRatio to %s:\n", baseline.c_str());
        for (const auto &[name, time] : m_times)
            std::printf("  %-28s %8.2f\n", name.c_str(), time / base);
    }

private:
    std::vector<std::pair<std::string, double>> m_times;
};
}

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while constructing the application, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestIconTheme::install();
    Icons::setUpMappings(QString());

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios("BM_BaselineThemeLookup");
    benchmark::Shutdown();
    return 0;
}
