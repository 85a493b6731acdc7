/*
    Calendar arithmetic for the date rules of schedules and budgets. QDate's
    own addMonths and addYears take an int and add it to the month or year
    field unchecked, which overflows for the step counts that user data can
    hold; these take 64-bit counts and answer with an invalid date when the
    result lies outside QDate's range. Otherwise they give exactly what
    QDate::addMonths and QDate::addYears give: the day is clamped to the end
    of a shorter month and there is no year 0.
*/

#ifndef CORVANIDATES_P_H
#define CORVANIDATES_P_H

#include <QDate>
#include <QtGlobal>

namespace Corvani
{
QDate addMonths(const QDate &date, qint64 months);
QDate addYears(const QDate &date, qint64 years);
}

#endif
