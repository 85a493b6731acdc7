#ifndef CORVANISCHEDULE_P_H
#define CORVANISCHEDULE_P_H

#include "corvanienums.h"
#include "corvaniobject_p.h"
#include "corvanitransaction.h"

#include <QDate>
#include <QList>
#include <QString>

class CorvaniSchedulePrivate : public CorvaniObjectPrivate
{
public:
    /// One step of the series from the unmoved date @p date; invalid for an
    /// occurrence without a step.
    QDate nextInSeries(const QDate &date) const;
    void fixDate(QDate &date) const;
    /// For months and years: the steps after which the series stands at the
    /// same place of the calendar's 400-year cycle, and the years they span;
    /// 0 for other occurrences.
    qint64 periodSteps() const;
    qint64 periodYears() const;

    eCorvani::Schedule::Occurrence m_occurrence = eCorvani::Schedule::Occurrence::Any;
    int m_occurrenceMultiplier = 1;
    eCorvani::Schedule::Type m_type = eCorvani::Schedule::Type::Any;
    QDate m_startDate;
    eCorvani::Schedule::PaymentType m_paymentType = eCorvani::Schedule::PaymentType::Any;
    bool m_fixed = false;
    CorvaniTransaction m_transaction;
    QDate m_endDate;
    bool m_lastDayInMonth = false;
    bool m_autoEnter = false;
    QDate m_lastPayment;
    QString m_name;
    QList<QDate> m_recordedPayments;
    eCorvani::Schedule::WeekendOption m_weekendOption = eCorvani::Schedule::WeekendOption::MoveNothing;
};

#endif
