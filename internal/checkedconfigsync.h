/*
    A sync of a KConfig file that never hangs and never leaves a damaged
    file reported saved. KConfig 5.103 does not tell by itself: its writer
    commits a file whose last write failed, ignores a failed fsync, and keeps
    its lock mutex held when the lock file cannot be written, so that the
    next sync of the same object (at exit, for one) waits for ever.

    So the sync first checks that the folder can take the lock file and the
    new file together, then lets KConfig write, syncs the file and reads
    back the groups that matter. On any failure the file gets back the bytes
    it held before, the object's unsaved changes are dropped (nothing writes
    them half later) and the object gets a fresh backend, so that a stuck
    lock cannot hang a later sync; a warning says what failed.

    Internal to the libraries that write configuration; not installed.
*/

#ifndef ZVK_INTERNAL_CHECKEDCONFIGSYNC_H
#define ZVK_INTERNAL_CHECKEDCONFIGSYNC_H

#include <QStringList>

class KConfig;

namespace CheckedConfigSync
{
/**
 * Syncs @p config; true when it had nothing to write or its file holds what
 * was written. @p groups names the groups the caller changed (written or
 * deleted): they are read back whole, the file's other groups as far as the
 * file holds them. False, with a warning, when the file could not be
 * written in full: it then holds what it held before and @p config is read
 * anew from it.
 */
bool sync(KConfig &config, const QStringList &groups);
}

#endif
