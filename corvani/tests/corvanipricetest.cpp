// Prices: the rate either way, validity, equality and the "PRICE" element.

#include "corvaniprice.h"
#include "corvaniexception.h"

#include "logcatcher.h"

#include <QDomDocument>
#include <QTest>

// Checks how a price between two securities gives its rate in each direction, when it counts as
// valid, how it compares and copies, and how it is read from a DOM element. Most tests build a
// price from A to B on one shared day and ask for its rate by the id of the wanted side. The
// table-driven tests take their rows from the slot of the same name ending in _data, which Qt Test
// runs first. Tests that look at messages create a LogCatcher before the price, because the
// constructor does the logging.
class CorvaniPriceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void rateBothWays();
    void unknownIdThrows();
    void invalidPriceGivesOne_data();
    void invalidPriceGivesOne();
    void zeroRate();
    void sameSecurityBothSides();
    void equality();
    void hasReferenceTo();
    void copies();
    void element_data();
    void element();
    void elementOfOtherTag_data();
    void elementOfOtherTag();
};

namespace
{
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QDate day(2021, 3, 2);

// Returns the root element of the parsed text. The document is static so that the element's owner
// outlives the call. Each call replaces the content, so use one element before asking for the
// next. Text that does not parse, such as a null string, gives a null element.
QDomElement priceElement(const QString &xml)
{
    static QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}
}

void CorvaniPriceTest::defaults()
{
    const CorvaniPrice price;
    QVERIFY(!price.isValid());
    QVERIFY(price.from().isNull());
    QVERIFY(price.to().isNull());
    QVERIFY(price.source().isNull());
    QVERIFY(!price.date().isValid());
    // An unset price answers one, not zero, so multiplying by its rate leaves an amount unchanged.
    QCOMPARE(price.rate(QString()), CorvaniMoney::ONE);
}

void CorvaniPriceTest::rateBothWays()
{
    const CorvaniPrice price(A, B, day, CorvaniMoney(1, 4), QStringLiteral("Online"));
    QVERIFY(price.isValid());
    QCOMPARE(price.from(), A);
    QCOMPARE(price.to(), B);
    QCOMPARE(price.date(), day);
    QCOMPARE(price.source(), QStringLiteral("Online"));
    // The stored rate 1/4 is what the "to" side B gets, and an empty id means the same direction.
    // Asking for A turns it round to 4/1.
    QCOMPARE(price.rate(B), CorvaniMoney(1, 4));
    QCOMPARE(price.rate(QString()), CorvaniMoney(1, 4));
    QCOMPARE(price.rate(A), CorvaniMoney(4, 1));
}

void CorvaniPriceTest::unknownIdThrows()
{
    const CorvaniPrice price(A, B, day, CorvaniMoney(1, 4), QString());
    try {
        price.rate(QStringLiteral("C"));
    } catch (const CorvaniException &e) {
        // Only the start of the message is compared, so whatever follows the full stop and space
        // may change freely. The return keeps a caught exception away from the QFAIL below.
        QVERIFY2(QByteArray(e.what()).startsWith("Unknown security id C for price info A/B. "), e.what());
        return;
    }
    QFAIL("nothing thrown");
}

void CorvaniPriceTest::invalidPriceGivesOne_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QDate>("date");
    // Each row takes away one of the three parts that validity needs: the date, the "from" id or
    // the "to" id.
    QTest::newRow("no date") << A << B << QDate();
    QTest::newRow("no from") << QString() << B << day;
    QTest::newRow("no to") << A << QString() << day;
}

void CorvaniPriceTest::invalidPriceGivesOne()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDate, date);
    const CorvaniPrice price(from, to, date, CorvaniMoney(1, 4), QString());
    QVERIFY(!price.isValid());
    // The id is not checked for an invalid price: even C, which makes a valid A/B price throw,
    // gives one. The stored 1/4 is ignored as well.
    for (const QString &id : {A, B, QStringLiteral("C"), QString()}) {
        QCOMPARE(price.rate(id), CorvaniMoney::ONE);
    }
}

void CorvaniPriceTest::zeroRate()
{
    LogCatcher log;
    const CorvaniPrice price(A, B, day, CorvaniMoney(), QString());
    QVERIFY(log.texts(QtDebugMsg).contains(QStringLiteral("Price with zero value created for 'A' to 'B'")));
    QVERIFY(price.rate(B).isZero());
    // The inverse of a zero rate is zero again, so asking for the other direction must not divide
    // by it.
    QVERIFY(price.rate(A).isZero());
}

void CorvaniPriceTest::sameSecurityBothSides()
{
    const CorvaniPrice price(A, A, day, CorvaniMoney(2, 1), QString());
    // Here the id matches both sides. The "to" side has to win, giving the stored 2/1 and not the
    // inverse 1/2.
    QCOMPARE(price.rate(A), CorvaniMoney(2, 1));
}

void CorvaniPriceTest::equality()
{
    const CorvaniPrice base(A, B, day, CorvaniMoney(1, 4), QString());
    // Equality goes by value: 25/100 equals 1/4, and an empty source equals a null one. Each of
    // the next five lines changes a single field, so a comparison that forgets that field fails on
    // its own line.
    QVERIFY(base == CorvaniPrice(A, B, day, CorvaniMoney(25, 100), QLatin1String("")));
    QVERIFY(base != CorvaniPrice(B, B, day, CorvaniMoney(1, 4), QString()));
    QVERIFY(base != CorvaniPrice(A, A, day, CorvaniMoney(1, 4), QString()));
    QVERIFY(base != CorvaniPrice(A, B, day.addDays(1), CorvaniMoney(1, 4), QString()));
    QVERIFY(base != CorvaniPrice(A, B, day, CorvaniMoney(1, 5), QString()));
    QVERIFY(base != CorvaniPrice(A, B, day, CorvaniMoney(1, 4), QStringLiteral("x")));
    QVERIFY(CorvaniPrice() == CorvaniPrice());
}

