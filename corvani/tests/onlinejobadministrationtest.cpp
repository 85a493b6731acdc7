// The online-job administration with the host's online plug-ins and with
// prototypes and converters registered directly; the plug-in search path
// holds no task plug-in (those are tested in onlinetaskpluginstest).
// The process-wide instance is used throughout: init() empties its
// registries and the host's map.

#include "onlinejobadministration.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "enginefixture.h"
#include "exceptionmessage.h"
#include "ionlinetasksettings.h"
#include "logcatcher.h"
#include "testonlineplugin.h"
#include "testtasks.h"
#include "unavailabletask.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Grade = onlineTaskConverter::convertType;
// Lets the meta-type system, and so QVariant, carry the enum. The macro specialises a Qt template
// and therefore has to stand at global scope, ahead of the unnamed namespace. The data tables
// below still pass grades as plain int.
Q_DECLARE_METATYPE(onlineTaskConverter::convertType)

namespace
{
// Outlives the process-wide administration, which keeps its address.
onlineJobAdministration::onlinePluginMap hostPlugins;

// The ids double as a switch: makeTask() looks for the word "transfer" in them. Both transfer ids
// contain it and noteId must not, or the tests that need a task other than a credit transfer would
// lose it.
const QString transferId = QStringLiteral("org.zorvek.test.transfer");
const QString transfer2Id = QStringLiteral("org.zorvek.test.transfer2");
const QString noteId = QStringLiteral("org.zorvek.test.note");

// Returns a new object that the caller has to place. The tests give it to registerOnlineTask() or
// to an onlineJob, and both take ownership, which cleanup() confirms by counting the live tasks.
onlineTask *makeTask(const QString &id)
{
    if (id.contains(QLatin1String("transfer"))) {
        return new TestTransfer(id, QStringLiteral("test"));
    }
    return new TestTask(id, QStringLiteral("test"));
}

/// Accounts with and without online mapping behind the engine.
class Accounts : public EngineFixture
{
public:
    Accounts()
    {
        setBaseCurrency(QStringLiteral("EUR"));
    }
    // Stores a checking account below the asset account and returns its id. The id is read only
    // after addAccount(), because the local object has none before the engine fills it in. With an
    // empty provider no online settings are written at all, which gives the tests their account
    // without mapping.
    QString add(const QString &name, const QString &provider)
    {
        CorvaniAccount account;
        account.setName(name);
        account.setAccountType(eCorvani::Account::Type::Checking);
        if (!provider.isEmpty()) {
            CorvaniKeyValueContainer settings;
            settings.setValue(QStringLiteral("provider"), provider);
            account.setOnlineBankingSettings(settings);
        }
        CorvaniAccount parent = engine()->asset();
        CorvaniFileTransaction ft;
        engine()->addAccount(account, parent);
        ft.commit();
        return account.id();
    }
};

/// Records which converter was tried, in order, in a shared list.
class TestConverter : public onlineTaskConverter
{
public:
    // The log is borrowed, not owned. It has to be alive whenever convertTask() runs, so a test
    // must not ask for a conversion with a converter whose list has gone out of scope.
    TestConverter(const QString &name, const QStringList &from, const QString &to, Grade grade, bool produces, QStringList *log)
        : m_name(name)
        , m_from(from)
        , m_to(to)
        , m_grade(grade)
        , m_produces(produces)
        , m_log(log)
    {
        ++live;
    }
    // Usually runs from cleanup(), when the list behind m_log, a local of the finished test, is
    // already gone. It must therefore not write to the log.
    ~TestConverter() override
    {
        --live;
    }
    // Number of converters constructed and not yet destroyed. The administration owns registered
    // converters, so after clearCaches() the count has to be back at 0; anything else means one
    // was leaked or deleted twice.
    static int live;

