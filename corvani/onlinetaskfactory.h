/*
    The Qt plug-in interface through which an online task plug-in makes its
    tasks. The object implementing it is made by the plug-in's factory; the
    online-job administration reaches it by a Qt interface cast.
*/

#ifndef ONLINETASKFACTORY_H
#define ONLINETASKFACTORY_H

#include "zvk_corvani_export.h"

#include <QObject>
#include <QString>

class onlineTask;

class ZVK_CORVANI_EXPORT onlineTaskFactory
{
public:
    /// A new task of the kind @p taskId, owned by the caller; null for a
    /// kind this factory does not make.
    virtual onlineTask *createOnlineTask(const QString &taskId) const = 0;

    virtual ~onlineTaskFactory();

protected:
    onlineTaskFactory() = default;
    onlineTaskFactory(const onlineTaskFactory &) = default;
    onlineTaskFactory &operator=(const onlineTaskFactory &) = default;
};

Q_DECLARE_INTERFACE(onlineTaskFactory, "org.zorvek.plugin.onlinetaskfactory")

#endif
