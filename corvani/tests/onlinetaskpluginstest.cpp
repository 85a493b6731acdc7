// Online task plug-ins found on disk by their metadata: the ids they list,
// prototypes made through their factories (with the keyword their metadata
// names), a duplicate id, ids listed as a string, a factory that makes
// nothing, libraries that are no factory or cannot be loaded, the editors
// they offer, and reading stored tasks. The search path holds the test
// plug-ins only; a stray plug-in lies below the current folder.
//
// The process-wide administration is used throughout; the tests that need
// no online plug-ins run first, before the host's map is handed over.

#include "onlinejobadministration.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "enginefixture.h"
#include "logcatcher.h"
#include "onlinetask.h"
#include "onlinetaskfactory.h"
#include "testonlineplugin.h"
#include "testtasks.h"

#include <KPluginMetaData>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// Outlives the process-wide administration, which keeps its address.
onlineJobAdministration::onlinePluginMap hostPlugins;

// These two ids come from the same plug-in, zvktesttasks, which lists the transfer directly before
// the note. The shared id below is listed by zvktesttasks and zvktestshared alike.
const QString transferId = QStringLiteral("org.zorvek.test.transfer");
const QString noteId = QStringLiteral("org.zorvek.test.note");
const QString sharedId = QStringLiteral("org.zorvek.test.shared");
const QString unavailableIid = QStringLiteral("org.zorvek.onlineTask.unavailableTask");

// Builds the element a stored task is read from. It is never appended to the document, because the
// tests hand it straight to createOnlineTaskByXml.
QDomElement taskElement(QDomDocument &document, const QString &payload)
{
    QDomElement element = document.createElement(QStringLiteral("onlineTask"));
    element.setAttribute(QStringLiteral("payload"), payload);
    return element;
}

// Writes the task into a fresh element and reads the attribute back, so the tests compare what
// would be stored. A task that writes no payload gives an empty string.
QString payloadOf(const onlineTask &task)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("onlineTask"));
    task.writeXML(document, element);
    return element.attribute(QStringLiteral("payload"));
}
}

// Qt Test runs the slots in the order declared here, and that order matters because all of them
// share one administration. Factories survive clearCaches(), so the tests that expect no factory
// at all must come before the first one that creates a task. Once a test has called
// setOnlinePlugins(), the hand-over lasts for the rest of the run; init() can only empty the map.
// New tests belong in the group whose state they need.
class OnlineTaskPluginsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    // Without the host's map.
    void nothingBeforeHandOver();
    void availableTasks();
    void creation_data();
    void creation();
    void readingStoredTasks_data();
    void readingStoredTasks();
    void thousandReadsLoadOnce();
    void editors_data();
    void editors();

    // With the host's map.
    void handOverLoadsEveryTaskPlugin();
    void canSendPluginTasks_data();
    void canSendPluginTasks();
    void clearCachesLoadsAgain();

private:
    onlineJobAdministration *administration() const
    {
        return onlineJobAdministration::instance();
    }
    // Gives an empty string for a plug-in id that the search in initTestCase() did not find.
    QString file(const QString &pluginId) const
    {
        return m_files.value(pluginId);
    }
    /// The task factory made from the plug-in's file, or null.
    QObject *factoryOf(const QString &pluginId) const;
    // Counts the direct children of the administration, whatever their type, so an object left
    // behind by a failed load is counted too.
    int factoryCount() const;

    // The test's own search, for file names and order.
    QMap<QString, QString> m_files;
    // Plug-in ids in the order found. The map above sorts by key and loses that order, yet the
    // order decides which plug-in wins a shared id and how the editors are listed.
    QStringList m_order;
};

