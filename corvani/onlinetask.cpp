/*
 * Gives tasks a fallback type id and a virtual destructor.
 */
#include "onlinetask.h"

QString onlineTask::taskIid() const
{
    return QStringLiteral("org.zorvek.onlineTask");
}

onlineTask::~onlineTask() = default;