    QStringList convertsFrom() const override
    {
        return m_from;
    }
    QString convertsTo() const override
    {
        return m_to;
    }
    // Answers with the fixed grade and its own name, and with a task only if m_produces is set.
    // Grade and text are written even when the result is null, so that tests can see what a
    // fruitless attempt leaves behind. The task returned belongs to the caller.
    onlineTask *convertTask(const onlineTask &source, Grade &convertResult, QString &userInformation) const override
    {
        // Has to come before the two assignments: the entry shows the grade and text as they came
        // in, not as they go out. Converter "t0", asked about a note with grade 0 and no text,
        // logs "t0:org.zorvek.test.note:0:".
        m_log->append(m_name + QLatin1Char(':') + source.taskIid() + QLatin1Char(':') + QString::number(convertResult) + QLatin1Char(':') + userInformation);
        convertResult = m_grade;
        userInformation = m_name;
        return m_produces ? new TestTask(m_to, m_name) : nullptr;
    }

private:
    QString m_name;
    QStringList m_from;
    QString m_to;
    Grade m_grade;
    bool m_produces;
    QStringList *m_log;
};
int TestConverter::live = 0;

// Adds nothing to the interface. Only the identity of the object matters: pluginOfAccount() checks
// that the very pointer stored in the plug-in comes back.
class TestSettings : public IonlineTaskSettings
{
};
}

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each function and each data row. The order counts here because the administration is
// shared: once handOverAnnounces() has called setOnlinePlugins(), init() can empty the host's map
// but cannot bring back the state in which no map was handed over.
class OnlineJobAdministrationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Before the host hands over its plug-ins; keep these first.
    void instance();
    void nothingBeforeHandOver();
    void unknownAccountPassesEngineException();

    void handOverAnnounces();
    void canSend_data();
    void canSend();
    void registrationAnnouncesChanges();
    void registrationReplacesPrototype();
    void announcementsAndProperties();
    void support_data();
    void support();
    void pluginOfAccount_data();
    void pluginOfAccount();
    void creationWithoutTaskPlugin();
    void convert();
    void convertBest_data();
    void convertBest();
    void clearCachesDeletesEverything();

private:
    onlineJobAdministration *administration() const
    {
        return onlineJobAdministration::instance();
    }

    // A member rather than a local of initTestCase(), since QTemporaryDir removes its folder when
    // destroyed and the library path has to stay valid for the whole run.
    QTemporaryDir m_emptyPluginFolder;
};

void OnlineJobAdministrationTest::initTestCase()
{
    QVERIFY(m_emptyPluginFolder.isValid());
    // Replaces the whole search path instead of adding to it. Plug-ins installed on the machine
    // would otherwise be found, and creationWithoutTaskPlugin() would depend on where it runs.
    QCoreApplication::setLibraryPaths({m_emptyPluginFolder.path()});
}

// The administration works on hostPlugins itself, not on a copy, so emptying the map here also
// empties it for the administration without another hand-over.
void OnlineJobAdministrationTest::init()
{
    administration()->clearCaches();
    hostPlugins.clear();
}

// Runs after the locals of the test are destroyed, so tasks held by its jobs are gone and a count
// above 0 points to a task that was not released. The map may still hold addresses of plug-ins
// that were such locals and has to be emptied before anything is looked up again. The comparisons
// come last because a failing QCOMPARE leaves the function at once, which would skip the clearing.
void OnlineJobAdministrationTest::cleanup()
{
    administration()->clearCaches();
    hostPlugins.clear();
    QCOMPARE(TestTask::live(), 0);
    QCOMPARE(TestConverter::live, 0);
}

void OnlineJobAdministrationTest::instance()
{
    onlineJobAdministration *const administration = onlineJobAdministration::instance();
    QVERIFY(administration);
    QCOMPARE(onlineJobAdministration::instance(), administration);
    QVERIFY(!administration->parent());
    QCOMPARE(QString::fromLatin1(administration->metaObject()->className()), QStringLiteral("onlineJobAdministration"));
}

// A mapped account and a registered credit transfer are both present, so the map is the one thing
// lacking. Every question then has to answer false or null instead of failing, and registering a
// task has to work without a map too.
void OnlineJobAdministrationTest::nothingBeforeHandOver()
{
    Accounts accounts;
    const QString account = accounts.add(QStringLiteral("Giro"), QStringLiteral("bank"));
    administration()->registerOnlineTask(makeTask(transferId));

    QVERIFY(!administration()->canSendAnyTask());
    QVERIFY(!administration()->canSendCreditTransfer());
    QVERIFY(!administration()->isJobSupported(account, transferId));
    QVERIFY(!administration()->isJobSupported(account, QStringList{transferId}));
    QVERIFY(!administration()->isAnyJobSupported(account));
    QVERIFY(!administration()->getOnlinePlugin(account));
    QVERIFY(administration()->taskSettings(transferId, account).isNull());
    // An empty account id needs no lookup: the engine gives an empty account.
    QVERIFY(!administration()->getOnlinePlugin(QString()));
}

