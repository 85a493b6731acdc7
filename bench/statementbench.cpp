/*
    The statement file at growing sizes: one iteration writes a statement of
    N transactions to a file and reads it back through CorvaniStatement's
    file functions. The baseline writes and reads the same elements and
    attributes with QXmlStreamWriter/QXmlStreamReader, converting the same
    fields, in the same run. The table at the end gives the cost per size,
    the growth from 10,000 to 100,000 transactions (linear is 10) and the
    ratio of the file functions to the baseline; peak memory is the highest
    resident size during the run of each benchmark.
*/

#include "corvanistatement.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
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

// Peak resident size since the last reset, in KiB (Linux).
long peakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmHWM:") == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void resetPeak()
{
    // Hand freed memory back first, or an earlier run's heap would count.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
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

class Collector : public TimeCollector
{
public:
    Collector()
        : TimeCollector(Clock::Real)
    {
    }

    std::map<std::string, double> &milliseconds = perIteration;
    std::map<std::string, double> peak;

protected:
    void collect(const Run &run) override
    {
        peak[run.benchmark_name()] = run.counters.at("peak_MiB");
    }
};

int iterationsFor(int size)
{
    return size >= 100000 ? 2 : size >= 10000 ? 5 : 30;
}

std::string runName(const char *benchmark, int size)
{
    return std::string(benchmark) + '/' + std::to_string(size) + "/iterations:" + std::to_string(iterationsFor(size)) + "/real_time";
}
}

int main(int argc, char **argv)
{
    for (const int size : kSizes) {
        const int iterations = iterationsFor(size);
        // Alternate so that both see the same state of the machine.
        benchmark::RegisterBenchmark("statementFile", statementFile)->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
        benchmark::RegisterBenchmark("streamBaseline", streamBaseline)->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
    }

    Collector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\n%-12s %14s %14s %8s %12s %12s\n", "transactions", "file ms", "stream ms", "ratio", "file MiB", "stream MiB");
    for (const int size : kSizes) {
        const std::string file = runName("statementFile", size);
        const std::string stream = runName("streamBaseline", size);
        if (!collector.milliseconds.count(file) || !collector.milliseconds.count(stream)) {
            continue;
        }
        std::printf("%-12d %14.1f %14.1f %8.2f %12.1f %12.1f\n",
                    size,
                    collector.milliseconds[file],
                    collector.milliseconds[stream],
                    collector.milliseconds[file] / collector.milliseconds[stream],
                    collector.peak[file],
                    collector.peak[stream]);
    }
    const auto growth = [&collector](const char *name) {
        const std::string small = runName(name, 10000);
        const std::string large = runName(name, 100000);
        if (collector.milliseconds.count(small) && collector.milliseconds.count(large)) {
            std::printf("%s: 100000 costs %.1f times 10000 (linear: 10, goal: at most 12)\n",
                        name,
                        collector.milliseconds[large] / collector.milliseconds[small]);
        }
    };
    growth("statementFile");
    growth("streamBaseline");
    std::printf("Goal: the file functions within 3 times the stream baseline.\n");
    return 0;
}
