/*
    CorvaniMoney against the types beneath it: raw gmpxx rationals and
    Alkimia's AlkValue, operation by operation, measured in one run on the
    same values. The table at the end gives the cost of each operation as a
    ratio to both; CorvaniMoney should stay within 20 % of AlkValue and
    format an amount in well under a microsecond.
*/

#include "corvanimoney.h"

#include "timecollector.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// Each benchmark walks its operands with i % kValues, so after 1024 iterations the same amounts
// come round again. Binary operations pair entry i with entry i + 1, and the second index wraps as
// well: entry 1023 is paired with entry 0.
constexpr std::size_t kValues = 1024;

// The vectors run in parallel: index i holds the same amount in each of them. For -1250 cents, the
// fraction texts hold "-25/2" and the decimal text "-12.50". Anything that adds to one vector must
// add to all of them, or the types would be compared on different values.
struct Data {
    std::vector<mpq_class> mpq;
    std::vector<AlkValue> alk;
    std::vector<CorvaniMoney> money;
    std::vector<std::string> fractionTexts;
    std::vector<QString> fractionQTexts;
    std::vector<QString> decimalQTexts;
};

// Typical amounts: cents up to a few million, some negative, in lowest terms.
const Data &data()
{
    // Built once, on the first call, and shared by reference afterwards. The benchmarks call
    // data() before their timed loop, so neither this set-up nor the static's initialisation check
    // is counted.
    static const Data d = [] {
        Data result;
        // The constant seed gives repeated runs of the same build the same amounts, which keeps
        // their times comparable.
        std::mt19937_64 random(20240301);
        std::uniform_int_distribution<long> cents(-500000000L, 500000000L);
        for (std::size_t i = 0; i < kValues; ++i) {
            long value = cents(random);
            // Zero is replaced by one cent, so no operand is zero and neither is any product of
            // two operands. Sums can still be zero.
            if (value == 0) {
                value = 1;
            }
            mpq_class q(value, 100);
            // The two-argument constructor does not reduce the fraction, while GMP's rational
            // arithmetic expects canonical operands. Here -1250/100 becomes -25/2, and the other
            // types and the fraction texts are made from that reduced value.
            q.canonicalize();
            result.mpq.push_back(q);
            result.alk.emplace_back(q);
            result.money.emplace_back(AlkValue(q));
            result.fractionTexts.push_back(q.get_str());
            result.fractionQTexts.push_back(QString::fromStdString(q.get_str()));
            // Both parts come from the absolute value and the sign is added as text. Taken from
            // the signed value, -5 cents would give a whole part of 0 and lose its minus; this way
            // it becomes "-0.05". The fraction is padded to two digits, so 1205 gives "12.05".
            const long whole = std::labs(value) / 100;
            const long fraction = std::labs(value) % 100;
            result.decimalQTexts.push_back(
                QStringLiteral("%1%2.%3").arg(value < 0 ? QStringLiteral("-") : QString()).arg(whole).arg(fraction, 2, 10, QLatin1Char('0')));
        }
        return result;
    }();
    return d;
}

// --- add -------------------------------------------------------------------
void addMpq(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        // The explicit type matters: gmpxx operators return expression templates, and the sum is
        // only computed when it is converted to mpq_class. With auto, the loop would time an
        // unevaluated expression. Creating and destroying the result is part of the measured time.
        mpq_class sum = d.mpq[i % kValues] + d.mpq[(i + 1) % kValues];
        benchmark::DoNotOptimize(sum);
        ++i;
    }
}

void addAlk(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        AlkValue sum = d.alk[i % kValues] + d.alk[(i + 1) % kValues];
        benchmark::DoNotOptimize(sum);
        ++i;
    }
}

void addMoney(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        CorvaniMoney sum = d.money[i % kValues] + d.money[(i + 1) % kValues];
        benchmark::DoNotOptimize(sum);
        ++i;
    }
}

// --- multiply --------------------------------------------------------------
void multiplyMpq(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        mpq_class product = d.mpq[i % kValues] * d.mpq[(i + 1) % kValues];
        benchmark::DoNotOptimize(product);
        ++i;
    }
}

void multiplyAlk(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        AlkValue product = d.alk[i % kValues] * d.alk[(i + 1) % kValues];
        benchmark::DoNotOptimize(product);
        ++i;
    }
}

void multiplyMoney(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        CorvaniMoney product = d.money[i % kValues] * d.money[(i + 1) % kValues];
        benchmark::DoNotOptimize(product);
        ++i;
    }
}

// --- convert(100), on products so that there is something to round ---------
std::vector<mpq_class> productsMpq()
{
    const Data &d = data();
    std::vector<mpq_class> result;
    // Dividing by 3 usually leaves a value that is no multiple of 1/100, so the conversions have
    // rounding to do. The partner seven places on wraps at the end: entry 1023 is multiplied by
    // entry 6.
    for (std::size_t i = 0; i < kValues; ++i) {
        result.push_back(d.mpq[i] * d.mpq[(i + 7) % kValues] / 3);
    }
    return result;
}

