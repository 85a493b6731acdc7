/*
    Collects the messages sent to the Qt message log while it lives, so that
    tests can check what a library reported.
*/

#ifndef ZVK_TESTSUPPORT_LOGCATCHER_H
#define ZVK_TESTSUPPORT_LOGCATCHER_H

#include <QList>
#include <QString>
#include <QtGlobal>

class LogCatcher
{
public:
    struct Entry {
        QtMsgType type;
        QString text;
    };

    LogCatcher();
    ~LogCatcher();
    LogCatcher(const LogCatcher &) = delete;
    LogCatcher &operator=(const LogCatcher &) = delete;

    QList<Entry> entries() const;
    QStringList texts(QtMsgType type) const;
    QStringList warnings() const;
    bool contains(const QString &fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous;
    LogCatcher *m_outer;
    QList<Entry> m_entries;
};

#endif
