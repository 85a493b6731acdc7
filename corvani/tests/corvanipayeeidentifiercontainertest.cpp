// The list of payee identifiers: editing, index bounds and its XML form.

#include "corvanipayeeidentifiercontainer.h"

#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifierunavailable.h"

#include "domattributes.h"
#include "logcatcher.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

using payeeIdentifiers::ibanBic;
using payeeIdentifiers::nationalAccount;

// Drives an ordered list of payee identifiers through its editing calls and its XML form. A slot
// ending in _data fills a table, and Qt Test then runs the slot of the same name once per row,
// fetching the columns by name. Most editing checks build a short list, change it and flatten it
// to plain strings, so order and content are compared in one step. The XML checks parse a text,
// load it into a list, write the list below a new parent element and compare the outcome. Each
// slot builds its own lists, so no result depends on the order in which the slots run.
class CorvaniPayeeIdentifierContainerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyList();
    void addAtPosition_data();
    void addAtPosition();
    void removeByHandle();
    void removeByIndex_data();
    void removeByIndex();
    void modifyById();
    void modifyByIndex_data();
    void modifyByIndex();
    void copiesAreIndependent();

    void loadXml();
    void loadAppends();
    void loadIds_data();
    void loadIds();
    void writeXml();
    void roundTrip();
    void nestedIdentifiersStayWithTheirOwner_data();
    void nestedIdentifiersStayWithTheirOwner();
};

namespace
{
using Attributes = QMap<QString, QString>;

// Two calls with the same arguments give equal handles, because the fields that are not set here
// keep their defaults. The tests rely on this when they build a second handle just to compare with
// it or to remove by it.
payeeIdentifier account(unsigned int id, const QString &number)
{
    // Nothing here deletes the payload: it goes to the handle as a raw pointer, so it must not be
    // used to build a second handle.
    auto *payload = new nationalAccount;
    payload->setAccountNumber(number);
    return payeeIdentifier(id, payload);
}

// The text need not be a complete IBAN; the tests pass short ones such as "DE89" and read them
// back unchanged.
payeeIdentifier iban(unsigned int id, const QString &text)
{
    auto *payload = new ibanBic;
    payload->setIban(text);
    return payeeIdentifier(id, payload);
}

// The account numbers (or IBANs) of the list in order, "-" for anything else.
QStringList numbers(const CorvaniPayeeIdentifierContainer &list)
{
    QStringList result;
    for (const payeeIdentifier &ident : list.payeeIdentifiers()) {
        // The kind is checked before dataAs because the typed access must match the payload. An
        // empty handle has a null iid, matches neither kind and so never has its data read.
        if (ident.iid() == nationalAccount::staticPayeeIdentifierIid()) {
            result.append(ident.dataAs<nationalAccount>()->accountNumber());
        } else if (ident.iid() == ibanBic::staticPayeeIdentifierIid()) {
            // The electronic form is the normalised one: "de89 3704" loaded from XML shows up here
            // as "DE893704".
            result.append(ident.dataAs<ibanBic>()->electronicIban());
        } else {
            // Both an empty handle and a payload of another kind end here, so a test that has to
            // tell them apart must look at the iid as well.
            result.append(QStringLiteral("-"));
        }
    }
    return result;
}

// Ids run from 1 in list order: for abc, "a" gets 1, "b" gets 2 and "c" gets 3. Tests that insert
// or replace use id 9 to stay clear of them.
CorvaniPayeeIdentifierContainer listOf(const QStringList &accountNumbers)
{
    CorvaniPayeeIdentifierContainer list;
    unsigned int id = 1;
    for (const QString &number : accountNumbers) {
        list.addPayeeIdentifier(account(id++, number));
    }
    return list;
}

// Serves both as the starting content and as the expected result of calls that must change
// nothing.
const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

// The caller owns the document so that it outlives the returned element, which is only a reference
// into the document's tree.
QDomElement parse(QDomDocument &document, const QString &xml)
{
    if (!document.setContent(xml)) {
        // Malformed text gives a null element. Loading that adds nothing, so a mistake in a test's
        // XML shows up as a wrong count.
        return QDomElement();
    }
    return document.documentElement();
}
}

