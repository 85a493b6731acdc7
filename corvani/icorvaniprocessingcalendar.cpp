/*
 * Anchors the interface's vtable here, in its one non-pure virtual function.
 */
#include "icorvaniprocessingcalendar.h"

ICorvaniProcessingCalendar::~ICorvaniProcessingCalendar() = default;
