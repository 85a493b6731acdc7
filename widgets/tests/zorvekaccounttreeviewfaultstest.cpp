// The account tree view's state on a failing disk: the view that closes
// while a write, sync or rename fails, the disk is full or a file-size
// limit holds leaves the configuration file as it was byte for byte (with
// the other views' groups) or writes it complete, says so in the log, and
// never makes a later sync hang.

#include "zorvekaccounttreeview.h"

#include "childjob.h"
#include "faultinjection.h"
#include "logcatcher.h"
#include "models.h"
#include "modeltestutils.h"

#include <KConfig>
#include <KConfigGroup>
#include <KSharedConfig>

#include <QHeaderView>
#include <QTest>

#include <cerrno>
#include <memory>

using FaultInjection::Call;
using FaultInjection::Fault;

namespace
{
const QByteArray oldContent("[KCategoriesView]\nColumnsSelection=0,3\n\n[Window]\nSize=800x600\n");

QString configPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + KSharedConfig::openConfig()->name();
}

QString folder()
{
    return QFileInfo(configPath()).absolutePath();
}

void putOld()
{
    QDir().mkpath(folder());
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(oldContent), oldContent.size());
    file.close();
    KSharedConfig::openConfig()->reparseConfiguration();
}

/// Opens the accounts view and closes it, so that it writes its state.
void closeView(int width)
{
    ZorvekAccountTreeView view;
    view.init(View::Accounts);
    view.header()->resizeSection(0, width);
}
}

class ZorvekAccountTreeViewFaultsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModelTest::Books> m_books;

    void openBooks()
    {
        m_books = std::make_unique<ModelTest::Books>();
        m_books->add(QStringLiteral("Giro"), eCorvani::Account::Type::Checking);
        Models::instance()->fileOpened();
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void faults_data();
    void faults();
    void fileSizeLimit();
};

void ZorvekAccountTreeViewFaultsTest::initTestCase()
{
    ModelTest::setUpEnvironment();
    ChildJob::runIfChild(QStringLiteral("close"), [this](const QStringList &) {
        openBooks();
        LogCatcher log;
        closeView(321);
        return !log.contains(QStringLiteral("Could not save the configuration file"));
    });
}

void ZorvekAccountTreeViewFaultsTest::init()
{
    FaultInjection::disarm();
    QFile::remove(configPath() + QStringLiteral(".lock"));
    putOld();
    openBooks();
}

void ZorvekAccountTreeViewFaultsTest::cleanup()
{
    Models::instance()->fileClosed();
    m_books.reset();
}

void ZorvekAccountTreeViewFaultsTest::faults_data()
{
    QTest::addColumn<Fault>("fault");

    init();
    const FaultInjection::Counts counts = FaultInjection::countCalls(folder(), [] {
        closeView(123);
    });
    cleanup();
    // KConfig commits a file cut short when its last flush fails twice: the
    // other views' groups were lost that way.
    const QList<Fault> faults = FaultInjection::everyFault(counts, folder());
    for (const Fault &fault : faults) {
        QTest::newRow(qPrintable(FaultInjection::describe(fault, counts))) << fault;
    }
}

void ZorvekAccountTreeViewFaultsTest::faults()
{
    QFETCH(Fault, fault);

    LogCatcher log;
    FaultInjection::arm(fault);
    closeView(123);
    FaultInjection::disarm();

    const QByteArray left = FaultInjection::fileBytes(configPath());
    if (left == oldContent) {
        QVERIFY(log.contains(QStringLiteral("Could not save the configuration file")));
    } else {
        KConfig disk(configPath(), KConfig::SimpleConfig);
        QVERIFY(!disk.group("KAccountsView").readEntry("HeaderState", QByteArray()).isEmpty());
        QCOMPARE(disk.group("KCategoriesView").readEntry("ColumnsSelection"), QStringLiteral("0,3"));
        QCOMPARE(disk.group("Window").readEntry("Size"), QStringLiteral("800x600"));
    }
    // The next view's state is written, and its sync does not wait for ever.
    closeView(456);
    KConfig disk(configPath(), KConfig::SimpleConfig);
    QVERIFY(!disk.group("KAccountsView").readEntry("HeaderState", QByteArray()).isEmpty());
    QCOMPARE(disk.group("Window").readEntry("Size"), QStringLiteral("800x600"));
}

void ZorvekAccountTreeViewFaultsTest::fileSizeLimit()
{
    // "ulimit -f" of the old file's size, SIGXFSZ ignored, in the child only.
    const ChildJob::Result result = ChildJob::run(QStringLiteral("close"), {}, {FaultInjection::fileSizeLimit(oldContent.size())});
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(FaultInjection::fileBytes(configPath()), oldContent);
}

QTEST_MAIN(ZorvekAccountTreeViewFaultsTest)

#include "zorvekaccounttreeviewfaultstest.moc"
