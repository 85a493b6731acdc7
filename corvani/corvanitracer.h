/*
    A scope tracer for debugging. While tracing is switched on, each tracer
    writes "ENTER: Class::member" to the standard error stream when it is
    made and "LEAVE: Class::member" when it goes, indented by the depth of
    nesting, and may write lines of its own in between. Tracing is off until
    the host switches it on; the depth is counted either way.

    The switch and the depth are process-wide and unguarded: trace on one
    thread only.
*/

#ifndef CORVANITRACER_H
#define CORVANITRACER_H

#include "zvk_corvani_export.h"

#include <QString>
#include <QtGlobal>

class CorvaniTracerPrivate;

class ZVK_CORVANI_EXPORT CorvaniTracer
{
    Q_DECLARE_PRIVATE(CorvaniTracer)

public:
    /// @p prettyFunction is a function's full signature, such as
    /// Q_FUNC_INFO; it is split at its last "::".
    explicit CorvaniTracer(const char *prettyFunction);
    CorvaniTracer(const QString &className, const QString &memberName);
    ~CorvaniTracer();

    CorvaniTracer(const CorvaniTracer &) = delete;
    CorvaniTracer &operator=(const CorvaniTracer &) = delete;

    /// Writes a line formatted as by the C printf, at the current depth.
    void printf(const char *format, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

    /// Switches tracing on for a non-zero @p onOff, off for zero.
    static void onOff(int onOff);
    static void on();
    static void off();

private:
    CorvaniTracerPrivate *const d_ptr;
};

#endif
