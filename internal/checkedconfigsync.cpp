#include "checkedconfigsync.h"

#include "safefilewriter.h"

#include <KConfig>
#include <KConfigGroup>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace
{
QString filePath(const KConfig &config)
{
    const QString name = config.name();
    if (name.isEmpty() || QDir::isAbsolutePath(name)) {
        return name;
    }
    return QStandardPaths::writableLocation(config.locationType()) + QLatin1Char('/') + name;
}

qint64 groupBytes(const KConfigGroup &group, const QByteArray &header)
{
    qint64 bytes = header.size() + 3;
    const QMap<QString, QString> entries = group.entryMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        bytes += it.key().toUtf8().size() + it.value().toUtf8().size() + 2;
    }
    const QStringList subgroups = group.groupList();
    for (const QString &name : subgroups) {
        bytes += groupBytes(group.group(name), header + "][" + name.toUtf8());
    }
    return bytes;
}

/// About what the file will take, rather more than less.
qint64 expectedSize(const KConfig &config, qint64 onDisk)
{
    qint64 bytes = 0;
    const QStringList groups = config.groupList();
    for (const QString &name : groups) {
        bytes += groupBytes(config.group(name), name.toUtf8());
    }
    // Escapes make texts longer in the file; what another program added to
    // the file on disk is kept.
    return qMax(bytes + bytes / 4, onDisk) + 1024;
}

/**
 * Whether the folder of @p path can take KConfig's lock file and a new file
 * of @p bytes at the same time, as KConfig's write needs them. A lock file
 * that cannot be written would leave KConfig's lock mutex held.
 */
bool canTakeWrite(const QString &path, qint64 bytes, QString &problem)
{
    QLockFile lock(path + QLatin1String(".lock"));
    // Held by another program, the lock is no fault of the folder's: KConfig
    // waits for it.
    if (!lock.tryLock(0) && lock.error() != QLockFile::LockFailedError) {
        problem = QStringLiteral("its lock file cannot be written");
        return false;
    }
    QTemporaryFile probe(path + QLatin1String(".probe-XXXXXX"));
    if (!probe.open()) {
        problem = QStringLiteral("its folder takes no new file: %1").arg(probe.errorString());
        return false;
    }
    const QByteArray block(static_cast<int>(qMin<qint64>(bytes, 64 * 1024)), ' ');
    for (qint64 left = bytes; left > 0;) {
        const qint64 size = qMin<qint64>(left, block.size());
        if (probe.write(block.constData(), size) != size) {
            problem = QStringLiteral("its folder has no room for it: %1").arg(probe.errorString());
            return false;
        }
        left -= size;
    }
    if (!probe.flush()) {
        problem = QStringLiteral("its folder has no room for it: %1").arg(probe.errorString());
        return false;
    }
    return true;
}

bool readFile(const QString &path, QByteArray &content, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("it cannot be read: %1").arg(file.errorString());
        return false;
    }
    content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("it cannot be read: %1").arg(file.errorString());
        return false;
    }
    return true;
}

/// KConfig commits without checking its fsync.
bool syncToDisk(const QString &path, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("it is gone after the write: %1").arg(file.errorString());
        return false;
    }
    return SafeFileWriter::syncFile(file.handle(), &problem) && SafeFileWriter::syncFolder(QFileInfo(path).absolutePath(), &problem);
}

struct GroupViews {
    KConfigGroup memory; ///< the object's own view (with its cascade)
    KConfigGroup written; ///< the file read anew, with the same cascade
    KConfigGroup before; ///< the file alone, before the sync
    KConfigGroup after; ///< the file alone, after the sync

    GroupViews group(const QString &name) const
    {
        return {memory.group(name), written.group(name), before.group(name), after.group(name)};
    }
};

/**
 * Whether the file holds the object's view of the group: every key the
 * file held or holds, and for a group the caller changed (@p changed) every
 * key the object has. Keys of other groups that only a cascaded file holds
 * are left out: the object read those when it was opened, and they may have
 * changed since.
 *
 * A key the file holds as it held it before the write passes as well:
 * KConfig keeps what another program wrote into the file since this object
 * read it, for every key this object did not write. A write cut short
 * cannot leave a key so; it loses the key or cuts its line.
 */
