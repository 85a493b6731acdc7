// The record base, the key/value pairs and the exception of the core.

#include "corvaniexception.h"
#include "corvanikeyvaluecontainer.h"
#include "corvanisecurity.h"

#include <QTest>

// Qt Test calls each private slot as a separate test on the same object, except that a slot ending
// in _data supplies the rows for the slot it is named after. No state is kept in members, so each
// test builds its own records and containers and can run alone.
class CorvaniObjectTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exceptionFixedText();
    void exceptionFilledText();
    void exceptionIsRuntimeError();

    void pairsAbsentAndEmptyValues();
    void pairsSubscript();
    void pairsDeleteAndClear();
    void pairsEquality_data();
    void pairsEquality();
    void pairsCopiesAreIndependent();

    void recordEqualityIsById();
    void recordClearId();
    void recordCopyUnderNewId();
    void recordAssignment();
};

namespace
{
using Pairs = QMap<QString, QString>;

// Fills a fresh container through setPairs() and returns it by value, so a test can state its
// whole content in one expression.
CorvaniKeyValueContainer container(const Pairs &pairs)
{
    CorvaniKeyValueContainer kvp;
    kvp.setPairs(pairs);
    return kvp;
}
}

void CorvaniObjectTest::exceptionFixedText()
{
    // The exception text ends in the file and line of the throw, which stands two lines below this
    // one. Keep that distance when inserting lines here, or the expected number is off.
    const int line = __LINE__ + 2;
    try {
        throw CORVANIEXCEPTION("Something broke");
    } catch (const CorvaniException &e) {
        QCOMPARE(QByteArray(e.what()), QByteArray("Something broke " __FILE__ ":") + QByteArray::number(line));
        // Returning from the handler skips the QFAIL below, which is reached only if nothing was
        // thrown.
        return;
    }
    QFAIL("nothing thrown");
}

void CorvaniObjectTest::exceptionFilledText()
{
    // A placeholder arriving inside an argument must survive untouched.
    const QString id = QStringLiteral("A%2B%1");
    const int line = __LINE__ + 2;
    try {
        // The two-argument arg() fills both places in one pass. Chained calls would go wrong:
        // after the id is inserted, the second call would take the %1 inside it as the lowest
        // placeholder and yield 'A%2Bä-list'.
        throw CORVANIEXCEPTION(QStringLiteral("Unknown id '%1' in %2").arg(id, QStringLiteral("ä-list")));
    } catch (const CorvaniException &e) {
        // what() holds bytes in the local 8-bit encoding, so the ä survives only if decoded the
        // same way.
        const QString text = QString::fromLocal8Bit(e.what());
        // Joined with + instead of arg(), because the expected text itself contains %1 and %2.
        QCOMPARE(text, QStringLiteral("Unknown id 'A%2B%1' in ä-list ") + QStringLiteral(__FILE__) + QLatin1Char(':') + QString::number(line));
        return;
    }
    QFAIL("nothing thrown");
}

void CorvaniObjectTest::exceptionIsRuntimeError()
{
    QVERIFY_EXCEPTION_THROWN(throw CORVANIEXCEPTION("x"), std::runtime_error);
    // Constructed directly, without the macro, the exception carries its text with no file and
    // line appended.
    const CorvaniException original("copied text");
    const CorvaniException copy(original);
    QCOMPARE(QByteArray(copy.what()), QByteArray("copied text"));
}

void CorvaniObjectTest::pairsAbsentAndEmptyValues()
{
    CorvaniKeyValueContainer kvp;
    // A null string means the key is absent. Looking it up must not create it, as the next check
    // shows.
    QVERIFY(kvp.value(QStringLiteral("a")).isNull());
    QVERIFY(kvp.pairs().isEmpty());

    // QLatin1String("") converts to an empty but non-null string, so a stored empty value can be
    // told from a missing key.
    kvp.setValue(QStringLiteral("a"), QLatin1String(""));
    QVERIFY(!kvp.value(QStringLiteral("a")).isNull());
    QVERIFY(kvp.value(QStringLiteral("a")).isEmpty());
    QVERIFY(kvp.pairs().contains(QStringLiteral("a")));

    kvp.setValue(QStringLiteral("a"), QStringLiteral("1"));
    QCOMPARE(kvp.value(QStringLiteral("a")), QStringLiteral("1"));
    QCOMPARE(kvp.pairs().size(), 1);
}

