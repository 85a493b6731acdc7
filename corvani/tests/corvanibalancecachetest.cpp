// The balance cache: exact and most recent lookups, the three kinds of
// clearing and the rules for entries without a date.

#include "corvanibalancecache.h"

#include <QTest>

// Checks what a balance cache answers after inserts, lookups and clears, always through its public
// functions. Each test function starts from a cache of its own, so none relies on what another
// left behind. Where a function has a partner ending in _data, Qt Test runs the partner first and
// then calls the function once for each row. Most caches start as the three dated entries of one
// account, and a second account is added where separation matters. A lookup that finds nothing
// must give one particular empty item, and a shared helper tests for that item in full.
class CorvaniBalanceCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void item_data();
    void item();
    void insertAndLookUp();
    void mostRecent_data();
    void mostRecent();
    void clearFromDate_data();
    void clearFromDate();
    void clearAccount();
    void clearUnknownAccount();
};

namespace
{
// threeEntries() fills only the first account. The second stays unknown unless a test inserts it,
// so it can stand for a missing account or for a neighbour that must survive.
const QString acc = QStringLiteral("A000001");
const QString other = QStringLiteral("A000002");

// Entries on the 1st, 10th and 20th of May 2021 with balances 1, 10 and 20.
CorvaniBalanceCache threeEntries()
{
    // Each balance equals its day of the month. mostRecent() relies on this to work out the
    // expected amount from the date found, for example 10 for the 10th.
    CorvaniBalanceCache cache;
    cache.insert(acc, QDate(2021, 5, 1), CorvaniMoney(1, 1));
    cache.insert(acc, QDate(2021, 5, 10), CorvaniMoney(10, 1));
    cache.insert(acc, QDate(2021, 5, 20), CorvaniMoney(20, 1));
    return cache;
}

// All three conditions are needed: an undated item with a real balance is valid, and so is
// minValue with a date. Only the two together mean that nothing was found.
bool isNoBalance(const CorvaniBalanceCacheItem &item)
{
    return !item.isValid() && !item.date().isValid() && item.balance() == CorvaniMoney::minValue;
}
}

void CorvaniBalanceCacheTest::item_data()
{
    QTest::addColumn<CorvaniMoney>("balance");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("valid");

    QTest::newRow("zero without date") << CorvaniMoney() << QDate() << true;
    QTest::newRow("minValue with date") << CorvaniMoney::minValue << QDate(2021, 1, 1) << true;
    QTest::newRow("minValue without date") << CorvaniMoney::minValue << QDate() << false;
    QTest::newRow("ordinary") << CorvaniMoney(5, 2) << QDate(2021, 1, 1) << true;
}

void CorvaniBalanceCacheTest::item()
{
    QFETCH(CorvaniMoney, balance);
    QFETCH(QDate, date);
    QFETCH(bool, valid);

    const CorvaniBalanceCacheItem item(balance, date);
    QCOMPARE(item.isValid(), valid);
    QCOMPARE(item.balance(), balance);
    QCOMPARE(item.date(), date);
}

void CorvaniBalanceCacheTest::insertAndLookUp()
{
    CorvaniBalanceCache cache;
    QVERIFY(cache.isEmpty());
    QCOMPARE(cache.size(), 0);
    // Asking an account the cache has never seen must give the empty item.
    QVERIFY(isNoBalance(cache.balance(acc, QDate(2021, 5, 1))));

    cache = threeEntries();
    // The 10th is already taken, so this replaces 10 with 11 and adds no entry. With the one entry
    // of the other account the size is 3 + 1 = 4.
    cache.insert(acc, QDate(2021, 5, 10), CorvaniMoney(11, 1));
    cache.insert(other, QDate(2021, 5, 10), CorvaniMoney(7, 1));
    QVERIFY(!cache.isEmpty());
    QCOMPARE(cache.size(), 4);

    const CorvaniBalanceCacheItem item = cache.balance(acc, QDate(2021, 5, 10));
    QVERIFY(item.isValid());
    QCOMPARE(item.balance(), CorvaniMoney(11, 1));
    QCOMPARE(item.date(), QDate(2021, 5, 10));
    QCOMPARE(cache.balance(other, QDate(2021, 5, 10)).balance(), CorvaniMoney(7, 1));

    // Only an entry of exactly that date answers.
    QVERIFY(isNoBalance(cache.balance(acc, QDate(2021, 5, 15))));
    QVERIFY(isNoBalance(cache.balance(QStringLiteral("A000003"), QDate(2021, 5, 10))));

    // An entry without a date is kept like any other.
    cache.insert(acc, QDate(), CorvaniMoney(3, 1));
    QCOMPARE(cache.size(), 5);
    QCOMPARE(cache.balance(acc, QDate()).balance(), CorvaniMoney(3, 1));
    QVERIFY(cache.balance(acc, QDate()).isValid());
}

