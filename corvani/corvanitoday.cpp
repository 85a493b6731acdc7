#include "corvanitoday_p.h"

namespace
{
// Only tests set it, before the code under test runs on the same thread.
QDate s_override;
}

QDate Corvani::today()
{
    return s_override.isValid() ? s_override : QDate::currentDate();
}

void Corvani::setToday(const QDate &date)
{
    s_override = date;
}

QDate Corvani::todayOverride()
{
    return s_override;
}
