// The national account and unavailable payloads, the typed view, and the
// payload and exception types across the three libraries involved: the handle
// (libzvk_payeeidentifier), the built-in kinds (libzvk_corvani) and a kind
// from elsewhere (the fixture library), all used from this program.

#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifier.h"
#include "payeeidentifiertyped.h"
#include "payeeidentifierunavailable.h"

#include "corvanipayeeidentifiercontainer.h"
#include "domattributes.h"
#include "fixturepayload.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>
#include <QTextStream>

#include <memory>

using payeeIdentifiers::ibanBic;
using payeeIdentifiers::nationalAccount;
using payeeIdentifiers::payeeIdentifierUnavailable;

// Checks three layers that build on each other: payload kinds that read, write and compare
// themselves, the payeeIdentifier handle that owns one payload and an id, and
// payeeIdentifierTyped, a handle that gives access to one concrete kind. Payloads travel from XML
// through the container into handles and back into XML, and the tests look at who owns which
// object on the way. The tests share no state, so their order is free. The last one repeats casts
// and exceptions with payloads made in different libraries, where type information must match
// across library borders.
class PayeeIdentifierKindsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeIds();

    void nationalWriteXml_data();
    void nationalWriteXml();
    void nationalReadXml();
    void nationalEquality_data();
    void nationalEquality();

    void unavailableWritesItsElement();
    void unavailableWritesDeepCopies();
    void unavailableEquality();

    void typedFromPayload();
    void typedFromHandle();
    void typedRefusesOtherKinds();
    void typedCopiesOwnTheirPayload();
    void typedAfterAssignmentThroughHandle();

    void castsAcrossLibraries();
};

namespace
{
using Attributes = QMap<QString, QString>;

// All four arguments are strings, so a swapped pair would compile; the order is number, bank code,
// owner, country.
nationalAccount national(const QString &number, const QString &bankCode, const QString &owner, const QString &country)
{
    nationalAccount account;
    account.setAccountNumber(number);
    account.setBankCode(bankCode);
    account.setOwnerName(owner);
    account.setCountry(country);
    return account;
}

// Sets the IBAN alone and leaves the owner name null, which the copy tests rely on. Short texts
// such as "DE01" serve as mere markers here.
ibanBic iban(const QString &text)
{
    ibanBic ident;
    ident.setIban(text);
    return ident;
}

// Returns a null element if the text is not well-formed. The result is a node of the caller's
// document and not a copy, so the caller keeps the document for as long as it uses the element.
QDomElement parse(QDomDocument &document, const QString &xml)
{
    if (!document.setContent(xml)) {
        return QDomElement();
    }
    return document.documentElement();
}

QString toText(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text);
    // An indent of -1 adds no white space, so the text reflects only the nodes themselves.
    node.save(stream, -1);
    return text;
}

// An entry of a kind that the core does not know, with attributes of its own and a nested element.
// The nested part matters: a copy that took only the attributes would lose it.
const char unknownXml[] =
    "<PAYEE>"
    "<payeeIdentifier id='7' type='org.example.payeeIdentifier.swift' account='123' bank='Example'>"
    "<extra note='kept'>text</extra>"
    "</payeeIdentifier>"
    "</PAYEE>";
}

void PayeeIdentifierKindsTest::typeIds()
{
    // The ids are spelled out because they are written to files as the type attribute. Renaming
    // one would keep existing entries from being recognised as their kind.
    QCOMPARE(ibanBic().iid(), QStringLiteral("org.zorvek.payeeIdentifier.ibanbic"));
    QCOMPARE(nationalAccount().iid(), QStringLiteral("org.zorvek.payeeIdentifier.national"));
    QCOMPARE(payeeIdentifierUnavailable().iid(), QStringLiteral("org.zorvek.payeeIdentifier.payeeIdentifierUnavailable"));
    // Each id is available both without an object and through the virtual call, and the two must
    // agree.
    QCOMPARE(ibanBic::staticPayeeIdentifierIid(), ibanBic().iid());
    QCOMPARE(nationalAccount::staticPayeeIdentifierIid(), nationalAccount().iid());
    QCOMPARE(payeeIdentifierUnavailable::staticPayeeIdentifierIid(), payeeIdentifierUnavailable().iid());
    QCOMPARE(payeeIdentifier(new nationalAccount).iid(), QStringLiteral("org.zorvek.payeeIdentifier.national"));

    // A national account counts as valid even with all fields empty, while the unavailable payload
    // does not.
    QVERIFY(nationalAccount().isValid());
    QVERIFY(!payeeIdentifierUnavailable().isValid());
}

