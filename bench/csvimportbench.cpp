/*
    The CSV import of bank files: reading (file to cells), detection
    (decimal symbols, date order, account), building the statement, and the
    whole unattended import, at 10,000 and 100,000 generated rows of
    "Date,Description,Memo,Amount,Balance" with a banking profile. The
    baseline reads the same file with a plain QTextStream and splits each
    line at the commas. Also timed: detectDecimalSymbols over 100,000 rows
    of four numeric columns, and the import of an investment file of
    100,000 rows. The table at the end gives the figures, the growth from
    10,000 to 100,000 rows, the ratio to the baseline, the transactions made
    with the sum of their amounts, and the peak resident memory of each run.

        bench_csvimport [benchmark options]
        bench_csvimport FILE

    With FILE, that file is imported instead (date column 0, year first,
    payee 1, memo 2, amount 3, "," delimiter, "." decimal, start line 1),
    and the same figures are printed for it, medians of three runs, so that
    the transactions and their sum can be checked against another import of
    the same file.
*/

#include "bankingprofile.h"
#include "csvfile.h"
#include "csvimportercore.h"
#include "investmentprofile.h"

#include "corvanifile.h"
#include "corvanistoragemgr.h"

#include "processmeasures.h"
#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using Action = eCorvani::Statement::TransactionAction;

