// Payees: fields, matching rules and their stored form, equality and the
// record idiom.

#include "corvanipayee.h"

#include "nationalaccount.h"

#include <QTest>
#include <QVariant>

using eCorvani::Payee::MatchType;

// Checks a payee as a value: its defaults, its matching rule, equality, order, copying and
// references. Most of the work concerns the rule, which setMatchData turns into flags and a single
// stored key string, and which matchData turns back into a type and a list of keys; the tests look
// at both the stored and the read form, since the two do not always mirror each other. Equality
// leaves out notes and payee identifiers, so the copy tests compare those separately. The match
// type is declared to Qt's meta-type system because it serves as a column type in a data table,
// and this has to happen at global scope before that use.
Q_DECLARE_METATYPE(eCorvani::Payee::MatchType)

class CorvaniPayeeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPayee();
    void setMatchData_data();
    void setMatchData();
    void setMatchDataFromText_data();
    void setMatchDataFromText();
    void disablingKeepsKeyListFlag();
    void storedKeysReadBack_data();
    void storedKeysReadBack();
    void equality_data();
    void equality();
    void order();
    void copies();
    void hasReferenceTo();
};

namespace
{
// Separates the keys both in the stored match key and in the text form of the key list.
const QString lf = QStringLiteral("\n");

// The id is fixed at 1, so two of these handles differ only in their account number.
payeeIdentifier account(const QString &number)
{
    auto *payload = new payeeIdentifiers::nationalAccount;
    payload->setAccountNumber(number);
    return payeeIdentifier(1, payload);
}

// A payee whose stored match key is exactly @p stored under the key-list rule.
CorvaniPayee withStoredKeys(const QString &stored)
{
    // The list form joins its keys by line feeds unchanged, so one key holding
    // the whole text stores exactly that text.
    CorvaniPayee payee;
    // The text must not be empty or consist of spaces only, because the list form drops such keys
    // and would store nothing.
    payee.setMatchData(MatchType::ByKeyList, true, QStringList{stored});
    return payee;
}
}

void CorvaniPayeeTest::newPayee()
{
    // A default-constructed payee and the shared null object must agree in all of these fields.
    for (const CorvaniPayee &payee : {CorvaniPayee(), CorvaniPayee::null}) {
        QVERIFY(payee.id().isNull());
        QVERIFY(payee.name().isNull());
        QVERIFY(payee.address().isNull());
        QVERIFY(payee.notes().isNull());
        QVERIFY(payee.defaultAccountId().isNull());
        QVERIFY(payee.reference().isNull());
        QVERIFY(!payee.isMatchingEnabled());
        QVERIFY(!payee.isUsingMatchKey());
        // Ignoring case is on by default even though matching itself is off.
        QVERIFY(payee.isMatchKeyIgnoreCase());
        QVERIFY(payee.matchKey().isNull());
        QCOMPARE(payee.payeeIdentifierCount(), 0u);

        // Both outputs start with values that are wrong for a new payee. This proves that
        // matchData overwrites them even when it reports that matching is disabled.
        bool ignoreCase = false;
        QStringList keys{QStringLiteral("left over")};
        QCOMPARE(payee.matchData(ignoreCase, keys), MatchType::Disabled);
        QVERIFY(ignoreCase);
        QVERIFY(keys.isEmpty());
    }
    QCOMPARE(CorvaniPayee(QStringLiteral("P000001")).id(), QStringLiteral("P000001"));
}

