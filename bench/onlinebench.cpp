/*
    The online-job administration and the payee list model:
    - taskByXml: createOnlineTaskByXml through the test task plug-in
      zvktesttasks, found in the plug-in folder of the build, steady state;
      beside prototypeByXml, the same read through the prototype alone (the
      baseline), and pluginSearch, one search of the plug-in folder (what
      every creation cost while the search was repeated). Before the
      benchmarks, the first call, 1,000 calls and 10,000 more are timed
      with the resident memory after each.
    - payeesLoad/N and payeesRepaint/N: PayeesModel::load of N payees, and
      a full repaint's data() calls (N + 1 rows, four roles); beside
      payeeList/N, the engine's list of the same payees.
    - canSendAnyTask: five online plug-ins and 1,000 accounts with an online
      mapping, none of which can send a registered task (every plug-in is
      asked about every account); beside canSendBaseline, the account list
      and the same 5,000 plug-in calls in a plain loop.
    Times are CPU time, medians of five repetitions. The lines at the end
    give the figures and their ratios.
*/

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "onlinejobadministration.h"
#include "onlinetask.h"
#include "payeesmodel.h"
#include "testonlineplugin.h"
#include "testtasks.h"

#include "enginefixture.h"
#include "processmeasures.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <KPluginMetaData>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const QString noteId = QStringLiteral("org.zorvek.test.note");

using ProcessMeasures::residentKiB;

double threadSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

QDomElement storedTask(QDomDocument &document)
{
    QDomElement element = document.createElement(QStringLiteral("onlineTask"));
    element.setAttribute(QStringLiteral("iid"), noteId);
    element.setAttribute(QStringLiteral("payload"), QStringLiteral("stored text"));
    return element;
}

/// A fresh store attached to the engine for the lifetime of the object.
class Books : public EngineFixture
{
public:
    Books()
    {
        setBaseCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
    }

    void addPayees(int count)
    {
        CorvaniFileTransaction ft;
        for (int i = 0; i < count; ++i) {
            addPayee(QStringLiteral("Payee %1").arg(i, 6, 10, QLatin1Char('0')));
        }
        ft.commit();
    }

    void addOnlineAccounts(int count)
    {
        CorvaniKeyValueContainer settings;
        settings.setValue(QStringLiteral("provider"), QStringLiteral("bank0"));
        CorvaniAccount like = accountRecord(QString(), eCorvani::Account::Type::Checking);
        like.setOnlineBankingSettings(settings);
        addAccounts(count, QStringLiteral("Account"), like);
    }
};

void taskByXml(benchmark::State &state)
{
    QDomDocument document;
    const QDomElement element = storedTask(document);
    onlineJobAdministration *const administration = onlineJobAdministration::instance();
    for (auto _ : state) {
        const std::unique_ptr<onlineTask> task(administration->createOnlineTaskByXml(noteId, element));
        benchmark::DoNotOptimize(task.get());
    }
}

void prototypeByXml(benchmark::State &state)
{
    QDomDocument document;
    const QDomElement element = storedTask(document);
    const std::unique_ptr<onlineTask> prototype(onlineJobAdministration::instance()->createOnlineTask(noteId));
    for (auto _ : state) {
        const std::unique_ptr<onlineTask> task(prototype->createFromXml(element));
        benchmark::DoNotOptimize(task.get());
    }
}

void pluginSearch(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(KPluginMetaData::findPlugins(QStringLiteral("zorvek")));
    }
}

void payeeList(benchmark::State &state)
{
    Books books;
    books.addPayees(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CorvaniFile::instance()->payeeList());
    }
}

void payeesLoad(benchmark::State &state)
{
    Books books;
    books.addPayees(state.range(0));
    PayeesModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.unload();
        state.ResumeTiming();
        model.load();
    }
}

void payeesRepaint(benchmark::State &state)
{
    Books books;
    books.addPayees(state.range(0));
    PayeesModel model;
    model.load();
    const int roles[] = {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole, Qt::UserRole};
    for (auto _ : state) {
        const int rows = model.rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model.index(row, 0);
            for (const int role : roles) {
                benchmark::DoNotOptimize(model.data(index, role));
            }
        }
    }
}

/// Five plug-ins offering a task that is not registered, for every account.
struct OnlinePlugins {
    OnlinePlugins()
    {
        for (int i = 0; i < 5; ++i) {
            plugins.emplace_back(std::make_unique<TestOnlinePlugin>("bank"));
            plugins.back()->offeredForAll = QStringList{QStringLiteral("org.zorvek.test.unregistered")};
            map.insert(QStringLiteral("bank%1").arg(i), plugins.back().get());
        }
    }
    std::vector<std::unique_ptr<TestOnlinePlugin>> plugins;
    onlineJobAdministration::onlinePluginMap map;
};

// Outlives the administration, which keeps its address.
OnlinePlugins *g_plugins = nullptr;

void canSendAnyTask(benchmark::State &state)
{
    Books books;
    books.addOnlineAccounts(1000);
    onlineJobAdministration *const administration = onlineJobAdministration::instance();
    administration->registerOnlineTask(new TestTask(noteId, QStringLiteral("bench")));
    administration->setOnlinePlugins(g_plugins->map);
    for (auto _ : state) {
        benchmark::DoNotOptimize(administration->canSendAnyTask());
    }
}

