/*
 * Checks how plug-ins and host interfaces behave as QObjects and how plug-ins reach the host. Data
 * rows carry a class name as a string; createByKind() turns it into an object and interfaceCase()
 * into functions for one interface, so one test body covers several classes. The record behind
 * pluginInterfaces() is shared by the whole process: interfaceAccessors() fills it, plug-ins read
 * it, and cleanup() empties it after each row. The last tests cover toggleAction(), which gives a
 * shared dummy action and logs a warning when it has no toggle action to return.
 */
#include "hostinterfaces.h"
#include "logcatcher.h"
#include "stubs.h"
#include "zorvekplugin.h"

#include <KActionCollection>
#include <KToggleAction>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <new>

class PluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void pluginHasNoQtParent_data();
    void pluginHasNoQtParent();
    void hostInterfaceKeepsItsParent_data();
    void hostInterfaceKeepsItsParent();
    void metaObjectGlue_data();
    void metaObjectGlue();
    void castsReachTheirBase();
    void interfaceAccessors_data();
    void interfaceAccessors();
    void toggleAction_data();
    void toggleAction();
    void dummyIsSharedAndInert();
};

namespace
{
// The caller owns the result unless it passes a parent that takes the object as a child; then it
// has to release() the pointer, or both would delete it. A string outside the six kinds gives
// null, which the tests dereference without a check, so new rows need a matching branch here.
std::unique_ptr<QObject> createByKind(const QString &kind, QObject *parent, const char *name)
{
    if (kind == QLatin1String("Plugin")) {
        return std::make_unique<ZorvekPlugin::Plugin>(parent, name);
    }
    if (kind == QLatin1String("OnlinePluginExtended")) {
        return std::make_unique<StubOnlinePlugin>(parent, name);
    }
    if (kind == QLatin1String("AppInterface")) {
        return std::make_unique<StubAppInterface>(parent, name);
    }
    if (kind == QLatin1String("ViewInterface")) {
        return std::make_unique<StubViewInterface>(parent, name);
    }
    if (kind == QLatin1String("StatementInterface")) {
        return std::make_unique<StubStatementInterface>(parent, name);
    }
    if (kind == QLatin1String("ImportInterface")) {
        return std::make_unique<StubImportInterface>(parent, name);
    }
    return nullptr;
}

// Calls the accessor of one host interface and gives what it returned.
using Accessor = std::function<QObject *(const ZorvekPlugin::Plugin &)>;

// Three ways to one host interface pointer, with the type reduced to QObject so that the four
// interfaces fit one test. get goes through a plug-in's accessor, while set and read go straight
// to the record.
struct InterfaceCase {
    Accessor get;
    // The object must be of the interface the case was made for, or null: the functions cast down
    // with static_cast, which checks nothing at run time.
    std::function<void(ZorvekPlugin::HostInterfaces &, QObject *)> set;
    std::function<QObject *(const ZorvekPlugin::HostInterfaces &)> read;
};

InterfaceCase interfaceCase(const QString &kind)
{
    using namespace ZorvekPlugin;
    if (kind == QLatin1String("AppInterface")) {
        return {[](const Plugin &p) {
                    return static_cast<QObject *>(p.appInterface());
                },
                [](HostInterfaces &r, QObject *o) {
                    r.appInterface = static_cast<AppInterface *>(o);
                },
                [](const HostInterfaces &r) {
                    return static_cast<QObject *>(r.appInterface);
                }};
    }
    if (kind == QLatin1String("ViewInterface")) {
        return {[](const Plugin &p) {
                    return static_cast<QObject *>(p.viewInterface());
                },
                [](HostInterfaces &r, QObject *o) {
                    r.viewInterface = static_cast<ViewInterface *>(o);
                },
                [](const HostInterfaces &r) {
                    return static_cast<QObject *>(r.viewInterface);
                }};
    }
    if (kind == QLatin1String("StatementInterface")) {
        return {[](const Plugin &p) {
                    return static_cast<QObject *>(p.statementInterface());
                },
                [](HostInterfaces &r, QObject *o) {
                    r.statementInterface = static_cast<StatementInterface *>(o);
                },
                [](const HostInterfaces &r) {
                    return static_cast<QObject *>(r.statementInterface);
                }};
    }
    // Reached for ImportInterface and, unlike in createByKind(), for any unknown string as well.
    return {[](const Plugin &p) {
                return static_cast<QObject *>(p.importInterface());
            },
            [](HostInterfaces &r, QObject *o) {
                r.importInterface = static_cast<ImportInterface *>(o);
            },
            [](const HostInterfaces &r) {
                return static_cast<QObject *>(r.importInterface);
            }};
}

// Only bad_alloc counts as the expected failure; another type of exception passes through to the
// caller, and a normal return gives false.
bool accessorThrowsBadAlloc(const Accessor &get, const ZorvekPlugin::Plugin &plugin)
{
    try {
        get(plugin);
    } catch (const std::bad_alloc &) {
        return true;
    }
    return false;
}
}

