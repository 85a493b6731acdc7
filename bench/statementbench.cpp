/*
    The statement file at growing sizes: one iteration writes a statement of
    N transactions to a file and reads it back through CorvaniStatement's
    file functions. The baseline writes and reads the same elements and
    attributes with QXmlStreamWriter/QXmlStreamReader, converting the same
    fields, in the same run. The table at the end gives the median cost per
    size over the repetitions, the growth from 10,000 to 100,000 transactions
    (linear is 10) and the ratio of the file functions to the baseline; peak
    memory is the highest resident size during the run of each benchmark.

    Two more figures: the resident memory while reading a 100,000-transaction
    file, in a process that holds nothing else, as a multiple of the file's
    size; and the time to read files whose elements nest 10,000 and 100,000
    deep, beside the stream reader merely tokenising them (linear is 10).
*/

#include "corvanistatement.h"

#include "processmeasures.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
using ProcessMeasures::peakKiB;
using ProcessMeasures::resetPeak;
using ProcessMeasures::residentKiB;
const std::vector<int> kSizes = {1000, 10000, 100000};

CorvaniStatement makeStatement(int size)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> cents(-500000, 500000);
    std::uniform_int_distribution<int> days(0, 365);
    CorvaniStatement s;
    s.accountName = QStringLiteral("Checking account");
    s.accountNumber = QStringLiteral("1234567890");
    s.routingNumber = QStringLiteral("10020030");
    s.accountId = QStringLiteral("A000001");
    s.currency = QStringLiteral("EUR");
    s.beginDate = QDate(2020, 1, 1);
    s.endDate = QDate(2020, 12, 31);
    s.closingBalance = CorvaniMoney(123456, 100);
    s.type = eCorvani::Statement::Type::Checkings;
    s.transactions.reserve(size);
    for (int i = 0; i < size; ++i) {
        CorvaniStatement::Transaction t;
        t.datePosted = QDate(2020, 1, 1).addDays(days(random));
        t.payee = QStringLiteral("Payee %1").arg(i % 500);
        t.memo = QStringLiteral("Memo of transaction %1").arg(i);
        t.number = QString::number(i);
        t.bankID = QStringLiteral("BANK-%1").arg(i);
        t.amount = CorvaniMoney(cents(random), 100);
        t.action = eCorvani::Statement::TransactionAction::None;
        if (i % 4 == 0) {
            t.splits.append({QStringLiteral("Expense:Food"), QStringLiteral("part one"), QString(), 0, CorvaniMoney(cents(random), 100)});
            t.splits.append({QStringLiteral("Expense:Home"), QStringLiteral("part two"), QString(), 0, CorvaniMoney(cents(random), 100)});
        }
        s.transactions.append(t);
    }
    for (int i = 0; i < size / 100; ++i) {
        s.prices.append(
            {QDate(2020, 1, 1).addDays(i % 365), QString(), QStringLiteral("E%1").arg(i % 10, 6, 10, QLatin1Char('0')), QString(), CorvaniMoney(i + 1, 100)});
    }
    for (int i = 0; i < 10; ++i) {
        s.securities.append({QStringLiteral("Security %1").arg(i), QStringLiteral("SYM%1").arg(i), QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'))});
    }
    return s;
}

// ---- Baseline: the same elements through the stream classes ---------------

void streamWrite(const CorvaniStatement &s, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE ZORVEK-STATEMENT>"));
    w.writeStartElement(QStringLiteral("ZORVEK-STATEMENT"));
    w.writeStartElement(QStringLiteral("STATEMENT"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    w.writeAttribute(QStringLiteral("accountname"), s.accountName);
    w.writeAttribute(QStringLiteral("accountnumber"), s.accountNumber);
    w.writeAttribute(QStringLiteral("routingnumber"), s.routingNumber);
    w.writeAttribute(QStringLiteral("currency"), s.currency);
    w.writeAttribute(QStringLiteral("begindate"), s.beginDate.toString(Qt::ISODate));
    w.writeAttribute(QStringLiteral("enddate"), s.endDate.toString(Qt::ISODate));
    w.writeAttribute(QStringLiteral("closingbalance"), s.closingBalance.toString());
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("checkings"));
    w.writeAttribute(QStringLiteral("accountid"), s.accountId);
    w.writeAttribute(QStringLiteral("skipCategoryMatching"), QStringLiteral("0"));
    for (const CorvaniStatement::Transaction &t : s.transactions) {
        w.writeStartElement(QStringLiteral("TRANSACTION"));
        w.writeAttribute(QStringLiteral("dateposted"), t.datePosted.toString(Qt::ISODate));
        w.writeAttribute(QStringLiteral("payee"), t.payee);
        w.writeAttribute(QStringLiteral("memo"), t.memo);
        w.writeAttribute(QStringLiteral("number"), t.number);
        w.writeAttribute(QStringLiteral("amount"), t.amount.toString());
        w.writeAttribute(QStringLiteral("bankid"), t.bankID);
        w.writeAttribute(QStringLiteral("reconcile"), QString::number(t.reconcile));
        w.writeAttribute(QStringLiteral("action"), QStringLiteral("none"));
        for (const CorvaniStatement::Split &split : t.splits) {
            w.writeStartElement(QStringLiteral("SPLIT"));
            w.writeAttribute(QStringLiteral("accountid"), split.accountId);
            w.writeAttribute(QStringLiteral("amount"), split.amount.toString());
            w.writeAttribute(QStringLiteral("reconcile"), QString::number(split.reconcile));
            w.writeAttribute(QStringLiteral("version"), split.categoryName);
            w.writeAttribute(QStringLiteral("memo"), split.memo);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    for (const CorvaniStatement::Price &price : s.prices) {
        w.writeStartElement(QStringLiteral("PRICE"));
        w.writeAttribute(QStringLiteral("dateposted"), price.date.toString(Qt::ISODate));
        w.writeAttribute(QStringLiteral("security"), price.security);
        w.writeAttribute(QStringLiteral("amount"), price.amount.toString());
        w.writeEndElement();
    }
    for (const CorvaniStatement::Security &security : s.securities) {
        w.writeStartElement(QStringLiteral("SECURITY"));
        w.writeAttribute(QStringLiteral("name"), security.name);
        w.writeAttribute(QStringLiteral("symbol"), security.symbol);
        w.writeAttribute(QStringLiteral("id"), security.id);
        w.writeEndElement();
    }
    w.writeEndDocument();
}

void streamRead(CorvaniStatement &s, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QXmlStreamReader r(&file);
    const auto money = [](const QXmlStreamAttributes &a, const QString &name) {
        return CorvaniMoney(a.value(name).toString());
    };
    const auto date = [](const QXmlStreamAttributes &a, const QString &name) {
        return QDate::fromString(a.value(name).toString(), Qt::ISODate);
    };
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = r.attributes();
        const QStringRef name = r.name();
        if (name == QLatin1String("TRANSACTION")) {
            CorvaniStatement::Transaction t;
            t.datePosted = date(a, QStringLiteral("dateposted"));
            t.amount = money(a, QStringLiteral("amount"));
            t.memo = a.value(QStringLiteral("memo")).toString();
            t.number = a.value(QStringLiteral("number")).toString();
            t.payee = a.value(QStringLiteral("payee")).toString();
            t.bankID = a.value(QStringLiteral("bankid")).toString();
            t.reconcile = a.value(QStringLiteral("reconcile")).toInt();
            s.transactions.append(t);
        } else if (name == QLatin1String("SPLIT") && !s.transactions.isEmpty()) {
            CorvaniStatement::Split split;
            split.accountId = a.value(QStringLiteral("accountid")).toString();
            split.amount = money(a, QStringLiteral("amount"));
            split.reconcile = a.value(QStringLiteral("reconcile")).toInt();
            split.categoryName = a.value(QStringLiteral("version")).toString();
            split.memo = a.value(QStringLiteral("memo")).toString();
            s.transactions.last().splits.append(split);
        } else if (name == QLatin1String("PRICE")) {
            s.prices.append({date(a, QStringLiteral("dateposted")),
                             QString(),
                             a.value(QStringLiteral("security")).toString(),
                             QString(),
                             money(a, QStringLiteral("amount"))});
        } else if (name == QLatin1String("SECURITY")) {
            s.securities.append(
                {a.value(QStringLiteral("name")).toString(), a.value(QStringLiteral("symbol")).toString(), a.value(QStringLiteral("id")).toString()});
        } else if (name == QLatin1String("STATEMENT")) {
            s.accountName = a.value(QStringLiteral("accountname")).toString();
            s.accountNumber = a.value(QStringLiteral("accountnumber")).toString();
            s.routingNumber = a.value(QStringLiteral("routingnumber")).toString();
            s.currency = a.value(QStringLiteral("currency")).toString();
            s.beginDate = date(a, QStringLiteral("begindate"));
            s.endDate = date(a, QStringLiteral("enddate"));
            s.closingBalance = money(a, QStringLiteral("closingbalance"));
            s.accountId = a.value(QStringLiteral("accountid")).toString();
        }
    }
}

// ---- Benchmarks --------------------------------------------------------------

template<typename Write, typename Read>
void roundTrip(benchmark::State &state, Write write, Read read)
{
    const int size = static_cast<int>(state.range(0));
    const CorvaniStatement statement = makeStatement(size);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("statement.xml"));
    resetPeak();
    for (auto _ : state) {
        write(statement, fileName);
        CorvaniStatement result;
        read(result, fileName);
        if (result.transactions.size() != size) {
            state.SkipWithError("round trip lost transactions");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["peak_MiB"] = double(peakKiB()) / 1024.0;
    state.counters["file_MiB"] = double(QFile(fileName).size()) / (1024.0 * 1024.0);
}

void statementFile(benchmark::State &state)
{
    roundTrip(
        state,
        [](const CorvaniStatement &s, const QString &name) {
            CorvaniStatement::writeXMLFile(s, name);
        },
        [](CorvaniStatement &s, const QString &name) {
            CorvaniStatement::readXMLFile(s, name);
        });
}

void streamBaseline(benchmark::State &state)
{
    roundTrip(state, streamWrite, streamRead);
}

void readMemory(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("statement.xml"));
    // Only the file is left when reading starts.
    CorvaniStatement::writeXMLFile(makeStatement(size), fileName);
    const double fileMiB = double(QFile(fileName).size()) / (1024.0 * 1024.0);
    double peakMiB = 0;
    double addedMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const long before = residentKiB();
        state.ResumeTiming();
        CorvaniStatement result;
        CorvaniStatement::readXMLFile(result, fileName);
        if (result.transactions.size() != size) {
            state.SkipWithError("read lost transactions");
            break;
        }
        const long peak = peakKiB();
        peakMiB = std::max(peakMiB, double(peak) / 1024.0);
        addedMiB = std::max(addedMiB, double(peak - before) / 1024.0);
    }
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["added_MiB"] = addedMiB;
}

// Elements nested N deep inside a statement.
QByteArray nestedFile(int depth)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZORVEK-STATEMENT><STATEMENT accountname=\"deep\">";
    xml.reserve(xml.size() + depth * 7 + 64);
    for (int i = 0; i < depth; ++i) {
        xml += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</a>";
    }
    xml += "<TRANSACTION payee=\"after\"/></STATEMENT></ZORVEK-STATEMENT>\n";
    return xml;
}

template<typename Read>
void nested(benchmark::State &state, Read read)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("nested.xml"));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(nestedFile(int(state.range(0)))) < 0) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    for (auto _ : state) {
        if (!read(fileName)) {
            state.SkipWithError("not read");
            break;
        }
    }
    state.counters["peak_MiB"] = double(peakKiB()) / 1024.0;
}

