/*
 * Tests the handle's ownership, ids, comparison, casts, exceptions, XML output and use in
 * QVariant, with the fixture payloads as content. Each handle adopts a newly allocated payload,
 * clones one or stays empty; the live count is checked after each test, so a leak or double delete
 * shows up in the test that caused it. Slots ending in _data supply rows that the slot of the same
 * name fetches by column name. Qt Test finds and runs the private slots itself.
 */
#include "payeeidentifier.h"
#include "fixturepayload.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <QTest>
#include <QVariant>

class PayeeIdentifierTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void emptyHandle();
    void idString_data();
    void idString();
    void idFromText_data();
    void idFromText();
    void equality_data();
    void equality();
    void copiesOwnTheirPayload();
    void assignment();
    void dataAsReturnsOwnPayload();
    void exceptionsCrossLibraries();
    void exceptionTexts();
    void writeXml_data();
    void writeXml();
    void variantRoundTrip();
};

namespace
{
// The returned handle owns the new payload, so callers have nothing to delete. A null or empty
// number still makes a payload, but one that is not valid.
payeeIdentifier fixture(unsigned int id, const QString &number)
{
    return payeeIdentifier(id, new fixturePayload(number));
}
}

void PayeeIdentifierTest::initTestCase()
{
    // Before anything here has used the type: the library registered it.
    const int byName = QMetaType::type("payeeIdentifier");
    QVERIFY(byName != QMetaType::UnknownType);
    // Compared last because qMetaTypeId() would itself register the type and so hide a missing
    // registration from the lookup by name.
    QCOMPARE(byName, qMetaTypeId<payeeIdentifier>());
}

// Runs after each test function, and after each row of a data-driven one, once its local handles
// are gone. Only fixturePayload is counted, not otherFixturePayload.
void PayeeIdentifierTest::cleanup()
{
    // Every test must leave no payload behind and delete none twice.
    QCOMPARE(fixturePayload::liveCount(), 0);
}

void PayeeIdentifierTest::emptyHandle()
{
    const payeeIdentifier handle;
    QVERIFY(!handle.isValid());
    QVERIFY(handle.iid().isNull());
    QVERIFY(handle.idString().isNull());
    QCOMPARE(handle.id(), 0u);
    QVERIFY_EXCEPTION_THROWN(handle.data(), payeeIdentifier::empty);
    QVERIFY_EXCEPTION_THROWN(handle.operator->(), payeeIdentifier::empty);
    payeeIdentifier mutableHandle;
    QVERIFY_EXCEPTION_THROWN(mutableHandle.data(), payeeIdentifier::empty);
    // dataAs() fetches the payload before it casts, so an empty handle gives empty here and not
    // badCast.
    QVERIFY_EXCEPTION_THROWN(mutableHandle.dataAs<fixturePayload>(), payeeIdentifier::empty);

    // A payload that is there but incomplete is not valid either.
    QVERIFY(!fixture(1, QString()).isValid());
    QVERIFY(fixture(1, QStringLiteral("42")).isValid());
}

void PayeeIdentifierTest::idString_data()
{
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero is no id") << 0u << QString();
    QTest::newRow("one digit") << 5u << QStringLiteral("IDENT000005");
    QTest::newRow("six digits") << 123456u << QStringLiteral("IDENT123456");
    QTest::newRow("longer written whole") << 1234567u << QStringLiteral("IDENT1234567");
    // The largest unsigned int must not turn negative on the way: as a signed int it would be -1.
    QTest::newRow("largest") << 4294967295u << QStringLiteral("IDENT4294967295");
}

void PayeeIdentifierTest::idString()
{
    QFETCH(unsigned int, id);
    QFETCH(QString, expected);
    const payeeIdentifier withPayload = fixture(id, QStringLiteral("1"));
    const payeeIdentifier withoutPayload(id, static_cast<payeeIdentifierData *>(nullptr));
    QCOMPARE(withPayload.idString(), expected);
    QCOMPARE(withoutPayload.idString(), expected);
    // A null and an empty QString compare equal, so the null that stands for id 0 needs this
    // separate test.
    QCOMPARE(withPayload.idString().isNull(), expected.isNull());
}

