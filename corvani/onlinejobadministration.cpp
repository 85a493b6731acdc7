/*
 * Finds the online-task plug-ins, keeps one prototype task per type id and tells which tasks the
 * accounts can send. A request for a task goes from the plug-in index to the plug-in's factory,
 * whose product is registered as the prototype; callers get a clone of it or a task it reads from
 * XML. canSendAnyTask() and canSendCreditTransfer() match the registered ids against what the
 * host's online plug-ins support, so setOnlinePlugins() has to come before they can answer yes.
 * clearCaches() deletes prototypes and converters but keeps the factories.
 */
#include "onlinejobadministration.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "credittransfer.h"
#include "ionlinetasksettings.h"
#include "onlinepluginextended.h"
#include "onlinetask.h"
#include "onlinetaskfactory.h"
#include "unavailabletask.h"

#include <KJsonUtils>
#include <KPluginFactory>
#include <KPluginMetaData>

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPluginLoader>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QVector>

namespace
{
// Relative to the library paths, below which findPlugins() looks for this folder.
const QString pluginFolder = QStringLiteral("zorvek");

/// "Zorvek" / "OnlineTask" of a plug-in's metadata; undefined when absent.
QJsonValue onlineTaskMetaData(const KPluginMetaData &plugin)
{
    // A missing "Zorvek" gives an undefined value whose toObject() is empty, so the chain ends in
    // undefined and needs no checks between.
    return plugin.rawData().value(QLatin1String("Zorvek")).toObject().value(QLatin1String("OnlineTask"));
}

bool isPresent(const QJsonValue &value)
{
    // A key written as JSON null counts as absent too.
    return !value.isNull() && !value.isUndefined();
}

// KF5 hands a keyword to a factory only through wrappers deprecated since
// 5.89, which call this protected virtual; it is called here directly.
class FactoryCall : public KPluginFactory
{
public:
    static QObject *make(KPluginFactory *factory, QObject *parent, const QString &keyword)
    {
        // Naming the member through FactoryCall is what grants access to a protected function. The
        // type is spelled out to select one overload, and as it points to a member of
        // KPluginFactory, the call works on any factory and still reaches that factory's override.
        QObject *(KPluginFactory::*const create)(const char *, QWidget *, QObject *, const QVariantList &, const QString &) = &FactoryCall::create;
        // Asks for a plain QObject; loadOnlineTask() checks the real type of what comes back.
        return (factory->*create)(QObject::staticMetaObject.className(), nullptr, parent, QVariantList(), keyword);
    }
};
}

/*
    One search of the plug-in folder, with an index of the task ids the
    plug-ins list, serves every question until clearCaches(). The object
    each plug-in file's factory made is kept for the administration's
    lifetime (it is a child of it), so that creating a task costs a lookup,
    not a load.
*/
class onlineJobAdministration::PluginCache
{
public:
    // The reference points into the cache and its contents last only until forgetSearch(). The
    // filtering overload and offering() return vectors of their own.
    const QVector<KPluginMetaData> &plugins()
    {
        search();
        return m_plugins;
    }

    template<typename Filter>
    QVector<KPluginMetaData> plugins(Filter filter)
    {
        QVector<KPluginMetaData> result;
        for (const KPluginMetaData &plugin : plugins()) {
            if (filter(plugin)) {
                result.append(plugin);
            }
        }
        return result;
    }

    /// The plug-ins whose "Iids" list @p taskId, in the search's order.
    QVector<KPluginMetaData> offering(const QString &taskId)
    {
        search();
        QVector<KPluginMetaData> result;
        // value() gives an empty list for an unknown id and, unlike operator[], adds no entry for
        // it.
        for (const int index : m_byTaskId.value(taskId)) {
            result.append(m_plugins.at(index));
        }
        return result;
    }

    // List and index go together, because the index holds positions in the list. The factories
    // stay, so a later search does not make them again.
    void forgetSearch()
    {
        m_searched = false;
        m_plugins.clear();
        m_byTaskId.clear();
    }

