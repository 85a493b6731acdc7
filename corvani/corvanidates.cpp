/*
 * Moves dates by whole months or years in 64-bit arithmetic, then lets clampedDate() check the
 * year and fit the day to the month. Both functions refuse oversized counts before adding, so the
 * sums cannot overflow.
 */
#include "corvanidates_p.h"

#include <limits>

namespace
{
// QDate holds years within int; anything further out has no date anyway.
constexpr qint64 maxYears = qint64(std::numeric_limits<int>::max()) * 2;
constexpr qint64 maxMonths = maxYears * 12;

// Rounds down where plain division rounds toward zero: -1 / 12 is 0, but this gives -1, which
// keeps the month remainder within 0 to 11.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

QDate clampedDate(qint64 year, int month, int day)
{
    if (year < std::numeric_limits<int>::min() || year > std::numeric_limits<int>::max() || year == 0) {
        return QDate();
    }
    const QDate first(int(year), month, 1);
    if (!first.isValid()) {
        return QDate();
    }
    return QDate(int(year), month, qMin(day, first.daysInMonth()));
}
}

QDate Corvani::addMonths(const QDate &date, qint64 months)
{
    if (!date.isValid()) {
        return QDate();
    }
    if (months == 0) {
        return date;
    }
    if (months > maxMonths || months < -maxMonths) {
        return QDate();
    }
    // Number the years without a gap at year 0 so that months count on evenly.
    const qint64 year = date.year();
    // January of year 1 less one month gives index 11, hence newIndex 0, month 12 and year -1.
    const qint64 index = (year > 0 ? year : year + 1) * 12 + (date.month() - 1) + months;
    const qint64 newIndex = floorDiv(index, 12);
    const int newMonth = int(index - newIndex * 12) + 1;
    const qint64 newYear = newIndex > 0 ? newIndex : newIndex - 1;
    return clampedDate(newYear, newMonth, date.day());
}

QDate Corvani::addYears(const QDate &date, qint64 years)
{
    if (!date.isValid()) {
        return QDate();
    }
    if (years == 0) {
        return date;
    }
    if (years > maxYears || years < -maxYears) {
        return QDate();
    }
    const qint64 oldYear = date.year();
    qint64 newYear = oldYear + years;
    // Steps over the missing year 0: -1 plus 1 gives 0 and becomes 1; 2 minus 3 gives -1 and
    // becomes -2.
    if ((oldYear > 0) != (newYear > 0) || newYear == 0) {
        newYear += years > 0 ? 1 : -1;
    }
    return clampedDate(newYear, date.month(), date.day());
}
