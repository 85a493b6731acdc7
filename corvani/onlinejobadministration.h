/*
    The process-wide link between online jobs and the online-banking
    plug-ins that send them. The host hands over its map of online plug-ins
    (keyed by lower-case plug-in name); until then no plug-in is responsible
    for any account.

    For now it answers which plug-in serves an account and that plug-in's
    settings for a task; the registry of task kinds joins it later.
*/

#ifndef ONLINEJOBADMINISTRATION_H
#define ONLINEJOBADMINISTRATION_H

#include "zvk_corvani_export.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class IonlineTaskSettings;

namespace ZorvekPlugin
{
class OnlinePluginExtended;
}

class ZVK_CORVANI_EXPORT onlineJobAdministration : public QObject
{
    Q_OBJECT

public:
    /// Without a plug-in map. Use instance(); nothing else makes one.
    explicit onlineJobAdministration(QObject *parent = nullptr);
    ~onlineJobAdministration() override;

    /// The process-wide administration, made on first use; never null.
    static onlineJobAdministration *instance();

    /**
     * The online plug-in named by the account's online-banking setting
     * "provider" (lower-cased); null when there is none or no plug-ins
     * were handed over. Lets the engine's exception for an unknown account
     * pass.
     */
    ZorvekPlugin::OnlinePluginExtended *getOnlinePlugin(const QString &accountId) const;

    /**
     * The settings of the plug-in responsible for the account for tasks of
     * kind @p taskId; null when no plug-in is responsible. Lets the
     * engine's exception for an unknown account pass.
     */
    QSharedPointer<IonlineTaskSettings> taskSettings(const QString &taskId, const QString &accountId) const;

private:
    // The host's map, neither owned nor copied: read anew at every query.
    QMap<QString, ZorvekPlugin::OnlinePluginExtended *> *m_onlinePlugins;
};

#endif
