/*
    The one way the libraries replace a file of their own: the new content
    goes into a temporary file beside the target, every write, the flush and
    the fsync are checked, the temporary file is renamed over the target and
    the folder is synced. Any failure leaves the target as it was (or absent,
    as it was) and is reported.

    Internal to the libraries that write files; not installed.
*/

#ifndef ZVK_INTERNAL_SAFEFILEWRITER_H
#define ZVK_INTERNAL_SAFEFILEWRITER_H

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace SafeFileWriter
{
/**
 * Writes the content into @p device: false when it could not, with the
 * reason in @p problem (empty: the device's own error text).
 */
using Producer = std::function<bool(QIODevice &device, QString &problem)>;

/**
 * Replaces @p fileName by what @p produce writes. False, with the reason in
 * @p errorText, when anything failed; the file then holds what it held.
 * Also false when the new file is in place but its folder could not be
 * synced (it may not survive a power loss).
 */
bool write(const QString &fileName, const Producer &produce, QString *errorText = nullptr);

/// Replaces @p fileName by @p content, as write() does.
bool write(const QString &fileName, const QByteArray &content, QString *errorText = nullptr);

/**
 * Syncs the folder @p folder, so that a rename in it survives a power
 * loss. A file system that cannot sync folders counts as success.
 */
bool syncFolder(const QString &folder, QString *errorText = nullptr);

/// Syncs the open file @p fd to disk; the same rule.
bool syncFile(int fd, QString *errorText = nullptr);
}

#endif
