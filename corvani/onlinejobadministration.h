/*
    The process-wide link between online jobs and the plug-ins that make and
    send them.

    Task plug-ins are found by their metadata in the plug-in folder "zorvek"
    ("Zorvek"/"OnlineTask" with its "Iids", "PluginKeyword" and "Editors");
    their factories make a prototype task per task id, which the
    administration keeps and clones. The host hands over its map of online
    plug-ins (keyed by lower-case plug-in name), which are asked which task
    ids they can send for an account. From both the administration answers
    whether anything, and whether a credit transfer, can be sent at all, and
    announces each change of these answers.

    A task id read from a data file only selects among the plug-ins found by
    their metadata; it never names a file. Each plug-in file's factory is
    made once and kept for the administration's lifetime.
*/

#ifndef ONLINEJOBADMINISTRATION_H
#define ONLINEJOBADMINISTRATION_H

#include "zvk_corvani_export.h"

#include "onlineeditoroffer.h"
#include "onlinejob.h"
#include "onlinetaskconverter.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>

class IonlineTaskSettings;
class QDomElement;
class onlineTask;

namespace ZorvekPlugin
{
class OnlinePluginExtended;
}

class ZVK_CORVANI_EXPORT onlineJobAdministration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canSendAnyTask READ canSendAnyTask NOTIFY canSendAnyTaskChanged)
    Q_PROPERTY(bool canSendCreditTransfer READ canSendCreditTransfer NOTIFY canSendCreditTransferChanged)

public:
    using onlinePluginMap = QMap<QString, ZorvekPlugin::OnlinePluginExtended *>;

    /// Without a plug-in map. Use instance(); nothing else makes one.
    explicit onlineJobAdministration(QObject *parent = nullptr);
    /// Deletes the prototypes and converters; the host's map is left alone.
    ~onlineJobAdministration() override;

    /// The process-wide administration, made on first use; never null.
    static onlineJobAdministration *instance();

    /**
     * Keeps the address of the host's map (which must outlive its use
     * here; null entries are skipped), then announces both can-send
     * answers. Loads every task plug-in when none is registered yet.
     */
    void setOnlinePlugins(onlinePluginMap &plugins);

    /**
     * The online plug-in named by the account's online-banking setting
     * "provider" (lower-cased); null when there is none or no plug-ins
     * were handed over. Lets the engine's exception for an unknown account
     * pass.
     */
    ZorvekPlugin::OnlinePluginExtended *getOnlinePlugin(const QString &accountId) const;

    /**
     * Whether some account with an online mapping has a plug-in that can
     * send a registered task. Loads the task plug-ins while none is
     * registered; false without plug-ins or without an attached storage.
     */
    bool canSendAnyTask();
    /// The same, limited to registered tasks that are credit transfers.
    bool canSendCreditTransfer();

    /// The ids listed under "Iids" by every task plug-in found, unsorted;
    /// an id listed by two plug-ins is in it twice.
    QStringList availableOnlineTasks();

    /// Whether some online plug-in lists @p taskId for the account.
    bool isJobSupported(const QString &accountId, const QString &taskId) const;
    /// Whether one of @p taskIds is supported; false for an empty list.
    bool isJobSupported(const QString &accountId, const QStringList &taskIds) const;
    /// Whether some online plug-in offers any task for the account; false
    /// for an empty account id.
    bool isAnyJobSupported(const QString &accountId) const;

    /// A job under @p jobId with a clone of the prototype for @p taskId;
    /// without a prototype the job has no task.
    onlineJob createOnlineJob(const QString &taskId, const QString &jobId) const;
    /// A clone of the prototype for @p taskId, owned by the caller; null
    /// without a prototype.
    onlineTask *createOnlineTask(const QString &taskId) const;
    /**
     * The task read from @p element by the prototype for @p taskId, owned
     * by the caller. Without a prototype a warning and an unavailableTask
     * keeping a copy of the element: never null.
     */
    onlineTask *createOnlineTaskByXml(const QString &taskId, const QDomElement &element) const;

    /// False: conversions are only known by trying them.
    bool canConvert(const QString &originalTaskIid, const QString &convertTaskIid) const;
    /// False, as above.
    bool canConvert(const QString &originalTaskIid, const QStringList &convertTaskIids) const;

    /**
     * The job converted into a task of kind @p convertTaskIid under
     * @p jobId by the newest converter that accepts the job's kind and
     * succeeds; an empty job when none does. @p convertResult and
     * @p userInformation are written by the converters that are tried.
     */
    onlineJob convert(const onlineJob &original,
                      const QString &convertTaskIid,
                      onlineTaskConverter::convertType &convertResult,
                      QString &userInformation,
                      const QString &jobId) const;

    /**
     * The conversion with the highest grade among @p convertTaskIids (the
     * first of equal grades; a lossless one ends the search), with its grade
     * and its text for the user; an empty job with grade 0 for an empty list.
     */
    onlineJob convertBest(const onlineJob &original,
                          const QStringList &convertTaskIids,
                          onlineTaskConverter::convertType &convertType,
                          QString &userInformation,
                          const QString &onlineJobId) const;
    /// As above, under the job's own id.
    onlineJob
    convertBest(const onlineJob &original, const QStringList &convertTaskIids, onlineTaskConverter::convertType &convertType, QString &userInformation) const;

    /// Makes and registers the prototype of every id the task plug-ins list.
    void registerAllOnlineTasks();

    /// The editors offered by the task plug-ins, in plug-in and entry order.
    QList<onlineEditorOffer> onlineJobEdits();

    /**
     * The settings of the plug-in responsible for the account for tasks of
     * kind @p taskId; null when no plug-in is responsible. Lets the
     * engine's exception for an unknown account pass.
     */
    QSharedPointer<IonlineTaskSettings> taskSettings(const QString &taskId, const QString &accountId) const;

    /// Whether a prototype is registered for the job's task kind.
    bool canEditOnlineJob(const onlineJob &job);

    /// Announces both can-send answers, changed or not.
    void updateActions();

    /**
     * Deletes every registered prototype and converter and forgets the
     * plug-ins found; no signal. The next question searches and loads
     * again. Factories already made are kept.
     */
    void clearCaches();

Q_SIGNALS:
    void canSendAnyTaskChanged(bool);
    void canSendCreditTransferChanged(bool);

public Q_SLOTS:
    /**
     * Registers @p task as the prototype of its kind and takes ownership;
     * the prototype it replaces is deleted. Announces each can-send answer
     * that changed. Nothing for null.
     */
    void registerOnlineTask(onlineTask *task);
    /// Takes ownership; tried before the converters registered earlier for
    /// the same kind. Nothing for null; no signal.
    void registerOnlineTaskConverter(onlineTaskConverter *converter);
    /// The same as updateActions().
    void updateOnlineTaskProperties();

private:
    class PluginCache;

    /// The prototype for @p taskId made by the first plug-in that lists it
    /// (registered, still owned by the registry); null when none can be
    /// made.
    onlineTask *loadOnlineTask(const QString &taskId) const;

    // The host's map, neither owned nor copied: read anew at every query.
    onlinePluginMap *m_onlinePlugins;
    // The prototypes by task id, owned.
    QMap<QString, onlineTask *> m_onlineTasks;
    // The converters by the kind they produce, newest first, owned.
    QMultiMap<QString, onlineTaskConverter *> m_taskConverters;
    // Breaks the recursion of the can-send questions into the registration.
    bool m_inRegistration;
    // What the plug-in folder holds, and the factory made per plug-in file.
    std::unique_ptr<PluginCache> m_pluginCache;
};

#endif
