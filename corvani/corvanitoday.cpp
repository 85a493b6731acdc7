#include "corvanitoday_p.h"

#include <chrono>

namespace
{
// Only tests set it, before the code under test runs on the same thread.
QDate s_override;

// Reading the clock looks at the time zone file each time, and a change of
// many transactions asks for the day once per split: the day read is kept
// for a second.
constexpr std::chrono::milliseconds s_clockReuse(1000);
thread_local QDate t_lastDay;
thread_local std::chrono::steady_clock::time_point t_lastRead;
}

QDate Corvani::today()
{
    if (s_override.isValid()) {
        return s_override;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!t_lastDay.isValid() || now - t_lastRead >= s_clockReuse) {
        t_lastDay = QDate::currentDate();
        t_lastRead = now;
    }
    return t_lastDay;
}

void Corvani::setToday(const QDate &date)
{
    s_override = date;
}

QDate Corvani::todayOverride()
{
    return s_override;
}