void convertMpq(benchmark::State &state)
{
    const std::vector<mpq_class> values = productsMpq();
    // The working integers live outside the loop, so their storage is reused from one iteration to
    // the next; only the rounded result is created anew each time.
    mpz_class scaled;
    mpz_class quotient;
    mpz_class remainder;
    std::size_t i = 0;
    for (auto _ : state) {
        // Round half to even to a multiple of 1/100, by hand.
        const mpq_class &v = values[i % kValues];
        // For 5/12, scaled is 500; dividing by 12 gives quotient 41 and remainder 8. Twice 8
        // exceeds 12, so the quotient becomes 42 and the result 42/100, reduced to 21/50.
        scaled = v.get_num() * 100;
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), v.get_den_mpz_t());
        // The division truncates towards zero and leaves the remainder with the sign of v, so its
        // absolute value is needed. Doubling it allows an exact comparison with the denominator,
        // which is positive in canonical form.
        remainder = abs(remainder) * 2;
        const int c = cmp(remainder, v.get_den());
        // A tie moves only an odd quotient: 1/8 gives 12 remainder 4 and stays at 12, while 3/8
        // gives 37 remainder 4 and goes to 38.
        if (c > 0 || (c == 0 && mpz_odd_p(quotient.get_mpz_t()))) {
            // The step leads away from zero. Its sign must come from v, because the quotient may
            // be 0: -1/150 truncates to 0 and has to become -1.
            quotient += sgn(v);
        }
        mpq_class rounded(quotient, 100);
        rounded.canonicalize();
        benchmark::DoNotOptimize(rounded);
        ++i;
    }
}

void convertAlk(benchmark::State &state)
{
    // The same products as in convertMpq, turned into AlkValue before the loop so that only the
    // rounding is timed.
    std::vector<AlkValue> values;
    for (const mpq_class &q : productsMpq()) {
        values.emplace_back(q);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        AlkValue rounded = values[i % kValues].convertDenominator(100, AlkValue::RoundRound);
        benchmark::DoNotOptimize(rounded);
        ++i;
    }
}

void convertMoney(benchmark::State &state)
{
    std::vector<CorvaniMoney> values;
    for (const mpq_class &q : productsMpq()) {
        values.emplace_back(AlkValue(q));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        CorvaniMoney rounded = values[i % kValues].convert(100);
        benchmark::DoNotOptimize(rounded);
        ++i;
    }
}

// --- toString --------------------------------------------------------------
void toStringMpq(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        // GMP delivers a std::string, so the conversion to QString is included to end with the
        // same type as the other two.
        QString text = QString::fromStdString(d.mpq[i % kValues].get_str());
        benchmark::DoNotOptimize(text);
        ++i;
    }
}

void toStringAlk(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = d.alk[i % kValues].toString();
        benchmark::DoNotOptimize(text);
        ++i;
    }
}

void toStringMoney(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = d.money[i % kValues].toString();
        benchmark::DoNotOptimize(text);
        ++i;
    }
}

// --- the text constructor ----------------------------------------------------
void fromFractionMpq(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        // From the same QString as the others, to compare like with like.
        mpq_class value(d.fractionQTexts[i % kValues].toStdString());
        // Parsing a string does not reduce the fraction. These texts are already in lowest terms,
        // so the value stays as it is, but the cost of the check belongs to the measurement.
        value.canonicalize();
        benchmark::DoNotOptimize(value);
        ++i;
    }
}

void fromFractionAlk(benchmark::State &state)
{
    const Data &d = data();
    const QChar point = QLatin1Char('.');
    std::size_t i = 0;
    for (auto _ : state) {
        AlkValue value(d.fractionQTexts[i % kValues], point);
        benchmark::DoNotOptimize(value);
        ++i;
    }
}

void fromFractionMoney(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        CorvaniMoney value(d.fractionQTexts[i % kValues]);
        benchmark::DoNotOptimize(value);
        ++i;
    }
}

// Decimal texts have no mpq counterpart, since GMP's rational parser accepts no decimal point; the
// table shows a dash there.
void fromDecimalAlk(benchmark::State &state)
{
    const Data &d = data();
    const QChar point = QLatin1Char('.');
    std::size_t i = 0;
    for (auto _ : state) {
        AlkValue value(d.decimalQTexts[i % kValues], point);
        benchmark::DoNotOptimize(value);
        ++i;
    }
}

void fromDecimalMoney(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        CorvaniMoney value(d.decimalQTexts[i % kValues]);
        benchmark::DoNotOptimize(value);
        ++i;
    }
}

