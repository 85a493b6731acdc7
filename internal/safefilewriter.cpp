#include "safefilewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{
bool fail(QString *errorText, const QString &text)
{
    if (errorText) {
        *errorText = text;
    }
    return false;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Whether a failed fsync only says that the file cannot be synced at all
/// (a pipe, a file system without the call) rather than that data is lost.
bool cannotSync(int error)
{
    return error == EINVAL || error == EROFS;
}
}

namespace SafeFileWriter
{
bool syncFile(int fd, QString *errorText)
{
    int result;
    do {
        result = ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    if (result == 0 || cannotSync(errno)) {
        return true;
    }
    return fail(errorText, QStringLiteral("could not sync it to disk: %1").arg(systemError(errno)));
}

bool syncFolder(const QString &folder, QString *errorText)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return fail(errorText, QStringLiteral("could not open its folder %1 to sync it: %2").arg(folder, systemError(errno)));
    }
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    if (result == 0 || cannotSync(error)) {
        return true;
    }
    return fail(errorText, QStringLiteral("could not sync its folder %1 to disk: %2").arg(folder, systemError(error)));
}

bool write(const QString &fileName, const Producer &produce, QString *errorText)
{
    // Not committed, the temporary file goes with the object and the target
    // stays as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(errorText, QStringLiteral("could not open it for writing: %1").arg(file.errorString()));
    }
    QString problem;
    if (!produce(file, problem)) {
        return fail(errorText, problem.isEmpty() ? file.errorString() : problem);
    }
    // commit() alone would not do: Qt 5.15 ignores a failure of the flush it
    // makes itself and of its fsync.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        return fail(errorText, QStringLiteral("could not write it: %1").arg(file.errorString()));
    }
    if (!syncFile(file.handle(), &problem)) {
        return fail(errorText, problem);
    }
    if (!file.commit()) {
        return fail(errorText, QStringLiteral("could not replace it: %1").arg(file.errorString()));
    }
    if (!syncFolder(QFileInfo(fileName).absolutePath(), &problem)) {
        return fail(errorText, QStringLiteral("written, but %1").arg(problem));
    }
    return true;
}

bool write(const QString &fileName, const QByteArray &content, QString *errorText)
{
    return write(
        fileName,
        [&content](QIODevice &device, QString &) {
            return device.write(content) == content.size();
        },
        errorText);
}
}
