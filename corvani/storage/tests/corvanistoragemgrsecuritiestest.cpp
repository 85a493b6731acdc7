/*
 * Checks how CorvaniStorageMgr keeps securities, currencies and the prices between pairs of them.
 * Each test fills a store of its own inside startTransaction, commits or rolls back, and compares
 * the store's answers with values worked out by hand. Prices are keyed by a pair of ids and then
 * by date, so a new price for a known date replaces the old one. The result of commitTransaction
 * is checked too, since it tells whether anything was recorded. Today is pinned around each test,
 * because a price lookup without a date falls back on it.
 */
#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanitoday_p.h"

#include "storagetestutils.h"

#include <QElapsedTimer>
#include <QTest>

using namespace StorageTest;

namespace
{
// Lies between the prices of 1 February and 1 June in priceLookup, so a lookup without a date has
// one right answer, 20.
const QDate Today(2024, 3, 15);
// The id the store gives to the first security added to it. Tests that add one security and then
// use this constant rely on that.
const QString Stock = QStringLiteral("E000001");
const QString Euro = QStringLiteral("EUR");

CorvaniSecurity currency(const QString &id, const QString &name)
{
    return CorvaniSecurity(id, name, QString(), 100, 100, 4);
}

// The order of from and to matters: the reverse pair is a different one to the store.
CorvaniPrice price(const QDate &date, int rate, const QString &source = QStringLiteral("Bank"), const QString &from = Stock, const QString &to = Euro)
{
    return CorvaniPrice(from, to, date, CorvaniMoney(rate), source);
}

// Turns an invalid price into -1, so that a missing price can stand beside real rates. This works
// because the tests use positive whole rates; the cast would cut off a fraction.
int rateOf(const CorvaniPrice &p)
{
    return p.isValid() ? int(p.rate(QString()).toDouble()) : -1;
}
}

// Qt Test runs the slots as tests, with init before and cleanup after each, and repeats
// priceLookup for every row of priceLookup_data.
class CorvaniStorageMgrSecuritiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void securities();
    void currencies();
    void securityLooksInBothContainers();
    void addPriceRecordsOnlyChanges();
    void priceLookup_data();
    void priceLookup();
    void removePrice();
    void pricesSurviveTheirSecurity();
    void manyPricesInOneTransaction();

private:
    // Owned by the test object: made in init and deleted in cleanup, so no test inherits it from
    // another.
    Corvani::ScopedToday *m_today = nullptr;
};

void CorvaniStorageMgrSecuritiesTest::init()
{
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrSecuritiesTest::cleanup()
{
    delete m_today;
    m_today = nullptr;
}

void CorvaniStorageMgrSecuritiesTest::securities()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    // This id is not kept: addSecurity writes the id it hands out into its argument, so E000077
    // becomes E000001.
    CorvaniSecurity stock(QStringLiteral("E000077"));
    stock.setName(QStringLiteral("Stock"));
    store.addSecurity(stock);
    QCOMPARE(stock.id(), Stock);
    CorvaniSecurity bond;
    bond.setName(QStringLiteral("Bond"));
    store.addSecurity(bond);
    QCOMPARE(store.securityList().size(), 2);
    QCOMPARE(store.securityList().first().name(), QStringLiteral("Stock"));

    stock.setName(QStringLiteral("Renamed"));
    store.modifySecurity(stock);
    QCOMPARE(store.security(Stock).name(), QStringLiteral("Renamed"));
    // failure runs the call and gives back the message it fails with. Modifying does not add an
    // unknown security; it is refused, as is removing one.
    QCOMPARE(failure([&] {
                 store.modifySecurity(CorvaniSecurity(QStringLiteral("E9")));
             }),
             QStringLiteral("Unknown security 'E9'"));
    QCOMPARE(failure([&] {
                 store.removeSecurity(CorvaniSecurity(QStringLiteral("E9")));
             }),
             QStringLiteral("Unknown security 'E9'"));
    // The security operations do not look at currencies.
    store.addCurrency(currency(QStringLiteral("E000005"), QStringLiteral("Odd")));
    // E000005 is in the store by now, but as a currency, so removing it as a security still fails.
    QCOMPARE(failure([&] {
                 store.removeSecurity(CorvaniSecurity(QStringLiteral("E000005")));
             }),
             QStringLiteral("Unknown security 'E000005'"));
    store.removeSecurity(bond);
    QCOMPARE(store.securityList().size(), 1);
    store.rollbackTransaction();
    QVERIFY(store.securityList().isEmpty());

    store.startTransaction();
    CorvaniSecurity again;
    store.addSecurity(again);
    // The rollback took back the ids as well: two were handed out before it, yet this security
    // gets E000001 again.
    QCOMPARE(again.id(), Stock);
    store.commitTransaction();
}

