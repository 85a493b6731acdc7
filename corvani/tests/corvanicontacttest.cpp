// The contact lookup without a personal-information store: addresses that
// are answered at once, the rules that pick the phone number and postal
// address from contacts made in memory, the answer to a job that is no
// search, and the owner queries against identity files in test mode.
// The search against a real, isolated store is corvanicontactakonaditest.

#include "corvanicontact.h"
#include "corvanicontact_p.h"

#include <Akonadi/Item>
#include <KContacts/Addressee>
#include <KJob>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Feeds addresses, contacts held in Akonadi items and a hand-called result slot into the lookup
// and compares the ContactData that comes back. The choice tests build their items with
// contactItem() and hand them straight to Corvani::contactDataFromItems(); the signal tests put a
// spy on contactFetched. initTestCase() has to run first, since it fills m_configFolder, into
// which both owner tests put identity files. ownerReadAnew() replaces just emailidentities there,
// so emaildefaults stays as owner() left it. The metatypes let Qt Test keep the phone and address
// lists in data columns.
Q_DECLARE_METATYPE(KContacts::PhoneNumber::List)
Q_DECLARE_METATYPE(KContacts::Address::List)

namespace
{
/// The nine fields in their order, for whole comparisons.
QStringList fields(const ContactData &data)
{
    return {data.email, data.phoneNumber, data.street, data.spare1, data.spare2, data.locality, data.country, data.region, data.postalCode};
}

QStringList onlyEmail(const QString &email)
{
    ContactData data;
    data.email = email;
    return fields(data);
}

KContacts::PhoneNumber phone(int type, const QString &number)
{
    return KContacts::PhoneNumber(number, KContacts::PhoneNumber::Type(type));
}

/// An address whose fields all name @p street, so that a test sees which
/// address every field came from; empty for an empty @p street.
KContacts::Address address(int type, const QString &street)
{
    KContacts::Address result{KContacts::Address::Type(type)};
    // Without a street the address keeps its type but no content, which the row "empty work
    // address" needs.
    if (!street.isEmpty()) {
        result.setStreet(street);
        result.setLocality(street + QStringLiteral(" town"));
        result.setCountry(street + QStringLiteral(" land"));
        result.setRegion(street + QStringLiteral(" region"));
        result.setPostalCode(street + QStringLiteral(" code"));
    }
    return result;
}

Akonadi::Item contactItem(const QStringList &emails, const KContacts::PhoneNumber::List &phones = {}, const KContacts::Address::List &addresses = {})
{
    KContacts::Addressee contact;
    contact.setEmails(emails);
    contact.setPhoneNumbers(phones);
    for (const KContacts::Address &entry : addresses) {
        contact.insertAddress(entry);
    }
    Akonadi::Item item(KContacts::Addressee::mimeType());
    item.setPayload(contact);
    return item;
}

// Must stay the address in the emailidentities test file: owner() expects it as the owner's email,
// and ownerReadAnew() replaces the same text there.
const QString jane = QStringLiteral("jane@example.org");

/// From the test's own source folder: QFINDTESTDATA misses it when the
/// compiler was handed a relative source path from another folder.
QString identityFile(const QString &name)
{
    // The variable must be set when the test runs. Unset, it yields an empty string, and the path
    // becomes "/identity/" plus the name, outside the source folder.
    return QString::fromLocal8Bit(qgetenv("ZVK_TEST_DATA_DIR")) + QStringLiteral("/identity/") + name;
}

// A job of another type than the search. It does not emit a result, so KJob's auto-delete does not
// strike the object that the test keeps on its stack.
class FinishedJob : public KJob
{
public:
    void start() override
    {
    }
};
}

class CorvaniContactTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void notAnAddress_data();
    void notAnAddress();
    void phoneChoice_data();
    void phoneChoice();
    void addressChoice_data();
    void addressChoice();
    void contactChoice_data();
    void contactChoice();
    void answerToJobThatIsNoSearch();
    void owner();
    void ownerReadAnew();

private:
    QString m_configFolder;
};

void CorvaniContactTest::initTestCase()
{
    // Has to come before the folder is asked for. Otherwise writableLocation() names the user's
    // real configuration folder, and owner() would delete and replace the identity files in it.
    QStandardPaths::setTestModeEnabled(true);
    m_configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(QDir().mkpath(m_configFolder));
}

// An address needs text on both sides of the at sign. The two line break rows have that and are
// still turned down, so a break on either side is enough to refuse it.
void CorvaniContactTest::notAnAddress_data()
{
    QTest::addColumn<QString>("email");

    QTest::newRow("empty") << QString();
    QTest::newRow("no at sign") << QStringLiteral("jane.example.org");
    QTest::newRow("at sign first") << QStringLiteral("@example.org");
    QTest::newRow("at sign last") << QStringLiteral("jane@");
    QTest::newRow("only an at sign") << QStringLiteral("@");
    QTest::newRow("line break before the at sign") << QStringLiteral("jane\n@example.org");
    QTest::newRow("line break after the at sign") << QStringLiteral("jane@\nexample.org");
}

