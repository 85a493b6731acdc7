// The statement file on a failing disk: every failing write, sync and
// rename, a full disk, a file-size limit and a kill at any moment leave the
// file that was there byte for byte, or the new one complete, and a failure
// is reported.

#include "corvanistatement.h"

#include "childjob.h"
#include "faultinjection.h"
#include "logcatcher.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using FaultInjection::Call;
using FaultInjection::Fault;

namespace
{
/// A statement of @p count transactions, the same for the same count.
CorvaniStatement statement(int count)
{
    CorvaniStatement s;
    s.accountName = QStringLiteral("Giro");
    s.accountId = QStringLiteral("A000001");
    s.type = eCorvani::Statement::Type::Checkings;
    for (int i = 0; i < count; ++i) {
        CorvaniStatement::Transaction t;
        t.datePosted = QDate(2020, 1, 1).addDays(i % 1000);
        t.payee = QStringLiteral("payee %1").arg(i);
        t.memo = QStringLiteral("memo of transaction %1").arg(i);
        t.amount = CorvaniMoney(i * 7 - 5000, 100);
        s.transactions.append(t);
    }
    return s;
}

/// The old file: a small statement of its own.
const int oldCount = 2;
/// About 9 KB: under Qt's write buffer, so that the whole file goes out in
/// the flush that commit() makes.
const int smallCount = 60;
/// Several writes through the buffer.
const int largeCount = 400;
}

class CorvaniStatementFaultsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_old;

    /// The bytes a complete write of @p count transactions gives.
    QByteArray complete(int count)
    {
        const QString path = m_dir.filePath(QStringLiteral("reference.xml"));
        if (!CorvaniStatement::writeXMLFile(statement(count), path)) {
            return QByteArray();
        }
        const QByteArray bytes = FaultInjection::fileBytes(path);
        QFile::remove(path);
        return bytes;
    }

    void putOld()
    {
        QVERIFY(CorvaniStatement::writeXMLFile(statement(oldCount), m_path));
        QCOMPARE(FaultInjection::fileBytes(m_path), m_old);
    }

private Q_SLOTS:
    void initTestCase();
    void init();

    void faults_data();
    void faults();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void killedAtEveryCall();
    void killedAtRandom();
};

void CorvaniStatementFaultsTest::initTestCase()
{
    ChildJob::runIfChild(QStringLiteral("write"), [](const QStringList &arguments) {
        const CorvaniStatement s = statement(arguments.value(1).toInt());
        ChildJob::ready();
        return CorvaniStatement::writeXMLFile(s, arguments.value(0));
    });
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("statement.xml"));
    m_old = complete(oldCount);
    QVERIFY(!m_old.isEmpty());
    QVERIFY(complete(smallCount).size() > 8 * 1024);
    QVERIFY(complete(smallCount).size() < 16 * 1024);
}

void CorvaniStatementFaultsTest::init()
{
    FaultInjection::disarm();
    putOld();
}

void CorvaniStatementFaultsTest::faults_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("mustFail");

    const QString folder = m_dir.path();
    for (const int count : {smallCount, largeCount}) {
        const FaultInjection::Counts counts = FaultInjection::countCalls(folder, [&] {
            QVERIFY(CorvaniStatement::writeXMLFile(statement(count), m_path));
        });
        const QString size = QStringLiteral("%1 transactions, ").arg(count);
        const QList<Fault> faults = FaultInjection::everyFault(counts, folder);
        for (const Fault &fault : faults) {
            QTest::newRow(qPrintable(size + FaultInjection::describe(fault, counts))) << count << fault << FaultInjection::mustFailReplacement(fault);
        }
    }
    putOld();
}

void CorvaniStatementFaultsTest::faults()
{
    QFETCH(int, count);
    QFETCH(Fault, fault);
    QFETCH(bool, mustFail);

    const QByteArray expected = complete(count);
    LogCatcher log;
    FaultInjection::arm(fault);
    const bool written = CorvaniStatement::writeXMLFile(statement(count), m_path);
    FaultInjection::disarm();
    QVERIFY(FaultInjection::failures() > 0);

    const QByteArray left = FaultInjection::fileBytes(m_path);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("statement.xml")});
    if (written) {
        QVERIFY(!mustFail);
        QCOMPARE(left, expected);
        return;
    }
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY2(log.warnings().constFirst().startsWith(QStringLiteral("Could not write statement file")), qPrintable(log.warnings().constFirst()));
    // Only the folder's sync comes after the new file is in place.
    if (left != m_old) {
        QVERIFY(fault.call == Call::Sync);
        QCOMPARE(left, expected);
    }
}

void CorvaniStatementFaultsTest::fileSizeLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("9 KB") << smallCount;
    QTest::newRow("several writes") << largeCount;
}

void CorvaniStatementFaultsTest::fileSizeLimit()
{
    QFETCH(int, count);
    // "ulimit -f" of 4 KiB with SIGXFSZ ignored, in the child only.
    const ChildJob::Result result = ChildJob::run(QStringLiteral("write"), {m_path, QString::number(count)}, {FaultInjection::fileSizeLimit(4096)});
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(FaultInjection::fileBytes(m_path), m_old);
}

void CorvaniStatementFaultsTest::killedAtEveryCall()
{
    const QByteArray expected = complete(largeCount);
    const FaultInjection::Counts counts = FaultInjection::countCalls(m_dir.path(), [this] {
        QVERIFY(CorvaniStatement::writeXMLFile(statement(largeCount), m_path));
    });
    const QList<Fault> faults = FaultInjection::everyCall(counts, m_dir.path(), true);
    for (const Fault &fault : faults) {
        putOld();
        const QString row = FaultInjection::describe(fault, counts);
        const ChildJob::Result result = ChildJob::run(QStringLiteral("write"), {m_path, QString::number(largeCount)}, FaultInjection::environment(fault));
        QVERIFY2(!result.exited, qPrintable(row));
        const QByteArray left = FaultInjection::fileBytes(m_path);
        QVERIFY2(left == m_old || left == expected, qPrintable(row));
    }
}

void CorvaniStatementFaultsTest::killedAtRandom()
{
    // Large enough that the write takes a while; the kills fall anywhere in
    // it, before it and after it.
    const int count = 10000;
    const QByteArray expected = complete(count);
    const ChildJob::Result whole = ChildJob::runAndKill(QStringLiteral("write"), {m_path, QString::number(count)}, -1);
    QCOMPARE(whole.exitCode, 0);
    const qint64 span = whole.afterReady;

    int oldLeft = 0;
    int newLeft = 0;
    for (int run = 0; run < 30; ++run) {
        putOld();
        const int delay = QRandomGenerator::global()->bounded(static_cast<int>(qMax<qint64>(span, 1)));
        const ChildJob::Result result = ChildJob::runAndKill(QStringLiteral("write"), {m_path, QString::number(count)}, delay);
        QVERIFY(!result.timedOut);
        const QByteArray left = FaultInjection::fileBytes(m_path);
        QVERIFY2(left == m_old || left == expected, qPrintable(QStringLiteral("killed after %1 µs: %2 bytes").arg(delay).arg(left.size())));
        ++(left == m_old ? oldLeft : newLeft);
    }
    qInfo("30 kills left the old file %d times and the new one %d times", oldLeft, newLeft);
}

QTEST_GUILESS_MAIN(CorvaniStatementFaultsTest)

#include "corvanistatementfaultstest.moc"
