// The checked replacement of a file: every failing write, sync and rename,
// a file-size limit and a kill at each of those calls leave the old file
// byte for byte (or the new one complete), and a failure is reported.

#include "safefilewriter.h"

#include "childjob.h"
#include "faultinjection.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using FaultInjection::Call;
using FaultInjection::Fault;

namespace
{
// Every test drives SafeFileWriter::write on one target file in a temporary folder and then
// compares the bytes left there with the old and the new content. An unfaulted write is counted
// first, and the fault rows and the kill loop are built from those counts, so they hold only while
// the later writes have the same size and pieces. The size-limit and kill tests hand the write to
// a child process, whose job is set up in initTestCase(). The old content is put back before each
// test row, and by the kill loop itself between its rounds.
const QByteArray oldContent("the file as it was\n");

/// More than Qt's write buffer, so that it takes several writes.
QByteArray newContent(int size = 40000)
{
    QByteArray content;
    content.reserve(size);
    // Rising numbers make the text differ from place to place, so a lost or swapped piece shows in
    // a comparison. The loop may overshoot and the cut below sets the exact size: for 5 it builds
    // "0 1 2 " (6 bytes) and keeps "0 1 2". The same size gives the same bytes, so parent and
    // child need only share the number.
    for (int i = 0; content.size() < size; ++i) {
        content += QByteArray::number(i) + ' ';
    }
    content.truncate(size);
    return content;
}

/// Writes @p content in small pieces, as a stream writer does: the last
/// write is the flush of Qt's buffer.
bool writeInPieces(const QString &path, const QByteArray &content, QString *error = nullptr)
{
    return SafeFileWriter::write(
        path,
        [&content](QIODevice &device, QString &) {
            for (int at = 0; at < content.size(); at += 1000) {
                // The last piece may be shorter: 4096 bytes go out as four pieces of 1000 and one
                // of 96.
                const QByteArray piece = content.mid(at, 1000);
                // A short write counts as a failure too. No problem text is set, so write()
                // reports the device's own error.
                if (device.write(piece) != piece.size()) {
                    return false;
                }
            }
            return true;
        },
        error);
}

// A failed check in here marks the test as failed but returns only from this helper; the caller
// goes on.
void putFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}
}

class SafeFileWriterTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    FaultInjection::Counts countCalls(const QByteArray &content)
    {
        const FaultInjection::Counts counts = FaultInjection::countCalls(m_dir.path(), [this, &content] {
            QVERIFY(writeInPieces(m_path, content));
        });
        // The counted write replaced the target. killedAtEveryCall() starts its first child right
        // after this, with no init() in between.
        putFile(m_path, oldContent);
        return counts;
    }

private Q_SLOTS:
    void initTestCase();
    void init();

    void replaces_data();
    void replaces();
    void producerFailureKeepsTheFile();
    void faults_data();
    void faults();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void killedAtEveryCall();
};

void SafeFileWriterTest::initTestCase()
{
    // The arguments are the target path and the content size, in the order the run() calls below
    // pass them.
    ChildJob::runIfChild(QStringLiteral("write"), [](const QStringList &arguments) {
        const QByteArray content = newContent(arguments.value(1).toInt());
        ChildJob::ready();
        return writeInPieces(arguments.value(0), content);
    });
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("target"));
}

void SafeFileWriterTest::init()
{
    // This comes first because putFile() itself writes in the folder the faults are aimed at.
    FaultInjection::disarm();
    putFile(m_path, oldContent);
}

void SafeFileWriterTest::replaces_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("over a file") << true << newContent();
    QTest::newRow("a new file") << false << newContent();
    QTest::newRow("empty over a file") << true << QByteArray("");
}

void SafeFileWriterTest::replaces()
{
    QFETCH(bool, existing);
    QFETCH(QByteArray, content);
    if (!existing) {
        // init() has just made the target, so this row has to remove it.
        QVERIFY(QFile::remove(m_path));
    }
    QString error;
    QVERIFY2(SafeFileWriter::write(m_path, content, &error), qPrintable(error));
    QCOMPARE(FaultInjection::fileBytes(m_path), content);
    // No temporary file stays beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target")});
}

