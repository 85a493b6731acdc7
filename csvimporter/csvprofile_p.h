/*
    Helpers shared by the profiles' reading and writing.
*/

#ifndef CSVPROFILE_P_H
#define CSVPROFILE_P_H

#include <KConfigGroup>

#include <QString>

#include <algorithm>
#include <limits>

namespace CSVProfiles
{
/// More lines than a file can hold; start and trailer lines are kept below
/// it, so that sums of line numbers stay within an int.
constexpr int maxLines = std::numeric_limits<int>::max() / 2;

/**
 * The integer under @p key (default @p fallback), clamped to @p lowest ..
 * @p highest: a hand-edited file must not give an enumeration or an index
 * a value the code has no meaning for.
 */
inline int readClamped(const KConfigGroup &group, const QString &key, int fallback, int lowest, int highest)
{
    const int value = group.readEntry(key, fallback);
    const int clamped = std::clamp(value, lowest, highest);
    if (clamped != value) {
        qWarning("CSV profile \"%s\": %s %d is out of range, taken as %d", qUtf8Printable(group.name()), qUtf8Printable(key), value, clamped);
    }
    return clamped;
}
}

#endif
