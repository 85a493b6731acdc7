/*
 * Defines OnlinePlugin's special members out of line, anchoring its vtable here.
 */
#include "onlineplugin.h"

namespace ZorvekPlugin
{

OnlinePlugin::OnlinePlugin() = default;

OnlinePlugin::~OnlinePlugin() = default;

} // namespace ZorvekPlugin
