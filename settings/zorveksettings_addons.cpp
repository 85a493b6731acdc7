// The derived values of ZorvekSettings: colour roles, the home-page item
// list, fiscal-year dates and list fonts.

#include "zorveksettings.h"

#include "checkedconfigsync.h"
#include "settingsclock_p.h"

#include <KColorScheme>

#include <QFontDatabase>
#include <QRegularExpression>

#include <iterator>

namespace
{
// One row of the colour table. The role is a plain int because background and foreground roles are
// separate enums, so the same number means different things, and the background flag decides which
// enum it is cast to. The custom colour is a plain function pointer, so the item getters named in
// the table must be static members.
struct SchemeRole {
    KColorScheme::ColorSet set;
    bool background; // else foreground
    int role; // a KColorScheme::BackgroundRole or ForegroundRole
    QColor (*customColor)(); // the item used with "useCustomColors", or none
};

// Indexed by SchemeColor.
const SchemeRole schemeRoles[] = {
    {KColorScheme::View, true, KColorScheme::NormalBackground, nullptr},
    {KColorScheme::View, true, KColorScheme::AlternateBackground, nullptr},
    {KColorScheme::View, false, KColorScheme::InactiveText, nullptr},
    {KColorScheme::Selection, false, KColorScheme::NormalText, nullptr},
    {KColorScheme::Selection, true, KColorScheme::NormalBackground, nullptr},
    {KColorScheme::Window, false, KColorScheme::NormalText, nullptr},
    {KColorScheme::Window, true, KColorScheme::NormalBackground, nullptr},
    {KColorScheme::View, false, KColorScheme::PositiveText, nullptr},
    {KColorScheme::View, false, KColorScheme::NegativeText, nullptr},
    {KColorScheme::View, true, KColorScheme::LinkBackground, &ZorvekSettings::transactionImportedColor},
    {KColorScheme::View, true, KColorScheme::LinkBackground, &ZorvekSettings::transactionMatchedColor},
    {KColorScheme::View, false, KColorScheme::NegativeText, &ZorvekSettings::transactionErroneousColor},
    {KColorScheme::View, true, KColorScheme::NeutralBackground, &ZorvekSettings::fieldRequiredColor},
    {KColorScheme::Selection, true, KColorScheme::LinkBackground, &ZorvekSettings::groupMarkerColor},
    {KColorScheme::Complementary, false, KColorScheme::LinkText, &ZorvekSettings::missingConversionRateColor},
};

// This checks the count only. The rows must be kept in enumerator order by hand, and
// MissingConversionRate must stay the last enumerator.
static_assert(std::size(schemeRoles) == static_cast<std::size_t>(SchemeColor::MissingConversionRate) + 1, "one entry per colour role");

// Skipping empty parts makes an empty setting yield an empty list, and "1,,2" yield two entries.
QStringList splitItemList(const QString &list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}
}

QColor ZorvekSettings::schemeColor(const SchemeColor role)
{
    const auto index = static_cast<int>(role);
    if (index < 0 || index >= static_cast<int>(std::size(schemeRoles))) {
        return QColor();
    }
    const SchemeRole &entry = schemeRoles[index];
    // Rows without a custom getter ignore "useCustomColors" and go on to the scheme, as do the
    // other rows while the option is off.
    if (entry.customColor && useCustomColors()) {
        return entry.customColor();
    }
    // Built per call on purpose: the user may switch colour schemes at any time.
    const KColorScheme scheme(QPalette::Active, entry.set);
    if (entry.background) {
        return scheme.background(static_cast<KColorScheme::BackgroundRole>(entry.role)).color();
    }
    return scheme.foreground(static_cast<KColorScheme::ForegroundRole>(entry.role)).color();
}

QStringList ZorvekSettings::listOfItems()
{
    // While useDefaults(true) is in force, itemList() returns the built-in list instead of the
    // user's. The former state is kept and put back before the second read, which would otherwise
    // see the defaults again.
    const bool wasDefaults = self()->useDefaults(true);
    const QStringList defaultList = splitItemList(itemList());
    self()->useDefaults(wasDefaults);

    QStringList result = splitItemList(itemList());

    // Appends the default entries the user's list does not name in either
    // sign, so that items added by a later version show up.
    static const QRegularExpression number(QStringLiteral("-?(\\d+)"));
    // With defaults "1,2,3" and a user list "-2,1", 1 is found as it is, 2 is found as "-2", and
    // only 3 is appended, giving "-2,1,3". The user's order and signs stay untouched, and an
    // appended entry keeps the sign it has in the default list.
    for (const QString &entry : defaultList) {
        const QRegularExpressionMatch match = number.match(entry);
        if (!match.hasMatch()) {
            continue;
        }
        const QString digits = match.captured(1);
        if (!result.contains(digits) && !result.contains(QLatin1Char('-') + digits)) {
            result.append(entry);
        }
    }
    return result;
}

int ZorvekSettings::firstFiscalMonth()
{
    // The stored month counts from zero, while QDate counts from one: a stored 3 gives 4, April.
    return fiscalYearBegin() + 1;
}

int ZorvekSettings::firstFiscalDay()
{
    return fiscalYearBeginDay();
}

QDate ZorvekSettings::firstFiscalDate()
{
    const QDate today = SettingsClock::today();
    const QDate start(today.year(), firstFiscalMonth(), firstFiscalDay());
    // If this year's start is still ahead, the current fiscal year began last year: on 10 March
    // 2024 with a start of 1 April, the result is 1 April 2023. On the start day itself the dates
    // are equal and this year's date is returned.
    if (start > today) {
        return QDate(today.year() - 1, start.month(), start.day());
    }
    return start;
}

QFont ZorvekSettings::listCellFontEx()
{
    if (useSystemFont()) {
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    }
    return listCellFont();
}

QFont ZorvekSettings::listHeaderFontEx()
{
    if (useSystemFont()) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setWeight(QFont::Bold);
        return font;
    }
    return listHeaderFont();
}

bool ZorvekSettings::usrSave()
{
    if (!KConfigSkeleton::usrSave()) {
        return false;
    }
    KConfig *const file = config();
    // save() has already written the items into the in-memory config when it calls this, so a
    // clean config means that no value changed; nothing is synced or announced.
    if (!file->isDirty()) {
        return true;
    }
    // Collects the group of each item once, since several items may share a group.
    QStringList groups;
    const KConfigSkeletonItem::List all = items();
    for (const KConfigSkeletonItem *item : all) {
        if (!groups.contains(item->group())) {
            groups.append(item->group());
        }
    }
    // Returning before the signal keeps listeners from being told of values that did not reach the
    // file.
    if (!CheckedConfigSync::sync(*file, groups)) {
        return false;
    }
    // save() announces the change only after a sync of its own, which now
    // finds nothing left to write.
    Q_EMIT configChanged();
    return true;
}
