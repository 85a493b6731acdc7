/*
    The task factory of the test plug-ins: makes a TestTask or TestTransfer
    for the ids it was given and nothing for others. Its properties tell a
    test which plug-in made it, with which keyword, and how many tasks of
    that plug-in are alive.
*/

#ifndef ZVK_TESTS_TESTTASKFACTORY_H
#define ZVK_TESTS_TESTTASKFACTORY_H

#include "onlinetaskfactory.h"

#include <QObject>
#include <QStringList>

class TestTaskFactory : public QObject, public onlineTaskFactory
{
    Q_OBJECT
    Q_INTERFACES(onlineTaskFactory)
    Q_PROPERTY(QString origin READ origin CONSTANT)
    Q_PROPERTY(QString keyword READ keyword CONSTANT)
    Q_PROPERTY(int liveTasks READ liveTasks)

public:
    TestTaskFactory(QObject *parent, const QString &origin, const QString &keyword, const QStringList &plainIds, const QStringList &transferIds);

    onlineTask *createOnlineTask(const QString &taskId) const override;

    QString origin() const;
    QString keyword() const;
    int liveTasks() const;

private:
    QString m_origin;
    QString m_keyword;
    QStringList m_plainIds;
    QStringList m_transferIds;
};

#endif
