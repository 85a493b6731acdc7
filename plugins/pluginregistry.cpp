/*
 * Defines the global registry and a lookup giving null for unknown names.
 */
#include "pluginregistry.h"

ZorvekPlugin::PluginRegistry pPlugins;

namespace ZorvekPlugin
{

DataProviderPlugin *PluginRegistry::dataProvider(const QString &name) const
{
    return dataProviders.value(name, nullptr);
}

} // namespace ZorvekPlugin