void OnlineJobAdministrationTest::unknownAccountPassesEngineException()
{
    {
        // The inner block limits the lifetime of the fixture. Its end detaches the storage, which
        // the second half of the test relies on to get a different message.
        Accounts accounts;
        QCOMPARE(ZvkTest::failure([this] {
                     administration()->taskSettings(transferId, QStringLiteral("A000404"));
                 }),
                 QStringLiteral("Unknown account id 'A000404'"));
    }
    // Without a storage manager no account can be found.
    QCOMPARE(ZvkTest::failure([this] {
                 administration()->getOnlinePlugin(QStringLiteral("A000001"));
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
}

// Shows that the hand-over announces both answers each time, even if they are the same as before,
// and that the same map may be handed over again.
void OnlineJobAdministrationTest::handOverAnnounces()
{
    TestOnlinePlugin bank("bank");
    bank.offeredForAll = QStringList{transferId};
    hostPlugins.insert(QStringLiteral("bank"), &bank);

    QSignalSpy any(administration(), &onlineJobAdministration::canSendAnyTaskChanged);
    QSignalSpy transfer(administration(), &onlineJobAdministration::canSendCreditTransferChanged);
    // Adds no signal: without storage the answer is false before and after. The single
    // announcement counted below therefore comes from setOnlinePlugins() alone.
    administration()->registerOnlineTask(makeTask(transferId));
    // Nothing can be sent without a storage manager, whatever is offered.
    administration()->setOnlinePlugins(hostPlugins);
    QCOMPARE(any.count(), 1);
    QCOMPARE(any.first().first().toBool(), false);
    QCOMPARE(transfer.count(), 1);
    QCOMPARE(transfer.first().first().toBool(), false);

    Accounts accounts;
    // A new account is not announced by itself. The count goes from 1 to 2 only through the second
    // hand-over, which now finds storage, a mapped account and an offered, registered task.
    accounts.add(QStringLiteral("Giro"), QStringLiteral("bank"));
    administration()->setOnlinePlugins(hostPlugins);
    QCOMPARE(any.count(), 2);
    QCOMPARE(any.last().first().toBool(), true);
    QCOMPARE(transfer.count(), 2);
    QCOMPARE(transfer.last().first().toBool(), true);
}

// A kind of task counts as sendable if it is registered and a plug-in offers it for a mapped
// account. Each row takes away or changes one of these conditions and leaves the others met.
void OnlineJobAdministrationTest::canSend_data()
{
    QTest::addColumn<bool>("storage");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("bankPlugin");
    QTest::addColumn<bool>("nullEntry");
    QTest::addColumn<bool>("any");
    QTest::addColumn<bool>("transfer");

    const QStringList transfer{transferId};
    const QStringList note{noteId};
    const QStringList none;

    QTest::newRow("credit transfer") << true << "bank" << transfer << transfer << true << false << true << true;
    QTest::newRow("no storage") << false << "bank" << transfer << transfer << true << false << false << false;
    QTest::newRow("empty plug-in map") << true << "bank" << transfer << transfer << false << false << false << false;
    QTest::newRow("only unregistered ids offered") << true << "bank" << transfer << note << true << false << false << false;
    // The plug-in offers both kinds, but only the note is registered. The two lists share noteId
    // alone, so some task can be sent while a credit transfer cannot.
    QTest::newRow("no credit transfer registered") << true << "bank" << note << (note + transfer) << true << false << true << false;
    QTest::newRow("nothing registered") << true << "bank" << none << transfer << true << false << false << false;
    // The empty provider makes add() leave out the online settings, so neither of the two accounts
    // is mapped and the plug-in's offer has no effect.
    QTest::newRow("no account with online mapping") << true << "" << transfer << transfer << true << false << false << false;
    // Every plug-in is asked about every mapped account, whatever provider
    // the account names.
    QTest::newRow("provider plays no part") << true << "otherbank" << transfer << transfer << true << false << true << true;
    QTest::newRow("null entry skipped") << true << "bank" << transfer << transfer << true << true << true << true;
    QTest::newRow("null entry alone") << true << "bank" << transfer << transfer << false << true << false << false;
}

void OnlineJobAdministrationTest::canSend()
{
    QFETCH(bool, storage);
    QFETCH(QString, provider);
    QFETCH(QStringList, registered);
    QFETCH(QStringList, offered);
    QFETCH(bool, bankPlugin);
    QFETCH(bool, nullEntry);
    QFETCH(bool, any);
    QFETCH(bool, transfer);

    // Held by pointer so that rows without storage create no fixture at all, while in the other
    // rows it stays attached until the function ends.
    std::unique_ptr<Accounts> accounts;
    if (storage) {
        accounts = std::make_unique<Accounts>();
        // An account without mapping is always stored beside the other one. It must neither add to
        // the answer nor keep the mapped account from being considered.
        accounts->add(QStringLiteral("Cash"), QString());
        accounts->add(QStringLiteral("Giro"), provider);
    }
    TestOnlinePlugin bank("bank");
    bank.offeredForAll = offered;
    if (bankPlugin) {
        hostPlugins.insert(QStringLiteral("bank"), &bank);
    }
    if (nullEntry) {
        // Sorted before "bank": walked first.
        hostPlugins.insert(QStringLiteral("aaa"), nullptr);
    }
    administration()->setOnlinePlugins(hostPlugins);
    // Tasks are registered after the hand-over here and before it in handOverAnnounces(); the
    // answers have to come out right in either order.
    for (const QString &id : qAsConst(registered)) {
        administration()->registerOnlineTask(makeTask(id));
    }

    QCOMPARE(administration()->canSendAnyTask(), any);
    QCOMPARE(administration()->canSendCreditTransfer(), transfer);
    // The same answers once more through Qt's property system, the way user interface code bound
    // by name would read them.
    QCOMPARE(administration()->property("canSendAnyTask").toBool(), any);
    QCOMPARE(administration()->property("canSendCreditTransfer").toBool(), transfer);
}

// Unlike a hand-over, a registration emits a signal only if it changes the answer. The spies are
// created after setOnlinePlugins() so that its announcements are not counted.
void OnlineJobAdministrationTest::registrationAnnouncesChanges()
{
    Accounts accounts;
    accounts.add(QStringLiteral("Giro"), QStringLiteral("bank"));
    TestOnlinePlugin bank("bank");
    bank.offeredForAll = QStringList{transferId, transfer2Id};
    hostPlugins.insert(QStringLiteral("bank"), &bank);
    administration()->setOnlinePlugins(hostPlugins);

    QSignalSpy any(administration(), &onlineJobAdministration::canSendAnyTaskChanged);
    QSignalSpy transfer(administration(), &onlineJobAdministration::canSendCreditTransferChanged);

    administration()->registerOnlineTask(nullptr);
    // The plug-in offers only the two transfer kinds. A registered note is therefore not sendable,
    // and both answers stay false. The null pointer on the line before has to be ignored.
    administration()->registerOnlineTask(makeTask(noteId));
    QCOMPARE(any.count(), 0);
    QCOMPARE(transfer.count(), 0);

    administration()->registerOnlineTask(makeTask(transferId));
    QCOMPARE(any.count(), 1);
    QCOMPARE(any.first().first().toBool(), true);
    QCOMPARE(transfer.count(), 1);
    QCOMPARE(transfer.first().first().toBool(), true);

    // A second sendable credit-transfer kind changes neither answer.
    administration()->registerOnlineTask(makeTask(transfer2Id));
    QCOMPARE(any.count(), 1);
    QCOMPARE(transfer.count(), 1);

    // Converters are no news either.
    QStringList log;
    // Ownership passes to the administration, which keeps the converter beyond the life of the
    // local log. That works because nothing converts between here and the clearing in cleanup().
    administration()->registerOnlineTaskConverter(new TestConverter(QStringLiteral("c"), {noteId}, transferId, Grade::conversionLossless, true, &log));
    administration()->registerOnlineTaskConverter(nullptr);
    QCOMPARE(any.count(), 1);
    QCOMPARE(transfer.count(), 1);
}

// Uses the number of live tasks to show that the registry holds one prototype for each id and
// deletes the one it replaces.
void OnlineJobAdministrationTest::registrationReplacesPrototype()
{
    auto *const first = new TestTask(noteId, QStringLiteral("first"));
    administration()->registerOnlineTask(first);
    QCOMPARE(TestTask::live(), 1);
    // The same object again is no replacement.
    administration()->registerOnlineTask(first);
    // A count of 0 here would mean that the object had been deleted as its own predecessor,
    // leaving the registry with a dangling pointer.
    QCOMPARE(TestTask::live(), 1);

    administration()->registerOnlineTask(new TestTask(noteId, QStringLiteral("second")));
    QCOMPARE(TestTask::live(), 1);
    // The job carries a third task object that was never registered. The answer depends on whether
    // its kind has a prototype, not on which object it is. The temporary job deletes its task at
    // the end of the statement.
    QVERIFY(administration()->canEditOnlineJob(onlineJob(new TestTask(noteId, QStringLiteral("job")))));
}

void OnlineJobAdministrationTest::announcementsAndProperties()
{
    Accounts accounts;
    accounts.add(QStringLiteral("Giro"), QStringLiteral("bank"));
    TestOnlinePlugin bank("bank");
    bank.offeredForAll = QStringList{noteId, transferId};
    hostPlugins.insert(QStringLiteral("bank"), &bank);
    administration()->setOnlinePlugins(hostPlugins);
    administration()->registerOnlineTask(makeTask(noteId));

    const QMetaObject *const meta = administration()->metaObject();
    const QMetaProperty anyProperty = meta->property(meta->indexOfProperty("canSendAnyTask"));
    QVERIFY(anyProperty.isReadable() && !anyProperty.isWritable());
    QCOMPARE(QByteArray(anyProperty.notifySignal().name()), QByteArrayLiteral("canSendAnyTaskChanged"));
    const QMetaProperty transferProperty = meta->property(meta->indexOfProperty("canSendCreditTransfer"));
    QCOMPARE(QByteArray(transferProperty.notifySignal().name()), QByteArrayLiteral("canSendCreditTransferChanged"));

    QSignalSpy any(administration(), &onlineJobAdministration::canSendAnyTaskChanged);
    QSignalSpy transfer(administration(), &onlineJobAdministration::canSendCreditTransferChanged);
    // Announced whether changed or not, through the call and the slot.
    administration()->updateActions();
    // Called by name, so this fails if the method is no longer known to the meta-object system.
    // Together with updateActions() it makes two announcements of each signal.
    QVERIFY(QMetaObject::invokeMethod(administration(), "updateOnlineTaskProperties"));
    QCOMPARE(any.count(), 2);
    QCOMPARE(transfer.count(), 2);
    for (int i = 0; i < 2; ++i) {
        // Both kinds are offered but only the note is registered, so the announcements have to
        // carry true for any task and false for the credit transfer.
        QCOMPARE(any.at(i).first().toBool(), true);
        QCOMPARE(transfer.at(i).first().toBool(), false);
    }
    // The type in Q_ARG is matched as text against the parameter in the declaration, so both have
    // to be spelled alike. This registration turns the credit transfer answer to true, which
    // brings the third signal.
    QVERIFY(QMetaObject::invokeMethod(administration(), "registerOnlineTask", Q_ARG(onlineTask *, makeTask(transferId))));
    QCOMPARE(transfer.count(), 3);
    QCOMPARE(transfer.last().first().toBool(), true);
}

// The column "calls" is how often the plug-in is asked for its supported tasks by
// isJobSupported(): once for each id tried, up to the first hit. For the list of note and transfer
// the note misses and the transfer hits, which makes 2.
void OnlineJobAdministrationTest::support_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("taskIds");
    QTest::addColumn<bool>("jobSupported");
    QTest::addColumn<bool>("anySupported");
    QTest::addColumn<int>("calls");

    const QString giro = QStringLiteral("A000001");
    const QString cash = QStringLiteral("A000002");
    QTest::newRow("offered id") << giro << QStringList{transferId} << true << true << 1;
    QTest::newRow("second id of the list") << giro << QStringList{noteId, transferId} << true << true << 2;
    QTest::newRow("ids not offered") << giro << QStringList{noteId} << false << true << 1;
    QTest::newRow("empty id list") << giro << QStringList() << false << true << 0;
    QTest::newRow("account without tasks") << cash << QStringList{transferId} << false << false << 1;
    QTest::newRow("empty account id") << QString() << QStringList() << false << false << 0;
}

void OnlineJobAdministrationTest::support()
{
    QFETCH(QString, account);
    QFETCH(QStringList, taskIds);
    QFETCH(bool, jobSupported);
    QFETCH(bool, anySupported);
    QFETCH(int, calls);

    // Neither question needs a storage manager or a registered task.
    TestOnlinePlugin bank("bank");
    // The offer is tied to this one id in the plug-in itself. "A000002" has no entry, which makes
    // it the account without tasks although neither account is stored anywhere.
    bank.offered.insert(QStringLiteral("A000001"), {transferId});
    hostPlugins.insert(QStringLiteral("bank"), &bank);
    hostPlugins.insert(QStringLiteral("broken"), nullptr);
    administration()->setOnlinePlugins(hostPlugins);

    // The hand-over works out the two answers it announces and might ask the plug-in on the way.
    // Counting starts afresh so that only the next call is measured.
    bank.supportedCalls = 0;
    QCOMPARE(administration()->isJobSupported(account, taskIds), jobSupported);
    QCOMPARE(bank.supportedCalls, calls);
    if (taskIds.size() == 1) {
        // The overload for a single id has to agree with the one for lists. It runs after the
        // count was compared, and the counter is reset again before the next question.
        QCOMPARE(administration()->isJobSupported(account, taskIds.first()), jobSupported);
    }
    bank.supportedCalls = 0;
    QCOMPARE(administration()->isAnyJobSupported(account), anySupported);
    // One look at the list of supported tasks settles whether there is any. An empty account id is
    // turned down before a plug-in is asked.
    QCOMPARE(bank.supportedCalls, account.isEmpty() ? 0 : 1);
}

// The provider is put into lower case for the lookup, the keys of the map are not. "Bank" thus
// finds the key "bank", while a plug-in entered as "Bank" is out of reach even for an account
// naming it exactly so.
void OnlineJobAdministrationTest::pluginOfAccount_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("mapKey");
    QTest::addColumn<bool>("found");

    QTest::newRow("same name") << "bank"
                               << "bank" << true;
    QTest::newRow("provider in capitals") << "Bank"
                                          << "bank" << true;
    QTest::newRow("map key in capitals") << "Bank"
                                         << "Bank" << false;
    QTest::newRow("other provider") << "otherbank"
                                    << "bank" << false;
    QTest::newRow("no provider") << ""
                                 << "bank" << false;
    // The test always adds a null entry under "broken". The provider does match a key here, yet
    // the result has to be null, just as with no match.
    QTest::newRow("null entry") << "broken"
                                << "bank" << false;
}

void OnlineJobAdministrationTest::pluginOfAccount()
{
    QFETCH(QString, provider);
    QFETCH(QString, mapKey);
    QFETCH(bool, found);

    Accounts accounts;
    const QString account = accounts.add(QStringLiteral("Giro"), provider);
    TestOnlinePlugin bank("bank");
    auto settings = QSharedPointer<TestSettings>::create();
    bank.settings.insert(transferId, settings);
    hostPlugins.insert(mapKey, &bank);
    hostPlugins.insert(QStringLiteral("broken"), nullptr);
    administration()->setOnlinePlugins(hostPlugins);
    // Taken before the lookups. For "otherbank" the map holds "bank" and "broken", 2 entries; a
    // lookup through the operator[] of a Qt map would add a third with a null plug-in.
    const int entries = hostPlugins.size();

    QCOMPARE(administration()->getOnlinePlugin(account), found ? static_cast<ZorvekPlugin::OnlinePluginExtended *>(&bank) : nullptr);
    const QSharedPointer<IonlineTaskSettings> answer = administration()->taskSettings(transferId, account);
    QCOMPARE(answer, found ? settings.staticCast<IonlineTaskSettings>() : QSharedPointer<IonlineTaskSettings>());
    // The plug-in notes the accounts for which settings were requested. Exactly one request has to
    // arrive with the unchanged account id, and none if the provider leads to no plug-in.
    QCOMPARE(bank.settingsAccounts, found ? QStringList{account} : QStringList());
    if (found) {
        // The plug-in holds settings for the transfer only; its null answer for another kind is
        // passed on as it is.
        QVERIFY(administration()->taskSettings(noteId, account).isNull());
    }
    // Lookups enter nothing into the host's map.
    QCOMPARE(hostPlugins.size(), entries);
}

void OnlineJobAdministrationTest::creationWithoutTaskPlugin()
{
    // A registered prototype is not enough: creation asks the plug-ins.
    administration()->registerOnlineTask(makeTask(noteId));
    LogCatcher log;
    QVERIFY(!administration()->createOnlineTask(noteId));
    // The job is null because no task could be made, yet it keeps the id asked for. A caller must
    // therefore test isNull() and not the id.
    const onlineJob job = administration()->createOnlineJob(noteId, QStringLiteral("O000007"));
    QCOMPARE(job.id(), QStringLiteral("O000007"));
    QVERIFY(job.isNull());
    // Creation by id fails silently. The warning checked further down belongs to reading from XML,
    // where a task already in a file would otherwise vanish unnoticed.
    QVERIFY(log.entries().isEmpty());

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("onlineTask"));
    element.setAttribute(QStringLiteral("iid"), QStringLiteral("org.example.missing"));
    element.setAttribute(QStringLiteral("payload"), QStringLiteral("kept"));
    const std::unique_ptr<onlineTask> task(administration()->createOnlineTaskByXml(QStringLiteral("org.example.missing"), element));
    QVERIFY(task);
    // The placeholder reports an id of its own instead of the missing one, so code that looks at
    // taskIid() does not take it for the real task.
    QCOMPARE(task->taskIid(), QStringLiteral("org.zorvek.onlineTask.unavailableTask"));
    QCOMPARE(log.warnings(), QStringList{QStringLiteral("In the file is a onlineTask for which I could not find the plugin ('org.example.missing')")});

    // Writing into a fresh document shows that the attributes come from the placeholder and not
    // from the element read before. Both the payload and the missing task's own id return, so
    // saving a file without the plug-in keeps the task.
    QDomDocument written;
    QDomElement out = written.createElement(QStringLiteral("onlineTask"));
    task->writeXML(written, out);
    QCOMPARE(out.attribute(QStringLiteral("payload")), QStringLiteral("kept"));
    QCOMPARE(out.attribute(QStringLiteral("iid")), QStringLiteral("org.example.missing"));
}

