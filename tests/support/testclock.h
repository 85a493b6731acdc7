/*
    The test clock: fixes "today" for the engine and for everything that
    asks it (date presets, date inputs, forecasts), so that a test of any
    library pins the day through the fixtures rather than through another
    library's private header. Corvani::setToday(date) and the scoped
    Corvani::ScopedToday do the fixing; an invalid date goes back to the
    real clock.
*/

#ifndef TESTCLOCK_H
#define TESTCLOCK_H

#include "corvanitoday_p.h"

#endif
