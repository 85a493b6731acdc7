// The contact search against a real personal-information store: an
// isolated Akonadi server that akonaditest starts on a private session bus,
// with a read-only vCard-directory resource over the contacts in
// contactstore/contacts. The program refuses to run anywhere else, so that
// it never searches a user's own store.

#include "corvanicontact.h"

#include <Akonadi/AgentInstance>
#include <Akonadi/AgentManager>
#include <Akonadi/Collection>
#include <Akonadi/RecursiveItemFetchJob>
#include <KContacts/Addressee>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace
{
// Flattens an answer into a list of strings, so that two answers can be compared and printed in
// one go. The order must match the one in answer(), or equal data would compare as different.
QStringList fields(const ContactData &data)
{
    return {data.email, data.phoneNumber, data.street, data.spare1, data.spare2, data.locality, data.country, data.region, data.postalCode};
}

// Builds the expected list in the order of fields(). The two spare fields have no parameter and
// are expected to be empty. With an address alone, the result is what a search without a match
// gives: the address comes back and the rest is empty.
QStringList answer(const QString &email,
                   const QString &phone = QString(),
                   const QString &street = QString(),
                   const QString &locality = QString(),
                   const QString &country = QString(),
                   const QString &region = QString(),
                   const QString &postalCode = QString())
{
    return {email, phone, street, QString(), QString(), locality, country, region, postalCode};
}

// Searching the whole store, including the resource's first fetch of the
// folder, can take a while on a loaded machine.
constexpr int searchTimeout = 60000;

/// The number of contacts in the store.
int contactCount()
{
    // exec() waits in an event loop of its own. The job deletes itself through the event loop
    // afterwards, so its items can still be read here and nothing has to free it. A failed job
    // gives -1, which no real count can equal.
    auto *const job = new Akonadi::RecursiveItemFetchJob(Akonadi::Collection::root(), QStringList{KContacts::Addressee::mimeType()});
    return job->exec() ? job->items().size() : -1;
}
}

// Sends searches through CorvaniContact and reads the answers from its contactFetched signal.
// initTestCase() must succeed first, because it checks the environment and waits until the
// contacts have arrived; if it fails, Qt Test runs none of the other functions. After that, each
// test makes its own contact object and signal spy, and the contacts in the store are only read.
class CorvaniContactAkonadiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void search_data();
    void search();
    void firstOfTwoContacts();
    void searchesAtOnce();
    void notAnAddressNeedsNoSearch();
};

void CorvaniContactAkonadiTest::initTestCase()
{
    // Set by akonaditest for the programs it runs in its own environment.
    if (qEnvironmentVariableIsEmpty("AKONADI_TESTRUNNER_PID") || !qEnvironmentVariable("XDG_DATA_HOME").contains(QLatin1String("testrunner"))) {
        // Both signs are required, the runner's process id and a data directory that belongs to
        // the test runner. Failing here keeps all the searches below from running.
        QFAIL("Runs only under akonaditest, which provides an isolated store");
    }

    // The vCard-directory resource reads its folder when it is configured,
    // not when it starts: have it read the fixture contacts.
    const Akonadi::AgentInstance::List agents = Akonadi::AgentManager::self()->instances();
    const auto resource = std::find_if(agents.cbegin(), agents.cend(), [](const Akonadi::AgentInstance &agent) {
        return agent.type().identifier() == QLatin1String("akonadi_vcarddir_resource");
    });
    // Without the resource there is nothing to search. QVERIFY leaves the function here, so the
    // end iterator is not dereferenced on the next line.
    QVERIFY(resource != agents.cend());
    Akonadi::AgentInstance agent = *resource;
    agent.reconfigure();
    agent.synchronize();
    // The requests above return before the folder has been read, so the count is polled. A failed
    // fetch counts as -1 and is simply tried again until the time runs out. The 6 is the number of
    // fixture contacts and has to change along with them.
    QTRY_COMPARE_WITH_TIMEOUT(contactCount(), 6, searchTimeout);
}

void CorvaniContactAkonadiTest::search_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("work phone and address") << QStringLiteral("jane@example.org")
                                            << answer(QStringLiteral("jane@example.org"),
                                                      QStringLiteral("+49 30 2222"),
                                                      QStringLiteral("Work Street 2"),
                                                      QStringLiteral("Worktown"),
                                                      QStringLiteral("Workland"),
                                                      QStringLiteral("Work Region"),
                                                      QStringLiteral("22222"));
    QTest::newRow("preferred home before work") << QStringLiteral("paul@example.org")
                                                << answer(QStringLiteral("paul@example.org"),
                                                          QStringLiteral("+49 30 5555"),
                                                          QStringLiteral("Pref Street 5"),
                                                          QStringLiteral("Preftown"),
                                                          QStringLiteral("Prefland"),
                                                          QStringLiteral("Pref Region"),
                                                          QStringLiteral("55555"));
    QTest::newRow("single phone, no address") << QStringLiteral("nora@example.org")
                                              << answer(QStringLiteral("nora@example.org"), QStringLiteral("+49 170 4444"));
    // The expected answer is the same as for an address that nobody has, so a contact whose
    // address differs in letter case does not count as a match.
    QTest::newRow("letter case differs") << QStringLiteral("carla@example.org") << answer(QStringLiteral("carla@example.org"));
    QTest::newRow("nobody has it") << QStringLiteral("nobody@example.org") << answer(QStringLiteral("nobody@example.org"));
}

