// The money type: exact values, rounding, text forms and formatting.

#include "corvanimoney.h"
#include "corvaniexception.h"

#include "logcatcher.h"

#include <QRandomGenerator>
#include <QTest>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

using SignPosition = eCorvani::Money::signPosition;
// Needed because the enumeration is used as a column type in the test data.
Q_DECLARE_METATYPE(SignPosition)

class CorvaniMoneyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void integerConstructors_data();
    void integerConstructors();
    void zeroDenominatorThrows();
    void constants();
    void isAutoCalc();
    void textConstructor_data();
    void textConstructor();
    void textConstructorRejects_data();
    void textConstructorRejects();
    void textConstructorUsesDecimalSeparator();
    void doubleConstructor_data();
    void doubleConstructor();

    void arithmetic();
    void operandsStayUnchanged();
    void divisionByZeroThrows();
    void signTests_data();
    void signTests();
    void toDouble();

    void convert_data();
    void convert();
    void convertRejectsDenominators_data();
    void convertRejectsDenominators();
    void reduce();
    void hasFraction_data();
    void hasFraction();

    void formatMoney_data();
    void formatMoney();
    void formatSignPositions_data();
    void formatSignPositions();
    void formatSeparatorSettings();
    void formatByDenominator();
    void formatRoundsLikeConvert();
    void formattedTextReadsBack_data();
    void formattedTextReadsBack();

    void denomToPrec_data();
    void denomToPrec();
    void precToDenom_data();
    void precToDenom();

    void variant();
};

