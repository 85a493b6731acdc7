/*
 * Defines the virtual destructor through which converters are deleted.
 */
#include "onlinetaskconverter.h"

onlineTaskConverter::~onlineTaskConverter() = default;
