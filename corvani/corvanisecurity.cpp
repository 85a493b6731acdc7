/*
 * Stores, compares and orders the data of a currency or security, kept in a private object that
 * the CorvaniObject base holds. Constructors allocate that object and pass it up, and the
 * accessors reach it through Q_D. Key-value pairs live in the second base, so copying, swapping
 * and comparing must each cover both bases. Setters store their argument unchecked and leave the
 * other fields as they are. Two static functions turn enum values into text.
 */
#include "corvanisecurity.h"
#include "corvanisecurity_p.h"

#include <KLocalizedString>

CorvaniSecurity::CorvaniSecurity()
    : CorvaniObject(*new CorvaniSecurityPrivate)
{
}

CorvaniSecurity::CorvaniSecurity(const QString &id)
    : CorvaniObject(*new CorvaniSecurityPrivate, id)
{
}

// Trading market and trading currency stay empty here, and the rounding method keeps the default
// of the private class.
CorvaniSecurity::CorvaniSecurity(const QString &id,
                                 const QString &name,
                                 const QString &symbol,
                                 int smallestCashFraction,
                                 int smallestAccountFraction,
                                 int pricePrecision)
    : CorvaniObject(*new CorvaniSecurityPrivate, id)
{
    Q_D(CorvaniSecurity);
    d->m_name = name;
    d->m_securityType = eCorvani::Security::Type::Currency;
    // A currency without a symbol of its own shows its ISO code.
    d->m_tradingSymbol = symbol.isEmpty() ? id : symbol;
    d->m_smallestCashFraction = smallestCashFraction;
    // Zero means not given: fractions of 100 and 0 store 100 for both, while 100 and 1000 are kept
    // as passed. The fallback is applied once, so a later setSmallestCashFraction() does not carry
    // over to the account fraction.
    d->m_smallestAccountFraction = smallestAccountFraction != 0 ? smallestAccountFraction : smallestCashFraction;
    d->m_pricePrecision = pricePrecision;
}

// The private object is cloned, so the two securities can be changed independently afterwards. A
// field added to the private class is copied here without further work.
CorvaniSecurity::CorvaniSecurity(const CorvaniSecurity &other)
    : CorvaniObject(*new CorvaniSecurityPrivate(*other.d_func()))
    , CorvaniKeyValueContainer(other)
{
}

// The delegated default constructor supplies a fresh private object, which the swap hands to the
// source. A moved-from security is therefore still usable and holds the defaults.
CorvaniSecurity::CorvaniSecurity(CorvaniSecurity &&other)
    : CorvaniSecurity()
{
    swap(*this, other);
}

CorvaniSecurity::CorvaniSecurity(const QString &id, const CorvaniSecurity &other)
    : CorvaniObject(*new CorvaniSecurityPrivate(*other.d_func()), id)
    , CorvaniKeyValueContainer(other)
{
}

// Taking the argument by value lets this one operator serve copy and move assignment. The copy is
// complete before the swap, so self-assignment works and a failed copy leaves this object
// unchanged; the old data goes away with the parameter.
CorvaniSecurity &CorvaniSecurity::operator=(CorvaniSecurity other)
{
    swap(*this, other);
    return *this;
}

CorvaniSecurity::~CorvaniSecurity() = default;

// Fields are compared one by one, so a new field in the private class has to be added here by hand
// or it will not count towards equality.
bool CorvaniSecurity::operator==(const CorvaniSecurity &other) const
{
    Q_D(const CorvaniSecurity);
    const CorvaniSecurityPrivate *o = other.d_func();
    return CorvaniObject::operator==(other) //
        && d->m_name == o->m_name //
        && d->m_tradingSymbol == o->m_tradingSymbol //
        && d->m_tradingMarket == o->m_tradingMarket //
        && d->m_roundingMethod == o->m_roundingMethod //
        && d->m_tradingCurrency == o->m_tradingCurrency //
        && d->m_securityType == o->m_securityType //
        && d->m_smallestAccountFraction == o->m_smallestAccountFraction //
        && d->m_smallestCashFraction == o->m_smallestCashFraction //
        && d->m_pricePrecision == o->m_pricePrecision //
        && CorvaniKeyValueContainer::operator==(other);
}

// The type order follows the numeric values of the enumerators, so renumbering them changes how
// lists sort. Two securities with the same type and name are equivalent here even if operator==
// tells them apart, which matters for sorted containers keyed by this operator.
bool CorvaniSecurity::operator<(const CorvaniSecurity &other) const
{
    Q_D(const CorvaniSecurity);
    const CorvaniSecurityPrivate *o = other.d_func();
    if (d->m_securityType != o->m_securityType) {
        return static_cast<int>(d->m_securityType) < static_cast<int>(o->m_securityType);
    }
    return d->m_name < o->m_name;
}

