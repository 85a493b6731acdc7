// The checked sync of a KConfig file: every failing write, sync and rename
// (the lock file's among them), a file-size limit and a kill at each call
// leave the old file byte for byte or the new one complete; a failure is
// reported, drops the unsaved changes and never makes a later sync hang.

#include "checkedconfigsync.h"

#include "childjob.h"
#include "faultinjection.h"
#include "logcatcher.h"

#include <KConfig>
#include <KConfigGroup>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using FaultInjection::Call;
using FaultInjection::Fault;

namespace
{
const QByteArray oldContent("[Change]\nvalue=old\n\n[Keep]\nname=kept\n");

/// Long enough for several writes.
QString newValue(int size = 40000)
{
    return QString(size, QLatin1Char('n'));
}

void putFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

bool change(const QString &path, const QString &value)
{
    KConfig config(path, KConfig::SimpleConfig);
    config.group("Change").writeEntry("value", value);
    return CheckedConfigSync::sync(config, {QStringLiteral("Change")});
}
}

class CheckedConfigSyncTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_newContent;
    FaultInjection::Counts m_counts;

private Q_SLOTS:
    void initTestCase();
    void init();

    void nothingToWrite();
    void undoneChangeMakesNoFile();
    void keepsWhatAnotherProgramWrote_data();
    void keepsWhatAnotherProgramWrote();
    void faults_data();
    void faults();
    void fileSizeLimit();
    void killedAtEveryCall();
};

void CheckedConfigSyncTest::initTestCase()
{
    ChildJob::runIfChild(QStringLiteral("change"), [](const QStringList &arguments) {
        KConfig config(arguments.value(0), KConfig::SimpleConfig);
        config.group("Change").writeEntry("value", newValue(arguments.value(1).toInt()));
        ChildJob::ready();
        return CheckedConfigSync::sync(config, {QStringLiteral("Change")});
    });
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("testrc"));
    putFile(m_path, oldContent);
    m_counts = FaultInjection::countCalls(m_dir.path(), [this] {
        QVERIFY(change(m_path, newValue()));
    });
    m_newContent = FaultInjection::fileBytes(m_path);
    QVERIFY(m_newContent.contains(newValue().toLatin1()));
    QVERIFY(m_newContent.contains("name=kept"));
    QVERIFY(m_counts.writes > 1);
}

void CheckedConfigSyncTest::init()
{
    FaultInjection::disarm();
    putFile(m_path, oldContent);
}

void CheckedConfigSyncTest::nothingToWrite()
{
    KConfig config(m_path, KConfig::SimpleConfig);
    FaultInjection::arm({Call::Write, 1, ENOSPC, 0, m_dir.path()});
    QVERIFY(CheckedConfigSync::sync(config, {QStringLiteral("Change")}));
    FaultInjection::disarm();
    QCOMPARE(FaultInjection::calls(Call::Write), 0);
}

void CheckedConfigSyncTest::undoneChangeMakesNoFile()
{
    // Dirty, but with nothing left to write: KConfig makes no file.
    const QString path = m_dir.filePath(QStringLiteral("newrc"));
    KConfig config(path, KConfig::SimpleConfig);
    config.group("Change").writeEntry("value", "new");
    config.group("Change").deleteEntry("value");
    QVERIFY(config.isDirty());
    LogCatcher log;
    QVERIFY(CheckedConfigSync::sync(config, {QStringLiteral("Change")}));
    QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join(QLatin1Char('\n'))));
    QVERIFY(!QFile::exists(path));
}

void CheckedConfigSyncTest::keepsWhatAnotherProgramWrote_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::newRow("a key of a group not written") << QStringLiteral("Keep") << QStringLiteral("name");
    QTest::newRow("a new key of the group written") << QStringLiteral("Change") << QStringLiteral("other");
    QTest::newRow("a new group") << QStringLiteral("Other") << QStringLiteral("key");
}