void canSendBaseline(benchmark::State &state)
{
    Books books;
    books.addOnlineAccounts(1000);
    for (auto _ : state) {
        QList<CorvaniAccount> accounts;
        CorvaniFile::instance()->accountList(accounts, QStringList(), true);
        bool found = false;
        for (const auto &plugin : g_plugins->plugins) {
            for (const CorvaniAccount &account : qAsConst(accounts)) {
                found = found || plugin->supportedTaskIds(account.id()).contains(noteId);
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

constexpr int repetitions = 5;

/// The median of the repetitions of each benchmark, in seconds, by the
/// benchmark's name without the repetition count.
class MedianCollector : public TimeCollector
{
public:
    double median(const std::string &name) const
    {
        const auto it = m_runs.find(name);
        if (it == m_runs.end() || it->second.empty()) {
            return 0.0;
        }
        std::vector<double> runs = it->second;
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }

protected:
    void collect(const Run &run) override
    {
        std::string name = run.benchmark_name();
        const std::string suffix = "/repeats:" + std::to_string(repetitions);
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name.erase(name.size() - suffix.size());
        }
        m_runs[name].push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }

private:
    std::map<std::string, std::vector<double>> m_runs;
};

double perItem(const MedianCollector &times, const std::string &name, double items)
{
    return times.median(name) / items;
}

double ratio(const MedianCollector &times, const std::string &a, const std::string &b)
{
    const double below = times.median(b);
    return below <= 0 ? 0.0 : times.median(a) / below;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The payee model announces itself on every construction.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // The test task plug-ins of the build, and nothing else.
    QCoreApplication::setLibraryPaths({QFileInfo(QStringLiteral(ZVK_BENCH_TASK_PLUGIN_DIR)).absolutePath()});
    OnlinePlugins plugins;
    g_plugins = &plugins;

    // The first read, 1,000 reads and 10,000 more, with the resident
    // memory after each.
    {
        QDomDocument document;
        const QDomElement element = storedTask(document);
        onlineJobAdministration *const administration = onlineJobAdministration::instance();
        const long before = residentKiB();
        double start = threadSeconds();
        delete administration->createOnlineTaskByXml(noteId, element);
        const double first = threadSeconds() - start;
        const long afterFirst = residentKiB();
        std::vector<double> perCall;
        long after1000 = 0;
        for (int repetition = 0; repetition < 5; ++repetition) {
            start = threadSeconds();
            for (int i = 0; i < 1000; ++i) {
                delete administration->createOnlineTaskByXml(noteId, element);
            }
            perCall.push_back((threadSeconds() - start) / 1000);
            if (repetition == 0) {
                after1000 = residentKiB();
            }
        }
        for (int i = 0; i < 10000; ++i) {
            delete administration->createOnlineTaskByXml(noteId, element);
        }
        const long after11000 = residentKiB();
        std::sort(perCall.begin(), perCall.end());
        std::printf("createOnlineTaskByXml: first call %.1f us (search and load); then %.2f us per call (median of 5 x 1,000)\n",
                    first * 1e6,
                    perCall[perCall.size() / 2] * 1e6);
        std::printf("resident memory: %ld KiB before, %ld KiB after the first call, %ld KiB after 1,000, %ld KiB after 15,001 calls\n\n",
                    before,
                    afterFirst,
                    after1000,
                    after11000);
    }

    const auto add = [](const char *name, void (*function)(benchmark::State &), benchmark::TimeUnit unit) {
        return benchmark::RegisterBenchmark(name, function)->Unit(unit)->Repetitions(repetitions);
    };
    add("taskByXml", taskByXml, benchmark::kMicrosecond);
    add("prototypeByXml", prototypeByXml, benchmark::kMicrosecond);
    add("pluginSearch", pluginSearch, benchmark::kMicrosecond);
    for (const long size : {1000L, 10000L}) {
        add("payeeList", payeeList, benchmark::kMillisecond)->Arg(size);
        add("payeesLoad", payeesLoad, benchmark::kMillisecond)->Arg(size);
        add("payeesRepaint", payeesRepaint, benchmark::kMillisecond)->Arg(size);
    }
    add("canSendAnyTask", canSendAnyTask, benchmark::kMillisecond);
    add("canSendBaseline", canSendBaseline, benchmark::kMillisecond);

    MedianCollector times;
    if (!runBenchmarks(argc, argv, times)) {
        return 1;
    }

    std::printf("\ncreateOnlineTaskByXml: %.2f us per call, %.2f x the prototype's own read; one plug-in search costs %.1f us\n",
                perItem(times, "taskByXml", 1) * 1e6,
                ratio(times, "taskByXml", "prototypeByXml"),
                perItem(times, "pluginSearch", 1) * 1e6);
    for (const char *name : {"payeeList", "payeesLoad", "payeesRepaint"}) {
        const std::string small = std::string(name) + "/1000";
        const std::string large = std::string(name) + "/10000";
        std::printf("%-14s %9.3f ms at 1,000, %9.3f ms at 10,000: ratio %.2f; %.2f us per payee\n",
                    name,
                    perItem(times, small, 1) * 1e3,
                    perItem(times, large, 1) * 1e3,
                    ratio(times, large, small),
                    perItem(times, large, 10000) * 1e6);
    }
    std::printf("payeesLoad/10000 is %.2f x payeeList/10000\n", ratio(times, "payeesLoad/10000", "payeeList/10000"));
    std::printf("canSendAnyTask (5 plug-ins, 1,000 accounts): %.3f ms, %.2f x the plain loop\n",
                perItem(times, "canSendAnyTask", 1) * 1e3,
                ratio(times, "canSendAnyTask", "canSendBaseline"));
    return 0;
}