void PayeeIdentifierKindsTest::nationalWriteXml_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("bankCode");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("country");
    // The whole set of attributes is compared, so an unexpected extra attribute fails as surely as
    // a missing one.
    QTest::addColumn<Attributes>("expected");

    const QString type = QStringLiteral("org.zorvek.payeeIdentifier.national");
    QTest::newRow("all") << QStringLiteral("12345") << QStringLiteral("37040044") << QStringLiteral("Jane") << QStringLiteral("DE")
                         << Attributes{{QStringLiteral("type"), type},
                                       {QStringLiteral("accountnumber"), QStringLiteral("12345")},
                                       {QStringLiteral("bankcode"), QStringLiteral("37040044")},
                                       {QStringLiteral("ownername"), QStringLiteral("Jane")},
                                       {QStringLiteral("country"), QStringLiteral("DE")}};
    // The bank code is the one field left out when it has no text; the other three are written
    // even if empty.
    QTest::newRow("no bank code") << QStringLiteral("12345") << QString() << QString() << QString()
                                  << Attributes{{QStringLiteral("type"), type},
                                                {QStringLiteral("accountnumber"), QStringLiteral("12345")},
                                                {QStringLiteral("ownername"), QString()},
                                                {QStringLiteral("country"), QString()}};
    // Here the bank code is empty but not null, and it is left out all the same. The check is for
    // missing text, not for null.
    QTest::newRow("empty") << QString() << QStringLiteral("") << QString() << QString()
                           << Attributes{{QStringLiteral("type"), type},
                                         {QStringLiteral("accountnumber"), QString()},
                                         {QStringLiteral("ownername"), QString()},
                                         {QStringLiteral("country"), QString()}};
}

void PayeeIdentifierKindsTest::nationalWriteXml()
{
    QFETCH(QString, number);
    QFETCH(QString, bankCode);
    QFETCH(QString, owner);
    QFETCH(QString, country);
    QFETCH(Attributes, expected);

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("PAYEE"));
    document.appendChild(parent);
    const nationalAccount account = national(number, bankCode, owner, country);
    // The handle takes ownership of its payload, so it gets a copy and the local account stays
    // usable for the comparison below. The handle has no id, and none is expected among the
    // attributes.
    payeeIdentifier(new nationalAccount(account)).writeXML(document, parent, QStringLiteral("payeeIdentifier"));

    const QDomElement written = parent.firstChildElement();
    QCOMPARE(written.tagName(), QStringLiteral("payeeIdentifier"));
    QCOMPARE(domAttributes(written), expected);

    // createFromXml is called on a throwaway object and returns a new payload that the caller must
    // delete.
    std::unique_ptr<nationalAccount> read(nationalAccount().createFromXml(written));
    // In the "empty" row the bank code goes out as an empty text, is not written, and comes back
    // null. The comparison still holds because equality treats the two alike.
    QVERIFY(*read == account);
}

void PayeeIdentifierKindsTest::nationalReadXml()
{
    QDomDocument document;
    // The first element has every field and a lower-case country; the second has none.
    const QDomElement root = parse(document,
                                   QStringLiteral("<x><payeeIdentifier accountnumber='42' bankcode='100' ownername='Jane' country='de'/>"
                                                  "<payeeIdentifier/></x>"));
    std::unique_ptr<nationalAccount> read(nationalAccount().createFromXml(root.firstChildElement()));
    QCOMPARE(read->accountNumber(), QStringLiteral("42"));
    QCOMPARE(read->bankCode(), QStringLiteral("100"));
    QCOMPARE(read->ownerName(), QStringLiteral("Jane"));
    QCOMPARE(read->country(), QStringLiteral("DE"));

    std::unique_ptr<nationalAccount> bare(nationalAccount().createFromXml(root.firstChildElement().nextSiblingElement()));
    // A missing attribute is read as a null text. QCOMPARE with an empty string would not tell the
    // difference, hence isNull().
    QVERIFY(bare->accountNumber().isNull());
    QVERIFY(bare->bankCode().isNull());
    QVERIFY(bare->ownerName().isNull());
    QVERIFY(bare->country().isNull());

    // Only reading upper-cases the country.
    nationalAccount set;
    set.setCountry(QStringLiteral("de"));
    QCOMPARE(set.country(), QStringLiteral("de"));
}