void OnlineTaskPluginsTest::initTestCase()
{
    // The search for "zorvek" looks in a subfolder of that name below each library path. The
    // plug-in folder must therefore bear this name, and its parent is what goes into the list.
    // Setting the list replaces the default paths, which keeps installed plug-ins out of the
    // results.
    const QDir pluginFolder(QStringLiteral(ZVK_TEST_TASK_PLUGIN_DIR));
    QCOMPARE(pluginFolder.dirName(), QStringLiteral("zorvek"));
    QCoreApplication::setLibraryPaths({QFileInfo(pluginFolder.absolutePath()).absolutePath()});

    // A plug-in at "zorvek/" below the current folder: the search must pass
    // it by.
    const QDir strayFolder(QStringLiteral(ZVK_TEST_STRAY_PLUGIN_DIR));
    QVERIFY(QDir::setCurrent(QFileInfo(strayFolder.absolutePath()).absolutePath()));
    // Makes sure the stray library really is reachable by this relative path. Without it, the
    // tests that expect the stray to be ignored would pass for the wrong reason.
    QVERIFY(QFileInfo::exists(QStringLiteral("zorvek/zvkteststray.so")));

    const QVector<KPluginMetaData> found = KPluginMetaData::findPlugins(QStringLiteral("zorvek"));
    for (const KPluginMetaData &plugin : found) {
        m_files.insert(plugin.pluginId(), plugin.fileName());
        m_order.append(plugin.pluginId());
    }
    // The keys of a QMap come sorted, so this comparison does not depend on the order in which the
    // file system lists the files. The stray plug-in must not appear among them.
    QCOMPARE(m_files.keys(),
             (QStringList{QStringLiteral("zvktestnotafactory"),
                          QStringLiteral("zvktestplainobject"),
                          QStringLiteral("zvktestshared"),
                          QStringLiteral("zvkteststringids"),
                          QStringLiteral("zvktesttasks"),
                          QStringLiteral("zvktestunloadable")}));
}

void OnlineTaskPluginsTest::init()
{
    // Drops the prototypes made by the test or data row before. The factories stay children of the
    // administration, so later tests compare counts with an earlier value instead of expecting
    // zero.
    administration()->clearCaches();
    // canSendPluginTasks() puts the address of a local plug-in into this map. That plug-in is gone
    // once the row ends, so its entry must not reach the next test.
    hostPlugins.clear();
    // Undoes the locale set by editors(), which would otherwise carry over into later tests.
    QLocale::setDefault(QLocale::c());
}

QObject *OnlineTaskPluginsTest::factoryOf(const QString &pluginId) const
{
    // A factory bears its plug-in's id as object name. Two children of the same name also give
    // null, so loading one file twice shows up as a failure in the callers.
    const QList<QObject *> children = administration()->findChildren<QObject *>(pluginId, Qt::FindDirectChildrenOnly);
    return children.size() == 1 ? children.first() : nullptr;
}

int OnlineTaskPluginsTest::factoryCount() const
{
    // A null name matches children of any name.
    return administration()->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size();
}

void OnlineTaskPluginsTest::nothingBeforeHandOver()
{
    LogCatcher log;
    QVERIFY(!administration()->canSendAnyTask());
    QVERIFY(!administration()->canSendCreditTransfer());
    // Nothing was searched or loaded for these answers.
    QCOMPARE(factoryCount(), 0);
    QVERIFY(log.warnings().isEmpty());
}

void OnlineTaskPluginsTest::availableTasks()
{
    // One plug-in lists the transfer and then the note, so the two stay neighbours wherever the
    // search places that plug-in. The rest of the order may differ between machines, hence the
    // sort before the full comparison.
    QStringList ids = administration()->availableOnlineTasks();
    // In the order of the search, which is the file system's.
    QCOMPARE(ids.indexOf(noteId), ids.indexOf(transferId) + 1);
    ids.sort();
    // The shared id stands here twice because the list keeps duplicates. The id that a plug-in
    // gives as a plain string, org.zorvek.test.stringid, is missing because only lists of ids
    // count.
    QCOMPARE(ids,
             (QStringList{QStringLiteral("org.zorvek.test.notafactory"),
                          QStringLiteral("org.zorvek.test.note"),
                          QStringLiteral("org.zorvek.test.plainobject"),
                          QStringLiteral("org.zorvek.test.shared"),
                          QStringLiteral("org.zorvek.test.shared"),
                          QStringLiteral("org.zorvek.test.transfer"),
                          QStringLiteral("org.zorvek.test.unloadable"),
                          QStringLiteral("org.zorvek.test.unmade")}));
    // The ids come from the metadata alone; asking for them creates no factory.
    QCOMPARE(factoryCount(), 0);
}