namespace
{
// Goes through the text constructor, so it depends on that being right. Text with a slash is read
// as a fraction, other text such as "-5" as a decimal number that follows the current decimal
// separator.
CorvaniMoney money(const char *text)
{
    return CorvaniMoney(QString::fromLatin1(text));
}

// Returns an empty string if nothing was thrown, so a check for the start of a message then fails.
// Exceptions of other types are not caught here and pass through to the caller.
QString exceptionText(const std::function<void()> &code)
{
    try {
        code();
    } catch (const CorvaniException &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return QString();
}
}

void CorvaniMoneyTest::cleanup()
{
    // The format settings are static and shared by the whole process. Putting them back after each
    // test and data row lets a test change them freely, even if it stops at a failed check.
    CorvaniMoney::setThousandSeparator(QLatin1Char(','));
    CorvaniMoney::setDecimalSeparator(QLatin1Char('.'));
    CorvaniMoney::setNegativeMonetarySignPosition(SignPosition::SignBeforeAmount);
    CorvaniMoney::setPositiveMonetarySignPosition(SignPosition::SignBeforeAmount);
    CorvaniMoney::setNegativePrefixCurrencySymbol(false);
    CorvaniMoney::setPositivePrefixCurrencySymbol(false);
}

void CorvaniMoneyTest::integerConstructors_data()
{
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("default is zero") << CorvaniMoney() << QStringLiteral("0/1");
    QTest::newRow("int whole") << CorvaniMoney(5, 1) << QStringLiteral("5/1");
    // toString() gives the reduced fraction: 150 and 100 share the factor 50, which leaves 3/2.
    QTest::newRow("int reduced") << CorvaniMoney(150, 100) << QStringLiteral("3/2");
    QTest::newRow("int negative") << CorvaniMoney(-3, 2) << QStringLiteral("-3/2");
    // Zero has a single form, 0/1, whatever the denominator was.
    QTest::newRow("int zero over 100") << CorvaniMoney(0, 100) << QStringLiteral("0/1");
    // The suffixes L and LL select the overloads for long and long long, which have to reduce just
    // as the one for int does.
    QTest::newRow("long reduced") << CorvaniMoney(150L, 100) << QStringLiteral("3/2");
    QTest::newRow("long long reduced") << CorvaniMoney(-150LL, 100) << QStringLiteral("-3/2");
    QTest::newRow("long long largest") << CorvaniMoney(std::numeric_limits<long long>::max(), 1) << QStringLiteral("9223372036854775807/1");
    // The smallest value has no positive counterpart in 64 bits, so code that negated it to handle
    // the sign would overflow.
    QTest::newRow("long long smallest") << CorvaniMoney(std::numeric_limits<long long>::min(), 1) << QStringLiteral("-9223372036854775808/1");
    // Above 2147483647, the largest 32-bit int. Passed on as a signed number, the denominator
    // would turn negative.
    QTest::newRow("unsigned denominator above int") << CorvaniMoney(1, 4000000000u) << QStringLiteral("1/4000000000");
}

void CorvaniMoneyTest::integerConstructors()
{
    QFETCH(CorvaniMoney, value);
    QFETCH(QString, text);
    // Comparing the text checks the reduced form and the place of the sign, not just the amount.
    QCOMPARE(value.toString(), text);
}

void CorvaniMoneyTest::zeroDenominatorThrows()
{
    // Just the start of the message is compared, so whatever follows it may vary. The int, long
    // and long long overloads must refuse 0 with the same words.
    const QString expected = QStringLiteral("Denominator 0 not allowed! ");
    QVERIFY(exceptionText([] {
                CorvaniMoney(5, 0);
            }).startsWith(expected));
    QVERIFY(exceptionText([] {
                CorvaniMoney(5L, 0);
            }).startsWith(expected));
    QVERIFY(exceptionText([] {
                CorvaniMoney(5LL, 0);
            }).startsWith(expected));
}

void CorvaniMoneyTest::constants()
{
    QCOMPARE(CorvaniMoney::ONE.toString(), QStringLiteral("1/1"));
    QCOMPARE(CorvaniMoney::MINUS_ONE.toString(), QStringLiteral("-1/1"));
    // 2^63 - 1 ends in 7, so it shares no factor with 100 and the fraction stays unreduced.
    QCOMPARE(CorvaniMoney::maxValue.toString(), QStringLiteral("9223372036854775807/100"));
    // Compared as a value, since the text would be the reduced form: 2^63 and 100 share the factor
    // 4, which gives -2305843009213693952/25.
    QCOMPARE(CorvaniMoney::minValue, CorvaniMoney(std::numeric_limits<long long>::min(), 100));
    QCOMPARE(CorvaniMoney::minValue * CorvaniMoney(100, 1), CorvaniMoney(std::numeric_limits<long long>::min(), 1));
    QCOMPARE(CorvaniMoney::autoCalc.toString(), QStringLiteral("-9223372036854775807/100"));
    // The marker value is one hundredth above the smallest value, so the two must be told apart
    // exactly. A double could not hold the difference.
    QCOMPARE(CorvaniMoney::autoCalc - CorvaniMoney::minValue, CorvaniMoney(1, 100));
}

void CorvaniMoneyTest::isAutoCalc()
{
    QVERIFY(CorvaniMoney::autoCalc.isAutoCalc());
    // The test goes by value: a result that happens to equal the marker counts as the marker,
    // however it was computed.
    QVERIFY((-CorvaniMoney::maxValue).isAutoCalc());
    QVERIFY(!CorvaniMoney::minValue.isAutoCalc());
    QVERIFY(!CorvaniMoney::maxValue.isAutoCalc());
    QVERIFY(!CorvaniMoney().isAutoCalc());
}

void CorvaniMoneyTest::textConstructor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // Empty text is a valid way to write zero, and textConstructor() checks that it causes no
    // warning.
    QTest::newRow("empty") << QString() << QStringLiteral("0/1");
    QTest::newRow("fraction") << QStringLiteral("3/2") << QStringLiteral("3/2");
    QTest::newRow("negative fraction") << QStringLiteral("-3/2") << QStringLiteral("-3/2");
    QTest::newRow("plus sign") << QStringLiteral("+3/2") << QStringLiteral("3/2");
    QTest::newRow("unreduced") << QStringLiteral("150/100") << QStringLiteral("3/2");
    QTest::newRow("whole") << QStringLiteral("5/1") << QStringLiteral("5/1");
    QTest::newRow("zero numerator") << QStringLiteral("0/7") << QStringLiteral("0/1");
    QTest::newRow("blanks around") << QStringLiteral("  5/4 ") << QStringLiteral("5/4");
    // 5/10 gives 1/2. Read as octal, 010 would be 8 and the result 5/8.
    QTest::newRow("leading zeros are decimal") << QStringLiteral("05/010") << QStringLiteral("1/2");
    // A whole number and a fraction are added: 8 + 5/16 = 133/16.
    QTest::newRow("price form") << QStringLiteral("8 5/16") << QStringLiteral("133/16");
    // The sign covers both parts: -(8 + 5/16) = -133/16, not -8 + 5/16 = -123/16.
    QTest::newRow("negative price form") << QStringLiteral("-8 5/16") << QStringLiteral("-133/16");
    QTest::newRow("beyond 64 bits") << QStringLiteral("123456789012345678901234567891/7") << QStringLiteral("123456789012345678901234567891/7");
    QTest::newRow("decimal") << QStringLiteral("1.23") << QStringLiteral("123/100");
    QTest::newRow("decimal negative") << QStringLiteral("-1.5") << QStringLiteral("-3/2");
    // Parentheses mean a negative amount, which matches one of the sign positions that
    // formatMoney() can write.
    QTest::newRow("parentheses") << QStringLiteral("(4.00)") << QStringLiteral("-4/1");
    // In the decimal form the currency sign and the grouping commas are skipped: 1234.50 =
    // 123450/100 = 2469/2.
    QTest::newRow("currency and grouping") << QStringLiteral("$1,234.50") << QStringLiteral("2469/2");
    QTest::newRow("trailing minus") << QStringLiteral("12-") << QStringLiteral("-12/1");
    // Text without digits is quietly zero in the decimal form, whereas a malformed fraction is
    // zero with a warning.
    QTest::newRow("no digits") << QStringLiteral("abc") << QStringLiteral("0/1");
}

void CorvaniMoneyTest::textConstructor()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    // Must exist before the value is built, or a warning from the constructor would be missed.
    LogCatcher log;
    QCOMPARE(CorvaniMoney(text).toString(), value);
    QVERIFY(log.warnings().isEmpty());
}

