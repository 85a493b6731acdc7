// The CSV import configuration on a failing disk: the profile actions, the
// profiles' settings and the migration of the old layout, each with every
// write, sync and rename failing in turn, a full disk and a file-size
// limit, and the migration killed at each call and at random moments. The
// file is always the old one byte for byte or the new one complete, the
// caller is told, nothing hangs, and after a killed migration the next
// start lists every profile.

#include "csvimportercore.h"

#include "childjob.h"
#include "csvtestutils.h"
#include "faultinjection.h"
#include "logcatcher.h"

#include <KConfig>
#include <KConfigGroup>

#include <QRandomGenerator>
#include <QTest>

#include <cerrno>

using CSVTest::configPath;
using CSVTest::writeConfig;
using FaultInjection::Call;
using FaultInjection::Fault;

Q_DECLARE_METATYPE(ProfileAction)

namespace
{
const QByteArray fixture("[ProfileNames]\nInvest=A,B\nPriorInvest=0\n[Misc]\nZVKVer=5,0,0\n[Invest-A]\nDateCol=1\n[Invest-B]\nDateCol=2\n");

QString folder()
{
    return QFileInfo(configPath()).absolutePath();
}

QString profileName(int i)
{
    return QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
}

/// An old-layout file of 300 profiles, every third an investment one.
QByteArray oldLayout()
{
    QStringList names;
    QByteArray groups;
    for (int i = 0; i < 300; ++i) {
        const QByteArray name = profileName(i).toUtf8();
        names.append(profileName(i));
        if (i % 3 == 0) {
            groups += "[Profiles-" + name + "]\nFileType=Invest\nProfileName=" + name + "\nInvDirectory=/data/" + name + "\nPayeeCol=2\nDateCol=1\n";
        } else {
            groups += "[Profiles-" + name + "]\nFileType=Banking\nProfileName=" + name + "\nCsvDirectory=/data/" + name + "\nDateCol=0\nAmountCol=3\n";
        }
    }
    return "[BankProfiles]\nBankNames=" + names.join(QLatin1Char(',')).toUtf8() + "\n" + groups;
}

/// Whether the file lists every profile of oldLayout(), each with its group.
bool listsEveryProfile(QString &problem)
{
    KConfig config(configPath(), KConfig::SimpleConfig);
    const KConfigGroup names = config.group("ProfileNames");
    const QStringList bank = names.readEntry("Bank", QStringList());
    const QStringList invest = names.readEntry("Invest", QStringList());
    for (int i = 0; i < 300; ++i) {
        const QString name = profileName(i);
        const QString kind = i % 3 == 0 ? QStringLiteral("Invest") : QStringLiteral("Bank");
        if (!(kind == QLatin1String("Bank") ? bank : invest).contains(name) || !config.hasGroup(kind + QLatin1Char('-') + name)) {
            problem = QStringLiteral("%1 is missing (%2 bank and %3 investment profiles listed)").arg(name).arg(bank.size()).arg(invest.size());
            return false;
        }
    }
    return true;
}

void construct()
{
    const CSVImporterCore core;
}
}

class CSVConfigFaultsTest : public QObject
{
    Q_OBJECT

    QByteArray m_prepared;
    QByteArray m_migrated;

    /// oldLayout() with the groups a start creates before it migrates, as
    /// they are saved before the backup is made.
    QByteArray prepare()
    {
        writeConfig(oldLayout());
        {
            KConfig config(configPath(), KConfig::SimpleConfig);
            KConfigGroup names = config.group("ProfileNames");
            for (const QString &kind : CSVTest::strings({"Bank", "Invest", "CPrices", "SPrices"})) {
                names.writeEntry(kind, QStringList());
                names.writeEntry(QStringLiteral("Prior") + kind, 0);
            }
            config.group("Misc").writeEntry("Height", "400");
            config.group("Misc").writeEntry("Width", "800");
        }
        return FaultInjection::fileBytes(configPath());
    }

    /// The file after a migration of oldLayout() in this process.
    QByteArray migrate()
    {
        writeConfig(oldLayout());
        construct();
        return FaultInjection::fileBytes(configPath());
    }

    /// After a migration that failed or was killed: the file is the old one
    /// (as it came, or with the groups created before the migration) or the
    /// migrated one, the backup is gone or a copy of the file before the
    /// migration, and the next start lists every profile.
    void checkAfterMigration(const QString &row)
    {
        const QByteArray left = FaultInjection::fileBytes(configPath());
        QVERIFY2(left == oldLayout() || left == m_prepared || left == m_migrated, qPrintable(row));
        const QByteArray backup = FaultInjection::fileBytes(configPath() + QStringLiteral(".bak"));
        QVERIFY2(backup.isNull() || backup == m_prepared, qPrintable(row));
        // A lock file the child left is QLockFile's to clear, which waits
        // half a minute for one it cannot read.
        QFile::remove(configPath() + QStringLiteral(".lock"));
        construct();
        QString problem;
        QVERIFY2(listsEveryProfile(problem), qPrintable(row + QStringLiteral(": ") + problem));
    }

private Q_SLOTS:
    void initTestCase();
    void init();

