/*
    A stored online-banking job: one task for the bank (owned by the job)
    with the state of its sending, the bank's answer, a lock while a plug-in
    works on it and the messages of the plug-ins. A job without a task is a
    null job. Jobs are values: a copy owns a clone of the task.
*/

#ifndef ONLINEJOB_H
#define ONLINEJOB_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvaniobject.h"
#include "onlinejobmessage.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <stdexcept>
#include <utility>

class CorvaniAccount;
class onlineJobPrivate;
class onlineTask;

class ZVK_CORVANI_EXPORT onlineJob : public CorvaniObject
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, onlineJob)

public:
    /// Thrown when the task of a job without one is requested.
    class ZVK_CORVANI_EXPORT emptyTask : public std::runtime_error
    {
    public:
        emptyTask(const char *file, int line);
        ~emptyTask() override;
    };

    /// A null job: no id, no task.
    onlineJob();
    /// A null job with @p id.
    explicit onlineJob(const QString &id);
    /// A job without id that owns @p task.
    explicit onlineJob(onlineTask *task);
    /// A job with @p id that owns @p task (which may be null).
    onlineJob(onlineTask *task, const QString &id);
    /// A copy with a clone of the other's task.
    onlineJob(const onlineJob &other);
    onlineJob(onlineJob &&other) noexcept;
    /// A new job under @p id with a clone of the other's task: not sent, not
    /// answered, unlocked and without messages.
    onlineJob(const QString &id, const onlineJob &other);
    /// Becomes an independent copy of @p other, then lets go of its old task.
    onlineJob &operator=(onlineJob other);
    ~onlineJob() override;

    friend void swap(onlineJob &first, onlineJob &second) noexcept
    {
        first.swapPrivate(second);
        std::swap(first.m_task, second.m_task);
    }

    /// The task, still owned by the job. Throw emptyTask for a null job.
    onlineTask *task();
    const onlineTask *task() const;
    const onlineTask *constTask() const;

    /// Takes ownership of @p task and deletes the task held so far.
    void setTask(onlineTask *task);

    /// The task's type id; null for a null job.
    QString taskIid() const;

    /// False for a null job, else whether the task refers to @p id.
    bool hasReferenceTo(const QString &id) const override;
    /// The id of the sending account; null for a null job.
    virtual QString responsibleAccount() const;
    /**
     * The engine's account of responsibleAccount(); an empty account when
     * that is empty. Lets the engine's exception for an unknown id pass.
     */
    CorvaniAccount responsibleCorvaniAccount() const;

    /// Not locked, not sent and without an answer that forbids changes.
    virtual bool isEditable() const;
    /// Whether the job has no task.
    virtual bool isNull() const;
    /// False for a null job, else whether the task can be sent.
    virtual bool isValid() const;

    /// When the job was sent; null while it was not.
    virtual QDateTime sendDate() const;
    virtual void setJobSend(const QDateTime &dateTime);
    /// Marks the job sent now.
    virtual void setJobSend();

    void setBankAnswer(eCorvani::OnlineJob::sendingState state, const QDateTime &dateTime);
    /// Records the answer now.
    void setBankAnswer(eCorvani::OnlineJob::sendingState state);
    QDateTime bankAnswerDate() const;
    eCorvani::OnlineJob::sendingState bankAnswerState() const;

    /// A status for the plug-ins while they work on the job; no thread lock.
    virtual void setLock(bool enable = true);
    virtual bool isLocked() const;

    /// Back to not sent, not answered and unlocked, without id; the task and
    /// the messages stay.
    virtual void reset();

    void addJobMessage(const onlineJobMessage &message);
    void
    addJobMessage(eCorvani::OnlineJob::MessageType type, const QString &sender, const QString &message, const QString &errorCode, const QDateTime &timestamp);
    /// Stamped now.
    void addJobMessage(eCorvani::OnlineJob::MessageType type, const QString &sender, const QString &message, const QString &errorCode);
    /// Stamped now, without error code.
    void addJobMessage(eCorvani::OnlineJob::MessageType type, const QString &sender, const QString &message);
    /// The messages, oldest first.
    virtual QList<onlineJobMessage> jobMessageList() const;
    void clearJobMessageList();

private:
    onlineTask *m_task;
};

Q_DECLARE_METATYPE(onlineJob)

#endif