void SafeFileWriterTest::producerFailureKeepsTheFile()
{
    QString error;
    const bool written = SafeFileWriter::write(
        m_path,
        [](QIODevice &device, QString &problem) {
            // All the content is handed over before the producer refuses, so this shows that data
            // already taken is still discarded without a commit.
            device.write(newContent());
            problem = QStringLiteral("no more data");
            return false;
        },
        &error);
    QVERIFY(!written);
    QCOMPARE(error, QStringLiteral("no more data"));
    QCOMPARE(FaultInjection::fileBytes(m_path), oldContent);
}

void SafeFileWriterTest::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("mustFail");
    QTest::addColumn<bool>("afterRename");

    const QString folder = m_dir.path();
    const FaultInjection::Counts counts = countCalls(newContent());
    // One write for the whole content would not show a failing last write.
    QVERIFY(counts.writes > 1);
    // The three are the writer's sync of the temporary file, the one QSaveFile makes in commit(),
    // and the folder's. The test for the last one below relies on this order.
    QCOMPARE(counts.syncs, 3);
    const QList<Fault> faults = FaultInjection::everyFault(counts, folder);
    for (const Fault &fault : faults) {
        // The folder's sync (the last) comes after the new file took the old
        // one's place.
        const bool afterRename = fault.call == Call::Sync && fault.nth == counts.syncs;
        QTest::newRow(qPrintable(FaultInjection::describe(fault, counts))) << fault << FaultInjection::mustFailReplacement(fault) << afterRename;
    }
}

void SafeFileWriterTest::faults()
{
    QFETCH(Fault, fault);
    QFETCH(bool, mustFail);
    QFETCH(bool, afterRename);

    FaultInjection::arm(fault);
    QString error;
    const bool written = writeInPieces(m_path, newContent(), &error);
    FaultInjection::disarm();
    // Without this a row whose fault was never reached would pass as a plain write.
    QVERIFY(FaultInjection::failures() > 0);

    const QByteArray left = FaultInjection::fileBytes(m_path);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target")});
    if (written) {
        // Success is allowed for some faults: commit() ignores a failure of its own sync, and by
        // then syncFile() has already synced the data.
        QVERIFY(!mustFail);
        QCOMPARE(left, newContent());
        return;
    }
    QVERIFY(!error.isEmpty());
    // A failed folder sync is reported although the rename is done, so the new content is in place
    // then.
    QCOMPARE(left, afterRename ? newContent() : oldContent);
}

void SafeFileWriterTest::fileSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    QTest::newRow("9000 bytes under a limit of 4096") << 9000 << false;
    QTest::newRow("4097 bytes under a limit of 4096") << 4097 << false;
    // The limit itself still fits; the row above is one byte over it.
    QTest::newRow("4096 bytes under a limit of 4096") << 4096 << true;
}

void SafeFileWriterTest::fileSizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, fits);
    const ChildJob::Result result = ChildJob::run(QStringLiteral("write"), {m_path, QString::number(size)}, {FaultInjection::fileSizeLimit(4096)});
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, fits ? 0 : 1);
    QCOMPARE(FaultInjection::fileBytes(m_path), fits ? newContent(size) : oldContent);
}

void SafeFileWriterTest::killedAtEveryCall()
{
    const QString folder = m_dir.path();
    const FaultInjection::Counts counts = countCalls(newContent());
    // The child must write the same size as the counted run, or a numbered call might never come.
    const QList<Fault> faults = FaultInjection::everyCall(counts, folder, true);
    for (const Fault &fault : faults) {
        const QString row = FaultInjection::describe(fault, counts);
        const ChildJob::Result result =
            ChildJob::run(QStringLiteral("write"), {m_path, QString::number(newContent().size())}, FaultInjection::environment(fault));
        // A child that exited got past the call that should have killed it.
        QVERIFY2(!result.exited, qPrintable(row));
        const QByteArray left = FaultInjection::fileBytes(m_path);
        // Which of the two is left depends on whether the rename had happened. The folder is not
        // listed here as in faults(), since a killed process cannot remove its temporary file.
        QVERIFY2(left == oldContent || left == newContent(), qPrintable(row));
        // init() runs once for this whole function, so each round restores the target itself.
        putFile(m_path, oldContent);
    }
}

QTEST_GUILESS_MAIN(SafeFileWriterTest)

#include "safefilewritertest.moc"