void CorvaniPayeeTest::setMatchData_data()
{
    // The type is an int so that rows can hold values outside the enumeration, such as 7 and -1.
    // In the rows 0 is disabled, 1 by name, 2 by key list and 3 by exact name.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<bool>("usingMatchKey");
    QTest::addColumn<MatchType>("readType");
    QTest::addColumn<QStringList>("readKeys");

    // The empty key and the one made of two spaces are dropped, leaving "a" and "b c" joined by a
    // line feed.
    QTest::newRow("key list drops empty and blank keys")
        << 2 << false << QStringList{QStringLiteral("a"), QString(), QStringLiteral("  "), QStringLiteral("b c")} << QStringLiteral("a\nb c") << true
        << MatchType::ByKeyList << QStringList{QStringLiteral("a"), QStringLiteral("b c")};
    // Only spaces count as blank here: a lone tab is kept, and the spaces around "x" are not
    // trimmed.
    QTest::newRow("key list keeps keys with other white space")
        << 2 << true << QStringList{QStringLiteral("\t"), QStringLiteral(" x ")} << QStringLiteral("\t\n x ") << true << MatchType::ByKeyList
        << QStringList{QStringLiteral("\t"), QStringLiteral(" x ")};
    // The text "^$" is also what the exact-name rule stores. Only the key-list flag tells the two
    // apart, so reading must check the flag before the key text.
    QTest::newRow("key list of the exact-name key") << 2 << true << QStringList{QStringLiteral("^$")} << QStringLiteral("^$") << true << MatchType::ByKeyList
                                                    << QStringList{QStringLiteral("^$")};
    // Reading splits the stored text, and splitting an empty text gives one empty part. An empty
    // list therefore comes back as a list with one empty key, not as an empty list.
    QTest::newRow("empty key list reads as one empty key") << 2 << true << QStringList{} << QString() << true << MatchType::ByKeyList << QStringList{QString()};
    QTest::newRow("exact name") << 3 << true << QStringList{QStringLiteral("ignored")} << QStringLiteral("^$") << false << MatchType::ByExactName
                                << QStringList{};
    QTest::newRow("by name ignores keys") << 1 << false << QStringList{QStringLiteral("ignored")} << QString() << false << MatchType::ByName << QStringList{};
    // An unknown type still enables matching but stores no key and no key-list flag, and that
    // combination reads back as matching by name.
    QTest::newRow("unknown type works like by name") << 7 << true << QStringList{QStringLiteral("x")} << QString() << false << MatchType::ByName
                                                     << QStringList{};
    QTest::newRow("negative type works like by name") << -1 << true << QStringList{QStringLiteral("x")} << QString() << false << MatchType::ByName
                                                      << QStringList{};
    QTest::newRow("disabled") << 0 << false << QStringList{QStringLiteral("x")} << QString() << false << MatchType::Disabled << QStringList{};
}

void CorvaniPayeeTest::setMatchData()
{
    QFETCH(int, type);
    QFETCH(bool, ignoreCase);
    QFETCH(QStringList, keys);
    QFETCH(QString, storedKey);
    QFETCH(bool, usingMatchKey);
    QFETCH(MatchType, readType);
    QFETCH(QStringList, readKeys);

    CorvaniPayee payee;
    payee.setMatchData(static_cast<MatchType>(type), ignoreCase, keys);
    QCOMPARE(payee.matchKey(), storedKey);
    QCOMPARE(payee.isMatchingEnabled(), type != 0);
    QCOMPARE(payee.isUsingMatchKey(), usingMatchKey);
    QCOMPARE(payee.isMatchKeyIgnoreCase(), ignoreCase);

    // Set to the opposite of the expected value, so the check fails if matchData leaves the
    // argument alone.
    bool readIgnoreCase = !ignoreCase;
    QStringList read{QStringLiteral("left over")};
    QCOMPARE(payee.matchData(readIgnoreCase, read), readType);
    QCOMPARE(read, readKeys);
    QCOMPARE(readIgnoreCase, ignoreCase);

    QString readText = QStringLiteral("left over");
    // The text overload returns the same keys joined by line feeds. For the empty key list this
    // joins one empty key and gives an empty text.
    QCOMPARE(payee.matchData(readIgnoreCase, readText), readType);
    QCOMPARE(readText, readKeys.join(lf));

    // Setting a rule replaces everything a previous rule stored.
    CorvaniPayee reused;
    // The first rule differs in type, case flag and key from most rows, so anything left over from
    // it shows in the comparisons below.
    reused.setMatchData(MatchType::ByKeyList, !ignoreCase, QStringList{QStringLiteral("old")});
    reused.setMatchData(static_cast<MatchType>(type), ignoreCase, keys);
    QCOMPARE(reused.matchKey(), storedKey);
    QCOMPARE(reused.isMatchKeyIgnoreCase(), ignoreCase);
    // The disabled row cannot be equal: this payee went through the key-list rule, and disabling
    // keeps that flag, while the other payee never had it set. Equality compares the flag.
    if (type != 0) {
        QCOMPARE(reused, payee);
    }
}

