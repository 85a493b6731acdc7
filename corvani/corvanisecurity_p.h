/*
 * Holds the fields behind a security. The defaults, an untyped security with both fractions at
 * 100, are the starting point for constructors that copy no other security.
 */
#ifndef CORVANISECURITY_P_H
#define CORVANISECURITY_P_H

#include "corvanienums.h"
#include "corvaniobject_p.h"

#include <alkimia/alkvalue.h>

#include <QString>

class CorvaniSecurityPrivate : public CorvaniObjectPrivate
{
public:
    QString m_name;
    QString m_tradingSymbol;
    QString m_tradingMarket;
    QString m_tradingCurrency;
    eCorvani::Security::Type m_securityType = eCorvani::Security::Type::None;
    int m_smallestCashFraction = 100;
    int m_smallestAccountFraction = 100;
    int m_pricePrecision = 4;
    AlkValue::RoundingMethod m_roundingMethod = AlkValue::RoundRound;
};

#endif