void CorvaniMoneyTest::textConstructorRejects_data()
{
    QTest::addColumn<QString>("text");

    // Each of these used to kill the process or throw a foreign exception.
    QTest::newRow("zero denominator") << QStringLiteral("5/0");
    QTest::newRow("zero denominator, negative") << QStringLiteral("-5/00");
    QTest::newRow("price form, zero denominator") << QStringLiteral("8 5/0");
    // Once there is a slash, extra text is refused, although the decimal form skips a currency
    // sign.
    QTest::newRow("trailing currency") << QStringLiteral("5/1 EUR");
    QTest::newRow("trailing letter") << QStringLiteral("3/4x");
    QTest::newRow("two slashes") << QStringLiteral("1/2/3");
    QTest::newRow("trailing slash") << QStringLiteral("5/3/");
    // Both parts of a fraction must be whole numbers, so even a lone decimal point at the end is
    // refused.
    QTest::newRow("decimal denominator") << QStringLiteral("5/3.");
    QTest::newRow("price form with trailing text") << QStringLiteral("1 1/2x");
    // Unicode counts these characters as digits, but they are not 0 to 9. A general digit test
    // would let them through to the number parser.
    QTest::newRow("non-ASCII digits") << QStringLiteral("\u0663/\u0664");
    QTest::newRow("no numerator") << QStringLiteral("/3");
    QTest::newRow("no denominator") << QStringLiteral("5/");
    // A sign may stand in front of the numerator only.
    QTest::newRow("signed denominator") << QStringLiteral("5/-3");
}

void CorvaniMoneyTest::textConstructorRejects()
{
    QFETCH(QString, text);
    LogCatcher log;
    CorvaniMoney value;
    try {
        value = CorvaniMoney(text);
    } catch (...) {
        // Catches exceptions of whatever type, so one from a library below is reported here with a
        // clear message. QFAIL also leaves the function, and the checks after it are skipped.
        QFAIL("an exception left the text constructor");
    }
    QVERIFY(value.isZero());
    // Zero alone could be a valid amount. The single warning that quotes the text is what tells a
    // rejected one apart.
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().contains(text));
}

void CorvaniMoneyTest::textConstructorUsesDecimalSeparator()
{
    CorvaniMoney::setDecimalSeparator(QLatin1Char(','));
    // With the comma as decimal separator the point is skipped as grouping: 1234.5 = 2469/2.
    QCOMPARE(money("1.234,5").toString(), QStringLiteral("2469/2"));
    // The fraction form does not depend on the separator, so values stored that way read the same
    // under other settings.
    QCOMPARE(money("-3/2").toString(), QStringLiteral("-3/2"));
}

void CorvaniMoneyTest::doubleConstructor_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<unsigned int>("denominator");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("warns");

    QTest::newRow("minus one") << -1.0 << 100u << QStringLiteral("-1/1") << false;
    // 0.01 has no exact binary form. Rounding to hundredths turns the nearby double into exactly
    // 1/100.
    QTest::newRow("hundredth") << 0.01 << 100u << QStringLiteral("1/100") << false;
    QTest::newRow("tenth") << 0.1 << 100u << QStringLiteral("1/10") << false;
    // 250.4 hundredths become 250, and 250/100 reduces to 5/2.
    QTest::newRow("rounded to denominator") << 2.504 << 100u << QStringLiteral("5/2") << false;
    // Infinities and NaN have no fraction. They become zero with one warning instead of an
    // exception.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 100u << QStringLiteral("0/1") << true;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 100u << QStringLiteral("0/1") << true;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 100u << QStringLiteral("0/1") << true;
}

void CorvaniMoneyTest::doubleConstructor()
{
    QFETCH(double, amount);
    QFETCH(unsigned int, denominator);
    QFETCH(QString, value);
    QFETCH(bool, warns);
    LogCatcher log;
    QCOMPARE(CorvaniMoney(amount, denominator).toString(), value);
    QCOMPARE(log.warnings().size(), warns ? 1 : 0);
}

void CorvaniMoneyTest::arithmetic()
{
    const CorvaniMoney third(1, 3);
    const CorvaniMoney sixth(1, 6);
    QCOMPARE((third + sixth).toString(), QStringLiteral("1/2"));
    QCOMPARE((sixth - third).toString(), QStringLiteral("-1/6"));
    QCOMPARE((third * sixth).toString(), QStringLiteral("1/18"));
    QCOMPARE((third / sixth).toString(), QStringLiteral("2/1"));
    QCOMPARE((-third).toString(), QStringLiteral("-1/3"));
    QCOMPARE((-third).abs(), third);
    QCOMPARE(third.abs(), third);

    // One object goes through the compound operators in turn: 1/2 + 1/3 = 5/6, less 1/6 is 2/3,
    // times 3 is 2, divided by 4 is 1/2 again.
    CorvaniMoney running(1, 2);
    running += third;
    QCOMPARE(running, CorvaniMoney(5, 6));
    running -= sixth;
    QCOMPARE(running, CorvaniMoney(2, 3));
    running *= CorvaniMoney(3, 1);
    QCOMPARE(running, CorvaniMoney(2, 1));
    running /= CorvaniMoney(4, 1);
    QCOMPARE(running, CorvaniMoney(1, 2));
    ((running += third) += third) -= CorvaniMoney(2, 3);
    // The chain adds 1/3 twice and takes 2/3 away, ending at 1/2. That works only if the operators
    // return the object itself: with copies, the later steps would be lost.
    QCOMPARE(running, CorvaniMoney(1, 2));

    QVERIFY(CorvaniMoney(1, 2) == CorvaniMoney(50, 100));
    QVERIFY(CorvaniMoney(1, 3) < CorvaniMoney(1, 2));
    QVERIFY(CorvaniMoney(-1, 2) <= CorvaniMoney(-1, 2));
    QVERIFY(CorvaniMoney(2, 1) > CorvaniMoney(3, 2));
    QVERIFY(CorvaniMoney(2, 1) != CorvaniMoney(3, 2));

    // Beyond 64 bits nothing is lost.
    const CorvaniMoney big = CorvaniMoney::maxValue * CorvaniMoney::maxValue;
    // The square of the largest value has about 126 bits in its numerator. Dividing it again must
    // give back the exact start value.
    QCOMPARE(big / CorvaniMoney::maxValue, CorvaniMoney::maxValue);
}

