// Saving the settings on a failing disk: every failing write, sync and
// rename, a full disk and a file-size limit leave the file that was there
// byte for byte (and save() answers false with a warning) or write the new
// one complete; a failed save never makes a later one hang.

#include "zorveksettings.h"

#include "childjob.h"
#include "faultinjection.h"
#include "logcatcher.h"
#include "settingsfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>

using FaultInjection::Call;
using FaultInjection::Fault;

namespace
{
const QByteArray oldContent("[General Options]\nAutoSaveFile=true\nExternalCalculator=kcalc\n");

/// Long enough for several writes.
QString longText()
{
    return QString(40000, QLatin1Char('x'));
}

QString folder()
{
    return QFileInfo(SettingsFixture::configPath()).absolutePath();
}

bool saveChange(const QString &calculator)
{
    ZorvekSettings *settings = ZorvekSettings::self();
    settings->setExternalCalculator(calculator);
    return settings->save();
}
}

class ZorvekSettingsFaultsTest : public QObject
{
    Q_OBJECT

    QByteArray m_newContent;

private Q_SLOTS:
    void initTestCase();
    void init();
    void savedOnce();
    void faults_data();
    void faults();
    void fileSizeLimit();
};

void ZorvekSettingsFaultsTest::initTestCase()
{
    SettingsFixture::enterTestMode();
    ChildJob::runIfChild(QStringLiteral("save"), [](const QStringList &) {
        return saveChange(longText());
    });
    SettingsFixture::withContent(oldContent);
    QVERIFY(saveChange(longText()));
    m_newContent = FaultInjection::fileBytes(SettingsFixture::configPath());
    QVERIFY(m_newContent.contains(longText().toLatin1()));
}

void ZorvekSettingsFaultsTest::init()
{
    FaultInjection::disarm();
    QFile::remove(SettingsFixture::configPath() + QStringLiteral(".lock"));
    SettingsFixture::withContent(oldContent);
}

void ZorvekSettingsFaultsTest::savedOnce()
{
    // The change is announced once, after the file is written.
    QSignalSpy changed(ZorvekSettings::self(), &KCoreConfigSkeleton::configChanged);
    QVERIFY(saveChange(QStringLiteral("galculator")));
    QCOMPARE(changed.count(), 1);
    QVERIFY(FaultInjection::fileBytes(SettingsFixture::configPath()).contains("ExternalCalculator=galculator"));
    // Nothing changed, nothing written, nothing announced.
    QVERIFY(ZorvekSettings::self()->save());
    QCOMPARE(changed.count(), 1);
}

void ZorvekSettingsFaultsTest::faults_data()
{
    QTest::addColumn<Fault>("fault");

    SettingsFixture::withContent(oldContent);
    const FaultInjection::Counts counts = FaultInjection::countCalls(folder(), [] {
        QVERIFY(saveChange(longText()));
    });
    // KConfig commits a file cut short when its last flush fails twice: 40
    // bytes became 0 that way.
    const QList<Fault> faults = FaultInjection::everyFault(counts, folder());
    for (const Fault &fault : faults) {
        QTest::newRow(qPrintable(FaultInjection::describe(fault, counts))) << fault;
    }
}

void ZorvekSettingsFaultsTest::faults()
{
    QFETCH(Fault, fault);

    QSignalSpy changed(ZorvekSettings::self(), &KCoreConfigSkeleton::configChanged);
    LogCatcher log;
    FaultInjection::arm(fault);
    const bool saved = saveChange(longText());
    FaultInjection::disarm();

    const QByteArray left = FaultInjection::fileBytes(SettingsFixture::configPath());
    if (saved) {
        QCOMPARE(left, m_newContent);
        QCOMPARE(changed.count(), 1);
    } else {
        QCOMPARE(left, oldContent);
        QVERIFY(log.contains(QStringLiteral("Could not save the configuration file")));
        QCOMPARE(changed.count(), 0);
        // The value stays set, for the next save.
        QCOMPARE(ZorvekSettings::externalCalculator(), longText());
    }
    // The next save is written, and does not wait for ever.
    QVERIFY(saveChange(QStringLiteral("later")));
    QVERIFY(FaultInjection::fileBytes(SettingsFixture::configPath()).contains("ExternalCalculator=later"));
}

void ZorvekSettingsFaultsTest::fileSizeLimit()
{
    // "ulimit -f" of 4 KiB with SIGXFSZ ignored, in the child only.
    const ChildJob::Result result = ChildJob::run(QStringLiteral("save"), {}, {FaultInjection::fileSizeLimit(4096)});
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(FaultInjection::fileBytes(SettingsFixture::configPath()), oldContent);
}

QTEST_MAIN(ZorvekSettingsFaultsTest)

#include "zorveksettingsfaultstest.moc"
