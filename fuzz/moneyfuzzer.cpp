/*
    The money text constructor, as data files and importers feed it. The
    input's first line is the amount, the second an operand; a first byte
    below 0x08 chooses the process-wide formatting settings. Checked against
    GMP's rationals: the value of every fraction and decimal text, the
    storage text read back, the four operations, rounding to a denominator,
    and formatMoney built once more from GMP's integers at every precision.
*/

#include "corvanimoney.h"

#include "fuzzcheck.h"

#include <QString>

#include <gmpxx.h>

#include <cstdint>
#include <string>

namespace
{
// Makes the protected accessor of the base class nameable from outside; no object of this type is
// ever created.
struct ValueAccess : CorvaniMoney {
    using CorvaniMoney::valueRef;
};

// The reference points into money and lives no longer than it does, so for a temporary it may be
// used only within the same expression.
const mpq_class &valueOf(const CorvaniMoney &money)
{
    // A member pointer has the type of the class that declares the member, AlkValue here, so it
    // can be applied to a CorvaniMoney without a cast.
    const mpq_class &(AlkValue::*access)() const = &ValueAccess::valueRef;
    return (money.*access)();
}

QString show(const mpq_class &value)
{
    return QString::fromStdString(value.get_str());
}

// ASCII digits only. QChar::isDigit() also accepts the digits of other scripts, for which
// subtracting '0' gives a wrong number.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The value of "[+-]d+/d+" or "[+-]d+ d+/d+" (blanks around), read here
// digit by digit; false for any other text or a zero denominator.
bool readFraction(const QString &text, mpq_class &value)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    // One sign is allowed, in front, and it covers the whole value; a sign later in the text makes
    // digits() fail.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // Reads a run of digits at i and moves i behind it. It returns false when there is none, and
    // starts from zero each time, so numerator can be read twice.
    auto digits = [&](mpz_class &out) {
        const int start = i;
        out = 0;
        while (i < t.size() && isDigit(t[i])) {
            out = out * 10 + (t[i].unicode() - '0');
            ++i;
        }
        return i > start;
    };
    mpz_class whole;
    mpz_class numerator;
    mpz_class denominator;
    if (!digits(numerator)) {
        return false;
    }
    // A blank after the first number makes it the whole part: "-1 2/3" gives whole 1, numerator 2
    // and denominator 3, so (1 * 3 + 2) / 3, negated to -5/3.
    if (i < t.size() && t[i].isSpace()) {
        whole = numerator;
        while (i < t.size() && t[i].isSpace()) {
            ++i;
        }
        if (!digits(numerator)) {
            return false;
        }
    }
    if (i >= t.size() || t[i] != QLatin1Char('/')) {
        return false;
    }
    ++i;
    // Text after the denominator is refused, and a zero must be caught before canonicalize(),
    // which would divide by it.
    if (!digits(denominator) || i != t.size() || denominator == 0) {
        return false;
    }
    value = mpq_class(whole * denominator + numerator, denominator);
    // GMP compares rationals correctly only in lowest terms, so 2/4 has to become 1/2.
    value.canonicalize();
    if (negative) {
        value = -value;
    }
    return true;
}

// The value of "[-]d+[<separator>d+]", the plainest decimal text.
bool readDecimal(const QString &text, QChar separator, mpq_class &value)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    // The digits are gathered as one integer with a power of ten beside it: "12.50" gives 1250 and
    // 100, reduced to 25/2.
    mpz_class digits = 0;
    mpz_class scale = 1;
    bool any = false;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits = digits * 10 + (text[i].unicode() - '0');
            if (fraction) {
                scale *= 10;
            }
            any = true;
        } else if (!fraction && !separator.isNull() && text[i] == separator) {
            // A second separator is refused, as fraction is then already set. A null separator
            // means that there is none; without the test for it, a NUL character in the text would
            // match.
            fraction = true;
        } else {
            return false;
        }
    }
    // One digit on either side is enough, so ".5" and "5." are read, while a lone "-" is not.
    if (!any) {
        return false;
    }
    value = mpq_class(negative ? -digits : digits, scale);
    value.canonicalize();
    return true;
}