void PluginTest::initTestCase()
{
    // Nothing has touched the record yet: this is its state at load.
    const ZorvekPlugin::HostInterfaces &record = ZorvekPlugin::pluginInterfaces();
    QVERIFY(!record.appInterface);
    QVERIFY(!record.viewInterface);
    QVERIFY(!record.statementInterface);
    QVERIFY(!record.importInterface);
    // Compares addresses: a second call has to give the same object, since code that sets a
    // pointer and code that reads it each make their own call.
    QCOMPARE(&ZorvekPlugin::pluginInterfaces(), &record);
}

// Runs after each row, when the objects a test put in the record have been destroyed with its
// locals. Overwriting the record with a default one drops those pointers without following them
// and gives the next row four nulls to start from.
void PluginTest::cleanup()
{
    ZorvekPlugin::pluginInterfaces() = ZorvekPlugin::HostInterfaces();
}

void PluginTest::pluginHasNoQtParent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("name");
    // A flag of its own is needed because constData() of a null QByteArray points to an empty
    // string, so the name column can't express a null pointer.
    QTest::addColumn<bool>("nullName");

    QTest::newRow("plug-in") << QStringLiteral("Plugin") << QByteArray("bankdata") << false;
    QTest::newRow("plug-in without name") << QStringLiteral("Plugin") << QByteArray() << true;
    QTest::newRow("online plug-in") << QStringLiteral("OnlinePluginExtended") << QByteArray("onlinebanking") << false;
    QTest::newRow("online plug-in without name") << QStringLiteral("OnlinePluginExtended") << QByteArray() << true;
}

void PluginTest::pluginHasNoQtParent()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, name);
    QFETCH(bool, nullName);

    auto *parent = new QObject;
    // The unique_ptr can keep the plug-in because the class does not attach itself to the parent
    // it is given; with a real Qt parent the delete below would free it first.
    std::unique_ptr<QObject> plugin = createByKind(kind, parent, nullName ? nullptr : name.constData());
    QPointer<QObject> watch(plugin.get());

    QCOMPARE(plugin->parent(), nullptr);
    QVERIFY(parent->children().isEmpty());
    QCOMPARE(plugin->objectName(), QString::fromLatin1(name));
    QVERIFY(plugin->objectName().isEmpty() == nullName);

    delete parent;
    QVERIFY(watch); // its creator, not a Qt parent, deletes it
}

void PluginTest::hostInterfaceKeepsItsParent_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("app") << QStringLiteral("AppInterface");
    QTest::newRow("view") << QStringLiteral("ViewInterface");
    QTest::newRow("statement") << QStringLiteral("StatementInterface");
    QTest::newRow("import") << QStringLiteral("ImportInterface");
}

void PluginTest::hostInterfaceKeepsItsParent()
{
    QFETCH(QString, kind);

    auto *parent = new QObject;
    // The parent owns the child here, so the unique_ptr gives it up; the QPointer only watches and
    // turns null when the parent deletes it.
    QPointer<QObject> child(createByKind(kind, parent, "host").release());
    QCOMPARE(child->parent(), parent);
    QCOMPARE(child->objectName(), QStringLiteral("host"));

    std::unique_ptr<QObject> unnamed = createByKind(kind, nullptr, nullptr);
    QCOMPARE(unnamed->parent(), nullptr);
    QVERIFY(unnamed->objectName().isEmpty());

    delete parent;
    QVERIFY(!child);
}

