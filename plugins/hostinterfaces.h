/*
    The host's implementations of the four interfaces that plug-ins call,
    reached through ZorvekPlugin::pluginInterfaces(). The host sets the
    pointers before it creates plug-ins and clears each one before it deletes
    the object; the record owns nothing.
*/

#ifndef HOSTINTERFACES_H
#define HOSTINTERFACES_H

#include "zvk_plugin_export.h"

namespace ZorvekPlugin
{

class AppInterface;
class ViewInterface;
class StatementInterface;
class ImportInterface;

struct HostInterfaces {
    AppInterface *appInterface = nullptr;
    ViewInterface *viewInterface = nullptr;
    StatementInterface *statementInterface = nullptr;
    ImportInterface *importInterface = nullptr;
};

/// The one process-wide record; all pointers are null until the host sets them.
ZVK_PLUGIN_EXPORT HostInterfaces &pluginInterfaces();

} // namespace ZorvekPlugin

#endif
