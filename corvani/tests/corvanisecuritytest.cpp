// Securities and currencies: defaults, the currency constructor, equality,
// order and the names of types and rounding methods.

#include "corvanisecurity.h"

#include <QTest>

#include <functional>

using Type = eCorvani::Security::Type;

// Checks CorvaniSecurity, which stands for investments and currencies alike. Qt Test runs each
// private slot as a test. A slot ending in _data fills a table of rows for the slot of the same
// name, which then runs once per row and reads the columns with QFETCH. The slots share no state:
// each builds its own securities, so they can run alone or in any order.
class CorvaniSecurityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void currencyConstructor_data();
    void currencyConstructor();
    void settersStoreAnything();
    void hasReferenceTo();
    void equality();
    void order_data();
    void order();
    void typeNames_data();
    void typeNames();
    void roundingMethodNames_data();
    void roundingMethodNames();
};

namespace
{
// Sets only type and name and leaves the rest at its defaults, so a comparison of two results can
// be decided by nothing but these two fields.
CorvaniSecurity security(Type type, const QString &name)
{
    CorvaniSecurity result;
    result.setSecurityType(type);
    result.setName(name);
    return result;
}
}

void CorvaniSecurityTest::defaults()
{
    const CorvaniSecurity s;
    // isNull is stricter than isEmpty: an id set to an empty string would fail here.
    QVERIFY(s.id().isNull());
    QCOMPARE(s.securityType(), Type::None);
    QCOMPARE(s.smallestCashFraction(), 100);
    QCOMPARE(s.smallestAccountFraction(), 100);
    QCOMPARE(s.pricePrecision(), 4);
    QCOMPARE(s.roundingMethod(), AlkValue::RoundRound);
    QVERIFY(!s.isCurrency());
    QVERIFY(s.name().isNull());
    QVERIFY(s.tradingSymbol().isNull());
    QVERIFY(s.tradingCurrency().isNull());
    QCOMPARE(CorvaniSecurity(QStringLiteral("E000001")).id(), QStringLiteral("E000001"));
}

void CorvaniSecurityTest::currencyConstructor_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("cash");
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("expectedSymbol");
    QTest::addColumn<int>("expectedAccount");

    QTest::newRow("full") << QStringLiteral("€") << 100 << 1000 << QStringLiteral("€") << 1000;
    // A null symbol is replaced by the id, so "EUR" comes back.
    QTest::newRow("no symbol gives the code") << QString() << 100 << 100 << QStringLiteral("EUR") << 100;
    // An account fraction of 0 means that the cash fraction is used for both, here 5.
    QTest::newRow("account fraction 0 takes cash") << QStringLiteral("€") << 5 << 0 << QStringLiteral("€") << 5;
    // The fallback depends on 0 alone: 1 is smaller than the cash fraction 5 and is still kept.
    QTest::newRow("5 and 1") << QStringLiteral("€") << 5 << 1 << QStringLiteral("€") << 1;
}

void CorvaniSecurityTest::currencyConstructor()
{
    QFETCH(QString, symbol);
    QFETCH(int, cash);
    QFETCH(int, account);
    QFETCH(QString, expectedSymbol);
    QFETCH(int, expectedAccount);
    // The precision 6 differs from the default 4, so the check below proves that the argument is
    // stored.
    const CorvaniSecurity currency(QStringLiteral("EUR"), QStringLiteral("Euro"), symbol, cash, account, 6);
    QCOMPARE(currency.id(), QStringLiteral("EUR"));
    QCOMPARE(currency.name(), QStringLiteral("Euro"));
    QVERIFY(currency.isCurrency());
    QCOMPARE(currency.tradingSymbol(), expectedSymbol);
    QCOMPARE(currency.smallestCashFraction(), cash);
    QCOMPARE(currency.smallestAccountFraction(), expectedAccount);
    QCOMPARE(currency.pricePrecision(), 6);
    // The constructor takes no rounding method, so the default must remain.
    QCOMPARE(currency.roundingMethod(), AlkValue::RoundRound);
    QVERIFY(currency.tradingMarket().isNull());
    QVERIFY(currency.tradingCurrency().isNull());
}

void CorvaniSecurityTest::settersStoreAnything()
{
    CorvaniSecurity s;
    // The setters keep 0 and negative numbers without clamping or rejecting them. Code that
    // divides by a fraction can't rely on them to keep zero out.
    s.setSmallestCashFraction(0);
    s.setSmallestAccountFraction(-10);
    s.setPricePrecision(-1);
    s.setRoundingMethod(AlkValue::RoundFloor);
    s.setTradingMarket(QStringLiteral("XETRA"));
    s.setTradingSymbol(QStringLiteral("ABC"));
    QCOMPARE(s.smallestCashFraction(), 0);
    QCOMPARE(s.smallestAccountFraction(), -10);
    QCOMPARE(s.pricePrecision(), -1);
    QCOMPARE(s.roundingMethod(), AlkValue::RoundFloor);
    QCOMPARE(s.tradingMarket(), QStringLiteral("XETRA"));
    QCOMPARE(s.tradingSymbol(), QStringLiteral("ABC"));
}

void CorvaniSecurityTest::hasReferenceTo()
{
    CorvaniSecurity stock(QStringLiteral("E000001"));
    stock.setTradingCurrency(QStringLiteral("USD"));
    QVERIFY(stock.hasReferenceTo(QStringLiteral("USD")));
    // A security doesn't count as a reference to itself; the id that matches here is its trading
    // currency.
    QVERIFY(!stock.hasReferenceTo(QStringLiteral("E000001")));
    QVERIFY(!stock.hasReferenceTo(QStringLiteral("EUR")));
}

