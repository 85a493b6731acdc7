// Named date ranges on fixed days, fiscal years included, and the filter's
// date criterion set from them.

#include "corvanitoday_p.h"
#include "corvanitransactionfilter.h"

#include "logcatcher.h"

#include <QTest>

using Date = eCorvani::TransactionFilter::Date;

// Lets QtTest keep a Date in a QVariant, which addColumn<Date>() and QFETCH(Date, ...) in
// presets() depend on.
Q_DECLARE_METATYPE(Date)

class CorvaniDateRangeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each row of a data-driven test as well as after plain tests, and
    // also when the row failed.
    void cleanup();
    void presets_data();
    void presets();
    void fiscalYear_data();
    void fiscalYear();
    void unknownPreset_data();
    void unknownPreset();
    void setDateFilterFromPreset_data();
    void setDateFilterFromPreset();
};

namespace
{
// Parses an ISO date such as "2024-05-15". A text that is no real date gives a null QDate, which
// the tables use for "no limit", so a mistyped day in an expected column would read as an open
// end.
QDate d(const char *iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}
}

// The fiscal year start is set through a static call and would outlast the row that set it.
// Without this reset, the fiscal rows of presets() could run with a start left by fiscalYear(),
// such as 13/1, instead of the default 1 January.
void CorvaniDateRangeTest::cleanup()
{
    CorvaniTransactionFilter::setFiscalYearStart(1, 1);
    Corvani::setToday(QDate());
}

