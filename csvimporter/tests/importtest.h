/*
    Base of the tests that import files: each test function gets the engine
    with a fresh storage (base currency EUR) and a new import core, and
    writes its files into one temporary folder. The derived test object
    calls startImport() in init() and endImport() in cleanup().
*/

#ifndef IMPORTTEST_H
#define IMPORTTEST_H

#include "csvimportercore.h"
#include "csvprofile.h"

#include "csvtestutils.h"
#include "enginefixture.h"

#include <QObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace CSVTest
{
class ImportTest : public QObject
{
protected:
    ImportTest()
    {
        // The core's configuration file goes where tests write.
        QStandardPaths::setTestModeEnabled(true);
    }

    void startImport()
    {
        m_engine = std::make_unique<EngineFixture>();
        m_engine->setBaseCurrency(QStringLiteral("EUR"));
        m_core = std::make_unique<CSVImporterCore>();
    }

    void endImport()
    {
        m_core.reset();
        m_engine.reset();
    }

    /// The unattended import of @p content with @p profile.
    CorvaniStatement import(CSVProfile &profile, const QByteArray &content)
    {
        return m_core->unattendedImport(writeFile(m_dir, QStringLiteral("import.csv"), content), &profile);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<CSVImporterCore> m_core;
};
}

#endif