void OnlineTaskPluginsTest::creation_data()
{
    QTest::addColumn<QString>("taskId");
    // Holds the id of the plug-in expected to make the task. The test tasks report it as their
    // jobTypeName(), which is how creation() tells the two providers of the shared id apart.
    QTest::addColumn<QString>("origin"); // empty: nothing is made
    QTest::addColumn<QString>("warning");

    // Builds the expected warning, for example "Could not load plugin for online task
    // org.zorvek.test.unloadable, file name ...". The file name comes from the search in
    // initTestCase(), which runs before the data functions.
    const auto failure = [this](const char *text, const QString &id, const QString &pluginId) {
        return QStringLiteral("%1 for online task %2, file name %3.").arg(QLatin1String(text), id, file(pluginId));
    };
    // The first plug-in of the search that lists the id wins.
    const QString sharedOrigin = m_order.indexOf(QStringLiteral("zvktestshared")) < m_order.indexOf(QStringLiteral("zvktesttasks"))
        ? QStringLiteral("zvktestshared")
        : QStringLiteral("zvktesttasks");

    QTest::newRow("credit transfer") << transferId << "zvktesttasks" << QString();
    QTest::newRow("plain task") << noteId << "zvktesttasks" << QString();
    QTest::newRow("listed twice") << sharedId << sharedOrigin
                                  << QStringLiteral(
                                         "Multiple plugins which offer the online task \"org.zorvek.test.shared\" were found. Loading a random one.");
    // A factory that returns nothing is not reported: the caller gets null and the log stays
    // empty. The same holds for the three ids below that no plug-in offers as a list entry.
    QTest::newRow("factory makes nothing") << "org.zorvek.test.unmade" << QString() << QString();
    QTest::newRow("ids given as a string") << "org.zorvek.test.stringid" << QString() << QString();
    QTest::newRow("listed by no plug-in") << "org.zorvek.test.unknown" << QString() << QString();
    QTest::newRow("empty id") << QString() << QString() << QString();
    // The last three rows fail at successive steps: loading the library, getting a plug-in factory
    // from it, and getting an online task factory from that. Each step has its own message.
    QTest::newRow("cannot be loaded") << "org.zorvek.test.unloadable" << QString()
                                      << failure("Could not load plugin", QStringLiteral("org.zorvek.test.unloadable"), QStringLiteral("zvktestunloadable"));
    QTest::newRow("not a factory") << "org.zorvek.test.notafactory" << QString()
                                   << failure("Could not create plugin factory",
                                              QStringLiteral("org.zorvek.test.notafactory"),
                                              QStringLiteral("zvktestnotafactory"));
    QTest::newRow("no task factory") << "org.zorvek.test.plainobject" << QString()
                                     << failure("Could not create online task factory",
                                                QStringLiteral("org.zorvek.test.plainobject"),
                                                QStringLiteral("zvktestplainobject"));
}

void OnlineTaskPluginsTest::creation()
{
    QFETCH(QString, taskId);
    QFETCH(QString, origin);
    QFETCH(QString, warning);

    // An empty column means that no warning is expected, not one warning with empty text.
    const QStringList warnings = warning.isEmpty() ? QStringList() : QStringList{warning};
    LogCatcher log;
    const std::unique_ptr<onlineTask> task(administration()->createOnlineTask(taskId));
    QCOMPARE(log.warnings(), warnings);
    QCOMPARE(bool(task), !origin.isEmpty());
    if (task) {
        QCOMPARE(task->taskIid(), taskId);
        QCOMPARE(task->jobTypeName(), origin);
    }

    // The second request starts with an empty log, so it must report the same warnings again. A
    // problem is not silenced after its first report.
    log.clear();
    const onlineJob job = administration()->createOnlineJob(taskId, QStringLiteral("O000007"));
    QCOMPARE(log.warnings(), warnings);
    // The job keeps the id it was given even when no task could be made and it is null.
    QCOMPARE(job.id(), QStringLiteral("O000007"));
    QCOMPARE(job.isNull(), origin.isEmpty());
    if (!job.isNull()) {
        QCOMPARE(job.constTask()->jobTypeName(), origin);
    }
    QCOMPARE(administration()->canEditOnlineJob(job), !origin.isEmpty());
    // Whatever failed left no object behind.
    QCOMPARE(factoryCount(), int(factoryOf(QStringLiteral("zvktesttasks")) != nullptr) + int(factoryOf(QStringLiteral("zvktestshared")) != nullptr));
}