void PluginTest::metaObjectGlue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("className");
    // Expected signatures in index order, without QObject's own. They have to be in Qt's
    // normalized form: no const reference, no space after a comma, and "> >" for nested templates.
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<QStringList>("casts");

    const QStringList pluginSlots{QStringLiteral("plug()"), QStringLiteral("unplug()"), QStringLiteral("configurationChanged()")};

    QTest::newRow("Plugin") << QStringLiteral("Plugin") << QStringLiteral("ZorvekPlugin::Plugin") << pluginSlots
                            << QStringList{QStringLiteral("ZorvekPlugin::Plugin"), QStringLiteral("KXMLGUIClient")};
    // Methods of a base class have lower indexes, so the three slots of Plugin come before the
    // class's own three. OnlinePlugin is listed without a namespace because that is the string
    // qt_metacast() answers to.
    QTest::newRow("OnlinePluginExtended") << QStringLiteral("OnlinePluginExtended") << QStringLiteral("ZorvekPlugin::OnlinePluginExtended")
                                          << pluginSlots
            + QStringList{QStringLiteral("jobAvailable(QString,QString)"),
                          QStringLiteral("jobAvailable(QString,QStringList)"),
                          QStringLiteral("jobUnavailable(QString,QString)")}
                                          << QStringList{QStringLiteral("ZorvekPlugin::OnlinePluginExtended"),
                                                         QStringLiteral("OnlinePlugin"),
                                                         QStringLiteral("ZorvekPlugin::Plugin"),
                                                         QStringLiteral("KXMLGUIClient")};
    QTest::newRow("AppInterface") << QStringLiteral("AppInterface") << QStringLiteral("ZorvekPlugin::AppInterface")
                                  << QStringList{QStringLiteral("zvkFilePlugin(uint)")} << QStringList{QStringLiteral("ZorvekPlugin::AppInterface")};
    QTest::newRow("ViewInterface") << QStringLiteral("ViewInterface") << QStringLiteral("ZorvekPlugin::ViewInterface")
                                   << QStringList{QStringLiteral("accountSelected(CorvaniAccount)"),
                                                  QStringLiteral("transactionsSelected(ZorvekRegister::SelectedTransactions)"),
                                                  QStringLiteral("accountReconciled(CorvaniAccount,QDate,CorvaniMoney,CorvaniMoney,"
                                                                 "QList<QPair<CorvaniTransaction,CorvaniSplit> >)"),
                                                  QStringLiteral("viewStateChanged(bool)")}
                                   << QStringList{QStringLiteral("ZorvekPlugin::ViewInterface")};
    // An empty method list means the class adds no signal, slot or invokable method to those of
    // QObject.
    QTest::newRow("StatementInterface") << QStringLiteral("StatementInterface") << QStringLiteral("ZorvekPlugin::StatementInterface") << QStringList()
                                        << QStringList{QStringLiteral("ZorvekPlugin::StatementInterface")};
    QTest::newRow("ImportInterface") << QStringLiteral("ImportInterface") << QStringLiteral("ZorvekPlugin::ImportInterface") << QStringList()
                                     << QStringList{QStringLiteral("ZorvekPlugin::ImportInterface")};
}

void PluginTest::metaObjectGlue()
{
    QFETCH(QString, kind);
    QFETCH(QString, className);
    QFETCH(QStringList, methods);
    QFETCH(QStringList, casts);

    std::unique_ptr<QObject> object = createByKind(kind, nullptr, "glue");
    // The stubs add no meta-object of their own.
    const QMetaObject *meta = object->metaObject();
    QCOMPARE(QString::fromLatin1(meta->className()), className);

    QStringList found;
    // Starting at QObject's count leaves out the methods inherited from it, such as destroyed()
    // and deleteLater().
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        found.append(QString::fromLatin1(meta->method(i).methodSignature()));
    }
    QCOMPARE(found, methods);

    for (const QString &name : qAsConst(casts)) {
        QVERIFY2(object->qt_metacast(name.toLatin1().constData()), qPrintable(name));
    }
    // Guards the loop above: a qt_metacast() that accepted every name would pass it.
    QVERIFY(!object->qt_metacast("ZorvekPlugin::NoSuchClass"));
}

