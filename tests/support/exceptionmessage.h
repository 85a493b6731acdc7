/*
    The message of a CorvaniException without the place of the throw, which
    ends every such text after a blank. Header only, so that the test-support
    library does not link the core library.
*/

#ifndef ZVK_TESTSUPPORT_EXCEPTIONMESSAGE_H
#define ZVK_TESTSUPPORT_EXCEPTIONMESSAGE_H

#include "corvaniexception.h"

#include <QString>

#include <functional>

namespace ZvkTest
{
inline QString exceptionMessage(const CorvaniException &e)
{
    const QString text = QString::fromLocal8Bit(e.what());
    return text.left(text.lastIndexOf(QLatin1Char(' ')));
}

/// The message of the CorvaniException that @p call throws, without the
/// place of the throw; "<no exception>" when it throws none.
inline QString failure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CorvaniException &e) {
        return exceptionMessage(e);
    }
    return QStringLiteral("<no exception>");
}
}

#endif