// Each row gives the day taken as today, the preset and the two limits expected from it. A null
// date in "from" or "to" means that the range is open on that side.
void CorvaniDateRangeTest::presets_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Date>("preset");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    // Every preset on one ordinary day, with the fiscal year at its default.
    const QDate day = d("2024-05-15");
    QTest::newRow("0 all dates") << day << Date::AllDates << QDate() << QDate();
    QTest::newRow("1 as of today") << day << Date::AsOfToday << QDate() << day;
    QTest::newRow("2 current month") << day << Date::CurrentMonth << d("2024-05-01") << d("2024-05-31");
    QTest::newRow("3 current year") << day << Date::CurrentYear << d("2024-01-01") << d("2024-12-31");
    QTest::newRow("4 month to date") << day << Date::MonthToDate << d("2024-05-01") << day;
    QTest::newRow("5 year to date") << day << Date::YearToDate << d("2024-01-01") << day;
    // Year to month stops at the end of the previous month, so the current month is left out: 15
    // May gives 30 April.
    QTest::newRow("6 year to month") << day << Date::YearToMonth << d("2024-01-01") << d("2024-04-30");
    QTest::newRow("7 last month") << day << Date::LastMonth << d("2024-04-01") << d("2024-04-30");
    QTest::newRow("8 last year") << day << Date::LastYear << d("2023-01-01") << d("2023-12-31");
    // The limit is today minus seven days, 15 - 7 = 8 May. With both ends counted the range covers
    // eight days, not seven.
    QTest::newRow("9 last 7 days") << day << Date::Last7Days << d("2024-05-08") << day;
    // Thirty days before 15 May is 15 April because April has 30 days. The forward row below lands
    // on 14 June because May has 31.
    QTest::newRow("10 last 30 days") << day << Date::Last30Days << d("2024-04-15") << day;
    QTest::newRow("11 last 3 months") << day << Date::Last3Months << d("2024-02-15") << day;
    QTest::newRow("12 last 6 months") << day << Date::Last6Months << d("2023-11-15") << day;
    QTest::newRow("13 last 12 months") << day << Date::Last12Months << d("2023-05-15") << day;
    QTest::newRow("14 next 7 days") << day << Date::Next7Days << day << d("2024-05-22");
    QTest::newRow("15 next 30 days") << day << Date::Next30Days << day << d("2024-06-14");
    QTest::newRow("16 next 3 months") << day << Date::Next3Months << day << d("2024-08-15");
    QTest::newRow("17 next 6 months") << day << Date::Next6Months << day << d("2024-11-15");
    QTest::newRow("18 next 12 months") << day << Date::Next12Months << day << d("2025-05-15");
    // User defined is a known preset and so still translates successfully, but it gives no limits,
    // the same as all dates.
    QTest::newRow("19 user defined") << day << Date::UserDefined << QDate() << QDate();
    QTest::newRow("20 last 3 to next 3 months") << day << Date::Last3ToNext3Months << d("2024-02-15") << d("2024-08-15");
    // The range is twelve whole calendar months, ending with the month before today: May 2023 to
    // April 2024.
    QTest::newRow("21 last 11 months") << day << Date::Last11Months << d("2023-05-01") << d("2024-04-30");
    QTest::newRow("22 current quarter") << day << Date::CurrentQuarter << d("2024-04-01") << d("2024-06-30");
    // 15 May lies in the April to June quarter, so the last quarter is January to March and the
    // next one starts on 1 July.
    QTest::newRow("23 last quarter") << day << Date::LastQuarter << d("2024-01-01") << d("2024-03-31");
    QTest::newRow("24 next quarter") << day << Date::NextQuarter << d("2024-07-01") << d("2024-09-30");
    // With the fiscal year at 1 January this row and the next expect the same limits as the rows
    // for the current and the last calendar year.
    QTest::newRow("25 current fiscal year") << day << Date::CurrentFiscalYear << d("2024-01-01") << d("2024-12-31");
    QTest::newRow("26 last fiscal year") << day << Date::LastFiscalYear << d("2023-01-01") << d("2023-12-31");
    QTest::newRow("27 today") << day << Date::Today << day << day;
    QTest::newRow("28 next 18 months") << day << Date::Next18Months << day << d("2025-11-15");

    // Month arithmetic clips to the last day of a shorter month.
    QTest::newRow("last 3 months from 31 Mar") << d("2024-03-31") << Date::Last3Months << d("2023-12-31") << d("2024-03-31");
    // Six months before 31 March would be 31 September, so the day drops to 30.
    QTest::newRow("last 6 months from 31 Mar") << d("2024-03-31") << Date::Last6Months << d("2023-09-30") << d("2024-03-31");
    QTest::newRow("last 3 to next 3 from 31 Mar") << d("2024-03-31") << Date::Last3ToNext3Months << d("2023-12-31") << d("2024-06-30");
    QTest::newRow("last 12 months from 29 Feb") << d("2024-02-29") << Date::Last12Months << d("2023-02-28") << d("2024-02-29");
    QTest::newRow("next 12 months from 29 Feb") << d("2024-02-29") << Date::Next12Months << d("2024-02-29") << d("2025-02-28");
    QTest::newRow("current month in leap February") << d("2024-02-10") << Date::CurrentMonth << d("2024-02-01") << d("2024-02-29");

    // January: the previous month, quarter and twelve months lie in last
    // year, and year-to-month is empty.
    const QDate january = d("2024-01-10");
    // The end is the last day of the previous month even when that precedes the start. The range
    // comes back reversed, from 1 January 2024 to 31 December 2023, and the limits must not be
    // swapped.
    QTest::newRow("year to month in January") << january << Date::YearToMonth << d("2024-01-01") << d("2023-12-31");
    QTest::newRow("last month in January") << january << Date::LastMonth << d("2023-12-01") << d("2023-12-31");
    QTest::newRow("last quarter in January") << january << Date::LastQuarter << d("2023-10-01") << d("2023-12-31");
    QTest::newRow("last 11 months in January") << january << Date::Last11Months << d("2023-01-01") << d("2023-12-31");
    // The first and the last day of a quarter both belong to it, which this row and the next check
    // at the two ends of the year.
    QTest::newRow("current quarter on 1 Jan") << d("2024-01-01") << Date::CurrentQuarter << d("2024-01-01") << d("2024-03-31");
    QTest::newRow("current quarter on 31 Dec") << d("2024-12-31") << Date::CurrentQuarter << d("2024-10-01") << d("2024-12-31");
    QTest::newRow("next quarter in November") << d("2024-11-20") << Date::NextQuarter << d("2025-01-01") << d("2025-03-31");
    // 16 days reach 31 December and the other 14 lead to 14 January of the next year.
    QTest::newRow("next 30 days over the year end") << d("2024-12-15") << Date::Next30Days << d("2024-12-15") << d("2025-01-14");
}

