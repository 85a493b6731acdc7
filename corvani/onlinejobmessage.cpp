/*
 * Stores a job message's values in a private object that each message owns alone. Every
 * constructor allocates that object, copying duplicates it and the destructor deletes it, so two
 * messages never share state. After construction only the sender's error code has a setter; the
 * other values change by assigning a whole message.
 */
#include "onlinejobmessage.h"

using MessageType = eCorvani::OnlineJob::MessageType;

class onlineJobMessagePrivate
{
public:
    // The default constructor relies on this initial value; the constructors that take a type
    // overwrite it.
    MessageType m_type = MessageType::Error;
    QString m_sender;
    QString m_message;
    QDateTime m_timestamp;
    // No constructor takes this, so it stays null until setSenderErrorCode() is called or a
    // message that has one is copied.
    QString m_senderErrorCode;
};

onlineJobMessage::onlineJobMessage()
    : d_ptr(new onlineJobMessagePrivate)
{
}

onlineJobMessage::onlineJobMessage(MessageType type, const QString &sender, const QString &message, const QDateTime &timestamp)
    : d_ptr(new onlineJobMessagePrivate)
{
    d_ptr->m_type = type;
    d_ptr->m_sender = sender;
    d_ptr->m_message = message;
    d_ptr->m_timestamp = timestamp;
}

onlineJobMessage::onlineJobMessage(MessageType type, const QString &sender, const QString &message)
    : onlineJobMessage(type, sender, message, QDateTime::currentDateTime())
{
}

onlineJobMessage::onlineJobMessage(const onlineJobMessage &other)
    : d_ptr(new onlineJobMessagePrivate(*other.d_ptr))
{
}

onlineJobMessage &onlineJobMessage::operator=(const onlineJobMessage &other)
{
    if (this != &other) {
        // The copy is made before the old object is deleted, so an allocation that throws leaves
        // this message with its former values.
        auto *const copy = new onlineJobMessagePrivate(*other.d_ptr);
        delete d_ptr;
        d_ptr = copy;
    }
    return *this;
}

onlineJobMessage::~onlineJobMessage()
{
    delete d_ptr;
}

MessageType onlineJobMessage::type() const
{
    return d_ptr->m_type;
}

QString onlineJobMessage::sender() const
{
    return d_ptr->m_sender;
}

QString onlineJobMessage::message() const
{
    return d_ptr->m_message;
}

QDateTime onlineJobMessage::timestamp() const
{
    return d_ptr->m_timestamp;
}

QString onlineJobMessage::senderErrorCode() const
{
    return d_ptr->m_senderErrorCode;
}

void onlineJobMessage::setSenderErrorCode(const QString &errorCode)
{
    d_ptr->m_senderErrorCode = errorCode;
}

bool onlineJobMessage::isDebug() const
{
    return d_ptr->m_type == MessageType::Debug;
}

bool onlineJobMessage::isLog() const
{
    return d_ptr->m_type == MessageType::Log;
}

bool onlineJobMessage::isInformation() const
{
    return d_ptr->m_type == MessageType::Information;
}

bool onlineJobMessage::isWarning() const
{
    return d_ptr->m_type == MessageType::Warning;
}

bool onlineJobMessage::isError() const
{
    return d_ptr->m_type == MessageType::Error;
}

// Excludes debug alone, so log messages count as persistent too.
bool onlineJobMessage::isPersistant() const
{
    return d_ptr->m_type != MessageType::Debug;
}
