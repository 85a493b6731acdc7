/*
    An online-banking plug-in as a host hands it to the online-job
    administration: it offers fixed task ids per account (or the same ids
    for every account) and fixed settings per task, and counts how often it
    is asked.

        TestOnlinePlugin bank("bank");
        bank.offered.insert(accountId, {QStringLiteral("org.zorvek.creditTransfer.sepa")});
        plugins.insert(QStringLiteral("bank"), &bank);

    Header only, so that the test-support library does not link the plug-in
    library; a test that includes it links libzvk_plugin.
*/

#ifndef ZVK_TESTSUPPORT_TESTONLINEPLUGIN_H
#define ZVK_TESTSUPPORT_TESTONLINEPLUGIN_H

#include "onlinepluginextended.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class TestOnlinePlugin : public ZorvekPlugin::OnlinePluginExtended
{
public:
    explicit TestOnlinePlugin(const char *name)
        : OnlinePluginExtended(nullptr, name)
    {
    }
    TestOnlinePlugin(QObject *parent, const char *name)
        : OnlinePluginExtended(parent, name)
    {
    }

    /// The task ids offered per account id.
    QHash<QString, QStringList> offered;
    /// The task ids offered for an account that offered does not name.
    QStringList offeredForAll;
    /// The settings handed out per task id; null for the others.
    QHash<QString, QSharedPointer<IonlineTaskSettings>> settings;

    /// How often supportedTaskIds() was called.
    int supportedCalls = 0;
    /// The account of each accountTaskSettings() call.
    QStringList settingsAccounts;

    QStringList supportedTaskIds(QString accountId) override
    {
        ++supportedCalls;
        return offered.value(accountId, offeredForAll);
    }
    QSharedPointer<IonlineTaskSettings> accountTaskSettings(QString accountId, QString taskId) override
    {
        settingsAccounts.append(accountId);
        return settings.value(taskId);
    }
    void sendOnlineJob(QList<onlineJob> &) override
    {
    }
    void plug() override
    {
    }
    void unplug() override
    {
    }
    void protocols(QStringList &) const override
    {
    }
    QWidget *accountConfigTab(const CorvaniAccount &, QString &) override
    {
        return nullptr;
    }
    bool onlineBankingSettings(CorvaniKeyValueContainer &) override
    {
        return false;
    }
    bool mapAccount(const CorvaniAccount &, CorvaniKeyValueContainer &) override
    {
        return false;
    }
    bool updateAccount(const CorvaniAccount &, bool) override
    {
        return false;
    }
};

#endif