void CorvaniPayeeTest::setMatchDataFromText_data()
{
    // The separator depends on the text: if it contains a line feed it is split into lines,
    // otherwise at semicolons. Blank parts are dropped in both cases.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("storedKey");
    QTest::newRow("lines") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    // Splits into "a", "b", a single space and an empty part; the last two are dropped.
    QTest::newRow("semicolons without line feed") << QStringLiteral("a;b; ;") << QStringLiteral("a\nb");
    // The line feeds win, so "a;b" stays one key. The empty line and the one with two spaces are
    // dropped.
    QTest::newRow("semicolons kept inside lines") << QStringLiteral("a;b\n\n  \nc") << QStringLiteral("a;b\nc");
    QTest::newRow("empty") << QString() << QString();
}

void CorvaniPayeeTest::setMatchDataFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, storedKey);
    CorvaniPayee payee;
    payee.setMatchData(MatchType::ByKeyList, true, text);
    QCOMPARE(payee.matchKey(), storedKey);

    bool ignoreCase = false;
    QString keys;
    QCOMPARE(payee.matchData(ignoreCase, keys), MatchType::ByKeyList);
    // Normalised text is stable: the stored "a;b" and "c" are read line by line again, and the
    // semicolon stays inside its key.
    QCOMPARE(keys, storedKey);
}

void CorvaniPayeeTest::disablingKeepsKeyListFlag()
{
    CorvaniPayee payee;
    payee.setMatchData(MatchType::ByKeyList, true, QStringList{QStringLiteral("a")});
    // Disabling drops the old key, does not store the new one and takes over the case setting. The
    // key-list flag alone remains from the rule before.
    payee.setMatchData(MatchType::Disabled, false, QStringList{QStringLiteral("b")});
    QVERIFY(!payee.isMatchingEnabled());
    QVERIFY(payee.isUsingMatchKey());
    QVERIFY(payee.matchKey().isNull());
    QVERIFY(!payee.isMatchKeyIgnoreCase());

    bool ignoreCase = true;
    QStringList keys;
    // The enabled flag is looked at first. The remaining key-list flag must not make a disabled
    // payee report the key-list rule.
    QCOMPARE(payee.matchData(ignoreCase, keys), MatchType::Disabled);
    QVERIFY(!ignoreCase);
    QVERIFY(keys.isEmpty());

    // Enabling another rule clears the flag again.
    payee.setMatchData(MatchType::ByExactName, true, QStringList{});
    QVERIFY(!payee.isUsingMatchKey());
    QCOMPARE(payee.matchData(ignoreCase, keys), MatchType::ByExactName);
}

void CorvaniPayeeTest::storedKeysReadBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("keys");
    // Set as one key but read as two: without a line feed in the stored text, reading splits at
    // semicolons. A single key that contains a semicolon therefore does not survive the way
    // through the stored form.
    QTest::newRow("one key with semicolon splits") << QStringLiteral("x;y") << QStringList{QStringLiteral("x"), QStringLiteral("y")};
    QTest::newRow("lines keep their semicolons") << QStringLiteral("x;y\nz") << QStringList{QStringLiteral("x;y"), QStringLiteral("z")};
    // Setting a key list drops empty keys, but reading does not. The two neighbouring semicolons
    // and the one at the end give four parts, two of them empty.
    QTest::newRow("empty parts kept") << QStringLiteral("x;;y;") << QStringList{QStringLiteral("x"), QString(), QStringLiteral("y"), QString()};
}

void CorvaniPayeeTest::storedKeysReadBack()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, keys);
    const CorvaniPayee payee = withStoredKeys(stored);
    QCOMPARE(payee.matchKey(), stored);
    bool ignoreCase = false;
    QStringList read;
    QCOMPARE(payee.matchData(ignoreCase, read), MatchType::ByKeyList);
    QCOMPARE(read, keys);
}