void PluginTest::castsReachTheirBase()
{
    StubOnlinePlugin plugin(nullptr, "online");
    // With several bases, a base can lie at another address than the whole object. qt_metacast()
    // returns void *, so it has to do that adjustment itself; with an unadjusted pointer the
    // caller would read the wrong part of the object. static_cast gives the right address to
    // compare with.
    QCOMPARE(plugin.qt_metacast("KXMLGUIClient"), static_cast<void *>(static_cast<KXMLGUIClient *>(&plugin)));
    QCOMPARE(plugin.qt_metacast("OnlinePlugin"), static_cast<void *>(static_cast<ZorvekPlugin::OnlinePlugin *>(&plugin)));
    // If both addresses were equal, the comparison above could not tell an adjusted pointer from
    // an unadjusted one.
    QVERIFY(static_cast<void *>(static_cast<ZorvekPlugin::OnlinePlugin *>(&plugin)) != static_cast<void *>(&plugin));

    QObject *asObject = &plugin;
    QCOMPARE(qobject_cast<ZorvekPlugin::Plugin *>(asObject), &plugin);
    QCOMPARE(qobject_cast<ZorvekPlugin::OnlinePluginExtended *>(asObject), &plugin);

    ZorvekPlugin::Plugin base(nullptr, "base");
    QCOMPARE(base.qt_metacast("KXMLGUIClient"), static_cast<void *>(static_cast<KXMLGUIClient *>(&base)));
    QCOMPARE(qobject_cast<ZorvekPlugin::OnlinePluginExtended *>(static_cast<QObject *>(&base)), nullptr);
}

void PluginTest::interfaceAccessors_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("app") << QStringLiteral("AppInterface");
    QTest::newRow("view") << QStringLiteral("ViewInterface");
    QTest::newRow("statement") << QStringLiteral("StatementInterface");
    QTest::newRow("import") << QStringLiteral("ImportInterface");
}

void PluginTest::interfaceAccessors()
{
    QFETCH(QString, kind);
    const InterfaceCase c = interfaceCase(kind);
    // A reference, so that set() changes the process-wide record the accessors read and not a
    // copy.
    ZorvekPlugin::HostInterfaces &record = ZorvekPlugin::pluginInterfaces();
    const ZorvekPlugin::Plugin plugin(nullptr, "client");

    QVERIFY(accessorThrowsBadAlloc(c.get, plugin));
    QCOMPARE(c.read(record), nullptr);

    // The other three being set does not help this one.
    std::unique_ptr<QObject> others[] = {createByKind(QStringLiteral("AppInterface"), nullptr, "a"),
                                         createByKind(QStringLiteral("ViewInterface"), nullptr, "v"),
                                         createByKind(QStringLiteral("StatementInterface"), nullptr, "s"),
                                         createByKind(QStringLiteral("ImportInterface"), nullptr, "i")};
    // Has to list the kinds in the order of others, since one index picks from both and set()
    // casts without a check.
    const QStringList kinds{QStringLiteral("AppInterface"),
                            QStringLiteral("ViewInterface"),
                            QStringLiteral("StatementInterface"),
                            QStringLiteral("ImportInterface")};
    for (int i = 0; i < kinds.size(); ++i) {
        // For "ViewInterface" this fills in the objects at 0, 2 and 3 and leaves the view pointer
        // null.
        if (kinds.at(i) != kind) {
            interfaceCase(kinds.at(i)).set(record, others[i].get());
        }
    }
    QVERIFY(accessorThrowsBadAlloc(c.get, plugin));

    std::unique_ptr<QObject> mine = createByKind(kind, nullptr, "mine");
    c.set(record, mine.get());
    QCOMPARE(c.get(plugin), mine.get());

    // Every plug-in reads the same record.
    StubOnlinePlugin other(nullptr, "other");
    QCOMPARE(c.get(other), mine.get());

    // Throwing again after the reset shows that the plug-in reads the record on each call and
    // keeps no pointer from the earlier success.
    c.set(record, nullptr);
    QVERIFY(accessorThrowsBadAlloc(c.get, plugin));
}

