/*
 * Checks the plug-in registry pPlugins, a process-wide object whose maps lead from names to
 * borrowed plug-in pointers. The tests share it, so each has to leave it as found: initTestCase()
 * looks at it before use, and cleanup() checks the data provider map after each test function or
 * row. A FakeDataProvider is entered in that map while it lives, so its scope controls what a
 * lookup can find. Tracked plug-ins and QPointers then show that destroying a map or replacing an
 * entry deletes no plug-in.
 */
#include "pluginregistry.h"
#include "dataproviderplugin.h"
#include "fakedataprovider.h"
#include "importerplugin.h"
#include "storageplugin.h"
#include "stubs.h"
#include "zorvekplugin.h"

#include <QPointer>
#include <QTest>

#include <memory>

class PluginRegistryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void lookupNeverInserts_data();
    void lookupNeverInserts();
    void providerFoundByExactName_data();
    void providerFoundByExactName();
    void fakeProviderAnswersAndRecords();
    void fakeProviderRestoresDisplacedEntry();
    void mapsDoNotOwnPlugins();
};

namespace
{
// The key a FakeDataProvider built without a name registers under; the tests rely on both being
// the same string.
const QString ibanbicdata = QStringLiteral("ibanbicdata");

// Reports its destruction through a bool of the caller, which needs no QObject base and can still
// be read once the object is gone. The two classes below do the same for importers and storage.
class TrackedProvider : public ZorvekPlugin::DataProviderPlugin
{
public:
    explicit TrackedProvider(bool *destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~TrackedProvider() override
    {
        *m_destroyed = true;
    }
    QVariant provideData(const QString &, uint) override
    {
        return {};
    }

private:
    // Borrowed and written to in the destructor, so the bool has to outlive this object.
    bool *m_destroyed;
};

class TrackedImporter : public ZorvekPlugin::ImporterPlugin
{
public:
    explicit TrackedImporter(bool *destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~TrackedImporter() override
    {
        *m_destroyed = true;
    }
    QString formatName() const override
    {
        return {};
    }
    QString formatFilenameFilter() const override
    {
        return {};
    }
    bool isMyFormat(const QString &) const override
    {
        return false;
    }
    bool import(const QString &) override
    {
        return false;
    }
    QString lastError() const override
    {
        return {};
    }

private:
    bool *m_destroyed;
};

class TrackedStorage : public ZorvekPlugin::StoragePlugin
{
public:
    explicit TrackedStorage(bool *destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~TrackedStorage() override
    {
        *m_destroyed = true;
    }
    CorvaniStorageMgr *open(const QUrl &) override
    {
        return nullptr;
    }
    bool save(const QUrl &) override
    {
        return false;
    }
    QString formatName() const override
    {
        return {};
    }
    QString fileExtension() const override
    {
        return {};
    }

private:
    bool *m_destroyed;
};

// Looks the name up the way the given caller style does; none of them may
// change the map.
ZorvekPlugin::DataProviderPlugin *lookUp(const QString &how, const QString &name)
{
    // A const view of the same registry, needed to select the const overloads of find() and
    // operator[]. On a non-const map operator[] would insert a null entry for a missing name.
    const ZorvekPlugin::PluginRegistry &registry = pPlugins;
    if (how == QLatin1String("value")) {
        return pPlugins.dataProviders.value(name);
    }
    if (how == QLatin1String("value with default")) {
        return pPlugins.dataProviders.value(name, nullptr);
    }
    if (how == QLatin1String("find")) {
        const auto it = pPlugins.dataProviders.find(name);
        return it == pPlugins.dataProviders.end() ? nullptr : it.value();
    }
    if (how == QLatin1String("const find")) {
        const auto it = registry.dataProviders.find(name);
        return it == registry.dataProviders.end() ? nullptr : it.value();
    }
    if (how == QLatin1String("contains")) {
        return pPlugins.dataProviders.contains(name) ? pPlugins.dataProviders.value(name) : nullptr;
    }
    if (how == QLatin1String("const operator[]")) {
        // The const overload gives a default-constructed value for a missing key, which for a
        // pointer type is null.
        return registry.dataProviders[name];
    }
    // Taken for any string not matched above, which includes the "dataProvider" row.
    return registry.dataProvider(name);
}
}

void PluginRegistryTest::initTestCase()
{
    // Nothing has registered anything yet: this is the registry at load.
    QVERIFY(pPlugins.standard.isEmpty());
    QVERIFY(pPlugins.online.isEmpty());
    QVERIFY(pPlugins.extended.isEmpty());
    QVERIFY(pPlugins.importer.isEmpty());
    QVERIFY(pPlugins.storage.isEmpty());
    QVERIFY(pPlugins.dataProviders.isEmpty());
    QCOMPARE(pPlugins.dataProvider(ibanbicdata), nullptr);
}

// Runs after each data row too, once the fakes on the test function's stack are destroyed, so a
// leftover entry is reported against the row that caused it.
void PluginRegistryTest::cleanup()
{
    QVERIFY(pPlugins.dataProviders.isEmpty());
}

void PluginRegistryTest::lookupNeverInserts_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("dataProvider()") << QStringLiteral("dataProvider");
    QTest::newRow("value()") << QStringLiteral("value");
    QTest::newRow("value() with default") << QStringLiteral("value with default");
    QTest::newRow("find()") << QStringLiteral("find");
    QTest::newRow("const find()") << QStringLiteral("const find");
    QTest::newRow("contains()") << QStringLiteral("contains");
    QTest::newRow("const operator[]") << QStringLiteral("const operator[]");
}

void PluginRegistryTest::lookupNeverInserts()
{
    QFETCH(QString, how);

    QCOMPARE(lookUp(how, ibanbicdata), nullptr);
    QCOMPARE(lookUp(how, ibanbicdata), nullptr);
    // The lookups would return null even if they inserted, since the new entry would hold null
    // too; this check tells the two apart.
    QVERIFY(pPlugins.dataProviders.isEmpty());

    // With another provider registered, a miss still leaves one entry.
    FakeDataProvider other(QStringLiteral("otherdata"));
    QCOMPARE(lookUp(how, ibanbicdata), nullptr);
    QCOMPARE(pPlugins.dataProviders.keys(), QStringList{QStringLiteral("otherdata")});
    // A hit has to work in the same style, or a lookup that returns null for everything would
    // pass.
    QCOMPARE(lookUp(how, QStringLiteral("otherdata")), &other);
}

void PluginRegistryTest::providerFoundByExactName_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");

