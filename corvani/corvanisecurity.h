/*
    Everything an amount can be denominated in: a currency (its id is the ISO
    code) or a tradable security. Besides names and trading data it fixes how
    finely amounts of it are held.
*/

#ifndef CORVANISECURITY_H
#define CORVANISECURITY_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanikeyvaluecontainer.h"
#include "corvaniobject.h"

#include <alkimia/alkvalue.h>

#include <QMetaType>
#include <QString>

class CorvaniSecurityPrivate;

class ZVK_CORVANI_EXPORT CorvaniSecurity : public CorvaniObject, public CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniSecurity)

public:
    CorvaniSecurity();
    explicit CorvaniSecurity(const QString &id);
    /**
     * A currency. Without @p symbol the id serves as symbol; a zero
     * @p smallestAccountFraction takes @p smallestCashFraction.
     */
    CorvaniSecurity(const QString &id, const QString &name, const QString &symbol, int smallestCashFraction, int smallestAccountFraction, int pricePrecision);
    CorvaniSecurity(const CorvaniSecurity &other);
    CorvaniSecurity(CorvaniSecurity &&other);
    /// A copy of @p other under @p id.
    CorvaniSecurity(const QString &id, const CorvaniSecurity &other);
    CorvaniSecurity &operator=(CorvaniSecurity other);
    ~CorvaniSecurity() override;

    friend void swap(CorvaniSecurity &first, CorvaniSecurity &second) noexcept
    {
        first.swapPrivate(second);
        first.swapPairs(second);
    }

    bool operator==(const CorvaniSecurity &other) const;
    bool operator!=(const CorvaniSecurity &other) const
    {
        return !operator==(other);
    }
    /// By type, then by name (UTF-16 code units, case-sensitive).
    bool operator<(const CorvaniSecurity &other) const;

    QString name() const;
    void setName(const QString &name);

    QString tradingSymbol() const;
    void setTradingSymbol(const QString &symbol);

    QString tradingMarket() const;
    void setTradingMarket(const QString &market);

    /// Id of the currency the security is traded and quoted in.
    QString tradingCurrency() const;
    void setTradingCurrency(const QString &currency);

    eCorvani::Security::Type securityType() const;
    void setSecurityType(eCorvani::Security::Type type);
    bool isCurrency() const;

    int smallestCashFraction() const;
    void setSmallestCashFraction(int fraction);

    int smallestAccountFraction() const;
    void setSmallestAccountFraction(int fraction);

    int pricePrecision() const;
    void setPricePrecision(int precision);

    AlkValue::RoundingMethod roundingMethod() const;
    void setRoundingMethod(AlkValue::RoundingMethod method);

    /// Whether @p id is the trading currency.
    bool hasReferenceTo(const QString &id) const override;

    /// The translated name of @p type; "Unknown" for another value.
    static QString securityTypeToString(eCorvani::Security::Type type);
    /// The untranslated name of @p method; "Unknown" for another value.
    static QString roundingMethodToString(AlkValue::RoundingMethod method);
};

Q_DECLARE_METATYPE(CorvaniSecurity)

#endif
