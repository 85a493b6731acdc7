/*
 * Holds the values behind CorvaniBudget and its two group types: the budget's map contains the
 * account groups, and each of those its own map of periods.
 */
#ifndef CORVANIBUDGET_P_H
#define CORVANIBUDGET_P_H

#include "corvanibudget.h"
#include "corvanienums.h"
#include "corvanimoney.h"
#include "corvaniobject_p.h"

#include <QDate>
#include <QMap>
#include <QString>

class CorvaniBudgetPeriodGroupPrivate
{
public:
    QDate m_startDate;
    CorvaniMoney m_amount;
};

class CorvaniBudgetAccountGroupPrivate
{
public:
    QString m_id;
    eCorvani::Budget::Level m_budgetLevel = eCorvani::Budget::Level::None;
    bool m_budgetSubaccounts = false;
    /* Sorted by key, so the first entry, which the conversions build on, has the earliest key. */
    QMap<QDate, CorvaniBudget::PeriodGroup> m_periods;
};

class CorvaniBudgetPrivate : public CorvaniObjectPrivate
{
public:
    QString m_name = QStringLiteral("Unconfigured Budget");
    QDate m_budgetStart;
    QMap<QString, CorvaniBudget::AccountGroup> m_accounts;
};

#endif