// Runs one row of presets_data(): fixes today, translates the preset and compares both limits. The
// call must report success for each listed preset, including those without limits.
void CorvaniDateRangeTest::presets()
{
    QFETCH(QDate, today);
    QFETCH(Date, preset);
    QFETCH(QDate, from);
    QFETCH(QDate, to);

    // Has to be in place before the translation, because the relative presets are worked out from
    // this day. It holds until the end of the function.
    Corvani::ScopedToday clock(today);
    // Start from valid dates so that "no limit" must be written, not kept.
    QDate start = d("1999-01-01");
    QDate end = d("1999-12-31");
    QVERIFY(CorvaniTransactionFilter::translateDateRange(preset, start, end));
    QCOMPARE(start, from);
    QCOMPARE(end, to);
}

// Each row sets a fiscal start as month and day, and gives the limits expected for the fiscal year
// around today and for the one before it. The last day of a year is the day before the next start.
void CorvaniDateRangeTest::fiscalYear_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("currentFrom");
    QTest::addColumn<QDate>("currentTo");
    QTest::addColumn<QDate>("lastFrom");
    QTest::addColumn<QDate>("lastTo");

    QTest::newRow("April, in May") << 4 << 1 << d("2024-05-15") << d("2024-04-01") << d("2025-03-31") << d("2023-04-01") << d("2024-03-31");
    // 15 February comes before 1 April, so the current fiscal year is the one that began in 2023.
    // In the row above, May is past the start and the year begins in 2024.
    QTest::newRow("April, in February") << 4 << 1 << d("2024-02-15") << d("2023-04-01") << d("2024-03-31") << d("2022-04-01") << d("2023-03-31");
    // The start day already belongs to the new year, while the day before, in the next row, is
    // still the last day of the old one.
    QTest::newRow("April, on its first day") << 4 << 1 << d("2024-04-01") << d("2024-04-01") << d("2025-03-31") << d("2023-04-01") << d("2024-03-31");
    QTest::newRow("April, on the day before") << 4 << 1 << d("2024-03-31") << d("2023-04-01") << d("2024-03-31") << d("2022-04-01") << d("2023-03-31");
    QTest::newRow("July, at mid-year") << 7 << 1 << d("2024-06-30") << d("2023-07-01") << d("2024-06-30") << d("2022-07-01") << d("2023-06-30");
    // A start in the middle of a month moves the end as well: a year from 15 October 2023 runs to
    // 14 October 2024.
    QTest::newRow("15 October, day before") << 10 << 15 << d("2024-10-14") << d("2023-10-15") << d("2024-10-14") << d("2022-10-15") << d("2023-10-14");
    QTest::newRow("15 October, on it") << 10 << 15 << d("2024-10-15") << d("2024-10-15") << d("2025-10-14") << d("2023-10-15") << d("2024-10-14");
    QTest::newRow("default, on 1 Jan") << 1 << 1 << d("2024-01-01") << d("2024-01-01") << d("2024-12-31") << d("2023-01-01") << d("2023-12-31");
    QTest::newRow("default, on 31 Dec") << 1 << 1 << d("2023-12-31") << d("2023-01-01") << d("2023-12-31") << d("2022-01-01") << d("2022-12-31");
    // A start that is no day of this year gives no limits.
    QTest::newRow("29 Feb in a common year") << 2 << 29 << d("2023-06-01") << QDate() << QDate() << QDate() << QDate();
    QTest::newRow("30 February") << 2 << 30 << d("2024-06-01") << QDate() << QDate() << QDate() << QDate();
    QTest::newRow("month 13") << 13 << 1 << d("2024-06-01") << QDate() << QDate() << QDate() << QDate();
    QTest::newRow("month 0") << 0 << 1 << d("2024-06-01") << QDate() << QDate() << QDate() << QDate();
}

