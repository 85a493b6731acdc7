// The store's const reader: the stored records themselves, found as the
// store's copying reads find them and failing with their messages.

#include "corvanistoragereader.h"

#include "corvaniaccount.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"

#include "storagetestutils.h"

#include <QTest>

using namespace StorageTest;
using Type = eCorvani::Account::Type;

namespace
{
// A cash fraction apart from the account fraction, so that the two kinds of
// account tell which one they were given.
struct Books {
    // Everything is stored in one transaction, which addAccount() needs to be open already. Order
    // matters: the currency and the security go in before the accounts that name them, and each id
    // is read after its add call, because the objects start out without one.
    Books()
    {
        store.startTransaction();
        // Here 5 is the cash fraction and 100 the account fraction, the values fractions() expects
        // for the wallet and the giro account.
        store.addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 5, 100, 4));
        CorvaniSecurity stock(QString(), QStringLiteral("Acme"), QStringLiteral("ACM"), 1, 1000, 4);
        store.addSecurity(stock);
        security = stock.id();
        giro = addAccount(store, QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset"), QStringLiteral("EUR")).id();
        wallet = addAccount(store, QStringLiteral("Wallet"), Type::Cash, QStringLiteral("AStd::Asset"), QStringLiteral("EUR")).id();
        // The account's currency is the security's id, so its fraction comes from the stock above,
        // 1000, and not from the euro.
        shares = addAccount(store, QStringLiteral("Acme shares"), Type::Stock, QStringLiteral("AStd::Asset"), security).id();
        CorvaniPayee shop;
        shop.setName(QStringLiteral("Corner Shop"));
        store.addPayee(shop);
        payee = shop.id();
        CorvaniTag work;
        work.setName(QStringLiteral("Work"));
        store.addTag(work);
        tag = work.id();
        store.commitTransaction();
    }

    // Readers in the tests refer to this store, so a Books object has to be declared before its
    // reader and outlive it.
    CorvaniStorageMgr store;
    QString security;
    QString giro;
    QString wallet;
    QString shares;
    QString payee;
    QString tag;
};
}

// Each test builds its own Books, so a change to the store in one cannot reach another. The
// reader's answers are compared with those of the store's own reads, as well as with fixed values.
class CorvaniStorageReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedRecords();
    void fractions_data();
    void fractions();
    void unknownIds_data();
    void unknownIds();
};

void CorvaniStorageReaderTest::storedRecords()
{
    Books books;
    const CorvaniStorageReader reader(books.store);

    // The same stored record each time, not a copy, holding what the
    // copying read gives.
    QCOMPARE(&reader.account(books.giro), &reader.account(books.giro));
    // The pointer form must lead to the very record that the reference form gives, hence the
    // comparison of addresses.
    QCOMPARE(reader.findAccount(books.giro), &reader.account(books.giro));
    QCOMPARE(reader.account(books.giro).name(), books.store.account(books.giro).name());
    QCOMPARE(&reader.payee(books.payee), &reader.payee(books.payee));
    QCOMPARE(reader.payee(books.payee).name(), QStringLiteral("Corner Shop"));
    QCOMPARE(&reader.tag(books.tag), &reader.tag(books.tag));
    QCOMPARE(reader.tag(books.tag).name(), QStringLiteral("Work"));
    QCOMPARE(reader.security(books.security).name(), QStringLiteral("Acme"));
    QCOMPARE(reader.security(QStringLiteral("EUR")).name(), QStringLiteral("Euro"));
    // An unknown security does not fail as an unknown account, payee or tag does: it gives a
    // record with an empty id, which callers have to check.
    QVERIFY(reader.security(QStringLiteral("XXX")).id().isEmpty());
    // For an unknown id findAccount() returns null, where account() fails with a message.
    QVERIFY(!reader.findAccount(QStringLiteral("A999999")));

    // A change made after the reader was built is what it reads.
    books.store.startTransaction();
    // This is a copy, so the new name reaches the store only through modifyAccount().
    CorvaniAccount renamed = books.store.account(books.giro);
    renamed.setName(QStringLiteral("Daily"));
    books.store.modifyAccount(renamed);
    books.store.commitTransaction();
    QCOMPARE(reader.account(books.giro).name(), QStringLiteral("Daily"));
}

void CorvaniStorageReaderTest::fractions_data()
{
    // The column holds a key instead of an id, as the ids exist only once the test body has built
    // its Books.
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("fraction");

    QTest::newRow("checking: account fraction") << QStringLiteral("giro") << 100;
    QTest::newRow("cash: cash fraction") << QStringLiteral("wallet") << 5;
    QTest::newRow("stock: its security's") << QStringLiteral("shares") << 1000;
}

void CorvaniStorageReaderTest::fractions()
{
    QFETCH(QString, account);
    QFETCH(int, fraction);

    Books books;
    // A key other than giro or wallet falls through to the shares, so a row for a further account
    // needs its own branch here.
    const QString id = account == QLatin1String("giro") ? books.giro : account == QLatin1String("wallet") ? books.wallet : books.shares;
    const CorvaniStorageReader reader(books.store);
    QCOMPARE(reader.fraction(reader.account(id)), fraction);
    QCOMPARE(books.store.account(id).fraction(), fraction);
}

void CorvaniStorageReaderTest::unknownIds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");

    QTest::newRow("account") << QStringLiteral("account") << QStringLiteral("A999999");
    // An empty id must fail with a message too, one that shows it as a pair of quotes with nothing
    // between.
    QTest::newRow("account, no id") << QStringLiteral("account") << QString();
    QTest::newRow("payee") << QStringLiteral("payee") << QStringLiteral("P999999");
    QTest::newRow("tag") << QStringLiteral("tag") << QStringLiteral("G999999");
    QTest::newRow("tag, no id") << QStringLiteral("tag") << QString();
}

void CorvaniStorageReaderTest::unknownIds()
{
    QFETCH(QString, kind);
    QFETCH(QString, id);

    Books books;
    const CorvaniStorageReader reader(books.store);
    QString read;
    QString copied;
    if (kind == QLatin1String("account")) {
        read = failure([&] {
            reader.account(id);
        });
        copied = failure([&] {
            books.store.account(id);
        });
    } else if (kind == QLatin1String("payee")) {
        read = failure([&] {
            reader.payee(id);
        });
        copied = failure([&] {
            books.store.payee(id);
        });
    } else {
        // Kinds not named above end up here and are looked up as tags.
        read = failure([&] {
            reader.tag(id);
        });
        copied = failure([&] {
            books.store.tag(id);
        });
    }
    QCOMPARE(read, copied);
    // Equal messages alone would also pass if both were empty, so the wording and the quoted id
    // are checked as well.
    QVERIFY(read.startsWith(QStringLiteral("Unknown ")));
    QVERIFY(read.contains(QStringLiteral("'%1'").arg(id)));
}

QTEST_GUILESS_MAIN(CorvaniStorageReaderTest)

#include "corvanistoragereadertest.moc"
