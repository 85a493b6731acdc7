// Values the settings object derives from its items: the home-page item
// list, the fiscal year and the list fonts.

#include "settingsclock_p.h"
#include "settingsfixture.h"
#include "zorveksettings.h"

#include <QFontDatabase>
#include <QTest>

class ZorvekSettingsDerivedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listOfItems_data();
    void listOfItems();
    void listOfItemsKeepsUserValues();
    void fiscalYear_data();
    void fiscalYear();
    void fiscalYearFollowsToday();
    void fonts_data();
    void fonts();
};

void ZorvekSettingsDerivedTest::initTestCase()
{
    SettingsFixture::enterTestMode();
}

void ZorvekSettingsDerivedTest::init()
{
    // Each test function and each data row begins with default settings, whatever the one before
    // it stored.
    SettingsFixture::withoutFile();
}

void ZorvekSettingsDerivedTest::cleanup()
{
    // An invalid date unpins the clock. This happens after a failed row too, so a pinned date
    // cannot leak into the next test.
    SettingsClock::setToday(QDate());
}

void ZorvekSettingsDerivedTest::listOfItems_data()
{
    QTest::addColumn<QByteArray>("stored"); // null: no "ItemList" key at all
    QTest::addColumn<QStringList>("expected");

    const auto list = [](const char *text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '));
    };
    // In each row the expected list is the stored entries in their own order, followed by the
    // defaults whose number is not yet named with either sign.
    QTest::newRow("no key") << QByteArray() << list("8 1 2 3 4 5 6 7 -9 10");
    QTest::newRow("stored empty") << QByteArray("") << list("8 1 2 3 4 5 6 7 -9 10");
    QTest::newRow("two commas") << QByteArray(",,") << list("8 1 2 3 4 5 6 7 -9 10");
    QTest::newRow("same as default") << QByteArray("8,1,2,3,4,5,6,7,-9,10") << list("8 1 2 3 4 5 6 7 -9 10");
    // The stored 3 and -1 lead. Of the defaults, 1 and 3 are then skipped because both are named,
    // which leaves 8 2 4 5 6 7 -9 10.
    QTest::newRow("3 and -1 named") << QByteArray("3,-1") << list("3 -1 8 2 4 5 6 7 -9 10");
    QTest::newRow("-8 and 1 named") << QByteArray("-8,1") << list("-8 1 2 3 4 5 6 7 -9 10");
    QTest::newRow("empty part dropped") << QByteArray("1,,2") << list("1 2 8 3 4 5 6 7 -9 10");
    // A stored 9 also stands for the default -9, which is therefore not appended.
    QTest::newRow("user turns 9 on") << QByteArray("9") << list("9 8 1 2 3 4 5 6 7 10");
    QTest::newRow("user order and signs kept") << QByteArray("10,-7,-6,5,-4,3,-2,1,9,-8") << list("10 -7 -6 5 -4 3 -2 1 9 -8");
    // -10 suppresses the default 10, while 42 and x match no default and suppress nothing.
    QTest::newRow("unknown entries kept") << QByteArray("42,x,-10") << list("42 x -10 8 1 2 3 4 5 6 7 -9");
    // Whole entries are compared: "11" does not name 1, "--1" names neither sign.
    QTest::newRow("no partial match") << QByteArray("11,--1") << list("11 --1 8 1 2 3 4 5 6 7 -9 10");
}

void ZorvekSettingsDerivedTest::listOfItems()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, expected);

    // isNull() rather than isEmpty(): QByteArray("") is empty but not null and has to write an
    // "ItemList=" line with no value.
    if (stored.isNull()) {
        SettingsFixture::withContent("[Homepage Options]\nZoomFactor=2\n");
    } else {
        SettingsFixture::withContent("[Homepage Options]\nItemList=" + stored + "\n");
    }
    QCOMPARE(ZorvekSettings::listOfItems(), expected);
}

