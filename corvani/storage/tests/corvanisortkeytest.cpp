/*
 * Checks that a CorvaniSortKey can stand in for the plain text of a transaction's sort key. A
 * shared list of texts is compared pair by pair, once as keys and once as strings, and the two
 * verdicts must agree on order, equality and hash. A second, data-driven test builds keys straight
 * from a transaction with storageKeyOf() and holds them against keys made from uniqueSortKey(),
 * then against the same shared list. The text is the reference throughout, so a new key shape is
 * covered by adding it to the list.
 */
#include "corvanisortkey.h"

#include "corvanitransaction.h"

#include <QDate>
#include <QTest>

#include <limits>

namespace
{
// Keys of every shape the store meets: its own storage keys and ids, keys
// of years outside four digits, loaded keys of other shapes, and the date
// bounds of queries.
const QStringList &texts()
{
    // Text order is not number order: "2024-01-05-T1" sorts after
    // "2024-01-05-T000000000000000010", because '1' is greater than '0' at the first digit. A
    // leading '-' sorts before the digits and ':' after '9', which puts those years at the two
    // ends. '.' directly follows '-', so "2024-01-05-" and "2024-01-05." enclose the keys of that
    // day.
    static const QStringList all{
        QString(),
        QStringLiteral("0000-00-00-T000000000000000001"),
        QStringLiteral("0001-01-01-T000000000000000009"),
        QStringLiteral("0999-12-31-T000000000000000002"),
        QStringLiteral("2024-01-05-"),
        QStringLiteral("2024-01-05-A"),
        QStringLiteral("2024-01-05-T000000000000000001"),
        QStringLiteral("2024-01-05-T000000000000000002"),
        QStringLiteral("2024-01-05-T000000000000000010"),
        QStringLiteral("2024-01-05-T0000000000000000100"),
        QStringLiteral("2024-01-05-T1"),
        QStringLiteral("2024-01-05-T99999999999999999"),
        QStringLiteral("2024-01-05-T999999999999999999"),
        QStringLiteral("2024-01-05-U000000000000000001"),
        QStringLiteral("2024-01-05."),
        QStringLiteral("2024-01-06-T000000000000000001"),
        QStringLiteral("2024-13-45-T000000000000000001"),
        QStringLiteral("2024-1-05-T0000000000000000001"),
        QStringLiteral("9999-12-31-T000000000000000003"),
        QStringLiteral("-0000000000-01-01-T000000000000000004"),
        QStringLiteral(":2147483647-12-31-T000000000000000005"),
        QStringLiteral("T000000000000000001"),
        QStringLiteral("T000000000000000002"),
        QStringLiteral("T000000000000000010"),
        QStringLiteral("T1"),
        QStringLiteral("T0000000000000000001"),
        QStringLiteral("T00000000000000000x"),
        QStringLiteral("X000000000000000001"),
    };
    return all;
}

CorvaniTransaction posted(const QDate &date, const QString &id)
{
    CorvaniTransaction t;
    t.setPostDate(date);
    return CorvaniTransaction(id, t);
}
}

class CorvaniSortKeyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordersLikeItsText();
    void storageKeyOf_data();
    void storageKeyOf();
};

void CorvaniSortKeyTest::ordersLikeItsText()
{
    // Every pair, packed or not, compares, equals and hashes as the texts do.
    for (const QString &a : texts()) {
        const CorvaniSortKey left(a);
        QCOMPARE(left.text(), a);
        for (const QString &b : texts()) {
            const CorvaniSortKey right(b);
            QVERIFY2((left < right) == (a < b), qPrintable(a + QLatin1String(" < ") + b));
            QVERIFY2((left == right) == (a == b), qPrintable(a + QLatin1String(" == ") + b));
            // Hashes are compared for equal texts alone, since different keys may share a hash.
            // Here left and right are separate objects built from the same text.
            if (a == b) {
                QCOMPARE(qHash(left), qHash(right));
            }
        }
    }
}

void CorvaniSortKeyTest::storageKeyOf_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("id");

    // QDate has no year 0, so the last day of year -1 directly precedes the first day of year 1.
    // The rows step just over both ends of the four-digit years.
    const QString id = QStringLiteral("T000000000000000042");
    QTest::newRow("a usual day") << QDate(2024, 1, 5) << id;
    QTest::newRow("first day of year 1") << QDate(1, 1, 1) << id;
    QTest::newRow("last day of year 9999") << QDate(9999, 12, 31) << id;
    QTest::newRow("year 10000") << QDate(10000, 1, 1) << id;
    QTest::newRow("year -1") << QDate(-1, 12, 31) << id;
    QTest::newRow("latest year") << QDate(std::numeric_limits<int>::max(), 12, 31) << id;
    QTest::newRow("no date") << QDate() << id;
    QTest::newRow("id past 18 digits") << QDate(2024, 1, 5) << QStringLiteral("T1000000000000000000");
    QTest::newRow("id of another shape") << QDate(2024, 1, 5) << QStringLiteral("X42");
}

void CorvaniSortKeyTest::storageKeyOf()
{
    QFETCH(QDate, date);
    QFETCH(QString, id);

    // The key made from the record is the key its text makes, and orders
    // against the other shapes as that text does.
    const CorvaniTransaction t = posted(date, id);
    const CorvaniSortKey key = CorvaniSortKey::storageKeyOf(t);
    QCOMPARE(key.text(), t.uniqueSortKey());
    QVERIFY(key == CorvaniSortKey(t.uniqueSortKey()));
    QCOMPARE(qHash(key), qHash(CorvaniSortKey(t.uniqueSortKey())));
    // Both directions are needed: a key that is wrongly equal to another shape would pass one of
    // them.
    for (const QString &other : texts()) {
        QCOMPARE(key < CorvaniSortKey(other), t.uniqueSortKey() < other);
        QCOMPARE(CorvaniSortKey(other) < key, other < t.uniqueSortKey());
    }
}

QTEST_GUILESS_MAIN(CorvaniSortKeyTest)

#include "corvanisortkeytest.moc"