QString CorvaniSecurity::name() const
{
    Q_D(const CorvaniSecurity);
    return d->m_name;
}

void CorvaniSecurity::setName(const QString &name)
{
    Q_D(CorvaniSecurity);
    d->m_name = name;
}

QString CorvaniSecurity::tradingSymbol() const
{
    Q_D(const CorvaniSecurity);
    return d->m_tradingSymbol;
}

void CorvaniSecurity::setTradingSymbol(const QString &symbol)
{
    Q_D(CorvaniSecurity);
    d->m_tradingSymbol = symbol;
}

QString CorvaniSecurity::tradingMarket() const
{
    Q_D(const CorvaniSecurity);
    return d->m_tradingMarket;
}

void CorvaniSecurity::setTradingMarket(const QString &market)
{
    Q_D(CorvaniSecurity);
    d->m_tradingMarket = market;
}

QString CorvaniSecurity::tradingCurrency() const
{
    Q_D(const CorvaniSecurity);
    return d->m_tradingCurrency;
}

void CorvaniSecurity::setTradingCurrency(const QString &currency)
{
    Q_D(CorvaniSecurity);
    d->m_tradingCurrency = currency;
}

eCorvani::Security::Type CorvaniSecurity::securityType() const
{
    Q_D(const CorvaniSecurity);
    return d->m_securityType;
}

void CorvaniSecurity::setSecurityType(eCorvani::Security::Type type)
{
    Q_D(CorvaniSecurity);
    d->m_securityType = type;
}

bool CorvaniSecurity::isCurrency() const
{
    Q_D(const CorvaniSecurity);
    return d->m_securityType == eCorvani::Security::Type::Currency;
}

int CorvaniSecurity::smallestCashFraction() const
{
    Q_D(const CorvaniSecurity);
    return d->m_smallestCashFraction;
}

void CorvaniSecurity::setSmallestCashFraction(int fraction)
{
    Q_D(CorvaniSecurity);
    d->m_smallestCashFraction = fraction;
}

int CorvaniSecurity::smallestAccountFraction() const
{
    Q_D(const CorvaniSecurity);
    return d->m_smallestAccountFraction;
}

void CorvaniSecurity::setSmallestAccountFraction(int fraction)
{
    Q_D(CorvaniSecurity);
    d->m_smallestAccountFraction = fraction;
}

int CorvaniSecurity::pricePrecision() const
{
    Q_D(const CorvaniSecurity);
    return d->m_pricePrecision;
}

void CorvaniSecurity::setPricePrecision(int precision)
{
    Q_D(CorvaniSecurity);
    d->m_pricePrecision = precision;
}

AlkValue::RoundingMethod CorvaniSecurity::roundingMethod() const
{
    Q_D(const CorvaniSecurity);
    return d->m_roundingMethod;
}

void CorvaniSecurity::setRoundingMethod(AlkValue::RoundingMethod method)
{
    Q_D(CorvaniSecurity);
    d->m_roundingMethod = method;
}

// The security's own id and its key-value pairs are not looked at.
bool CorvaniSecurity::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniSecurity);
    return id == d->m_tradingCurrency;
}

QString CorvaniSecurity::securityTypeToString(eCorvani::Security::Type type)
{
    // Without a default label, compilers can warn when a new enumerator is not handled. A value
    // outside the enum, such as one cast from an integer, leaves the switch and reaches the final
    // return.
    switch (type) {
    case eCorvani::Security::Type::Stock:
        return i18nc("Security type", "Stock");
    case eCorvani::Security::Type::MutualFund:
        return i18nc("Security type", "Mutual Fund");
    case eCorvani::Security::Type::Bond:
        return i18nc("Security type", "Bond");
    case eCorvani::Security::Type::Currency:
        return i18nc("Security type", "Currency");
    case eCorvani::Security::Type::None:
        return i18nc("Security type", "None");
    }
    return i18nc("Security type", "Unknown");
}

// The text does not depend on the user's language, unlike that of securityTypeToString().
QString CorvaniSecurity::roundingMethodToString(AlkValue::RoundingMethod method)
{
    switch (method) {
    case AlkValue::RoundNever:
        return QStringLiteral("Never");
    case AlkValue::RoundFloor:
        return QStringLiteral("Floor");
    case AlkValue::RoundCeil:
        return QStringLiteral("Ceil");
    case AlkValue::RoundTruncate:
        return QStringLiteral("Truncate");
    case AlkValue::RoundPromote:
        return QStringLiteral("Promote");
    case AlkValue::RoundHalfDown:
        return QStringLiteral("HalfDown");
    case AlkValue::RoundHalfUp:
        return QStringLiteral("HalfUp");
    case AlkValue::RoundRound:
        return QStringLiteral("Round");
    }
    return QStringLiteral("Unknown");
}