void CorvaniBalanceCacheTest::mostRecent_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("found");
    QTest::addColumn<bool>("withUndated");

    QTest::newRow("between") << QDate(2021, 5, 15) << QDate(2021, 5, 10) << false;
    QTest::newRow("exact") << QDate(2021, 5, 10) << QDate(2021, 5, 10) << false;
    QTest::newRow("after the last") << QDate(2022, 1, 1) << QDate(2021, 5, 20) << false;
    // An invalid date in the found column means that no dated entry is expected. The withUndated
    // column then decides between the empty item and the undated entry.
    QTest::newRow("before the first") << QDate(2021, 4, 30) << QDate() << false;
    QTest::newRow("before the first, undated entry") << QDate(2021, 4, 30) << QDate() << true;
}

void CorvaniBalanceCacheTest::mostRecent()
{
    QFETCH(QDate, date);
    QFETCH(QDate, found);
    QFETCH(bool, withUndated);

    CorvaniBalanceCache cache = threeEntries();
    if (withUndated) {
        // No day of the month is -1, so this balance can only come from the undated entry.
        cache.insert(acc, QDate(), CorvaniMoney(-1, 1));
    }
    const CorvaniBalanceCacheItem item = cache.mostRecentBalance(acc, date);
    if (found.isValid()) {
        QCOMPARE(item.date(), found);
        QCOMPARE(item.balance(), CorvaniMoney(found.day(), 1));
    } else if (withUndated) {
        // The undated entry counts as earlier than every date.
        QVERIFY(item.isValid());
        QVERIFY(!item.date().isValid());
        QCOMPARE(item.balance(), CorvaniMoney(-1, 1));
    } else {
        QVERIFY(isNoBalance(item));
    }
    QVERIFY(isNoBalance(cache.mostRecentBalance(other, date)));
}

void CorvaniBalanceCacheTest::clearFromDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<QDate>>("left");

    const QDate first(2021, 5, 1);
    const QDate tenth(2021, 5, 10);
    const QDate twentieth(2021, 5, 20);
    // The given date is itself cleared: the entry on the 10th goes along with the 20th. Starting
    // from the 11th, the next row keeps it.
    QTest::newRow("from the 10th") << tenth << QList<QDate>{first};
    QTest::newRow("from the 11th") << QDate(2021, 5, 11) << QList<QDate>{first, tenth};
    QTest::newRow("from before all") << QDate(2021, 1, 1) << QList<QDate>();
    QTest::newRow("after all") << QDate(2021, 6, 1) << QList<QDate>{first, tenth, twentieth};
    // With an invalid date no dated entry is removed, only the undated one.
    QTest::newRow("invalid date") << QDate() << QList<QDate>{first, tenth, twentieth};
}

void CorvaniBalanceCacheTest::clearFromDate()
{
    QFETCH(QDate, date);
    QFETCH(QList<QDate>, left);

    CorvaniBalanceCache cache = threeEntries();
    cache.insert(acc, QDate(), CorvaniMoney(3, 1));
    cache.insert(other, QDate(2021, 5, 1), CorvaniMoney(9, 1));

    cache.clear(acc, date);

    // The undated entry always goes; other accounts stay.
    QVERIFY(!cache.balance(acc, QDate()).isValid());
    // The extra one is the other account's entry. From the 10th, one dated entry is left, so the
    // size is 1 + 1 = 2.
    QCOMPARE(cache.size(), left.size() + 1);
    for (const QDate &d : {QDate(2021, 5, 1), QDate(2021, 5, 10), QDate(2021, 5, 20)}) {
        QCOMPARE(cache.balance(acc, d).isValid(), left.contains(d));
    }
    QCOMPARE(cache.balance(other, QDate(2021, 5, 1)).balance(), CorvaniMoney(9, 1));
}

void CorvaniBalanceCacheTest::clearAccount()
{
    CorvaniBalanceCache cache = threeEntries();
    cache.clear(acc, QDate(2021, 1, 1));
    // Nothing is left of the account, but it is still known.
    QCOMPARE(cache.size(), 0);
    // size() counts entries, while isEmpty() asks whether any account is known. After a clear by
    // date that removes every entry, the size is 0 and yet the cache is not empty.
    QVERIFY(!cache.isEmpty());
    QVERIFY(isNoBalance(cache.mostRecentBalance(acc, QDate(2022, 1, 1))));

    // Without a date the account itself is forgotten, which makes the cache empty again.
    cache.clear(acc);
    QVERIFY(cache.isEmpty());

    cache = threeEntries();
    cache.insert(other, QDate(2021, 5, 1), CorvaniMoney(9, 1));
    cache.clear(acc);
    QCOMPARE(cache.size(), 1);
    cache.clear();
    QVERIFY(cache.isEmpty());
    QCOMPARE(cache.size(), 0);
}

void CorvaniBalanceCacheTest::clearUnknownAccount()
{
    CorvaniBalanceCache cache;
    cache.clear(acc, QDate(2021, 1, 1));
    // An invalid date takes its own path in clear(), as clearFromDate() shows, so the unknown
    // account is tried with both kinds of date.
    cache.clear(acc, QDate());
    // Clearing does not make the account known.
    QVERIFY(cache.isEmpty());
}

QTEST_GUILESS_MAIN(CorvaniBalanceCacheTest)

#include "corvanibalancecachetest.moc"
