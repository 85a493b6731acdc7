/*
 * Forwards parent and name to Plugin; the OnlinePlugin base is default-constructed.
 */
#include "onlinepluginextended.h"

namespace ZorvekPlugin
{

OnlinePluginExtended::OnlinePluginExtended(QObject *parent, const char *name)
    : Plugin(parent, name)
{
}

OnlinePluginExtended::~OnlinePluginExtended() = default;

} // namespace ZorvekPlugin