    QTest::newRow("exact") << ibanbicdata << true;
    // Names are compared without case folding or trimming, so this row and the ones after it must
    // give null although the provider is registered.
    QTest::newRow("other case") << QStringLiteral("IbanBicData") << false;
    QTest::newRow("trailing blank") << QStringLiteral("ibanbicdata ") << false;
    QTest::newRow("empty") << QString() << false;
}

void PluginRegistryTest::providerFoundByExactName()
{
    QFETCH(QString, asked);
    QFETCH(bool, found);

    FakeDataProvider provider;
    QCOMPARE(pPlugins.dataProvider(asked), found ? &provider : nullptr);
    QCOMPARE(pPlugins.dataProviders.size(), 1);
}

void PluginRegistryTest::fakeProviderAnswersAndRecords()
{
    FakeDataProvider provider;
    provider.setAnswer(IbanBicDataType::BicByIban, QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"));
    // The fallback answers for a type when no answer is set for the exact request. BicAllocated
    // gives 0 for COBADEFFXXX and 1 for NOSUCHBIXXX, while BicByIban has no fallback and gives an
    // invalid QVariant for an unknown IBAN.
    provider.setFallback(IbanBicDataType::BicAllocated, 1);
    provider.setAnswer(IbanBicDataType::BicAllocated, QStringLiteral("COBADEFFXXX"), 0);

    ZorvekPlugin::DataProviderPlugin *const found = pPlugins.dataProvider(ibanbicdata);
    QCOMPARE(found, &provider);

    const uint bicByIban = static_cast<uint>(IbanBicDataType::BicByIban);
    const uint bicAllocated = static_cast<uint>(IbanBicDataType::BicAllocated);
    QCOMPARE(found->provideData(QStringLiteral("DE89370400440532013000"), bicByIban), QVariant(QStringLiteral("COBADEFFXXX")));
    QVERIFY(!found->provideData(QStringLiteral("GB82WEST12345698765432"), bicByIban).isValid());
    QCOMPARE(found->provideData(QStringLiteral("COBADEFFXXX"), bicAllocated).toInt(), 0);
    QCOMPARE(found->provideData(QStringLiteral("NOSUCHBIXXX"), bicAllocated).toInt(), 1);
    QVERIFY(!found->provideData(QString(), 5).isValid());

    // Requests are kept in call order, the two unanswered ones included, so five calls give five
    // entries.
    const QVector<FakeDataProvider::Request> expected{
        {QStringLiteral("DE89370400440532013000"), bicByIban},
        {QStringLiteral("GB82WEST12345698765432"), bicByIban},
        {QStringLiteral("COBADEFFXXX"), bicAllocated},
        {QStringLiteral("NOSUCHBIXXX"), bicAllocated},
        {QString(), 5u},
    };
    QCOMPARE(provider.requests(), expected);
}

void PluginRegistryTest::fakeProviderRestoresDisplacedEntry()
{
    bool destroyed = false;
    TrackedProvider host(&destroyed);
    // Put in before the fake exists, so the fake finds the name taken and has an entry to restore.
    pPlugins.dataProviders.insert(ibanbicdata, &host);
    {
        FakeDataProvider fake;
        QCOMPARE(pPlugins.dataProvider(ibanbicdata), &fake);
    }
    QCOMPARE(pPlugins.dataProvider(ibanbicdata), &host);
    // The map outlives host, which is on the stack, so the entry has to go before the test ends.
    // It also leaves the name free for the next block.
    pPlugins.dataProviders.remove(ibanbicdata);

    {
        FakeDataProvider fake;
    }
    // With nothing displaced the fake takes its key out altogether, rather than leaving it with a
    // null value.
    QVERIFY(pPlugins.dataProviders.isEmpty());
    QVERIFY(!destroyed);
}

void PluginRegistryTest::mapsDoNotOwnPlugins()
{
    bool providerGone = false;
    bool importerGone = false;
    bool storageGone = false;
    auto *plugin = new ZorvekPlugin::Plugin(nullptr, "standard");
    auto *online = new StubOnlinePlugin(nullptr, "online");
    auto *provider = new TrackedProvider(&providerGone);
    auto *importer = new TrackedImporter(&importerGone);
    auto *storage = new TrackedStorage(&storageGone);
    QPointer<QObject> pluginAlive(plugin);
    QPointer<QObject> onlineAlive(online);

    {
        auto registry = std::make_unique<ZorvekPlugin::PluginRegistry>();
        registry->standard.insert(QStringLiteral("standard"), plugin);
        // The same object goes into three maps, so maps that deleted their values would delete it
        // more than once.
        registry->standard.insert(QStringLiteral("online"), online);
        registry->online.insert(QStringLiteral("online"), online);
        registry->extended.insert(QStringLiteral("online"), online);
        registry->importer.insert(QStringLiteral("importer"), importer);
        registry->storage.insert(QStringLiteral("storage"), storage);
        registry->dataProviders.insert(QStringLiteral("provider"), provider);
    }
    QVERIFY(pluginAlive);
    QVERIFY(onlineAlive);
    QVERIFY(!providerGone);
    QVERIFY(!importerGone);
    QVERIFY(!storageGone);

    // Nor does a plug-in take itself out of the process-wide registry.
    pPlugins.standard.insert(QStringLiteral("standard"), plugin);
    delete plugin;
    // contains() compares keys and does not follow the stored pointer, which dangles after the
    // delete.
    QVERIFY(pPlugins.standard.contains(QStringLiteral("standard")));
    // Drops the dangling pointer here, because cleanup() looks at the data providers only.
    pPlugins.standard.clear();

    // No map took ownership, so the test frees them itself, while the bools their destructors
    // write to are still in scope.
    delete online;
    delete provider;
    delete importer;
    delete storage;
}

QTEST_MAIN(PluginRegistryTest)

#include "pluginregistrytest.moc"