// Currencies differ from securities in that the caller picks the id. A duplicate id on add, and an
// unknown one on modify, remove or lookup, is refused with a message for each case.
void CorvaniStorageMgrSecuritiesTest::currencies()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    CorvaniSecurity stock;
    store.addSecurity(stock);
    // A currency may bear a security's id; it keeps its own id.
    const CorvaniSecurity odd = currency(stock.id(), QStringLiteral("Odd"));
    store.addCurrency(odd);
    QCOMPARE(odd.id(), stock.id());
    store.addCurrency(currency(Euro, QStringLiteral("Euro")));
    QCOMPARE(failure([&] {
                 store.addCurrency(currency(Euro, QStringLiteral("Again")));
             }),
             QStringLiteral("Cannot add currency with existing id EUR"));
    QCOMPARE(store.currency(Euro).name(), QStringLiteral("Euro"));
    QCOMPARE(store.currencyList().size(), 2);
    QCOMPARE(store.currencyList().first().id(), stock.id());

    store.modifyCurrency(currency(Euro, QStringLiteral("Euro 2")));
    QCOMPARE(store.currency(Euro).name(), QStringLiteral("Euro 2"));
    QCOMPARE(failure([&] {
                 store.modifyCurrency(currency(QStringLiteral("USD"), QString()));
             }),
             QStringLiteral("Cannot modify currency with unknown id USD"));
    QCOMPARE(failure([&] {
                 store.removeCurrency(currency(QStringLiteral("USD"), QString()));
             }),
             QStringLiteral("Cannot remove currency with unknown id USD"));
    QCOMPARE(failure([&] {
                 store.currency(QStringLiteral("USD"));
             }),
             QStringLiteral("Cannot retrieve currency with unknown id 'USD'"));
    // Securities are not currencies.
    store.removeCurrency(odd);
    // The security with this id is still stored, but currency looks only among the currencies and
    // so fails.
    QCOMPARE(failure([&] {
                 store.currency(stock.id());
             }),
             QStringLiteral("Cannot retrieve currency with unknown id '%1'").arg(stock.id()));
    store.rollbackTransaction();
    QVERIFY(store.currencyList().isEmpty());
}

// When no security has the id, security falls back on the currencies. Where both have it the
// security wins, which is what the currency named Shadow is there to show.
void CorvaniStorageMgrSecuritiesTest::securityLooksInBothContainers()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    CorvaniSecurity stock;
    stock.setName(QStringLiteral("Stock"));
    store.addSecurity(stock);
    store.addCurrency(currency(stock.id(), QStringLiteral("Shadow")));
    store.addCurrency(currency(Euro, QStringLiteral("Euro")));
    store.commitTransaction();

    QCOMPARE(store.security(stock.id()).name(), QStringLiteral("Stock"));
    QCOMPARE(store.security(Euro).name(), QStringLiteral("Euro"));
    // Unlike currency, security does not fail on an unknown or empty id. It returns an object
    // without an id, so callers have to look at the id.
    QVERIFY(store.security(QStringLiteral("USD")).id().isEmpty());
    QVERIFY(store.security(QString()).id().isEmpty());
}

