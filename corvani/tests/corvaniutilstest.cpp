// The core's small helpers: file extensions, ids, dates, null strings and
// money with a security's symbol.

#include "corvaniutils.h"
#include "corvaniaccount.h"
#include "corvanisecurity.h"

#include <QTest>

// Checks the CorvaniUtils helpers with literal input and expected output, row by row for
// extensions, ids and dates and directly for null strings and money. Malformed input has to give
// an empty string, zero or an invalid date, with no exception expected. Money is compared with
// what CorvaniMoney formats for a given number of decimals, so the choice of symbol and decimals
// is tested and not the number format.
class CorvaniUtilsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileExtension_data();
    void fileExtension();
    void extractId_data();
    void extractId();
    void dates_data();
    void dates();
    void emptyToNull();
    void formatMoney();
};

void CorvaniUtilsTest::fileExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no dot") << "README"
                            << "";
    QTest::newRow("simple") << "data.zvk"
                            << "ZVK";
    // The text after the last dot counts, in capitals.
    QTest::newRow("two dots") << "export.2021.Csv"
                              << "CSV";
    QTest::newRow("tar.gz") << "backup.tar.gz"
                            << "GZ";
    QTest::newRow("trailing dot") << "name."
                                  << "";
}

void CorvaniUtilsTest::fileExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(CorvaniUtils::getFileExtension(name), extension);
}

void CorvaniUtilsTest::extractId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("number");

    // The casts are needed: Qt Test insists that the type of each value matches its column
    // exactly.
    QTest::newRow("account") << "A000012" << qint64(12);
    QTest::newRow("standard account") << "AStd::Asset" << qint64(0);
    // Digits must run to the end of the id; a letter after them makes the result 0, not 12.
    QTest::newRow("trailing letter") << "B12X" << qint64(0);
    QTest::newRow("schedule") << "SCH000042" << qint64(42);
    QTest::newRow("transaction") << "T000000000000000123" << qint64(123);
    QTest::newRow("largest") << "T000000002147483647" << qint64(2147483647);
    // One above the largest signed 32-bit value gives 0, although the result type could hold it.
    QTest::newRow("too large") << "T000000002147483648" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // No letters are needed in front, and leading zeros do not make the number octal.
    QTest::newRow("digits only") << "0077" << qint64(77);
}

void CorvaniUtilsTest::extractId()
{
    QFETCH(QString, id);
    QFETCH(qint64, number);
    QCOMPARE(CorvaniUtils::extractId(id), number);
}

void CorvaniUtilsTest::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("ordinary") << "2021-03-14" << QDate(2021, 3, 14);
    QTest::newRow("leap day") << "2020-02-29" << QDate(2020, 2, 29);
    // Right in form but no real day; it must become invalid and not roll over into March.
    QTest::newRow("30 February") << "2021-02-30" << QDate();
    QTest::newRow("other form") << "14.03.2021" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void CorvaniUtilsTest::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);

    QCOMPARE(CorvaniUtils::stringToDate(text), date);
    // An invalid date has no text to return to, so the round trip is checked for valid dates
    // alone.
    if (date.isValid()) {
        QCOMPARE(CorvaniUtils::dateToString(date), text);
    }
    QVERIFY(CorvaniUtils::dateToString(QDate()).isEmpty());
}

void CorvaniUtilsTest::emptyToNull()
{
    // Tested with isNull(), since comparing with == treats null and empty strings as equal.
    QVERIFY(CorvaniUtils::QStringEmpty(QLatin1String("")).isNull());
    QVERIFY(CorvaniUtils::QStringEmpty(QString()).isNull());
    QCOMPARE(CorvaniUtils::QStringEmpty(QStringLiteral("x")), QStringLiteral("x"));
}

void CorvaniUtilsTest::formatMoney()
{
    const CorvaniSecurity euro(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4);
    CorvaniSecurity coarse(euro);
    // A fraction of 10 means one decimal, where the 100 of euro means two.
    coarse.setSmallestAccountFraction(10);
    // This is 123456.789, with more decimals than either fraction allows.
    const CorvaniMoney amount(123456789, 1000);

    QCOMPARE(CorvaniUtils::formatMoney(amount, euro, false), amount.formatMoney(QStringLiteral("€"), 2, false));
    QCOMPARE(CorvaniUtils::formatMoney(amount, coarse, true), amount.formatMoney(QStringLiteral("€"), 1, true));

    // With an account, its fraction decides the decimals.
    CorvaniAccount account;
    // Called for its effect: the account remembers the fraction of coarse, so one decimal is
    // expected below although euro is passed. The symbol still comes from euro.
    account.fraction(coarse);
    QCOMPARE(CorvaniUtils::formatMoney(amount, account, euro, false), amount.formatMoney(QStringLiteral("€"), 1, false));
    // An account whose fraction was never determined gives no decimals; it does not fall back on
    // the security.
    QCOMPARE(CorvaniUtils::formatMoney(amount, CorvaniAccount(), euro, false), amount.formatMoney(QStringLiteral("€"), 0, false));
}

QTEST_GUILESS_MAIN(CorvaniUtilsTest)

#include "corvaniutilstest.moc"