void CheckedConfigSyncTest::keepsWhatAnotherProgramWrote()
{
    QFETCH(QString, group);
    QFETCH(QString, key);

    // Read before another program changes the file: KConfig merges that
    // change with this object's own, and the check must not take it for a
    // damaged write.
    KConfig config(m_path, KConfig::SimpleConfig);
    {
        KConfig other(m_path, KConfig::SimpleConfig);
        other.group(group).writeEntry(key, "theirs");
        QVERIFY(other.sync());
    }
    config.group("Change").writeEntry("value", "ours");
    LogCatcher log;
    QVERIFY2(CheckedConfigSync::sync(config, {QStringLiteral("Change")}), qPrintable(log.warnings().join(QLatin1Char('\n'))));
    const KConfig disk(m_path, KConfig::SimpleConfig);
    QCOMPARE(disk.group("Change").readEntry("value"), QStringLiteral("ours"));
    QCOMPARE(disk.group(group).readEntry(key), QStringLiteral("theirs"));
}

void CheckedConfigSyncTest::faults_data()
{
    QTest::addColumn<Fault>("fault");
    const QString folder = m_dir.path();
    const QList<Fault> faults = FaultInjection::everyFault(m_counts, folder);
    for (const Fault &fault : faults) {
        QTest::newRow(qPrintable(FaultInjection::describe(fault, m_counts))) << fault;
    }
}

void CheckedConfigSyncTest::faults()
{
    QFETCH(Fault, fault);

    KConfig config(m_path, KConfig::SimpleConfig);
    config.group("Change").writeEntry("value", newValue());
    LogCatcher log;
    FaultInjection::arm(fault);
    const bool synced = CheckedConfigSync::sync(config, {QStringLiteral("Change")});
    FaultInjection::disarm();
    QVERIFY(FaultInjection::failures() > 0);

    const QByteArray left = FaultInjection::fileBytes(m_path);
    if (synced) {
        // A failure that did not touch the file (the second fsync of a file
        // already synced) may pass, but only with the file complete.
        QCOMPARE(left, m_newContent);
        return;
    }
    QCOMPARE(left, oldContent);
    QVERIFY2(log.contains(QStringLiteral("Could not save the configuration file")), qPrintable(log.warnings().join(QLatin1Char('\n'))));
    // The object is read anew from the file, with nothing left to write.
    QCOMPARE(config.group("Change").readEntry("value"), QStringLiteral("old"));
    QVERIFY(!config.isDirty());

    // Nor does a lock file that could not be written make the next sync wait
    // for ever.
    config.group("Change").writeEntry("value", QStringLiteral("again"));
    QVERIFY(CheckedConfigSync::sync(config, {QStringLiteral("Change")}));
    QVERIFY(FaultInjection::fileBytes(m_path).contains("value=again"));
}

void CheckedConfigSyncTest::fileSizeLimit()
{
    const ChildJob::Result result = ChildJob::run(QStringLiteral("change"), {m_path, QStringLiteral("9000")}, {FaultInjection::fileSizeLimit(4096)});
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(FaultInjection::fileBytes(m_path), oldContent);
}

void CheckedConfigSyncTest::killedAtEveryCall()
{
    const QList<Fault> faults = FaultInjection::everyCall(m_counts, m_dir.path(), true);
    for (const Fault &fault : faults) {
        const QString row = FaultInjection::describe(fault, m_counts);
        const ChildJob::Result result =
            ChildJob::run(QStringLiteral("change"), {m_path, QString::number(newValue().size())}, FaultInjection::environment(fault));
        QVERIFY2(!result.exited && !result.timedOut, qPrintable(row));
        const QByteArray left = FaultInjection::fileBytes(m_path);
        QVERIFY2(left == oldContent || left == m_newContent, qPrintable(row + QStringLiteral(": ") + QString::fromUtf8(left.left(80))));
        putFile(m_path, oldContent);
        // A lock file the child left is QLockFile's to clear, which waits
        // half a minute for one it cannot read.
        QFile::remove(m_path + QStringLiteral(".lock"));
    }
}

QTEST_GUILESS_MAIN(CheckedConfigSyncTest)

#include "checkedconfigsynctest.moc"
