// Transaction filter: the named date ranges and the fiscal-year start.

#include "corvanitransactionfilter.h"

#include "corvanitoday_p.h"

#include <QDebug>

namespace
{
// The host sets the fiscal-year start once, on the engine's thread, before
// anyone asks for a range.
int s_fiscalYearStartMonth = 1;
int s_fiscalYearStartDay = 1;
}

// Stores both values as given. They take effect only when translateDateRange() builds a date from
// them, so ranges worked out earlier keep their old limits.
void CorvaniTransactionFilter::setFiscalYearStart(int firstMonth, int firstDay)
{
    s_fiscalYearStartMonth = firstMonth;
    s_fiscalYearStartDay = firstDay;
}

bool CorvaniTransactionFilter::translateDateRange(eCorvani::TransactionFilter::Date range, QDate &start, QDate &end)
{
    using Date = eCorvani::TransactionFilter::Date;

    // Read once, so that both limits of a range come from the same day even if midnight passes
    // during the call.
    const QDate today = Corvani::today();
    const int year = today.year();
    const int month = today.month();
    const QDate firstOfMonth(year, month, 1);
    // Integer division maps the month to the first month of its quarter: August gives ((8 - 1) /
    // 3) * 3 + 1 = 7, so 1 July.
    const QDate firstOfQuarter(year, ((month - 1) / 3) * 3 + 1, 1);

    // The first day of the fiscal year that holds today; invalid when the
    // start is no day of this year (then the fiscal presets have no limits).
    auto fiscalYearStart = [&]() {
        QDate first(year, s_fiscalYearStartMonth, s_fiscalYearStartDay);
        // Before this year's start day the running fiscal year began in the previous calendar
        // year. With a start of 6 April, 10 February 2024 first gives 6 April 2024, which is still
        // ahead, and so becomes 6 April 2023.
        if (first.isValid() && today < first)
            first = first.addYears(-1);
        return first;
    };

    switch (range) {
    case Date::AllDates:
    case Date::UserDefined:
        start = QDate();
        end = QDate();
        break;
    case Date::AsOfToday:
        start = QDate();
        end = today;
        break;
    case Date::CurrentMonth:
        start = firstOfMonth;
        // One month on and one day back finds the last day of any month length: 1 February 2024
        // goes to 1 March and back to 29 February.
        end = firstOfMonth.addMonths(1).addDays(-1);
        break;
    case Date::CurrentYear:
        start = QDate(year, 1, 1);
        end = QDate(year, 12, 31);
        break;
    case Date::MonthToDate:
        start = firstOfMonth;
        end = today;
        break;
    case Date::YearToDate:
        start = QDate(year, 1, 1);
        end = today;
        break;
    case Date::YearToMonth:
        // Empty in January: it ends before it starts.
        start = QDate(year, 1, 1);
        end = firstOfMonth.addDays(-1);
        break;
    case Date::LastMonth:
        start = firstOfMonth.addMonths(-1);
        end = firstOfMonth.addDays(-1);
        break;
    case Date::LastYear:
        start = QDate(year, 1, 1).addYears(-1);
        end = QDate(year, 12, 31).addYears(-1);
        break;
    case Date::Last7Days:
        // Both ends belong to the range and today is one of them: on the 15th it runs from the 8th
        // to the 15th, eight dates.
        start = today.addDays(-7);
        end = today;
        break;
    case Date::Last30Days:
        start = today.addDays(-30);
        end = today;
        break;
    case Date::Last3Months:
        // addMonths() falls back to the last day of a shorter month, so three months before 31 May
        // is the last day of February.
        start = today.addMonths(-3);
        end = today;
        break;
    case Date::Last6Months:
        start = today.addMonths(-6);
        end = today;
        break;
    case Date::Last12Months:
        start = today.addMonths(-12);
        end = today;
        break;
    case Date::Next7Days:
        start = today;
        end = today.addDays(7);
        break;
    case Date::Next30Days:
        start = today;
        end = today.addDays(30);
        break;
    case Date::Next3Months:
        start = today;
        end = today.addMonths(3);
        break;
    case Date::Next6Months:
        start = today;
        end = today.addMonths(6);
        break;
    case Date::Next12Months:
        start = today;
        end = today.addMonths(12);
        break;
    case Date::Next18Months:
        start = today;
        end = today.addMonths(18);
        break;
    case Date::Last3ToNext3Months:
        start = today.addMonths(-3);
        end = today.addMonths(3);
        break;
    case Date::Last11Months:
        // Twelve whole months despite the name, up to the end of last month.
        start = firstOfMonth.addMonths(-12);
        end = firstOfMonth.addDays(-1);
        break;
    case Date::CurrentQuarter:
        start = firstOfQuarter;
        // Derived from the start just written, so the two assignments must keep this order here
        // and in the other quarter presets.
        end = start.addMonths(3).addDays(-1);
        break;
    case Date::LastQuarter:
        // Crosses the year when needed: in February the quarter starts on 1 January, so this gives
        // 1 October to 31 December of the previous year.
        start = firstOfQuarter.addMonths(-3);
        end = start.addMonths(3).addDays(-1);
        break;
    case Date::NextQuarter:
        start = firstOfQuarter.addMonths(3);
        end = start.addMonths(3).addDays(-1);
        break;
    case Date::CurrentFiscalYear: {
        const QDate first = fiscalYearStart();
        start = first;
        // Ends the day before the next fiscal year begins: 6 April 2023 gives 5 April 2024. An
        // invalid first day stays invalid through the date arithmetic, which leaves both limits
        // open.
        end = first.addYears(1).addDays(-1);
        break;
    }
    case Date::LastFiscalYear:
        start = fiscalYearStart().addYears(-1);
        end = start.addYears(1).addDays(-1);
        break;
    case Date::Today:
        start = today;
        end = today;
        break;
    default:
        qWarning("Unknown date identifier %d in CorvaniTransactionFilter::translateDateRange()", static_cast<int>(range));
        return false;
    }
    return true;
}
