/*
    Stands in for a stored task whose plug-in is missing: it keeps the task's
    XML element and writes it back unchanged, type id included, so that
    loading and saving a file without the plug-in loses nothing.
*/

#ifndef UNAVAILABLETASK_H
#define UNAVAILABLETASK_H

#include "zvk_corvani_export.h"

#include "onlinetask.h"

#include <QDomElement>

class ZVK_CORVANI_EXPORT unavailableTask : public onlineTask
{
public:
    /// Keeps a copy of @p element; later changes to the loaded document do
    /// not reach it.
    explicit unavailableTask(const QDomElement &element);

    /// "org.zorvek.onlineTask.unavailableTask"
    QString taskIid() const override;
    /// Always true: the task cannot be checked without its plug-in.
    bool isValid() const override;
    QString jobTypeName() const override;
    /**
     * Replaces @p element by a copy of the kept element made in @p document,
     * so that the caller appending @p element writes the XML back exactly as
     * it was read. Every call makes a new copy, so any number of jobs
     * holding this task can be written into one document.
     */
    void writeXML(QDomDocument &document, QDomElement &element) const override;
    unavailableTask *clone() const override;
    bool hasReferenceTo(const QString &id) const override;
    unavailableTask *createFromXml(const QDomElement &element) const override;
    /// Null: the account is not known without the plug-in.
    QString responsibleAccount() const override;

protected:
    unavailableTask(const unavailableTask &other) = default;

private:
    QDomElement m_data;
};

#endif
