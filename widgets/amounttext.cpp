/*
 * Turns amounts into rounded values and into text. Both functions let convertDenominator() round
 * to a power of ten; format() then works on GMP integers and places the decimal separator by
 * counting digits, so no double is involved.
 */
#include "amounttext_p.h"

#include <gmpxx.h>

namespace
{
constexpr int FreePrecisionDigits = 9;

mpz_class powerOfTen(int exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return result;
}

// The stored form "num/den" is the only public view of the rational.
mpq_class rational(const AlkValue &value)
{
    mpq_class result(value.toString().toStdString(), 10);
    result.canonicalize();
    return result;
}
}

CorvaniMoney AmountText::round(const CorvaniMoney &amount, int precision)
{
    if (precision < 0) {
        return amount;
    }
    // Precision 2 gives the denominator 100, so 0.125 becomes 0.12 and 0.135 becomes 0.14.
    return CorvaniMoney(amount.convertDenominator(powerOfTen(precision), AlkValue::RoundRound));
}

QString AmountText::format(const CorvaniMoney &amount, int precision)
{
    const int digits = precision < 0 ? FreePrecisionDigits : precision;
    const mpq_class value = rational(amount.convertDenominator(powerOfTen(digits), AlkValue::RoundRound));
    // value * 10^digits is a whole number now.
    mpz_class scaled = value.get_num() * powerOfTen(digits) / value.get_den();
    // Read after rounding, so that -0.001 at precision 2 comes out as 0.00 without a sign.
    const bool negative = sgn(scaled) < 0;
    scaled = abs(scaled);

    std::string text = scaled.get_str(10);
    // At least one digit must stand before the fraction: -0.05 at precision 2 scales to 5, is
    // padded to "005" and ends as "-0.05", given a point as separator.
    if (static_cast<int>(text.size()) <= digits) {
        text.insert(0, static_cast<size_t>(digits) + 1 - text.size(), '0');
    }
    int fractionLength = digits;
    if (precision < 0) {
        // 1.5 is held as "1500000000" here; eight zeros are dropped and fractionLength ends at 1.
        while (fractionLength > 0 && text[text.size() - static_cast<size_t>(digits - fractionLength) - 1] == '0') {
            --fractionLength;
        }
    }
    const size_t integerLength = text.size() - static_cast<size_t>(digits);

    QString result;
    result.reserve(static_cast<int>(text.size()) + 2);
    if (negative) {
        result.append(QLatin1Char('-'));
    }
    result.append(QLatin1String(text.data(), static_cast<int>(integerLength)));
    if (fractionLength > 0) {
        const QChar separator = CorvaniMoney::decimalSeparator();
        if (!separator.isNull()) {
            result.append(separator);
        }
        result.append(QLatin1String(text.data() + integerLength, fractionLength));
    }
    return result;
}
