/*
    A message that an online-banking plug-in attaches to a job: what happened
    while the job was prepared, sent or answered, and how serious it is.
*/

#ifndef ONLINEJOBMESSAGE_H
#define ONLINEJOBMESSAGE_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

class onlineJobMessagePrivate;

class ZVK_CORVANI_EXPORT onlineJobMessage
{
public:
    /// An error message with every other field null.
    onlineJobMessage();
    onlineJobMessage(eCorvani::OnlineJob::MessageType type, const QString &sender, const QString &message, const QDateTime &timestamp);
    /// Stamped with the current local date and time.
    onlineJobMessage(eCorvani::OnlineJob::MessageType type, const QString &sender, const QString &message);
    onlineJobMessage(const onlineJobMessage &other);
    onlineJobMessage &operator=(const onlineJobMessage &other);
    ~onlineJobMessage();

    eCorvani::OnlineJob::MessageType type() const;
    /// Who wrote the message, usually the plug-in.
    QString sender() const;
    QString message() const;
    QDateTime timestamp() const;

    /// The sender's own code for the error; null when it gave none.
    QString senderErrorCode() const;
    void setSenderErrorCode(const QString &errorCode);

    bool isDebug() const;
    bool isLog() const;
    bool isInformation() const;
    bool isWarning() const;
    bool isError() const;
    /// Whether the message is worth keeping with the job: all but debug ones.
    bool isPersistant() const;

private:
    onlineJobMessagePrivate *d_ptr;
};

Q_DECLARE_METATYPE(onlineJobMessage)

#endif
