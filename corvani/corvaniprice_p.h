#ifndef CORVANIPRICE_P_H
#define CORVANIPRICE_P_H

#include "corvanimoney.h"

#include <QDate>
#include <QString>

class CorvaniPricePrivate
{
public:
    QString m_fromSecurity;
    QString m_toSecurity;
    QDate m_date;
    CorvaniMoney m_rate;
    /// 1 / rate, kept because prices are read both ways; 0 while rate is 0.
    CorvaniMoney m_invRate;
    QString m_source;
};

#endif