void PayeeIdentifierKindsTest::nationalEquality_data()
{
    // Index of the one value that nationalEquality() changes, so each row proves that its field
    // takes part in the comparison.
    QTest::addColumn<int>("field");
    QTest::newRow("account number") << 0;
    QTest::newRow("bank code") << 1;
    QTest::newRow("owner name") << 2;
    QTest::newRow("country") << 3;
}

void PayeeIdentifierKindsTest::nationalEquality()
{
    QFETCH(int, field);
    QStringList values{QStringLiteral("42"), QStringLiteral("100"), QStringLiteral("Jane"), QStringLiteral("DE")};
    const nationalAccount base = national(values[0], values[1], values[2], values[3]);
    QVERIFY(base == national(values[0], values[1], values[2], values[3]));

    // The added letter guarantees a difference where lower-casing does nothing: "42" becomes "42x"
    // and "DE" becomes "dex".
    values[field] = values[field].toLower() + QLatin1Char('x');
    const nationalAccount other = national(values[0], values[1], values[2], values[3]);
    QVERIFY(!(base == other));
    QVERIFY(base != other);
    // Compares through the base class, so the call has to reach the comparison of the concrete
    // kind.
    QVERIFY(static_cast<const payeeIdentifierData &>(base) != other);

    // A null and an empty text are equal.
    QVERIFY(national(QString(), QString(), QString(), QString()) == national(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")));
}

void PayeeIdentifierKindsTest::unavailableWritesItsElement()
{
    QDomDocument source;
    const QDomElement root = parse(source, QString::fromLatin1(unknownXml));
    // Taken before loading, to show at the end that neither reading nor writing touched the
    // source.
    const QString original = toText(root);

    CorvaniPayeeIdentifierContainer list;
    list.loadXML(root);
    QCOMPARE(list.payeeIdentifierCount(), 1u);
    const payeeIdentifier loaded = list.payeeIdentifier(0);
    QCOMPARE(loaded.id(), 7u);
    // The handle reports the id of the unavailable kind, while the original type survives in the
    // element and is written again below.
    QCOMPARE(loaded.iid(), payeeIdentifierUnavailable::staticPayeeIdentifierIid());
    QVERIFY(!loaded.isValid());

    QDomDocument target;
    QDomElement parent = target.createElement(QStringLiteral("PAYEE"));
    target.appendChild(parent);
    list.writeXML(target, parent);

    const QDomElement written = parent.firstChildElement();
    QCOMPARE(written.tagName(), QStringLiteral("payeeIdentifier"));
    QCOMPARE(domAttributes(written),
             (Attributes{{QStringLiteral("id"), QStringLiteral("7")},
                         {QStringLiteral("type"), QStringLiteral("org.example.payeeIdentifier.swift")},
                         {QStringLiteral("account"), QStringLiteral("123")},
                         {QStringLiteral("bank"), QStringLiteral("Example")}}));
    const QDomElement extra = written.firstChildElement(QStringLiteral("extra"));
    QCOMPARE(extra.attribute(QStringLiteral("note")), QStringLiteral("kept"));
    QCOMPARE(extra.text(), QStringLiteral("text"));
    // The container wrote exactly one element for its one entry.
    QVERIFY(written.nextSibling().isNull());
    // The written node must belong to the target document, not to the one it was read from.
    QCOMPARE(written.ownerDocument(), target);

    // The document it was read from is left as it was.
    QCOMPARE(toText(root), original);
    // Appending a DOM node that already has a parent moves it. Had the payload passed on its own
    // node instead of a copy, the element would be missing here.
    QVERIFY(!root.firstChildElement(QStringLiteral("payeeIdentifier")).isNull());
}

void PayeeIdentifierKindsTest::unavailableWritesDeepCopies()
{
    QDomDocument source;
    const QDomElement root = parse(source, QString::fromLatin1(unknownXml));
    // The payload is built directly from the element, without the container, and given the id 7.
    const payeeIdentifier ident(7, new payeeIdentifierUnavailable(root.firstChildElement()));
    const payeeIdentifier copy(ident);

    // Writing the same identifier twice, and a copy of it, into one document.
    QDomDocument target;
    QDomElement parent = target.createElement(QStringLiteral("PAYEE"));
    target.appendChild(parent);
    ident.writeXML(target, parent, QStringLiteral("payeeIdentifier"));
    ident.writeXML(target, parent, QStringLiteral("payeeIdentifier"));
    copy.writeXML(target, parent, QStringLiteral("payeeIdentifier"));
    // Three writes must give three elements, each with its nested child. If the stored node itself
    // were appended, every further write would only move it and a single element would remain.
    QCOMPARE(parent.elementsByTagName(QStringLiteral("payeeIdentifier")).count(), 3);
    QCOMPARE(parent.elementsByTagName(QStringLiteral("extra")).count(), 3);

    // The copies are independent of each other and of the source.
    QDomElement first = parent.firstChildElement();
    // QDomElement refers to a shared node, so this changes the tree itself. If two of the written
    // elements shared a node, the sibling checked next would change as well.
    first.setAttribute(QStringLiteral("account"), QStringLiteral("changed"));
    QCOMPARE(first.nextSiblingElement().attribute(QStringLiteral("account")), QStringLiteral("123"));
    QCOMPARE(root.firstChildElement().attribute(QStringLiteral("account")), QStringLiteral("123"));

    // Writing into the source document itself keeps the original in place.
    QDomElement sourceRoot = root;
    ident.writeXML(source, sourceRoot, QStringLiteral("payeeIdentifier"));
    // The original and one copy of it; a moved node would leave the count at 1.
    QCOMPARE(sourceRoot.elementsByTagName(QStringLiteral("payeeIdentifier")).count(), 2);
}

void PayeeIdentifierKindsTest::unavailableEquality()
{
    QDomDocument document;
    // Two elements with the same text but separate nodes, to tell equal content from the same
    // node.
    const QDomElement root = parse(document, QStringLiteral("<x><payeeIdentifier type='a.b' v='1'/><payeeIdentifier type='a.b' v='1'/></x>"));
    const QDomElement first = root.firstChildElement();
    const payeeIdentifierUnavailable one(first);
    const payeeIdentifierUnavailable sameNode(first);
    const payeeIdentifierUnavailable twin(first.nextSiblingElement());

    // Two unavailable payloads are equal if they refer to the same node. Their contents are not
    // compared, so the twin counts as different although its text is identical.
    QVERIFY(one == sameNode);
    // A clone keeps referring to the same node; the deep copy is made only on writing. The same
    // holds for a payload created from that element.
    std::unique_ptr<payeeIdentifierData> clone(one.clone());
    QVERIFY(one == *clone);
    std::unique_ptr<payeeIdentifierData> created(one.createFromXml(first));
    QVERIFY(one == *created);
    QVERIFY(!(one == twin));
    QVERIFY(one != twin);
    // Comparing different kinds gives false in both directions, whichever side's operator is
    // called.
    QVERIFY(!(one == iban(QStringLiteral("DE89"))));
    QVERIFY(!(iban(QStringLiteral("DE89")) == one));

    // Through handles: equal ids and the same node.
    QVERIFY(payeeIdentifier(1, one.clone()) == payeeIdentifier(1, sameNode.clone()));
    // The ids are equal here, so the difference comes from the payloads alone.
    QVERIFY(payeeIdentifier(1, one.clone()) != payeeIdentifier(1, twin.clone()));
}

void PayeeIdentifierKindsTest::typedFromPayload()
{
    // The typed view takes over this very object without cloning it, as the pointer comparisons
    // below show. It must not be deleted here.
    auto *payload = new ibanBic(iban(QStringLiteral("DE89370400440532013000")));
    payeeIdentifierTyped<ibanBic> typed(payload);
    QCOMPARE(typed.id(), 0u);
    QCOMPARE(typed.operator->(), payload);
    QCOMPARE(typed->electronicIban(), QStringLiteral("DE89370400440532013000"));
    // Binding a reference to the base keeps the same object, so no payload is cloned before the
    // pointers are compared.
    const payeeIdentifier &handle = typed;
    QVERIFY(handle.data() == payload);

    try {
        // The cast gives the null pointer a type, so the constructor that takes a payload is the
        // one called. It throws at once and does not produce a view without a payload.
        payeeIdentifierTyped<ibanBic> empty(static_cast<ibanBic *>(nullptr));
        QFAIL("no exception");
    } catch (const payeeIdentifier::empty &e) {
        QVERIFY(QByteArray(e.what()).startsWith("Requested payeeIdentifierData of empty payeeIdentifier "));
    }
}

void PayeeIdentifierKindsTest::typedFromHandle()
{
    const payeeIdentifier source(9, new nationalAccount(national(QStringLiteral("42"), QString(), QString(), QString())));
    payeeIdentifierTyped<nationalAccount> typed(source);
    // The id comes along with the cloned payload.
    QCOMPARE(typed.id(), 9u);
    QCOMPARE(typed->accountNumber(), QStringLiteral("42"));

    // The typed view holds a clone: changing it leaves the source alone.
    QVERIFY(typed.operator->() != source.data());
    typed->setAccountNumber(QStringLiteral("43"));
    QCOMPARE(source.dataAs<nationalAccount>()->accountNumber(), QStringLiteral("42"));
    // Both still have the id 9, so it is the changed account number that makes them differ.
    QVERIFY(typed != source);
    // Turning the view back into a plain handle carries over the payload with its changes.
    const payeeIdentifier back = typed;
    QCOMPARE(back.dataAs<nationalAccount>()->accountNumber(), QStringLiteral("43"));
}

void PayeeIdentifierKindsTest::typedRefusesOtherKinds()
{
    const payeeIdentifier national(3, new nationalAccount);
    // The braces matter: the macro uses its argument as a statement, and with parentheses the same
    // text would declare a new variable called national.
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<ibanBic>{national}, payeeIdentifier::badCast);
    // An empty handle is reported as empty and not as a wrong kind, so callers can tell the two
    // cases apart.
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<ibanBic>{payeeIdentifier()}, payeeIdentifier::empty);
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<nationalAccount>{payeeIdentifier(new ibanBic)}, payeeIdentifier::badCast);

    try {
        payeeIdentifierTyped<ibanBic> typed(national);
        QFAIL("no exception");
    } catch (const std::runtime_error &e) {
        QVERIFY(QByteArray(e.what()).startsWith("Casted payeeIdentifier with wrong type "));
    }
    // The refused handle keeps its payload.
    QCOMPARE(national.iid(), nationalAccount::staticPayeeIdentifierIid());
}