void CorvaniSecurityTest::equality()
{
    CorvaniSecurity base(QStringLiteral("E000001"));
    base.setName(QStringLiteral("Stock"));
    base.setTradingCurrency(QStringLiteral("USD"));
    // The pair must be in the base, or the last change below would have nothing to delete and the
    // two securities would stay equal.
    base.setValue(QStringLiteral("key"), QStringLiteral("value"));

    // Each entry changes one property that equality must notice. A property newly added to
    // operator== needs its own entry here, with a value that differs from the one in the base.
    const std::function<void(CorvaniSecurity &)> changes[] = {
        [](CorvaniSecurity &s) {
            // This constructor takes the id from the first argument and the other properties from
            // the second, so only the id differs.
            s = CorvaniSecurity(QStringLiteral("E000002"), s);
        },
        [](CorvaniSecurity &s) {
            s.setName(QStringLiteral("Other"));
        },
        [](CorvaniSecurity &s) {
            s.setTradingSymbol(QStringLiteral("X"));
        },
        [](CorvaniSecurity &s) {
            s.setTradingMarket(QStringLiteral("X"));
        },
        [](CorvaniSecurity &s) {
            s.setRoundingMethod(AlkValue::RoundCeil);
        },
        [](CorvaniSecurity &s) {
            s.setTradingCurrency(QStringLiteral("EUR"));
        },
        [](CorvaniSecurity &s) {
            s.setSecurityType(Type::Bond);
        },
        [](CorvaniSecurity &s) {
            s.setSmallestAccountFraction(1000);
        },
        [](CorvaniSecurity &s) {
            s.setSmallestCashFraction(1000);
        },
        [](CorvaniSecurity &s) {
            s.setPricePrecision(2);
        },
        [](CorvaniSecurity &s) {
            s.deletePair(QStringLiteral("key"));
        },
    };
    for (const auto &change : changes) {
        // A fresh copy for each change keeps the changes from adding up; otherwise one that
        // equality ignores would be masked by an earlier one.
        CorvaniSecurity changed = base;
        change(changed);
        QVERIFY(changed != base);
        QVERIFY(!(changed == base));
    }

    CorvaniSecurity same = base;
    QVERIFY(same == base);
    // The market in the base was never set and is null. QString treats null and empty as equal,
    // and so must the security.
    same.setTradingMarket(QLatin1String(""));
    QVERIFY(same == base);
}

void CorvaniSecurityTest::order_data()
{
    QTest::addColumn<int>("leftType");
    QTest::addColumn<QString>("leftName");
    QTest::addColumn<int>("rightType");
    QTest::addColumn<QString>("rightName");
    QTest::addColumn<bool>("less");

    const int stock = int(Type::Stock);
    const int currency = int(Type::Currency);
    // The type is compared before the name: by name alone, "Zeta" would come after "Alpha" and the
    // result would be false.
    QTest::newRow("stock before currency") << stock << QStringLiteral("Zeta") << currency << QStringLiteral("Alpha") << true;
    QTest::newRow("currency after stock") << currency << QStringLiteral("Alpha") << stock << QStringLiteral("Zeta") << false;
    // Names are ordered by character code, not by locale or without regard to case: "B" is 66 and
    // "a" is 97.
    QTest::newRow("capitals first") << stock << QStringLiteral("Beta") << stock << QStringLiteral("alpha") << true;
    QTest::newRow("lower after capitals") << stock << QStringLiteral("alpha") << stock << QStringLiteral("Beta") << false;
    // Equal securities must not be less than each other, as sorting needs a strict order.
    QTest::newRow("same name") << stock << QStringLiteral("A") << stock << QStringLiteral("A") << false;
}

void CorvaniSecurityTest::order()
{
    QFETCH(int, leftType);
    QFETCH(QString, leftName);
    QFETCH(int, rightType);
    QFETCH(QString, rightName);
    QFETCH(bool, less);
    QCOMPARE(security(static_cast<Type>(leftType), leftName) < security(static_cast<Type>(rightType), rightName), less);
}

void CorvaniSecurityTest::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // The rows use plain numbers and so pin the value of each enumerator as well as its name.
    // Reordering the enum breaks them.
    QTest::newRow("0") << 0 << QStringLiteral("Stock");
    QTest::newRow("1") << 1 << QStringLiteral("Mutual Fund");
    QTest::newRow("2") << 2 << QStringLiteral("Bond");
    QTest::newRow("3") << 3 << QStringLiteral("Currency");
    QTest::newRow("4") << 4 << QStringLiteral("None");
    // Values outside the enum, above or below, give a text instead of failing.
    QTest::newRow("9") << 9 << QStringLiteral("Unknown");
    QTest::newRow("-1") << -1 << QStringLiteral("Unknown");
}

void CorvaniSecurityTest::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(CorvaniSecurity::securityTypeToString(static_cast<Type>(type)), name);
}

void CorvaniSecurityTest::roundingMethodNames_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("name");
    // The position in this array is the numeric value of the rounding method, so "Ceil" belongs to
    // 2.
    const char *names[] = {"Never", "Floor", "Ceil", "Truncate", "Promote", "HalfDown", "HalfUp", "Round"};
    // The limit is the length of the array and must change along with it.
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
    }
    QTest::newRow("8") << 8 << QStringLiteral("Unknown");
}

void CorvaniSecurityTest::roundingMethodNames()
{
    QFETCH(int, method);
    QFETCH(QString, name);
    QCOMPARE(CorvaniSecurity::roundingMethodToString(static_cast<AlkValue::RoundingMethod>(method)), name);
}

// Defines main() with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(CorvaniSecurityTest)

#include "corvanisecuritytest.moc"