void CorvaniMoneyTest::operandsStayUnchanged()
{
    const CorvaniMoney a(7, 3);
    CorvaniMoney b(2, 5);
    // Taken before b changes. If the two shared their data without separating on a write, the
    // addition to b would show up here.
    const CorvaniMoney copy = b;
    const CorvaniMoney sum = a + b;
    b += a;
    QCOMPARE(a, CorvaniMoney(7, 3));
    QCOMPARE(copy, CorvaniMoney(2, 5));
    // Both ways of adding reach the same value, 7/3 + 2/5 = 41/15.
    QCOMPARE(sum, b);
}

void CorvaniMoneyTest::divisionByZeroThrows()
{
    QVERIFY(exceptionText([] {
                (CorvaniMoney(1, 1) / CorvaniMoney()).toString();
            }).startsWith(QStringLiteral("Division by zero ")));
    CorvaniMoney value(3, 1);
    // 0/5 is zero as well: the check must look at the value of the divisor, not at how it was
    // written.
    QVERIFY_EXCEPTION_THROWN(value /= CorvaniMoney(0, 5), CorvaniException);
    // The divisor is checked before anything is stored, so a failed division leaves the left side
    // as it was.
    QCOMPARE(value, CorvaniMoney(3, 1));
}

void CorvaniMoneyTest::signTests_data()
{
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<bool>("positive");
    QTest::addColumn<bool>("zero");

    // A thousandth is less than a cent. The sign comes from the exact value, not from one rounded
    // to two digits.
    QTest::newRow("negative") << CorvaniMoney(-1, 1000) << true << false << false;
    QTest::newRow("zero") << CorvaniMoney() << false << false << true;
    // There is no negative zero, unlike with double.
    QTest::newRow("negated zero") << -CorvaniMoney() << false << false << true;
    QTest::newRow("positive") << CorvaniMoney(1, 1000) << false << true << false;
}

void CorvaniMoneyTest::signTests()
{
    QFETCH(CorvaniMoney, value);
    QFETCH(bool, negative);
    QFETCH(bool, positive);
    QFETCH(bool, zero);
    QCOMPARE(value.isNegative(), negative);
    QCOMPARE(value.isPositive(), positive);
    QCOMPARE(value.isZero(), zero);
}

void CorvaniMoneyTest::toDouble()
{
    QCOMPARE(CorvaniMoney(-3, 2).toDouble(), -1.5);
    QCOMPARE(CorvaniMoney(1, 3).toDouble(), 1.0 / 3.0);
    // The smallest int cannot be negated within 32 bits, so the sign has to survive the conversion
    // without that step.
    QCOMPARE(CorvaniMoney(std::numeric_limits<int>::min(), 1).toDouble(), -2147483648.0);
}

void CorvaniMoneyTest::convert_data()
{
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<qlonglong>("denominator");
    // Carried as an int and cast back in convert(), since no meta type is declared here for the
    // rounding enumeration.
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("result");

    const int round = AlkValue::RoundRound;
    // 123.5 hundredths lie halfway between 123 and 124. The even one wins: 124/100 = 31/25.
    QTest::newRow("1.235 to even") << money("1235/1000") << 100LL << round << QStringLiteral("31/25");
    // 124.5 hundredths also go to the even 124, this time downwards. Together with the row above,
    // this tells half-to-even from half-up.
    QTest::newRow("1.245 to even") << money("1245/1000") << 100LL << round << QStringLiteral("31/25");
    QTest::newRow("-1.245 to even") << money("-1245/1000") << 100LL << round << QStringLiteral("-31/25");
    // 123.6 hundredths round to 124. The expected text is itself read as a value, so 62/50 stands
    // for 31/25.
    QTest::newRow("1.236 up") << money("1236/1000") << 100LL << round << QStringLiteral("62/50");
    QTest::newRow("2.5 to 2") << money("5/2") << 1LL << round << QStringLiteral("2/1");
    QTest::newRow("3.5 to 4") << money("7/2") << 1LL << round << QStringLiteral("4/1");
    // Zero counts as even, so -0.5 goes to 0 and loses its sign.
    QTest::newRow("-0.5 to 0") << money("-1/2") << 1LL << round << QStringLiteral("0/1");
    QTest::newRow("already exact") << money("3/4") << 100LL << round << QStringLiteral("3/4");
    // Truncating drops the 0.99, where rounding would give 2.
    QTest::newRow("truncate") << money("199/100") << 1LL << int(AlkValue::RoundTruncate) << QStringLiteral("1/1");
    // 2147483647 / 3 = 715827882.33, which rounds down. This is the last denominator that fits
    // into a signed 32-bit int.
    QTest::newRow("largest int denominator") << money("1/3") << 2147483647LL << round << QStringLiteral("715827882/2147483647");
    // A denominator beyond 32 bits is honoured, never cut to its low bits.
    QTest::newRow("10^12") << money("1/3") << 1000000000000LL << round << QStringLiteral("333333333333/1000000000000");
    QTest::newRow("2^32 + 100") << money("1/2") << 4294967396LL << round << QStringLiteral("1/2");
    // Two thirds of 10^18 end in .67 and round up, hence the final 7. A detour through double,
    // with its 15 to 17 digits, would lose this.
    QTest::newRow("10^18") << money("2/3") << 1000000000000000000LL << round << QStringLiteral("666666666666666667/1000000000000000000");
}

