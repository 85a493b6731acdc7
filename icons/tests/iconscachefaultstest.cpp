/*
    The icon cache on a failing disk: a store whose write, sync or rename
    fails, on a full disk or under a file-size limit, answers false and
    leaves the cached picture that was there byte for byte, so that it still
    loads.
*/

#include "icons.h"

#include "childjob.h"
#include "faultinjection.h"
#include "testicontheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>

using FaultInjection::Call;
using FaultInjection::Fault;

namespace
{
const QString key = QStringLiteral("logo:bank");

// Reduces an icon to the size the cache stores and to one pixel format, so that comparing two
// images compares pixels and not formats.
QImage smallPicture(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}
}

// Each test starts from a cache holding the Account picture and tries to replace it with
// Institution. The picture that loads afterwards tells which of the two stores took effect.
class IconsCacheFaultsTest : public QObject
{
    Q_OBJECT

    QString m_cacheFolder;
    QString m_path;
    // The file's bytes after the first store, the reference for "unchanged".
    QByteArray m_old;

private Q_SLOTS:
    void initTestCase();
    void init();
    void faults_data();
    void faults();
    void fileSizeLimit();
};

void IconsCacheFaultsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("zvk-iconcachefaults-test"));
    TestIconTheme::install();
    Icons::setUpMappings(QString());
    // fileSizeLimit() starts this job by name in a child process. It comes after the test mode,
    // application name and mappings are set, so that the child stores into the same cache file
    // with the same pictures.
    ChildJob::runIfChild(QStringLiteral("store"), [](const QStringList &) {
        return Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Institution));
    });

    m_cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // init() deletes this folder recursively, so stop unless it lies in the test location.
    QVERIFY2(m_cacheFolder.startsWith(QDir::homePath() + QStringLiteral("/.qttest/")), qPrintable(m_cacheFolder));
    m_path = m_cacheFolder + QStringLiteral("/logo-bank");
}

void IconsCacheFaultsTest::init()
{
    FaultInjection::disarm();
    QDir(m_cacheFolder).removeRecursively();
    QVERIFY(Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Account)));
    m_old = FaultInjection::fileBytes(m_path);
    QVERIFY(!m_old.isEmpty());
}

void IconsCacheFaultsTest::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("mustFail");

    // Qt Test calls a data function before init() runs for its first row. Without this call the
    // store counted below might create the file instead of replacing it, and make other calls than
    // faults() does.
    init();
    const FaultInjection::Counts counts = FaultInjection::countCalls(m_cacheFolder, [] {
        QVERIFY(Icons::storeIconInApplicationCache(key, Icons::get(Icons::Icon::Institution)));
    });
    const QList<Fault> faults = FaultInjection::everyFault(counts, m_cacheFolder);
    for (const Fault &fault : faults) {
        QTest::newRow(qPrintable(FaultInjection::describe(fault, counts))) << fault << FaultInjection::mustFailReplacement(fault);
    }
}

void IconsCacheFaultsTest::faults()
{
    QFETCH(Fault, fault);
    QFETCH(bool, mustFail);

    // Fetched before arming, so that the fault can only hit the store.
    const QIcon institution = Icons::get(Icons::Icon::Institution);
    FaultInjection::arm(fault);
    const bool stored = Icons::storeIconInApplicationCache(key, institution);
    FaultInjection::disarm();
    // Proves that the fault was reached; otherwise the row would pass without testing anything.
    QVERIFY(FaultInjection::failures() > 0);

    // Hidden files are listed too, so a leftover temporary file fails the test.
    QCOMPARE(QDir(m_cacheFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("logo-bank")});
    const QImage loaded = smallPicture(Icons::loadIconFromApplicationCache(key));
    // Some faults may be survived, but then the new picture must really be there.
    if (stored) {
        QVERIFY(!mustFail);
        QCOMPARE(loaded, smallPicture(institution));
        return;
    }
    // The folder's sync comes after the new picture is in place.
    if (FaultInjection::fileBytes(m_path) != m_old) {
        // Answering false with the new bytes in place is accepted for a failed sync only.
        QVERIFY(fault.call == Call::Sync);
        QCOMPARE(loaded, smallPicture(institution));
        return;
    }
    QCOMPARE(loaded, smallPicture(Icons::get(Icons::Icon::Account)));
}

void IconsCacheFaultsTest::fileSizeLimit()
{
    // Less than the picture takes.
    const ChildJob::Result result = ChildJob::run(QStringLiteral("store"), {}, {FaultInjection::fileSizeLimit(64)});
    QVERIFY(result.exited);
    // The job's false answer, as opposed to a child that failed in some other way.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(FaultInjection::fileBytes(m_path), m_old);
    QCOMPARE(smallPicture(Icons::loadIconFromApplicationCache(key)), smallPicture(Icons::get(Icons::Icon::Account)));
}

QTEST_MAIN(IconsCacheFaultsTest)
#include "iconscachefaultstest.moc"
