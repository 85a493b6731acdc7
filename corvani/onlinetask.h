/*
    The abstract task of an online job: what the job asks the bank to do.
    Each kind of task has a reverse-domain type id; the one that stores a job
    creates the task's XML element and marks it with that id, and the task
    only fills it. Tasks are copied through clone() and read through
    createFromXml() of a prototype of their kind.
*/

#ifndef ONLINETASK_H
#define ONLINETASK_H

#include "zvk_corvani_export.h"

#include <QString>

class QDomDocument;
class QDomElement;

class ZVK_CORVANI_EXPORT onlineTask
{
public:
    /// The type id of the task's kind; every kind answers its own.
    virtual QString taskIid() const;

    virtual ~onlineTask();

    /// Whether the task can be sent.
    virtual bool isValid() const = 0;

    /// The name of the kind, for display.
    virtual QString jobTypeName() const = 0;

    /// Writes the task's data onto @p element.
    virtual void writeXML(QDomDocument &document, QDomElement &element) const = 0;

    /// A new, equal task, owned by the caller.
    virtual onlineTask *clone() const = 0;

    /// Whether the task refers to the record @p id.
    virtual bool hasReferenceTo(const QString &id) const = 0;

    /// A new task of this kind read from @p element, owned by the caller.
    virtual onlineTask *createFromXml(const QDomElement &element) const = 0;

    /// The id of the account that sends the task.
    virtual QString responsibleAccount() const = 0;

protected:
    onlineTask() = default;
    onlineTask(const onlineTask &) = default;
    onlineTask &operator=(const onlineTask &) = default;
};

#endif
