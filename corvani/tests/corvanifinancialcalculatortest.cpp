// The annuity calculator: the five calculations with their worked
// examples, the known-quantity rules, rounding and degenerate inputs.

#include "corvanifinancialcalculator.h"

#include "corvaniexception.h"
#include "logcatcher.h"
#include "timebound.h"

#include <QTest>

#include <cmath>
#include <functional>

// Drives the annuity calculator through its setters and checks the quantity each calculation
// returns and stores. A calculation needs its other quantities to be known, either set or computed
// earlier, and throws without changing anything if one is missing. Money paid out is negative and
// money received positive, so a loan has a positive pv and a negative pmt. Most examples use 6 % a
// year with twelve periods, which makes 0.005 per period, and they share figures so that one
// calculation's result serves as another's input.
class CorvaniFinancialCalculatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsAndSetters();
    void payment_data();
    void payment();
    void numPayments();
    void interestRate_data();
    void interestRate();
    void presentValue();
    void futureValue();
    void interestDue();
    void zeroRate();
    void roundsHalvesUp();
    void missingQuantities_data();
    void missingQuantities();
    void failedCalculationLaterSucceeds();
    void unroundableResultsKeptAsTheyAre();
    void rateSearchThatNeverSettlesEnds();
};

using Calculator = CorvaniFinancialCalculator;

void CorvaniFinancialCalculatorTest::defaultsAndSetters()
{
    Calculator calc;
    QCOMPARE(calc.npp(), 0.0);
    QCOMPARE(calc.ir(), 0.0);
    QCOMPARE(calc.pv(), 0.0);
    QCOMPARE(calc.pmt(), 0.0);
    QCOMPARE(calc.fv(), 0.0);
    calc.setNpp(360);
    calc.setIr(6);
    calc.setPv(100000);
    calc.setPmt(-599.55);
    calc.setFv(1);
    QCOMPARE(calc.npp(), 360.0);
    QCOMPARE(calc.ir(), 6.0);
    QCOMPARE(calc.pv(), 100000.0);
    QCOMPARE(calc.pmt(), -599.55);
    QCOMPARE(calc.fv(), 1.0);
}

void CorvaniFinancialCalculatorTest::payment_data()
{
    QTest::addColumn<bool>("bep");
    QTest::addColumn<bool>("disc");
    QTest::addColumn<int>("CF");
    QTest::addColumn<double>("expected");

    // The period rate is 0.06 / 12 = 0.005 and 1.005^360 is about 6.0226, so the payment is 100000
    // x 0.005 x 6.0226 / 5.0226 = 599.55.
    QTest::newRow("end of period") << false << true << 12 << -599.55;
    // Paying one period earlier saves one period's interest: 599.55 / 1.005 = 596.57.
    QTest::newRow("beginning of period") << true << true << 12 << -596.57;
    // The period rate becomes e^0.005 - 1, slightly above 0.005, so the payment is higher.
    QTest::newRow("continuous") << false << false << 12 << -600.52;
    // Compounding once a year gives a period rate of 1.06^(1/12) - 1, about 0.00487. That is less
    // than 0.005, so the payment is lower.
    QTest::newRow("yearly compounding") << false << true << 1 << -589.37;
}

void CorvaniFinancialCalculatorTest::payment()
{
    QFETCH(bool, bep);
    QFETCH(bool, disc);
    QFETCH(int, CF);
    Calculator calc;
    calc.setBep(bep);
    calc.setDisc(disc);
    calc.setCF(CF);
    calc.setPv(100000);
    calc.setIr(6);
    calc.setNpp(360);
    calc.setFv(0);
    // The result is both returned and stored, so the getter is checked against the same column.
    QTEST(calc.payment(), "expected");
    QTEST(calc.pmt(), "expected");
    // The other quantities stay.
    QCOMPARE(calc.pv(), 100000.0);
    QCOMPARE(calc.npp(), 360.0);
}

void CorvaniFinancialCalculatorTest::numPayments()
{
    Calculator calc;
    calc.setPv(100000);
    calc.setIr(6);
    calc.setPmt(-599.55);
    calc.setFv(0);
    const double n = calc.numPayments();
    // The exact payment is slightly above 599.55. Paying the rounded amount leaves a small rest
    // after 360 periods, hence the extra 0.00088 of a period.
    QVERIFY2(std::fabs(n - 360.00088) < 1e-5, qPrintable(QString::number(n, 'g', 12)));
    QVERIFY(n != 360.0); // not rounded
    QCOMPARE(calc.npp(), n);
}

