// The engine's base currency, security and currency lookups, the changes of
// securities, currencies and the base currency, and prices: lookups in both
// directions and the accounts whose value a price changes.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "logcatcher.h"
#include "notificationrecorder.h"

#include <QTest>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Pinned as today's date by init(), so lookups that pass no date give the same result whenever the
// tests run.
const QDate day(2024, 3, 10);
const QString eur = QStringLiteral("EUR");
const QString usd = QStringLiteral("USD");

// The result has no id yet. addSecurity() assigns one and writes it back, so callers read
// stock.id() only after adding.
CorvaniSecurity stockNamed(const QString &name)
{
    CorvaniSecurity stock;
    stock.setName(name);
    stock.setSecurityType(eCorvani::Security::Type::Stock);
    stock.setTradingCurrency(QStringLiteral("EUR"));
    return stock;
}

// One unit of from is worth rate units of to: priceOf(usd, eur, day, 9/10) makes a dollar worth
// 0.90 euros. The source is fixed, so it cannot make two prices from this helper differ.
CorvaniPrice priceOf(const QString &from, const QString &to, const QDate &date, const CorvaniMoney &rate)
{
    return CorvaniPrice(from, to, date, rate, QStringLiteral("test"));
}
}

// Tests share no data: QTest calls init() before and cleanup() after each test function and each
// data row, so every one starts on a new engine.
class CorvaniFilePricesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void baseCurrency();
    void lookups();
    void foreignCurrency();
    void setBaseCurrency();
    void removeBaseCurrency();
    void modifyCachedBaseCurrency();
    void securityAndCurrencyNotices();
    void refusedChangesQueueNothing();
    void priceLookup();
    void priceLookupByDate_data();
    void priceLookupByDate();
    void addPriceOfZeroRate();
    void pricesChangeValues();
    void valueChangesFollowAccountChanges();
    void warningMissingRate();

private:
    // Owned by the test object: created in init(), deleted in cleanup(). The tests bind it to a
    // reference named engine, whose -> reaches the engine under test and whose . reaches the
    // fixture's own helpers.
    EngineFixture *m_engine = nullptr;
    Corvani::ScopedToday *m_today = nullptr;
};

// Adds the two currencies but sets no base currency. baseCurrency(), lookups() and priceLookup()
// check the unset state first, so a base set here would break them. Tests that need one set it
// themselves.
void CorvaniFilePricesTest::init()
{
    // Set before the fixture is built, so the engine never works with the real date.
    m_today = new Corvani::ScopedToday(day);
    m_engine = new EngineFixture;
    m_engine->addCurrency(eur);
    m_engine->addCurrency(usd);
}

// Tears down in reverse order of init(), so the pinned date outlives the engine. QTest runs this
// after a failed test too, which keeps one failure from leaking into the next test.
void CorvaniFilePricesTest::cleanup()
{
    delete m_engine;
    m_engine = nullptr;
    delete m_today;
    m_today = nullptr;
}

void CorvaniFilePricesTest::baseCurrency()
{
    EngineFixture &engine = *m_engine;
    // With no pair stored the answer is a security with an empty id, not an exception.
    QCOMPARE(engine->baseCurrency().id(), QString());

    // Read again while empty: a pair set behind the engine's back counts.
    engine.storage()->setValue(QStringLiteral("zvk-baseCurrency"), usd);
    QCOMPARE(engine->baseCurrency().id(), usd);
    QVERIFY(engine->baseCurrency().isCurrency());

    // The stored id is looked up among securities as well as currencies, so a stock can come back
    // as the base currency. The next block needs a stored stock to show it.
    CorvaniSecurity stock = stockNamed(QStringLiteral("Shares"));
    {
        CorvaniFileTransaction ft;
        engine->addSecurity(stock);
        ft.commit();
    }
    // USD is cached by the reads above. Detaching and attaching drops that cache; without it the
    // pair written next would go unnoticed and USD would be returned again.
    engine->detachStorage();
    engine->attachStorage(engine.storage());
    engine.storage()->setValue(QStringLiteral("zvk-baseCurrency"), stock.id());
    QCOMPARE(engine->baseCurrency().id(), stock.id());

    engine->detachStorage();
    engine->attachStorage(engine.storage());
    engine.storage()->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("XXX"));
    // A pair that names no record is an error, unlike a missing pair, which gives an empty
    // security.
    QCOMPARE(failure([&] {
                 engine->baseCurrency();
             }),
             QStringLiteral("Security 'XXX' not found."));
}