void CorvaniPayeeIdentifierContainerTest::emptyList()
{
    const CorvaniPayeeIdentifierContainer list;
    QCOMPARE(list.payeeIdentifierCount(), 0u);
    QVERIFY(list.payeeIdentifiers().isEmpty());
    // Out of range gives an empty handle, never a read beyond the list.
    QVERIFY(list.payeeIdentifier(0).iid().isNull());
    // The lookup itself does not throw. It returns an empty handle, and only reading the payload
    // of that handle raises the exception.
    QVERIFY_EXCEPTION_THROWN(list.payeeIdentifier(0).data(), payeeIdentifier::empty);

    const CorvaniPayeeIdentifierContainer one = listOf({QStringLiteral("a")});
    QCOMPARE(one.payeeIdentifier(0), account(1, QStringLiteral("a")));
    QCOMPARE(one.payeeIdentifier(1), payeeIdentifier());
    // The largest 32-bit value catches a bounds check that adds one to the index: 4294967295 + 1
    // wraps to 0 and would pass as smaller than the count.
    QCOMPARE(one.payeeIdentifier(4294967295u), payeeIdentifier());
}

void CorvaniPayeeIdentifierContainerTest::addAtPosition_data()
{
    // The column type must be exactly the type named in QFETCH, here unsigned int. Positions past
    // the end are clamped to the count, so with three entries 3, 4 and 4294967295 all append.
    QTest::addColumn<unsigned int>("position");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("front") << 0u << QStringList{QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The new entry goes in front of the one now at that position: position 2 puts "x" before "c".
    QTest::newRow("middle") << 2u << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("c")};
    QTest::newRow("at the count") << 3u << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x")};
    QTest::newRow("beyond the count") << 4u << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x")};
    QTest::newRow("far beyond") << 4294967295u << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x")};
}

void CorvaniPayeeIdentifierContainerTest::addAtPosition()
{
    QFETCH(unsigned int, position);
    QFETCH(QStringList, expected);
    CorvaniPayeeIdentifierContainer list = listOf(abc);
    // With a position as first argument the call inserts; with a handle alone, as in listOf, it
    // appends.
    list.addPayeeIdentifier(position, account(9, QStringLiteral("x")));
    QCOMPARE(numbers(list), expected);
}

void CorvaniPayeeIdentifierContainerTest::removeByHandle()
{
    // The first and third entries are equal in id and payload, which lets the test see which of
    // two duplicates is removed.
    CorvaniPayeeIdentifierContainer list;
    list.addPayeeIdentifier(account(1, QStringLiteral("a")));
    list.addPayeeIdentifier(account(2, QStringLiteral("b")));
    list.addPayeeIdentifier(account(1, QStringLiteral("a")));
    list.addPayeeIdentifier(payeeIdentifier(3, nullptr));

    // Same payload but another id, or same id but another payload: not equal.
    list.removePayeeIdentifier(account(2, QStringLiteral("a")));
    // Neither call finds a match: "a" is stored with id 1 and "b" with id 2, so both pairs are
    // crossed and all four entries stay.
    list.removePayeeIdentifier(account(1, QStringLiteral("b")));
    QCOMPARE(list.payeeIdentifierCount(), 4u);

    // Only the first equal one goes.
    list.removePayeeIdentifier(account(1, QStringLiteral("a")));
    // From a, b, a, empty the first "a" goes and b, a, empty remain. Removing the last match would
    // give "a", "b", "-", and removing all matches "b", "-".
    QCOMPARE(numbers(list), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("-")}));
    QCOMPARE(list.payeeIdentifier(1).id(), 1u);

    // Empty handles are equal when their ids are.
    list.removePayeeIdentifier(payeeIdentifier(4, nullptr));
    // The only empty handle has id 3, so asking for id 4 removes nothing. The next call uses id 3
    // and finds it.
    QCOMPARE(list.payeeIdentifierCount(), 3u);
    list.removePayeeIdentifier(payeeIdentifier(3, nullptr));
    QCOMPARE(numbers(list), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

void CorvaniPayeeIdentifierContainerTest::removeByIndex_data()
{
    // The index is signed here, unlike the position for adding, so -1 is a real input. Indexes
    // outside 0 to 2 leave the three entries alone instead of being clamped to the nearest one.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << 0 << QStringList{QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("last") << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("negative") << -1 << abc;
    QTest::newRow("the count") << 3 << abc;
    QTest::newRow("far beyond") << 1000 << abc;
}

void CorvaniPayeeIdentifierContainerTest::removeByIndex()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    CorvaniPayeeIdentifierContainer list = listOf(abc);
    // The int argument selects removal by index; a handle as argument selects removal by equality.
    list.removePayeeIdentifier(index);
    QCOMPARE(numbers(list), expected);
}