namespace
{
using ProcessMeasures::peakKiB;
using ProcessMeasures::resetPeak;
using ProcessMeasures::residentKiB;
const int kSmall = 10000;
const int kLarge = 100000;

// Points to the temporary directory owned by main(), which must set it before the first file is
// generated.
QTemporaryDir *s_dir = nullptr;

// Writes whole cents as a decimal text without going through floating point. Padding to three
// digits keeps a digit before the point: -5 becomes "005" and then "-0.05", and 12345 becomes
// "123.45".
QString cents(long long value)
{
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(3, QLatin1Char('0'));
    return (value < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
}

/**
 * The file @p name below the header line @p header and @p rows lines that
 * @p writeRow(out, i, random) writes; made once, with a fixed seed.
 */
template<typename WriteRow>
QString generatedFile(const QString &name, const char *header, int rows, WriteRow writeRow)
{
    // Remembers the path of each file already written, so repeated benchmarks read the same file
    // and the writing happens once per name.
    static std::map<QString, QString> files;
    // operator[] yields an empty path for a new name, which marks a file still to be written. The
    // reference stays valid, as map entries do not move.
    QString &path = files[name];
    if (!path.isEmpty()) {
        return path;
    }
    path = s_dir->filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Declared after the file, so it is destroyed first and flushes into a file that is still
    // open. The content is complete when the function returns.
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << header << '\n';
    // Each file has its own generator, so its content does not depend on which files were made
    // before it.
    std::mt19937 random(42);
    for (int i = 0; i < rows; ++i) {
        // The callback writes the cells only; the line end is added here.
        writeRow(out, i, random);
        out << '\n';
    }
    return path;
}

/// A bank file of @p rows rows below a header line.
QString bankFile(int rows)
{
    // Running balance in cents, starting at 1000.00. The callback holds a reference to it, which
    // is fine because it is called only while generatedFile() runs.
    long long balance = 100000;
    return generatedFile(QStringLiteral("bank-%1.csv").arg(rows),
                         "Date,Description,Memo,Amount,Balance",
                         rows,
                         [&balance](QTextStream &out, int i, std::mt19937 &random) {
                             // Amounts from -500.00 to 500.00, so the file holds both payments and
                             // deposits.
                             const int value = std::uniform_int_distribution<int>(-50000, 50000)(random);
                             balance += value;
                             const int who = std::uniform_int_distribution<int>(0, 199)(random);
                             // One description in seven is quoted and holds the delimiter.
                             const QString description =
                                 i % 7 == 0 ? QStringLiteral("\"Payee %1, Branch %2\"").arg(who).arg(i % 13) : QStringLiteral("Payee %1").arg(who);
                             // Forty rows share a day, so 100,000 rows cover 2,500 days in
                             // ascending order.
                             out << QDate(2015, 1, 1).addDays(i / 40).toString(Qt::ISODate) << ',' << description << ','
                                 << QStringLiteral("Reference %1").arg(i) << ',' << cents(value) << ',' << cents(balance);
                         });
}

/// An investment file of @p rows rows: buys, sells and dividends.
QString investmentFile(int rows)
{
    return generatedFile(QStringLiteral("invest-%1.csv").arg(rows),
                         "Date,Type,Quantity,Price,Amount,Fee,Symbol,Name",
                         rows,
                         [](QTextStream &out, int i, std::mt19937 &random) {
                             // Of the six kinds, 0 is a dividend, the odd ones are buys and 2 and
                             // 4 are sells: about a sixth, a half and a third of the rows.
                             const int kind = std::uniform_int_distribution<int>(0, 5)(random);
                             const int security = std::uniform_int_distribution<int>(0, 19)(random);
                             const int price = std::uniform_int_distribution<int>(100, 100000)(random);
                             out << QDate(2010, 1, 1).addDays(i / 20).toString(Qt::ISODate);
                             if (kind == 0) {
                                 // A dividend has no quantity or price; the drawn price serves as
                                 // its amount.
                                 out << ",dividend,0,0," << cents(price) << ",0.00";
                             } else {
                                 const int quantity = std::uniform_int_distribution<int>(1, 500)(random);
                                 // The amount is quantity times price, and the fee is 1.00 plus a
                                 // fiftieth of the price: a price of 100.00 gives a fee of 3.00.
                                 out << (kind % 2 ? ",buy," : ",sell,") << quantity << ',' << cents(price) << ','
                                     << cents(static_cast<long long>(quantity) * price) << ',' << cents(price / 50 + 100);
                             }
                             // The name is quoted because it contains the delimiter, which a
                             // reader has to keep inside one cell.
                             out << ",SYM" << security << ",\"Security " << security << ", Inc.\"";
                         });
}

// Matches the columns that bankFile() writes. The balance in column 4 is given no role.
BankingProfile bankProfile()
{
    BankingProfile profile;
    profile.m_name = QStringLiteral("bench");
    profile.m_encoding = 106;
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_fieldDelimiter = FieldDelimiter::Comma;
    profile.m_decimalSymbol = DecimalSymbol::Dot;
    // Lines count from 0, so this skips the header.
    profile.m_startLine = 1;
    profile.m_memoColumns = {2};
    // First marks roles as having no column, then the inserts below set the three that have one.
    // Memo stays at -1 here because its column is listed in m_memoColumns.
    for (const Column role : {Column::Memo, Column::Number, Column::Credit, Column::Debit, Column::Category}) {
        profile.m_columnOfRole.insert(role, -1);
    }
    profile.m_columnOfRole.insert(Column::Date, 0);
    profile.m_columnOfRole.insert(Column::Payee, 1);
    profile.m_columnOfRole.insert(Column::Amount, 3);
    return profile;
}

// Matches the columns that investmentFile() writes; the name column is left unassigned, so
// securities are given by symbol.
InvestmentProfile investmentProfile()
{
    InvestmentProfile profile;
    profile.m_name = QStringLiteral("bench");
    profile.m_encoding = 106;
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_fieldDelimiter = FieldDelimiter::Comma;
    // Left to detection, unlike in the bank profile, where the symbol is fixed.
    profile.m_decimalSymbol = DecimalSymbol::Auto;
    profile.m_startLine = 1;
    // The keywords are the words that investmentFile() puts into the type column. The two must be
    // changed together.
    profile.m_actionKeywords = {{Action::Buy, {QStringLiteral("buy")}},
                                {Action::Sell, {QStringLiteral("sell")}},
                                {Action::CashDividend, {QStringLiteral("dividend")}}};
    profile.m_columnOfRole = {{Column::Date, 0},
                              {Column::Type, 1},
                              {Column::Quantity, 2},
                              {Column::Price, 3},
                              {Column::Amount, 4},
                              {Column::Fee, 5},
                              {Column::Symbol, 6},
                              {Column::Name, -1},
                              {Column::Memo, -1}};
    return profile;
}

/// The exact sum of the statement's amounts, as a decimal text.
QString sumOf(const CorvaniStatement &statement)
{
    // Adds the amounts as CorvaniMoney rather than as double, so that the total can be compared
    // digit by digit with that of another import.
    CorvaniMoney sum;
    for (const CorvaniStatement::Transaction &transaction : statement.transactions) {
        sum += transaction.amount;
    }
    return sum.formatMoney(QString(), 2, false);
}

// Leaves the cells of the file in the core, where detect() and createStatement() find them. The
// core keeps a plain pointer to the profile, so the profile must live as long as those calls are
// made.
void readFile(CSVImporterCore &core, CSVProfile &profile, const QString &path)
{
    core.m_profile = &profile;
    // The file name has to be set before readFile(), which gets only the profile.
    core.m_csvFile->m_inFileName = path;
    core.m_csvFile->readFile(&profile);
    core.m_csvFile->setupParser(&profile);
}

/// What the host's detection runs: the decimal symbol of every numeric
/// column, the fit of the date order and the account.
void detect(CSVImporterCore &core)
{
    core.detectDecimalSymbols(core.getNumericalColumns());
    core.validateDateFormat(core.m_profile->m_columnOfRole.value(Column::Date));
    // Only needed as an argument for the account detection; it is discarded afterwards.
    CorvaniStatement statement;
    core.detectAccount(statement);
}

/// The baseline: the lines of the file split at every comma.
long long plainReadAndSplit(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    long long fields = 0;
    // Reuses the buffer of the line instead of allocating a new string for each one.
    while (in.readLineInto(&line)) {
        // Quotes are ignored, so a row with a quoted description counts six fields instead of
        // five. The header line is counted too.
        fields += line.split(QLatin1Char(',')).size();
    }
    return fields;
}

// Call it after the timed loop, with resetPeak() before the loop, so that the peak covers the
// measured work and not the preparation.
void finish(benchmark::State &state, const CorvaniStatement *statement = nullptr)
{
    state.counters["peak_MiB"] = double(peakKiB()) / 1024.0;
    if (statement) {
        state.counters["transactions"] = double(statement->transactions.size());
    }
}

void reading(benchmark::State &state)
{
    const QString path = bankFile(int(state.range(0)));
    CSVImporterCore core;
    BankingProfile profile = bankProfile();
    resetPeak();
    for (auto _ : state) {
        // The profile is reused and passed on as modifiable, so the start line is put back to make
        // every read begin alike.
        profile.m_startLine = 1;
        readFile(core, profile, path);
    }
    finish(state);
}

void detection(benchmark::State &state)
{
    CSVImporterCore core;
    BankingProfile profile = bankProfile();
    // Read once outside the loop, so only the detection is timed, each time on the same cells.
    readFile(core, profile, bankFile(int(state.range(0))));
    resetPeak();
    for (auto _ : state) {
        detect(core);
    }
    finish(state);
}

void building(benchmark::State &state)
{
    CSVImporterCore core;
    BankingProfile profile = bankProfile();
    readFile(core, profile, bankFile(int(state.range(0))));
    CorvaniStatement statement;
    resetPeak();
    for (auto _ : state) {
        // Starts from an empty statement each time, so that transactions of an earlier run cannot
        // add to the count.
        statement = CorvaniStatement();
        core.createStatement(statement);
    }
    finish(state, &statement);
}

void unattended(benchmark::State &state)
{
    const QString path = bankFile(int(state.range(0)));
    CSVImporterCore core;
    CorvaniStatement statement;
    resetPeak();
    for (auto _ : state) {
        // A fresh profile for each run, so that nothing an import changes in it helps or disturbs
        // the next one.
        BankingProfile profile = bankProfile();
        statement = core.unattendedImport(path, &profile);
    }
    finish(state, &statement);
}

void baseline(benchmark::State &state)
{
    const QString path = bankFile(int(state.range(0)));
    resetPeak();
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainReadAndSplit(path));
    }
    finish(state);
}