void CorvaniFilePricesTest::lookups()
{
    EngineFixture &engine = *m_engine;
    // An empty id stands for the base currency in both lookups. None is set yet, so both give a
    // record with an empty id; the same calls further down give EUR.
    QCOMPARE(engine->security(QString()).id(), QString());
    QCOMPARE(engine->currency(QString()).id(), QString());

    engine.setBaseCurrency(eur);
    CorvaniSecurity stock = stockNamed(QStringLiteral("Shares"));
    {
        CorvaniFileTransaction ft;
        engine->addSecurity(stock);
        ft.commit();
    }
    QCOMPARE(engine->security(QString()).id(), eur);
    QCOMPARE(engine->currency(QString()).id(), eur);
    QCOMPARE(engine->security(usd).id(), usd);
    QCOMPARE(engine->security(stock.id()).name(), QStringLiteral("Shares"));
    // The two lookups differ on an unknown id: security() returns an empty record, while
    // currency() throws, as checked below.
    QCOMPARE(engine->security(QStringLiteral("XXX")).id(), QString());
    QCOMPARE(engine->currency(usd).id(), usd);
    // currency() also accepts the id of a plain security and returns that security.
    QCOMPARE(engine->currency(stock.id()).id(), stock.id());
    QCOMPARE(failure([&] {
                 engine->currency(QStringLiteral("XXX"));
             }),
             QStringLiteral("Security 'XXX' not found."));
    // The lists are kept apart: the stock is the one security, and EUR and USD from init() are the
    // two currencies.
    QCOMPARE(engine->securityList().size(), 1);
    QCOMPARE(engine->currencyList().size(), 2);

    engine->detachStorage();
    // Each lambda has its own type, so the braces need std::function to give the list one element
    // type. The loop then expects the same message from all four calls.
    for (const auto &call : {std::function<void()>([&] {
                                 engine->currency(usd);
                             }),
                             std::function<void()>([&] {
                                 engine->security(usd);
                             }),
                             std::function<void()>([&] {
                                 engine->securityList();
                             }),
                             std::function<void()>([&] {
                                 engine->price(usd, eur);
                             })}) {
        QCOMPARE(failure(call), QStringLiteral("No storage object attached to CorvaniFile"));
    }
    // Attached again so that cleanup() deletes a fixture whose engine has its storage, as after
    // init().
    engine->attachStorage(engine.storage());
}

// Picks the id of a pair that is not the base currency, whichever place it stands in.
void CorvaniFilePricesTest::foreignCurrency()
{
    EngineFixture &engine = *m_engine;
    engine.setBaseCurrency(eur);
    QCOMPARE(engine->foreignCurrency(usd, eur), usd);
    QCOMPARE(engine->foreignCurrency(eur, usd), usd);
    // Neither id is the base currency here, and the second one is returned. CHF has no record in
    // this test, so the ids are compared without being looked up.
    QCOMPARE(engine->foreignCurrency(usd, QStringLiteral("CHF")), QStringLiteral("CHF"));
}

