// The engine while no storage manager is attached: the one instance, the
// lookups that answer without one and those that fail, and the signals.

#include "corvanifile.h"
#include "corvaniexception.h"
#include "corvanitransactionfilter.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using Lookup = std::function<void()>;
// Lets QTest::addColumn and QFETCH carry a std::function through QVariant, which needs the type
// known to the meta-type system.
Q_DECLARE_METATYPE(Lookup)

class CorvaniFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instance();
    void emptyIdsNeedNoStorage();
    void lookupsNeedStorage_data();
    void lookupsNeedStorage();
    void signalOrder();
    void signalArguments();
};

void CorvaniFileTest::instance()
{
    CorvaniFile *const file = CorvaniFile::instance();
    QVERIFY(file);
    QCOMPARE(CorvaniFile::instance(), file);
    // instance() hands out the address of the static member, not a heap object, hence also the
    // check that it has no parent.
    QCOMPARE(file, &CorvaniFile::file);
    QVERIFY(!file->parent());
    // This state is what the other tests build on: nothing in this program attaches a storage.
    QVERIFY(!file->storageAttached());
    QCOMPARE(CorvaniFile::AccountSeparator, QStringLiteral(":"));
}

// An empty id is answered with an empty object before the storage is looked at. Only account() and
// payee() are held to this here.
void CorvaniFileTest::emptyIdsNeedNoStorage()
{
    const CorvaniAccount account = CorvaniFile::instance()->account(QString());
    QCOMPARE(account, CorvaniAccount());
    QVERIFY(account.id().isEmpty());

    const CorvaniPayee payee = CorvaniFile::instance()->payee(QString());
    QVERIFY(payee.id().isEmpty());
    QVERIFY(payee.name().isEmpty());
}

// The rows only store the calls; lookupsNeedStorage() runs them one at a time. The rows with an
// empty id mark the lookups that, unlike account() and payee(), fail even then.
void CorvaniFileTest::lookupsNeedStorage_data()
{
    QTest::addColumn<Lookup>("lookup");

    const CorvaniFile *const file = CorvaniFile::instance();
    QTest::newRow("account") << Lookup([file]() {
        file->account(QStringLiteral("A000001"));
    });
    QTest::newRow("institution") << Lookup([file]() {
        file->institution(QStringLiteral("I000001"));
    });
    QTest::newRow("institution with empty id") << Lookup([file]() {
        file->institution(QString());
    });
    QTest::newRow("security") << Lookup([file]() {
        file->security(QStringLiteral("EUR"));
    });
    QTest::newRow("security with empty id") << Lookup([file]() {
        file->security(QString());
    });
    QTest::newRow("baseCurrency") << Lookup([file]() {
        file->baseCurrency();
    });
    QTest::newRow("payee") << Lookup([file]() {
        file->payee(QStringLiteral("P000001"));
    });
    QTest::newRow("tag") << Lookup([file]() {
        file->tag(QStringLiteral("G000001"));
    });
    QTest::newRow("tag with empty id") << Lookup([file]() {
        file->tag(QString());
    });
    QTest::newRow("transactionList") << Lookup([file]() {
        CorvaniTransactionFilter filter;
        file->transactionList(filter);
    });
    QTest::newRow("user") << Lookup([file]() {
        file->user();
    });
}

void CorvaniFileTest::lookupsNeedStorage()
{
    QFETCH(Lookup, lookup);
    try {
        lookup();
        // QFAIL records the failure and returns, so a lookup that does not throw cannot slip
        // through to the catch block.
        QFAIL("no exception");
    } catch (const CorvaniException &e) {
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.startsWith(QLatin1String("No storage object attached to CorvaniFile ")), e.what());
        // The comparison is case-sensitive, so the class name in the prefix does not satisfy it:
        // the lower-case text has to come from what follows the prefix.
        QVERIFY2(text.contains(QLatin1String("corvanifile")), e.what());
    }
}

void CorvaniFileTest::signalOrder()
{
    const QMetaObject *const meta = CorvaniFile::instance()->metaObject();
    QCOMPARE(meta->className(), "CorvaniFile");
    // moc numbers signals in the order of their declaration, so moving one in the class breaks
    // this list even when its signature stays the same.
    const QList<QByteArray> expected = {
        "beginChangeNotification()",
        "endChangeNotification()",
        "dataChanged()",
        "objectAdded(eCorvani::File::Object,QString)",
        "objectRemoved(eCorvani::File::Object,QString)",
        "objectModified(eCorvani::File::Object,QString)",
        "balanceChanged(CorvaniAccount)",
        "valueChanged(CorvaniAccount)",
    };
    // methodCount() includes inherited methods and methodOffset() is the first own index. The
    // difference must be 8, so a new slot or invokable method fails here too.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaMethod method = meta->method(meta->methodOffset() + i);
        QCOMPARE(method.methodType(), QMetaMethod::Signal);
        QCOMPARE(method.methodSignature(), expected.at(i));
    }
}

void CorvaniFileTest::signalArguments()
{
    CorvaniFile *const file = CorvaniFile::instance();
    // The spies have to exist before the signals are emitted, as they record only what comes after
    // their construction.
    QSignalSpy added(file, &CorvaniFile::objectAdded);
    QSignalSpy balance(file, &CorvaniFile::balanceChanged);
    QVERIFY(added.isValid());
    QVERIFY(balance.isValid());

    Q_EMIT file->objectAdded(eCorvani::File::Object::Institution, QStringLiteral("I000001"));
    Q_EMIT file->balanceChanged(CorvaniAccount(QStringLiteral("A000001")));

    QCOMPARE(added.count(), 1);
    // A spy keeps arguments as QVariant, first index the emission, second the argument. Reading
    // them back by type shows that they survive the conversion.
    QCOMPARE(added.at(0).at(0).value<eCorvani::File::Object>(), eCorvani::File::Object::Institution);
    QCOMPARE(added.at(0).at(1).toString(), QStringLiteral("I000001"));
    QCOMPARE(balance.count(), 1);
    QCOMPARE(balance.at(0).at(0).value<CorvaniAccount>().id(), QStringLiteral("A000001"));
}

QTEST_GUILESS_MAIN(CorvaniFileTest)

#include "corvanifiletest.moc"
