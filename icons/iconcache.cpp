#include "icons.h"

#include "safefilewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Icons
{
namespace
{
// Pictures in the file cache are kept at the size of a small list icon.
constexpr int CachedIconSize = 16;

struct CacheKey {
    bool valid = false;
    QString type;
    QString name;
};

CacheKey parseKey(const QString &key)
{
    // The name runs from the first colon to the end of the key or its first
    // line break.
    static const QRegularExpression expression(QStringLiteral("^(?<type>[a-zA-Z]+):(?<name>.+)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(key);
    CacheKey result;
    if (match.hasMatch()) {
        result.valid = true;
        result.type = match.captured(QStringLiteral("type"));
        result.name = match.captured(QStringLiteral("name"));
    }
    return result;
}

// Keys of this type name icons built into the registry; they have no file.
bool isBuiltInType(const QString &type)
{
    return type == QLatin1String("enum");
}

// The name becomes part of a file name in the cache folder: a separator, a
// NUL or a dot name would let a key reach outside of it.
bool isSafeName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

// Looked up anew on every call, so that a folder removed meanwhile is made
// again.
QString applicationCacheDirectory()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (location.isEmpty())
        return QString();
    QDir().mkpath(location);
    return QFileInfo(location).isDir() ? location : QString();
}

QString cacheFilePath(const QString &directory, const CacheKey &key)
{
    // One pass, so that a per cent sign in the type or name stays as it is.
    return QStringLiteral("%1/%2-%3").arg(directory, key.type, key.name);
}
}

bool storeIconInApplicationCache(const QString &key, const QIcon &icon)
{
    const CacheKey parsed = parseKey(key);
    if (!parsed.valid)
        return false;
    if (isBuiltInType(parsed.type))
        return true;
    if (!isSafeName(parsed.name))
        return false;

    const QString directory = applicationCacheDirectory();
    if (directory.isEmpty())
        return false;

    const QPixmap picture = icon.pixmap(CachedIconSize, CachedIconSize, QIcon::Normal, QIcon::Off);
    if (picture.isNull())
        return false;
    // Saved in place, a failing write would leave a truncated picture that
    // loads as no icon; replaced, the cached one stays until the new one is
    // complete.
    return SafeFileWriter::write(cacheFilePath(directory, parsed), [&picture](QIODevice &file, QString &) {
        return picture.save(&file, "PNG");
    });
}

QIcon loadIconFromApplicationCache(const QString &key)
{
    const CacheKey parsed = parseKey(key);
    if (!parsed.valid)
        return QIcon();

    if (isBuiltInType(parsed.type)) {
        if (parsed.name == QLatin1String("Bank"))
            return get(Icon::Bank);
        return QIcon();
    }
    if (!isSafeName(parsed.name))
        return QIcon();

    const QString directory = applicationCacheDirectory();
    if (directory.isEmpty())
        return QIcon();

    const QString path = cacheFilePath(directory, parsed);
    if (!QFileInfo(path).isFile())
        return QIcon();
    // Read as the PNG it was stored as: going by the file name would hand a
    // name such as "chart.svg" to another image format that cannot read it.
    QImageReader reader(path, "PNG");
    const QImage picture = reader.read();
    if (picture.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(picture));
}
}
