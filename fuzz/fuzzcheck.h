/*
    What the fuzz targets share: a check that stops the run with a message
    when a property fails (so that libFuzzer keeps the input, and a replay
    under ctest fails), and the set-up of every target: a quiet Qt log, so
    that it does not drown the fuzzer's own output, and a fixed today.
*/

#ifndef ZVK_FUZZCHECK_H
#define ZVK_FUZZCHECK_H

#include "corvanitoday_p.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace Fuzz
{
[[noreturn]] inline void fail(const char *file, int line, const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n%s\n", file, line, what, qUtf8Printable(detail));
    std::fflush(stderr);
    std::abort();
}

/// Drops Qt's debug and warning messages unless ZVK_FUZZ_LOG is set (the
/// readers log every malformed value they meet), and fixes today's date.
inline void setUp()
{
    Corvani::setToday(QDate(2024, 6, 15));
    if (qEnvironmentVariableIsEmpty("ZVK_FUZZ_LOG")) {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(message));
                std::abort();
            }
        });
    }
}
}

#define FUZZ_CHECK(condition, detail)                                                                                                                          \
    do {                                                                                                                                                       \
        if (!(condition)) {                                                                                                                                    \
            Fuzz::fail(__FILE__, __LINE__, #condition, (detail));                                                                                              \
        }                                                                                                                                                      \
    } while (false)

#endif
