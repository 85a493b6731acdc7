/*
    Puts a configuration file in place of the user's "zorvek/zorvekrc" (in
    Qt's test locations) and makes the settings object read it from scratch.
*/

#ifndef SETTINGSFIXTURE_H
#define SETTINGSFIXTURE_H

#include "zorveksettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace SettingsFixture
{
inline QString configPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zorvek/zorvekrc");
}

inline QString dataPath(const QString &name)
{
    return QString::fromLocal8Bit(qgetenv("ZVK_TEST_DATA_DIR")) + QStringLiteral("/data/") + name;
}

/** Test mode must be on before the first settings object is created. */
inline void enterTestMode()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(configPath().contains(QStringLiteral(".qttest")));
}

/** A fresh settings object reading whatever file is in place now. */
inline ZorvekSettings *reload()
{
    delete ZorvekSettings::self();
    return ZorvekSettings::self();
}

inline ZorvekSettings *withoutFile()
{
    QFile::remove(configPath());
    return reload();
}

inline ZorvekSettings *withContent(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(configPath()).absolutePath());
    QFile file(configPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        qFatal("cannot write the configuration fixture");
    }
    file.close();
    return reload();
}

inline ZorvekSettings *withFixture(const QString &name)
{
    QFile fixture(dataPath(name));
    if (!fixture.open(QIODevice::ReadOnly)) {
        qFatal("missing configuration fixture");
    }
    return withContent(fixture.readAll());
}
}

#endif