// --- formatMoney -------------------------------------------------------------
void formatBaseline(benchmark::State &state)
{
    const Data &d = data();
    std::size_t i = 0;
    for (auto _ : state) {
        // The plainest text of a rational: GMP's own, into a QString.
        char *raw = mpq_get_str(nullptr, 10, d.mpq[i % kValues].get_mpq_t());
        QString text = QString::fromLatin1(raw);
        // Given a null buffer, mpq_get_str allocates the text with GMP's current allocator. It
        // must go back through the matching free function, which also expects the block size: the
        // text length plus the terminating zero.
        void (*freeFunction)(void *, size_t);
        mp_get_memory_functions(nullptr, nullptr, &freeFunction);
        freeFunction(raw, std::strlen(raw) + 1);
        benchmark::DoNotOptimize(text);
        ++i;
    }
}

void formatMoney(benchmark::State &state)
{
    const Data &d = data();
    // Created once outside the loop, so building the currency string does not count towards
    // formatting.
    const QString currency = QStringLiteral("EUR");
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = d.money[i % kValues].formatMoney(currency, 2, true);
        benchmark::DoNotOptimize(text);
        ++i;
    }
}

}

int main(int argc, char **argv)
{
    // The names are keys as well as labels: the table looks up "operation/variant" by text. A
    // renamed entry loses its cell, and a new operation also needs adding to the list of rows
    // below.
    const struct {
        const char *name;
        void (*function)(benchmark::State &);
    } benchmarks[] = {
        {"add/mpq", addMpq},
        {"add/alk", addAlk},
        {"add/money", addMoney},
        {"multiply/mpq", multiplyMpq},
        {"multiply/alk", multiplyAlk},
        {"multiply/money", multiplyMoney},
        {"convert100/mpq", convertMpq},
        {"convert100/alk", convertAlk},
        {"convert100/money", convertMoney},
        {"toString/mpq", toStringMpq},
        {"toString/alk", toStringAlk},
        {"toString/money", toStringMoney},
        {"fromFraction/mpq", fromFractionMpq},
        {"fromFraction/alk", fromFractionAlk},
        {"fromFraction/money", fromFractionMoney},
        {"fromDecimal/alk", fromDecimalAlk},
        {"fromDecimal/money", fromDecimalMoney},
        {"formatMoney/baseline", formatBaseline},
        {"formatMoney/money", formatMoney},
    };
    for (const auto &b : benchmarks) {
        benchmark::RegisterBenchmark(b.name, b.function)->Unit(benchmark::kNanosecond);
    }

    TimeCollector collector;
    if (!runBenchmarks(argc, argv, collector)) {
        return 1;
    }

    // Returns -1 for a name without a result, which the code below treats as missing.
    const auto time = [&collector](const std::string &name) {
        const auto it = collector.perIteration.find(name);
        return it == collector.perIteration.end() ? -1.0 : it->second;
    };
    // One table row: the time of CorvaniMoney and its ratio to each base.
    const auto cell = [](const char *format, double value) {
        // Missing values arrive as negative numbers and print as a dash of the same width, which
        // keeps the columns aligned.
        if (value > 0) {
            std::printf(format, value);
        } else {
            std::printf(" %10s", "-");
        }
    };
    std::printf("\n%-14s %10s %10s %10s %10s %10s\n", "operation", "money ns", "alk ns", "mpq ns", "/alk", "/mpq");
    for (const char *operation : {"add", "multiply", "convert100", "toString", "fromFraction", "fromDecimal", "formatMoney"}) {
        const bool format = std::string(operation) == "formatMoney";
        const double money = time(std::string(operation) + "/money");
        const double alk = time(std::string(operation) + "/alk");
        // formatMoney has no mpq variant, so its baseline fills that column.
        const double mpq = time(std::string(operation) + (format ? "/baseline" : "/mpq"));
        // Without a CorvaniMoney time there is nothing to compare, so the whole row is dropped.
        if (money < 0) {
            continue;
        }
        std::printf("%-14s", operation);
        cell(" %10.1f", money);
        cell(" %10.1f", alk);
        cell(" %10.1f", mpq);
        // A ratio of 1.25 means money took 50 ns where alk took 40. The test avoids dividing by
        // zero or by the missing marker, and passes -1 on so that a dash is printed.
        cell(" %10.2f", alk > 0 ? money / alk : -1.0);
        cell(" %10.2f", mpq > 0 ? money / mpq : -1.0);
        std::printf("\n");
    }
    std::printf("(the mpq column of formatMoney is mpq_get_str into a QString)\n");
    const double format = time("formatMoney/money");
    if (format > 0) {
        std::printf("formatMoney per amount: %.3f us (goal: under 1 us)\n", format / 1000.0);
    }
    return 0;
}
