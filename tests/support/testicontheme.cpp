/*
 * Directs Qt's icon lookup to a theme folder fixed at build time, and reads that theme's PNG files
 * from the same folder without going through Qt's icon engine.
 */
#include "testicontheme.h"

#include <QDir>
#include <QIcon>
#include <QStringList>

QString TestIconTheme::name()
{
    return QStringLiteral("zvk-test");
}

QString TestIconTheme::searchPath()
{
    return QStringLiteral(ZVK_TEST_ICON_THEME_DIR);
}

void TestIconTheme::install()
{
    QIcon::setThemeSearchPaths({searchPath()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(name());
}

QImage TestIconTheme::picture(const QString &iconName)
{
    const QDir theme(QStringLiteral("%1/%2").arg(searchPath(), name()));
    const QStringList sizes = theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folders come in name order, so 128x128 is tried before 16x16; the first holding the icon
    // wins.
    for (const QString &size : sizes) {
        const QString file = theme.filePath(QStringLiteral("%1/%2.png").arg(size, iconName));
        if (QFile::exists(file))
            return QImage(file).convertToFormat(QImage::Format_ARGB32);
    }
    return QImage();
}
