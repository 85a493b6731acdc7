/*
    Small helpers for the engine's tests.
*/

#ifndef CORVANI_TESTS_ENGINETESTUTILS_H
#define CORVANI_TESTS_ENGINETESTUTILS_H

#include "corvaniexception.h"

#include <QString>

#include <functional>

namespace EngineTest
{
/// The message of the CorvaniException that @p call throws, without the
/// place of the throw; "<no exception>" when it throws none.
inline QString failure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CorvaniException &e) {
        const QString text = QString::fromUtf8(e.what());
        return text.left(text.lastIndexOf(QLatin1Char(' ')));
    }
    return QStringLiteral("<no exception>");
}
}

#endif
