// What the settings object costs: its creation on first use and the colour
// lookups the models make per cell. schemeColor builds a colour scheme per
// call (it must follow scheme changes), so it is measured against building
// the scheme directly and against the custom-colour path, which reads one item.
#include "schemecolor.h"
#include "zorveksettings.h"

#include <KColorScheme>
#include <KConfigSkeleton>
#include <KSharedConfig>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
constexpr int CallsPerIteration = 100000;

// A desktop colour scheme as kdeglobals holds it.
const char kdeglobals[] =
    "[Colors:View]\nBackgroundNormal=252,252,252\nBackgroundAlternate=239,240,241\nForegroundNormal=35,38,41\n"
    "ForegroundInactive=127,140,141\nForegroundActive=61,174,233\nForegroundLink=41,128,185\nForegroundVisited=127,140,141\n"
    "ForegroundNegative=218,68,83\nForegroundNeutral=246,116,0\nForegroundPositive=39,174,96\n\n"
    "[Colors:Selection]\nBackgroundNormal=61,174,233\nBackgroundAlternate=29,153,243\nForegroundNormal=252,252,252\n"
    "ForegroundInactive=239,240,241\nForegroundLink=253,188,75\n\n"
    "[Colors:Window]\nBackgroundNormal=239,240,241\nForegroundNormal=35,38,41\n\n"
    "[Colors:Complementary]\nBackgroundNormal=42,46,50\nForegroundNormal=252,252,252\nForegroundLink=29,153,243\n";

// A user's file with a value in most groups.
const char zorvekrc[] =
    "[General Options]\nAutoSaveFile=true\nExpertMode=true\nLastViewSelected=3\n\n"
    "[Homepage Options]\nItemList=3,-1,8,2\nZoomFactor=1.2\n\n"
    "[Color Options]\nuseCustomColors=false\n\n"
    "[List Options]\nFiscalYearBegin=3\nStartDate=2020,1,1,0,0,0\nlistCellFont=Sans Serif,10,-1,5,50,0,0,0,0,0\n\n"
    "[Forecast Options]\nforecastDays=120\n";

bool writeFile(const QString &path, const char *content)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == qint64(qstrlen(content));
}

void setCustomColors(bool on)
{
    ZorvekSettings::self()->findItem(QStringLiteral("useCustomColors"))->setProperty(on);
}

// Roles 0 to 14, all taken from the scheme while custom colours are off.
void BM_SchemeColor(benchmark::State &state)
{
    setCustomColors(false);
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i) {
            benchmark::DoNotOptimize(ZorvekSettings::schemeColor(static_cast<SchemeColor>(i % 15)));
        }
    }
}
BENCHMARK(BM_SchemeColor)->Unit(benchmark::kMillisecond);

// The two roles every amount cell asks for.
void BM_SchemeColorAmounts(benchmark::State &state)
{
    setCustomColors(false);
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i) {
            benchmark::DoNotOptimize(ZorvekSettings::schemeColor(static_cast<SchemeColor>(7 + (i & 1))));
        }
    }
}
BENCHMARK(BM_SchemeColorAmounts)->Unit(benchmark::kMillisecond);

// Baseline: the colour scheme built directly, as often.
void BM_BaselineKColorScheme(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i) {
            const KColorScheme scheme(QPalette::Active, KColorScheme::View);
            benchmark::DoNotOptimize(scheme.foreground(KColorScheme::PositiveText).color());
        }
    }
}
BENCHMARK(BM_BaselineKColorScheme)->Unit(benchmark::kMillisecond);

// Baseline: a role answered from its custom colour item, no scheme built.
void BM_BaselineCustomColor(benchmark::State &state)
{
    setCustomColors(true);
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i) {
            benchmark::DoNotOptimize(ZorvekSettings::schemeColor(SchemeColor::FieldRequired));
        }
    }
    setCustomColors(false);
}
BENCHMARK(BM_BaselineCustomColor)->Unit(benchmark::kMillisecond);

// A new settings object after the first: what the host pays if it deletes
// the object to force a fresh read.
void BM_RecreateSelf(benchmark::State &state)
{
    for (auto _ : state) {
        delete ZorvekSettings::self();
        benchmark::DoNotOptimize(ZorvekSettings::self());
    }
}
BENCHMARK(BM_RecreateSelf)->Unit(benchmark::kMicrosecond);

// Baseline: a skeleton with one item over the same file, created and read.
void BM_BaselineOneItemSkeleton(benchmark::State &state)
{
    for (auto _ : state) {
        KConfigSkeleton skeleton(QStringLiteral("zorvek/zorvekrc"));
        bool expert = false;
        skeleton.setCurrentGroup(QStringLiteral("General Options"));
        skeleton.addItemBool(QStringLiteral("ExpertMode"), expert, false);
        skeleton.read();
        benchmark::DoNotOptimize(expert);
    }
}
BENCHMARK(BM_BaselineOneItemSkeleton)->Unit(benchmark::kMicrosecond);

// Prints the usual table and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                nanoseconds[QString::fromStdString(run.benchmark_name())] = run.GetAdjustedRealTime() * unitFactor(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void printRatio(const char *name, const char *baseline) const
    {
        const auto a = nanoseconds.constFind(QString::fromLatin1(name));
        const auto b = nanoseconds.constFind(QString::fromLatin1(baseline));
        if (a != nanoseconds.constEnd() && b != nanoseconds.constEnd() && *b > 0) {
            std::printf("  %-28s / %-28s = %8.2f\n", name, baseline, *a / *b);
        }
    }

    QMap<QString, double> nanoseconds;

private:
    static double unitFactor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1.0;
        }
    }
};
}

int main(int argc, char **argv)
{
    // Only a private configuration folder: no user file is read or written.
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", home.filePath(QStringLiteral("xdg")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!writeFile(home.filePath(QStringLiteral("config/kdeglobals")), kdeglobals)
        || !writeFile(home.filePath(QStringLiteral("config/zorvek/zorvekrc")), zorvekrc)) {
        return 1;
    }

    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    // The first call of the process, once: creation, file parsing and the
    // one-time set-up of the configuration system.
    QElapsedTimer timer;
    timer.start();
    ZorvekSettings *settings = ZorvekSettings::self();
    const qint64 firstSelf = timer.nsecsElapsed();
    benchmark::DoNotOptimize(settings);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nfirst ZorvekSettings::self() in this process: %.3f ms\n", firstSelf / 1e6);
    const auto baseline = reporter.nanoseconds.constFind(QStringLiteral("BM_BaselineOneItemSkeleton"));
    if (baseline != reporter.nanoseconds.constEnd() && *baseline > 0) {
        std::printf("  first self() / BM_BaselineOneItemSkeleton = %8.2f\n", firstSelf / *baseline);
    }
    std::printf("ratios (%d calls per iteration for the colour lookups):\n", CallsPerIteration);
    reporter.printRatio("BM_SchemeColor", "BM_BaselineKColorScheme");
    reporter.printRatio("BM_SchemeColor", "BM_BaselineCustomColor");
    reporter.printRatio("BM_SchemeColorAmounts", "BM_BaselineKColorScheme");
    reporter.printRatio("BM_SchemeColorAmounts", "BM_BaselineCustomColor");
    reporter.printRatio("BM_RecreateSelf", "BM_BaselineOneItemSkeleton");
    benchmark::Shutdown();
    return 0;
}