void CorvaniFilePricesTest::setBaseCurrency()
{
    EngineFixture &engine = *m_engine;
    engine.setBaseCurrency(eur);
    QCOMPARE(engine->baseCurrency().id(), eur);

    // The cached one: nothing to do, no transaction needed.
    NotificationRecorder recorder;
    engine->setBaseCurrency(engine->currency(eur));
    // A different currency has to be written, which needs a transaction. The message names
    // setValue() because the check that fires is the one in the pair write.
    QCOMPARE(failure([&] {
                 engine->setBaseCurrency(engine->currency(usd));
             }),
             QStringLiteral("No transaction started for void CorvaniFile::setValue(const QString &, const QString &)"));
    // No transaction is open here either, yet the complaint is about the unknown id: the currency
    // is looked up before the pair is written.
    QCOMPARE(failure([&] {
                 engine->setBaseCurrency(EngineFixture::currencyRecord(QStringLiteral("XXX")));
             }),
             QStringLiteral("Security 'XXX' not found."));

    // The rollback is the point of this step: USD stays the base currency afterwards, so callers
    // cannot count on a rollback to bring the old base back.
    engine->startTransaction();
    engine->setBaseCurrency(engine->currency(usd));
    engine->rollbackTransaction();
    // The pair is not journaled.
    QCOMPARE(engine->value(QStringLiteral("zvk-baseCurrency")), usd);
    // The cached EUR is gone as well; the engine and the stored pair agree on USD.
    QCOMPARE(engine->baseCurrency().id(), usd);
    // The recorder has listened since before the first call, so neither the refused changes nor
    // the rolled back transaction sent a notice.
    QVERIFY(recorder.isEmpty());
}

// The base currency must not be removable whether or not the engine has it cached. The blocks try
// both uncached states and then the cached one; a guard that looked only at the cache would fail
// the first two.
void CorvaniFilePricesTest::removeBaseCurrency()
{
    EngineFixture &engine = *m_engine;
    engine.addCurrency(QStringLiteral("CHF"));
    // Right after the switch nothing is cached yet.
    engine.setBaseCurrency(eur);
    {
        // Never committed: the refused removal leaves nothing to keep, and the transaction ends
        // with the block, so the next block can open its own.
        CorvaniFileTransaction ft;
        QCOMPARE(failure([&] {
                     engine->removeCurrency(engine->currency(eur));
                 }),
                 QStringLiteral("Cannot delete base currency."));
    }
    // Nor right after attaching.
    engine->detachStorage();
    engine->attachStorage(engine.storage());
    {
        CorvaniFileTransaction ft;
        QCOMPARE(failure([&] {
                     // The record comes from the fixture, not from the engine, so that no lookup
                     // runs between attaching and removing that might fill the cache.
                     engine->removeCurrency(EngineFixture::currencyRecord(eur));
                 }),
                 QStringLiteral("Cannot delete base currency."));
    }
    // Cached.
    QCOMPARE(engine->baseCurrency().id(), eur);
    {
        CorvaniFileTransaction ft;
        QCOMPARE(failure([&] {
                     engine->removeCurrency(EngineFixture::currencyRecord(eur));
                 }),
                 QStringLiteral("Cannot delete base currency."));
    }
    // Still found after three refused removals.
    QCOMPARE(engine->currency(eur).id(), eur);

    // Once switched, the old base currency can go, the new one not.
    engine.setBaseCurrency(usd);
    {
        CorvaniFileTransaction ft;
        // EUR was protected only as the base currency. With USD in that role the removal goes
        // through, and the refusal of USD right after does not spoil the open transaction.
        engine->removeCurrency(EngineFixture::currencyRecord(eur));
        QCOMPARE(failure([&] {
                     engine->removeCurrency(EngineFixture::currencyRecord(usd));
                 }),
                 QStringLiteral("Cannot delete base currency."));
        ft.commit();
    }
    // Three currencies less EUR leaves USD and CHF.
    QCOMPARE(engine->currencyList().size(), 2);
}

