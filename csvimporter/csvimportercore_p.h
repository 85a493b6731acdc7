/*
    Helpers of the import core's statement topics.
*/

#ifndef CSVIMPORTERCORE_P_H
#define CSVIMPORTERCORE_P_H

#include "csvprofile.h"

#include <QString>

namespace CSVImport
{
/// The column of @p role; -1 for a role without one.
inline int columnOf(const CSVProfile *profile, Column role)
{
    return profile->m_columnOfRole.value(role, -1);
}

/// A text in brackets loses them and, when @p sign, gets a '-' instead.
/// Other brackets stay, for the number reader to refuse.
inline void unbracket(QString &text, bool sign)
{
    if (text.startsWith(QLatin1Char('('))) {
        text.remove(0, 1);
        const int close = text.lastIndexOf(QLatin1Char(')'));
        if (close >= 0) {
            text.remove(close, 1);
        }
        if (sign) {
            text.prepend(QLatin1Char('-'));
        }
    }
}
}

#endif
