/*
 * Defines the virtual destructor that task factories inherit.
 */
#include "onlinetaskfactory.h"

onlineTaskFactory::~onlineTaskFactory() = default;