// Adding compares with the price stored for the same pair and date. Equal rate and source leave
// the transaction empty, and commitTransaction then returns false; a difference in either replaces
// the price.
void CorvaniStorageMgrSecuritiesTest::addPriceRecordsOnlyChanges()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    store.addPrice(price(QDate(2024, 1, 1), 10));
    store.commitTransaction();

    // The same rate and source again: nothing is recorded.
    store.startTransaction();
    store.addPrice(price(QDate(2024, 1, 1), 10));
    QVERIFY(!store.commitTransaction());

    // Another source replaces it; another rate too.
    store.startTransaction();
    store.addPrice(price(QDate(2024, 1, 1), 10, QStringLiteral("Other")));
    QCOMPARE(store.price(Stock, Euro, QDate(2024, 1, 1), true).source(), QStringLiteral("Other"));
    store.addPrice(price(QDate(2024, 1, 1), 12, QStringLiteral("Other")));
    QCOMPARE(rateOf(store.price(Stock, Euro, QDate(2024, 1, 1), true)), 12);
    // Four calls have named 1 January by now and one price remains, the last: 12 from Other.
    QCOMPARE(store.priceList().value(qMakePair(Stock, Euro)).size(), 1);
    QVERIFY(store.commitTransaction());

    store.startTransaction();
    store.addPrice(price(QDate(2024, 1, 2), 13));
    store.rollbackTransaction();
    QCOMPARE(store.priceList().value(qMakePair(Stock, Euro)).size(), 1);
    QCOMPARE(rateOf(store.price(Stock, Euro, QDate(2024, 1, 1), true)), 12);
}

// The rows are lookups against the prices priceLookup stores: 10 on 1 January, 20 on 1 February
// and 30 on 1 June. A rate of -1 stands for no valid price.
void CorvaniStorageMgrSecuritiesTest::priceLookup_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("rate");

    QTest::newRow("before the first") << Stock << Euro << QDate(2023, 12, 31) << false << -1;
    QTest::newRow("on the first") << Stock << Euro << QDate(2024, 1, 1) << false << 10;
    // Without exact, the latest price on or before the date counts, here that of 1 January. With
    // exact, only a price of that very day does.
    QTest::newRow("between") << Stock << Euro << QDate(2024, 1, 15) << false << 10;
    QTest::newRow("between, exact") << Stock << Euro << QDate(2024, 1, 15) << true << -1;
    QTest::newRow("on the second, exact") << Stock << Euro << QDate(2024, 2, 1) << true << 20;
    QTest::newRow("after the last") << Stock << Euro << QDate(2030, 1, 1) << false << 30;
    // The null date becomes 2024-03-15. The newest price up to then is 20; with exact there is
    // none, as no price falls on that day.
    QTest::newRow("no date is today") << Stock << Euro << QDate() << false << 20;
    QTest::newRow("no date is today, exact") << Stock << Euro << QDate() << true << -1;
    // Prices are not inverted: one from Stock to Euro gives no answer for Euro to Stock.
    QTest::newRow("the other direction") << Euro << Stock << QDate(2024, 2, 1) << false << -1;
    QTest::newRow("unknown pair") << Stock << QStringLiteral("USD") << QDate(2024, 2, 1) << false << -1;
}

void CorvaniStorageMgrSecuritiesTest::priceLookup()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDate, date);
    QFETCH(bool, exact);
    QFETCH(int, rate);

    CorvaniStorageMgr store;
    store.startTransaction();
    store.addPrice(price(QDate(2024, 1, 1), 10));
    store.addPrice(price(QDate(2024, 2, 1), 20));
    store.addPrice(price(QDate(2024, 6, 1), 30));
    store.commitTransaction();
    QCOMPARE(rateOf(store.price(from, to, date, exact)), rate);
}