bool holdsGroup(const GroupViews &views, bool changed)
{
    const QMap<QString, QString> memory = views.memory.entryMap();
    const QMap<QString, QString> written = views.written.entryMap();
    const QMap<QString, QString> before = views.before.entryMap();
    const QMap<QString, QString> after = views.after.entryMap();
    QStringList keys = before.keys() + after.keys();
    if (changed) {
        keys += memory.keys();
    }
    for (const QString &key : qAsConst(keys)) {
        const bool asWritten = memory.contains(key) == written.contains(key) && memory.value(key) == written.value(key);
        const bool asBefore = before.contains(key) && after.contains(key) && before.value(key) == after.value(key);
        if (!asWritten && !asBefore) {
            return false;
        }
    }
    QStringList subgroups = views.before.groupList() + views.after.groupList();
    if (changed) {
        subgroups += views.memory.groupList();
    }
    subgroups.removeDuplicates();
    for (const QString &name : qAsConst(subgroups)) {
        if (!holdsGroup(views.group(name), changed)) {
            return false;
        }
    }
    return true;
}

/**
 * Whether the file holds what the object wrote: the groups the caller
 * changed as the object sees them, and every other group of the file as
 * the object sees it too. A write cut short loses the tail of the file,
 * which shows in the groups the caller did not name as well.
 */
bool holdsWhatWasWritten(const KConfig &config, const QStringList &changed, const KConfig &before)
{
    // KConfig ends every line it writes: a file that does not end so was
    // cut short, if only by its last line break.
    QFile file(filePath(config));
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && (!file.seek(file.size() - 1) || file.read(1) != "\n")) {
        return false;
    }
    const KConfig written(config.name(), config.openFlags(), config.locationType());
    const KConfig after(filePath(config), KConfig::SimpleConfig);
    QStringList names = before.groupList() + after.groupList() + changed;
    names.removeDuplicates();
    for (const QString &name : qAsConst(names)) {
        const GroupViews views{config.group(name), written.group(name), before.group(name), after.group(name)};
        if (!holdsGroup(views, changed.contains(name))) {
            return false;
        }
    }
    return true;
}

/// Puts @p before back in place of what the failed write left.
bool restore(const QString &path, bool existed, const QByteArray &before, QString &problem)
{
    if (!existed) {
        return !QFile::exists(path) || QFile::remove(path);
    }
    QByteArray now;
    QString ignored;
    if (readFile(path, now, ignored) && now == before) {
        return true;
    }
    return SafeFileWriter::write(path, before, &problem);
}
}

namespace CheckedConfigSync
{
bool sync(KConfig &config, const QStringList &groups)
{
    if (!config.isDirty()) {
        return true;
    }
    const QString path = filePath(config);
    if (path.isEmpty() || config.isImmutable()) {
        // Nothing of ours to protect: no file, or one KConfig will not write.
        return config.sync();
    }

    QString problem;
    bool attempted = false;
    const bool existed = QFileInfo::exists(path);
    QByteArray before;
    if (existed && !readFile(path, before, problem)) {
        // Without its bytes the file could not be put back.
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        problem = QStringLiteral("its folder cannot be made");
    } else if (canTakeWrite(path, expectedSize(config, before.size()), problem)) {
        const KConfig onDisk(path, KConfig::SimpleConfig);
        attempted = true;
        // With nothing left to write, KConfig makes no file where there was
        // none; what the object holds is then checked against no file.
        if (!config.sync()) {
            problem = QStringLiteral("it could not be written");
        } else if ((!existed && !QFileInfo::exists(path)) || syncToDisk(path, problem)) {
            if (!holdsWhatWasWritten(config, groups, onDisk)) {
                problem = QStringLiteral("it does not hold what was written");
            }
        }
    }
    if (problem.isEmpty()) {
        return true;
    }

    if (attempted) {
        // Copied onto itself, the object gets a new backend: the old one may
        // hold its lock mutex for ever.
        config.copyTo(config.name(), &config);
    }
    // Unsaved changes left behind would be written at the next sync (at
    // exit, for one) without a check.
    config.markAsClean();
    QString restoreProblem;
    const bool restored = !attempted || restore(path, existed, before, restoreProblem);
    config.reparseConfiguration();
    if (restored) {
        qWarning("Could not save the configuration file %s: %s. It holds what it held before; the changes are not kept.",
                 qUtf8Printable(path),
                 qUtf8Printable(problem));
    } else {
        qWarning("Could not save the configuration file %s: %s, and what it held could not be put back: %s.",
                 qUtf8Printable(path),
                 qUtf8Printable(problem),
                 qUtf8Printable(restoreProblem));
    }
    return false;
}
}