void CorvaniPayeeIdentifierContainerTest::modifyById()
{
    // Modifying finds its target by id alone, whereas removal by handle needs id and payload to
    // agree. Id 2 appears twice so that the test can tell the first match from the later one.
    CorvaniPayeeIdentifierContainer list;
    list.addPayeeIdentifier(account(1, QStringLiteral("a")));
    list.addPayeeIdentifier(account(2, QStringLiteral("b")));
    list.addPayeeIdentifier(account(2, QStringLiteral("c")));

    // No entry has id 5, so nothing is replaced and, just as important, nothing is appended.
    list.modifyPayeeIdentifier(account(5, QStringLiteral("x")));
    QCOMPARE(numbers(list), abc);

    // The first with that id only; it may become another kind.
    list.modifyPayeeIdentifier(iban(2, QStringLiteral("DE89")));
    QCOMPARE(numbers(list), (QStringList{QStringLiteral("a"), QStringLiteral("DE89"), QStringLiteral("c")}));
    // The whole handle was replaced, not just its text, so the entry now reports the kind of the
    // new payload.
    QCOMPARE(list.payeeIdentifier(1).iid(), ibanBic::staticPayeeIdentifierIid());
}

void CorvaniPayeeIdentifierContainerTest::modifyByIndex_data()
{
    // Index 3 is the count of the three-entry list. Adding at that position appends, but modifying
    // there must do nothing.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first") << 0 << QStringList{QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("last") << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")};
    QTest::newRow("negative") << -1 << abc;
    QTest::newRow("the count") << 3 << abc;
}

void CorvaniPayeeIdentifierContainerTest::modifyByIndex()
{
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    CorvaniPayeeIdentifierContainer list = listOf(abc);
    // The replacement carries id 9, which no entry has. The index alone picks the target, so the
    // id must not be used for a search here.
    list.modifyPayeeIdentifier(index, account(9, QStringLiteral("x")));
    QCOMPARE(numbers(list), expected);
    QCOMPARE(list.payeeIdentifierCount(), 3u);
}

void CorvaniPayeeIdentifierContainerTest::copiesAreIndependent()
{
    CorvaniPayeeIdentifierContainer original = listOf(abc);
    CorvaniPayeeIdentifierContainer copy(original);
    // One replacement and one removal change both an entry and the length of the copy, which
    // becomes "x", "b". The original must show neither change.
    copy.modifyPayeeIdentifier(0, account(1, QStringLiteral("x")));
    copy.removePayeeIdentifier(2);
    QCOMPARE(numbers(original), abc);

    // A handle handed out is a copy of its own.
    payeeIdentifier handedOut = original.payeeIdentifier(1);
    // This writes straight into the payload. If the returned handle shared its payload with the
    // list, the "b" in the original would turn into "changed".
    handedOut.dataAs<nationalAccount>()->setAccountNumber(QStringLiteral("changed"));
    QCOMPARE(numbers(original), abc);

    // Resetting replaces the whole content rather than appending: the three old entries give way
    // to the two of the copy. Without an argument it empties the list.
    original.resetPayeeIdentifiers(copy.payeeIdentifiers());
    QCOMPARE(numbers(original), (QStringList{QStringLiteral("x"), QStringLiteral("b")}));
    original.resetPayeeIdentifiers();
    QCOMPARE(original.payeeIdentifierCount(), 0u);
}