void CorvaniMoneyTest::convert()
{
    QFETCH(CorvaniMoney, value);
    QFETCH(qlonglong, denominator);
    QFETCH(int, method);
    QFETCH(QString, result);
    QCOMPARE(value.convert(denominator, static_cast<AlkValue::RoundingMethod>(method)), money(result.toLatin1().constData()));
    // Equal values could still have different texts, so the reduced form is compared as well.
    QCOMPARE(value.convert(denominator, static_cast<AlkValue::RoundingMethod>(method)).toString(), money(result.toLatin1().constData()).toString());
}

void CorvaniMoneyTest::convertRejectsDenominators_data()
{
    QTest::addColumn<qlonglong>("denominator");
    QTest::newRow("zero") << 0LL;
    QTest::newRow("negative") << -100LL;
    QTest::newRow("negative beyond 32 bits") << -4294967396LL;
}

void CorvaniMoneyTest::convertRejectsDenominators()
{
    QFETCH(qlonglong, denominator);
    const QString text = exceptionText([denominator] {
        CorvaniMoney(1, 3).convert(denominator);
    });
    // The number in the message must be the full one, not its low 32 bits. The text is printed on
    // failure to show what came instead.
    QVERIFY2(text.startsWith(QStringLiteral("Denominator %1 not allowed! ").arg(denominator)), qPrintable(text));
}

void CorvaniMoneyTest::hasFraction_data()
{
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<qlonglong>("denominator");
    QTest::addColumn<bool>("expected");

    QTest::newRow("cents in cents") << money("123/100") << 100LL << true;
    // The denominators need not match: 1/4 = 25/100, so cents can hold it exactly.
    QTest::newRow("quarter in cents") << money("1/4") << 100LL << true;
    QTest::newRow("third in cents") << money("1/3") << 100LL << false;
    // 1.235 is 123.5 hundredths, which is not a whole number of cents.
    QTest::newRow("tenths of a cent") << money("1235/1000") << 100LL << false;
    // A twentieth is five hundredths, so a single cent cannot be written in twentieths.
    QTest::newRow("cents in a coarser fraction") << money("1/100") << 20LL << false;
    QTest::newRow("whole in whole") << money("5/1") << 1LL << true;
    QTest::newRow("half in whole") << money("5/2") << 1LL << false;
    QTest::newRow("zero") << CorvaniMoney() << 100LL << true;
    QTest::newRow("negative") << money("-7/20") << 100LL << true;
    // The denominators are 2^40 and 2^41, and 1/2^40 = 2/2^41. The low 32 bits of both are zero,
    // so cutting them off would leave a denominator of 0.
    QTest::newRow("beyond 32 bits") << money("1/1099511627776") << 2199023255552LL << true;
    // Denominators of zero or below give a plain no, where convert() throws. The loop-free check
    // in hasFraction() leaves them out of the comparison with convert() for that reason.
    QTest::newRow("zero denominator") << money("1/2") << 0LL << false;
    QTest::newRow("negative denominator") << money("1/2") << -100LL << false;
}

void CorvaniMoneyTest::hasFraction()
{
    QFETCH(CorvaniMoney, value);
    QFETCH(qlonglong, denominator);
    QFETCH(bool, expected);

    QCOMPARE(value.hasFraction(denominator), expected);
    // What it promises: rounding to the fraction gives the value back as
    // it is, text included.
    if (denominator > 0) {
        QCOMPARE(value.convert(denominator).reduce().toString() == value.toString(), expected);
    }
}

void CorvaniMoneyTest::reduce()
{
    const CorvaniMoney value = CorvaniMoney(6, 8).reduce();
    QCOMPARE(value.toString(), QStringLiteral("3/4"));
}

