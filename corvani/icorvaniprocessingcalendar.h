/*
    Tells which days payments are processed on. The host application
    implements it (bank holidays of a region, say) and installs it with
    CorvaniSchedule::setProcessingCalendar; without one, Monday to Friday
    are processing days.
*/

#ifndef ICORVANIPROCESSINGCALENDAR_H
#define ICORVANIPROCESSINGCALENDAR_H

#include "zvk_corvani_export.h"

class QDate;

class ZVK_CORVANI_EXPORT ICorvaniProcessingCalendar
{
public:
    // Out of line so that the interface has one identity across libraries.
    virtual ~ICorvaniProcessingCalendar();

    virtual bool isProcessingDate(const QDate &date) const = 0;

protected:
    ICorvaniProcessingCalendar() = default;
    ICorvaniProcessingCalendar(const ICorvaniProcessingCalendar &) = default;
    ICorvaniProcessingCalendar &operator=(const ICorvaniProcessingCalendar &) = default;
};

#endif
