// The engine with a storage manager: attaching and detaching, and the
// lookups that it forwards to the attached store, also as records make them.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "corvanitransactionfilter.h"

#include "storagefixture.h"
#include "storagetestutils.h"

#include <QTest>

using namespace StorageTest;
using Type = eCorvani::Account::Type;

namespace
{
// A store that reports its own destruction through a flag of the test, which shows whether the
// engine or the test deleted it. The flag is written from the destructor, so it must outlive the
// store.
class ObservedStorage : public CorvaniStorageMgr
{
public:
    explicit ObservedStorage(bool *deleted)
        : m_deleted(deleted)
    {
    }
    ~ObservedStorage() override
    {
        *m_deleted = true;
    }

private:
    bool *m_deleted;
};

CorvaniSecurity euro()
{
    return CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4);
}
}

class CorvaniFileStorageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attachAnnouncesTheDataSet();
    void attachRefusals();
    void detachKeepsTheStore();
    void engineDeletesAnAttachedStore();
    void lookupsForward();
    void baseCurrency_data();
    void baseCurrency();
    void accountsLookUpThroughTheEngine();
};

void CorvaniFileStorageTest::attachAnnouncesTheDataSet()
{
    CorvaniFile *file = CorvaniFile::instance();
    QStringList signalsSeen;
    // The receiver is the test object, which lives on after this function, while the lambdas write
    // to a local list. The three connections are therefore kept and cut at the end; a later attach
    // would otherwise write to a list that is gone.
    const auto a = connect(file, &CorvaniFile::beginChangeNotification, this, [&] {
        signalsSeen << QStringLiteral("begin");
    });
    const auto b = connect(file, &CorvaniFile::dataChanged, this, [&] {
        signalsSeen << QStringLiteral("data");
    });
    const auto c = connect(file, &CorvaniFile::endChangeNotification, this, [&] {
        signalsSeen << QStringLiteral("end");
    });

    CorvaniStorageMgr store;
    file->attachStorage(&store);
    // Comparing the whole list checks the order as well as the number: one begin, one data change
    // and one end, with nothing repeated.
    QCOMPARE(signalsSeen, QStringList({QStringLiteral("begin"), QStringLiteral("data"), QStringLiteral("end")}));
    QVERIFY(file->storageAttached());
    QCOMPARE(file->storage(), &store);

    // Emptied so that the next check sees only what detaching emits, which is nothing.
    signalsSeen.clear();
    file->detachStorage(&store);
    QVERIFY(signalsSeen.isEmpty());
    QVERIFY(!file->storageAttached());
    QCOMPARE(file->storage(), nullptr);
    disconnect(a);
    disconnect(b);
    disconnect(c);
}

void CorvaniFileStorageTest::attachRefusals()
{
    CorvaniFile *file = CorvaniFile::instance();
    QCOMPARE(failure([&] {
                 file->attachStorage(nullptr);
             }),
             QStringLiteral("Storage must not be 0"));
    QVERIFY(!file->storageAttached());

    // The fixture attaches its store to the shared engine, as the last check of this test shows,
    // so every attach from here on meets an occupied engine.
    StorageFixture attached;
    CorvaniStorageMgr other;
    QCOMPARE(failure([&] {
                 file->attachStorage(attached.storage());
             }),
             QStringLiteral("Storage already attached"));
    QCOMPARE(failure([&] {
                 file->attachStorage(&other);
             }),
             QStringLiteral("Storage already attached"));
    // Null is refused with a different message than above: the check for an attached store comes
    // before the check for null.
    QCOMPARE(failure([&] {
                 file->attachStorage(nullptr);
             }),
             QStringLiteral("Storage already attached"));
    QCOMPARE(file->storage(), attached.storage());
}