void CorvaniMoneyTest::formatMoney_data()
{
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("prec");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("text");

    const QString none;
    QTest::newRow("grouped millions") << money("1234567891/1000") << none << 2 << true << QStringLiteral("1,234,567.89");
    QTest::newRow("negative with currency") << money("-5") << QStringLiteral("EUR") << 2 << true << QStringLiteral("-5.00 EUR");
    // -0.006 rounds away from zero to -0.01, so the sign stays.
    QTest::newRow("rounds away to -0.01") << money("-6/1000") << none << 2 << true << QStringLiteral("-0.01");
    // -0.004 rounds to zero. The sign has to be decided after rounding, or this would read -0.00.
    QTest::newRow("rounds to zero, no sign") << money("-4/1000") << none << 2 << true << QStringLiteral("0.00");
    QTest::newRow("1.236") << money("1236/1000") << none << 2 << true << QStringLiteral("1.24");
    // Rounding the fraction 0.996 to two digits overflows into the whole part: 1.996 becomes 2.00,
    // not 1.100 or 1.00.
    QTest::newRow("1.996 carries") << money("1996/1000") << none << 2 << true << QStringLiteral("2.00");
    QTest::newRow("1.235 to even") << money("1235/1000") << none << 2 << true << QStringLiteral("1.24");
    QTest::newRow("1.245 to even") << money("1245/1000") << none << 2 << true << QStringLiteral("1.24");
    QTest::newRow("999999") << money("999999") << none << 2 << true << QStringLiteral("999,999.00");
    QTest::newRow("1000 grouped") << money("1000") << none << 2 << true << QStringLiteral("1,000.00");
    QTest::newRow("1000 ungrouped") << money("1000") << none << 2 << false << QStringLiteral("1000.00");
    // Exactly three digits form one full group, and no separator may appear in front of it.
    QTest::newRow("100 has no separator") << money("100") << none << 2 << true << QStringLiteral("100.00");
    // The carry from rounding adds a digit, so the grouping has to be done after it.
    QTest::newRow("999.996 carries into group") << money("999996/1000") << none << 2 << true << QStringLiteral("1,000.00");
    QTest::newRow("zero") << CorvaniMoney() << none << 2 << true << QStringLiteral("0.00");
    // Also half to even, like convert(): 2.5 goes to 2, while 3.5 in the next row goes to 4.
    QTest::newRow("prec 0 half to even") << money("5/2") << none << 0 << true << QStringLiteral("2");
    QTest::newRow("prec 0 odd half up") << money("7/2") << none << 0 << true << QStringLiteral("4");
    QTest::newRow("prec 4") << money("1/8") << none << 4 << true << QStringLiteral("0.1250");
    QTest::newRow("prec -1 whole") << money("7") << none << -1 << true << QStringLiteral("7");
    // -1 asks for as many decimals as the value needs, without trailing zeros and with nine at the
    // most, as the rows for thirds show.
    QTest::newRow("prec -1 eighth") << money("1/8") << none << -1 << true << QStringLiteral("0.125");
    QTest::newRow("prec -1 two thirds") << money("2/3") << none << -1 << true << QStringLiteral("0.666666667");
    QTest::newRow("prec -1 one third") << money("1/3") << none << -1 << true << QStringLiteral("0.333333333");
    QTest::newRow("prec -1 2.5") << money("5/2") << none << -1 << true << QStringLiteral("2.5");
    QTest::newRow("prec -1 negative") << money("-5/2") << none << -1 << true << QStringLiteral("-2.5");
    // Below -1 no fraction is shown, and 2.5 rounds to 2 just as with precision 0.
    QTest::newRow("prec -2 shows no fraction") << money("5/2") << none << -2 << true << QStringLiteral("2");
    QTest::newRow("prec 9") << money("2/3") << none << 9 << true << QStringLiteral("0.666666667");
    // The value is rounded at nine decimals and the remaining places are filled with zeros, so
    // more digits do not mean more accuracy.
    QTest::newRow("prec 12 rounds at nine") << money("2/3") << none << 12 << true << QStringLiteral("0.666666667000");
    QTest::newRow("beyond 64 bits") << money("123456789012345678901234567890/1") << none << 2 << true
                                    << QStringLiteral("123,456,789,012,345,678,901,234,567,890.00");
    QTest::newRow("largest value") << CorvaniMoney::maxValue << none << 2 << true << QStringLiteral("92,233,720,368,547,758.07");
    // The numerator is -2^63, whose absolute value does not fit into 64 bits. The digits have to
    // be formed in a wider type.
    QTest::newRow("smallest value") << CorvaniMoney::minValue << none << 2 << true << QStringLiteral("-92,233,720,368,547,758.08");
    QTest::newRow("positive with currency") << money("12") << QStringLiteral("USD") << 2 << true << QStringLiteral("12.00 USD");
}

void CorvaniMoneyTest::formatMoney()
{
    QFETCH(CorvaniMoney, value);
    QFETCH(QString, currency);
    QFETCH(int, prec);
    QFETCH(bool, group);
    QFETCH(QString, text);
    QCOMPARE(value.formatMoney(currency, prec, group), text);
}

void CorvaniMoneyTest::formatSignPositions_data()
{
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<SignPosition>("position");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QString>("text");

    const CorvaniMoney minus5 = money("-5");
    const CorvaniMoney plus5 = money("5");
    const QString eur = QStringLiteral("EUR");
    const QString none;
    QTest::newRow("- parentheses, currency after") << minus5 << QStringLiteral("USD") << SignPosition::Parentheses << false << QStringLiteral("(5.00) USD");
    QTest::newRow("- parentheses, currency before") << minus5 << eur << SignPosition::Parentheses << true << QStringLiteral("EUR (5.00)");
    QTest::newRow("- before amount") << minus5 << eur << SignPosition::SignBeforeAmount << false << QStringLiteral("-5.00 EUR");
    QTest::newRow("- before amount, prefix") << minus5 << eur << SignPosition::SignBeforeAmount << true << QStringLiteral("EUR -5.00");
    QTest::newRow("- after amount") << minus5 << eur << SignPosition::SignAfterAmount << false << QStringLiteral("5.00- EUR");
    QTest::newRow("- before currency, prefix") << minus5 << eur << SignPosition::SignBeforeCurrency << true << QStringLiteral("-EUR 5.00");
    // Without the prefix setting the currency comes last, and the sign goes with it: it stands
    // between the amount and the currency.
    QTest::newRow("- before currency") << minus5 << eur << SignPosition::SignBeforeCurrency << false << QStringLiteral("5.00 -EUR");
    QTest::newRow("- after currency") << minus5 << eur << SignPosition::SignAfterCurrency << false << QStringLiteral("5.00 EUR-");
    QTest::newRow("- after currency, prefix") << minus5 << eur << SignPosition::SignAfterCurrency << true << QStringLiteral("EUR- 5.00");
    // Without a currency the sign takes its place, still set apart from the amount by a blank.
    QTest::newRow("- after currency, no currency") << minus5 << none << SignPosition::SignAfterCurrency << false << QStringLiteral("5.00 -");
    QTest::newRow("- before currency, no currency, prefix") << minus5 << none << SignPosition::SignBeforeCurrency << true << QStringLiteral("- 5.00");
    QTest::newRow("- parentheses, no currency") << minus5 << none << SignPosition::Parentheses << false << QStringLiteral("(5.00)");
    // A number outside the enumeration is accepted, and the minus sign is then simply not written.
    QTest::newRow("- unknown position shows no sign") << minus5 << eur << static_cast<SignPosition>(7) << false << QStringLiteral("5.00 EUR");
    // The parentheses are used for a positive amount too, if its own setting asks for them. Such a
    // text would read back as negative.
    QTest::newRow("+ parentheses") << plus5 << none << SignPosition::Parentheses << false << QStringLiteral("(5.00)");
    // A plus sign is not written, so for positive amounts the sign position shows only as
    // parentheses.
    QTest::newRow("+ after currency") << plus5 << eur << SignPosition::SignAfterCurrency << true << QStringLiteral("EUR 5.00");
    QTest::newRow("+ before amount") << plus5 << eur << SignPosition::SignBeforeAmount << false << QStringLiteral("5.00 EUR");
}

