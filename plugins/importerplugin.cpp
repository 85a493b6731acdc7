/*
 * Anchors ImporterPlugin's vtable in this library through its out-of-line destructor.
 */
#include "importerplugin.h"

namespace ZorvekPlugin
{

ImporterPlugin::ImporterPlugin() = default;

ImporterPlugin::~ImporterPlugin() = default;

} // namespace ZorvekPlugin