// Follows one conversion past converters that do not fit. Of the four registered, "elsewhere" has
// another target, "other source" does not take notes and "fails" makes no task, which leaves
// "oldest".
void OnlineJobAdministrationTest::convert()
{
    const QString target = QStringLiteral("org.zorvek.test.target");
    QStringList log;
    administration()->registerOnlineTaskConverter(new TestConverter(QStringLiteral("oldest"), {noteId}, target, Grade::conversionLossless, true, &log));
    administration()->registerOnlineTaskConverter(
        new TestConverter(QStringLiteral("other source"), {transferId}, target, Grade::conversionLossless, true, &log));
    administration()->registerOnlineTaskConverter(
        new TestConverter(QStringLiteral("fails"), {transferId, noteId}, target, Grade::conversionLossyMinor, false, &log));
    administration()->registerOnlineTaskConverter(new TestConverter(QStringLiteral("elsewhere"), {noteId}, transferId, Grade::conversionLossless, true, &log));

    const onlineJob job(new TestTask(noteId, QStringLiteral("job")), QStringLiteral("O000001"));
    QVERIFY(!administration()->canConvert(noteId, target));
    QVERIFY(!administration()->canConvert(noteId, QStringList{target}));

    // Starting values that can be recognised in the log: "fails" receives grade 1 and "before",
    // then leaves its grade 2 and its name, which is what "oldest" receives.
    Grade grade = Grade::conversionLossyMajor;
    QString information = QStringLiteral("before");
    const onlineJob converted = administration()->convert(job, target, grade, information, QStringLiteral("O000002"));
    // Newest first; a converter for another source kind is passed over, one
    // that makes nothing hands on, with the grade and text it left.
    QCOMPARE(log, (QStringList{QStringLiteral("fails:org.zorvek.test.note:1:before"), QStringLiteral("oldest:org.zorvek.test.note:2:fails")}));
    QCOMPARE(grade, Grade::conversionLossless);
    QCOMPARE(information, QStringLiteral("oldest"));
    QCOMPARE(converted.id(), QStringLiteral("O000002"));
    QCOMPARE(converted.taskIid(), target);
    // A TestConverter passes its own name to the task it makes, so this tells which converter the
    // result came from.
    QCOMPARE(converted.constTask()->jobTypeName(), QStringLiteral("oldest"));

    log.clear();
    // Without a converter for the target the result is wholly empty. Unlike with
    // createOnlineJob(), even the id passed in is dropped.
    const onlineJob none = administration()->convert(job, QStringLiteral("org.zorvek.test.unknown"), grade, information, QStringLiteral("O000003"));
    QVERIFY(none.isNull());
    QVERIFY(none.id().isEmpty());
    QVERIFY(log.isEmpty());
}

