/*
 * Keeps one bank task together with the record of its sending. The job owns the task through a raw
 * pointer, while status and messages sit in the private object handed to the base class; move and
 * assignment swap both halves. Questions such as isValid() or taskIid() answer quietly for a job
 * without a task, whereas task() throws. isEditable() combines lock, send date and bank answer,
 * and reset() puts those back to their starting values.
 */
#include "onlinejob.h"
#include "onlinejob_p.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "onlinetask.h"

#include <string>

using eCorvani::OnlineJob::sendingState;
using MessageType = eCorvani::OnlineJob::MessageType;

onlineJob::emptyTask::emptyTask(const char *file, int line)
    : std::runtime_error(std::string("Requested onlineTask of onlineJob without any task. ") + file + ':' + std::to_string(line))
{
}

onlineJob::emptyTask::~emptyTask() = default;

onlineJob::onlineJob()
    : CorvaniObject(*new onlineJobPrivate)
    , m_task(nullptr)
{
}

onlineJob::onlineJob(const QString &id)
    : CorvaniObject(*new onlineJobPrivate, id)
    , m_task(nullptr)
{
}

onlineJob::onlineJob(onlineTask *task)
    : CorvaniObject(*new onlineJobPrivate)
    , m_task(task)
{
}

onlineJob::onlineJob(onlineTask *task, const QString &id)
    : CorvaniObject(*new onlineJobPrivate, id)
    , m_task(task)
{
}

// Copying the private object carries over status and messages. The task has to be cloned, since
// each job deletes its own.
onlineJob::onlineJob(const onlineJob &other)
    : CorvaniObject(*new onlineJobPrivate(*other.d_func()))
    , m_task(nullptr)
{
    if (!other.isNull()) {
        m_task = other.m_task->clone();
    }
}

onlineJob::onlineJob(onlineJob &&other) noexcept
    : onlineJob()
{
    // The swap leaves the moved-from job as a null job, whose destructor has no task to delete.
    swap(*this, other);
}

onlineJob::onlineJob(const QString &id, const onlineJob &other)
    : CorvaniObject(*new onlineJobPrivate(*other.d_func()), id)
    , m_task(nullptr)
{
    Q_D(onlineJob);
    // resetStatus() does not touch the messages, so they are cleared separately.
    d->resetStatus();
    d->m_messageList.clear();
    if (!other.isNull()) {
        m_task = other.m_task->clone();
    }
}

onlineJob &onlineJob::operator=(onlineJob other)
{
    // other is already a copy with its own clone; the old task leaves with it.
    swap(*this, other);
    return *this;
}

onlineJob::~onlineJob()
{
    delete m_task;
}

onlineTask *onlineJob::task()
{
    if (!m_task) {
        throw emptyTask(__FILE__, __LINE__);
    }
    return m_task;
}

const onlineTask *onlineJob::task() const
{
    if (!m_task) {
        throw emptyTask(__FILE__, __LINE__);
    }
    return m_task;
}

const onlineTask *onlineJob::constTask() const
{
    // Being const, this picks the const overload of task() even on a non-const job, and throws
    // emptyTask just the same.
    return task();
}

void onlineJob::setTask(onlineTask *task)
{
    // Setting the held task again must not delete it, as the pointer stored afterwards would
    // dangle.
    if (task == m_task) {
        return;
    }
    delete m_task;
    m_task = task;
}

QString onlineJob::taskIid() const
{
    return m_task ? m_task->taskIid() : QString();
}

bool onlineJob::hasReferenceTo(const QString &id) const
{
    return !isNull() && m_task->hasReferenceTo(id);
}

QString onlineJob::responsibleAccount() const
{
    return m_task ? m_task->responsibleAccount() : QString();
}

CorvaniAccount onlineJob::responsibleCorvaniAccount() const
{
    const QString accountId = responsibleAccount();
    if (accountId.isEmpty()) {
        return CorvaniAccount();
    }
    return CorvaniFile::instance()->account(accountId);
}

bool onlineJob::isEditable() const
{
    // The send date counts even after an answer: a job with EditableBankAnswer stays closed until
    // reset() or a null date passed to setJobSend() clears it.
    if (isLocked() || !sendDate().isNull()) {
        return false;
    }
    Q_D(const onlineJob);
    return d->m_jobBankAnswerState == sendingState::NoBankAnswer || d->m_jobBankAnswerState == sendingState::EditableBankAnswer;
}

bool onlineJob::isNull() const
{
    return !m_task;
}

bool onlineJob::isValid() const
{
    return !isNull() && m_task->isValid();
}

QDateTime onlineJob::sendDate() const
{
    Q_D(const onlineJob);
    return d->m_jobSend;
}

void onlineJob::setJobSend(const QDateTime &dateTime)
{
    Q_D(onlineJob);
    d->m_jobSend = dateTime;
}

void onlineJob::setJobSend()
{
    // Goes through the virtual overload, so an override of that one also receives this call.
    setJobSend(QDateTime::currentDateTime());
}

void onlineJob::setBankAnswer(sendingState state, const QDateTime &dateTime)
{
    Q_D(onlineJob);
    d->m_jobBankAnswerState = state;
    d->m_jobBankAnswerDate = dateTime;
}

void onlineJob::setBankAnswer(sendingState state)
{
    setBankAnswer(state, QDateTime::currentDateTime());
}

QDateTime onlineJob::bankAnswerDate() const
{
    Q_D(const onlineJob);
    return d->m_jobBankAnswerDate;
}

sendingState onlineJob::bankAnswerState() const
{
    Q_D(const onlineJob);
    return d->m_jobBankAnswerState;
}

void onlineJob::setLock(bool enable)
{
    Q_D(onlineJob);
    d->m_locked = enable;
}

bool onlineJob::isLocked() const
{
    Q_D(const onlineJob);
    return d->m_locked;
}

void onlineJob::reset()
{
    clearId();
    Q_D(onlineJob);
    d->resetStatus();
}

void onlineJob::addJobMessage(const onlineJobMessage &message)
{
    Q_D(onlineJob);
    // The order is that of arrival; a timestamp handed in is not compared with the earlier ones.
    d->m_messageList.append(message);
}

void onlineJob::addJobMessage(MessageType type, const QString &sender, const QString &message, const QString &errorCode, const QDateTime &timestamp)
{
    onlineJobMessage entry(type, sender, message, timestamp);
    entry.setSenderErrorCode(errorCode);
    addJobMessage(entry);
}

void onlineJob::addJobMessage(MessageType type, const QString &sender, const QString &message, const QString &errorCode)
{
    addJobMessage(type, sender, message, errorCode, QDateTime::currentDateTime());
}

void onlineJob::addJobMessage(MessageType type, const QString &sender, const QString &message)
{
    addJobMessage(type, sender, message, QString(), QDateTime::currentDateTime());
}

QList<onlineJobMessage> onlineJob::jobMessageList() const
{
    Q_D(const onlineJob);
    return d->m_messageList;
}

void onlineJob::clearJobMessageList()
{
    Q_D(onlineJob);
    d->m_messageList.clear();
}
