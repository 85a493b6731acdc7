/*
    Records the engine's change notifications in the order they arrive:
    which signal, the object kind (object signals only) and the id (the
    record's id, or the account's id for balanceChanged and valueChanged).
    Connected to all eight signals while it lives.

    texts() gives one line per signal, so that a test can compare a whole
    burst at once:
        "begin"
        "added Account A000001" / "modified ..." / "removed ..."
        "balance A000001" / "value A000002"
        "data"
        "end"
    The engine announces the accounts of one burst in no defined order;
    normalized() sorts each run of balance lines and each run of value lines
    by id and leaves everything else in place.

    Header only, so that the test-support library does not link the core
    library; a test that includes it links libzvk_corvani.
*/

#ifndef ZVK_TESTSUPPORT_NOTIFICATIONRECORDER_H
#define ZVK_TESTSUPPORT_NOTIFICATIONRECORDER_H

#include "corvaniaccount.h"
#include "corvanienums.h"
#include "corvanifile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>

class NotificationRecorder
{
public:
    enum class Signal {
        Begin,
        End,
        DataChanged,
        ObjectAdded,
        ObjectRemoved,
        ObjectModified,
        BalanceChanged,
        ValueChanged,
    };

    struct Entry {
        Signal signal;
        /// Object kind of the object signals; 0 for the others.
        int kind;
        QString id;

        bool operator==(const Entry &other) const
        {
            return signal == other.signal && kind == other.kind && id == other.id;
        }
    };

    explicit NotificationRecorder(CorvaniFile *file = CorvaniFile::instance())
    {
        using Object = eCorvani::File::Object;
        QObject::connect(file, &CorvaniFile::beginChangeNotification, &m_context, [this] {
            record(Signal::Begin, 0, QString());
        });
        QObject::connect(file, &CorvaniFile::endChangeNotification, &m_context, [this] {
            record(Signal::End, 0, QString());
        });
        QObject::connect(file, &CorvaniFile::dataChanged, &m_context, [this] {
            record(Signal::DataChanged, 0, QString());
        });
        QObject::connect(file, &CorvaniFile::objectAdded, &m_context, [this](Object kind, const QString &id) {
            record(Signal::ObjectAdded, static_cast<int>(kind), id);
        });
        QObject::connect(file, &CorvaniFile::objectRemoved, &m_context, [this](Object kind, const QString &id) {
            record(Signal::ObjectRemoved, static_cast<int>(kind), id);
        });
        QObject::connect(file, &CorvaniFile::objectModified, &m_context, [this](Object kind, const QString &id) {
            record(Signal::ObjectModified, static_cast<int>(kind), id);
        });
        QObject::connect(file, &CorvaniFile::balanceChanged, &m_context, [this](const CorvaniAccount &account) {
            record(Signal::BalanceChanged, 0, account.id());
        });
        QObject::connect(file, &CorvaniFile::valueChanged, &m_context, [this](const CorvaniAccount &account) {
            record(Signal::ValueChanged, 0, account.id());
        });
    }
    NotificationRecorder(const NotificationRecorder &) = delete;
    NotificationRecorder &operator=(const NotificationRecorder &) = delete;

    QList<Entry> entries() const
    {
        return m_entries;
    }
    bool isEmpty() const
    {
        return m_entries.isEmpty();
    }
    void clear()
    {
        m_entries.clear();
    }

    /// One line per recorded signal, in arrival order.
    QStringList texts() const
    {
        QStringList result;
        for (const Entry &entry : m_entries) {
            result.append(text(entry));
        }
        return result;
    }

    /// texts() with every run of balance lines and of value lines sorted.
    QStringList normalized() const
    {
        QStringList result = texts();
        for (const QString &prefix : {QStringLiteral("balance "), QStringLiteral("value ")}) {
            int i = 0;
            while (i < result.size()) {
                if (!result.at(i).startsWith(prefix)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end < result.size() && result.at(end).startsWith(prefix)) {
                    ++end;
                }
                std::sort(result.begin() + i, result.begin() + end);
                i = end;
            }
        }
        return result;
    }

    /// The line texts() writes for an entry.
    static QString text(const Entry &entry)
    {
        switch (entry.signal) {
        case Signal::Begin:
            return QStringLiteral("begin");
        case Signal::End:
            return QStringLiteral("end");
        case Signal::DataChanged:
            return QStringLiteral("data");
        case Signal::ObjectAdded:
            return QStringLiteral("added %1 %2").arg(kindName(entry.kind), entry.id);
        case Signal::ObjectRemoved:
            return QStringLiteral("removed %1 %2").arg(kindName(entry.kind), entry.id);
        case Signal::ObjectModified:
            return QStringLiteral("modified %1 %2").arg(kindName(entry.kind), entry.id);
        case Signal::BalanceChanged:
            return QStringLiteral("balance %1").arg(entry.id);
        case Signal::ValueChanged:
            return QStringLiteral("value %1").arg(entry.id);
        }
        return QString();
    }

    static QString kindName(int kind)
    {
        using Object = eCorvani::File::Object;
        switch (static_cast<Object>(kind)) {
        case Object::Account:
            return QStringLiteral("Account");
        case Object::Institution:
            return QStringLiteral("Institution");
        case Object::Payee:
            return QStringLiteral("Payee");
        case Object::Transaction:
            return QStringLiteral("Transaction");
        case Object::Tag:
            return QStringLiteral("Tag");
        case Object::Schedule:
            return QStringLiteral("Schedule");
        case Object::Security:
            return QStringLiteral("Security");
        case Object::OnlineJob:
            return QStringLiteral("OnlineJob");
        }
        return QStringLiteral("Kind%1").arg(kind);
    }

private:
    void record(Signal signal, int kind, const QString &id)
    {
        m_entries.append(Entry{signal, kind, id});
    }

    QList<Entry> m_entries;
    // Last member: going first, it cuts the connections before anything
    // else of the recorder goes.
    QObject m_context;
};

#endif
