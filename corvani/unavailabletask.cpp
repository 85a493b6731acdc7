/*
 * Carries an XML element through load and save: the constructor takes a deep copy, writeXML()
 * hands out imports of it, and the queries answer with constants that never look into it.
 */
#include "unavailabletask.h"

#include <KLocalizedString>

#include <QDomDocument>

// Copying a QDomElement only shares its node; cloneNode(true) is what detaches attributes and
// children.
unavailableTask::unavailableTask(const QDomElement &element)
    : m_data(element.cloneNode(true).toElement())
{
}

QString unavailableTask::taskIid() const
{
    return QStringLiteral("org.zorvek.onlineTask.unavailableTask");
}

bool unavailableTask::isValid() const
{
    return true;
}

QString unavailableTask::jobTypeName() const
{
    return i18nc("Kind of an online task whose plug-in is missing", "Could not load responsible plugin to view this task.");
}

void unavailableTask::writeXML(QDomDocument &document, QDomElement &element) const
{
    // A copy each time: appending the kept node itself would move it out of
    // wherever an earlier write had put it.
    element = document.importNode(m_data, true).toElement();
}

// The defaulted copy constructor shares the node of m_data between both tasks, which works as long
// as no method changes that node in place.
unavailableTask *unavailableTask::clone() const
{
    return new unavailableTask(*this);
}

bool unavailableTask::hasReferenceTo(const QString &id) const
{
    Q_UNUSED(id)
    return false;
}

unavailableTask *unavailableTask::createFromXml(const QDomElement &element) const
{
    return new unavailableTask(element);
}

QString unavailableTask::responsibleAccount() const
{
    return QString();
}