void nestedStatement(benchmark::State &state)
{
    nested(state, [](const QString &name) {
        CorvaniStatement s;
        return CorvaniStatement::readXMLFile(s, name) && s.transactions.size() == 1;
    });
}

void nestedTokens(benchmark::State &state)
{
    nested(state, [](const QString &name) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        QXmlStreamReader r(&file);
        while (!r.atEnd()) {
            r.readNext();
        }
        return !r.hasError();
    });
}

class Collector : public TimeCollector
{
public:
    Collector()
        : TimeCollector(Clock::Real)
    {
    }

    // Milliseconds per iteration of every repetition, and the counters.
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::map<std::string, double>> counters;

    bool has(const std::string &name) const
    {
        return times.count(name) > 0;
    }
    double median(const std::string &name) const
    {
        std::vector<double> sorted = times.at(name);
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double counter(const std::string &name, const char *counter) const
    {
        return counters.at(name).at(counter);
    }

protected:
    void collect(const Run &run) override
    {
        const std::string name = run.run_name.str();
        times[name].push_back(run.GetAdjustedRealTime());
        for (const auto &c : run.counters) {
            double &kept = counters[name][c.first];
            kept = std::max(kept, double(c.second));
        }
    }
};

constexpr int kRepetitions = 5;

int iterationsFor(int size)
{
    return size >= 100000 ? 2 : size >= 10000 ? 5 : 30;
}

std::string runName(const char *benchmark, int size)
{
    return std::string(benchmark) + '/' + std::to_string(size) + "/iterations:" + std::to_string(iterationsFor(size))
        + "/repeats:" + std::to_string(kRepetitions) + "/real_time";
}

std::string nestedName(const char *benchmark, int depth)
{
    return std::string(benchmark) + '/' + std::to_string(depth) + "/iterations:3/repeats:" + std::to_string(kRepetitions) + "/real_time";
}
}

