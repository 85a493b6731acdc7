/*
 * Anchors StoragePlugin's vtable in this library through its out-of-line destructor.
 */
#include "storageplugin.h"

namespace ZorvekPlugin
{

StoragePlugin::StoragePlugin() = default;

StoragePlugin::~StoragePlugin() = default;

} // namespace ZorvekPlugin