void OnlineJobAdministrationTest::convertBest_data()
{
    QTest::addColumn<QList<int>>("grades"); // per target; negative: the grade without a task
    QTest::addColumn<int>("tried");
    QTest::addColumn<int>("bestGrade");
    QTest::addColumn<QString>("bestTarget"); // empty: an empty job

    QTest::newRow("no targets") << QList<int>() << 0 << 0 << QString();
    // t0 gives grade 1 and t1 gives 3, the best there is, so t2 is not asked and two attempts are
    // logged.
    QTest::newRow("lossless ends the search") << QList<int>{1, 3, 2} << 2 << 3 << QStringLiteral("t1");
    // A later target has to be strictly better to win. The second grade 2 does not replace the
    // first, and t0 remains.
    QTest::newRow("first of equal grades") << QList<int>{2, 2} << 2 << 2 << QStringLiteral("t0");
    QTest::newRow("highest grade") << QList<int>{1, 2} << 2 << 2 << QStringLiteral("t1");
    QTest::newRow("impossible everywhere") << QList<int>{0, 0} << 2 << 0 << QString();
    // The grade alone decides. t1 reports 2 without a task and beats the usable grade 1 of t0, so
    // the outcome is grade 2 with an empty job.
    QTest::newRow("higher grade without task") << QList<int>{1, -2} << 2 << 2 << QString();
}