void CorvaniPayeeTest::equality_data()
{
    // Names the one field in which the two payees will differ; the test picks its branch by this
    // text, so a misspelt name would change nothing.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("equal");
    QTest::newRow("id") << QStringLiteral("id") << false;
    QTest::newRow("name") << QStringLiteral("name") << false;
    QTest::newRow("address") << QStringLiteral("address") << false;
    QTest::newRow("city") << QStringLiteral("city") << false;
    QTest::newRow("state") << QStringLiteral("state") << false;
    QTest::newRow("postcode") << QStringLiteral("postcode") << false;
    QTest::newRow("telephone") << QStringLiteral("telephone") << false;
    QTest::newRow("email") << QStringLiteral("email") << false;
    QTest::newRow("reference") << QStringLiteral("reference") << false;
    QTest::newRow("default account") << QStringLiteral("defaultAccount") << false;
    QTest::newRow("matching enabled") << QStringLiteral("matchingEnabled") << false;
    QTest::newRow("using match key") << QStringLiteral("usingMatchKey") << false;
    QTest::newRow("ignore case") << QStringLiteral("ignoreCase") << false;
    QTest::newRow("match key") << QStringLiteral("matchKey") << false;
    // Notes and payee identifiers take no part in equality. Code that must notice a change in them
    // cannot rely on comparing payees.
    QTest::newRow("notes") << QStringLiteral("notes") << true;
    QTest::newRow("payee identifiers") << QStringLiteral("identifiers") << true;
    QTest::newRow("null against empty") << QStringLiteral("empty") << true;
}

void CorvaniPayeeTest::equality()
{
    QFETCH(QString, field);
    QFETCH(bool, equal);

    CorvaniPayee base(QStringLiteral("P000001"));
    base.setName(QStringLiteral("Name"));
    base.setEmail(QStringLiteral("a@b.c"));
    base.setMatchData(MatchType::ByKeyList, true, QStringList{QStringLiteral("k")});
    base.addPayeeIdentifier(account(QStringLiteral("1")));

    // Starts as an exact copy, so the single change made below is the only possible cause of a
    // difference.
    CorvaniPayee other(base);
    QCOMPARE(other, base);
    const QString changed = QStringLiteral("changed");
    if (field == QLatin1String("id")) {
        // The id is given at construction, so this builds a new payee with another id and the
        // remaining content of the base.
        other = CorvaniPayee(QStringLiteral("P000002"), base);
    } else if (field == QLatin1String("name")) {
        other.setName(changed);
    } else if (field == QLatin1String("address")) {
        other.setAddress(changed);
    } else if (field == QLatin1String("city")) {
        other.setCity(changed);
    } else if (field == QLatin1String("state")) {
        other.setState(changed);
    } else if (field == QLatin1String("postcode")) {
        other.setPostcode(changed);
    } else if (field == QLatin1String("telephone")) {
        other.setTelephone(changed);
    } else if (field == QLatin1String("email")) {
        other.setEmail(changed);
    } else if (field == QLatin1String("reference")) {
        other.setReference(changed);
    } else if (field == QLatin1String("defaultAccount")) {
        other.setDefaultAccountId(changed);
    } else if (field == QLatin1String("matchingEnabled")) {
        // Both by name; disabling then changes nothing but the enabled flag.
        base.setMatchData(MatchType::ByName, true, QStringList{});
        // Copied again because the rule of the base has just changed; otherwise the payees would
        // also differ in key and key-list flag. The two checks below confirm that only the enabled
        // flag differs.
        other = base;
        other.setMatchData(MatchType::Disabled, true, QStringList{});
        QCOMPARE(other.isUsingMatchKey(), base.isUsingMatchKey());
        QCOMPARE(other.matchKey(), base.matchKey());
    } else if (field == QLatin1String("usingMatchKey")) {
        // An empty key list stores an empty key, equal to the null one.
        base.setMatchData(MatchType::ByName, true, QStringList{});
        // Both payees are enabled, ignore case and have an equal key, which leaves the key-list
        // flag as the one difference.
        other.setMatchData(MatchType::ByKeyList, true, QStringList{});
        QCOMPARE(other.matchKey(), base.matchKey());
    } else if (field == QLatin1String("ignoreCase")) {
        other.setMatchData(MatchType::ByKeyList, false, QStringList{QStringLiteral("k")});
    } else if (field == QLatin1String("matchKey")) {
        other.setMatchData(MatchType::ByKeyList, true, QStringList{QStringLiteral("l")});
    } else if (field == QLatin1String("notes")) {
        other.setNotes(changed);
    } else if (field == QLatin1String("identifiers")) {
        other.resetPayeeIdentifiers();
        other.addPayeeIdentifier(account(QStringLiteral("2")));
    } else if (field == QLatin1String("empty")) {
        base.setCity(QString());
        other.setCity(QStringLiteral(""));
    }
    // Compared in both directions, and the inequality operator separately, because an operator
    // that is wrong on one side would pass a single check.
    QCOMPARE(other == base, equal);
    QCOMPARE(base == other, equal);
    QCOMPARE(other != base, !equal);
}