void PayeeIdentifierKindsTest::typedCopiesOwnTheirPayload()
{
    payeeIdentifierTyped<ibanBic> original(new ibanBic(iban(QStringLiteral("DE01"))));
    payeeIdentifierTyped<ibanBic> copy(original);
    // Copying clones the payload, so the two views never point at the same object.
    QVERIFY(copy.operator->() != original.operator->());
    // The pointer used by the view and the payload held by its handle must be one object. A copied
    // pointer would still lead to the original's payload, and the change below would end up there.
    QVERIFY(copy.operator->() == static_cast<const payeeIdentifier &>(copy).dataAs<ibanBic>());
    copy->setOwnerName(QStringLiteral("copy"));
    QVERIFY(original->ownerName().isNull());

    payeeIdentifierTyped<ibanBic> assigned(new ibanBic);
    // Assignment must replace the payload and keep the view in step with it, just as copying does.
    assigned = original;
    QCOMPARE(assigned->electronicIban(), QStringLiteral("DE01"));
    QVERIFY(assigned.operator->() == static_cast<const payeeIdentifier &>(assigned).dataAs<ibanBic>());
    assigned->setOwnerName(QStringLiteral("assigned"));
    QVERIFY(original->ownerName().isNull());

    // Self-assignment must keep the payload. Deleting the old one before cloning the source would
    // lose the owner name.
    assigned = assigned;
    QCOMPARE(assigned->ownerName(), QStringLiteral("assigned"));
}