void ZorvekSettingsDerivedTest::listOfItemsKeepsUserValues()
{
    ZorvekSettings *settings = SettingsFixture::withContent("[Homepage Options]\nItemList=3,-1\nZoomFactor=2.5\n");
    QVERIFY(!settings->isDefaults());
    // The result is dropped: the point is that completing the list leaves the stored item at
    // "3,-1" instead of writing the longer list back.
    ZorvekSettings::listOfItems();
    QCOMPARE(ZorvekSettings::itemList(), QStringLiteral("3,-1"));
    QCOMPARE(ZorvekSettings::zoomFactor(), 2.5);

    // A host showing the defaults keeps seeing them.
    QCOMPARE(settings->useDefaults(true), false);
    // Completion starts from the default string here, not from the stored one.
    QCOMPARE(ZorvekSettings::listOfItems(), QString::fromLatin1("8 1 2 3 4 5 6 7 -9 10").split(QLatin1Char(' ')));
    QCOMPARE(ZorvekSettings::zoomFactor(), 1.0);
    // useDefaults() returns the previous state, so true shows that listOfItems() did not switch
    // the defaults off.
    QCOMPARE(settings->useDefaults(false), true);
    QCOMPARE(ZorvekSettings::itemList(), QStringLiteral("3,-1"));
}

void ZorvekSettingsDerivedTest::fiscalYear_data()
{
    QTest::addColumn<QByteArray>("stored"); // the "List Options" lines
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("firstDate");

    // The month is stored counting from 0, so 3 is April and firstFiscalMonth() gives 4. The day
    // counts from 1.
    const QByteArray april = "FiscalYearBegin=3\nFiscalYearBeginDay=1\n";
    QTest::newRow("defaults, new year's day") << QByteArray() << QDate(2024, 1, 1) << 1 << 1 << QDate(2024, 1, 1);
    QTest::newRow("defaults, new year's eve") << QByteArray() << QDate(2024, 12, 31) << 1 << 1 << QDate(2024, 1, 1);
    // 10 February 2024 lies before 1 April 2024, so the running fiscal year began on 1 April 2023.
    QTest::newRow("April, before start") << april << QDate(2024, 2, 10) << 4 << 1 << QDate(2023, 4, 1);
    QTest::newRow("April, on start") << april << QDate(2024, 4, 1) << 4 << 1 << QDate(2024, 4, 1);
    QTest::newRow("April, end of year") << april << QDate(2024, 12, 31) << 4 << 1 << QDate(2024, 4, 1);
    QTest::newRow("April, day before start") << april << QDate(2024, 3, 31) << 4 << 1 << QDate(2023, 4, 1);
    QTest::newRow("mid-month, day before") << QByteArray("FiscalYearBegin=6\nFiscalYearBeginDay=15\n") << QDate(2024, 7, 14) << 7 << 15 << QDate(2023, 7, 15);
    QTest::newRow("mid-month, on the day") << QByteArray("FiscalYearBegin=6\nFiscalYearBeginDay=15\n") << QDate(2024, 7, 15) << 7 << 15 << QDate(2024, 7, 15);
    // 29 February is past the 28th, so the start in the same year already counts.
    QTest::newRow("28 February, leap day") << QByteArray("FiscalYearBegin=1\nFiscalYearBeginDay=28\n") << QDate(2024, 2, 29) << 2 << 28 << QDate(2024, 2, 28);
    QTest::newRow("December, before") << QByteArray("FiscalYearBegin=11\nFiscalYearBeginDay=28\n") << QDate(2025, 12, 27) << 12 << 28 << QDate(2024, 12, 28);
    // 20 is held at the highest index, 11, which gives month 12. 1 June comes before 1 December,
    // hence the start in 2023.
    QTest::newRow("begin stored as 20") << QByteArray("FiscalYearBegin=20\nFiscalYearBeginDay=1\n") << QDate(2024, 6, 1) << 12 << 1 << QDate(2023, 12, 1);
    // 31 is lowered to 28, a day that exists in every month, so the start date is valid in any
    // year.
    QTest::newRow("day stored as 31") << QByteArray("FiscalYearBegin=0\nFiscalYearBeginDay=31\n") << QDate(2024, 1, 30) << 1 << 28 << QDate(2024, 1, 28);
    // The lower limit is 1: a stored 0 is raised to it.
    QTest::newRow("day stored as 0") << QByteArray("FiscalYearBegin=0\nFiscalYearBeginDay=0\n") << QDate(2024, 1, 1) << 1 << 1 << QDate(2024, 1, 1);
}

