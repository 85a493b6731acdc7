/*
    The status part of an online job; the task lives in the job itself.
*/

#ifndef ONLINEJOB_P_H
#define ONLINEJOB_P_H

#include "corvanienums.h"
#include "corvaniobject_p.h"
#include "onlinejobmessage.h"

#include <QDateTime>
#include <QList>

class onlineJobPrivate : public CorvaniObjectPrivate
{
public:
    /// Back to the status of a new job: not sent, not answered, unlocked.
    void resetStatus()
    {
        m_jobSend = QDateTime();
        m_jobBankAnswerDate = QDateTime();
        m_jobBankAnswerState = eCorvani::OnlineJob::sendingState::NoBankAnswer;
        m_locked = false;
    }

    QDateTime m_jobSend;
    QDateTime m_jobBankAnswerDate;
    eCorvani::OnlineJob::sendingState m_jobBankAnswerState = eCorvani::OnlineJob::sendingState::NoBankAnswer;
    QList<onlineJobMessage> m_messageList;
    bool m_locked = false;
};

#endif
