/*
    Small online tasks for the tests of the online-job administration: a
    plain task and a credit transfer, each naming the plug-in (or test) that
    made it as its job type and carrying one text that its XML keeps. Each
    binary that includes this header counts its own live tasks, so that a
    test can see prototypes and copies come and go.
*/

#ifndef ZVK_TESTS_TESTTASKS_H
#define ZVK_TESTS_TESTTASKS_H

#include "corvanimoney.h"
#include "corvanisecurity.h"
#include "credittransfer.h"
#include "onlinetask.h"
#include "payeeidentifier.h"

#include <QDomElement>
#include <QString>

class TestTask : public onlineTask
{
public:
    TestTask(const QString &iid, const QString &origin, const QString &payload = QString())
        : m_iid(iid)
        , m_origin(origin)
        , m_payload(payload)
    {
        ++live();
    }
    TestTask(const TestTask &other)
        : onlineTask(other)
        , m_iid(other.m_iid)
        , m_origin(other.m_origin)
        , m_payload(other.m_payload)
    {
        ++live();
    }
    TestTask &operator=(const TestTask &) = delete;
    ~TestTask() override
    {
        --live();
    }

    /// The tasks of this binary that exist now.
    static int &live()
    {
        static int count = 0;
        return count;
    }

    QString taskIid() const override
    {
        return m_iid;
    }
    bool isValid() const override
    {
        return true;
    }
    QString jobTypeName() const override
    {
        return m_origin;
    }
    void writeXML(QDomDocument &, QDomElement &element) const override
    {
        element.setAttribute(QStringLiteral("payload"), m_payload);
    }
    onlineTask *clone() const override
    {
        return new TestTask(*this);
    }
    bool hasReferenceTo(const QString &) const override
    {
        return false;
    }
    onlineTask *createFromXml(const QDomElement &element) const override
    {
        return new TestTask(m_iid, m_origin, element.attribute(QStringLiteral("payload")));
    }
    QString responsibleAccount() const override
    {
        return QString();
    }

protected:
    QString m_iid;
    QString m_origin;
    QString m_payload;
};

class TestTransfer : public TestTask, public creditTransfer
{
public:
    using TestTask::TestTask;

    QString jobTypeName() const override
    {
        return m_origin;
    }
    QString responsibleAccount() const override
    {
        return QString();
    }
    onlineTask *clone() const override
    {
        return new TestTransfer(*this);
    }
    onlineTask *createFromXml(const QDomElement &element) const override
    {
        return new TestTransfer(m_iid, m_origin, element.attribute(QStringLiteral("payload")));
    }

    CorvaniMoney value() const override
    {
        return CorvaniMoney();
    }
    CorvaniSecurity currency() const override
    {
        return CorvaniSecurity();
    }
    QString purpose() const override
    {
        return m_payload;
    }
    payeeIdentifier beneficiary() const override
    {
        return payeeIdentifier();
    }
};

#endif
