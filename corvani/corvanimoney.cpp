/*
 * Implements exact money arithmetic on the rational number that AlkValue keeps through GMP.
 * Amounts enter as integer fractions, text or doubles; bad input is either refused with an
 * exception or logged and read as zero before AlkValue or GMP can fail on it. The operators do not
 * round; rounding takes place in convert() and formatMoney(), and when a double is read.
 * Formatting depends on process-wide settings, and the decimal separator among them also governs
 * how text is read.
 */
#include "corvanimoney.h"

#include "corvaniexception.h"

#include <QDebug>

#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

// Formatting settings: plain process-wide values, set by the host on the
// engine's thread before anything is formatted.
namespace
{
// A null QChar stands for no grouping.
QChar s_thousandSeparator = QLatin1Char(',');
// Also used to read decimal text, so changing it changes how later texts are understood.
QChar s_decimalSeparator = QLatin1Char('.');
eCorvani::Money::signPosition s_negativeSignPosition = eCorvani::Money::signPosition::SignBeforeAmount;
eCorvani::Money::signPosition s_positiveSignPosition = eCorvani::Money::signPosition::SignBeforeAmount;
bool s_negativePrefixCurrencySymbol = false;
bool s_positivePrefixCurrencySymbol = false;

// The GMP classes take no long long. Where long is narrower, the value goes through its decimal
// text, which also covers LLONG_MIN.
mpz_class toMpz(long long value)
{
    if constexpr (sizeof(long) >= sizeof(long long)) {
        return mpz_class(static_cast<long>(value));
    } else {
        return mpz_class(std::to_string(value));
    }
}

// A function, so that the check can run inside an initializer list before the denominator reaches
// the base class.
unsigned int checkedDenominator(unsigned int denominator)
{
    if (denominator == 0) {
        throw CORVANIEXCEPTION("Denominator 0 not allowed!");
    }
    return denominator;
}

double checkedDouble(double amount)
{
    // AlkValue dies of a division by zero on infinities and NaN.
    if (!std::isfinite(amount)) {
        qWarning("Amount %g is not a finite number, read as zero", amount);
        return 0.0;
    }
    return amount;
}

enum class TextForm {
    NoFraction, // no "/": a decimal number for AlkValue
    Fraction, // read into the value
    // The digits after the slash amount to zero, as in "5/0" or "5/000".
    ZeroDenominator,
    // There is a "/", but the text fits neither fraction form, as in "1/2/3".
    Malformed,
};

// QChar::isDigit() would also accept digits of other scripts, for which subtracting '0' in
// readDigits() gives wrong numbers.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The ASCII digits text[from, to) as an integer.
void readDigits(const QChar *text, int from, int to, mpz_class &out)
{
    const int length = to - from;
    // Eighteen digits are at most 10^18 - 1, which 64 bits hold without overflow. Longer runs, and
    // platforms with a narrower unsigned long, take the way through a string.
    if (length <= 18) {
        unsigned long long v = 0;
        for (int i = from; i < to; ++i) {
            v = v * 10 + (text[i].unicode() - '0');
        }
        if constexpr (sizeof(unsigned long) >= sizeof(unsigned long long)) {
            out = static_cast<unsigned long>(v);
            return;
        }
    }
    std::string digits;
    digits.reserve(length);
    for (int i = from; i < to; ++i) {
        digits.push_back(static_cast<char>(text[i].unicode()));
    }
    // The explicit base 10 keeps a leading zero from meaning octal: "010" is ten.
    out.set_str(digits, 10);
}

/*
    Reads the fraction forms "[+-]n/d" and "[+-]w n/d" (whole number, blanks,
    fraction, as in prices "8 5/16"), with blanks around the whole text.
    AlkValue reads these itself, but dies of a zero denominator, throws
    std::invalid_argument on trailing text ("5/1 EUR", "1/2/3") and reads
    leading zeros as octal, so any text with a "/" is decided here.
*/
TextForm readFraction(const QString &text, mpq_class &value)
{
    const QChar *c = text.constData();
    int begin = 0;
    int end = text.size();
    while (begin < end && c[begin].isSpace()) {
        ++begin;
    }
    while (end > begin && c[end - 1].isSpace()) {
        --end;
    }
    bool hasSlash = false;
    for (int i = begin; i < end; ++i) {
        if (c[i] == QLatin1Char('/')) {
            hasSlash = true;
            break;
        }
    }
    // Past this point there is at least one character, the slash, so reading c[pos] below stays
    // within the text.
    if (!hasSlash) {
        return TextForm::NoFraction;
    }

    int pos = begin;
    bool negative = false;
    if (c[pos] == QLatin1Char('-') || c[pos] == QLatin1Char('+')) {
        negative = c[pos] == QLatin1Char('-');
        ++pos;
    }
    // Moves the given position over a run of digits and returns its length; 0 means that a
    // required number is missing.
    auto digitRun = [&](int &from) {
        const int start = from;
        while (from < end && isAsciiDigit(c[from])) {
            ++from;
        }
        return from - start;
    };

    int firstStart = pos;
    if (digitRun(pos) == 0) {
        return TextForm::Malformed;
    }
    int firstEnd = pos;
    int wholeStart = -1;
    int wholeEnd = -1;
    if (pos < end && c[pos].isSpace()) {
        // The price form: the first run was the whole number.
        wholeStart = firstStart;
        wholeEnd = firstEnd;
        while (pos < end && c[pos].isSpace()) {
            ++pos;
        }
        firstStart = pos;
        if (digitRun(pos) == 0) {
            return TextForm::Malformed;
        }
        firstEnd = pos;
    }
    // The slash must follow the digits directly, and the denominator must follow the slash: "5 /
    // 1" and "5/ 1" are both malformed.
    if (pos >= end || c[pos] != QLatin1Char('/')) {
        return TextForm::Malformed;
    }
    ++pos;
    const int denominatorStart = pos;
    // The denominator has to reach the end of the trimmed text, which rejects trailing text such
    // as a currency.
    if (digitRun(pos) == 0 || pos != end) {
        return TextForm::Malformed;
    }

    // Both parts are written straight into the caller's value, which is not a valid fraction until
    // canonicalize() has run. After ZeroDenominator it must not be used.
    mpz_class &numerator = value.get_num();
    mpz_class &denominator = value.get_den();
    readDigits(c, denominatorStart, end, denominator);
    if (denominator == 0) {
        return TextForm::ZeroDenominator;
    }
    readDigits(c, firstStart, firstEnd, numerator);
    if (wholeStart >= 0) {
        mpz_class whole;
        readDigits(c, wholeStart, wholeEnd, whole);
        // "8 5/16" becomes 5 + 8 * 16 = 133 over 16.
        numerator += whole * denominator;
    }
    // Applied last, so that the sign covers the whole number and the fraction: "-8 5/16" is
    // -133/16, not -8 + 5/16.
    if (negative) {
        numerator = -numerator;
    }
    // Brings the fraction to lowest terms, 10/4 to 5/2; GMP's arithmetic and comparisons require
    // that form.
    value.canonicalize();
    return TextForm::Fraction;
}

void registerMoneyMetaType()
{
    qRegisterMetaType<CorvaniMoney>("CorvaniMoney");
}
}