void CorvaniFileStorageTest::detachKeepsTheStore()
{
    CorvaniFile *file = CorvaniFile::instance();
    bool deleted = false;
    // Allocated on the heap because the test has to decide when it dies. After detachStorage() the
    // engine no longer owns it, and the delete at the end is the test's duty.
    auto *store = new ObservedStorage(&deleted);
    file->attachStorage(store);
    file->detachStorage();
    QVERIFY(!deleted);
    // Without a store the engine throws for a record lookup and for the user alike, instead of
    // returning empty records.
    QCOMPARE(failure([&] {
                 file->account(QStringLiteral("AStd::Asset"));
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    QCOMPARE(failure([&] {
                 file->user();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    delete store;
    // Shows that the flag does get set, so the earlier check for false was not passing merely
    // because the flag never changes.
    QVERIFY(deleted);
}

void CorvaniFileStorageTest::engineDeletesAnAttachedStore()
{
    bool deleted = false;
    {
        // A separate engine instead of the shared instance, because the inner scope has to end its
        // life. It takes the store in its constructor, and its destructor deletes what is still
        // attached.
        CorvaniFile engine(new ObservedStorage(&deleted));
        QVERIFY(engine.storageAttached());
        QCOMPARE(engine.account(QStringLiteral("AStd::Asset")).name(), QStringLiteral("Asset"));
    }
    QVERIFY(deleted);

    // Detached before, it stays the host's.
    deleted = false;
    auto *store = new ObservedStorage(&deleted);
    {
        CorvaniFile engine(store);
        engine.detachStorage(store);
    }
    QVERIFY(!deleted);
    delete store;
}

void CorvaniFileStorageTest::lookupsForward()
{
    StorageFixture store;
    CorvaniFile *file = CorvaniFile::instance();

    store->startTransaction();
    const CorvaniAccount checking = addAccount(*store.storage(), QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset"));
    CorvaniInstitution bank;
    bank.setName(QStringLiteral("Bank"));
    store->addInstitution(bank);
    CorvaniPayee payee;
    payee.setName(QStringLiteral("Shop"));
    store->addPayee(payee);
    CorvaniTag tag;
    tag.setName(QStringLiteral("Holiday"));
    store->addTag(tag);
    CorvaniSecurity stock;
    stock.setName(QStringLiteral("Stock"));
    store->addSecurity(stock);
    transfer(*store.storage(), QDate(2024, 1, 5), QStringLiteral("AStd::Equity"), checking.id(), CorvaniMoney(10));
    store->commitTransaction();
    CorvaniPayee owner;
    owner.setName(QStringLiteral("Owner"));
    store->setUser(owner);

    QCOMPARE(file->account(checking.id()).name(), QStringLiteral("Giro"));
    // An empty id is not treated alike by all lookups: accounts and payees answer with an empty
    // record, while institutions and tags throw, as the checks below show.
    QCOMPARE(file->account(QString()).id(), QString());
    QCOMPARE(failure([&] {
                 file->account(QStringLiteral("A999"));
             }),
             QStringLiteral("Unknown account id 'A999'"));
    QCOMPARE(file->institution(bank.id()).name(), QStringLiteral("Bank"));
    QCOMPARE(failure([&] {
                 file->institution(QString());
             }),
             QStringLiteral("unknown institution"));
    QCOMPARE(file->payee(payee.id()).name(), QStringLiteral("Shop"));
    QCOMPARE(file->payee(QString()).id(), QString());
    QCOMPARE(failure([&] {
                 file->payee(QStringLiteral("P9"));
             }),
             QStringLiteral("Unknown payee 'P9'"));
    QCOMPARE(file->tag(tag.id()).name(), QStringLiteral("Holiday"));
    QCOMPARE(failure([&] {
                 file->tag(QString());
             }),
             QStringLiteral("Unknown tag ''"));
    QCOMPARE(file->security(stock.id()).name(), QStringLiteral("Stock"));
    // An unknown security gives a default record and no exception, so the empty id is the sign
    // that nothing was found.
    QVERIFY(file->security(QStringLiteral("XYZ")).id().isEmpty());
    QCOMPARE(file->user().name(), QStringLiteral("Owner"));

    CorvaniTransactionFilter filter;
    filter.addAccount(checking.id());
    // A transaction is listed once for each matching split. The transfer has two splits but only
    // one on the checking account, so the list holds one entry, which still carries both splits.
    const QList<CorvaniTransaction> list = file->transactionList(filter);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().splitCount(), 2u);
}

void CorvaniFileStorageTest::baseCurrency_data()
{
    // The value stored as base currency. The other column holds either the id that comes back or
    // the text of the exception.
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none named") << ""
                                << "";
    QTest::newRow("a currency") << "EUR"
                                << "EUR";
    // Relies on the stock that the test adds to a fresh store getting this id; adding another
    // security before it could break the row.
    QTest::newRow("a security's id") << "E000001"
                                     << "E000001";
    QTest::newRow("nothing of that id") << "XXX"
                                        << "Security 'XXX' not found.";
}

void CorvaniFileStorageTest::baseCurrency()
{
    QFETCH(QString, pair);
    QFETCH(QString, expected);

    StorageFixture store;
    CorvaniFile *file = CorvaniFile::instance();
    store->startTransaction();
    store->addCurrency(euro());
    CorvaniSecurity stock;
    store->addSecurity(stock);
    store->commitTransaction();
    store->setValue(QStringLiteral("zvk-baseCurrency"), pair);

    QString result;
    const QString message = failure([&] {
        result = file->baseCurrency().id();
    });
    // failure() gives this marker when nothing was thrown, and then the result set in the lambda
    // stands. Otherwise the message takes its place, so one comparison serves both kinds of row.
    if (message != QLatin1String("<no exception>")) {
        result = message;
    }
    QCOMPARE(result, expected);
    // Holds for the rows that find what they name and for the empty one, where both are empty. The
    // row with XXX expects a message and skips this.
    if (expected == pair) {
        // An empty id looks the base currency up.
        QCOMPARE(file->security(QString()).id(), expected);
    }

    // A store attached later starts without the first one's base currency.
    store->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("EUR"));
    // Asked once so that the engine has had the chance to remember EUR. Without this call the
    // check on the second store would pass even if a remembered currency survived the detach.
    file->baseCurrency();
    file->detachStorage();
    CorvaniStorageMgr other;
    file->attachStorage(&other);
    QVERIFY(file->baseCurrency().id().isEmpty());
    // The second store is declared last and so destroyed first; it has to be detached before that.
    // Attaching the first one again gives the fixture back the state it set up.
    file->detachStorage();
    file->attachStorage(store.storage());
}

void CorvaniFileStorageTest::accountsLookUpThroughTheEngine()
{
    StorageFixture store;
    store->startTransaction();
    store->addCurrency(euro());
    store->addCurrency(CorvaniSecurity(QStringLiteral("USD"), QStringLiteral("Dollar"), QStringLiteral("$"), 100, 100, 4));
    CorvaniSecurity stock;
    stock.setTradingCurrency(QStringLiteral("USD"));
    store->addSecurity(stock);
    const CorvaniAccount giro = addAccount(*store.storage(), QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset"), QStringLiteral("EUR"));
    const CorvaniAccount shares = addAccount(*store.storage(), QStringLiteral("Shares"), Type::Stock, QStringLiteral("AStd::Asset"), stock.id());
    store->commitTransaction();
    store->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("EUR"));

    // The account asks the attached engine for these answers. Giro is kept in EUR, the base
    // currency, so it is not foreign. Shares has the stock as its currency, whose trading currency
    // is USD, so it is foreign.
    QCOMPARE(giro.tradingCurrencyId(), QStringLiteral("EUR"));
    QVERIFY(!giro.isForeignCurrency());
    QCOMPARE(shares.tradingCurrencyId(), QStringLiteral("USD"));
    QVERIFY(shares.isForeignCurrency());
}

QTEST_GUILESS_MAIN(CorvaniFileStorageTest)

#include "corvanifilestoragetest.moc"