    void actionFaults_data();
    void actionFaults();
    void writeSettingsFaults_data();
    void writeSettingsFaults();
    void actionUnderFileSizeLimit();
    void migrationFaults_data();
    void migrationFaults();
    void migrationUnderFileSizeLimit();
    void migrationKilledAtEveryCall();
    void migrationKilledAtRandom();
};

void CSVConfigFaultsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    ChildJob::runIfChild([](const QString &job, const QStringList &arguments) {
        ChildJob::ready();
        if (job == QLatin1String("migrate")) {
            construct();
            return 0;
        }
        if (job == QLatin1String("add")) {
            return CSVImporterCore::profilesAction(Profile::Investment, ProfileAction::Add, QString(), arguments.value(0)) ? 0 : 1;
        }
        return 2;
    });
    m_prepared = prepare();
    m_migrated = migrate();
    QString problem;
    QVERIFY2(listsEveryProfile(problem), qPrintable(problem));
    QVERIFY(!QFile::exists(configPath() + QStringLiteral(".bak")));
}

void CSVConfigFaultsTest::init()
{
    FaultInjection::disarm();
    QFile::remove(configPath() + QStringLiteral(".lock"));
    writeConfig(fixture);
}

void CSVConfigFaultsTest::actionFaults_data()
{
    QTest::addColumn<ProfileAction>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<Fault>("fault");

    const struct {
        const char *label;
        ProfileAction action;
        QString name;
        QString newName;
    } actions[] = {
        {"add", ProfileAction::Add, QString(), QStringLiteral("C")},
        {"remove", ProfileAction::Remove, QStringLiteral("A"), QString()},
        {"rename", ProfileAction::Rename, QStringLiteral("A"), QStringLiteral("Z")},
        {"last used", ProfileAction::UpdateLastUsed, QStringLiteral("B"), QString()},
    };
    for (const auto &a : actions) {
        writeConfig(fixture);
        const FaultInjection::Counts counts = FaultInjection::countCalls(folder(), [&a] {
            CSVImporterCore::profilesAction(Profile::Investment, a.action, a.name, a.newName);
        });
        const QByteArray expected = FaultInjection::fileBytes(configPath());
        QVERIFY(expected != fixture);
        // KConfig commits a file cut short when its last flush fails twice:
        // an Add left only the new group that way, a Remove only the list.
        const QList<Fault> faults = FaultInjection::everyFault(counts, folder());
        for (const Fault &fault : faults) {
            const QString row = QLatin1String(a.label) + QStringLiteral(", ") + FaultInjection::describe(fault, counts);
            QTest::newRow(qPrintable(row)) << a.action << a.name << a.newName << expected << fault;
        }
    }
    writeConfig(fixture);
}

void CSVConfigFaultsTest::actionFaults()
{
    QFETCH(ProfileAction, action);
    QFETCH(QString, name);
    QFETCH(QString, newName);
    QFETCH(QByteArray, expected);
    QFETCH(Fault, fault);

    LogCatcher log;
    FaultInjection::arm(fault);
    const bool done = CSVImporterCore::profilesAction(Profile::Investment, action, name, newName);
    FaultInjection::disarm();

    const QByteArray left = FaultInjection::fileBytes(configPath());
    if (left == fixture) {
        QVERIFY(!done);
        QVERIFY(log.contains(QStringLiteral("Could not save the configuration file")));
    } else {
        QCOMPARE(left, expected);
        QCOMPARE(done, action != ProfileAction::UpdateLastUsed);
    }
    // Whatever failed, the next action is saved and does not wait for ever.
    QVERIFY(CSVImporterCore::profilesAction(Profile::Investment, ProfileAction::Add, QString(), QStringLiteral("Later")));
    KConfig config(configPath(), KConfig::SimpleConfig);
    QVERIFY(config.group("ProfileNames").readEntry("Invest", QStringList()).contains(QStringLiteral("Later")));
}

void CSVConfigFaultsTest::writeSettingsFaults_data()
{
    QTest::addColumn<Fault>("fault");

    writeConfig(fixture);
    InvestmentProfile profile;
    profile.m_name = QStringLiteral("A");
    QVERIFY(profile.readSettings(CSVImporterCore::configFile()));
    const FaultInjection::Counts counts = FaultInjection::countCalls(folder(), [&profile] {
        profile.m_feeRate = QStringLiteral("1.5");
        profile.writeSettings(CSVImporterCore::configFile());
    });
    const QList<Fault> faults = FaultInjection::everyFault(counts, folder());
    for (const Fault &fault : faults) {
        QTest::newRow(qPrintable(FaultInjection::describe(fault, counts))) << fault;
    }
    writeConfig(fixture);
}

