/*
    The base class of online-banking plug-ins that send online jobs. The
    online-job administration asks them which tasks they can send for an
    account and for their settings of a task.
*/

#ifndef ONLINEPLUGINEXTENDED_H
#define ONLINEPLUGINEXTENDED_H

#include "onlineplugin.h"
#include "zorvekplugin.h"
#include "zvk_plugin_export.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class IonlineTaskSettings;
class onlineJob;

namespace ZorvekPlugin
{

// The second base is written unqualified so that casts by the name
// "OnlinePlugin" find it.
class ZVK_PLUGIN_EXPORT OnlinePluginExtended : public Plugin, public OnlinePlugin
{
    Q_OBJECT

public:
    OnlinePluginExtended(QObject *parent, const char *name);
    ~OnlinePluginExtended() override;

    // Still slots through Plugin's meta-object; declaring them as slots again
    // here would add second entries for the same names.
    void plug() override = 0;
    void unplug() override = 0;

    /// The ids of the online tasks this plug-in can send for the account.
    virtual QStringList supportedTaskIds(QString accountId) = 0;

    /// The plug-in's settings for the task on the account; null is a valid
    /// answer.
    virtual QSharedPointer<IonlineTaskSettings> accountTaskSettings(QString accountId, QString taskId) = 0;

    /// Sends the jobs; the plug-in records the outcome in each job.
    virtual void sendOnlineJob(QList<onlineJob> &jobs) = 0;

Q_SIGNALS:
    void jobAvailable(QString accountId, QString);
    void jobAvailable(QString accountId, QStringList);
    void jobUnavailable(QString accountId, QString);
};

} // namespace ZorvekPlugin

#endif
