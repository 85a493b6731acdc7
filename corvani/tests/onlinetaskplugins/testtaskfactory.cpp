/*
 * Looks up an id in the lists stored by the constructor and makes a new task that carries the
 * origin.
 */
#include "testtaskfactory.h"

#include "testtasks.h"

TestTaskFactory::TestTaskFactory(QObject *parent, const QString &origin, const QString &keyword, const QStringList &plainIds, const QStringList &transferIds)
    : QObject(parent)
    , m_origin(origin)
    , m_keyword(keyword)
    , m_plainIds(plainIds)
    , m_transferIds(transferIds)
{
    setObjectName(origin);
}

onlineTask *TestTaskFactory::createOnlineTask(const QString &taskId) const
{
    // Asked first, so an id in both lists gives a TestTransfer.
    if (m_transferIds.contains(taskId)) {
        return new TestTransfer(taskId, m_origin);
    }
    if (m_plainIds.contains(taskId)) {
        return new TestTask(taskId, m_origin);
    }
    return nullptr;
}

QString TestTaskFactory::origin() const
{
    return m_origin;
}

QString TestTaskFactory::keyword() const
{
    return m_keyword;
}

int TestTaskFactory::liveTasks() const
{
    // Counts clones too, not just tasks made here.
    return TestTask::live();
}
