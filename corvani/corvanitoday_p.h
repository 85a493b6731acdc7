/*
    "Today" for the whole core. Every part that needs the current date asks
    here, never QDate::currentDate() directly, so that tests can fix the day.
    Not installed; tests include it to set the day.
*/

#ifndef CORVANITODAY_P_H
#define CORVANITODAY_P_H

#include "zvk_corvani_export.h"

#include <QDate>

namespace Corvani
{
/// The current date, or the date set by setToday() while that is valid.
ZVK_CORVANI_EXPORT QDate today();

/// Fixes today() at @p date; an invalid date goes back to the real clock.
ZVK_CORVANI_EXPORT void setToday(const QDate &date);

/// The date set by setToday(); invalid while the real clock is used.
ZVK_CORVANI_EXPORT QDate todayOverride();

/// Fixes today() for the lifetime of the object, then restores the previous
/// setting.
class ScopedToday
{
public:
    explicit ScopedToday(const QDate &date)
        : m_previous(todayOverride())
    {
        setToday(date);
    }
    ~ScopedToday()
    {
        setToday(m_previous);
    }
    ScopedToday(const ScopedToday &) = delete;
    ScopedToday &operator=(const ScopedToday &) = delete;

private:
    QDate m_previous;
};
}

#endif