void CorvaniFinancialCalculatorTest::interestRate_data()
{
    QTest::addColumn<double>("pv");
    QTest::addColumn<double>("pmt");
    QTest::addColumn<double>("npp");
    QTest::addColumn<double>("fv");
    QTest::addColumn<double>("expected");

    // The inputs are themselves rounded to cents, so the exact rate is not quite 6; the comparison
    // with 6.0 holds because the result is rounded.
    QTest::newRow("loan") << 100000.0 << -599.55 << 360.0 << 0.0 << 6.0;
    // Savings: fv of 12 payments of 1000 at 6 %.
    QTest::newRow("savings") << 0.0 << -1000.0 << 12.0 << 12335.56 << 6.0;
    // Without payments the rate follows from the growth alone.
    QTest::newRow("no payments") << -1000.0 << 0.0 << 12.0 << 1061.68 << 6.0;
}

void CorvaniFinancialCalculatorTest::interestRate()
{
    QFETCH(double, pv);
    QFETCH(double, pmt);
    QFETCH(double, npp);
    QFETCH(double, fv);
    Calculator calc;
    calc.setPv(pv);
    calc.setPmt(pmt);
    calc.setNpp(npp);
    calc.setFv(fv);
    QTEST(calc.interestRate(), "expected");
    QTEST(calc.ir(), "expected");
}

void CorvaniFinancialCalculatorTest::presentValue()
{
    Calculator calc;
    calc.setIr(6);
    calc.setNpp(360);
    calc.setPmt(-599.55);
    calc.setFv(0);
    // Not 100000: the payment was rounded down by about 0.0005, and over 360 periods that is worth
    // about 0.09 today.
    QCOMPARE(calc.presentValue(), 99999.91);
    QCOMPARE(calc.pv(), 99999.91);
}

void CorvaniFinancialCalculatorTest::futureValue()
{
    Calculator calc;
    calc.setPv(0);
    calc.setIr(6);
    calc.setNpp(12);
    calc.setPmt(-1000);
    QCOMPARE(calc.futureValue(), 12335.56);
    QCOMPARE(calc.fv(), 12335.56);
}

void CorvaniFinancialCalculatorTest::interestDue()
{
    Calculator calc;
    calc.setPv(1000);
    calc.setIr(6);
    // One period's interest on pv: 1000 x 0.005 = 5. Neither npp nor fv has to be set for it.
    QCOMPARE(calc.interestDue(), 5.0);
    calc.setBep(true);
    calc.setPmt(-100);
    // With payments at the beginning of the period, the first one has already reduced the debt:
    // (1000 - 100) x 0.005 = 4.5.
    QCOMPARE(calc.interestDue(), 4.5);
}

void CorvaniFinancialCalculatorTest::zeroRate()
{
    for (double fv : {0.0, 500.0, -3000.0}) {
        Calculator calc;
        calc.setIr(0);
        calc.setPv(12000);
        calc.setNpp(12);
        calc.setFv(fv);
        QCOMPARE(calc.payment(), -1000.0);
    }

    // A computed npp counts as known.
    Calculator calc;
    calc.setIr(0);
    calc.setPv(12000);
    calc.setPmt(-1000);
    calc.setFv(0);
    QCOMPARE(calc.numPayments(), 12.0);
    // Overwrites the old -1000, so that the value below can only come from the new calculation,
    // which uses the computed npp of 12.
    calc.setPmt(0);
    QCOMPARE(calc.payment(), -1000.0);

    Calculator values;
    values.setIr(0);
    values.setPmt(-100);
    values.setNpp(10);
    values.setFv(50);
    // Without interest the amounts simply add up to zero: 950 - 10 x 100 + 50 = 0. In the same
    // way, the futureValue below is 10 x 100 - 200 = 800.
    QCOMPARE(values.presentValue(), 950.0);
    values.setPv(200);
    QCOMPARE(values.futureValue(), 800.0);
}