void PayeeIdentifierTest::idFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned int>("id");
    QTest::newRow("written id") << QStringLiteral("IDENT000042") << 42u;
    QTest::newRow("prefix only") << QStringLiteral("IDENT") << 0u;
    QTest::newRow("not a number") << QStringLiteral("IDENTx1") << 0u;
    QTest::newRow("any prefix skipped") << QStringLiteral("ABCDE7") << 7u;
    QTest::newRow("negative") << QStringLiteral("IDENT-3") << 0u;
    // 4294967296 is one more than the largest unsigned int, so the conversion fails and gives 0.
    QTest::newRow("too large") << QStringLiteral("IDENT4294967296") << 0u;
    QTest::newRow("empty") << QString() << 0u;
}

void PayeeIdentifierTest::idFromText()
{
    QFETCH(QString, text);
    QFETCH(unsigned int, id);
    const payeeIdentifier handle(text, new fixturePayload(QStringLiteral("9")));
    QCOMPARE(handle.id(), id);
    // An id that cannot be read costs only the number; the payload is adopted all the same.
    QCOMPARE(handle.dataAs<fixturePayload>()->number(), QStringLiteral("9"));
}

void PayeeIdentifierTest::equality_data()
{
    QTest::addColumn<unsigned int>("leftId");
    QTest::addColumn<QString>("leftNumber"); // null: empty handle
    QTest::addColumn<unsigned int>("rightId");
    QTest::addColumn<QString>("rightNumber");
    QTest::addColumn<bool>("equal");
    // Null, unlike an empty text, makes equality() build a handle without a payload.
    const QString none;
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    QTest::newRow("both empty, same id") << 3u << none << 3u << none << true;
    QTest::newRow("both empty, other id") << 3u << none << 4u << none << false;
    QTest::newRow("one empty") << 3u << none << 3u << a << false;
    QTest::newRow("other empty") << 3u << a << 3u << none << false;
    QTest::newRow("equal payloads, same id") << 3u << a << 3u << a << true;
    // The id counts as content: equal payloads under 3 and 0 make different handles.
    QTest::newRow("equal payloads, other id") << 3u << a << 0u << a << false;
    QTest::newRow("other payloads") << 3u << a << 3u << b << false;
}

void PayeeIdentifierTest::equality()
{
    QFETCH(unsigned int, leftId);
    QFETCH(QString, leftNumber);
    QFETCH(unsigned int, rightId);
    QFETCH(QString, rightNumber);
    QFETCH(bool, equal);
    const payeeIdentifier left(leftId, leftNumber.isNull() ? nullptr : new fixturePayload(leftNumber));
    const payeeIdentifier right(rightId, rightNumber.isNull() ? nullptr : new fixturePayload(rightNumber));
    QCOMPARE(left == right, equal);
    QCOMPARE(left != right, !equal);
    // Swapped sides must agree, including in the rows where just one side is empty.
    QCOMPARE(right == left, equal);
}

