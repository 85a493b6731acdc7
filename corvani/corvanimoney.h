/*
    The one numeric type of the system: an exact rational amount, quantity,
    price or rate. Nothing is rounded unless an operation asks for it.

    The arithmetic is AlkValue's; this class adds the constructors the data
    files need (made safe against malformed texts), rounding to a
    denominator, and formatting with process-wide separators and sign
    positions that the host application sets once at start-up.
*/

#ifndef CORVANIMONEY_H
#define CORVANIMONEY_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"

#include <alkimia/alkvalue.h>

#include <QChar>
#include <QMetaType>
#include <QString>

class ZVK_CORVANI_EXPORT CorvaniMoney : public AlkValue
{
public:
    /// Zero.
    CorvaniMoney();
    /// Exactly @p numerator / @p denominator. Throws CorvaniException for a
    /// zero denominator.
    explicit CorvaniMoney(int numerator, unsigned int denominator = 1);
    CorvaniMoney(long numerator, unsigned int denominator);
    CorvaniMoney(long long numerator, unsigned int denominator);
    /**
     * Reads the storage form ("-3/2", also the price form "8 5/16") or a
     * decimal number written with the current decimal separator. A zero
     * denominator or a malformed fraction gives zero and a warning in the
     * Qt log; an empty text gives zero.
     */
    explicit CorvaniMoney(const QString &text);
    /// @p amount rounded to @p denominator; a value that is not finite gives
    /// zero and a warning.
    explicit CorvaniMoney(const double &amount, unsigned int denominator = 100);
    CorvaniMoney(const AlkValue &value);
    CorvaniMoney(const CorvaniMoney &other);
    CorvaniMoney &operator=(const CorvaniMoney &other);
    virtual ~CorvaniMoney();

    CorvaniMoney operator+(const CorvaniMoney &other) const;
    CorvaniMoney operator-(const CorvaniMoney &other) const;
    CorvaniMoney operator*(const CorvaniMoney &other) const;
    /// Throws CorvaniException when @p other is zero.
    CorvaniMoney operator/(const CorvaniMoney &other) const;
    CorvaniMoney operator-() const;
    CorvaniMoney &operator+=(const CorvaniMoney &other);
    CorvaniMoney &operator-=(const CorvaniMoney &other);
    CorvaniMoney &operator*=(const CorvaniMoney &other);
    /// Throws CorvaniException when @p other is zero.
    CorvaniMoney &operator/=(const CorvaniMoney &other);

    CorvaniMoney abs() const;

    /**
     * The value rounded to a multiple of 1/@p denominator. Throws
     * CorvaniException for a denominator of zero or below; denominators
     * beyond 32 bits are honoured exactly.
     */
    CorvaniMoney convert(long long denominator = 100, AlkValue::RoundingMethod method = AlkValue::RoundRound) const;

    /// A copy in lowest terms.
    CorvaniMoney reduce() const;

    /**
     * Whether the value is in lowest terms and a multiple of 1/@p
     * denominator, so that convert(@p denominator).reduce() gives it back
     * unchanged whatever the rounding method. False for a denominator of
     * zero or below.
     */
    bool hasFraction(long long denominator) const;

    /// The nearest double toward zero (GMP's mpq_get_d).
    double toDouble() const;

    bool isNegative() const;
    bool isPositive() const;
    bool isZero() const;
    /// Whether this is the marker autoCalc.
    bool isAutoCalc() const;

    /**
     * The amount for display: rounded half to even to @p prec fraction
     * digits (-1: up to nine, without trailing zeros), with the thousand
     * separator when @p showThousandSeparator, the decimal separator, the
     * sign at its configured position and @p currency, when not empty, on
     * its configured side.
     */
    QString formatMoney(const QString &currency, int prec, bool showThousandSeparator = true) const;
    /// formatMoney without currency, with the precision of @p denominator.
    QString formatMoney(int denominator, bool showThousandSeparator = true) const;

    /// Decimal places of a smallest fraction: 100 gives 2, 5 gives 1; 0 below 2.
    static int denomToPrec(long long denominator);
    /// 10 to the power @p prec; 1 for a negative @p prec. Throws
    /// CorvaniException above 18, which 64 bits cannot hold.
    static long long precToDenom(int prec);

    // Process-wide formatting settings. A blank given as separator means none.
    static void setThousandSeparator(const QChar &separator);
    static QChar thousandSeparator();
    static void setDecimalSeparator(const QChar &separator);
    static QChar decimalSeparator();
    static void setNegativeMonetarySignPosition(eCorvani::Money::signPosition position);
    static eCorvani::Money::signPosition negativeMonetarySignPosition();
    static void setPositiveMonetarySignPosition(eCorvani::Money::signPosition position);
    static eCorvani::Money::signPosition positiveMonetarySignPosition();
    static void setNegativePrefixCurrencySymbol(bool prefix);
    static void setPositivePrefixCurrencySymbol(bool prefix);

    static const CorvaniMoney ONE;
    static const CorvaniMoney MINUS_ONE;
    /// Largest signed 64-bit integer over 100.
    static const CorvaniMoney maxValue;
    /// Smallest signed 64-bit integer over 100; also "no balance".
    static const CorvaniMoney minValue;
    /// Marks an amount still to be calculated: maxValue negated.
    static const CorvaniMoney autoCalc;
};

Q_DECLARE_METATYPE(CorvaniMoney)

#endif
