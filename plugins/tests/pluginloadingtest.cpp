/*
 * Loads a test plug-in from disk and asks it for bank data through the registry. initTestCase()
 * finds and creates the one instance that the tests share. createdThroughFactory() enters it in
 * pPlugins, where answersThroughRegistry() and bicModel() look it up, so the slots depend on
 * running in the order of their declaration. cleanupTestCase() empties the registry maps it used
 * before it deletes the plug-in. The assertions on the request numbers are checked at compile
 * time.
 */
#include "dataproviderplugin.h"
#include "ibanbicdatatype.h"
#include "logcatcher.h"
#include "pluginregistry.h"
#include "zorvekplugin.h"

#include <KPluginFactory>
#include <KPluginMetaData>
#include <KToggleAction>
#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

// Provider plug-ins built elsewhere rely on these numbers.
static_assert(static_cast<uint>(IbanBicDataType::IbanLengthByCountry) == 0, "request numbers are fixed");
static_assert(static_cast<uint>(IbanBicDataType::BicByIban) == 3, "request numbers are fixed");
static_assert(static_cast<uint>(IbanBicDataType::InstitutionNameByBic) == 4, "request numbers are fixed");
static_assert(static_cast<uint>(IbanBicDataType::LocalBankCodeByIban) == 6, "request numbers are fixed");
static_assert(static_cast<uint>(IbanBicDataType::BicAllocated) == 7, "request numbers are fixed");
static_assert(static_cast<uint>(IbanBicDataType::BicModel) == 8, "request numbers are fixed");

class PluginLoadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void foundOnDiskWithMetadata();
    void createdThroughFactory();
    void answersThroughRegistry_data();
    void answersThroughRegistry();
    void bicModel();
    void toggleActionsOfLoadedPlugin();

private:
    KPluginMetaData m_metaData;
    // A QPointer turns null if the plug-in is deleted elsewhere, so the delete in
    // cleanupTestCase() cannot hit it twice.
    QPointer<ZorvekPlugin::Plugin> m_plugin;
};

namespace
{
const QString pluginNamespace = QStringLiteral("zorvek_testplugins");
}

void PluginLoadingTest::initTestCase()
{
    // Found the way a host finds its plug-ins: by namespace in the plug-in
    // search path, which ctest points at the build's plug-in folder.
    const QVector<KPluginMetaData> found = KPluginMetaData::findPlugins(pluginNamespace, [](const KPluginMetaData &data) {
        return data.pluginId() == QLatin1String("testbankdata");
    });
    // Exactly one match is required; a failure here makes QtTest skip the test functions, which
    // all need the plug-in or its metadata.
    QCOMPARE(found.size(), 1);
    m_metaData = found.first();

    // This object dies when the function returns and would take its children with it. The plug-in
    // lives on for the other tests only because it is not one of them.
    QObject parent;
    const auto result = KPluginFactory::instantiatePlugin<ZorvekPlugin::Plugin>(m_metaData, &parent);
    QVERIFY2(result.plugin, qPrintable(result.errorString));
    m_plugin = result.plugin;
    // The parent handed to the factory does not own the plug-in.
    QCOMPARE(m_plugin->parent(), nullptr);
}

void PluginLoadingTest::cleanupTestCase()
{
    // The maps hold plain pointers, so they are emptied before the plug-in goes.
    pPlugins.dataProviders.clear();
    pPlugins.standard.clear();
    delete m_plugin;
}

void PluginLoadingTest::foundOnDiskWithMetadata()
{
    const QFileInfo file(m_metaData.fileName());
    QVERIFY(file.isAbsolute());
    // Shows that the plug-in came from the build's folder and not from another place on the search
    // path.
    QCOMPARE(file.absoluteDir(), QDir(QStringLiteral(ZVK_TEST_PLUGIN_DIR)));
    QCOMPARE(m_metaData.name(), QStringLiteral("Test bank data"));
    QCOMPARE(m_metaData.value(QStringLiteral("X-Zorvek-DataProviderName")), QStringLiteral("ibanbicdata"));
}