void CorvaniContactAkonadiTest::search()
{
    QFETCH(QString, email);
    QFETCH(QStringList, expected);

    CorvaniContact contact;
    // The spy has to be connected before the search starts, or an early signal would go unnoticed.
    QSignalSpy fetched(&contact, &CorvaniContact::contactFetched);
    contact.fetchContact(email);
    // The answer must not arrive inside fetchContact() itself. wait() only notices signals sent
    // after it was called, so one sent earlier would make it run into the timeout.
    QCOMPARE(fetched.count(), 0);
    QVERIFY(fetched.wait(searchTimeout));
    QCOMPARE(fetched.count(), 1);
    QCOMPARE(fields(fetched.first().first().value<ContactData>()), expected);
}

void CorvaniContactAkonadiTest::firstOfTwoContacts()
{
    // Two contacts list the address; the answer is one of them whole.
    CorvaniContact contact;
    QSignalSpy fetched(&contact, &CorvaniContact::contactFetched);
    contact.fetchContact(QStringLiteral("tom@example.org"));
    QVERIFY(fetched.wait(searchTimeout));
    // Which of the two contacts the store gives first is not fixed, so both are accepted below.
    const QStringList found = fields(fetched.first().first().value<ContactData>());
    const QStringList first = answer(QStringLiteral("tom@example.org"),
                                     QStringLiteral("+49 30 7001"),
                                     QStringLiteral("First Street 7"),
                                     QStringLiteral("Firsttown"),
                                     QStringLiteral("Firstland"),
                                     QStringLiteral("First Region"),
                                     QStringLiteral("70001"));
    const QStringList second = answer(QStringLiteral("tom@example.org"),
                                      QStringLiteral("+49 30 7002"),
                                      QStringLiteral("Second Street 8"),
                                      QStringLiteral("Secondtown"),
                                      QStringLiteral("Secondland"),
                                      QStringLiteral("Second Region"),
                                      QStringLiteral("70002"));
    // Whole lists are compared, so a mixture such as the first phone number with the second street
    // fails. The message shows the fields that were found.
    QVERIFY2(found == first || found == second, qPrintable(found.join(QLatin1Char('|'))));
}

void CorvaniContactAkonadiTest::searchesAtOnce()
{
    CorvaniContact contact;
    QSignalSpy fetched(&contact, &CorvaniContact::contactFetched);
    contact.fetchContact(QStringLiteral("jane@example.org"));
    // Started while the first search is still open; neither may cancel or replace the other.
    contact.fetchContact(QStringLiteral("nobody@example.org"));
    contact.fetchContact(QStringLiteral("nora@example.org"));
    // wait() would return after the first signal, so the count is polled until all three answers
    // are in.
    QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 3, searchTimeout);

    // Each answer carries its own address, whatever order they finish in.
    QStringList phones;
    for (const QList<QVariant> &arguments : qAsConst(fetched)) {
        const ContactData data = arguments.first().value<ContactData>();
        // Joining address and phone number shows whether an answer was given to the wrong search.
        // For the unknown address the number is empty, so its line ends with the space.
        phones.append(data.email + QLatin1Char(' ') + data.phoneNumber);
    }
    // The searches may finish in any order; sorting makes the comparison independent of it.
    std::sort(phones.begin(), phones.end());
    QCOMPARE(
        phones,
        (QStringList{QStringLiteral("jane@example.org +49 30 2222"), QStringLiteral("nobody@example.org "), QStringLiteral("nora@example.org +49 170 4444")}));
}

void CorvaniContactAkonadiTest::notAnAddressNeedsNoSearch()
{
    CorvaniContact contact;
    QSignalSpy fetched(&contact, &CorvaniContact::contactFetched);
    contact.fetchContact(QStringLiteral("jane.example.org"));
    // Without an @ the answer is sent from within fetchContact(), so it is already there and no
    // wait() is needed.
    QCOMPARE(fetched.count(), 1);
    // The answer is a default ContactData. It does not repeat the text that was passed in, unlike
    // the answer for a proper address that nobody has.
    QCOMPARE(fields(fetched.first().first().value<ContactData>()), fields(ContactData()));
}

QTEST_GUILESS_MAIN(CorvaniContactAkonadiTest)

#include "corvanicontactakonaditest.moc"