// Registers the type by name while the library loads.
Q_CONSTRUCTOR_FUNCTION(registerMoneyMetaType)

const CorvaniMoney CorvaniMoney::ONE(1, 1);
const CorvaniMoney CorvaniMoney::MINUS_ONE(-1, 1);
// The largest long long in hundredths, 92233720368547758.07. It is a named bound; the arithmetic
// itself does not stop there.
const CorvaniMoney CorvaniMoney::maxValue(LLONG_MAX, 100);
const CorvaniMoney CorvaniMoney::minValue(LLONG_MIN, 100);
// One hundredth above minValue. It serves as a marker that isAutoCalc() recognizes by its value,
// so a real amount of this size would be taken for the marker.
const CorvaniMoney CorvaniMoney::autoCalc(LLONG_MIN + 1, 100);

CorvaniMoney::CorvaniMoney() = default;

CorvaniMoney::CorvaniMoney(int numerator, unsigned int denominator)
    : AlkValue(numerator, checkedDenominator(denominator))
{
}

// The base receives numerator and denominator as they are, so the fraction is reduced here: 250
// over 100 is kept as 5/2.
CorvaniMoney::CorvaniMoney(long numerator, unsigned int denominator)
    : AlkValue(toMpz(numerator), mpz_class(checkedDenominator(denominator)))
{
    valueRef().canonicalize();
}

