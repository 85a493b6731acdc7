// Date texts of CSV files in the three date orders.

#include "convertdate.h"

#include "logcatcher.h"

#include <QTest>

// Lets DateFormat be a test data column, which Qt Test stores and fetches by its meta type.
Q_DECLARE_METATYPE(DateFormat)

class ConvertDateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertDate_data();
    void convertDate();
    void stringFormat_data();
    void stringFormat();
    void unknownOrder();
};

// A row that expects QDate() is a text that must be refused.
void ConvertDateTest::convertDate_data()
{
    QTest::addColumn<DateFormat>("order");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    const QDate jan15(2020, 1, 15);
    const auto dmy = DateFormat::DayMonthYear;
    const auto ymd = DateFormat::YearMonthDay;
    const auto mdy = DateFormat::MonthDayYear;

    QTest::newRow("dmy dots") << dmy << "15.01.2020" << jan15;
    QTest::newRow("dmy hyphens, two-digit year") << dmy << "15-01-20" << jan15;
    QTest::newRow("dmy slash, one-digit month, time") << dmy << "15/1/2020 12:30:00" << jan15;
    // Without separators the order alone tells where day, month and year lie in the eight digits.
    QTest::newRow("dmy digits only") << dmy << "15012020" << jan15;
    QTest::newRow("dmy blanks around") << dmy << "  15.01.2020 " << jan15;
    QTest::newRow("dmy one-digit day") << dmy << "5.1.2020" << QDate(2020, 1, 5);
    // This row and the next lie just outside the accepted range of four-digit years.
    QTest::newRow("dmy 1949 too early") << dmy << "15.01.1949" << QDate();
    QTest::newRow("dmy 2051 too late") << dmy << "15.01.2051" << QDate();
    // Two-digit years turn at 50: 49 becomes 2049, while 50 in the next row becomes 1950.
    QTest::newRow("dmy year 49 is 2049") << dmy << "15.01.49" << QDate(2049, 1, 15);
    QTest::newRow("dmy year 50 is 1950") << dmy << "15.01.50" << QDate(1950, 1, 15);
    QTest::newRow("dmy three-digit year") << dmy << "15.01.202" << QDate();
    QTest::newRow("dmy month 13") << dmy << "15.13.2020" << QDate();
    QTest::newRow("dmy day 32") << dmy << "32.01.2020" << QDate();
    QTest::newRow("dmy 31 April") << dmy << "31.04.2020" << QDate();
    // 30 February is taken as the last day of that month, 29 in 2020 and 28 in 2021. The exception
    // is for day 30 only: the 31st, and the 29th in a common year, are refused below.
    QTest::newRow("dmy 30 Feb leap year") << dmy << "30.02.2020" << QDate(2020, 2, 29);
    QTest::newRow("dmy 30 Feb common year") << dmy << "30.02.2021" << QDate(2021, 2, 28);
    QTest::newRow("dmy 31 Feb") << dmy << "31.02.2020" << QDate();
    QTest::newRow("dmy 29 Feb common year") << dmy << "29.02.2021" << QDate();
    // One part has all eight digits, so the other is ignored; in the next row 1501 and 2020 are
    // not joined to make eight.
    QTest::newRow("dmy eight digits beside a time") << dmy << "15012020 12" << jan15;
    QTest::newRow("dmy two parts, none of eight") << dmy << "1501 2020" << QDate();
    QTest::newRow("dmy digits before 1950") << dmy << "15011949" << QDate();
    QTest::newRow("dmy letters") << dmy << "ab.cd.efgh" << QDate();
    // QString::toInt() would accept "+1", so a plain number conversion is not enough to refuse
    // this text.
    QTest::newRow("dmy signs") << dmy << "+1.+1.2020" << QDate();
    QTest::newRow("dmy empty") << dmy << "" << QDate();
    // With five parts the date has to be found by its four-digit year, and none of these parts has
    // four digits.
    QTest::newRow("dmy no year of four among many parts") << dmy << "15.01.20.12.30" << QDate();
    QTest::newRow("ymd time after") << ymd << "2020-01-15 12:30" << jan15;
    QTest::newRow("ymd digits only") << ymd << "20200115" << jan15;
    QTest::newRow("ymd ISO") << ymd << "2020-01-15" << jan15;
    // In this order month and day follow the year; here the year is the last part, so nothing is
    // left for them.
    QTest::newRow("ymd year not followed by two parts") << ymd << "12:30 15 01 2020" << QDate();
    QTest::newRow("mdy short month name") << mdy << "Jan 15 2020" << jan15;
    QTest::newRow("mdy long month name") << mdy << "January/15/2020" << jan15;
    QTest::newRow("mdy month name in capitals") << mdy << "JAN 15 2020" << jan15;
    // Begins with the valid short name "Jun", which must not be enough to make it June.
    QTest::newRow("mdy no such month") << mdy << "Jun-uary 15 2020" << QDate();
    QTest::newRow("mdy slashes") << mdy << "01/15/2020" << jan15;
    // The year comes last, so month and day are the two parts right before it, 01 and 15, and not
    // the leading 12 and 30.
    QTest::newRow("mdy time before the date") << mdy << "12:30 01/15/2020" << jan15;
}

void ConvertDateTest::convertDate()
{
    QFETCH(DateFormat, order);
    QFETCH(QString, text);
    QFETCH(QDate, expected);

    ConvertDate converter;
    converter.setDateFormatIndex(order);
    // A null date equals only another null date, so a refused text cannot pass with some other
    // day.
    QCOMPARE(converter.convertDate(text), expected);
}

void ConvertDateTest::stringFormat_data()
{
    QTest::addColumn<DateFormat>("order");
    QTest::addColumn<QString>("expected");
    QTest::newRow("YearMonthDay") << DateFormat::YearMonthDay << "yyyyMMdd";
    QTest::newRow("MonthDayYear") << DateFormat::MonthDayYear << "MMddyyyy";
    QTest::newRow("DayMonthYear") << DateFormat::DayMonthYear << "ddMMyyyy";
}

void ConvertDateTest::stringFormat()
{
    QFETCH(DateFormat, order);
    QFETCH(QString, expected);
    ConvertDate converter;
    converter.setDateFormatIndex(order);
    QCOMPARE(converter.stringFormat(), expected);
}

// Covers a converter whose order was never set, which uses year, month, day, and one set to a
// value outside the three orders.
void ConvertDateTest::unknownOrder()
{
    ConvertDate converter;
    QCOMPARE(converter.stringFormat(), QStringLiteral("yyyyMMdd"));
    converter.setDateFormatIndex(DateFormat(7));
    // Created after the first check, so the messages looked for below come from the calls with the
    // unknown order.
    LogCatcher log;
    QCOMPARE(converter.stringFormat(), QString());
    // One text with separators and one of eight digits, since the two forms are read differently;
    // both must fail with this order.
    QVERIFY(!converter.convertDate(QStringLiteral("15.01.2020")).isValid());
    QVERIFY(!converter.convertDate(QStringLiteral("15012020")).isValid());
    QVERIFY(log.contains(QStringLiteral("ConvertDate - date format unknown")));
    QVERIFY(log.contains(QStringLiteral("ConvertDate - not a valid date format")));
}

// Date conversion needs no window system, so the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(ConvertDateTest)

#include "convertdatetest.moc"
