/*
 * Writes an icon theme to disk in which each picture is one flat colour, so a test can tell from a
 * drawn pixel which name was used. The constructor saves the pictures and records each colour's
 * name, install() makes Qt search that folder, and nameOf() maps a pixel back.
 */
#include "namestheme.h"
#include "iconexpectations.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <algorithm>

namespace
{
const QString ThemeName = QStringLiteral("names");
constexpr int PictureSize = 64;
}

NamesTheme::NamesTheme(const QStringList &names)
{
    // One red value per name.
    if (!m_folder.isValid() || names.size() >= 255)
        return;
    const QString pictures = m_folder.path() + QLatin1Char('/') + ThemeName + QStringLiteral("/64x64");
    if (!QDir().mkpath(pictures))
        return;
    QFile index(m_folder.path() + QLatin1Char('/') + ThemeName + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return;
    index.write("[Icon Theme]\nName=names\nDirectories=64x64\n\n[64x64]\nSize=64\nType=Fixed\n");
    index.close();

    QImage picture(PictureSize, PictureSize, QImage::Format_RGB32);
    for (int i = 0; i < names.size(); ++i) {
        // Red alone keeps the colours distinct: it runs from 1 to at most 254, and the first name
        // gets (1, 200, 50).
        const QRgb colour = qRgb(i + 1, 200 - (i % 200), 50 + (i * 7) % 200);
        picture.fill(colour);
        if (!picture.save(pictures + QLatin1Char('/') + names.at(i) + QStringLiteral(".png")))
            return;
        m_names.insert(colour, names.at(i));
    }
    m_valid = true;
}

bool NamesTheme::isValid() const
{
    return m_valid;
}

void NamesTheme::install() const
{
    QIcon::setThemeSearchPaths({m_folder.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(ThemeName);
}

QString NamesTheme::nameOf(QRgb colour) const
{
    // Keys made by qRgb() are opaque, so alpha is forced to 255 before the lookup; an unknown
    // colour gives an empty string.
    return m_names.value(colour | 0xff000000u);
}

QStringList NamesTheme::allExpectedNames()
{
    QStringList names;
    for (const auto &row : Expected::NamedIcons) {
        for (const char *name : row.names) {
            if (name)
                names.append(QLatin1String(name));
        }
    }
    // Sorted first because std::unique drops only adjacent repeats.
    names.sort();
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
