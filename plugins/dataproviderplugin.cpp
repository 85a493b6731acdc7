#include "dataproviderplugin.h"

namespace ZorvekPlugin
{

// Out of line so that the vtable and typeinfo live in this library alone and
// dynamic_cast works across plug-in boundaries.
DataProviderPlugin::~DataProviderPlugin() = default;

} // namespace ZorvekPlugin