void CorvaniMoneyTest::formatSignPositions()
{
    QFETCH(CorvaniMoney, value);
    QFETCH(QString, currency);
    QFETCH(SignPosition, position);
    QFETCH(bool, prefix);
    QFETCH(QString, text);

    // Only the settings of the value's own sign may matter: set the other
    // sign's settings to something that would show.
    if (value.isNegative()) {
        CorvaniMoney::setNegativeMonetarySignPosition(position);
        CorvaniMoney::setNegativePrefixCurrencySymbol(prefix);
        // Parentheses and the opposite currency side are easy to spot in the result if the
        // settings of the wrong sign are used.
        CorvaniMoney::setPositiveMonetarySignPosition(SignPosition::Parentheses);
        CorvaniMoney::setPositivePrefixCurrencySymbol(!prefix);
    } else {
        CorvaniMoney::setPositiveMonetarySignPosition(position);
        CorvaniMoney::setPositivePrefixCurrencySymbol(prefix);
        CorvaniMoney::setNegativeMonetarySignPosition(SignPosition::Parentheses);
        CorvaniMoney::setNegativePrefixCurrencySymbol(!prefix);
    }
    QCOMPARE(value.formatMoney(currency, 2, true), text);
}

void CorvaniMoneyTest::formatSeparatorSettings()
{
    QCOMPARE(CorvaniMoney::thousandSeparator(), QChar(QLatin1Char(',')));
    QCOMPARE(CorvaniMoney::decimalSeparator(), QChar(QLatin1Char('.')));
    QCOMPARE(CorvaniMoney::negativeMonetarySignPosition(), SignPosition::SignBeforeAmount);
    QCOMPARE(CorvaniMoney::positiveMonetarySignPosition(), SignPosition::SignBeforeAmount);

    CorvaniMoney::setThousandSeparator(QLatin1Char(' '));
    // A blank stands for no separator: it is stored as a null character, which formatMoney()
    // leaves out even with grouping on.
    QVERIFY(CorvaniMoney::thousandSeparator().isNull());
    QCOMPARE(money("1234567").formatMoney(QString(), 2, true), QStringLiteral("1234567.00"));

    CorvaniMoney::setThousandSeparator(QLatin1Char('.'));
    CorvaniMoney::setDecimalSeparator(QLatin1Char(','));
    // 1234567/2 = 617283.5. The two separators have swapped roles and must not be mixed up.
    QCOMPARE(money("1234567/2").formatMoney(QString(), 2, true), QStringLiteral("617.283,50"));

    CorvaniMoney::setDecimalSeparator(QLatin1Char(' '));
    QVERIFY(CorvaniMoney::decimalSeparator().isNull());
    // With no decimal separator 12.50 is written as 1250: the decimals stay, and just the mark
    // between them is gone.
    QCOMPARE(money("25/2").formatMoney(QString(), 2, true), QStringLiteral("1250"));

    CorvaniMoney::setNegativeMonetarySignPosition(SignPosition::SignAfterAmount);
    QCOMPARE(CorvaniMoney::negativeMonetarySignPosition(), SignPosition::SignAfterAmount);
    CorvaniMoney::setPositiveMonetarySignPosition(SignPosition::Parentheses);
    QCOMPARE(CorvaniMoney::positiveMonetarySignPosition(), SignPosition::Parentheses);
}

void CorvaniMoneyTest::formatByDenominator()
{
    const CorvaniMoney value = money("12345678/1000");
    // The denominator is turned into a number of decimals, 100 into two, so 12345.678 shows as
    // 12,345.68.
    QCOMPARE(value.formatMoney(100, true), QStringLiteral("12,345.68"));
    QCOMPARE(value.formatMoney(100, false), QStringLiteral("12345.68"));
    QCOMPARE(value.formatMoney(1, true), QStringLiteral("12,346"));
    QCOMPARE(value.formatMoney(1000, true), QStringLiteral("12,345.678"));
    // 5 is no power of ten. One decimal is enough for fifths, and the value is rounded to tenths,
    // not to fifths.
    QCOMPARE(value.formatMoney(5, true), QStringLiteral("12,345.7"));
}

