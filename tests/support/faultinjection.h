/*
    Faults injected into the file calls of the process, for the tests of the
    files the libraries write: the Nth write(), fsync()/fdatasync() or
    rename() on a file under one folder fails with a chosen errno, or kills
    the process right before it happens.

    The calls are interposed by the program itself (link the object library
    ZvkFaultInjection into it, see zvk_use_fault_injection): a definition in
    the executable comes before the sanitizer runtimes and libc alike, so the
    same program works in the plain and the sanitizer builds, where a
    preloaded library would have to come after the sanitizer's runtime.

    A test arms it in its own process with arm(); a child program it starts
    reads the same from its environment (environment()), and also takes a
    file-size limit from there (RLIMIT_FSIZE, with SIGXFSZ ignored, as
    "ulimit -f" and "trap '' XFSZ" in a shell would set them).
*/

#ifndef ZVK_TESTSUPPORT_FAULTINJECTION_H
#define ZVK_TESTSUPPORT_FAULTINJECTION_H

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>

namespace FaultInjection
{
enum class Call {
    Write, ///< write()
    Sync, ///< fsync() and fdatasync(), of files and folders
    Rename, ///< rename(), renameat(), renameat2() and linkat(), by the new name
};

struct Fault {
    Call call = Call::Write;
    /// The call that fails, counted from 1 among the calls of its kind on
    /// files under the folder; 0 counts without failing.
    int nth = 0;
    /// errno of the failure; 0 kills the process (SIGKILL) instead.
    int error = 0;
    /// How many calls fail, from the nth on; 0: every one, as on a full disk.
    int times = 1;
    /// Only calls on files (for a rename: the new name) under this folder
    /// count; empty: every regular file.
    QString folder;
};

/// Counts and fails from now on; the counts start at 0.
void arm(const Fault &fault);
/// Stops failing; the counts stay readable.
void disarm();
/// Calls of @p call under the folder since the last arm().
int calls(Call call);
/// How many calls failed since the last arm().
int failures();

struct Counts {
    int writes = 0;
    int syncs = 0;
    int renames = 0;
};
/// The calls under @p folder that @p operation makes when nothing fails.
Counts countCalls(const QString &folder, const std::function<void()> &operation);
/**
 * One fault for each call of @p counts under @p folder: every write fails
 * with ENOSPC, every sync with EIO, every rename with EIO; or, with
 * @p error 0, the process is killed at each of them.
 */
QList<Fault> everyCall(const Counts &counts, const QString &folder, bool kill = false);
/**
 * everyCall() and the faults of a full disk: every write from the first on,
 * every write after the first (room for a lock file and no more), and the
 * last write failing twice with ENOSPC and with EFBIG (Qt's file flushes
 * its buffer a second time when it closes).
 */
QList<Fault> everyFault(const Counts &counts, const QString &folder);
/**
 * Whether a checked replacement of a file must report @p fault: every
 * failing write and a failing first fsync. Qt syncs the file once more
 * without looking at the result and gets around some failing renames;
 * those may pass, with the new file complete.
 */
bool mustFailReplacement(const Fault &fault);
/// A short name of @p fault for a test row, "write 3 of 7" and the like.
QString describe(const Fault &fault, const Counts &counts);

/// The bytes of @p path; a null array when it does not exist.
QByteArray fileBytes(const QString &path);

/// Environment entries ("NAME=value") that arm a child program the same way.
QStringList environment(const Fault &fault);
/// The environment entry that limits the size of the files a child program
/// writes to @p bytes (with SIGXFSZ ignored, so that a write fails with
/// EFBIG instead of killing it).
QString fileSizeLimit(qint64 bytes);
}

// For the tests' data tables.
Q_DECLARE_METATYPE(FaultInjection::Fault)

#endif