void OnlineTaskPluginsTest::readingStoredTasks_data()
{
    QTest::addColumn<QString>("taskId");
    QTest::addColumn<bool>("made");

    QTest::newRow("listed id") << noteId << true;
    QTest::newRow("credit transfer") << transferId << true;
    // The id only selects among the plug-ins found; it never names a file.
    QTest::newRow("plug-in below the current folder") << "org.zorvek.test.stray" << false;
    QTest::newRow("path below the current folder") << "zorvek/zvkteststray.so" << false;
    QTest::newRow("relative path") << "../zvk_onlinetask_tests/zorvek/zvktesttasks.so" << false;
    // This path names a library with a working factory. If the id were ever used as a file name,
    // the row would yield a real task and fail.
    QTest::newRow("absolute path") << file(QStringLiteral("zvktesttasks")) << false;
    QTest::newRow("file name") << "zvktesttasks.so" << false;
    QTest::newRow("plug-in id") << "zvktesttasks" << false;
    QTest::newRow("empty id") << QString() << false;
}

void OnlineTaskPluginsTest::readingStoredTasks()
{
    QFETCH(QString, taskId);
    QFETCH(bool, made);

    QDomDocument document;
    QDomElement element = taskElement(document, QStringLiteral("stored text"));
    element.setAttribute(QStringLiteral("iid"), taskId);
    // Earlier tests may already have loaded factories, so the failing rows compare with this count
    // and not with zero.
    const int factories = factoryCount();

    LogCatcher log;
    const std::unique_ptr<onlineTask> task(administration()->createOnlineTaskByXml(taskId, element));
    // Reading always gives a task in these rows, even for an id that is not found; the caller owns
    // it.
    QVERIFY(task);
    if (made) {
        QVERIFY(log.warnings().isEmpty());
        QCOMPARE(task->taskIid(), taskId);
        QCOMPARE(task->jobTypeName(), QStringLiteral("zvktesttasks"));
        QCOMPARE(payloadOf(*task), QStringLiteral("stored text"));
        return;
    }
    QCOMPARE(log.warnings(), QStringList{QStringLiteral("In the file is a onlineTask for which I could not find the plugin ('%1')").arg(taskId)});
    QCOMPARE(task->taskIid(), unavailableIid);
    QCOMPARE(payloadOf(*task), QStringLiteral("stored text"));
    QCOMPARE(factoryCount(), factories);
    QVERIFY(!factoryOf(QStringLiteral("zvkteststray")));
}

void OnlineTaskPluginsTest::thousandReadsLoadOnce()
{
    QDomDocument document;
    const QDomElement element = taskElement(document, QStringLiteral("read"));
    // The first read loads the plug-in and leaves a prototype behind. The counts taken below then
    // describe a settled state that further reads must not change.
    delete administration()->createOnlineTaskByXml(noteId, element);

    QObject *const factory = factoryOf(QStringLiteral("zvktesttasks"));
    QVERIFY(factory);
    QVERIFY(qobject_cast<onlineTaskFactory *>(factory));
    QCOMPARE(factory->property("keyword").toString(), QStringLiteral("tasks"));
    const int factories = factoryCount();
    const int liveTasks = factory->property("liveTasks").toInt();
    // The task just read is already deleted, so the one still alive is the prototype kept by the
    // administration.
    QVERIFY(liveTasks >= 1);

    // Each task dies at the end of its round. If the replaced prototypes were kept, the live count
    // would end 1000 above its starting value.
    for (int i = 0; i < 1000; ++i) {
        const std::unique_ptr<onlineTask> task(administration()->createOnlineTaskByXml(noteId, element));
        QVERIFY(task);
    }
    // One factory per plug-in file, and each new prototype took the place of
    // the one before.
    QCOMPARE(factoryCount(), factories);
    QCOMPARE(factoryOf(QStringLiteral("zvktesttasks")), factory);
    QCOMPARE(factory->property("liveTasks").toInt(), liveTasks);
    QVERIFY(administration()->canEditOnlineJob(onlineJob(administration()->createOnlineTask(noteId))));
}