void OnlineJobAdministrationTest::convertBest()
{
    QFETCH(QList<int>, grades);
    QFETCH(int, tried);
    QFETCH(int, bestGrade);
    QFETCH(QString, bestTarget);

    QStringList log;
    QStringList targets;
    for (int i = 0; i < grades.size(); ++i) {
        const QString target = QStringLiteral("t%1").arg(i);
        targets.append(target);
        const int grade = grades.at(i);
        // One converter for each target, named like it, so that log and text tell the target. The
        // sign is split off here: -2 becomes grade 2 and no task, and 0 gives no task either.
        administration()->registerOnlineTaskConverter(new TestConverter(target, {noteId}, target, static_cast<Grade>(qAbs(grade)), grade > 0, &log));
    }

    const onlineJob job(new TestTask(noteId, QStringLiteral("job")), QStringLiteral("O000001"));
    // Grade and text start with leftovers that must show up neither in the log nor in the result.
    // With no targets at all the grade still has to end as 0 and the text as empty.
    Grade grade = Grade::conversionLossyMinor;
    QString information = QStringLiteral("stale");
    const onlineJob best = administration()->convertBest(job, targets, grade, information);

    // Each target starts from grade 0 and an empty text.
    QCOMPARE(log.size(), tried);
    for (const QString &line : qAsConst(log)) {
        QVERIFY2(line.endsWith(QLatin1String(":0:")), qPrintable(line));
    }
    QCOMPARE(static_cast<int>(grade), bestGrade);
    if (bestTarget.isEmpty()) {
        QVERIFY(best.isNull());
        // Two kinds of rows end with an empty job. At grade 0 nothing was better than the starting
        // point, so the converters' texts are dropped; in the row with grades 1 and -2 the text of
        // the winning t1 is kept.
        QCOMPARE(information, bestGrade == 0 ? QString() : QStringLiteral("t1"));
    } else {
        QCOMPARE(best.taskIid(), bestTarget);
        // The converted job takes over the id of its source, whereas convert() is told the id to
        // use.
        QCOMPARE(best.id(), QStringLiteral("O000001"));
        QCOMPARE(information, bestTarget);
    }
}