void CorvaniMoneyTest::formatRoundsLikeConvert()
{
    // formatMoney rounds on its own; it must agree with the rounding of
    // convert() on every value, signs and exact halves included.
    QRandomGenerator random(20240229);
    // The fixed seed produces the same 2000 values in each run, so a failure can be repeated.
    for (int i = 0; i < 2000; ++i) {
        const int numerator = static_cast<int>(random.bounded(-2000000, 2000000));
        // A third of the values are eighths, which often land on exact halves: 1/8 = 0.125 is one
        // at two decimals, 2/8 = 0.25 at one and 4/8 at none. Random denominators would seldom do
        // so.
        const unsigned int denominator = i % 3 == 0 ? 8 : static_cast<unsigned int>(random.bounded(1, 100000));
        const CorvaniMoney value(numerator, denominator);
        for (const int prec : {0, 1, 2, 3}) {
            const CorvaniMoney rounded = value.convert(CorvaniMoney::precToDenom(prec));
            // The right side is already rounded to this precision, so formatting it just writes it
            // out. A difference would come from the rounding inside formatMoney().
            QCOMPARE(value.formatMoney(QString(), prec, false), rounded.formatMoney(QString(), prec, false));
            // Reading the text back checks the digits themselves and not merely that both texts
            // agree.
            QCOMPARE(CorvaniMoney(value.formatMoney(QString(), prec, false)), rounded);
        }
    }
}

void CorvaniMoneyTest::formattedTextReadsBack_data()
{
    QTest::addColumn<SignPosition>("position");
    QTest::newRow("parentheses") << SignPosition::Parentheses;
    QTest::newRow("before amount") << SignPosition::SignBeforeAmount;
    QTest::newRow("after amount") << SignPosition::SignAfterAmount;
    QTest::newRow("before currency") << SignPosition::SignBeforeCurrency;
    QTest::newRow("after currency") << SignPosition::SignAfterCurrency;
}

void CorvaniMoneyTest::formattedTextReadsBack()
{
    QFETCH(SignPosition, position);
    // Only the negative position is changed. Positive amounts keep the plain form, since
    // parentheses around them would read back as negative.
    CorvaniMoney::setNegativeMonetarySignPosition(position);
    for (const char *text : {"-1234567/100", "1234567/100", "-1/100", "0/1"}) {
        const CorvaniMoney value = money(text);
        // The text contains grouping commas and a sign in varying places, such as (12,345.67) or
        // 12,345.67-, and the text constructor has to understand them.
        QCOMPARE(CorvaniMoney(value.formatMoney(QString(), 2, true)), value);
    }
}

void CorvaniMoneyTest::denomToPrec_data()
{
    QTest::addColumn<qlonglong>("denominator");
    QTest::addColumn<int>("prec");
    // Zero and negative denominators need no decimals and cause no exception.
    QTest::newRow("negative") << -100LL << 0;
    QTest::newRow("0") << 0LL << 0;
    QTest::newRow("1") << 1LL << 0;
    // The result is the number of zeros in the smallest power of ten that is not below the
    // denominator: 10 for 5, and 100 for 20.
    QTest::newRow("5") << 5LL << 1;
    QTest::newRow("10") << 10LL << 1;
    QTest::newRow("20") << 20LL << 2;
    QTest::newRow("100") << 100LL << 2;
    QTest::newRow("1000") << 1000LL << 3;
    // The largest power of ten in a signed 64-bit number. A loop that went one step further before
    // comparing would overflow.
    QTest::newRow("10^18") << 1000000000000000000LL << 18;
}

void CorvaniMoneyTest::denomToPrec()
{
    QFETCH(qlonglong, denominator);
    QFETCH(int, prec);
    QCOMPARE(CorvaniMoney::denomToPrec(denominator), prec);
}

void CorvaniMoneyTest::precToDenom_data()
{
    QTest::addColumn<int>("prec");
    QTest::addColumn<qlonglong>("denominator");
    // Negative precisions are treated like 0, so the result is usable as a denominator in
    // convert().
    QTest::newRow("negative") << -1 << 1LL;
    QTest::newRow("0") << 0 << 1LL;
    QTest::newRow("2") << 2 << 100LL;
    QTest::newRow("18") << 18 << 1000000000000000000LL;
}

void CorvaniMoneyTest::precToDenom()
{
    QFETCH(int, prec);
    QFETCH(qlonglong, denominator);
    QCOMPARE(CorvaniMoney::precToDenom(prec), denominator);
    // 10^19 does not fit: no wrapped result.
    QVERIFY_EXCEPTION_THROWN(CorvaniMoney::precToDenom(19), CorvaniException);
}

void CorvaniMoneyTest::variant()
{
    QCOMPARE(QMetaType::type("CorvaniMoney"), qMetaTypeId<CorvaniMoney>());
    const CorvaniMoney value(-7, 4);
    const QVariant variant = QVariant::fromValue(value);
    QCOMPARE(QString::fromLatin1(variant.typeName()), QStringLiteral("CorvaniMoney"));
    // The value comes back out of the variant as the same exact fraction, sign included.
    QCOMPARE(variant.value<CorvaniMoney>(), value);
}

// Nothing here draws, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(CorvaniMoneyTest)

#include "corvanimoneytest.moc"