void PayeeIdentifierTest::copiesOwnTheirPayload()
{
    payeeIdentifier source = fixture(7, QStringLiteral("orig"));
    {
        payeeIdentifier copy(source);
        QCOMPARE(copy, source);
        // Equal content at another address shows a clone and not a shared pointer.
        QVERIFY(copy.data() != source.data());
        copy.dataAs<fixturePayload>()->setNumber(QStringLiteral("changed"));
        QCOMPARE(source.dataAs<fixturePayload>()->number(), QStringLiteral("orig"));
        QVERIFY(copy != source);

        // Takes the payload's content from source but not its id.
        const payeeIdentifier renumbered(9, source);
        QCOMPARE(renumbered.id(), 9u);
        QCOMPARE(renumbered.dataAs<fixturePayload>()->number(), QStringLiteral("orig"));
        QVERIFY(renumbered.data() != source.data());

        // Having no payload to clone is no error: the new handle gets id 2 and stays empty.
        const payeeIdentifier emptyCopy(2, payeeIdentifier());
        QCOMPARE(emptyCopy.id(), 2u);
        QVERIFY_EXCEPTION_THROWN(emptyCopy.data(), payeeIdentifier::empty);
    }
    // source, copy and renumbered held three payloads inside the block; two must have gone with
    // their handles.
    QCOMPARE(fixturePayload::liveCount(), 1);
    QCOMPARE(source.dataAs<fixturePayload>()->number(), QStringLiteral("orig"));
}

void PayeeIdentifierTest::assignment()
{
    payeeIdentifier target = fixture(1, QStringLiteral("old"));
    const payeeIdentifier source = fixture(2, QStringLiteral("new"));
    target = source;
    QCOMPARE(target.id(), 2u);
    QCOMPARE(target.dataAs<fixturePayload>()->number(), QStringLiteral("new"));
    QVERIFY(target.data() != source.data());
    // One for each handle; a count of 3 would mean that "old" had leaked.
    QCOMPARE(fixturePayload::liveCount(), 2);

    // Self-assignment keeps the payload alive and unchanged.
    const payeeIdentifierData *const before = target.data();
    payeeIdentifier &alias = target;
    target = alias;
    // The address tells the kept payload from a clone, whose number would be the same.
    QCOMPARE(target.data(), before);
    QCOMPARE(target.dataAs<fixturePayload>()->number(), QStringLiteral("new"));

    // Assigning an empty handle drops the payload.
    target = payeeIdentifier(5, static_cast<payeeIdentifierData *>(nullptr));
    QCOMPARE(target.id(), 5u);
    QVERIFY_EXCEPTION_THROWN(target.data(), payeeIdentifier::empty);
    QCOMPARE(fixturePayload::liveCount(), 1);
}

void PayeeIdentifierTest::dataAsReturnsOwnPayload()
{
    payeeIdentifier handle = fixture(1, QStringLiteral("x"));
    // QCOMPARE needs both sides to be of one type, hence the cast up to the base class.
    QCOMPARE(static_cast<payeeIdentifierData *>(handle.dataAs<fixturePayload>()), handle.data());
    const payeeIdentifier &constHandle = handle;
    QCOMPARE(static_cast<const payeeIdentifierData *>(constHandle.dataAs<fixturePayload>()), constHandle.data());

    payeeIdentifier other(1, new otherFixturePayload);
    QVERIFY_EXCEPTION_THROWN(other.dataAs<fixturePayload>(), payeeIdentifier::badCast);
    // A failed cast leaves the handle as it was.
    QCOMPARE(other.iid(), QStringLiteral("org.zorvek.payeeIdentifier.otherfixture"));
}

void PayeeIdentifierTest::exceptionsCrossLibraries()
{
    // Thrown inside the fixture library, caught here by type.
    bool caughtBadCast = false;
    // The flag also catches a call that throws nothing; an exception of another type would pass
    // the handler by.
    try {
        fixtureNumberOf(payeeIdentifier(1, new otherFixturePayload));
    } catch (const payeeIdentifier::badCast &) {
        caughtBadCast = true;
    }
    QVERIFY(caughtBadCast);

    // Thrown inside libzvk_payeeidentifier, by way of the fixture library.
    bool caughtEmpty = false;
    try {
        fixtureNumberOf(payeeIdentifier());
    } catch (const payeeIdentifier::empty &) {
        caughtEmpty = true;
    }
    QVERIFY(caughtEmpty);

    // The same path must also succeed across the boundary when the kind is right.
    QCOMPARE(fixtureNumberOf(fixture(1, QStringLiteral("77"))), QStringLiteral("77"));
}