    // By plug-in file name.
    QHash<QString, QPointer<QObject>> factories;

private:
    void search()
    {
        // A flag rather than a test for an empty list, so that a search that found nothing is not
        // repeated.
        if (m_searched) {
            return;
        }
        m_plugins = KPluginMetaData::findPlugins(pluginFolder);
        for (int index = 0; index < m_plugins.size(); ++index) {
            const QJsonValue listed = onlineTaskMetaData(m_plugins.at(index)).toObject().value(QLatin1String("Iids"));
            // Anything but an array becomes an empty one: such a plug-in stays in m_plugins but is
            // not found by a task id.
            const QJsonArray ids = listed.toArray();
            for (const QJsonValue &id : ids) {
                if (!id.isString()) {
                    continue;
                }
                // If plug-in 0 lists a, b, a and plug-in 1 lists a, the index holds a: 0, 1 and b:
                // 0. Looking at the last position is enough, since the positions arrive in
                // ascending order.
                QVector<int> &offering = m_byTaskId[id.toString()];
                // An id listed twice by one plug-in is still one offer.
                if (offering.isEmpty() || offering.last() != index) {
                    offering.append(index);
                }
            }
        }
        m_searched = true;
    }

    bool m_searched = false;
    QVector<KPluginMetaData> m_plugins;
    // Positions in m_plugins by the task ids their "Iids" list.
    QHash<QString, QVector<int>> m_byTaskId;
};

onlineJobAdministration::onlineJobAdministration(QObject *parent)
    : QObject(parent)
    , m_onlinePlugins(nullptr)
    , m_inRegistration(false)
    , m_pluginCache(new PluginCache)
{
}

onlineJobAdministration::~onlineJobAdministration()
{
    // Runs before the QObject base deletes its children, so the tasks go while the factories that
    // made them still exist.
    clearCaches();
}

onlineJobAdministration *onlineJobAdministration::instance()
{
    static onlineJobAdministration administration;
    return &administration;
}

void onlineJobAdministration::setOnlinePlugins(onlinePluginMap &plugins)
{
    // Only the address is kept, so the host's map must outlive its use here. Later changes to the
    // map are seen by the next question, but no signal tells of them until updateActions() runs.
    m_onlinePlugins = &plugins;
    updateActions();
}

ZorvekPlugin::OnlinePluginExtended *onlineJobAdministration::getOnlinePlugin(const QString &accountId) const
{
    const CorvaniAccount account = CorvaniFile::instance()->account(accountId);
    // The provider is lowered before the lookup, so the map's keys have to be in lower case to be
    // found.
    const QString provider = account.onlineBankingSettings().value(QStringLiteral("provider")).toLower();
    if (!m_onlinePlugins) {
        return nullptr;
    }
    // value(), not operator[]: a lookup must not enter a null plug-in.
    return m_onlinePlugins->value(provider, nullptr);
}

namespace
{
/// The ids of the accounts with an online mapping, in list order.
QStringList onlineAccounts()
{
    QList<CorvaniAccount> accounts;
    CorvaniFile::instance()->accountList(accounts, QStringList(), true);
    QStringList ids;
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        if (account.hasOnlineMapping()) {
            ids.append(account.id());
        }
    }
    return ids;
}
}

