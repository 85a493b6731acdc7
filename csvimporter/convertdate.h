/*
    Turns the date texts of a CSV file into dates in the order of day, month
    and year that the profile names. Separators ('.', blank, ':', '-', '/')
    are all alike; a time after the date is passed over; years have two or
    four digits (two-digit years from 50 are in the 1900s); months may be
    written as names of the system locale.
*/

#ifndef CONVERTDATE_H
#define CONVERTDATE_H

#include "zvk_csvimportercore_export.h"

#include "csvenums.h"

#include <QDate>
#include <QString>

class ZVK_CSVIMPORTERCORE_EXPORT ConvertDate
{
public:
    ConvertDate() = default;

    void setDateFormatIndex(DateFormat format);
    /// "yyyyMMdd", "MMddyyyy" or "ddMMyyyy"; empty for an unknown order.
    QString stringFormat() const;
    /// The date of @p text; invalid when it cannot be read.
    QDate convertDate(const QString &text) const;

private:
    DateFormat m_dateFormatIndex = DateFormat::YearMonthDay;
};

#endif