// |value| * 10^digits rounded to the nearest integer, an exact half to even.
mpz_class scaledHalfEven(const mpq_class &value, int digits)
{
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, digits);
    // The sign is dropped here and put back by expectedFormat(). With nothing negative, the
    // truncating division leaves the remainder that decides the rounding.
    const mpz_class numerator = abs(value.get_num()) * scale;
    mpz_class quotient;
    mpz_class remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(), value.get_den().get_mpz_t());
    // Twice the remainder against the denominator tells below, at or above half without a
    // fraction. For two digits, 1/8 gives 100 / 8 = 12 remainder 4, an exact half, and the even 12
    // stays; 3/8 gives 37 remainder 4 and goes up to 38.
    const int half = cmp(remainder * 2, value.get_den());
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) {
        ++quotient;
    }
    return quotient;
}

// One set of the process-wide format settings, used both to configure CorvaniMoney and to compute
// the expected text. The defaults are what each input leaves behind.
struct Settings {
    QChar thousands = QLatin1Char(',');
    QChar decimal = QLatin1Char('.');
    eCorvani::Money::signPosition negative = eCorvani::Money::signPosition::SignBeforeAmount;
    eCorvani::Money::signPosition positive = eCorvani::Money::signPosition::SignBeforeAmount;
    bool negativePrefix = false;
    bool positivePrefix = false;

    void apply() const
    {
        CorvaniMoney::setThousandSeparator(thousands);
        CorvaniMoney::setDecimalSeparator(decimal);
        CorvaniMoney::setNegativeMonetarySignPosition(negative);
        CorvaniMoney::setPositiveMonetarySignPosition(positive);
        CorvaniMoney::setNegativePrefixCurrencySymbol(negativePrefix);
        CorvaniMoney::setPositivePrefixCurrencySymbol(positivePrefix);
    }
};

// The low two bits choose the separators, the other six together the sign positions, and the top
// two of those also the prefixes. For example, 0x1D gives case 1 and 0x1D >> 2 = 7, so position 7
// % 6 = 1 for negative values and 0 for positive ones.
Settings settingsFor(uint8_t option)
{
    Settings s;
    switch (option & 3) {
    case 1:
        s.thousands = QLatin1Char('.');
        s.decimal = QLatin1Char(',');
        break;
    case 2:
        // No separators at all, which readDecimal() and expectedFormat() both test for.
        s.thousands = QChar();
        s.decimal = QChar();
        break;
    case 3:
        // A thin space and the Arabic decimal separator, both outside Latin-1.
        s.thousands = QChar(0x2009);
        s.decimal = QChar(0x066B);
        break;
    }
    // Position 5 stands for any value outside the table.
    s.negative = static_cast<eCorvani::Money::signPosition>((option >> 2) % 6);
    s.positive = static_cast<eCorvani::Money::signPosition>((option >> 2) / 6 % 2 == 0 ? 1 : 0);
    s.negativePrefix = option & 0x40;
    s.positivePrefix = option & 0x80;
    return s;
}

