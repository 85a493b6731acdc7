/*
 * Lets a test program run part of itself in a second process and examine how that process ended.
 * The parent side, run() and runAndKill(), starts the same executable with the job name and joined
 * arguments in two environment variables, then collects exit state and output in finish(). The
 * child side, runIfChild(), reads those variables and ends the process with the job's code. For a
 * timed kill, both sides meet at the line that ready() prints on standard output.
 */
#include "childjob.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace
{
const char jobVariable[] = "ZVK_CHILD_JOB";
const char argumentsVariable[] = "ZVK_CHILD_ARGUMENTS";
// Arguments are joined by a character no path or name holds.
const QChar separator(0x1f);
const char readyLine[] = "child ready\n";

void start(QProcess &process, const QString &job, const QStringList &arguments, const QStringList &environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QLatin1String(jobVariable), job);
    variables.insert(QLatin1String(argumentsVariable), arguments.join(separator));
    // Entries have the form NAME=value and are split at the first equals sign, so "A=b=c" sets A
    // to "b=c". They are applied last and override inherited variables.
    for (const QString &entry : environment) {
        const int equals = entry.indexOf(QLatin1Char('='));
        variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Test functions are not run: initTestCase() ends the child.
    process.start(QCoreApplication::applicationFilePath(), QStringList());
}

ChildJob::Result finish(QProcess &process, QByteArray output)
{
    ChildJob::Result result;
    if (!process.waitForFinished(60 * 1000)) {
        result.timedOut = true;
        process.kill();
        // kill() does not wait for the end, so this waits without a limit before the exit state is
        // read.
        process.waitForFinished(-1);
    }
    output += process.readAllStandardOutput();
    result.exited = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    // Decoding waits until all bytes are joined, as a read may end in the middle of a UTF-8
    // character.
    result.output = QString::fromUtf8(output);
    return result;
}
}

namespace ChildJob
{
void runIfChild(const Jobs &jobs)
{
    const QString job = qEnvironmentVariable(jobVariable);
    if (job.isEmpty()) {
        return;
    }
    const QString joined = qEnvironmentVariable(argumentsVariable);
    // Splitting an empty string would give a list with one empty argument instead of none.
    const QStringList arguments = joined.isEmpty() ? QStringList() : joined.split(separator);
    const int code = jobs(job, arguments);
    // _exit() does not flush the stdio buffers, so buffered output would be lost without these
    // calls.
    fflush(stdout);
    fflush(stderr);
    // Nothing of the test program is to run after the job, not even the
    // destructors of its objects.
    _exit(code);
}

void runIfChild(const QString &job, const std::function<bool(const QStringList &arguments)> &operation)
{
    runIfChild([&job, &operation](const QString &started, const QStringList &arguments) {
        if (started != job) {
            // A code of its own tells an unknown job from an operation that returned false.
            return 2;
        }
        return operation(arguments) ? 0 : 1;
    });
}

Result run(const QString &job, const QStringList &arguments, const QStringList &environment)
{
    QProcess process;
    start(process, job, arguments, environment);
    return finish(process, QByteArray());
}

Result runAndKill(const QString &job, const QStringList &arguments, int microseconds, const QStringList &environment)
{
    QProcess process;
    start(process, job, arguments, environment);
    QByteArray output;
    // Output is accumulated because the line may arrive in pieces; the state check ends the loop
    // for a child that exits without calling ready().
    while (!output.contains(readyLine) && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
    }
    QElapsedTimer sinceReady;
    sinceReady.start();
    if (process.state() != QProcess::NotRunning && microseconds >= 0) {
        QThread::usleep(static_cast<unsigned long>(microseconds));
        process.kill();
    }
    Result result = finish(process, output);
    result.afterReady = sinceReady.nsecsElapsed() / 1000;
    return result;
}

void ready()
{
    // Standard output is a pipe here and thus buffered, so without the flush the parent would not
    // see the line in time.
    fputs(readyLine, stdout);
    fflush(stdout);
}
}
