// Completing combos at size: loading 1,000 and 10,000 payees into the payee
// combo beside filling a plain standard item model, typing a prefix with the
// completion pop-up, and the tag entry with 10,000 tags adding and removing
// chips (the cost of one chip must not grow with the number of chips).
// Runs offscreen with a fixed seed.

#include "timecollector.h"

#include "ktagcontainer.h"
#include "zorvekpayeecombo.h"
#include "zorvektagcombo.h"

#include "corvanipayee.h"
#include "corvanitag.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLayout>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <string>

namespace
{
const int kTags = 10000;

// Random names of 5 to 12 letters, a capital first.
QStringList names(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int length = 5 + random.bounded(8);
        QString name;
        name.reserve(length);
        name.append(QChar(u'A' + random.bounded(26)));
        for (int c = 1; c < length; ++c) {
            name.append(QChar(u'a' + random.bounded(26)));
        }
        result.append(name);
    }
    return result;
}

// Records named at random, with ids of a fixed width after the prefix.
template<typename Record>
QList<Record> records(int count, quint32 seed, QChar prefix)
{
    const QStringList texts = names(count, seed);
    QList<Record> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        Record record(prefix + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        record.setName(texts.at(i));
        result.append(record);
    }
    return result;
}

QList<CorvaniPayee> payees(int count)
{
    return records<CorvaniPayee>(count, 7, QLatin1Char('P'));
}

QList<CorvaniTag> tags(int count)
{
    QList<CorvaniTag> result = records<CorvaniTag>(count, 11, QLatin1Char('G'));
    // Every tenth tag is closed.
    for (int i = 9; i < count; i += 10) {
        result[i].setClosed(true);
    }
    return result;
}

// What Qt itself offers: one standard item per payee, appended one by one,
// then the model sorted.
void BM_BaselineStandardModel(benchmark::State &state)
{
    const QList<CorvaniPayee> list = payees(state.range(0));
    for (auto _ : state) {
        QStandardItemModel model;
        model.appendRow(new QStandardItem);
        for (const CorvaniPayee &payee : list) {
            auto *item = new QStandardItem(payee.name());
            item->setData(payee.id(), Qt::UserRole);
            model.appendRow(item);
        }
        model.sort(0);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_LoadPayees(benchmark::State &state)
{
    const QList<CorvaniPayee> list = payees(state.range(0));
    ZorvekPayeeCombo combo;
    combo.show();
    for (auto _ : state) {
        combo.loadPayees(list);
        benchmark::DoNotOptimize(combo.count());
    }
}

// Two letters typed through the window, so that the completion pop-up
// filters on every key, then the text erased again.
void BM_TypePrefix(benchmark::State &state)
{
    ZorvekPayeeCombo combo;
    combo.loadPayees(payees(state.range(0)));
    combo.show();
    combo.activateWindow();
    if (!QTest::qWaitForWindowActive(&combo)) {
        state.SkipWithError("window not active");
        return;
    }
    combo.setFocus(Qt::OtherFocusReason);
    QWindow *window = combo.windowHandle();
    int shown = 0;
    for (auto _ : state) {
        for (const char c : {'M', 'a'}) {
            QTest::keyClick(window, c);
        }
        shown += combo.completer()->completionCount();
        state.PauseTiming();
        combo.completer()->popup()->hide();
        combo.lineEdit()->clear();
        state.ResumeTiming();
    }
    state.counters["offered"] = benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}

void BM_LoadTags(benchmark::State &state)
{
    const QList<CorvaniTag> list = tags(state.range(0));
    KTagContainer container;
    for (auto _ : state) {
        container.loadTags(list);
        benchmark::DoNotOptimize(container.tagCombo()->count());
    }
}

// Adds range(1) chips to the entry of range(0) tags, then removes them one
// by one through their buttons, as the user does.
void BM_TagChips(benchmark::State &state)
{
    const QList<CorvaniTag> list = tags(state.range(0));
    const int chips = state.range(1);
    KTagContainer container;
    container.loadTags(list);
    container.show();
    for (auto _ : state) {
        for (int i = 0; i < chips; ++i) {
            container.addTagWidget(list.at(i * 10).id());
        }
        while (container.layout()->count() > 1) {
            QWidget *chip = container.layout()->itemAt(container.layout()->count() - 1)->widget();
            chip->findChild<QAbstractButton *>()->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    state.counters["per chip"] = benchmark::Counter(state.iterations() * chips * 2.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Medians when the run has repetitions, else the single figure.
class MedianCollector : public TimeCollector
{
public:
    MedianCollector()
        : TimeCollector(Clock::Real)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        TimeCollector::ReportRuns(runs);
    }

    double time(const std::string &name) const
    {
        const auto median = medians.find(name);
        if (median != medians.end()) {
            return median->second;
        }
        const auto single = seconds.find(name);
        return single == seconds.end() ? -1 : single->second;
    }

    std::map<std::string, double> medians;
};

void printRatio(const MedianCollector &collector, const std::string &name, const std::string &baseline, double scale = 1)
{
    const double a = collector.time(name);
    const double b = collector.time(baseline);
    if (a > 0 && b > 0) {
        std::printf("  %-34s / %-34s = %7.2f\n", name.c_str(), baseline.c_str(), a / (b * scale));
    }
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    for (const int size : {1000, 10000}) {
        benchmark::RegisterBenchmark("BM_BaselineStandardModel", BM_BaselineStandardModel)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LoadPayees", BM_LoadPayees)->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_TypePrefix", BM_TypePrefix)->Arg(size)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_LoadTags", BM_LoadTags)->Arg(kTags)->Unit(benchmark::kMillisecond);
    for (const int chips : {10, 100}) {
        benchmark::RegisterBenchmark("BM_TagChips", BM_TagChips)->Args({kTags, chips})->Unit(benchmark::kMillisecond);
    }

    MedianCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\nratios (medians when repeated):\n");
    printRatio(collector, "BM_LoadPayees/10000", "BM_LoadPayees/1000");
    printRatio(collector, "BM_TypePrefix/10000", "BM_TypePrefix/1000");
    printRatio(collector, "BM_BaselineStandardModel/10000", "BM_BaselineStandardModel/1000");
    printRatio(collector, "BM_LoadPayees/1000", "BM_BaselineStandardModel/1000");
    printRatio(collector, "BM_LoadPayees/10000", "BM_BaselineStandardModel/10000");
    std::printf("per chip (one add or one removal), 100 chips against 10:\n");
    printRatio(collector, "BM_TagChips/10000/100", "BM_TagChips/10000/10", 10);
    std::printf("per chip against one load of the %d tags:\n", kTags);
    printRatio(collector, "BM_TagChips/10000/100", "BM_LoadTags/10000", 200);
    return 0;
}