void decimalSymbols(benchmark::State &state)
{
    CSVImporterCore core;
    InvestmentProfile profile = investmentProfile();
    readFile(core, profile, investmentFile(kLarge));
    // The columns are found before the loop, so the time is that of the symbol detection alone.
    // Their number is reported for the table.
    const QList<int> columns = core.getNumericalColumns();
    resetPeak();
    for (auto _ : state) {
        benchmark::DoNotOptimize(core.detectDecimalSymbols(columns));
    }
    state.counters["columns"] = columns.size();
    finish(state);
}

void investment(benchmark::State &state)
{
    const QString path = investmentFile(kLarge);
    CSVImporterCore core;
    CorvaniStatement statement;
    resetPeak();
    for (auto _ : state) {
        InvestmentProfile profile = investmentProfile();
        statement = core.unattendedImport(path, &profile);
    }
    finish(state, &statement);
}

/// The shared collector, which also keeps each benchmark's counters.
class Collector : public TimeCollector
{
public:
    Collector()
        : TimeCollector(Clock::Real)
    {
    }

    /// The median in milliseconds, by function and arguments.
    double ms(const std::string &name) const
    {
        // The name has the form that collect() and at() build, such as "reading/10000".
        return secondsOf(name) * 1000.0;
    }

    double counter(const std::string &name, const std::string &key) const
    {
        const auto it = m_counters.find(name);
        // A benchmark that did not run, or lacks this counter, gives 0 instead of an error.
        return it == m_counters.end() || !it->second.count(key) ? 0.0 : double(it->second.at(key));
    }

protected:
    void collect(const Run &run) override
    {
        // Joins only the function name and its arguments, leaving out the parts for iterations,
        // repetitions and real time, so the lookup does not depend on how a benchmark was
        // registered.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            name += '/' + run.run_name.args;
        }
        for (const auto &counter : run.counters) {
            // A later run of the same name overwrites the value, so the counters are those of the
            // last one reported and not medians.
            m_counters[name][counter.first] = counter.second;
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> m_counters;
};

std::string at(const char *benchmark, int rows)
{
    return std::string(benchmark) + '/' + std::to_string(rows);
}

// Runs must be at least 1, as an empty list has no middle. With three runs this is the second
// fastest; with an even number it is the slower of the two middle ones.
template<typename Step>
double medianMilliseconds(int runs, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The three timed steps build on each other: reading leaves the cells in the core, detection works
// on them, and building turns them into the statement whose count and sum are printed. The result
// is the exit code of the program.
int importFile(const QString &path)
{
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "bench_csvimport: no file %s\n", qPrintable(path));
        return 1;
    }
    const int runs = 3;
    CSVImporterCore core;
    BankingProfile profile = bankProfile();
    resetPeak();
    const double reading = medianMilliseconds(runs, [&] {
        profile.m_startLine = 1;
        readFile(core, profile, path);
    });
    const double detection = medianMilliseconds(runs, [&] {
        detect(core);
    });
    CorvaniStatement statement;
    const double building = medianMilliseconds(runs, [&] {
        statement = CorvaniStatement();
        core.createStatement(statement);
    });
    // Taken before the plain read, so that the baseline does not add to the peak of the import.
    const long peak = peakKiB();
    const double plain = medianMilliseconds(runs, [&] {
        plainReadAndSplit(path);
    });

