/*
    One answer of the balance cache: a balance with its date, or the absence
    of one (CorvaniMoney::minValue with an invalid date).
*/

#ifndef CORVANIBALANCECACHEITEM_H
#define CORVANIBALANCECACHEITEM_H

#include "zvk_corvani_export.h"

#include "corvanimoney.h"

#include <QDate>

class ZVK_CORVANI_EXPORT CorvaniBalanceCacheItem
{
public:
    CorvaniBalanceCacheItem(const CorvaniMoney &balance, const QDate &date);

    const CorvaniMoney &balance() const;
    const QDate &date() const;

    /// False only for the marker of no balance: minValue at an invalid date.
    bool isValid() const;

private:
    CorvaniMoney m_balance;
    QDate m_date;
};

#endif