int main(int argc, char **argv)
{
    for (const int size : kSizes) {
        const int iterations = iterationsFor(size);
        benchmark::RegisterBenchmark("statementFile", statementFile)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations)
            ->Repetitions(kRepetitions);
        benchmark::RegisterBenchmark("streamBaseline", streamBaseline)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(iterations)
            ->Repetitions(kRepetitions);
    }
    benchmark::RegisterBenchmark("readMemory", readMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
    for (const int depth : {10000, 100000}) {
        benchmark::RegisterBenchmark("nestedStatement", nestedStatement)
            ->Arg(depth)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3)
            ->Repetitions(kRepetitions);
        benchmark::RegisterBenchmark("nestedTokens", nestedTokens)
            ->Arg(depth)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3)
            ->Repetitions(kRepetitions);
    }

    Collector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\nMedians of %d repetitions.\n", kRepetitions);
    std::printf("%-12s %14s %14s %8s %12s %12s\n", "transactions", "file ms", "stream ms", "ratio", "file MiB", "stream MiB");
    for (const int size : kSizes) {
        const std::string file = runName("statementFile", size);
        const std::string stream = runName("streamBaseline", size);
        if (!collector.has(file) || !collector.has(stream)) {
            continue;
        }
        std::printf("%-12d %14.1f %14.1f %8.2f %12.1f %12.1f\n",
                    size,
                    collector.median(file),
                    collector.median(stream),
                    collector.median(file) / collector.median(stream),
                    collector.counter(file, "peak_MiB"),
                    collector.counter(stream, "peak_MiB"));
    }
    const auto growth = [&collector](const std::string &small, const std::string &large, const char *what) {
        if (collector.has(small) && collector.has(large)) {
            std::printf("%s: %.1f times (linear: 10)\n", what, collector.median(large) / collector.median(small));
        }
    };
    growth(runName("statementFile", 10000), runName("statementFile", 100000), "statementFile, 100000 transactions against 10000");
    growth(runName("streamBaseline", 10000), runName("streamBaseline", 100000), "streamBaseline, 100000 transactions against 10000");
    std::printf("Goal: the file functions within 3 times the stream baseline.\n");

    const std::string memory = "readMemory/100000/iterations:1/repeats:3/real_time";
    if (collector.has(memory)) {
        const double file = collector.counter(memory, "file_MiB");
        std::printf(
            "\nReading 100000 transactions: file %.1f MiB, resident peak %.1f MiB (%.1f times the file), added by the read %.1f MiB (%.1f "
            "times)\nGoal: peak at most 8 times the file.\n",
            file,
            collector.counter(memory, "peak_MiB"),
            collector.counter(memory, "peak_MiB") / file,
            collector.counter(memory, "added_MiB"),
            collector.counter(memory, "added_MiB") / file);
    }

    std::printf("\n%-8s %14s %14s %8s\n", "depth", "statement ms", "tokens ms", "ratio");
    for (const int depth : {10000, 100000}) {
        const std::string statement = nestedName("nestedStatement", depth);
        const std::string tokens = nestedName("nestedTokens", depth);
        if (collector.has(statement) && collector.has(tokens)) {
            std::printf("%-8d %14.2f %14.2f %8.2f\n",
                        depth,
                        collector.median(statement),
                        collector.median(tokens),
                        collector.median(statement) / collector.median(tokens));
        }
    }
    growth(nestedName("nestedStatement", 10000), nestedName("nestedStatement", 100000), "nested statement, 100000 deep against 10000");
    return 0;
}
