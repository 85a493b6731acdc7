/*
    One change notice of the engine: what kind of record changed, how, and
    its id. The engine queues them during an engine transaction and turns
    them into objectAdded, objectModified and objectRemoved on commit.
*/

#ifndef CORVANINOTIFICATION_H
#define CORVANINOTIFICATION_H

#include "corvanienums.h"

#include <QMetaType>
#include <QString>

class CorvaniNotification
{
public:
    CorvaniNotification() = default;
    CorvaniNotification(eCorvani::File::Object objectType, eCorvani::File::Mode notificationMode, const QString &id)
        : objectType(objectType)
        , notificationMode(notificationMode)
        , id(id)
    {
    }

    bool operator==(const CorvaniNotification &other) const
    {
        return objectType == other.objectType && notificationMode == other.notificationMode && id == other.id;
    }
    bool operator!=(const CorvaniNotification &other) const
    {
        return !operator==(other);
    }

    eCorvani::File::Object objectType = eCorvani::File::Object::Account;
    eCorvani::File::Mode notificationMode = eCorvani::File::Mode::Add;
    QString id;
};

Q_DECLARE_TYPEINFO(CorvaniNotification, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(CorvaniNotification)

#endif
