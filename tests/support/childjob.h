/*
    Runs one job of a test program in a child process: the program starts
    itself again, its initTestCase() sees the job in the environment, runs
    it and exits. A child can be limited (file size, faults, see
    faultinjection.h) or killed at a moment of the test's choosing without
    touching the test's own process.
*/

#ifndef ZVK_TESTSUPPORT_CHILDJOB_H
#define ZVK_TESTSUPPORT_CHILDJOB_H

#include <QString>
#include <QStringList>

#include <functional>

namespace ChildJob
{
struct Result {
    /// Ended by itself (not killed or crashed).
    bool exited = false;
    /// Still running after a minute (a hang); it was killed.
    bool timedOut = false;
    int exitCode = -1;
    QString output;
    /// From ready() to the end of the child, in microseconds (runAndKill()).
    qint64 afterReady = 0;
};

using Jobs = std::function<int(const QString &job, const QStringList &arguments)>;

/**
 * In initTestCase(): when this process is a child started by run(), runs
 * its job through @p jobs and ends the process with the job's result.
 * Otherwise returns.
 */
void runIfChild(const Jobs &jobs);

/**
 * runIfChild() for a program with the one job @p job: the child ends with
 * 0 when @p operation returns true, with 1 when it returns false.
 */
void runIfChild(const QString &job, const std::function<bool(const QStringList &arguments)> &operation);

/**
 * Runs @p job with @p arguments in a child with @p environment added to
 * this process's environment and waits for its end (a minute at most).
 */
Result run(const QString &job, const QStringList &arguments, const QStringList &environment = QStringList());

/**
 * Runs the job as run() does but kills the child (SIGKILL) @p microseconds
 * after it reported ready() (or when it ends, whichever comes first); with
 * a negative @p microseconds it lets the child end and measures how long
 * it took after ready().
 */
Result runAndKill(const QString &job, const QStringList &arguments, int microseconds, const QStringList &environment = QStringList());

/// Tells the parent that the job starts the part to be interrupted.
void ready();
}

#endif