void CorvaniFinancialCalculatorTest::roundsHalvesUp()
{
    // With ir 600 a period's rate is exactly 0.5, so the unrounded values
    // below are exact halves.
    Calculator calc;
    calc.setIr(600);
    calc.setPmt(0);
    calc.setNpp(0);
    calc.setFv(0.125);
    // With no periods pv is just -fv, here -0.125. In cents that is -12.5, and rounding the half
    // up, towards the larger number, gives -12.
    QCOMPARE(calc.presentValue(), -0.12);

    Calculator pay;
    pay.setIr(600);
    pay.setPv(0);
    pay.setNpp(1);
    pay.setFv(0.125);
    // The unrounded payment is -0.125 as well, but here the half goes away from zero, to -0.13.
    // Sharing one rounding step between the two calculations would change one of these results.
    QCOMPARE(pay.payment(), -0.13);

    Calculator whole;
    whole.setPrec(0);
    whole.setIr(600);
    whole.setPmt(0);
    whole.setNpp(0);
    whole.setFv(-2.5);
    // With no decimals 2.5 is rounded as a whole number, and up means 3.
    QCOMPARE(whole.presentValue(), 3.0);
}

void CorvaniFinancialCalculatorTest::missingQuantities_data()
{
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");

    // Each list starts with the calculation's name, followed by the quantities it cannot do
    // without. The loop below makes one row for each of those.
    const QStringList needs[] = {
        {QStringLiteral("numPayments"), QStringLiteral("pv"), QStringLiteral("ir"), QStringLiteral("pmt"), QStringLiteral("fv")},
        {QStringLiteral("payment"), QStringLiteral("pv"), QStringLiteral("ir"), QStringLiteral("npp"), QStringLiteral("fv")},
        {QStringLiteral("presentValue"), QStringLiteral("ir"), QStringLiteral("pmt"), QStringLiteral("npp"), QStringLiteral("fv")},
        {QStringLiteral("futureValue"), QStringLiteral("pv"), QStringLiteral("ir"), QStringLiteral("pmt"), QStringLiteral("npp")},
    };
    for (const QStringList &need : needs) {
        for (int i = 1; i < need.size(); ++i) {
            const QString name = need.first() + QLatin1String(" without ") + need.at(i);
            QTest::newRow(qPrintable(name)) << need.first() << need.at(i) << (QStringLiteral("Not all parameters set for calculation of ") + need.first());
        }
    }
}

void CorvaniFinancialCalculatorTest::missingQuantities()
{
    QFETCH(QString, calculation);
    QFETCH(QString, missing);
    QFETCH(QString, message);

    Calculator calc;
    const QMap<QString, std::function<void(double)>> setters = {
        {QStringLiteral("pv"),
         [&](double v) {
             calc.setPv(v);
         }},
        {QStringLiteral("ir"),
         [&](double v) {
             calc.setIr(v);
         }},
        {QStringLiteral("pmt"),
         [&](double v) {
             calc.setPmt(v);
         }},
        {QStringLiteral("npp"),
         [&](double v) {
             calc.setNpp(v);
         }},
        {QStringLiteral("fv"),
         [&](double v) {
             calc.setFv(v);
         }},
    };
    const QMap<QString, double> values = {
        {QStringLiteral("pv"), 1000},
        {QStringLiteral("ir"), 6},
        {QStringLiteral("pmt"), -100},
        {QStringLiteral("npp"), 12},
        {QStringLiteral("fv"), 0},
    };
    // Everything except the missing quantity is set, even the one to be calculated, so the missing
    // one is the only possible reason for the exception.
    for (auto it = setters.constBegin(); it != setters.constEnd(); ++it) {
        if (it.key() != missing) {
            it.value()(values.value(it.key()));
        }
    }
    const QMap<QString, std::function<double()>> calculations = {
        {QStringLiteral("numPayments"),
         [&]() {
             return calc.numPayments();
         }},
        {QStringLiteral("payment"),
         [&]() {
             return calc.payment();
         }},
        {QStringLiteral("presentValue"),
         [&]() {
             return calc.presentValue();
         }},
        {QStringLiteral("futureValue"),
         [&]() {
             return calc.futureValue();
         }},
    };

    // Taken after the setters ran, so it also holds the old value of the quantity to be
    // calculated, which a failed calculation must not overwrite.
    const auto before = QList<double>{calc.npp(), calc.ir(), calc.pv(), calc.pmt(), calc.fv()};
    try {
        calculations.value(calculation)();
        QFAIL("no exception");
    } catch (const CorvaniException &e) {
        // Only the start is compared, so what() may carry more text after the message.
        QVERIFY2(QString::fromLocal8Bit(e.what()).startsWith(message), e.what());
    }
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QList<double>{calc.npp(), calc.ir(), calc.pv(), calc.pmt(), calc.fv()}), before);
}