void PluginTest::toggleAction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedWarning");
    QTest::addColumn<bool>("expectDummy");

    QTest::newRow("missing") << QStringLiteral("nosuchaction") << QStringLiteral("Action with name 'nosuchaction' not found!") << true;
    QTest::newRow("empty name") << QString() << QStringLiteral("Action with name '' not found!") << true;
    QTest::newRow("missing, non-ASCII") << QStringLiteral("überweisung") << QStringLiteral("Action with name 'überweisung' not found!") << true;
    // An action that exists but has the wrong type gets its own message, and the caller still gets
    // the dummy.
    QTest::newRow("plain action") << QStringLiteral("plain") << QStringLiteral("Action 'plain' is not of type KToggleAction") << true;
    QTest::newRow("toggle action") << QStringLiteral("toggle") << QString() << false;
    QTest::newRow("toggle action, other case") << QStringLiteral("Toggle") << QStringLiteral("Action with name 'Toggle' not found!") << true;
}

void PluginTest::toggleAction()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedWarning);
    QFETCH(bool, expectDummy);

    const ZorvekPlugin::Plugin plugin(nullptr, "actions");
    // addAction() with only a name makes a plain QAction, for the case where the name is found but
    // the type does not fit.
    plugin.actionCollection()->addAction(QStringLiteral("plain"));
    KToggleAction *const toggle = plugin.actionCollection()->add<KToggleAction>(QStringLiteral("toggle"));

    // Created after the set-up, so only what is logged from toggleAction() on is counted.
    LogCatcher log;
    KToggleAction *const result = plugin.toggleAction(name);

    // Even a missing name gives a usable action, so callers need no null check.
    QVERIFY(result);
    if (expectDummy) {
        QVERIFY(result != toggle);
        QCOMPARE(result->text(), QStringLiteral("Dummy"));
        QCOMPARE(result->parent(), nullptr);
    } else {
        QCOMPARE(result, toggle);
    }

    // Exactly the one warning, and nothing else.
    QCOMPARE(log.entries().size(), expectedWarning.isEmpty() ? 0 : 1);
    if (!expectedWarning.isEmpty()) {
        QCOMPARE(log.warnings(), QStringList{expectedWarning});
    }
}

void PluginTest::dummyIsSharedAndInert()
{
    auto first = std::make_unique<ZorvekPlugin::Plugin>(nullptr, "first");
    StubOnlinePlugin second(nullptr, "second");
    KToggleAction *const real = second.actionCollection()->add<KToggleAction>(QStringLiteral("real"));

    LogCatcher log;
    QPointer<KToggleAction> dummy = first->toggleAction(QStringLiteral("missing"));
    // Two plug-ins of different classes get the same object, although each misses a different
    // name.
    QCOMPARE(second.toggleAction(QStringLiteral("also missing")), dummy.data());
    // Each miss logs again, also when the dummy already exists.
    QCOMPARE(log.warnings().size(), 2);

    // Flips whatever state is there, since the dummy may have been created by an earlier test and
    // keeps its state between calls. The real action stays unchecked, as new ones start.
    dummy->setChecked(!dummy->isChecked());
    QVERIFY(!real->isChecked());
    QCOMPARE(second.toggleAction(QStringLiteral("real")), real);

    // Not owned by the plug-in that first asked for it.
    first.reset();
    QVERIFY(dummy);
    QCOMPARE(second.toggleAction(QStringLiteral("missing")), dummy.data());
}

QTEST_MAIN(PluginTest)

#include "plugintest.moc"