void CorvaniPayeeIdentifierContainerTest::loadXml()
{
    QDomDocument document;
    // The second identifier sits inside a group element and must still be found, at its place in
    // document order between ids 1 and 3. The one without a type must be kept as an entry, and the
    // unrelated element must be skipped.
    const QDomElement root = parse(document,
                                   QStringLiteral("<PAYEE>"
                                                  "<payeeIdentifier id='1' type='org.zorvek.payeeIdentifier.national' accountnumber='a'/>"
                                                  "<group><payeeIdentifier id='2' type='org.zorvek.payeeIdentifier.ibanbic' iban='de89 3704'/></group>"
                                                  "<payeeIdentifier id='3' type='org.zorvek.payeeIdentifier.national' accountnumber='c'/>"
                                                  "<payeeIdentifier id='4'/>"
                                                  "<other/>"
                                                  "</PAYEE>"));
    // Created before the load so that it catches messages from it. An identifier without a type is
    // not worth a message, so the log has to stay empty.
    LogCatcher log;
    CorvaniPayeeIdentifierContainer list;
    list.loadXML(root);
    QCOMPARE(numbers(list), (QStringList{QStringLiteral("a"), QStringLiteral("DE893704"), QStringLiteral("c"), QStringLiteral("-")}));
    // The "-" above would also fit an empty handle. The iid shows that the entry holds the
    // placeholder payload for identifiers that cannot be interpreted.
    QCOMPARE(list.payeeIdentifier(3).iid(), payeeIdentifiers::payeeIdentifierUnavailable::staticPayeeIdentifierIid());
    for (unsigned int i = 0; i < 4; ++i) {
        QCOMPARE(list.payeeIdentifier(i).id(), i + 1);
    }
    QVERIFY(log.entries().isEmpty());
}

void CorvaniPayeeIdentifierContainerTest::loadAppends()
{
    QDomDocument document;
    const QDomElement root =
        parse(document, QStringLiteral("<PAYEE><payeeIdentifier id='5' type='org.zorvek.payeeIdentifier.national' accountnumber='x'/></PAYEE>"));
    CorvaniPayeeIdentifierContainer list = listOf(abc);
    list.loadXML(root);
    // Loading does not clear the list or merge equal ids: three entries plus one from each load
    // make five. Callers that want only the stored identifiers must start with an empty list.
    list.loadXML(root);
    QCOMPARE(numbers(list), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("x")}));

    // An element without identifiers adds nothing, and neither does a null one.
    list.loadXML(root.ownerDocument().createElement(QStringLiteral("PAYEE")));
    list.loadXML(QDomElement());
    QCOMPARE(list.payeeIdentifierCount(), 5u);
}

void CorvaniPayeeIdentifierContainerTest::loadIds_data()
{
    // Holds the complete attribute, not just its value, so that the row for a missing id can
    // insert nothing at all.
    QTest::addColumn<QString>("idAttribute");
    QTest::addColumn<unsigned int>("id");
    QTest::newRow("number") << QStringLiteral("id='42'") << 42u;
    QTest::newRow("absent") << QString() << 0u;
    QTest::newRow("not a number") << QStringLiteral("id='x1'") << 0u;
    // A negative number is not wrapped to a large unsigned one. It reads as 0, the same as a
    // missing id.
    QTest::newRow("negative") << QStringLiteral("id='-1'") << 0u;
    QTest::newRow("largest") << QStringLiteral("id='4294967295'") << 4294967295u;
}

void CorvaniPayeeIdentifierContainerTest::loadIds()
{
    QFETCH(QString, idAttribute);
    QFETCH(unsigned int, id);
    QDomDocument document;
    const QDomElement root =
        parse(document, QStringLiteral("<P><payeeIdentifier %1 type='org.zorvek.payeeIdentifier.national' accountnumber='1'/></P>").arg(idAttribute));
    CorvaniPayeeIdentifierContainer list;
    list.loadXML(root);
    QCOMPARE(list.payeeIdentifierCount(), 1u);
    QCOMPARE(list.payeeIdentifier(0).id(), id);

    // Written back without "id" when it is 0.
    QDomDocument target;
    QDomElement parent = target.createElement(QStringLiteral("P"));
    list.writeXML(target, parent);
    // Since 0 stands for "no id", the rows "x1" and "-1" lose their attribute on saving, while 42
    // comes back as it was.
    QCOMPARE(parent.firstChildElement().hasAttribute(QStringLiteral("id")), id != 0);
}

