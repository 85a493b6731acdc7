/*
    The one source of "today" in the settings library. Tests pin it to a
    fixed date so that fiscal-year results do not depend on the day they run.
    Not part of the library's public interface.
*/

#ifndef SETTINGSCLOCK_P_H
#define SETTINGSCLOCK_P_H

#include "zvk_settings_export.h"

#include <QDate>

namespace SettingsClock
{
/** The current date, or the pinned one while a date is pinned. */
ZVK_SETTINGS_EXPORT QDate today();

/** Pins today to @p date; an invalid date returns to the system clock. */
ZVK_SETTINGS_EXPORT void setToday(const QDate &date);
}

#endif
