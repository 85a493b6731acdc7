/*
    The one exception type of the core: broken rules, invalid arguments and
    unknown ids. Its text is the message, a blank and the place of the throw
    (source path, ":", line). Throw it only through CORVANIEXCEPTION so that
    the place is always recorded the same way:

        throw CORVANIEXCEPTION("Fixed message");
        throw CORVANIEXCEPTION(QStringLiteral("Bad id '%1' in %2").arg(id, other));

    Fill all placeholders of a message in one arg() call: a second pass would
    expand placeholders that arrived inside the first pass's arguments.
*/

#ifndef CORVANIEXCEPTION_H
#define CORVANIEXCEPTION_H

#include "zvk_corvani_export.h"

#include <QByteArray>

#include <stdexcept>

class QString;

class ZVK_CORVANI_EXPORT CorvaniException : public std::runtime_error
{
public:
    explicit CorvaniException(const char *text);
    CorvaniException(const CorvaniException &other);
    CorvaniException &operator=(const CorvaniException &other);
    // Out of line so that the type has one identity across libraries.
    ~CorvaniException() override;

    /// The text of an exception thrown at @p file : @p line.
    static QByteArray locatedText(const char *message, const char *file, int line);
    static QByteArray locatedText(const QString &message, const char *file, int line);
};

#define CORVANIEXCEPTION(message) CorvaniException(CorvaniException::locatedText((message), __FILE__, __LINE__).constData())

#endif