// Translates both fiscal presets under the row's start. Even a start that is no real date must
// return true, with null limits, unlike an unknown preset, which returns false.
void CorvaniDateRangeTest::fiscalYear()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, today);
    QFETCH(QDate, currentFrom);
    QFETCH(QDate, currentTo);
    QFETCH(QDate, lastFrom);
    QFETCH(QDate, lastTo);

    Corvani::ScopedToday clock(today);
    CorvaniTransactionFilter::setFiscalYearStart(month, day);

    QDate start = d("1999-01-01");
    QDate end = d("1999-12-31");
    QVERIFY(CorvaniTransactionFilter::translateDateRange(Date::CurrentFiscalYear, start, end));
    QCOMPARE(start, currentFrom);
    QCOMPARE(end, currentTo);

    // The limits are set to valid dates again, so that the null limits of an impossible start must
    // be written by this second call too and not carried over from the first.
    start = d("1999-01-01");
    end = d("1999-12-31");
    QVERIFY(CorvaniTransactionFilter::translateDateRange(Date::LastFiscalYear, start, end));
    QCOMPARE(start, lastFrom);
    QCOMPARE(end, lastTo);

    // The calendar presets do not follow the fiscal year.
    QVERIFY(CorvaniTransactionFilter::translateDateRange(Date::CurrentYear, start, end));
    // For "April, in February" the fiscal year began on 1 April 2023, but the calendar year must
    // still begin on 1 January 2024.
    QCOMPARE(start, QDate(today.year(), 1, 1));
}

// The values are plain integers because no enumerator stands for them. 29 is one above the highest
// number in the row labels of presets_data(), and -1 lies below the lowest.
void CorvaniDateRangeTest::unknownPreset_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("29") << 29;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
}

// An unknown value must return false, leave both arguments as they were and log a warning that
// names the value.
void CorvaniDateRangeTest::unknownPreset()
{
    QFETCH(int, value);

    // Created before the call so that the warning is caught. Comparing the whole list below means
    // that exactly one warning is allowed.
    LogCatcher log;
    const QDate from = d("2020-02-02");
    const QDate to = d("2020-03-03");
    QDate start = from;
    QDate end = to;
    QVERIFY(!CorvaniTransactionFilter::translateDateRange(static_cast<Date>(value), start, end));
    QCOMPARE(start, from);
    QCOMPARE(end, to);
    QCOMPARE(log.warnings(), QStringList{QStringLiteral("Unknown date identifier %1 in CorvaniTransactionFilter::translateDateRange()").arg(value)});
}

// The preset is kept as an int so that the unknown value 29 fits in the same column as the real
// ones.
void CorvaniDateRangeTest::setDateFilterFromPreset_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    // The filter starts with a range of its own (1 to 31 Jan 2000).
    QTest::newRow("last month") << int(Date::LastMonth) << true << d("2024-04-01") << d("2024-04-30");
    // One limit is enough to keep the criterion on: the start is open, yet the filter stays
    // active.
    QTest::newRow("as of today") << int(Date::AsOfToday) << true << QDate() << d("2024-05-15");
    QTest::newRow("all dates switches off") << int(Date::AllDates) << false << QDate() << QDate();
    QTest::newRow("user defined switches off") << int(Date::UserDefined) << false << QDate() << QDate();
    QTest::newRow("unknown changes nothing") << 29 << true << d("2000-01-01") << d("2000-01-31");
}

// Sets an explicit range first and the preset second, so a row can tell a criterion that was
// switched off from one that was left alone. Return value, flag and both ways of reading the
// limits must agree.
void CorvaniDateRangeTest::setDateFilterFromPreset()
{
    QFETCH(int, preset);
    QFETCH(bool, active);
    QFETCH(QDate, from);
    QFETCH(QDate, to);

    Corvani::ScopedToday clock(d("2024-05-15"));
    // Takes up the warning that the unknown preset causes. Its text is checked in unknownPreset(),
    // not here.
    LogCatcher log;
    CorvaniTransactionFilter filter;
    filter.setDateFilter(d("2000-01-01"), d("2000-01-31"));
    filter.setDateFilter(static_cast<Date>(preset));

    QDate start;
    QDate end;
    QCOMPARE(filter.dateFilter(start, end), active);
    QCOMPARE(filter.filterSet().testFlag(CorvaniTransactionFilter::DateCriterion), active);
    QCOMPARE(start, from);
    QCOMPARE(end, to);
    QCOMPARE(filter.fromDate(), from);
    QCOMPARE(filter.toDate(), to);
}

QTEST_GUILESS_MAIN(CorvaniDateRangeTest)

#include "corvanidaterangetest.moc"