void CorvaniPayeeIdentifierContainerTest::writeXml()
{
    CorvaniPayeeIdentifierContainer list;
    list.addPayeeIdentifier(iban(1, QStringLiteral("DE89")));
    list.addPayeeIdentifier(payeeIdentifier(2, nullptr));
    list.addPayeeIdentifier(account(0, QStringLiteral("7")));

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("PAYEE"));
    document.appendChild(parent);
    list.writeXML(document, parent);

    const QDomNodeList written = parent.childNodes();
    QCOMPARE(written.count(), 2); // the empty handle is left out
    QCOMPARE(written.item(0).toElement().tagName(), QStringLiteral("payeeIdentifier"));
    // Attributes are compared as a map, so their order does not matter but an extra one fails. The
    // unset BIC and owner name of an IBAN must therefore be absent, not empty.
    QCOMPARE(domAttributes(written.item(0).toElement()),
             (Attributes{{QStringLiteral("id"), QStringLiteral("1")},
                         {QStringLiteral("type"), QStringLiteral("org.zorvek.payeeIdentifier.ibanbic")},
                         {QStringLiteral("iban"), QStringLiteral("DE89")}}));
    // A national account differs: owner name and country are written even when empty, while an
    // unset bank code is left out. There is no id attribute because the id is 0.
    QCOMPARE(domAttributes(written.item(1).toElement()),
             (Attributes{{QStringLiteral("type"), QStringLiteral("org.zorvek.payeeIdentifier.national")},
                         {QStringLiteral("accountnumber"), QStringLiteral("7")},
                         {QStringLiteral("ownername"), QString()},
                         {QStringLiteral("country"), QString()}}));
}

void CorvaniPayeeIdentifierContainerTest::roundTrip()
{
    QDomDocument document;
    // The middle identifier has a type that no code serves, and its attribute and child must
    // survive unread. The last one has no id and sets owner name and country, which would
    // otherwise appear as additional attributes after writing.
    const QDomElement root = parse(document,
                                   QStringLiteral("<PAYEE>"
                                                  "<payeeIdentifier id='1' type='org.zorvek.payeeIdentifier.ibanbic' iban='DE89370400440532013000' "
                                                  "bic='ABCDDEFF' ownerName='Jane'/>"
                                                  "<payeeIdentifier id='2' type='org.example.unknown' secret='s'><child/></payeeIdentifier>"
                                                  "<payeeIdentifier type='org.zorvek.payeeIdentifier.national' accountnumber='1' bankcode='2' "
                                                  "ownername='J' country='DE'/>"
                                                  "</PAYEE>"));
    CorvaniPayeeIdentifierContainer list;
    list.loadXML(root);

    QDomDocument target;
    QDomElement parent = target.createElement(QStringLiteral("PAYEE"));
    target.appendChild(parent);
    list.writeXML(target, parent);

    const QDomNodeList before = root.childNodes();
    const QDomNodeList after = parent.childNodes();
    // Checked before the loop, which indexes both lists by the same number and would not notice
    // extra elements at the end of the written one.
    QCOMPARE(after.count(), before.count());
    for (int i = 0; i < before.count(); ++i) {
        QCOMPARE(after.item(i).nodeName(), before.item(i).nodeName());
        QCOMPARE(domAttributes(after.item(i).toElement()), domAttributes(before.item(i).toElement()));
        // Only the number of children is compared here, enough to show that the child of the
        // unknown kind was not dropped.
        QCOMPARE(after.item(i).childNodes().count(), before.item(i).childNodes().count());
    }

    // Reading what was written gives the same identifiers for the known kinds.
    CorvaniPayeeIdentifierContainer reread;
    reread.loadXML(parent);
    QCOMPARE(reread.payeeIdentifierCount(), 3u);
    QCOMPARE(reread.payeeIdentifier(0), list.payeeIdentifier(0));
    QCOMPARE(reread.payeeIdentifier(2), list.payeeIdentifier(2));
}

