#include "onlinejobadministration.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "ionlinetasksettings.h"
#include "onlinepluginextended.h"

onlineJobAdministration::onlineJobAdministration(QObject *parent)
    : QObject(parent)
    , m_onlinePlugins(nullptr)
{
}

onlineJobAdministration::~onlineJobAdministration() = default;

onlineJobAdministration *onlineJobAdministration::instance()
{
    static onlineJobAdministration administration;
    return &administration;
}

ZorvekPlugin::OnlinePluginExtended *onlineJobAdministration::getOnlinePlugin(const QString &accountId) const
{
    const CorvaniAccount account = CorvaniFile::instance()->account(accountId);
    const QString provider = account.onlineBankingSettings().value(QStringLiteral("provider")).toLower();
    if (!m_onlinePlugins) {
        return nullptr;
    }
    return m_onlinePlugins->value(provider, nullptr);
}

QSharedPointer<IonlineTaskSettings> onlineJobAdministration::taskSettings(const QString &taskId, const QString &accountId) const
{
    ZorvekPlugin::OnlinePluginExtended *const plugin = getOnlinePlugin(accountId);
    if (!plugin) {
        return QSharedPointer<IonlineTaskSettings>();
    }
    return plugin->accountTaskSettings(accountId, taskId);
}