void ZorvekSettingsDerivedTest::fiscalYear()
{
    QFETCH(QByteArray, stored);
    QFETCH(QDate, today);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, firstDate);

    SettingsFixture::withContent("[List Options]\n" + stored);
    SettingsClock::setToday(today);
    QCOMPARE(ZorvekSettings::firstFiscalMonth(), month);
    QCOMPARE(ZorvekSettings::firstFiscalDay(), day);
    QCOMPARE(ZorvekSettings::firstFiscalDate(), firstDate);
}

void ZorvekSettingsDerivedTest::fiscalYearFollowsToday()
{
    // With nothing pinned the system clock decides.
    SettingsFixture::withContent("[List Options]\nFiscalYearBegin=0\nFiscalYearBeginDay=1\n");
    QCOMPARE(SettingsClock::today(), QDate::currentDate());
    // With a start on 1 January no day lies before it, so the year is always the current one.
    QCOMPARE(ZorvekSettings::firstFiscalDate(), QDate(QDate::currentDate().year(), 1, 1));

    SettingsClock::setToday(QDate(2030, 5, 5));
    // The settings are not reloaded after the date is pinned; the result must follow the clock by
    // itself.
    QCOMPARE(ZorvekSettings::firstFiscalDate(), QDate(2030, 1, 1));
    SettingsClock::setToday(QDate());
    QCOMPARE(SettingsClock::today(), QDate::currentDate());
}

void ZorvekSettingsDerivedTest::fonts_data()
{
    QTest::addColumn<bool>("useSystemFont");

    QTest::newRow("own fonts") << false;
    QTest::newRow("system font") << true;
}

void ZorvekSettingsDerivedTest::fonts()
{
    QFETCH(bool, useSystemFont);

    // QFont compares the requested attributes, so these families need not be installed.
    QFont cell(QStringLiteral("Fixture Mono"), 7);
    QFont header(QStringLiteral("Fixture Serif"), 17);
    header.setItalic(true);
    const QByteArray content = "[List Options]\nuseSystemFont=" + QByteArray(useSystemFont ? "true" : "false") + "\nlistCellFont=" + cell.toString().toLatin1()
        + "\nlistHeaderFont=" + header.toString().toLatin1() + "\n";
    SettingsFixture::withContent(content);
    // The plain getters return the stored fonts whatever the switch says; the Ex variants below
    // are the ones that depend on it.
    QCOMPARE(ZorvekSettings::listCellFont(), cell);
    QCOMPARE(ZorvekSettings::listHeaderFont(), header);

    if (!useSystemFont) {
        QCOMPARE(ZorvekSettings::listCellFontEx(), cell);
        QCOMPARE(ZorvekSettings::listHeaderFontEx(), header);
        return;
    }
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QCOMPARE(ZorvekSettings::listCellFontEx(), system);
    QFont bold = system;
    // The header font is the system font with another weight; family and size are compared below
    // to show that they stay the same.
    bold.setWeight(75);
    QCOMPARE(ZorvekSettings::listHeaderFontEx(), bold);
    QCOMPARE(ZorvekSettings::listHeaderFontEx().weight(), 75);
    QCOMPARE(ZorvekSettings::listHeaderFontEx().family(), system.family());
    QCOMPARE(ZorvekSettings::listHeaderFontEx().pointSizeF(), system.pointSizeF());
}

QTEST_MAIN(ZorvekSettingsDerivedTest)

#include "zorveksettingsderivedtest.moc"
