/*
    Runs work that reads the engine from a slot or an override that Qt
    calls: an engine exception costs that piece of work and a warning, never
    the process, and never travels through Qt's signal or model machinery.
*/

#ifndef ENGINEGUARD_P_H
#define ENGINEGUARD_P_H

#include "corvaniexception.h"

#include <QtGlobal>

/// Runs @p work; a CorvaniException is logged with @p where and swallowed.
/// Returns false when one was thrown.
template<typename Work>
bool runGuarded(const char *where, Work &&work)
{
    try {
        work();
        return true;
    } catch (const CorvaniException &e) {
        qWarning("%s: %s", where, e.what());
    }
    return false;
}

#endif