void OnlineTaskPluginsTest::editors_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("transferEditorName");

    QTest::newRow("untranslated") << "C"
                                  << "Transfer editor";
    QTest::newRow("translated") << "de_DE" << QStringLiteral("Überweisungseditor");
}

void OnlineTaskPluginsTest::editors()
{
    QFETCH(QString, locale);
    QFETCH(QString, transferEditorName);

    // The default locale decides which translation of the editor's name is taken from the
    // metadata.
    QLocale::setDefault(QLocale(locale));
    QStringList offers;
    const QList<onlineEditorOffer> found = administration()->onlineJobEdits();
    for (const onlineEditorOffer &offer : found) {
        // Joining the three fields lets one list comparison check file, keyword, name and order
        // together.
        offers.append(offer.fileName + QLatin1Char('|') + offer.pluginKeyword + QLatin1Char('|') + offer.name);
    }

    // Entries without "OnlineTaskIds" or with null there offer nothing; an
    // empty list of ids is enough. Plug-ins come in the search's order.
    const QString tasks = file(QStringLiteral("zvktesttasks"));
    // Only the transfer editor has a German name; "Empty ids" reads the same in both rows.
    QStringList expected{tasks + QStringLiteral("|transferEditor|") + transferEditorName, tasks + QStringLiteral("|emptyIds|Empty ids")};
    const QString shared = file(QStringLiteral("zvktestshared")) + QStringLiteral("|sharedEditor|Shared editor");
    if (m_order.indexOf(QStringLiteral("zvktestshared")) < m_order.indexOf(QStringLiteral("zvktesttasks"))) {
        expected.prepend(shared);
    } else {
        expected.append(shared);
    }
    QCOMPARE(offers, expected);
}

void OnlineTaskPluginsTest::handOverLoadsEveryTaskPlugin()
{
    // The spies must exist before the hand-over, which announces both answers once even though
    // they are false.
    QSignalSpy any(administration(), &onlineJobAdministration::canSendAnyTaskChanged);
    QSignalSpy transfer(administration(), &onlineJobAdministration::canSendCreditTransferChanged);
    LogCatcher log;
    // No storage manager: nothing can be sent, yet every task plug-in is
    // loaded.
    administration()->setOnlinePlugins(hostPlugins);
    QCOMPARE(any.count(), 1);
    QCOMPARE(any.first().first().toBool(), false);
    QCOMPARE(transfer.count(), 1);
    QCOMPARE(transfer.first().first().toBool(), false);

    // The job holds a task made by the test itself, so only its id matters. The answer tells
    // whether the administration has a prototype for that id.
    const auto editable = [this](const QString &id) {
        return administration()->canEditOnlineJob(onlineJob(new TestTask(id, QStringLiteral("job"))));
    };
    QVERIFY(editable(transferId));
    QVERIFY(editable(noteId));
    QVERIFY(editable(sharedId));
    QVERIFY(!editable(QStringLiteral("org.zorvek.test.unmade")));
    QVERIFY(!editable(QStringLiteral("org.zorvek.test.stringid")));
    QVERIFY(!editable(QStringLiteral("org.zorvek.test.notafactory")));

    // The id listed by two plug-ins is made twice.
    QStringList warnings = log.warnings();
    warnings.sort();
    // Three plug-ins fail with one warning each, and the shared id gives two equal ones, which
    // makes five. Sorting gives them a fixed order, since the search order may vary.
    QCOMPARE(warnings.size(), 5);
    QVERIFY(warnings.at(0).startsWith(QLatin1String("Could not create online task factory for online task org.zorvek.test.plainobject")));
    QVERIFY(warnings.at(1).startsWith(QLatin1String("Could not create plugin factory for online task org.zorvek.test.notafactory")));
    QVERIFY(warnings.at(2).startsWith(QLatin1String("Could not load plugin for online task org.zorvek.test.unloadable")));
    QVERIFY(warnings.at(3).startsWith(QLatin1String("Multiple plugins which offer the online task \"org.zorvek.test.shared\"")));
    QCOMPARE(warnings.at(4), warnings.at(3));
}