void CSVConfigFaultsTest::writeSettingsFaults()
{
    QFETCH(Fault, fault);

    InvestmentProfile profile;
    profile.m_name = QStringLiteral("A");
    QVERIFY(profile.readSettings(CSVImporterCore::configFile()));
    profile.m_feeRate = QStringLiteral("1.5");
    LogCatcher log;
    FaultInjection::arm(fault);
    profile.writeSettings(CSVImporterCore::configFile());
    FaultInjection::disarm();

    const QByteArray left = FaultInjection::fileBytes(configPath());
    if (left == fixture) {
        // No result to tell it by: the log does.
        QVERIFY(log.contains(QStringLiteral("Could not save the configuration file")));
    } else {
        KConfig config(configPath(), KConfig::SimpleConfig);
        QCOMPARE(config.group("Invest-A").readEntry("FeeRate"), QStringLiteral("1.5"));
        QCOMPARE(config.group("Invest-B").readEntry("DateCol"), QStringLiteral("2"));
        QCOMPARE(config.group("ProfileNames").readEntry("Invest"), QStringLiteral("A,B"));
    }
}

void CSVConfigFaultsTest::actionUnderFileSizeLimit()
{
    // "ulimit -f" of the old file's size, SIGXFSZ ignored, in the child only.
    const ChildJob::Result result = ChildJob::run(QStringLiteral("add"), {QStringLiteral("Longer name")}, {FaultInjection::fileSizeLimit(fixture.size())});
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(FaultInjection::fileBytes(configPath()), fixture);
}

void CSVConfigFaultsTest::migrationFaults_data()
{
    QTest::addColumn<Fault>("fault");

    writeConfig(oldLayout());
    const FaultInjection::Counts counts = FaultInjection::countCalls(folder(), construct);
    const QList<Fault> faults = FaultInjection::everyFault(counts, folder());
    for (const Fault &fault : faults) {
        QTest::newRow(qPrintable(FaultInjection::describe(fault, counts))) << fault;
    }
}

void CSVConfigFaultsTest::migrationFaults()
{
    QFETCH(Fault, fault);

    writeConfig(oldLayout());
    FaultInjection::arm(fault);
    construct();
    FaultInjection::disarm();
    checkAfterMigration(QString::fromUtf8(QTest::currentDataTag()));
}

void CSVConfigFaultsTest::migrationUnderFileSizeLimit()
{
    writeConfig(oldLayout());
    const ChildJob::Result result = ChildJob::run(QStringLiteral("migrate"), {}, {FaultInjection::fileSizeLimit(4096)});
    QVERIFY(result.exited);
    // The file is larger than the limit already: not even the groups of a
    // new file fit.
    QCOMPARE(FaultInjection::fileBytes(configPath()), oldLayout());
    checkAfterMigration(QStringLiteral("file-size limit"));
}

void CSVConfigFaultsTest::migrationKilledAtEveryCall()
{
    writeConfig(oldLayout());
    const FaultInjection::Counts counts = FaultInjection::countCalls(folder(), construct);
    const QList<Fault> faults = FaultInjection::everyCall(counts, folder(), true);
    for (const Fault &fault : faults) {
        writeConfig(oldLayout());
        const ChildJob::Result result = ChildJob::run(QStringLiteral("migrate"), {}, FaultInjection::environment(fault));
        QVERIFY(!result.exited && !result.timedOut);
        checkAfterMigration(FaultInjection::describe(fault, counts));
    }
}

void CSVConfigFaultsTest::migrationKilledAtRandom()
{
    // The kills fall anywhere between the start of the migration and the
    // end of the child.
    writeConfig(oldLayout());
    const ChildJob::Result whole = ChildJob::runAndKill(QStringLiteral("migrate"), {}, -1);
    QCOMPARE(whole.exitCode, 0);
    const qint64 span = whole.afterReady;
    QCOMPARE(FaultInjection::fileBytes(configPath()), m_migrated);

    int migratedLeft = 0;
    for (int run = 0; run < 10; ++run) {
        writeConfig(oldLayout());
        const int delay = QRandomGenerator::global()->bounded(static_cast<int>(qMax<qint64>(span, 1)));
        const ChildJob::Result result = ChildJob::runAndKill(QStringLiteral("migrate"), {}, delay);
        QVERIFY(!result.timedOut);
        // The old file, as it came or with the groups made before the
        // migration, or the migrated one: checkAfterMigration() sees to it.
        migratedLeft += FaultInjection::fileBytes(configPath()) == m_migrated ? 1 : 0;
        checkAfterMigration(QStringLiteral("killed after %1 µs").arg(delay));
    }
    qInfo("10 kills left the old file %d times and the migrated one %d times; every profile was listed after each", 10 - migratedLeft, migratedLeft);
}

QTEST_MAIN(CSVConfigFaultsTest)

#include "csvconfigfaultstest.moc"