    std::printf("%s: %d rows read, %d columns\n", qPrintable(path), core.m_csvFile->m_rowCount, core.m_csvFile->m_columnCount);
    std::printf("reading %.1f ms, detection %.1f ms, building %.1f ms (medians of %d)\n", reading, detection, building, runs);
    // Detection is left out of this ratio; it has its own figure in the line above.
    std::printf("reading and building %.1f ms, plain QTextStream read-and-split %.1f ms, ratio %.2f (goal: at most 3)\n",
                reading + building,
                plain,
                (reading + building) / plain);
    std::printf("transactions %d, sum of amounts %s\n", int(statement.transactions.size()), qPrintable(sumOf(statement)));
    std::printf("peak resident memory %.1f MiB\n", double(peak) / 1024.0);
    return 0;
}
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The import core keeps its own configuration file: not the user's.
    QTemporaryDir dir;
    s_dir = &dir;
    // Set before the first import core is constructed, so that the core already sees the temporary
    // location.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    CorvaniStorageMgr storage;
    CorvaniFile::instance()->attachStorage(&storage);
    // Detaches the store on every return from main(). It is declared after the store and therefore
    // destroyed before it, while the store still exists.
    struct Detach {
        CorvaniStorageMgr *storage;
        ~Detach()
        {
            CorvaniFile::instance()->detachStorage(storage);
        }
    } detach{&storage};

    // A first argument without a leading dash is taken as a file; anything else, such as
    // --benchmark_filter, goes on to the benchmark library.
    if (argc >= 2 && argv[1][0] != '-') {
        return importFile(QString::fromLocal8Bit(argv[1]));
    }

    for (const int rows : {kSmall, kLarge}) {
        // Alternate so that all see the same state of the machine.
        for (const auto &b : {std::make_pair("reading", reading),
                              std::make_pair("detection", detection),
                              std::make_pair("building", building),
                              std::make_pair("unattendedImport", unattended),
                              std::make_pair("plainReadAndSplit", baseline)}) {
            // Fixed iteration counts replace the library's own search for one. Five repetitions
            // give a median, and the small file is imported five times within each because a
            // single pass is short.
            benchmark::RegisterBenchmark(b.first, b.second)
                ->Arg(rows)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(rows == kLarge ? 1 : 5)
                ->Repetitions(5);
        }
    }
    benchmark::RegisterBenchmark("detectDecimalSymbols", decimalSymbols)
        ->Arg(kLarge)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("investmentImport", investment)->Arg(kLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

    Collector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    std::printf("\nBank file \"Date,Description,Memo,Amount,Balance\", medians, ms\n");
    std::printf("%-8s %9s %9s %9s %10s %9s %7s %13s %16s %9s\n",
                "rows",
                "reading",
                "detect",
                "building",
                "unattended",
                "plain",
                "ratio",
                "transactions",
                "sum",
                "peak MiB");
    for (const int rows : {kSmall, kLarge}) {
        const double import = collector.ms(at("unattendedImport", rows));
        const double plain = collector.ms(at("plainReadAndSplit", rows));
        // Without both times there is no ratio, so a size excluded by a filter gets no row.
        if (import <= 0 || plain <= 0) {
            continue;
        }
        // The sum of the statement, for comparison with another import.
        CSVImporterCore core;
        BankingProfile profile = bankProfile();
        // One more import outside the timing, since the counters hold only the number of
        // transactions and not their sum. bankFile() returns the file already written.
        const CorvaniStatement statement = core.unattendedImport(bankFile(rows), &profile);
        std::printf("%-8d %9.1f %9.1f %9.1f %10.1f %9.1f %7.2f %13d %16s %9.1f\n",
                    rows,
                    collector.ms(at("reading", rows)),
                    collector.ms(at("detection", rows)),
                    collector.ms(at("building", rows)),
                    import,
                    plain,
                    import / plain,
                    int(statement.transactions.size()),
                    qPrintable(sumOf(statement)),
                    collector.counter(at("unattendedImport", rows), "peak_MiB"));
    }
    const double small = collector.ms(at("unattendedImport", kSmall));
    const double large = collector.ms(at("unattendedImport", kLarge));
    if (small > 0 && large > 0) {
        std::printf("unattendedImport: 100,000 rows cost %.1f times 10,000 (linear: 10, goal: at most 11)\n", large / small);
        // The lower bound of 1e-9 avoids a division by zero when the plain read was filtered out;
        // the factor printed then has no meaning.
        std::printf(
            "unattendedImport of 100,000 rows: %.0f ms (goal: under 1500 ms on an idle machine), %.2f times the plain read-and-split "
            "(goal: at most 3)\n",
            large,
            large / std::max(collector.ms(at("plainReadAndSplit", kLarge)), 1e-9));
    }
    // A time above zero shows that the benchmark was run; otherwise the line is left out. The same
    // test guards the investment line below.
    if (collector.ms(at("detectDecimalSymbols", kLarge)) > 0) {
        std::printf("detectDecimalSymbols over 100,000 rows x %d numeric columns: %.1f ms\n",
                    int(collector.counter(at("detectDecimalSymbols", kLarge), "columns")),
                    collector.ms(at("detectDecimalSymbols", kLarge)));
    }
    if (collector.ms(at("investmentImport", kLarge)) > 0) {
        std::printf("investment file of 100,000 rows: %.1f ms, %d transactions, peak %.1f MiB\n",
                    collector.ms(at("investmentImport", kLarge)),
                    int(collector.counter(at("investmentImport", kLarge), "transactions")),
                    collector.counter(at("investmentImport", kLarge), "peak_MiB"));
    }
    return 0;
}