void CorvaniPayeeIdentifierContainerTest::nestedIdentifiersStayWithTheirOwner_data()
{
    // The count is the number of list entries expected after every load, not the number of
    // identifier elements in the text.
    QTest::addColumn<QString>("content");
    QTest::addColumn<unsigned int>("count");

    // The outer element is kept whole, with the inner one as part of its content, so the inner one
    // gets no entry of its own even though its kind is known.
    QTest::newRow("built-in kind inside a kind no code serves")
        << "<payeeIdentifier id='1' type='org.example.plugin' x='1'>"
           "<payeeIdentifier id='2' type='org.zorvek.payeeIdentifier.national' accountnumber='7'/></payeeIdentifier>"
        << 1u;
    QTest::newRow("two levels of kinds no code serves") << "<payeeIdentifier type='org.example.a'><data><payeeIdentifier type='org.example.b'>"
                                                           "<payeeIdentifier type='org.example.c'/></payeeIdentifier></data></payeeIdentifier>"
                                                        << 1u;
    QTest::newRow("without a type") << "<payeeIdentifier id='3'><payeeIdentifier id='4'/></payeeIdentifier>" << 1u;
    // Three elements but two entries: ids 1 and 2 are listed, while id 5 stays inside its owner.
    QTest::newRow("beside a built-in kind") << "<payeeIdentifier id='1' type='org.zorvek.payeeIdentifier.national' accountnumber='1'/>"
                                               "<payeeIdentifier id='2' type='org.example.plugin'><payeeIdentifier id='5' type='org.example.plugin'/>"
                                               "</payeeIdentifier>"
                                            << 2u;
    // A built-in kind keeps no children of its own: what it holds is lifted
    // beside it rather than lost.
    QTest::newRow("inside a built-in kind") << "<payeeIdentifier id='1' type='org.zorvek.payeeIdentifier.national' accountnumber='1'>"
                                               "<payeeIdentifier id='2' type='org.zorvek.payeeIdentifier.national' accountnumber='2'/></payeeIdentifier>"
                                            << 2u;
}

void CorvaniPayeeIdentifierContainerTest::nestedIdentifiersStayWithTheirOwner()
{
    // Loaded and saved again and again, as a data file is opened and saved:
    // neither the list nor the file may grow.
    QFETCH(QString, content);
    QFETCH(unsigned int, count);
    QString text = QStringLiteral("<PAYEE>") + content + QStringLiteral("</PAYEE>");
    QString firstSave;
    for (int round = 0; round < 4; ++round) {
        QDomDocument document;
        const QDomElement root = parse(document, text);
        QVERIFY(!root.isNull());
        CorvaniPayeeIdentifierContainer list;
        list.loadXML(root);
        // If the inner identifier were both listed and kept in its owner, the first row would load
        // as 2, be saved as an owner with content plus a separate copy, and load as 3 in the next
        // round.
        QCOMPARE(list.payeeIdentifierCount(), count);

        QDomDocument saved;
        QDomElement parent = saved.createElement(QStringLiteral("PAYEE"));
        saved.appendChild(parent);
        list.writeXML(saved, parent);
        // An indent of -1 adds no line breaks or spaces, so the saved texts can be compared
        // character by character.
        text = saved.toString(-1);
        if (round == 0) {
            firstSave = text;
        }
        // The reference is the first save, not the input, because saving may normalise: a national
        // account gains empty owner name and country attributes, and lifted identifiers move.
        // Round 0 compares the text with itself; the real checks are rounds 1 to 3.
        QCOMPARE(text, firstSave);
    }
}

// Generates a main function with a core application and no GUI. The moc file is included below
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(CorvaniPayeeIdentifierContainerTest)

#include "corvanipayeeidentifiercontainertest.moc"