void PluginLoadingTest::createdThroughFactory()
{
    QVERIFY(m_plugin);
    QCOMPARE(m_plugin->objectName(), QStringLiteral("testbankdata"));
    QVERIFY(m_plugin->inherits("ZorvekPlugin::Plugin"));
    // KXMLGUIClient is not a QObject, so inherits() would not find it; qt_metacast() also answers
    // for such further base classes.
    QVERIFY(m_plugin->qt_metacast("KXMLGUIClient"));

    // The interface's typeinfo is one across the plug-in boundary.
    auto *const provider = dynamic_cast<ZorvekPlugin::DataProviderPlugin *>(m_plugin.data());
    QVERIFY(provider);

    // Entered as a host does, under the name its metadata gives.
    const QString name = m_metaData.value(QStringLiteral("X-Zorvek-DataProviderName"));
    pPlugins.standard.insert(m_metaData.pluginId(), m_plugin);
    // The key is the provider name from the metadata, not the plug-in id used for the standard
    // map.
    pPlugins.dataProviders.insert(name, provider);
    QCOMPARE(pPlugins.dataProvider(QStringLiteral("ibanbicdata")), provider);
}

void PluginLoadingTest::answersThroughRegistry_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariant>("answer");

    // Takes the enum and converts it in one place, since the column holds the plain uint that
    // provideData() expects.
    const auto row = [](const char *name, IbanBicDataType type, const QString &id, const QVariant &answer) {
        QTest::newRow(name) << static_cast<uint>(type) << id << answer;
    };
    // The answer leaves out the first four characters: the German IBAN below has 22, and 22 - 4 =
    // 18.
    row("IBAN length", IbanBicDataType::IbanLengthByCountry, QStringLiteral("DE"), 18);
    row("IBAN length, unknown country", IbanBicDataType::IbanLengthByCountry, QStringLiteral("XX"), QVariant());
    row("BIC by IBAN", IbanBicDataType::BicByIban, QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"));
    row("institution by BIC", IbanBicDataType::InstitutionNameByBic, QStringLiteral("COBADEFFXXX"), QStringLiteral("Test Bank"));
    // The bank code is characters 5 to 12 of the IBAN, right after "DE89".
    row("bank code by IBAN", IbanBicDataType::LocalBankCodeByIban, QStringLiteral("DE89370400440532013000"), QStringLiteral("37040044"));
    row("BIC allocated", IbanBicDataType::BicAllocated, QStringLiteral("COBADEFFXXX"), 0);
    row("BIC not allocated", IbanBicDataType::BicAllocated, QStringLiteral("NOTABICXXXX"), 1);
    // Written without the helper because 5 has no enumerator. An unknown request must give an
    // invalid variant.
    QTest::newRow("unused number") << 5u << QStringLiteral("DE") << QVariant();
}

void PluginLoadingTest::answersThroughRegistry()
{
    QFETCH(uint, type);
    QFETCH(QString, id);
    QFETCH(QVariant, answer);

    ZorvekPlugin::DataProviderPlugin *const provider = pPlugins.dataProvider(QStringLiteral("ibanbicdata"));
    QVERIFY(provider);
    QCOMPARE(provider->provideData(id, type), answer);
}

void PluginLoadingTest::bicModel()
{
    ZorvekPlugin::DataProviderPlugin *const provider = pPlugins.dataProvider(QStringLiteral("ibanbicdata"));
    QVERIFY(provider);
    const QVariant answer = provider->provideData(QString(), static_cast<uint>(IbanBicDataType::BicModel));

    // The variant carries the model as an object pointer. If it held none, value() would give
    // null, the cast would pass that on, and the next check would fail.
    auto *const model = qobject_cast<QAbstractItemModel *>(answer.value<QObject *>());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("COBADEFFXXX"));
    // The display text is the BIC, and the institution's name sits under Qt::UserRole.
    QCOMPARE(model->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("Test Bank"));
}

void PluginLoadingTest::toggleActionsOfLoadedPlugin()
{
    // Set up before the first lookup so that it catches the warnings of both.
    LogCatcher log;
    KToggleAction *const offline = m_plugin->toggleAction(QStringLiteral("testbankdata_offline"));
    QVERIFY(log.entries().isEmpty());
    QCOMPARE(offline->objectName(), QStringLiteral("testbankdata_offline"));

    // For an action that is not a toggle action the caller still gets a usable object, a stand-by
    // with the text "Dummy", together with one warning instead of a null pointer.
    KToggleAction *const dummy = m_plugin->toggleAction(QStringLiteral("testbankdata_refresh"));
    QVERIFY(dummy != offline);
    QCOMPARE(dummy->text(), QStringLiteral("Dummy"));
    QCOMPARE(log.warnings(), QStringList{QStringLiteral("Action 'testbankdata_refresh' is not of type KToggleAction")});
}

QTEST_MAIN(PluginLoadingTest)

#include "pluginloadingtest.moc"