// Three tasks exist before the clearing: two prototypes and the one owned by the job. Afterwards
// only the last may be left, and what depended on the registries has to answer as if nothing had
// been registered.
void OnlineJobAdministrationTest::clearCachesDeletesEverything()
{
    QStringList log;
    administration()->registerOnlineTask(makeTask(noteId));
    administration()->registerOnlineTask(makeTask(transferId));
    administration()->registerOnlineTaskConverter(new TestConverter(QStringLiteral("c"), {noteId}, transferId, Grade::conversionLossless, true, &log));
    const onlineJob job(makeTask(noteId));
    QVERIFY(administration()->canEditOnlineJob(job));
    QVERIFY(!administration()->canEditOnlineJob(onlineJob()));

    QSignalSpy any(administration(), &onlineJobAdministration::canSendAnyTaskChanged);
    administration()->clearCaches();
    // Clearing is silent. Whoever shows the answers has to be told separately, for instance
    // through updateActions().
    QCOMPARE(any.count(), 0);
    // The job's own task is the one left.
    QCOMPARE(TestTask::live(), 1);
    QCOMPARE(TestConverter::live, 0);
    QVERIFY(!administration()->canEditOnlineJob(job));
    Grade grade;
    QString information;
    QVERIFY(administration()->convert(job, transferId, grade, information, QString()).isNull());
}

// Supplies main() with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(OnlineJobAdministrationTest)

#include "onlinejobadministrationtest.moc"