CorvaniMoney::CorvaniMoney(long long numerator, unsigned int denominator)
    : AlkValue(toMpz(numerator), mpz_class(checkedDenominator(denominator)))
{
    valueRef().canonicalize();
}

// The value starts at zero and is replaced once a text has been read completely, so empty or
// unreadable text leaves zero. Apart from empty text, such cases are logged; std exceptions from
// AlkValue's parser do not reach the caller.
CorvaniMoney::CorvaniMoney(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    mpq_class fraction;
    switch (readFraction(text, fraction)) {
    case TextForm::Fraction:
        valueRef() = fraction;
        return;
    case TextForm::ZeroDenominator:
        qWarning("Money text \"%s\" has a zero denominator, read as zero", qUtf8Printable(text));
        return;
    case TextForm::Malformed:
        qWarning("Money text \"%s\" is not a fraction, read as zero", qUtf8Printable(text));
        return;
    case TextForm::NoFraction:
        break;
    }
    try {
        // The text is parsed into a temporary first; if that throws, the assignment does not
        // happen and the value remains zero.
        AlkValue::operator=(AlkValue(text, s_decimalSeparator));
    } catch (const std::exception &e) {
        // No foreign exception leaves the library.
        qWarning("Money text \"%s\" is not readable (%s), read as zero", qUtf8Printable(text), e.what());
    }
}

// Infinities and NaN are turned into zero before the base constructor sees them.
CorvaniMoney::CorvaniMoney(const double &amount, unsigned int denominator)
    : AlkValue(checkedDouble(amount), denominator)
{
}

CorvaniMoney::CorvaniMoney(const AlkValue &value)
    : AlkValue(value)
{
}

CorvaniMoney::CorvaniMoney(const CorvaniMoney &other) = default;

CorvaniMoney &CorvaniMoney::operator=(const CorvaniMoney &other)
{
    AlkValue::operator=(other);
    return *this;
}

CorvaniMoney::~CorvaniMoney() = default;

// The operators write straight into the result's value, as AlkValue's own do,
// so that the derived type costs no extra copy.
CorvaniMoney CorvaniMoney::operator+(const CorvaniMoney &other) const
{
    CorvaniMoney result;
    result.valueRef() = valueRef() + other.valueRef();
    return result;
}

CorvaniMoney CorvaniMoney::operator-(const CorvaniMoney &other) const
{
    CorvaniMoney result;
    result.valueRef() = valueRef() - other.valueRef();
    return result;
}

CorvaniMoney CorvaniMoney::operator*(const CorvaniMoney &other) const
{
    CorvaniMoney result;
    result.valueRef() = valueRef() * other.valueRef();
    return result;
}

CorvaniMoney CorvaniMoney::operator/(const CorvaniMoney &other) const
{
    // GMP would end the process on a division by zero, so it is caught here as an exception.
    if (other.isZero()) {
        throw CORVANIEXCEPTION("Division by zero");
    }
    CorvaniMoney result;
    result.valueRef() = valueRef() / other.valueRef();
    return result;
}

CorvaniMoney CorvaniMoney::operator-() const
{
    CorvaniMoney result;
    result.valueRef() = -valueRef();
    return result;
}

CorvaniMoney &CorvaniMoney::operator+=(const CorvaniMoney &other)
{
    valueRef() += other.valueRef();
    return *this;
}

