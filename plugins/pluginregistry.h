/*
    The process-wide registry of loaded plug-ins, pPlugins: one map per kind
    of plug-in, from the plug-in's name to the plug-in. The host fills it and
    keeps it current; the maps never own the plug-ins.

    Read it with value(), constFind() or contains(), never with operator[]:
    that would insert a null entry for a missing name, and the next caller
    would take that entry for a registered plug-in.
*/

#ifndef PLUGINREGISTRY_H
#define PLUGINREGISTRY_H

#include "zvk_plugin_export.h"

#include <QMap>
#include <QString>

namespace ZorvekPlugin
{

class DataProviderPlugin;
class ImporterPlugin;
class OnlinePlugin;
class OnlinePluginExtended;
class Plugin;
class StoragePlugin;

class ZVK_PLUGIN_EXPORT PluginRegistry
{
public:
    /// Every plug-in, whatever else it offers.
    QMap<QString, Plugin *> standard;
    /// Plug-ins that update accounts online.
    QMap<QString, OnlinePlugin *> online;
    /// Online plug-ins that also send online jobs; the host hands this map
    /// to the online-job administration.
    QMap<QString, OnlinePluginExtended *> extended;
    /// Plug-ins that import statement files.
    QMap<QString, ImporterPlugin *> importer;
    /// Storage back ends.
    QMap<QString, StoragePlugin *> storage;
    /// Data providers; the system asks only the one named "ibanbicdata".
    QMap<QString, DataProviderPlugin *> dataProviders;

    /// The data provider of that name, or null. Never changes the map.
    DataProviderPlugin *dataProvider(const QString &name) const;
};

} // namespace ZorvekPlugin

extern ZVK_PLUGIN_EXPORT ZorvekPlugin::PluginRegistry pPlugins;

#endif
