/*
 * Anchors the vtable; deleting through this base runs derived destructors.
 */
#include "ionlinetasksettings.h"

IonlineTaskSettings::~IonlineTaskSettings() = default;