bool onlineJobAdministration::canSendAnyTask()
{
    if (!m_onlinePlugins) {
        return false;
    }
    // The first question fills the registry. A registration asks this question as well, and then
    // m_inRegistration keeps it from starting over; the answer rests on what is registered so far.
    if (m_onlineTasks.isEmpty()) {
        registerAllOnlineTasks();
    }
    if (!CorvaniFile::instance()->storageAttached() || m_onlinePlugins->isEmpty()) {
        return false;
    }

    // A copy of the host's map, so that a plug-in changing it while it is
    // asked does not disturb the walk.
    const onlinePluginMap plugins = *m_onlinePlugins;
    const QStringList accounts = onlineAccounts();
    for (ZorvekPlugin::OnlinePluginExtended *plugin : plugins) {
        if (!plugin) {
            continue;
        }
        for (const QString &accountId : accounts) {
            const QStringList supported = plugin->supportedTaskIds(accountId);
            for (const QString &taskId : supported) {
                // An id counts only when its task is registered: if a plug-in supports a and b and
                // the registry holds just b, it is b that makes the answer true.
                if (m_onlineTasks.contains(taskId)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool onlineJobAdministration::canSendCreditTransfer()
{
    if (!m_onlinePlugins) {
        return false;
    }
    if (m_onlineTasks.isEmpty()) {
        registerAllOnlineTasks();
    }
    if (!CorvaniFile::instance()->storageAttached()) {
        return false;
    }

    QStringList transferIds;
    for (auto it = m_onlineTasks.cbegin(); it != m_onlineTasks.cend(); ++it) {
        // The prototype itself tells whether its type is a credit transfer. That interface stands
        // beside onlineTask, not below it, so the cast has to be a dynamic one across the object.
        if (dynamic_cast<const creditTransfer *>(it.value())) {
            transferIds.append(it.key());
        }
    }
    if (transferIds.isEmpty()) {
        return false;
    }

    // Copied for the same reason as in canSendAnyTask().
    const onlinePluginMap plugins = *m_onlinePlugins;
    const QStringList accounts = onlineAccounts();
    for (const QString &accountId : accounts) {
        for (ZorvekPlugin::OnlinePluginExtended *plugin : plugins) {
            if (!plugin) {
                continue;
            }
            const QStringList supported = plugin->supportedTaskIds(accountId);
            for (const QString &taskId : qAsConst(transferIds)) {
                if (supported.contains(taskId)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Reads the metadata only and loads nothing. An id listed by two plug-ins appears twice in the
// result.
QStringList onlineJobAdministration::availableOnlineTasks()
{
    const QVector<KPluginMetaData> plugins = m_pluginCache->plugins([](const KPluginMetaData &plugin) {
        return isPresent(onlineTaskMetaData(plugin));
    });
    QStringList ids;
    for (const KPluginMetaData &plugin : plugins) {
        const QJsonValue listed = onlineTaskMetaData(plugin).toObject().value(QLatin1String("Iids"));
        if (!listed.isArray()) {
            continue;
        }
        const QJsonArray entries = listed.toArray();
        for (const QJsonValue &entry : entries) {
            ids.append(entry.toString());
        }
    }
    return ids;
}

bool onlineJobAdministration::isJobSupported(const QString &accountId, const QString &taskId) const
{
    if (!m_onlinePlugins) {
        return false;
    }
    const onlinePluginMap plugins = *m_onlinePlugins;
    for (ZorvekPlugin::OnlinePluginExtended *plugin : plugins) {
        // Asks the plug-ins in turn until one agrees, whatever provider the account names. The
        // registry plays no part, so a yes does not mean that the task's own plug-in can be
        // loaded.
        if (plugin && plugin->supportedTaskIds(accountId).contains(taskId)) {
            return true;
        }
    }
    return false;
}

bool onlineJobAdministration::isJobSupported(const QString &accountId, const QStringList &taskIds) const
{
    // One supported id is enough; an empty list gives false.
    for (const QString &taskId : taskIds) {
        if (isJobSupported(accountId, taskId)) {
            return true;
        }
    }
    return false;
}

bool onlineJobAdministration::isAnyJobSupported(const QString &accountId) const
{
    // An empty account id is answered here, without asking a plug-in.
    if (accountId.isEmpty() || !m_onlinePlugins) {
        return false;
    }
    const onlinePluginMap plugins = *m_onlinePlugins;
    for (ZorvekPlugin::OnlinePluginExtended *plugin : plugins) {
        if (plugin && !plugin->supportedTaskIds(accountId).isEmpty()) {
            return true;
        }
    }
    return false;
}

// Makes a fresh prototype on each call and registers it in place of the earlier one with the same
// type id. The pointer returned belongs to the registry and may dangle after the next registration
// of that id or clearCaches(), so callers use it at once to clone or parse and do not keep it.
onlineTask *onlineJobAdministration::loadOnlineTask(const QString &taskId) const
{
    // The id only selects among the plug-ins found by their metadata.
    const QVector<KPluginMetaData> plugins = m_pluginCache->offering(taskId);
    if (plugins.isEmpty()) {
        return nullptr;
    }
    if (plugins.size() > 1) {
        qWarning().noquote() << QStringLiteral("Multiple plugins which offer the online task \"%1\" were found. Loading a random one.").arg(taskId);
    }
    // With several offers the first in the search's order is taken, so the choice stays the same
    // while the search is cached.
    const KPluginMetaData &plugin = plugins.first();
    const QString fileName = plugin.fileName();

    // The hash holds QPointers: an object deleted elsewhere reads as null here and is made again.
    QObject *made = m_pluginCache->factories.value(fileName);
    if (!made) {
        // Only a file found in the plug-in folder: a relative name would
        // make the loader try the current folder first.
        QObject *const root = QFileInfo(fileName).isAbsolute() ? QPluginLoader(fileName).instance() : nullptr;
        if (!root) {
            qWarning().nospace().noquote() << "Could not load plugin for online task " << taskId << ", file name " << fileName << ".";
            return nullptr;
        }
        auto *const factory = qobject_cast<KPluginFactory *>(root);
        if (!factory) {
            qWarning().nospace().noquote() << "Could not create plugin factory for online task " << taskId << ", file name " << fileName << ".";
            return nullptr;
        }
        const QString keyword = onlineTaskMetaData(plugin).toObject().value(QLatin1String("PluginKeyword")).toString();
        // The new object becomes a child of the administration, which needs a non-const parent
        // although this method is const.
        auto *const self = const_cast<onlineJobAdministration *>(this);
        QObject *const object = FactoryCall::make(factory, self, keyword);
        // The call promises no more than a QObject, so the type is checked before the object is
        // kept. A null or wrong product is not cached, and the next request tries again.
        if (!qobject_cast<onlineTaskFactory *>(object)) {
            delete object;
            qWarning().nospace().noquote() << "Could not create online task factory for online task " << taskId << ", file name " << fileName << ".";
            return nullptr;
        }
        m_pluginCache->factories.insert(fileName, object);
        made = object;
    }

    // The cast cannot fail for a live entry, since only objects that passed the check above enter
    // the hash.
    std::unique_ptr<onlineTask> task(qobject_cast<onlineTaskFactory *>(made)->createOnlineTask(taskId));
    if (!task) {
        return nullptr;
    }
    // Read before the registry owns it: a slot reacting to the registration
    // may replace it.
    const QString iid = task->taskIid();
    const_cast<onlineJobAdministration *>(this)->registerOnlineTask(task.release());
    // Looked up under the task's own id, which is the registry's key and need not equal taskId.
    // The result is null if a slot cleared the caches meanwhile.
    return m_onlineTasks.value(iid, nullptr);
}

onlineJob onlineJobAdministration::createOnlineJob(const QString &taskId, const QString &jobId) const
{
    const onlineTask *const prototype = loadOnlineTask(taskId);
    // Without a plug-in for the id this gives a null job that still carries jobId.
    return onlineJob(prototype ? prototype->clone() : nullptr, jobId);
}

onlineTask *onlineJobAdministration::createOnlineTask(const QString &taskId) const
{
    const onlineTask *const prototype = loadOnlineTask(taskId);
    // The clone belongs to the caller; the prototype stays with the registry.
    return prototype ? prototype->clone() : nullptr;
}

onlineTask *onlineJobAdministration::createOnlineTaskByXml(const QString &taskId, const QDomElement &element) const
{
    const onlineTask *const prototype = loadOnlineTask(taskId);
    if (prototype) {
        // The prototype serves as the parser for its type: it is not changed but returns a new
        // task, which the caller owns.
        return prototype->createFromXml(element);
    }
    qWarning("In the file is a onlineTask for which I could not find the plugin ('%s')", taskId.toLocal8Bit().constData());
    // An unknown type still gives a task, made from the element, so that the job being read does
    // not end up as a null job.
    return new unavailableTask(element);
}

bool onlineJobAdministration::canConvert(const QString &originalTaskIid, const QString &convertTaskIid) const
{
    Q_UNUSED(originalTaskIid)
    Q_UNUSED(convertTaskIid)
    return false;
}

bool onlineJobAdministration::canConvert(const QString &originalTaskIid, const QStringList &convertTaskIids) const
{
    Q_UNUSED(originalTaskIid)
    Q_UNUSED(convertTaskIids)
    return false;
}

onlineJob onlineJobAdministration::convert(const onlineJob &original,
                                           const QString &convertTaskIid,
                                           onlineTaskConverter::convertType &convertResult,
                                           QString &userInformation,
                                           const QString &jobId) const
{
    // values() lists the newest registration first.
    const QList<onlineTaskConverter *> converters = m_taskConverters.values(convertTaskIid);
    const QString sourceIid = original.taskIid();
    for (const onlineTaskConverter *converter : converters) {
        if (!converter->convertsFrom().contains(sourceIid)) {
            continue;
        }
        // A converter may decline by returning null; then the one registered before it gets its
        // turn. A task it does return is owned by the new job.
        onlineTask *const task = converter->convertTask(*original.constTask(), convertResult, userInformation);
        if (task) {
            return onlineJob(task, jobId);
        }
    }
    // Reached when no converter delivered a task: the job is null and has no id. If none accepted
    // the source type, convertResult is still what the caller put in, so it has to be set before
    // the call.
    return onlineJob();
}

onlineJob onlineJobAdministration::convertBest(const onlineJob &original,
                                               const QStringList &convertTaskIids,
                                               onlineTaskConverter::convertType &convertType,
                                               QString &userInformation,
                                               const QString &onlineJobId) const
{
    onlineJob best;
    // The out parameter doubles as the best grade so far, so it has to start at the lowest.
    convertType = onlineTaskConverter::conversionImpossible;
    userInformation.clear();
    for (const QString &target : convertTaskIids) {
        // Reset for each target, because convert() leaves it alone when no converter fits; the
        // grade of the previous target would count again otherwise.
        onlineTaskConverter::convertType grade = onlineTaskConverter::conversionImpossible;
        QString information;
        onlineJob converted = convert(original, target, grade, information, onlineJobId);
        // Relies on the enumerators rising with quality. The comparison is strict, so of two
        // targets with the same grade the one earlier in convertTaskIids is kept, which makes the
        // list's order a preference.
        if (grade > convertType) {
            best = std::move(converted);
            userInformation = information;
            convertType = grade;
            // A lossless result ends the search, and the remaining targets are not tried.
            if (grade == onlineTaskConverter::conversionLossless) {
                break;
            }
        }
    }
    return best;
}

onlineJob onlineJobAdministration::convertBest(const onlineJob &original,
                                               const QStringList &convertTaskIids,
                                               onlineTaskConverter::convertType &convertType,
                                               QString &userInformation) const
{
    // A converted job takes over the id of the original; if nothing could be converted, the null
    // job returned has none.
    return convertBest(original, convertTaskIids, convertType, userInformation, original.id());
}

void onlineJobAdministration::registerAllOnlineTasks()
{
    // Loading a task registers it, registering asks canSendAnyTask(), and that comes back here
    // while the registry is empty. The flag breaks this circle.
    if (m_inRegistration) {
        return;
    }
    m_inRegistration = true;
    // A guard object, so that the flag also falls when a plug-in throws; left set, it would block
    // every later call.
    const auto done = qScopeGuard([this] {
        m_inRegistration = false;
    });
    const QStringList ids = availableOnlineTasks();
    for (const QString &taskId : ids) {
        // The pointer is dropped, as registering is the aim. An id whose plug-in does not load is
        // left out after a warning, and the loop goes on.
        loadOnlineTask(taskId);
    }
}

// Builds the offers from metadata alone, so no editor plug-in is loaded for the list.
QList<onlineEditorOffer> onlineJobAdministration::onlineJobEdits()
{
    const QVector<KPluginMetaData> plugins = m_pluginCache->plugins([](const KPluginMetaData &plugin) {
        return isPresent(onlineTaskMetaData(plugin).toObject().value(QLatin1String("Editors")));
    });
    QList<onlineEditorOffer> offers;
    offers.reserve(plugins.size());
    for (const KPluginMetaData &plugin : plugins) {
        const QJsonArray editors = onlineTaskMetaData(plugin).toObject().value(QLatin1String("Editors")).toArray();
        for (const QJsonValue &entry : editors) {
            const QJsonObject editor = entry.toObject();
            // An entry that is no JSON object became an empty one above and is dropped here as
            // well, along with editors that name no task ids.
            if (!isPresent(editor.value(QLatin1String("OnlineTaskIds")))) {
                continue;
            }
            offers.append(onlineEditorOffer{plugin.fileName(),
                                            editor.value(QLatin1String("PluginKeyword")).toString(),
                                            KJsonUtils::readTranslatedString(editor, QStringLiteral("Name"))});
        }
    }
    return offers;
}

QSharedPointer<IonlineTaskSettings> onlineJobAdministration::taskSettings(const QString &taskId, const QString &accountId) const
{
    // Goes by the account's own provider, unlike isJobSupported(), which asks the plug-ins
    // regardless of it.
    ZorvekPlugin::OnlinePluginExtended *const plugin = getOnlinePlugin(accountId);
    if (!plugin) {
        return QSharedPointer<IonlineTaskSettings>();
    }
    return plugin->accountTaskSettings(accountId, taskId);
}

bool onlineJobAdministration::canEditOnlineJob(const onlineJob &job)
{
    const QString taskId = job.taskIid();
    // Looks only at what is registered and loads nothing, so the answer for a type can turn to
    // true once its task has been loaded.
    return !taskId.isEmpty() && m_onlineTasks.contains(taskId);
}

void onlineJobAdministration::updateActions()
{
    // Sent even when the answer is unchanged, whereas registerOnlineTask() emits only on a change.
    Q_EMIT canSendAnyTaskChanged(canSendAnyTask());
    Q_EMIT canSendCreditTransferChanged(canSendCreditTransfer());
}

void onlineJobAdministration::updateOnlineTaskProperties()
{
    updateActions();
}

void onlineJobAdministration::clearCaches()
{
    // Each object once, even if it was registered twice.
    const QList<onlineTask *> tasks = m_onlineTasks.values();
    const QList<onlineTaskConverter *> converters = m_taskConverters.values();
    // The maps are emptied before anything is deleted, so a destructor that asks the
    // administration meets no dangling pointer.
    m_onlineTasks.clear();
    m_taskConverters.clear();
    m_pluginCache->forgetSearch();
    qDeleteAll(QSet<onlineTask *>(tasks.cbegin(), tasks.cend()));
    qDeleteAll(QSet<onlineTaskConverter *>(converters.cbegin(), converters.cend()));
}

void onlineJobAdministration::registerOnlineTask(onlineTask *task)
{
    if (!task) {
        return;
    }
    const QString iid = task->taskIid();
    // Owned from here on, also when a question below throws; a task
    // registered a second time is owned already.
    std::unique_ptr<onlineTask> owned(m_onlineTasks.value(iid, nullptr) == task ? nullptr : task);

    // Both answers are taken before the insert, to be compared with those after it. With an empty
    // registry the question may first load and register the other tasks.
    const bool couldSendAny = canSendAnyTask();
    const bool couldSendTransfer = canSendCreditTransfer();

    // Read only after the questions above: they may have entered another task under this id, which
    // would be overwritten without being deleted if the lookup came earlier.
    onlineTask *const replaced = m_onlineTasks.value(iid, nullptr);
    m_onlineTasks.insert(iid, task);
    // Given up only once the registry holds the task, so a failing insert still frees it.
    owned.release();
    if (replaced != task) {
        delete replaced;
    }

    const bool canSendAny = canSendAnyTask();
    if (canSendAny != couldSendAny) {
        Q_EMIT canSendAnyTaskChanged(canSendAny);
    }
    const bool canSendTransfer = canSendCreditTransfer();
    if (canSendTransfer != couldSendTransfer) {
        Q_EMIT canSendCreditTransferChanged(canSendTransfer);
    }
}

void onlineJobAdministration::registerOnlineTaskConverter(onlineTaskConverter *converter)
{
    if (!converter) {
        return;
    }
    // Added beside earlier converters for the same target, which convert() tries after this one.
    // The converter is owned from here on and deleted by clearCaches().
    m_taskConverters.insert(converter->convertsTo(), converter);
    qDebug() << "onlineTaskConverter available" << converter->convertsTo() << converter->convertsFrom();
}
