/*
 * Builds located message texts and hands them to std::runtime_error, which copies them, so the
 * temporary array behind the macro's pointer need not outlive the constructor.
 */
#include "corvaniexception.h"

#include <QString>

CorvaniException::CorvaniException(const char *text)
    : std::runtime_error(text)
{
}

CorvaniException::CorvaniException(const CorvaniException &other) = default;

CorvaniException &CorvaniException::operator=(const CorvaniException &other) = default;

CorvaniException::~CorvaniException() = default;

// Takes the message's bytes as they are, while the QString overload converts to the local 8-bit
// encoding.
QByteArray CorvaniException::locatedText(const char *message, const char *file, int line)
{
    QByteArray text(message);
    text += ' ';
    text += file;
    text += ':';
    text += QByteArray::number(line);
    return text;
}

QByteArray CorvaniException::locatedText(const QString &message, const char *file, int line)
{
    // One pass, so that a "%2" inside the message stays as it is.
    return QStringLiteral("%1 %2:%3").arg(message, QString::fromLocal8Bit(file), QString::number(line)).toLocal8Bit();
}