void PayeeIdentifierKindsTest::typedAfterAssignmentThroughHandle()
{
    payeeIdentifierTyped<ibanBic> typed(new ibanBic(iban(QStringLiteral("DE01"))));
    // Assigning through this base reference replaces the payload without passing through the typed
    // class, so the view cannot rely on a pointer remembered from its construction.
    payeeIdentifier &handle = typed;
    handle = payeeIdentifier(new ibanBic(iban(QStringLiteral("DE02"))));
    // The payload the view pointed at is gone; the view follows the handle.
    QCOMPARE(typed->electronicIban(), QStringLiteral("DE02"));
    // The const access is checked separately, since it must follow the handle in the same way.
    const payeeIdentifierTyped<ibanBic> &constTyped = typed;
    QCOMPARE(constTyped->electronicIban(), QStringLiteral("DE02"));

    // The base reference accepts any kind. The mismatch therefore shows only at the next access
    // through the view, which throws instead of treating the payload as an IBAN.
    handle = payeeIdentifier(new nationalAccount);
    QVERIFY_EXCEPTION_THROWN(typed->electronicIban(), payeeIdentifier::badCast);
}

void PayeeIdentifierKindsTest::castsAcrossLibraries()
{
    // Payloads made inside the core library, seen here through dynamic_cast.
    QDomDocument document;
    const QDomElement root = parse(document,
                                   QStringLiteral("<x>"
                                                  "<payeeIdentifier id='1' type='org.zorvek.payeeIdentifier.ibanbic' iban='DE89370400440532013000'/>"
                                                  "<payeeIdentifier id='2' type='org.zorvek.payeeIdentifier.national' accountnumber='42'/>"
                                                  "</x>"));
    // The container turns each type attribute into the matching payload, so these objects are
    // created in the core library while the casts below are compiled into this program.
    CorvaniPayeeIdentifierContainer list;
    list.loadXML(root);
    QCOMPARE(list.payeeIdentifierCount(), 2u);
    const payeeIdentifier first = list.payeeIdentifier(0);
    const payeeIdentifier second = list.payeeIdentifier(1);
    QVERIFY(dynamic_cast<const ibanBic *>(first.data()));
    // The counter-check: the cast must also fail for the wrong kind and not merely succeed for the
    // right one.
    QVERIFY(!dynamic_cast<const nationalAccount *>(first.data()));
    QVERIFY(dynamic_cast<const nationalAccount *>(second.data()));
    QCOMPARE(first.dataAs<ibanBic>()->electronicIban(), QStringLiteral("DE89370400440532013000"));
    // dataAs throws for a wrong kind, where the plain dynamic_cast above gives null.
    QVERIFY_EXCEPTION_THROWN(first.dataAs<nationalAccount>(), payeeIdentifier::badCast);

    // The typed views of the built-in kinds are compiled into the core
    // library: these exceptions are thrown there and caught here, both for a
    // kind of the core and for one from another library.
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<ibanBic>{second}, payeeIdentifier::badCast);
    // A payload whose type is defined neither in the core library nor in the handle's own.
    const payeeIdentifier foreign(new fixturePayload(QStringLiteral("77")));
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<nationalAccount>{foreign}, payeeIdentifier::badCast);
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<ibanBic>{payeeIdentifier()}, payeeIdentifier::empty);

    // And a kind from the fixture library read through the typed view built here.
    payeeIdentifierTyped<fixturePayload> typedForeign(foreign);
    QCOMPARE(typedForeign->number(), QStringLiteral("77"));
    // The opposite direction: a payload of the core is refused by a view of the foreign kind.
    QVERIFY_EXCEPTION_THROWN(payeeIdentifierTyped<fixturePayload>{first}, payeeIdentifier::badCast);

    // Equality across kinds and libraries.
    QVERIFY(!(*first.data() == *foreign.data()));
    QVERIFY(!(*foreign.data() == *first.data()));
}

QTEST_GUILESS_MAIN(PayeeIdentifierKindsTest)

#include "payeeidentifierkindstest.moc"