// The engine keeps a copy of the base currency, which a change to that currency must refresh or
// drop.
void CorvaniFilePricesTest::modifyCachedBaseCurrency()
{
    EngineFixture &engine = *m_engine;
    engine.setBaseCurrency(eur);
    // Fills the cache before the change; without this read the last check would pass even if
    // modifyCurrency() ignored the cache. The fixture names a currency after its id, hence the
    // comparison with eur.
    QCOMPARE(engine->baseCurrency().name(), eur);
    CorvaniSecurity renamed = engine->currency(eur);
    renamed.setName(QStringLiteral("Euro"));
    {
        CorvaniFileTransaction ft;
        engine->modifyCurrency(renamed);
        ft.commit();
    }
    QCOMPARE(engine->baseCurrency().name(), QStringLiteral("Euro"));
}

void CorvaniFilePricesTest::securityAndCurrencyNotices()
{
    EngineFixture &engine = *m_engine;
    // Starts with an id of its own to show that addSecurity() replaces it: E000042 goes in and
    // E000001 comes back in the same object.
    CorvaniSecurity stock(QStringLiteral("E000042"), stockNamed(QStringLiteral("Shares")));
    NotificationRecorder recorder;
    {
        CorvaniFileTransaction ft;
        engine->addSecurity(stock);
        stock.setName(QStringLiteral("Renamed"));
        // Works only because addSecurity() has written the new id into stock; with E000042 there
        // would be no record to modify.
        engine->modifySecurity(stock);
        engine->addCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
        engine->modifyCurrency(EngineFixture::currencyRecord(usd));
        ft.commit();
    }
    QCOMPARE(stock.id(), QStringLiteral("E000001"));
    // Notices come in the order of the changes, between one begin and one end, with a single data
    // line for the whole transaction. Currencies are reported as Security too, told apart by their
    // id.
    QCOMPARE(recorder.texts(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Security E000001"),
                 QStringLiteral("modified Security E000001"),
                 QStringLiteral("added Security CHF"),
                 QStringLiteral("modified Security USD"),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    // Drops the first transaction's lines, so that the next comparison sees the removals alone.
    recorder.clear();
    {
        CorvaniFileTransaction ft;
        engine->removeSecurity(stock);
        engine->removeCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
        ft.commit();
    }
    QCOMPARE(recorder.texts(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("removed Security E000001"),
                 QStringLiteral("removed Security CHF"),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
}

void CorvaniFilePricesTest::refusedChangesQueueNothing()
{
    EngineFixture &engine = *m_engine;
    NotificationRecorder recorder;
    // Opened and committed by hand, since the commit must still run after four refused changes to
    // show what they left in the queue.
    engine->startTransaction();
    QCOMPARE(failure([&] {
                 engine->modifySecurity(CorvaniSecurity(QStringLiteral("E000099"), stockNamed(QStringLiteral("Ghost"))));
             }),
             QStringLiteral("Unknown security 'E000099'"));
    QCOMPARE(failure([&] {
                 engine->addCurrency(EngineFixture::currencyRecord(usd));
             }),
             QStringLiteral("Cannot add currency with existing id USD"));
    QCOMPARE(failure([&] {
                 engine->modifyCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
             }),
             QStringLiteral("Cannot modify currency with unknown id CHF"));
    QCOMPARE(failure([&] {
                 engine->removeCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
             }),
             QStringLiteral("Cannot remove currency with unknown id CHF"));
    engine->commitTransaction();
    // Begin and end are sent even for an empty transaction; the data line is missing because
    // nothing changed.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
}

void CorvaniFilePricesTest::priceLookup()
{
    EngineFixture &engine = *m_engine;
    // Two equal ids: rate 1 at once, also for an id no record has.
    const CorvaniPrice same = engine->price(QStringLiteral("GBP"), QStringLiteral("GBP"), day);
    QCOMPARE(same.rate(QString()), CorvaniMoney::ONE);
    QCOMPARE(same.source(), QStringLiteral("Zorvek"));
    QCOMPARE(same.date(), day);
    QCOMPARE(same.from(), QStringLiteral("GBP"));
    // Without a date the result is not valid, but the rate still reads 1. Callers that test
    // isValid() and callers that use the rate at once thus see different things.
    QVERIFY(!engine->price(eur, eur, QDate()).isValid());
    QCOMPARE(engine->price(eur, eur, QDate()).rate(QString()), CorvaniMoney::ONE);

    // No base currency: an empty to id finds nothing; an empty from id never.
    QVERIFY(!engine->price(usd).isValid());
    QVERIFY(!engine->price(QString(), usd).isValid());

    {
        // Dated one day before the pinned today. The lookups below that give no date still find
        // it, since the latest price up to the asked day counts.
        CorvaniFileTransaction ft;
        engine->addPrice(priceOf(usd, eur, day.addDays(-1), CorvaniMoney(9, 10)));
        ft.commit();
    }
    // Only USD to EUR is stored, so the reverse question gets that same record, not a turned one:
    // from() is still USD. The caller names the wanted currency in rate(): 9/10 towards EUR, and 1
    // / (9/10) = 10/9 towards USD.
    const CorvaniPrice inverse = engine->price(eur, usd);
    QVERIFY(inverse.isValid());
    QCOMPARE(inverse.from(), usd);
    QCOMPARE(inverse.rate(usd), CorvaniMoney(10, 9));
    QCOMPARE(inverse.rate(eur), CorvaniMoney(9, 10));

    engine.setBaseCurrency(eur);
    // The empty second id now means EUR, the base currency, so the stored price is found.
    QCOMPARE(engine->price(usd).rate(eur), CorvaniMoney(9, 10));
    // The base currency towards itself through the empty id is a search.
    QVERIFY(!engine->price(eur).isValid());
    // Not valid before the first price.
    QVERIFY(!engine->price(usd, eur, day.addDays(-2)).isValid());
}

// Each row stores one price from AAA to BBB, dated forward, and one from BBB to AAA, dated
// backward, then asks for AAA to BBB. expectedFrom tells which record is returned; an empty text
// means that no price is found.
void CorvaniFilePricesTest::priceLookupByDate_data()
{
    QTest::addColumn<QDate>("forward");
    QTest::addColumn<QDate>("backward");
    QTest::addColumn<QDate>("asked");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("expectedFrom");

    // Both dates lie before 31 January. The 20th is later than the 10th, so the inverse record is
    // chosen although the other has the asked direction.
    QTest::newRow("the later one wins") << QDate(2020, 1, 10) << QDate(2020, 1, 20) << QDate(2020, 1, 31) << false << QStringLiteral("BBB");
    // On a tie the record in the asked direction is taken.
    QTest::newRow("equal dates: as asked") << QDate(2020, 1, 20) << QDate(2020, 1, 20) << QDate(2020, 1, 31) << false << QStringLiteral("AAA");
    // An exact lookup accepts only the asked day. The forward price of the 10th drops out and the
    // inverse one of the 31st fits.
    QTest::newRow("exact day of the inverse") << QDate(2020, 1, 10) << QDate(2020, 1, 31) << QDate(2020, 1, 31) << true << QStringLiteral("BBB");
    // Same dates as the first row, but exact: neither the 10th nor the 20th is the 31st, so
    // nothing is returned.
    QTest::newRow("exact, none that day") << QDate(2020, 1, 10) << QDate(2020, 1, 20) << QDate(2020, 1, 31) << true << QString();
    // The forward price of 10 February lies after the asked day and does not count, although it is
    // the later of the two.
    QTest::newRow("only the earlier inverse") << QDate(2020, 2, 10) << QDate(2020, 1, 20) << QDate(2020, 1, 31) << false << QStringLiteral("BBB");
}

void CorvaniFilePricesTest::priceLookupByDate()
{
    QFETCH(QDate, forward);
    QFETCH(QDate, backward);
    QFETCH(QDate, asked);
    QFETCH(bool, exact);
    QFETCH(QString, expectedFrom);
    EngineFixture &engine = *m_engine;
    // Neither id has a record; prices can be stored and found for them all the same.
    const QString a = QStringLiteral("AAA");
    const QString b = QStringLiteral("BBB");
    {
        CorvaniFileTransaction ft;
        engine->addPrice(priceOf(a, b, forward, CorvaniMoney(2)));
        engine->addPrice(priceOf(b, a, backward, CorvaniMoney(3)));
        ft.commit();
    }
    const CorvaniPrice found = engine->price(a, b, asked, exact);
    // Ties the two checks together: a found price must be valid, and a missing one must be invalid
    // with an empty from id.
    QCOMPARE(found.isValid(), !expectedFrom.isEmpty());
    QCOMPARE(found.from(), expectedFrom);
}

void CorvaniFilePricesTest::addPriceOfZeroRate()
{
    EngineFixture &engine = *m_engine;
    // No transaction is open, yet nothing is thrown: a price with rate zero is dropped before the
    // transaction check.
    engine->addPrice(priceOf(usd, eur, day, CorvaniMoney()));
    QVERIFY(engine->priceList().isEmpty());
    // Not valid, so its rate reads 1: it reaches the guard and the store.
    const CorvaniPrice undated = priceOf(usd, eur, QDate(), CorvaniMoney(2));
    QCOMPARE(failure([&] {
                 engine->addPrice(undated);
             }),
             QStringLiteral("No transaction started for void CorvaniFile::addPrice(const CorvaniPrice &)"));
}

// A price from USD to EUR changes the value of the accounts held in USD, and removing it changes
// the same ones back, so both send the same notices.
void CorvaniFilePricesTest::pricesChangeValues()
{
    EngineFixture &engine = *m_engine;
    engine.setBaseCurrency(eur);
    // Held in the base currency, so no price changes its value. Its id stays out of the expected
    // lines, as does the account in CHF, which this pair does not touch.
    const QString euros = engine.addAccount(QStringLiteral("Euros"), Type::Checking);
    const QString dollars = engine.addAccount(QStringLiteral("Dollars"), Type::Savings, QString(), usd);
    const QString dollarCard = engine.addAccount(QStringLiteral("Card"), Type::CreditCard, QString(), usd);
    engine.addAccount(QStringLiteral("Francs"), Type::Cash, QString(), QStringLiteral("CHF"));
    Q_UNUSED(euros)

    NotificationRecorder recorder;
    const CorvaniPrice price = priceOf(usd, eur, day, CorvaniMoney(9, 10));
    {
        CorvaniFileTransaction ft;
        engine->addPrice(price);
        ft.commit();
    }
    const QStringList expected({
        QStringLiteral("begin"),
        QStringLiteral("value %1").arg(dollars),
        QStringLiteral("value %1").arg(dollarCard),
        QStringLiteral("data"),
        QStringLiteral("end"),
    });
    // The order of the value notices is not fixed, so they are compared sorted. The range from
    // begin() + 1 to begin() + 3 covers just the two value lines; it has to grow if another USD
    // account is expected.
    QStringList sortedExpected = expected;
    std::sort(sortedExpected.begin() + 1, sortedExpected.begin() + 3);
    QCOMPARE(recorder.normalized(), sortedExpected);
    // Prices are kept by pair of ids in the stored direction, then by date.
    QCOMPARE(engine->priceList().value(qMakePair(usd, eur)).value(day), price);

    recorder.clear();
    {
        CorvaniFileTransaction ft;
        engine->removePrice(price);
        ft.commit();
    }
    QCOMPARE(recorder.normalized(), sortedExpected);
    QVERIFY(engine->priceList().isEmpty());
}

// The set of accounts to notify has to follow the account changes made inside an open transaction,
// not the state at its start.
void CorvaniFilePricesTest::valueChangesFollowAccountChanges()
{
    EngineFixture &engine = *m_engine;
    engine.setBaseCurrency(eur);
    engine.addCurrency(QStringLiteral("CHF"));
    const QString dollars = engine.addAccount(QStringLiteral("Dollars"), Type::Savings, QString(), usd);
    const QString francs = engine.addAccount(QStringLiteral("Francs"), Type::Savings, QString(), QStringLiteral("CHF"));

    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    // At this point only the account Dollars is held in USD.
    engine->addPrice(priceOf(usd, eur, day, CorvaniMoney(9, 10)));
    // Accounts that come or change later in the same transaction count for
    // the prices after them.
    CorvaniAccount later;
    later.setName(QStringLiteral("Later"));
    later.setAccountType(Type::Savings);
    later.setCurrencyId(usd);
    CorvaniAccount root = engine->asset();
    // Gives later its id, which the expected lines use after the commit.
    engine->addAccount(later, root);
    CorvaniAccount moved = engine->account(francs);
    // Turns the franc account into a dollar account, so the next USD price reaches it.
    moved.setCurrencyId(usd);
    engine->modifyAccount(moved);
    // The price that affects all three accounts. Without it only Dollars would be reported.
    engine->addPrice(priceOf(usd, eur, day.addDays(1), CorvaniMoney(8, 10)));
    ft.commit();

    // Keeps the value lines and leaves out the bracket and the notices about the accounts
    // themselves.
    QStringList expected = recorder.normalized().filter(QStringLiteral("value "));
    // Dollars is hit by both prices but listed once, so the notices are merged per account.
    QCOMPARE(expected,
             QStringList({QStringLiteral("value %1").arg(dollars), QStringLiteral("value %1").arg(francs), QStringLiteral("value %1").arg(later.id())}));
}

void CorvaniFilePricesTest::warningMissingRate()
{
    EngineFixture &engine = *m_engine;
    // Gives USD a name that differs from its id, so that the expected text shows the name is used
    // in the warning.
    CorvaniSecurity renamed = engine->currency(usd);
    renamed.setName(QStringLiteral("US-Dollar"));
    {
        CorvaniFileTransaction ft;
        engine->modifyCurrency(renamed);
        ft.commit();
    }
    engine.setBaseCurrency(eur);
    {
        LogCatcher log;
        // The empty second id stands for the base currency, whose name is still its id, EUR.
        engine->warningMissingRate(usd, QString());
        QCOMPARE(log.warnings(), QStringList({QStringLiteral("Missing price info for conversion from US-Dollar to EUR")}));
    }
    // A pair text with a format directive is only data.
    renamed.setName(QStringLiteral("%s%n"));
    {
        CorvaniFileTransaction ft;
        engine->modifyCurrency(renamed);
        ft.commit();
    }
    {
        LogCatcher log;
        engine->warningMissingRate(usd, eur);
        QCOMPARE(log.warnings(), QStringList({QStringLiteral("Missing price info for conversion from %s%n to EUR")}));
    }

    // Written straight into the storage, then detached and attached to drop the cached EUR. The
    // empty id below therefore leads to a base currency that does not exist.
    engine.storage()->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("XXX"));
    engine->detachStorage();
    engine->attachStorage(engine.storage());
    {
        LogCatcher log;
        // The failed lookup does not escape: warningMissingRate() catches it and logs one warning
        // with the exception's text. Only the start of the line is checked, so what follows it may
        // vary.
        engine->warningMissingRate(usd, QString());
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY2(log.warnings().first().startsWith(QLatin1String("Missing security caught in CorvaniFile::warningMissingRate(). Security 'XXX' not found.")),
                 qPrintable(log.warnings().first()));
    }
}

// Runs without a GUI, so no display is needed. The moc include below is required because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(CorvaniFilePricesTest)

#include "corvanifilepricestest.moc"