CorvaniMoney &CorvaniMoney::operator-=(const CorvaniMoney &other)
{
    valueRef() -= other.valueRef();
    return *this;
}

CorvaniMoney &CorvaniMoney::operator*=(const CorvaniMoney &other)
{
    valueRef() *= other.valueRef();
    return *this;
}

CorvaniMoney &CorvaniMoney::operator/=(const CorvaniMoney &other)
{
    // Tested before the division, so the value is unchanged when this throws.
    if (other.isZero()) {
        throw CORVANIEXCEPTION("Division by zero");
    }
    valueRef() /= other.valueRef();
    return *this;
}

CorvaniMoney CorvaniMoney::abs() const
{
    CorvaniMoney result;
    mpq_abs(result.valueRef().get_mpq_t(), valueRef().get_mpq_t());
    return result;
}

// Rounds to a multiple of 1/denominator with the given method: 1/3 at denominator 100 becomes
// 33/100 when rounding to nearest.
CorvaniMoney CorvaniMoney::convert(long long denominator, AlkValue::RoundingMethod method) const
{
    if (denominator <= 0) {
        // AlkValue dies of a zero denominator and gives nonsense below it.
        throw CORVANIEXCEPTION(QStringLiteral("Denominator %1 not allowed!").arg(denominator));
    }
    // AlkValue takes a denominator as int or as GMP integer; the cast is allowed because the value
    // is known to fit here.
    if (denominator <= INT_MAX) {
        return CorvaniMoney(convertDenominator(static_cast<int>(denominator), method));
    }
    return CorvaniMoney(convertDenominator(toMpz(denominator), method));
}

CorvaniMoney CorvaniMoney::reduce() const
{
    CorvaniMoney result(*this);
    result.canonicalize();
    return result;
}

// True when the fraction is in lowest terms and its own denominator divides the given one. For
// 100, 1/4 passes because 100 % 4 is 0, and 1/3 fails because 100 % 3 is 1. An unreduced 25/100
// fails as well, on the common divisor 25.
bool CorvaniMoney::hasFraction(long long denominator) const
{
    if (denominator <= 0) {
        return false;
    }
    const mpz_srcptr den = mpq_denref(valueRef().get_mpq_t());
    if (!mpz_fits_ulong_p(den)) {
        return false;
    }
    const unsigned long own = mpz_get_ui(den);
    // The test for 0 comes first, as the modulo would otherwise divide by zero.
    if (own == 0 || static_cast<unsigned long long>(denominator) % own != 0) {
        return false;
    }
    // In lowest terms; with no result asked for, GMP allocates nothing.
    return own == 1 || mpz_gcd_ui(nullptr, mpq_numref(valueRef().get_mpq_t()), own) == 1;
}

// GMP truncates toward zero here, so the result can lie slightly below the exact magnitude;
// amounts should not be carried through a double and back.
double CorvaniMoney::toDouble() const
{
    return mpq_get_d(valueRef().get_mpq_t());
}

bool CorvaniMoney::isNegative() const
{
    return sgn(valueRef()) < 0;
}

bool CorvaniMoney::isPositive() const
{
    return sgn(valueRef()) > 0;
}

bool CorvaniMoney::isZero() const
{
    return sgn(valueRef()) == 0;
}

bool CorvaniMoney::isAutoCalc() const
{
    return *this == autoCalc;
}