void CorvaniPriceTest::hasReferenceTo()
{
    const CorvaniPrice price(A, B, day, CorvaniMoney(1, 4), QString());
    QVERIFY(price.hasReferenceTo(A));
    QVERIFY(price.hasReferenceTo(B));
    QVERIFY(!price.hasReferenceTo(QStringLiteral("C")));
}

void CorvaniPriceTest::copies()
{
    CorvaniPrice price(A, B, day, CorvaniMoney(1, 4), QString());
    const CorvaniPrice copy(price);
    price = CorvaniPrice(B, A, day, CorvaniMoney(2, 1), QString());
    // The copy was taken before the assignment and must still answer from A/B at 1/4, while the
    // assigned price now runs from B to A at 2/1 and gives 1/2 for B.
    QCOMPARE(copy.rate(A), CorvaniMoney(4, 1));
    QCOMPARE(price.rate(B), CorvaniMoney(1, 2));
    // Self-assignment must leave the contents in place.
    price = price;
    QCOMPARE(price.from(), B);
}

void CorvaniPriceTest::element_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<CorvaniMoney>("rate");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("warnings");

    QTest::newRow("complete") << QStringLiteral("<PRICE date=\"2021-03-02\" price=\"1/4\" source=\"Online\"/>") << day << CorvaniMoney(1, 4)
                              << QStringLiteral("Online") << true << 0;
    QTest::newRow("no source") << QStringLiteral("<PRICE date=\"2021-03-02\" price=\"5/2\"/>") << day << CorvaniMoney(5, 2) << QString() << true << 0;
    QTest::newRow("no date") << QStringLiteral("<PRICE price=\"5/2\"/>") << QDate() << CorvaniMoney(5, 2) << QString() << false << 0;
    QTest::newRow("bad date") << QStringLiteral("<PRICE date=\"02.03.2021\" price=\"5/2\"/>") << QDate() << CorvaniMoney(5, 2) << QString() << false << 0;
    // A missing rate reads as zero without a warning, unlike the malformed ones below. The price
    // stays valid, since validity does not depend on the rate.
    QTest::newRow("no price") << QStringLiteral("<PRICE date=\"2021-03-02\"/>") << day << CorvaniMoney() << QString() << true << 0;
    // Malformed rates from data files: zero, a warning, no crash.
    QTest::newRow("zero denominator") << QStringLiteral("<PRICE date=\"2021-03-02\" price=\"5/0\"/>") << day << CorvaniMoney() << QString() << true << 1;
    QTest::newRow("trailing text") << QStringLiteral("<PRICE date=\"2021-03-02\" price=\"5/1 EUR\"/>") << day << CorvaniMoney() << QString() << true << 1;
}

void CorvaniPriceTest::element()
{
    QFETCH(QString, xml);
    QFETCH(QDate, date);
    QFETCH(CorvaniMoney, rate);
    QFETCH(QString, source);
    QFETCH(bool, valid);
    QFETCH(int, warnings);

    LogCatcher log;
    const CorvaniPrice price(A, B, priceElement(xml));
    QCOMPARE(price.from(), A);
    QCOMPARE(price.to(), B);
    QCOMPARE(price.date(), date);
    QCOMPARE(price.source(), source);
    // QCOMPARE treats null and empty strings as equal, so nullness needs a check of its own: a
    // missing source attribute must give a null string.
    QCOMPARE(price.source().isNull(), source.isNull());
    QCOMPARE(price.isValid(), valid);
    QCOMPARE(log.warnings().size(), warnings);
    // An invalid price answers one whatever its element says, so the rate column is compared for
    // valid rows only. For 5/2 the other direction must be 2/5.
    if (valid) {
        QCOMPARE(price.rate(B), rate);
        if (rate.isZero()) {
            QVERIFY(log.texts(QtDebugMsg).contains(QStringLiteral("Price with zero value loaded")));
            QVERIFY(price.rate(A).isZero());
        } else {
            QCOMPARE(price.rate(A), CorvaniMoney::ONE / rate);
        }
    }
}

void CorvaniPriceTest::elementOfOtherTag_data()
{
    QTest::addColumn<QString>("xml");
    // The tag name is matched with case, so a lower-case "price" is refused like a foreign tag. A
    // null element is refused with the same message.
    QTest::newRow("lower case") << QStringLiteral("<price date=\"2021-03-02\" price=\"1/4\"/>");
    QTest::newRow("other") << QStringLiteral("<RATE date=\"2021-03-02\" price=\"1/4\"/>");
    QTest::newRow("null element") << QString();
}

void CorvaniPriceTest::elementOfOtherTag()
{
    QFETCH(QString, xml);
    try {
        const CorvaniPrice price(A, B, priceElement(xml));
    } catch (const CorvaniException &e) {
        QVERIFY2(QByteArray(e.what()).startsWith("Node was not PRICE "), e.what());
        return;
    }
    QFAIL("nothing thrown");
}

QTEST_GUILESS_MAIN(CorvaniPriceTest)

#include "corvanipricetest.moc"