// formatMoney as its rules describe it, from GMP's integers.
QString expectedFormat(const mpq_class &value, const QString &currency, int prec, bool group, const Settings &s)
{
    const int shown = prec < 0 ? 9 : prec;
    // No more than nine digits are computed; further places are filled with zeros. At precision
    // 12, 1/3 becomes 0.333333333000.
    const int rounded = shown > 9 ? 9 : shown;
    const mpz_class scaled = scaledHalfEven(value, rounded);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, rounded);
    // A negative value that rounds to zero is shown as a positive one, with its sign position and
    // prefix: -1/1000 at precision 2 has no minus.
    const bool negative = sgn(value) < 0 && sgn(scaled) != 0;
    const mpz_class integer = scaled / scale;
    const mpz_class fraction = scaled % scale;

    const std::string digits = integer.get_str();
    QString text;
    for (size_t i = 0; i < digits.size(); ++i) {
        text += QLatin1Char(digits[i]);
        // Counts the digits still to come; a separator follows where that is a multiple of three
        // but not zero. In 1234567 that is after the 1 and the 4.
        const size_t left = digits.size() - 1 - i;
        if (group && !s.thousands.isNull() && left > 0 && left % 3 == 0) {
            text += s.thousands;
        }
    }
    if (prec > 0 || (prec == -1 && fraction != 0)) {
        if (!s.decimal.isNull()) {
            text += s.decimal;
        }
        // As an integer the fraction has lost its leading zeros: 1.05 at two places leaves 5,
        // which is filled up to "05".
        QString f = QString::fromStdString(fraction.get_str()).rightJustified(rounded, QLatin1Char('0'));
        if (prec == -1) {
            // Ends before the text is empty, because at precision -1 this part is reached only
            // with a fraction other than zero.
            while (f.endsWith(QLatin1Char('0'))) {
                f.chop(1);
            }
        }
        text += f + QString(shown - rounded, QLatin1Char('0'));
    }

    const auto position = negative ? s.negative : s.positive;
    const QString sign = negative ? QStringLiteral("-") : QString();
    QString c = currency;
    // A position outside the table matches no case and leaves the text without a sign. Parentheses
    // are put around positive values too.
    switch (position) {
    case eCorvani::Money::signPosition::Parentheses:
        text = QLatin1Char('(') + text + QLatin1Char(')');
        break;
    case eCorvani::Money::signPosition::SignBeforeAmount:
        text = sign + text;
        break;
    case eCorvani::Money::signPosition::SignAfterAmount:
        text += sign;
        break;
    case eCorvani::Money::signPosition::SignBeforeCurrency:
        c = sign + c;
        break;
    case eCorvani::Money::signPosition::SignAfterCurrency:
        c += sign;
        break;
    }
    // With a sign placed at the currency, c holds the minus even when no currency was given, so -5
    // becomes "5 -", or "- 5" with the prefix set.
    if (c.isEmpty()) {
        return text;
    }
    return (negative ? s.negativePrefix : s.positivePrefix) ? c + QLatin1Char(' ') + text : text + QLatin1Char(' ') + c;
}

// Needs the settings to be in force already. A text that neither reader understands is still
// checked for lowest terms and for its way through the storage text.
void checkText(const QString &text, const Settings &settings)
{
    const CorvaniMoney money(text);
    const mpq_class &value = valueOf(money);
    FUZZ_CHECK(value.get_den() > 0 && gcd(value.get_num(), value.get_den()) == 1, show(value));

    mpq_class expected;
    if (readFraction(text, expected) || readDecimal(text, settings.decimal, expected)) {
        FUZZ_CHECK(value == expected, text + QStringLiteral(" read as ") + show(value) + QStringLiteral(", not ") + show(expected));
    }

    // The storage text: GMP's, with "/1" after a whole number; read back equal.
    const QString stored = money.toString();
    std::string gmp = value.get_str();
    if (value.get_den() == 1) {
        gmp += "/1";
    }
    FUZZ_CHECK(stored == QString::fromStdString(gmp), stored);
    // Read under the separators now in force, on which the storage text must not depend.
    FUZZ_CHECK(CorvaniMoney(stored) == money, stored);
}

