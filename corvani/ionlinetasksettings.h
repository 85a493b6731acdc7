/*
    Base of the settings that an online-banking plug-in gives for one kind of
    task on one account (limits, required fields, allowed characters). Each
    kind of task derives its own interface; settings are shared through
    QSharedPointer.
*/

#ifndef IONLINETASKSETTINGS_H
#define IONLINETASKSETTINGS_H

#include "zvk_corvani_export.h"

class ZVK_CORVANI_EXPORT IonlineTaskSettings
{
public:
    virtual ~IonlineTaskSettings();

protected:
    IonlineTaskSettings() = default;
    IonlineTaskSettings(const IonlineTaskSettings &) = default;
    IonlineTaskSettings &operator=(const IonlineTaskSettings &) = default;
};

#endif