void CorvaniObjectTest::pairsSubscript()
{
    CorvaniKeyValueContainer kvp;
    // Access through the const reference selects the const operator[], which returns null for an
    // unknown key and inserts nothing.
    const CorvaniKeyValueContainer &constKvp = kvp;
    QVERIFY(constKvp[QStringLiteral("k")].isNull());
    QVERIFY(kvp.pairs().isEmpty());

    // The non-const operator[] inserts the key at once, before anything is assigned. The new value
    // is empty but not null, unlike the default-constructed QString that a plain QMap would
    // insert.
    QString &stored = kvp[QStringLiteral("k")];
    QVERIFY(kvp.pairs().contains(QStringLiteral("k")));
    QVERIFY(stored.isEmpty());
    QVERIFY(!kvp.value(QStringLiteral("k")).isNull());

    stored = QStringLiteral("v");
    QCOMPARE(kvp.value(QStringLiteral("k")), QStringLiteral("v"));
    QCOMPARE(constKvp[QStringLiteral("k")], QStringLiteral("v"));
}

void CorvaniObjectTest::pairsDeleteAndClear()
{
    CorvaniKeyValueContainer kvp = container({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
    kvp.deletePair(QStringLiteral("absent"));
    QCOMPARE(kvp.pairs().size(), 2);
    kvp.deletePair(QStringLiteral("a"));
    // The extra parentheses keep the commas inside the braces from being read as macro argument
    // separators.
    QCOMPARE(kvp.pairs(), (Pairs{{QStringLiteral("b"), QStringLiteral("2")}}));
    kvp.clear();
    QVERIFY(kvp.pairs().isEmpty());
}

void CorvaniObjectTest::pairsEquality_data()
{
    QTest::addColumn<Pairs>("left");
    QTest::addColumn<Pairs>("right");
    QTest::addColumn<bool>("equal");

    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    QTest::newRow("both empty") << Pairs() << Pairs() << true;
    QTest::newRow("same") << Pairs{{a, QStringLiteral("1")}} << Pairs{{a, QStringLiteral("1")}} << true;
    // QString treats null and empty as equal, so the container comparison ignores the difference
    // that value() preserves.
    QTest::newRow("null equals empty value") << Pairs{{a, QString()}} << Pairs{{a, QLatin1String("")}} << true;
    // The surplus key is tried on both sides. A comparison that walked only the right-hand keys
    // would find a=1 matching and call this row equal; the next row catches one that walks only
    // the left.
    QTest::newRow("one key more") << Pairs{{a, QStringLiteral("1")}, {b, QStringLiteral("2")}} << Pairs{{a, QStringLiteral("1")}} << false;
    QTest::newRow("one key less") << Pairs{{a, QStringLiteral("1")}} << Pairs{{a, QStringLiteral("1")}, {b, QStringLiteral("2")}} << false;
    QTest::newRow("other key") << Pairs{{a, QStringLiteral("1")}} << Pairs{{b, QStringLiteral("1")}} << false;
    QTest::newRow("other value") << Pairs{{a, QStringLiteral("1")}} << Pairs{{a, QStringLiteral("2")}} << false;
    QTest::newRow("keys are case-sensitive") << Pairs{{a, QStringLiteral("1")}} << Pairs{{QStringLiteral("A"), QStringLiteral("1")}} << false;
}

void CorvaniObjectTest::pairsEquality()
{
    QFETCH(Pairs, left);
    QFETCH(Pairs, right);
    QFETCH(bool, equal);
    QCOMPARE(container(left) == container(right), equal);
    QCOMPARE(container(left) != container(right), !equal);
}

void CorvaniObjectTest::pairsCopiesAreIndependent()
{
    CorvaniKeyValueContainer original = container({{QStringLiteral("a"), QStringLiteral("1")}});
    CorvaniKeyValueContainer copy(original);
    copy.setValue(QStringLiteral("a"), QStringLiteral("2"));
    CorvaniKeyValueContainer assigned;
    assigned = original;
    original.clear();
    QCOMPARE(copy.value(QStringLiteral("a")), QStringLiteral("2"));
    QCOMPARE(assigned.value(QStringLiteral("a")), QStringLiteral("1"));
}

void CorvaniObjectTest::recordEqualityIsById()
{
    CorvaniSecurity first(QStringLiteral("E000001"));
    first.setName(QStringLiteral("One"));
    CorvaniSecurity second(QStringLiteral("E000001"));
    second.setName(QStringLiteral("Two"));
    // The casts select the base comparison, which looks at the id alone. The derived operator
    // below also sees the differing names.
    QVERIFY(static_cast<const CorvaniObject &>(first) == static_cast<const CorvaniObject &>(second));
    QVERIFY(!(first == second));

    const CorvaniSecurity other(QStringLiteral("E000002"));
    QVERIFY(!(static_cast<const CorvaniObject &>(first) == static_cast<const CorvaniObject &>(other)));
}

void CorvaniObjectTest::recordClearId()
{
    CorvaniSecurity record(QStringLiteral("E000001"));
    record.clearId();
    QVERIFY(record.id().isNull());
    const CorvaniSecurity emptyId{QLatin1String("")};
    // clearId() leaves a null id, which still compares equal to an empty one.
    QVERIFY(static_cast<const CorvaniObject &>(record) == static_cast<const CorvaniObject &>(emptyId));
    QVERIFY(CorvaniSecurity().id().isNull());
}

void CorvaniObjectTest::recordCopyUnderNewId()
{
    CorvaniSecurity original(QStringLiteral("E000001"));
    original.setName(QStringLiteral("Stock"));
    original.setPricePrecision(6);
    original.setValue(QStringLiteral("key"), QStringLiteral("value"));

    const CorvaniSecurity renamed(QStringLiteral("E000002"), original);
    QCOMPARE(renamed.id(), QStringLiteral("E000002"));
    QVERIFY(renamed != original);
    // Copying back under the first id restores full equality, so the id was the only difference
    // the comparison could see.
    QCOMPARE(CorvaniSecurity(original.id(), renamed), original);
    QCOMPARE(renamed.value(QStringLiteral("key")), QStringLiteral("value"));

    const CorvaniSecurity copy(original);
    QCOMPARE(copy, original);
    QCOMPARE(copy.id(), original.id());
}

void CorvaniObjectTest::recordAssignment()
{
    CorvaniSecurity original(QStringLiteral("E000001"));
    original.setName(QStringLiteral("Stock"));
    original.setValue(QStringLiteral("key"), QStringLiteral("value"));

    // The target starts with another id, so the comparison after the assignment also proves that
    // the id is replaced.
    CorvaniSecurity target(QStringLiteral("E000009"));
    target = original;
    QCOMPARE(target, original);

    // The copy has parts of its own.
    target.setName(QStringLiteral("Changed"));
    target.setValue(QStringLiteral("key"), QStringLiteral("changed"));
    QCOMPARE(original.name(), QStringLiteral("Stock"));
    QCOMPARE(original.value(QStringLiteral("key")), QStringLiteral("value"));

    // The alias turns the next line into a self-assignment. An operator that released its own
    // parts before reading the source would lose the name and the pair here.
    CorvaniSecurity &self = original;
    original = self;
    QCOMPARE(original.name(), QStringLiteral("Stock"));
    QCOMPARE(original.value(QStringLiteral("key")), QStringLiteral("value"));

    // A moved-from record stays usable.
    CorvaniSecurity moved(std::move(target));
    QCOMPARE(moved.name(), QStringLiteral("Changed"));
    // After the move, target is only assigned to; nothing is assumed about its content until then.
    target = original;
    QCOMPARE(target, original);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CorvaniObjectTest)

#include "corvaniobjecttest.moc"