void CorvaniFinancialCalculatorTest::failedCalculationLaterSucceeds()
{
    Calculator calc;
    calc.setPv(100000);
    calc.setIr(6);
    try {
        // Throws because npp and fv are not set yet. The pv and ir set above stay known: the last
        // calculation succeeds without setting them again.
        calc.payment();
        QFAIL("no exception");
    } catch (const CorvaniException &) {
    }
    // A failed calculation marks nothing known: presentValue still lacks pmt.
    calc.setNpp(360);
    try {
        calc.presentValue();
        QFAIL("no exception");
    } catch (const CorvaniException &) {
    }
    calc.setFv(0);
    QCOMPARE(calc.payment(), -599.55);
}

void CorvaniFinancialCalculatorTest::unroundableResultsKeptAsTheyAre()
{
    // 100 x the payment does not fit 64 bits: the payment comes back unrounded.
    Calculator huge;
    huge.setPv(1e20);
    huge.setIr(6);
    huge.setNpp(360);
    huge.setFv(0);
    const double i = 0.005;
    const double c = std::pow(1 + i, 360.0);
    // The same annuity formula without rounding. The payment is about 6e17, so in cents about
    // 6e19, while a signed 64-bit integer ends near 9.2e18.
    const double exact = -(1e20 * c) / ((1 / i) * (c - 1));
    QCOMPARE(huge.payment(), exact);

    // No periods: a division by zero, kept as the infinity it gives.
    Calculator none;
    none.setPv(1000);
    none.setIr(6);
    none.setNpp(0);
    none.setFv(0);
    // With npp 0 the growth factor is 1, so the divisor, which contains factor - 1, is zero. The
    // loan is positive, which makes the infinity negative.
    const double pmt = none.payment();
    QVERIFY(std::isinf(pmt));
    QVERIFY(pmt < 0);

    // A precision beyond what doubles can scale to rounds nothing.
    Calculator precise;
    // 10^400 is above the largest double, about 1.8e308, so the scale factor itself would be
    // infinite.
    precise.setPrec(400);
    precise.setPv(0);
    precise.setIr(6);
    precise.setNpp(12);
    precise.setPmt(-1000);
    const double fv = precise.futureValue();
    QVERIFY(std::fabs(fv - 12335.56) < 0.01);
    // The unrounded value is about 12335.5624, so a result rounded to cents would be caught here.
    QVERIFY(fv != 12335.56);

    // Undefined results are stored as they are.
    Calculator undefined;
    undefined.setPv(0);
    undefined.setFv(0);
    undefined.setPmt(0);
    undefined.setNpp(12);
    // With no payments the rate follows from the ratio of fv to pv, and 0 / 0 is not a number.
    QVERIFY(std::isnan(undefined.interestRate()));
}

void CorvaniFinancialCalculatorTest::rateSearchThatNeverSettlesEnds()
{
    // Payments of the same sign as the loan: no rate balances them, and
    // the search wanders without settling.
    LogCatcher log;
    double rate = 0;
    // The check is that the search ends at all; without a limit on its steps it could run forever.
    // The rate it returns has no meaning here and is not compared.
    QVERIFY_FINISHES_WITHIN(10000, [&rate]() {
        Calculator calc;
        calc.setPv(1000);
        calc.setPmt(100);
        calc.setNpp(12);
        calc.setFv(0);
        rate = calc.interestRate();
    });
    Q_UNUSED(rate)
    QVERIFY(log.contains(QStringLiteral("did not settle")));
}

QTEST_GUILESS_MAIN(CorvaniFinancialCalculatorTest)

#include "corvanifinancialcalculatortest.moc"