void CorvaniContactTest::notAnAddress()
{
    QFETCH(QString, email);

    CorvaniContact contact;
    // The spy must be connected before the call, because the signal is emitted inside it; a later
    // spy would count 0.
    QSignalSpy fetched(&contact, &CorvaniContact::contactFetched);
    contact.fetchContact(email);
    // Answered before the call returns, without a search.
    QCOMPARE(fetched.count(), 1);
    // All nine fields are empty, the email too: a refused address is not handed back, unlike an
    // accepted one without a contact, for which onlyEmail() is expected.
    QCOMPARE(fields(fetched.first().first().value<ContactData>()), fields(ContactData()));
}

// The rows fix the order of choice among entries that have a number: the first with the work or
// preferred bit, then a home number, then the first of any type.
void CorvaniContactTest::phoneChoice_data()
{
    QTest::addColumn<KContacts::PhoneNumber::List>("phones");
    QTest::addColumn<QString>("number");

    using P = KContacts::PhoneNumber;
    QTest::newRow("a single entry of any type") << P::List{phone(P::Fax, QStringLiteral("555"))} << "555";
    QTest::newRow("work after home") << P::List{phone(P::Home, QStringLiteral("111")), phone(P::Work, QStringLiteral("222"))} << "222";
    QTest::newRow("work before home") << P::List{phone(P::Work, QStringLiteral("222")), phone(P::Home, QStringLiteral("111"))} << "222";
    QTest::newRow("fax and cell only") << P::List{phone(P::Fax, QStringLiteral("333")), phone(P::Cell, QStringLiteral("444"))} << "333";
    QTest::newRow("preferred fax after fax") << P::List{phone(P::Fax, QStringLiteral("333")), phone(P::Fax | P::Pref, QStringLiteral("888"))} << "888";
    // Preferred shares a bit with the first value, work or preferred.
    QTest::newRow("preferred home before work") << P::List{phone(P::Home | P::Pref, QStringLiteral("111")), phone(P::Work, QStringLiteral("222"))} << "111";
    // The work entry would win by type but has no number, so it is passed over and home answers
    // with 111.
    QTest::newRow("work without number") << P::List{phone(P::Work, QString()), phone(P::Home, QStringLiteral("111"))} << "111";
    QTest::newRow("home among faxes") << P::List{phone(P::Fax, QStringLiteral("333")), phone(P::Home, QStringLiteral("111"))} << "111";
    QTest::newRow("no numbers at all") << P::List{phone(P::Work, QString()), phone(P::Home, QString())} << "";
    QTest::newRow("no phone") << P::List() << "";
}

void CorvaniContactTest::phoneChoice()
{
    QFETCH(KContacts::PhoneNumber::List, phones);
    QFETCH(QString, number);

    const ContactData data = Corvani::contactDataFromItems({contactItem({jane}, phones)}, jane);
    QCOMPARE(data.phoneNumber, number);
    QCOMPARE(data.email, jane);
}

// Same order of choice as for phone numbers: work or preferred, then home, then the first that is
// there. An address without content does not count, even if it is the work one.
void CorvaniContactTest::addressChoice_data()
{
    QTest::addColumn<KContacts::Address::List>("addresses");
    QTest::addColumn<QString>("street");

    using A = KContacts::Address;
    QTest::newRow("a single address of any type") << A::List{address(A::Parcel, QStringLiteral("Parcel"))} << "Parcel";
    QTest::newRow("work after home") << A::List{address(A::Home, QStringLiteral("Home")), address(A::Work, QStringLiteral("Work"))} << "Work";
    QTest::newRow("preferred home before work") << A::List{address(A::Home | A::Pref, QStringLiteral("Home")), address(A::Work, QStringLiteral("Work"))}
                                                << "Home";
    QTest::newRow("empty work address") << A::List{address(A::Work, QString()), address(A::Home, QStringLiteral("Home"))} << "Home";
    QTest::newRow("postal and parcel only") << A::List{address(A::Postal, QStringLiteral("Postal")), address(A::Parcel, QStringLiteral("Parcel"))} << "Postal";
    QTest::newRow("no address") << A::List() << "";
}

void CorvaniContactTest::addressChoice()
{
    QFETCH(KContacts::Address::List, addresses);
    QFETCH(QString, street);

    const ContactData data = Corvani::contactDataFromItems({contactItem({jane}, {}, addresses)}, jane);
    ContactData expected;
    expected.email = jane;
    if (!street.isEmpty()) {
        // Type 0 will do, as just the text fields are read. For "Work" this gives "Work town",
        // "Work land" and so on, the values the chosen entry was built with.
        const KContacts::Address chosen = address(0, street);
        expected.street = chosen.street();
        expected.locality = chosen.locality();
        expected.country = chosen.country();
        expected.region = chosen.region();
        expected.postalCode = chosen.postalCode();
    }
    QCOMPARE(fields(data), fields(expected));
}