// Rounds the magnitude once, splits the rounded number into integer and fraction digits, then adds
// sign and currency. A positive prec shows that many digits, 0 shows none, and -1 shows as many as
// needed, up to nine.
QString CorvaniMoney::formatMoney(const QString &currency, int prec, bool showThousandSeparator) const
{
    // Reused between calls: formatting is hot in views and reports, and
    // these keep their limbs.
    thread_local mpz_class scaled;
    thread_local mpz_class quotient;
    thread_local mpz_class remainder;
    thread_local std::string digits;

    // D = 10^shownDigits is the scale of the fraction shown; the value is
    // rounded to d = 10^roundDigits, which 32 bits must hold.
    const int shownDigits = prec < 0 ? 9 : prec;
    const int roundDigits = shownDigits > 9 ? 9 : shownDigits;
    unsigned long d = 1;
    for (int i = 0; i < roundDigits; ++i) {
        d *= 10;
    }

    // Round |value| * d to the nearest integer, an exact half to even.
    const mpq_class &v = valueRef();
    // The sign is set aside, so that positive and negative amounts round alike.
    mpz_abs(scaled.get_mpz_t(), v.get_num_mpz_t());
    mpz_mul_ui(scaled.get_mpz_t(), scaled.get_mpz_t(), d);
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), v.get_den_mpz_t());
    // Comparing twice the remainder with the denominator avoids a fraction of one half. With two
    // digits 1234.565 scales to 123456 and exactly a half, and the even 123456 stays; 1234.575
    // gives the odd 123457, which goes up to 123458.
    mpz_mul_2exp(remainder.get_mpz_t(), remainder.get_mpz_t(), 1);
    const int half = mpz_cmp(remainder.get_mpz_t(), v.get_den_mpz_t());
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) {
        mpz_add_ui(quotient.get_mpz_t(), quotient.get_mpz_t(), 1);
    }
    // Decided after rounding: -0.004 with two digits is shown as 0.00, without a minus and with
    // the settings for positive amounts.
    const bool negative = sgn(v) < 0 && sgn(quotient) != 0;

    // Integer and fraction digits, both of the rounded value.
    const unsigned long fraction = mpz_tdiv_q_ui(quotient.get_mpz_t(), quotient.get_mpz_t(), d);
    // GMP asks for two characters more than the digits, for a sign and the terminator. Its size
    // estimate may be one too large, so the real length is measured afterwards.
    digits.resize(mpz_sizeinbase(quotient.get_mpz_t(), 10) + 2);
    mpz_get_str(&digits[0], 10, quotient.get_mpz_t());
    const int integerLength = static_cast<int>(strlen(digits.c_str()));

    const bool group = showThousandSeparator && !s_thousandSeparator.isNull();
    const bool showFraction = prec > 0 || (prec == -1 && fraction != 0);

    QString text;
    text.reserve(integerLength + integerLength / 3 + shownDigits + 4 + currency.size());
    for (int i = 0; i < integerLength; ++i) {
        text.append(QLatin1Char(digits[i]));
        // The digits still to come decide on the separator: in 1234567 there are six left after
        // the 1 and three after the 4, which gives 1,234,567.
        const int left = integerLength - 1 - i;
        if (group && left > 0 && left % 3 == 0) {
            text.append(s_thousandSeparator);
        }
    }

    if (showFraction) {
        if (!s_decimalSeparator.isNull()) {
            text.append(s_decimalSeparator);
        }
        char fractionDigits[16];
        unsigned long rest = fraction;
        // Filled from the right to a fixed width, so leading zeros survive: a fraction of 5 with
        // two digits is written "05".
        for (int i = roundDigits - 1; i >= 0; --i) {
            fractionDigits[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        int fractionLength = roundDigits;
        // Trailing zeros are cut, so 500000000 is shown as "5". At least one digit is left,
        // because a fraction of zero is not shown in this mode.
        if (prec == -1) {
            while (fractionLength > 0 && fractionDigits[fractionLength - 1] == '0') {
                --fractionLength;
            }
        }
        text.append(QLatin1String(fractionDigits, fractionLength));
        // Digits beyond the rounding precision are zeros.
        for (int i = roundDigits; i < shownDigits; ++i) {
            text.append(QLatin1Char('0'));
        }
    }

    const eCorvani::Money::signPosition position = negative ? s_negativeSignPosition : s_positiveSignPosition;
    const QLatin1String sign = negative ? QLatin1String("-") : QLatin1String();
    QString currencyText = currency;
    switch (position) {
    // The parentheses follow the configured position, not the sign, so positive amounts get them
    // too if their position says so.
    case eCorvani::Money::signPosition::Parentheses:
        text.prepend(QLatin1Char('('));
        text.append(QLatin1Char(')'));
        break;
    case eCorvani::Money::signPosition::SignBeforeAmount:
        text.prepend(sign);
        break;
    case eCorvani::Money::signPosition::SignAfterAmount:
        text.append(sign);
        break;
    // Here the sign joins the currency text and leaves the digits alone.
    case eCorvani::Money::signPosition::SignBeforeCurrency:
        currencyText.prepend(sign);
        break;
    case eCorvani::Money::signPosition::SignAfterCurrency:
        currencyText.append(sign);
        break;
    }

    // Tested after the sign has been placed: with an empty currency, a minus meant to stand beside
    // it is still printed on its own.
    if (!currencyText.isEmpty()) {
        const bool prefix = negative ? s_negativePrefixCurrencySymbol : s_positivePrefixCurrencySymbol;
        if (prefix) {
            return currencyText + QLatin1Char(' ') + text;
        }
        text.append(QLatin1Char(' '));
        text.append(currencyText);
    }
    return text;
}

QString CorvaniMoney::formatMoney(int denominator, bool showThousandSeparator) const
{
    return formatMoney(QString(), denomToPrec(denominator), showThousandSeparator);
}

// Counts how often the denominator can be divided by ten while it is above 1: 100 gives 2, and 60
// gives 2 as well, by way of 6 and 0. Values of 1 or less give 0.
int CorvaniMoney::denomToPrec(long long denominator)
{
    int prec = 0;
    while (denominator > 1) {
        denominator /= 10;
        ++prec;
    }
    return prec;
}

long long CorvaniMoney::precToDenom(int prec)
{
    // 10^18 is the largest power of ten that a long long holds; one more step would overflow.
    if (prec > 18) {
        throw CORVANIEXCEPTION(QStringLiteral("Precision %1 exceeds the largest denominator").arg(prec));
    }
    long long denominator = 1;
    // A prec of zero or less skips the loop and gives 1.
    for (int i = 0; i < prec; ++i) {
        denominator *= 10;
    }
    return denominator;
}

void CorvaniMoney::setThousandSeparator(const QChar &separator)
{
    // A blank is stored as a null QChar, which turns grouping off in formatMoney();
    // thousandSeparator() then returns the null character, not the blank.
    s_thousandSeparator = separator == QLatin1Char(' ') ? QChar() : separator;
}

QChar CorvaniMoney::thousandSeparator()
{
    return s_thousandSeparator;
}

void CorvaniMoney::setDecimalSeparator(const QChar &separator)
{
    // A blank becomes a null QChar here too. The new setting applies to later reading of text as
    // well as to formatting.
    s_decimalSeparator = separator == QLatin1Char(' ') ? QChar() : separator;
}

QChar CorvaniMoney::decimalSeparator()
{
    return s_decimalSeparator;
}

void CorvaniMoney::setNegativeMonetarySignPosition(eCorvani::Money::signPosition position)
{
    s_negativeSignPosition = position;
}

eCorvani::Money::signPosition CorvaniMoney::negativeMonetarySignPosition()
{
    return s_negativeSignPosition;
}

void CorvaniMoney::setPositiveMonetarySignPosition(eCorvani::Money::signPosition position)
{
    s_positiveSignPosition = position;
}

eCorvani::Money::signPosition CorvaniMoney::positiveMonetarySignPosition()
{
    return s_positiveSignPosition;
}

// Applies to amounts that are still negative after rounding; those rounded to zero follow the
// positive setting.
void CorvaniMoney::setNegativePrefixCurrencySymbol(bool prefix)
{
    s_negativePrefixCurrencySymbol = prefix;
}

void CorvaniMoney::setPositivePrefixCurrencySymbol(bool prefix)
{
    s_positivePrefixCurrencySymbol = prefix;
}
