// Cost centres: short names, collated order, equality and the record idiom.

#include "corvanicostcenter.h"

#include <QLocale>
#include <QTest>
#include <QVariant>

// Checks CorvaniCostCenter as a value: how a short name is cut from the name, how names sort, and
// what copies, moves and comparisons keep. Objects that need a name are built through named(). The
// two order tests switch QLocale's default, which is shared by the whole process, so cleanup()
// sets it back to C after every test function and data row.
class CorvaniCostCenterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void newCostCenter();
    void shortName_data();
    void shortName();
    void order_data();
    void order();
    void orderFollowsDefaultLocale();
    void equalityAndCopies();
};

namespace
{
CorvaniCostCenter named(const QString &name, const QString &id = QString())
{
    CorvaniCostCenter center(id);
    center.setName(name);
    return center;
}
}

void CorvaniCostCenterTest::cleanup()
{
    // Runs even when a check fails halfway through a locale loop, so the locale set there does not
    // leak into the next test.
    QLocale::setDefault(QLocale::c());
}

void CorvaniCostCenterTest::newCostCenter()
{
    for (const CorvaniCostCenter &center : {CorvaniCostCenter(), CorvaniCostCenter::null}) {
        QVERIFY(center.id().isNull());
        QVERIFY(center.name().isNull());
        QVERIFY(center.shortName().isNull());
        // Asking for a null id must not match the null id of the object itself.
        QVERIFY(!center.hasReferenceTo(QString()));
    }
    const CorvaniCostCenter withId(QStringLiteral("C1"));
    QCOMPARE(withId.id(), QStringLiteral("C1"));
    // Not even its own id counts as a reference.
    QVERIFY(!withId.hasReferenceTo(QStringLiteral("C1")));
}

void CorvaniCostCenterTest::shortName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number and text") << QStringLiteral("4711 Marketing") << QStringLiteral("4711");
    QTest::newRow("number alone") << QStringLiteral("4711") << QStringLiteral("4711");
    // Digits are split off just when white space and more text follow. Here nothing comes after
    // the blank, so the whole name is returned, blank included.
    QTest::newRow("number and a blank") << QStringLiteral("4711 ") << QStringLiteral("4711 ");
    QTest::newRow("text first") << QStringLiteral("Marketing 4711") << QStringLiteral("Marketing 4711");
    QTest::newRow("two blanks") << QStringLiteral("12  Sales") << QStringLiteral("12");
    QTest::newRow("tab") << QStringLiteral("12\tSales") << QStringLiteral("12");
    QTest::newRow("several lines") << QStringLiteral("12 Sales\nNorth") << QStringLiteral("12");
    QTest::newRow("no white space") << QStringLiteral("12Sales") << QStringLiteral("12Sales");
    QTest::newRow("empty") << QString() << QString();
}

void CorvaniCostCenterTest::shortName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(named(name).shortName(), expected);
}

void CorvaniCostCenterTest::order_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("letters") << QStringLiteral("Alpha") << QStringLiteral("Beta");
    QTest::newRow("numbers") << QStringLiteral("100 Admin") << QStringLiteral("200 Sales");
    QTest::newRow("case") << QStringLiteral("sales") << QStringLiteral("Sales");
    QTest::newRow("empty") << QString() << QStringLiteral("x");
}

void CorvaniCostCenterTest::order()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English), QLocale(QLocale::German)}) {
        QLocale::setDefault(locale);
        const CorvaniCostCenter first = named(a);
        const CorvaniCostCenter second = named(b);
        // Exactly one of two different names sorts first.
        QVERIFY2((first < second) != (second < first), qPrintable(locale.name()));
        // The names are equal, so the first does not sort before the second; the different id does
        // not break the tie.
        QVERIFY(!(first < named(a, QStringLiteral("other id"))));
    }
}

void CorvaniCostCenterTest::orderFollowsDefaultLocale()
{
    const CorvaniCostCenter lower = named(QStringLiteral("apple"));
    const CorvaniCostCenter upper = named(QStringLiteral("Banana"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Collated, not by code units, where "B" would come before "a".
    QVERIFY(lower < upper);
    QVERIFY(!(upper < lower));

    // Swedish sorts "ä" after "z", German next to "a".
    const CorvaniCostCenter umlaut = named(QStringLiteral("äpple"));
    const CorvaniCostCenter zebra = named(QStringLiteral("zebra"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(umlaut < zebra);
    // The same two objects change places once the default locale changes, so the order must be
    // worked out when they are compared and not kept from when the names were set.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QVERIFY(zebra < umlaut);
}

void CorvaniCostCenterTest::equalityAndCopies()
{
    const CorvaniCostCenter base = named(QStringLiteral("4711 Marketing"), QStringLiteral("C1"));
    QVERIFY(base == named(QStringLiteral("4711 Marketing"), QStringLiteral("C1")));
    QVERIFY(base != named(QStringLiteral("4711 marketing"), QStringLiteral("C1")));
    QVERIFY(base != named(QStringLiteral("4711 Marketing"), QStringLiteral("C2")));
    // A null name and an empty one count as equal.
    QVERIFY(named(QString(), QStringLiteral("C1")) == named(QStringLiteral(""), QStringLiteral("C1")));

    CorvaniCostCenter copy(base);
    // Renaming the copy must not reach through to base, which is checked right after.
    copy.setName(QStringLiteral("other"));
    QCOMPARE(base.name(), QStringLiteral("4711 Marketing"));
    const CorvaniCostCenter renamed(QStringLiteral("C9"), base);
    QCOMPARE(renamed.id(), QStringLiteral("C9"));
    QCOMPARE(renamed.name(), base.name());
    copy = renamed;
    QCOMPARE(copy, renamed);
    // copy is moved from here and must not be read again.
    CorvaniCostCenter moved(std::move(copy));
    QCOMPARE(moved, renamed);
    // The round trip through QVariant needs the type to be known to the meta-type system.
    QCOMPARE(QVariant::fromValue(base).value<CorvaniCostCenter>(), base);
}

QTEST_GUILESS_MAIN(CorvaniCostCenterTest)

#include "corvanicostcentertest.moc"
