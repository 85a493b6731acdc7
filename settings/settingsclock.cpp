#include "settingsclock_p.h"

namespace
{
// Read and written on the GUI thread only, like the settings themselves.
QDate s_pinnedToday;
}

QDate SettingsClock::today()
{
    return s_pinnedToday.isValid() ? s_pinnedToday : QDate::currentDate();
}

void SettingsClock::setToday(const QDate &date)
{
    s_pinnedToday = date;
}