void CorvaniContactTest::contactChoice_data()
{
    QTest::addColumn<Akonadi::Item::List>("items");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("number"); // null: no contact answers

    using P = KContacts::PhoneNumber;
    // The number in the answer tells which contact was picked, so rows with two contacts give them
    // different numbers.
    const auto withPhone = [](const QStringList &emails, const QString &number) {
        return contactItem(emails, {phone(P::Work, number)});
    };
    const Akonadi::Item bare(KContacts::Addressee::mimeType());

    QTest::newRow("the contact with the address") << Akonadi::Item::List{withPhone({QStringLiteral("joe@example.org")}, QStringLiteral("1")),
                                                                         withPhone({jane}, QStringLiteral("2"))}
                                                  << jane << "2";
    QTest::newRow("first of two with the address") << Akonadi::Item::List{withPhone({jane}, QStringLiteral("1")), withPhone({jane}, QStringLiteral("2"))}
                                                   << jane << "1";
    QTest::newRow("another address of the contact") << Akonadi::Item::List{withPhone({QStringLiteral("j.doe@example.com"), jane}, QStringLiteral("3"))} << jane
                                                    << "3";
    QTest::newRow("letter case differs") << Akonadi::Item::List{withPhone({QStringLiteral("Jane@Example.org")}, QStringLiteral("1"))} << jane << QString();
    QTest::newRow("part of an address") << Akonadi::Item::List{withPhone({QStringLiteral("mary.jane@example.org")}, QStringLiteral("1"))} << jane << QString();
    QTest::newRow("item without contact passed over") << Akonadi::Item::List{bare, withPhone({jane}, QStringLiteral("4"))} << jane << "4";
    QTest::newRow("no items") << Akonadi::Item::List() << jane << QString();
}

void CorvaniContactTest::contactChoice()
{
    QFETCH(Akonadi::Item::List, items);
    QFETCH(QString, email);
    QFETCH(QString, number);

    const ContactData data = Corvani::contactDataFromItems(items, email);
    // Tells QString() from "": a row that expects no match must give a null string, or just the
    // email and number would be compared and the other fields go unchecked.
    if (number.isNull()) {
        QCOMPARE(fields(data), onlyEmail(email));
    } else {
        QCOMPARE(data.email, email);
        QCOMPARE(data.phoneNumber, number);
    }
}

void CorvaniContactTest::answerToJobThatIsNoSearch()
{
    CorvaniContact contact;
    QSignalSpy fetched(&contact, &CorvaniContact::contactFetched);
    FinishedJob job;
    job.setProperty("CorvaniContact_email", jane);
    // Called by name, so a renamed slot or changed signature shows up as a failed test, not as a
    // compile error. Both objects are in one thread, so the slot runs before invokeMethod()
    // returns and the count can be checked at once.
    QVERIFY(QMetaObject::invokeMethod(&contact, "searchContactResult", Q_ARG(KJob *, &job)));
    QCOMPARE(fetched.count(), 1);
    QCOMPARE(fields(fetched.first().first().value<ContactData>()), onlyEmail(jane));
}

void CorvaniContactTest::owner()
{
    // Both files as the identity library itself leaves them: with them in
    // place a query writes nothing. (Opened read-only, the library still
    // writes both when "emaildefaults" is missing or incomplete.)
    const QStringList names{QStringLiteral("emailidentities"), QStringLiteral("emaildefaults")};
    // An old, fixed time makes a later write visible, since writing would move the modification
    // time on to now.
    const QDateTime past(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    QList<QByteArray> contents;
    for (const QString &name : names) {
        const QString target = m_configFolder + QLatin1Char('/') + name;
        // QFile::copy() does not overwrite, so files from an earlier run must go first. The result
        // is ignored because on a first run there is nothing to remove.
        QFile::remove(target);
        QVERIFY(QFile::copy(identityFile(name), target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        contents.append(file.readAll());
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }

    const CorvaniContact contact;
    QVERIFY(contact.ownerExists());
    QCOMPARE(contact.ownerEmail(), jane);
    QCOMPARE(contact.ownerFullName(), QStringLiteral("Jane Doe"));

    for (int i = 0; i < names.size(); ++i) {
        QFile file(m_configFolder + QLatin1Char('/') + names.at(i));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents.at(i));
        // Catches a rewrite with the same bytes, which the comparison of contents would let
        // through.
        QCOMPARE(QFileInfo(file).lastModified().toUTC(), past);
    }
}

void CorvaniContactTest::ownerReadAnew()
{
    // Nothing is kept between queries: a changed identity file answers.
    const QString target = m_configFolder + QStringLiteral("/emailidentities");
    QFile source(identityFile(QStringLiteral("emailidentities")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray changed = source.readAll();
    // Name and email both change, so an old value kept for either one fails the test.
    changed.replace("Jane Doe", "Joan Doe").replace("jane@example.org", "joan@example.org");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(changed);
    // Closing flushes the buffer; without it the query could read an empty or partial file.
    file.close();

    const CorvaniContact contact;
    QCOMPARE(contact.ownerFullName(), QStringLiteral("Joan Doe"));
    QCOMPARE(contact.ownerEmail(), QStringLiteral("joan@example.org"));
}

QTEST_GUILESS_MAIN(CorvaniContactTest)

#include "corvanicontacttest.moc"