void PayeeIdentifierTest::exceptionTexts()
{
    try {
        payeeIdentifier().data();
        // Reached only when nothing was thrown; without it the test would then pass with no text
        // compared.
        QFAIL("no exception");
    } catch (const payeeIdentifier::empty &e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.startsWith(QLatin1String("Requested payeeIdentifierData of empty payeeIdentifier ")), e.what());
        // Matched at the end only, as the directory in __FILE__ depends on the build. The .cpp
        // name shows that operator-> threw.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("payeeidentifier\\.cpp:\\d+$"))), e.what());
    }
    try {
        payeeIdentifier(1, new otherFixturePayload).dataAs<fixturePayload>();
        QFAIL("no exception");
    } catch (const payeeIdentifier::badCast &e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.startsWith(QLatin1String("Casted payeeIdentifier with wrong type ")), e.what());
        // Names the header here, because dataAs() is a template defined there.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("payeeidentifier\\.h:\\d+$"))), e.what());
    }
    // Both are standard runtime errors.
    QVERIFY_EXCEPTION_THROWN(payeeIdentifier().data(), std::runtime_error);
}

void PayeeIdentifierTest::writeXml_data()
{
    // Expected attributes as "name=value" in any order: Qt's DOM writes them in hash order.
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<QString>("number"); // null: empty handle
    QTest::addColumn<QStringList>("attributes");
    QTest::newRow("empty, no id") << 0u << QString() << QStringList();
    QTest::newRow("empty with id") << 12u << QString() << QStringList{QStringLiteral("id=12")};
    // writeXml() sorts what it reads back but not this list, so the entries must stand in
    // ascending order: id, number, type.
    QTest::newRow("payload, no id") << 0u << QStringLiteral("55")
                                    << QStringList{QStringLiteral("number=55"), QStringLiteral("type=org.zorvek.payeeIdentifier.fixture")};
    // Written as a signed int this id would come out as -1.
    QTest::newRow("payload with id") << 4294967295u << QStringLiteral("55")
                                     << QStringList{QStringLiteral("id=4294967295"),
                                                    QStringLiteral("number=55"),
                                                    QStringLiteral("type=org.zorvek.payeeIdentifier.fixture")};
}

void PayeeIdentifierTest::writeXml()
{
    QFETCH(unsigned int, id);
    QFETCH(QString, number);
    QFETCH(QStringList, attributes);
    const payeeIdentifier handle(id, number.isNull() ? nullptr : new fixturePayload(number));

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    // Gives the parent a child beforehand, so that the place of the new element can be checked.
    root.appendChild(document.createElement(QStringLiteral("sibling")));
    handle.writeXML(document, root, QStringLiteral("payeeIdentifier"));

    // Appended after what the parent already holds, and nothing else.
    QCOMPARE(root.childNodes().count(), 2);
    const QDomElement element = root.lastChild().toElement();
    QCOMPARE(element.tagName(), QStringLiteral("payeeIdentifier"));
    QVERIFY(!element.hasChildNodes());
    QStringList written;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        written.append(attribute.name() + QLatin1Char('=') + attribute.value());
    }
    written.sort();
    QCOMPARE(written, attributes);
}

void PayeeIdentifierTest::variantRoundTrip()
{
    const payeeIdentifier handle = fixture(3, QStringLiteral("v"));
    // The variant stores a copy made by the handle's copy constructor, so it holds a clone of its
    // own.
    const QVariant variant = QVariant::fromValue(handle);
    QCOMPARE(QMetaType::typeName(variant.userType()), "payeeIdentifier");
    const payeeIdentifier back = variant.value<payeeIdentifier>();
    QCOMPARE(back, handle);
    // value() copies again, so back owns a third payload.
    QVERIFY(back.data() != handle.data());
}

// Runs the slots under a QCoreApplication, with no GUI needed. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(PayeeIdentifierTest)

#include "payeeidentifiertest.moc"