// Repeats each operation on GMP's rationals and compares exactly, with no tolerance. Division is
// left out for a zero divisor, on which GMP would stop the process.
void checkOperations(const CorvaniMoney &a, const CorvaniMoney &b)
{
    const mpq_class &x = valueOf(a);
    const mpq_class &y = valueOf(b);
    FUZZ_CHECK(valueOf(a + b) == mpq_class(x + y), a.toString() + QStringLiteral(" + ") + b.toString());
    FUZZ_CHECK(valueOf(a - b) == mpq_class(x - y), a.toString() + QStringLiteral(" - ") + b.toString());
    FUZZ_CHECK(valueOf(a * b) == mpq_class(x * y), a.toString() + QStringLiteral(" * ") + b.toString());
    if (sgn(y) != 0) {
        FUZZ_CHECK(valueOf(a / b) == mpq_class(x / y), a.toString() + QStringLiteral(" / ") + b.toString());
    }
    FUZZ_CHECK((a < b) == (x < y) && (a == b) == (x == y), a.toString() + QStringLiteral(" <=> ") + b.toString());
    FUZZ_CHECK(valueOf(a.abs()) == mpq_class(abs(x)) && valueOf(-a) == mpq_class(-x), a.toString());
    FUZZ_CHECK(a.isZero() == (sgn(x) == 0) && a.isNegative() == (sgn(x) < 0), a.toString());

    // Rounding to a denominator, half to even: the nearest multiple.
    for (const long long denominator : {1LL, 2LL, 100LL, 3LL, 1000000007LL, 10000000000LL}) {
        const CorvaniMoney rounded = a.convert(denominator, AlkValue::RoundRound);
        const mpq_class r = valueOf(rounded);
        // Goes through text because mpz_class has no constructor for long long, and the largest
        // denominator does not fit in 32 bits.
        const mpz_class d(std::to_string(denominator));
        const mpq_class steps = r * d;
        FUZZ_CHECK(steps.get_den() == 1, a.toString() + QStringLiteral(" to 1/") + QString::number(denominator) + QStringLiteral(": ") + rounded.toString());
        // Twice the distance, counted in steps of 1/denominator, so 1 means exactly half a step.
        // For 1/8 to hundredths, r is 3/25, the difference 1/200 and the result 1: a tie, for
        // which the 12 steps must be even.
        const mpq_class distance = abs(mpq_class(x - r)) * d * 2;
        FUZZ_CHECK(distance <= 1, a.toString() + QStringLiteral(" to 1/") + QString::number(denominator) + QStringLiteral(": ") + rounded.toString());
        if (distance == 1) {
            FUZZ_CHECK(mpz_even_p(steps.get_num_mpz_t()), a.toString() + QStringLiteral(" half to even: ") + rounded.toString());
        }
        // Values made by the operations are in lowest terms: a multiple of
        // the fraction is exactly what rounding leaves unchanged.
        FUZZ_CHECK(a.hasFraction(denominator) == (r == x), a.toString() + QStringLiteral(" a multiple of 1/") + QString::number(denominator));
    }
}

// The settings passed must be those applied. The precisions include -1, which drops trailing
// zeros, and 12, which goes beyond the nine computed digits.
void checkFormat(const CorvaniMoney &money, const Settings &settings)
{
    const mpq_class &value = valueOf(money);
    for (const int prec : {-1, 0, 1, 2, 4, 9, 12}) {
        for (const bool group : {true, false}) {
            for (const QString &currency : {QString(), QStringLiteral("EUR")}) {
                const QString text = money.formatMoney(currency, prec, group);
                const QString expected = expectedFormat(value, currency, prec, group, settings);
                FUZZ_CHECK(text == expected,
                           money.toString() + QStringLiteral(" at ") + QString::number(prec) + QStringLiteral(": ") + text + QStringLiteral(" instead of ")
                               + expected);
            }
        }
    }
    // The overload that takes a denominator has to agree with the precision it stands for, 100
    // with two places.
    FUZZ_CHECK(money.formatMoney(100, true) == money.formatMoney(QString(), 2, true), money.toString());
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    uint8_t option = 0;
    // Tabs and newlines lie above this range, so an ordinary text keeps its first byte and gets
    // option 0. The bytes 0x05 0x18 give 0x05 | 0x18 = 0x1D, and both are removed.
    if (!bytes.isEmpty() && uint8_t(bytes.at(0)) < 0x08) {
        // Three bits of settings here, the rest from the second byte.
        option = uint8_t(bytes.at(0)) | (bytes.size() > 1 ? uint8_t(bytes.at(1)) & 0xF8 : 0);
        bytes.remove(0, bytes.size() > 1 ? 2 : 1);
    }
    // In force before the first text is parsed, as the constructor reads decimals by the current
    // separator.
    const Settings settings = settingsFor(option);
    settings.apply();

    const int newline = bytes.indexOf('\n');
    const QString first = QString::fromUtf8(newline < 0 ? bytes : bytes.left(newline));
    // Without a second line the operand is a negative fraction, so the operations are still tried.
    // Otherwise all that follows the first newline is taken, further newlines included.
    const QString second = newline < 0 ? QStringLiteral("-7/3") : QString::fromUtf8(bytes.mid(newline + 1));

    checkText(first, settings);
    const CorvaniMoney a(first);
    const CorvaniMoney b(second);
    checkOperations(a, b);
    checkFormat(a, settings);

    // The settings outlast this call, so they are put back to the defaults.
    Settings().apply();
    return 0;
}
