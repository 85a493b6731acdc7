/*
 * Collects Qt log messages by installing a message handler for the lifetime of a LogCatcher. Qt
 * takes a plain function, so the static handler finds its object through s_current, stores the
 * message there and passes it to the handler installed before.
 */
#include "logcatcher.h"

#include <QStringList>

namespace
{
LogCatcher *s_current = nullptr;
}

LogCatcher::LogCatcher()
    : m_outer(s_current)
{
    // Set before the handler is installed, so that the first message already finds its catcher.
    s_current = this;
    m_previous = qInstallMessageHandler(&LogCatcher::handler);
}

LogCatcher::~LogCatcher()
{
    qInstallMessageHandler(m_previous);
    s_current = m_outer;
}

void LogCatcher::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (s_current) {
        s_current->m_entries.append({type, message});
        // Keep the output visible for whoever reads the test log.
        if (s_current->m_previous) {
            s_current->m_previous(type, context, message);
        }
    }
}

QList<LogCatcher::Entry> LogCatcher::entries() const
{
    return m_entries;
}

QStringList LogCatcher::texts(QtMsgType type) const
{
    QStringList result;
    for (const Entry &e : m_entries) {
        if (e.type == type) {
            result.append(e.text);
        }
    }
    return result;
}

QStringList LogCatcher::warnings() const
{
    return texts(QtWarningMsg);
}

bool LogCatcher::contains(const QString &fragment) const
{
    // The match is case-sensitive and covers messages of every type.
    for (const Entry &e : m_entries) {
        if (e.text.contains(fragment)) {
            return true;
        }
    }
    return false;
}

void LogCatcher::clear()
{
    m_entries.clear();
}