void CorvaniPayeeTest::order()
{
    CorvaniPayee a;
    a.setName(QStringLiteral("apple"));
    CorvaniPayee b;
    b.setName(QStringLiteral("Banana"));
    // Plain UTF-16 order: upper case first.
    QVERIFY(b < a);
    QVERIFY(!(a < b));
    // A payee is not less than itself, as sorting and ordered containers require of a comparison.
    QVERIFY(!(a < a));
}

void CorvaniPayeeTest::copies()
{
    CorvaniPayee original(QStringLiteral("P000001"));
    original.setName(QStringLiteral("Name"));
    original.setNotes(QStringLiteral("notes"));
    original.addPayeeIdentifier(account(QStringLiteral("1")));

    CorvaniPayee copy(original);
    copy.setName(QStringLiteral("Other"));
    // Replaces the identifier in the copy. The original must still hold account number "1", so the
    // identifiers are not shared between the two.
    copy.modifyPayeeIdentifier(0, account(QStringLiteral("2")));
    QCOMPARE(original.name(), QStringLiteral("Name"));
    QCOMPARE(original.payeeIdentifier(0).dataAs<payeeIdentifiers::nationalAccount>()->accountNumber(), QStringLiteral("1"));

    // Takes everything from the original but the id. Equality ignores notes and identifiers, so
    // these are compared one by one below.
    const CorvaniPayee renamed(QStringLiteral("P000009"), original);
    QCOMPARE(renamed.id(), QStringLiteral("P000009"));
    QCOMPARE(renamed.name(), original.name());
    QCOMPARE(renamed.notes(), original.notes());
    QCOMPARE(renamed.payeeIdentifiers(), original.payeeIdentifiers());
    QVERIFY(renamed != original);
    // Putting the old id back restores equality, which shows that the id was the only compared
    // field that changed.
    QCOMPARE(CorvaniPayee(original.id(), renamed), original);

    CorvaniPayee assigned;
    assigned = original;
    QCOMPARE(assigned, original);
    QCOMPARE(assigned.payeeIdentifierCount(), 1u);
    // Self-assignment must keep the content. The notes are checked because equality would not
    // reveal their loss.
    assigned = assigned;
    QCOMPARE(assigned.notes(), QStringLiteral("notes"));

    // After this line the source of the move is not read again; the original serves for
    // comparison.
    CorvaniPayee moved(std::move(assigned));
    QCOMPARE(moved, original);
    QCOMPARE(moved.payeeIdentifiers(), original.payeeIdentifiers());

    const QVariant variant = QVariant::fromValue(original);
    QCOMPARE(variant.value<CorvaniPayee>(), original);
    // The count is checked because equality alone would not show identifiers lost on the way
    // through the variant.
    QCOMPARE(variant.value<CorvaniPayee>().payeeIdentifierCount(), 1u);
}

void CorvaniPayeeTest::hasReferenceTo()
{
    CorvaniPayee payee(QStringLiteral("P000001"));
    payee.setDefaultAccountId(QStringLiteral("A000007"));
    QVERIFY(payee.hasReferenceTo(QStringLiteral("A000007")));
    // The payee's own id is not a reference to itself; the default account is what counts here.
    QVERIFY(!payee.hasReferenceTo(QStringLiteral("P000001")));
    QVERIFY(!payee.hasReferenceTo(QStringLiteral("A000008")));
    // The call through a reference to the base class must reach the payee's own implementation, so
    // the method has to stay virtual.
    const CorvaniObject &object = payee;
    QVERIFY(object.hasReferenceTo(QStringLiteral("A000007")));
}

// Defines a main function of its own, so this test must be built as a separate program from other
// tests that do the same.
QTEST_GUILESS_MAIN(CorvaniPayeeTest)

#include "corvanipayeetest.moc"
