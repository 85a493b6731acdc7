/*
    A plug-in that answers data requests about an id, such as the bank-data
    provider registered as "ibanbicdata". Plain interface: the plug-in object
    itself is usually also a ZorvekPlugin::Plugin.
*/

#ifndef DATAPROVIDERPLUGIN_H
#define DATAPROVIDERPLUGIN_H

#include "zvk_plugin_export.h"

#include <QVariant>

class QString;

namespace ZorvekPlugin
{

class ZVK_PLUGIN_EXPORT DataProviderPlugin
{
public:
    virtual ~DataProviderPlugin();

    /// The answer to one request of the given data type about the id; an
    /// invalid variant when the provider has none.
    virtual QVariant provideData(const QString &id, uint type) = 0;
};

} // namespace ZorvekPlugin

#endif
