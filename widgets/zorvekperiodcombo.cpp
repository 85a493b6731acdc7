/*
 * Lists date range presets with their enum values as ids, and turns a preset into its first or
 * last day. Selection goes through the id lookup of the base class, with casts between Date and
 * int on the way in and out. The day lookups use neither the entries nor the current selection.
 */
#include "zorvekperiodcombo.h"

#include "corvanitransactionfilter.h"

#include <KLocalizedString>

using Date = eCorvani::TransactionFilter::Date;

ZorvekPeriodCombo::ZorvekPeriodCombo(QWidget *parent)
    : ZorvekGeneralCombo(parent)
{
    // Each goes to the top, so the list shows them from the last to the first.
    const struct {
        // Translated at each construction, as the array is not static, so the texts follow the
        // language in use at that time.
        QString text;
        Date id;
    } presets[] = {
        {i18n("All dates"), Date::AllDates},
        {i18n("As of today"), Date::AsOfToday},
        {i18n("Today"), Date::Today},
        {i18n("Current month"), Date::CurrentMonth},
        {i18n("Current quarter"), Date::CurrentQuarter},
        {i18n("Current year"), Date::CurrentYear},
        {i18n("Current fiscal year"), Date::CurrentFiscalYear},
        {i18n("Month to date"), Date::MonthToDate},
        {i18n("Year to date"), Date::YearToDate},
        {i18n("Year to month"), Date::YearToMonth},
        {i18n("Last month"), Date::LastMonth},
        {i18n("Last year"), Date::LastYear},
        {i18n("Last fiscal year"), Date::LastFiscalYear},
        {i18n("Last 7 days"), Date::Last7Days},
        {i18n("Last 30 days"), Date::Last30Days},
        {i18n("Last 3 months"), Date::Last3Months},
        {i18n("Last quarter"), Date::LastQuarter},
        {i18n("Last 6 months"), Date::Last6Months},
        {i18n("Last 11 months"), Date::Last11Months},
        {i18n("Last 12 months"), Date::Last12Months},
        {i18n("Next 7 days"), Date::Next7Days},
        {i18n("Next 30 days"), Date::Next30Days},
        {i18n("Next 3 months"), Date::Next3Months},
        {i18n("Next quarter"), Date::NextQuarter},
        {i18n("Next 6 months"), Date::Next6Months},
        {i18n("Next 12 months"), Date::Next12Months},
        {i18n("Next 18 months"), Date::Next18Months},
        {i18n("Last 3 months to next 3 months"), Date::Last3ToNext3Months},
        {i18n("User defined"), Date::UserDefined},
    };
    for (const auto &preset : presets) {
        // An index of -1 is taken as row 0: after the first three presets the list reads Today, As
        // of today, All dates.
        insertItem(preset.text, static_cast<int>(preset.id), -1);
    }
}

ZorvekPeriodCombo::~ZorvekPeriodCombo() = default;

void ZorvekPeriodCombo::setCurrentItem(Date id)
{
    // The order of the enum matters here: an id with a value above Next18Months selects the
    // user-defined entry instead.
    if (static_cast<int>(id) > static_cast<int>(Date::Next18Months)) {
        id = Date::UserDefined;
    }
    ZorvekGeneralCombo::setCurrentItem(static_cast<int>(id));
}

Date ZorvekPeriodCombo::currentItem() const
{
    // No current entry gives the id 0, cast to whichever Date has that value.
    return static_cast<Date>(ZorvekGeneralCombo::currentItem());
}

QDate ZorvekPeriodCombo::start(Date id)
{
    QDate from;
    QDate to;
    // Both ends are computed together; the last day is dropped here, just as end() drops the
    // first.
    CorvaniTransactionFilter::translateDateRange(id, from, to);
    return from;
}

QDate ZorvekPeriodCombo::end(Date id)
{
    QDate from;
    QDate to;
    CorvaniTransactionFilter::translateDateRange(id, from, to);
    return to;
}