// commitTransaction shows when a removal counts as a change: the pair must hold prices, but the
// given date need not be among them.
void CorvaniStorageMgrSecuritiesTest::removePrice()
{
    CorvaniStorageMgr store;
    const auto pair = qMakePair(Stock, Euro);
    store.startTransaction();
    store.addPrice(price(QDate(2024, 1, 1), 10));
    store.addPrice(price(QDate(2024, 2, 1), 20));
    store.commitTransaction();

    // Only the date counts; rate and source do not.
    store.startTransaction();
    store.removePrice(price(QDate(2024, 1, 1), 99, QStringLiteral("x")));
    QCOMPARE(store.priceList().value(pair).keys(), QList<QDate>{QDate(2024, 2, 1)});
    store.commitTransaction();

    // A date without a price changes nothing, but is recorded.
    store.startTransaction();
    store.removePrice(price(QDate(2024, 5, 5), 1));
    QCOMPARE(store.priceList().value(pair).size(), 1);
    QVERIFY(store.commitTransaction());

    // A pair that holds no price at all: nothing to record.
    store.startTransaction();
    store.removePrice(price(QDate(2024, 5, 5), 1, QString(), Euro, Stock));
    QVERIFY(!store.commitTransaction());

    // The last price takes the pair with it.
    store.startTransaction();
    // An emptied pair is dropped from priceList instead of staying with an empty history, so the
    // rollback has to bring back the pair as well as its price.
    store.removePrice(price(QDate(2024, 2, 1), 20));
    QVERIFY(!store.priceList().contains(pair));
    QVERIFY(!store.price(Stock, Euro, QDate(2024, 3, 1), false).isValid());
    store.rollbackTransaction();
    QCOMPARE(rateOf(store.price(Stock, Euro, QDate(2024, 3, 1), false)), 20);
}

// Prices are kept apart from the securities and currencies they name, so removing those does not
// take the prices along.
void CorvaniStorageMgrSecuritiesTest::pricesSurviveTheirSecurity()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    CorvaniSecurity stock;
    store.addSecurity(stock);
    store.addCurrency(currency(Euro, QStringLiteral("Euro")));
    store.addPrice(price(QDate(2024, 1, 1), 10));
    store.removeSecurity(stock);
    store.removeCurrency(currency(Euro, QString()));
    store.commitTransaction();
    QCOMPARE(rateOf(store.price(Stock, Euro, QDate(2024, 1, 1), true)), 10);
}

void CorvaniStorageMgrSecuritiesTest::manyPricesInOneTransaction()
{
    // A pair's history is not copied for every price added: 50,000 prices
    // into one pair take a fraction of a second instead of minutes.
    CorvaniStorageMgr store;
    const int count = 50000;
    QElapsedTimer timer;
    timer.start();
    store.startTransaction();
    for (int i = 0; i < count; ++i) {
        // Every call names a new day, so the history grows each time. The rate i + 1 tells later
        // which entry was found.
        store.addPrice(price(QDate(1900, 1, 1).addDays(i), i + 1));
    }
    store.commitTransaction();
    QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(store.priceList().value(qMakePair(Stock, Euro)).size(), count);
    // The date lies after the last price, which was added with i = 49999 and so has the rate
    // 50000, equal to count.
    QCOMPARE(rateOf(store.price(Stock, Euro, QDate(1900, 1, 1).addDays(count + 5), false)), count);

    // The same in a transaction that is rolled back.
    store.startTransaction();
    for (int i = 0; i < count; ++i) {
        store.removePrice(price(QDate(1900, 1, 1).addDays(i), 1));
    }
    QVERIFY(!store.priceList().contains(qMakePair(Stock, Euro)));
    store.rollbackTransaction();
    // The timer was not restarted: the 30 seconds cover both halves and the checks between them.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(store.priceList().value(qMakePair(Stock, Euro)).size(), count);
}

// The moc file has to be included below because the class with Q_OBJECT is declared in this source
// file.
QTEST_GUILESS_MAIN(CorvaniStorageMgrSecuritiesTest)

#include "corvanistoragemgrsecuritiestest.moc"