void OnlineTaskPluginsTest::canSendPluginTasks_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("any");
    QTest::addColumn<bool>("transfer");

    QTest::newRow("credit transfer of a plug-in") << QStringList{transferId} << true << true;
    QTest::newRow("plain task of a plug-in") << QStringList{noteId} << true << false;
    QTest::newRow("listed but not made") << QStringList{QStringLiteral("org.zorvek.test.unmade")} << false << false;
}

void OnlineTaskPluginsTest::canSendPluginTasks()
{
    QFETCH(QStringList, offered);
    QFETCH(bool, any);
    QFETCH(bool, transfer);

    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    CorvaniAccount account;
    account.setName(QStringLiteral("Giro"));
    account.setAccountType(eCorvani::Account::Type::Checking);
    CorvaniKeyValueContainer settings;
    // The account names the same provider, "bank", as the key under which the plug-in is put into
    // the host's map below.
    settings.setValue(QStringLiteral("provider"), QStringLiteral("bank"));
    account.setOnlineBankingSettings(settings);
    CorvaniAccount parent = engine->asset();
    {
        CorvaniFileTransaction ft;
        engine->addAccount(account, parent);
        ft.commit();
    }

    TestOnlinePlugin bank("bank");
    bank.offeredForAll = offered;
    hostPlugins.insert(QStringLiteral("bank"), &bank);
    // The spies start only after the account is stored, so signals from that step cannot enter the
    // counts.
    QSignalSpy anySpy(administration(), &onlineJobAdministration::canSendAnyTaskChanged);
    QSignalSpy transferSpy(administration(), &onlineJobAdministration::canSendCreditTransferChanged);
    administration()->setOnlinePlugins(hostPlugins);
    // The registration announces a change on its own before the hand-over
    // announces the answers.
    QCOMPARE(anySpy.count(), any ? 2 : 1);
    QCOMPARE(anySpy.last().first().toBool(), any);
    QCOMPARE(transferSpy.count(), transfer ? 2 : 1);
    QCOMPARE(transferSpy.last().first().toBool(), transfer);
    QCOMPARE(administration()->canSendCreditTransfer(), transfer);
}

void OnlineTaskPluginsTest::clearCachesLoadsAgain()
{
    administration()->setOnlinePlugins(hostPlugins);
    QObject *const factory = factoryOf(QStringLiteral("zvktesttasks"));
    QVERIFY(factory);
    // This task comes from the test and not from the plug-in's factory, so it does not count among
    // the factory's live tasks below.
    const onlineJob job(new TestTask(noteId, QStringLiteral("job")));
    QVERIFY(administration()->canEditOnlineJob(job));

    administration()->clearCaches();
    QVERIFY(!administration()->canEditOnlineJob(job));
    // The plug-in's prototypes are gone; its factory stays.
    QCOMPARE(factory->property("liveTasks").toInt(), 0);
    QCOMPARE(factoryOf(QStringLiteral("zvktesttasks")), factory);

    // With the map handed over, this question makes the administration load the prototypes again,
    // although the answer is false because the map is empty. Before the hand-over the same call
    // loads nothing.
    QVERIFY(!administration()->canSendAnyTask());
    QVERIFY(administration()->canEditOnlineJob(job));
    // The same pointer shows that reloading used the existing factory and made no second one.
    QCOMPARE(factoryOf(QStringLiteral("zvktesttasks")), factory);
}

QTEST_GUILESS_MAIN(OnlineTaskPluginsTest)

#include "onlinetaskpluginstest.moc"
