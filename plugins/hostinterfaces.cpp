#include "hostinterfaces.h"

namespace ZorvekPlugin
{

namespace
{
// Constant-initialised, so it is valid before any dynamic initialiser runs.
HostInterfaces s_hostInterfaces;
}

HostInterfaces &pluginInterfaces()
{
    return s_hostInterfaces;
}

} // namespace ZorvekPlugin
