// The engine's core with a store attached: the guard, engine transactions and
// the scoped transaction, the burst of notices on commit (asserted whole),
// the data set's pairs and id, the dirty flag, references and the cache.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvanipayee.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "corvanitoday_p.h"
#include "storagereference.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "logcatcher.h"
#include "notificationrecorder.h"

#include <QBitArray>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

using Call = std::function<void(CorvaniFile *)>;
// Qt Test keeps the cells of a data table as QVariant values, so the std::function type must be
// known to the meta-type system before addColumn and QFETCH can use it. The macro specialises a Qt
// template and therefore has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Call)

namespace
{
// Tests that post transactions also pin today to this date through ScopedToday, so the current
// balances they expect do not depend on when the test runs.
const QDate day(2024, 3, 10);

// The record comes back without an id. addPayee takes its argument by non-const reference and
// writes the new id into the caller's variable, which is why tests keep the payee in a local and
// read id() from it later.
CorvaniPayee payeeNamed(const QString &name)
{
    CorvaniPayee payee;
    payee.setName(name);
    return payee;
}

// Works like payeeNamed: the id is empty until addTag fills it in, and reentrantNestedBurst relies
// on that to tell whether its tag was already added.
CorvaniTag tagNamed(const QString &name)
{
    CorvaniTag tag;
    tag.setName(name);
    return tag;
}
}

// All tests work on the one engine behind CorvaniFile::instance(), so each must leave it with no
// store attached and no transaction open. Several begin by expecting the "No storage object"
// failure and would break if an earlier test left its store behind. Qt Test runs the slots in the
// order of declaration and pairs guard_data with guard by name.
class CorvaniFileEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guard_data();
    void guard();
    void startTransaction();
    void emptyCommit();
    void mixedBurst();
    void balanceBeforeValue();
    void removedAccountsStaySilent();
    void removedAndAddedAgain();
    void reentrantNestedBurst();
    void attachBracketAndSilentDetach();
    void changedOnlyWhenTheStoreChanged();
    void rollbackDiscardsEverything();
    void rollbackForgetsBalancesReadInside();
    void detachWithOpenTransaction();
    void scopedTransaction();
    void scopedTransactionNested();
    void scopedTransactionCommittedBehindItsBack();
    void scopedTransactionRestart();
    void scopedTransactionWithoutStorage();
    void pairs();
    void storageId();
    void storageIdInsideCallersTransaction();
    void dirtyFlag();
    void references();
    void clearCacheAndForcedDataChanged();
};

// Each row pairs one changing call with the signature the engine must name when it refuses that
// call. Many rows pass default-constructed records on purpose: the missing transaction has to be
// reported before the arguments are looked at, so an empty record must not lead to some other
// message. A new changing method needs a row here, with its signature spelled exactly as the
// engine reports it, including const and defaulted parameters.
void CorvaniFileEngineTest::guard_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("signature");

    // Ending a transaction is guarded in the same way as changing data: commit and rollback both
    // fail when none is open.
    QTest::newRow("commitTransaction") << Call([](CorvaniFile *f) {
        f->commitTransaction();
    }) << QStringLiteral("void CorvaniFile::commitTransaction()");
    QTest::newRow("rollbackTransaction") << Call([](CorvaniFile *f) {
        f->rollbackTransaction();
    }) << QStringLiteral("void CorvaniFile::rollbackTransaction()");
    // Pairs are not undone by a rollback, as the pairs test shows, yet writing one still requires
    // an open transaction.
    QTest::newRow("setValue") << Call([](CorvaniFile *f) {
        f->setValue(QStringLiteral("k"), QStringLiteral("v"));
    }) << QStringLiteral("void CorvaniFile::setValue(const QString &, const QString &)");
    QTest::newRow("deletePair") << Call([](CorvaniFile *f) {
        f->deletePair(QStringLiteral("k"));
    }) << QStringLiteral("void CorvaniFile::deletePair(const QString &)");
    // The method takes both accounts by non-const reference, so they have to be named variables;
    // temporaries would not compile.
    QTest::newRow("addAccount") << Call([](CorvaniFile *f) {
        CorvaniAccount a;
        CorvaniAccount p;
        f->addAccount(a, p);
    }) << QStringLiteral("void CorvaniFile::addAccount(CorvaniAccount &, CorvaniAccount &)");
    QTest::newRow("modifyAccount") << Call([](CorvaniFile *f) {
        f->modifyAccount(CorvaniAccount());
    }) << QStringLiteral("void CorvaniFile::modifyAccount(const CorvaniAccount &)");
    QTest::newRow("reparentAccount") << Call([](CorvaniFile *f) {
        CorvaniAccount a;
        CorvaniAccount p;
        f->reparentAccount(a, p);
    }) << QStringLiteral("void CorvaniFile::reparentAccount(CorvaniAccount &, CorvaniAccount &)");
    QTest::newRow("removeAccount") << Call([](CorvaniFile *f) {
        f->removeAccount(CorvaniAccount());
    }) << QStringLiteral("void CorvaniFile::removeAccount(const CorvaniAccount &)");
    // The list is empty, so there would be nothing to remove, and the call must still be refused.
    // The signature includes the second parameter, which the call leaves to its default.
    QTest::newRow("removeAccountList") << Call([](CorvaniFile *f) {
        f->removeAccountList(QStringList());
    }) << QStringLiteral("void CorvaniFile::removeAccountList(const QStringList &, unsigned int)");
    // This method is const, and the expected text ends in const accordingly; it needs a
    // transaction all the same.
    QTest::newRow("setAccountName") << Call([](CorvaniFile *f) {
        f->setAccountName(QStringLiteral("AStd::Asset"), QStringLiteral("x"));
    }) << QStringLiteral("void CorvaniFile::setAccountName(const QString &, const QString &) const");
    QTest::newRow("addInstitution") << Call([](CorvaniFile *f) {
        CorvaniInstitution i;
        i.setName(QStringLiteral("Bank"));
        f->addInstitution(i);
    }) << QStringLiteral("void CorvaniFile::addInstitution(CorvaniInstitution &)");
    QTest::newRow("modifyInstitution") << Call([](CorvaniFile *f) {
        f->modifyInstitution(CorvaniInstitution());
    }) << QStringLiteral("void CorvaniFile::modifyInstitution(const CorvaniInstitution &)");
    QTest::newRow("removeInstitution") << Call([](CorvaniFile *f) {
        f->removeInstitution(CorvaniInstitution());
    }) << QStringLiteral("void CorvaniFile::removeInstitution(const CorvaniInstitution &)");
    QTest::newRow("addTransaction") << Call([](CorvaniFile *f) {
        CorvaniTransaction t;
        f->addTransaction(t);
    }) << QStringLiteral("void CorvaniFile::addTransaction(CorvaniTransaction &)");
    QTest::newRow("modifyTransaction") << Call([](CorvaniFile *f) {
        f->modifyTransaction(CorvaniTransaction());
    }) << QStringLiteral("void CorvaniFile::modifyTransaction(const CorvaniTransaction &)");
    QTest::newRow("removeTransaction") << Call([](CorvaniFile *f) {
        f->removeTransaction(CorvaniTransaction());
    }) << QStringLiteral("void CorvaniFile::removeTransaction(const CorvaniTransaction &)");
    QTest::newRow("addPayee") << Call([](CorvaniFile *f) {
        CorvaniPayee p;
        f->addPayee(p);
    }) << QStringLiteral("void CorvaniFile::addPayee(CorvaniPayee &)");
    QTest::newRow("modifyPayee") << Call([](CorvaniFile *f) {
        f->modifyPayee(CorvaniPayee());
    }) << QStringLiteral("void CorvaniFile::modifyPayee(const CorvaniPayee &)");
    QTest::newRow("removePayee") << Call([](CorvaniFile *f) {
        f->removePayee(CorvaniPayee());
    }) << QStringLiteral("void CorvaniFile::removePayee(const CorvaniPayee &)");
    QTest::newRow("addTag") << Call([](CorvaniFile *f) {
        CorvaniTag t;
        f->addTag(t);
    }) << QStringLiteral("void CorvaniFile::addTag(CorvaniTag &)");
    QTest::newRow("modifyTag") << Call([](CorvaniFile *f) {
        f->modifyTag(CorvaniTag());
    }) << QStringLiteral("void CorvaniFile::modifyTag(const CorvaniTag &)");
    QTest::newRow("removeTag") << Call([](CorvaniFile *f) {
        f->removeTag(CorvaniTag());
    }) << QStringLiteral("void CorvaniFile::removeTag(const CorvaniTag &)");
    QTest::newRow("setUser") << Call([](CorvaniFile *f) {
        f->setUser(CorvaniPayee());
    }) << QStringLiteral("void CorvaniFile::setUser(const CorvaniPayee &)");
    QTest::newRow("addSecurity") << Call([](CorvaniFile *f) {
        CorvaniSecurity s;
        f->addSecurity(s);
    }) << QStringLiteral("void CorvaniFile::addSecurity(CorvaniSecurity &)");
    QTest::newRow("modifySecurity") << Call([](CorvaniFile *f) {
        f->modifySecurity(CorvaniSecurity());
    }) << QStringLiteral("void CorvaniFile::modifySecurity(const CorvaniSecurity &)");
    QTest::newRow("removeSecurity") << Call([](CorvaniFile *f) {
        f->removeSecurity(CorvaniSecurity());
    }) << QStringLiteral("void CorvaniFile::removeSecurity(const CorvaniSecurity &)");
    QTest::newRow("addCurrency") << Call([](CorvaniFile *f) {
        f->addCurrency(EngineFixture::currencyRecord(QStringLiteral("USD")));
    }) << QStringLiteral("void CorvaniFile::addCurrency(const CorvaniSecurity &)");
    QTest::newRow("modifyCurrency") << Call([](CorvaniFile *f) {
        f->modifyCurrency(CorvaniSecurity());
    }) << QStringLiteral("void CorvaniFile::modifyCurrency(const CorvaniSecurity &)");
    QTest::newRow("removeCurrency") << Call([](CorvaniFile *f) {
        f->removeCurrency(CorvaniSecurity());
    }) << QStringLiteral("void CorvaniFile::removeCurrency(const CorvaniSecurity &)");
    QTest::newRow("addPrice") << Call([](CorvaniFile *f) {
        f->addPrice(CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), day, CorvaniMoney(1, 2), QString()));
    }) << QStringLiteral("void CorvaniFile::addPrice(const CorvaniPrice &)");
    QTest::newRow("removePrice") << Call([](CorvaniFile *f) {
        f->removePrice(CorvaniPrice());
    }) << QStringLiteral("void CorvaniFile::removePrice(const CorvaniPrice &)");
}

// Runs each row twice, first without a store and then with a store but no transaction. This fixes
// the order of the two checks: a missing store is reported before a missing transaction.
void CorvaniFileEngineTest::guard()
{
    QFETCH(Call, call);
    QFETCH(QString, signature);
    CorvaniFile *const file = CorvaniFile::instance();

    QCOMPARE(failure([&] {
                 call(file);
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));

    // Created only now, because its constructor attaches a store and the check above needs the
    // engine without one. Its destruction at the end of the row detaches the store again, so the
    // next row starts from the same state.
    EngineFixture engine;
    // Created after the fixture, since attaching a store sends a burst of its own that would
    // otherwise be recorded.
    NotificationRecorder recorder;
    QCOMPARE(failure([&] {
                 call(file);
             }),
             QStringLiteral("No transaction started for %1").arg(signature));
    // A refused call must leave no trace: no transaction opened on the side, no dirty mark and no
    // notice.
    QVERIFY(!file->hasTransaction());
    QVERIFY(!engine->dirty());
    QVERIFY(recorder.isEmpty());
}

void CorvaniFileEngineTest::startTransaction()
{
    CorvaniFile *const file = CorvaniFile::instance();
    QCOMPARE(failure([&] {
                 file->startTransaction();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // The failed start must not leave the engine believing that a transaction is open.
    QVERIFY(!file->hasTransaction());

    EngineFixture engine;
    file->startTransaction();
    QVERIFY(file->hasTransaction());
    // Engine transactions do not nest: a second start fails. Nesting is handled by
    // CorvaniFileTransaction, which joins a transaction that is already open.
    QCOMPARE(failure([&] {
                 file->startTransaction();
             }),
             QStringLiteral("Already started a transaction!"));
    // The refused second start leaves the first transaction open, so it can still be ended
    // normally.
    QVERIFY(file->hasTransaction());
    file->rollbackTransaction();
    QVERIFY(!file->hasTransaction());
}

void CorvaniFileEngineTest::emptyCommit()
{
    EngineFixture engine;
    NotificationRecorder recorder;
    engine->startTransaction();
    engine->commitTransaction();
    // Even a commit without changes sends the begin and end bracket. The data notice between them
    // is left out because nothing was journaled.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
    QVERIFY(!engine->dirty());
}

// Asserts a whole burst. Notices are collected during the transaction and sent on commit in the
// order of the calls, followed by the balances, the data notice and the end.
void CorvaniFileEngineTest::mixedBurst()
{
    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);
    // Committed in a transaction of its own before the recorder exists, so its addition stays out
    // of the burst and the later change and removal apply to a payee that was already there.
    CorvaniPayee old = payeeNamed(QStringLiteral("Old"));
    {
        CorvaniFileTransaction ft;
        engine->addPayee(old);
        ft.commit();
    }

    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    CorvaniPayee shop = payeeNamed(QStringLiteral("Shop"));
    engine->addPayee(shop);
    old.setNotes(QStringLiteral("changed"));
    engine->modifyPayee(old);
    CorvaniTag tag = tagNamed(QStringLiteral("Holiday"));
    engine->addTag(tag);
    // The two splits add up to zero, 10 on food and -10 on checking, and each touches one account,
    // which leads to one balance notice per account.
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(food, CorvaniMoney(10)), EngineFixture::split(checking, CorvaniMoney(-10))});
    engine->addTransaction(t);
    shop.setNotes(QStringLiteral("first"));
    engine->modifyPayee(shop);
    shop.setNotes(QStringLiteral("second"));
    engine->modifyPayee(shop);
    engine->removePayee(old);
    // No notice may go out before the commit, however many changes were made.
    QVERIFY(recorder.isEmpty());
    ft.commit();

    // The change to the old payee is missing because the same transaction removes that payee
    // later; only the removal is told. The two changes to the shop are not merged and show up
    // twice. Balances follow in the order the accounts were created, so checking stands before
    // food although food is the first split.
    QCOMPARE(recorder.normalized(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Payee %1").arg(shop.id()),
                 QStringLiteral("added Tag %1").arg(tag.id()),
                 QStringLiteral("added Transaction %1").arg(t.id()),
                 QStringLiteral("modified Payee %1").arg(shop.id()),
                 QStringLiteral("modified Payee %1").arg(shop.id()),
                 QStringLiteral("removed Payee %1").arg(old.id()),
                 QStringLiteral("balance %1").arg(checking),
                 QStringLiteral("balance %1").arg(food),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QVERIFY(engine->dirty());
}

// Checks that an account whose balance and value both change is told about once, as a balance, and
// that value notices come after all balance notices.
void CorvaniFileEngineTest::balanceBeforeValue()
{
    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    engine.addCurrency(QStringLiteral("USD"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    const QString dollars = engine.addAccount(QStringLiteral("Dollars"), Type::Savings, QString(), QStringLiteral("USD"));
    const QString moreDollars = engine.addAccount(QStringLiteral("More dollars"), Type::Savings, QString(), QStringLiteral("USD"));
    const QString equity = engine.addAccount(QStringLiteral("Start"), Type::Equity);

    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    // A new dollar price changes what both dollar accounts are worth in the base currency. The
    // price itself produces no line of its own in the burst.
    engine->addPrice(CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), day, CorvaniMoney(9, 10), QStringLiteral("test")));
    // Both balance and value of this one change: only its balance is told.
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day,
                                         {EngineFixture::split(moreDollars, CorvaniMoney(5)), EngineFixture::split(equity, CorvaniMoney(-5))},
                                         QStringLiteral("USD"));
    engine->addTransaction(t);
    CorvaniTransaction u =
        EngineFixture::transactionRecord(day, {EngineFixture::split(checking, CorvaniMoney(7)), EngineFixture::split(equity, CorvaniMoney(-7))});
    engine->addTransaction(u);
    ft.commit();

    // The savings account with the posted 5 dollars appears only under balance; the other one has
    // no transaction and appears only under value. The equity account takes part in both
    // transactions, with -5 and -7, but gets a single balance notice.
    QCOMPARE(recorder.normalized(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Transaction %1").arg(t.id()),
                 QStringLiteral("added Transaction %1").arg(u.id()),
                 QStringLiteral("balance %1").arg(checking),
                 QStringLiteral("balance %1").arg(moreDollars),
                 QStringLiteral("balance %1").arg(equity),
                 QStringLiteral("value %1").arg(dollars),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
}

// Checks that a removal silences the other notices about the same object, for a transaction as
// well as for accounts.
void CorvaniFileEngineTest::removedAccountsStaySilent()
{
    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    engine.addCurrency(QStringLiteral("USD"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    const QString dollars = engine.addAccount(QStringLiteral("Dollars"), Type::Savings, QString(), QStringLiteral("USD"));
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);

    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(food, CorvaniMoney(3)), EngineFixture::split(checking, CorvaniMoney(-3))});
    engine->addTransaction(t);
    // Copied after addTransaction, so the copy carries the id assigned there and modifyTransaction
    // finds the stored record.
    CorvaniTransaction modified = t;
    modified.setMemo(QStringLiteral("memo"));
    engine->modifyTransaction(modified);
    // Added, changed and removed within one engine transaction: of the three notices only the
    // removal is left, although listeners never heard of the addition. The transaction also has to
    // go before the checking account that its split uses.
    engine->removeTransaction(t);
    // Marks the dollar account for a value notice, which its removal below must cancel.
    engine->addPrice(CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), day, CorvaniMoney(9, 10), QStringLiteral("test")));
    // Both lose their balance and value notices with their removal.
    engine->removeAccount(engine->account(checking));
    engine->removeAccount(engine->account(dollars));
    ft.commit();

    // Each account removal also changes the parent, so the asset group is reported once before
    // each removed account; the two are not merged. Food still gets its balance notice although
    // adding and removing the transaction cancel out, 3 - 3 = 0: the notice means that the account
    // was touched, not that its balance differs.
    QCOMPARE(recorder.normalized(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("removed Transaction %1").arg(t.id()),
                 QStringLiteral("modified Account AStd::Asset"),
                 QStringLiteral("removed Account %1").arg(checking),
                 QStringLiteral("modified Account AStd::Asset"),
                 QStringLiteral("removed Account %1").arg(dollars),
                 QStringLiteral("balance %1").arg(food),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
}

// A removal silences all other notices for that id in the burst, including those of an addition
// and a change made after it. Listeners hear only of the removal, while the currency is present in
// the engine once the commit is done.
void CorvaniFileEngineTest::removedAndAddedAgain()
{
    EngineFixture engine;
    engine.addCurrency(QStringLiteral("CHF"));
    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    engine->removeCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
    engine->addCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
    engine->modifyCurrency(EngineFixture::currencyRecord(QStringLiteral("CHF")));
    ft.commit();
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("removed Security CHF"), QStringLiteral("data"), QStringLiteral("end")}));
    // Shows that the lookup succeeds after the burst, so the missing "added" notice says nothing
    // about the content of the store.
    QCOMPARE(engine->currency(QStringLiteral("CHF")).id(), QStringLiteral("CHF"));
}

// A listener may start and commit a transaction of its own while the engine is still sending
// notices. The inner burst must come out complete, and the outer one must then continue where it
// stopped.
void CorvaniFileEngineTest::reentrantNestedBurst()
{
    EngineFixture engine;
    NotificationRecorder recorder;
    CorvaniFile *const file = engine.engine();

    bool idleInside = false;
    CorvaniTag nestedTag = tagNamed(QStringLiteral("Nested"));
    // Receiver object of the connection below. It is declared after the locals the lambda captures
    // and so is destroyed before them, which ends the connection while those references are still
    // valid.
    QObject context;
    // The recorder was set up before this connection and Qt calls slots in the order of
    // connection, so the recorder notes each payee before the nested burst begins.
    connect(file, &CorvaniFile::objectAdded, &context, [&](eCorvani::File::Object kind, const QString &) {
        // Limits the nested transaction to the first payee. Adding the tag raises this signal
        // again with another kind, and when the second payee arrives the tag already has an id;
        // both return here, so there is no endless recursion.
        if (kind != eCorvani::File::Object::Payee || !nestedTag.id().isEmpty()) {
            return;
        }
        // Stored instead of asserted, because a QVERIFY would only return from the lambda. The
        // engine must have closed its transaction before it sends notices; otherwise the scoped
        // transaction below would merely join the outer one and send no burst.
        idleInside = !file->hasTransaction();
        CorvaniFileTransaction ft;
        file->addTag(nestedTag);
        ft.commit();
    });

    CorvaniFileTransaction ft;
    CorvaniPayee first = payeeNamed(QStringLiteral("First"));
    CorvaniPayee second = payeeNamed(QStringLiteral("Second"));
    file->addPayee(first);
    file->addPayee(second);
    ft.commit();

    QVERIFY(idleInside);
    // The nested burst lies whole between the two payees. Each burst has its own data and end, so
    // the notice for the second payee is neither lost nor mixed into the inner one.
    QCOMPARE(recorder.texts(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Payee %1").arg(first.id()),
                 QStringLiteral("begin"),
                 QStringLiteral("added Tag %1").arg(nestedTag.id()),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
                 QStringLiteral("added Payee %1").arg(second.id()),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QCOMPARE(file->tag(nestedTag.id()).name(), QStringLiteral("Nested"));
}

// Attaching a store announces new data inside a full bracket, while detaching says nothing.
void CorvaniFileEngineTest::attachBracketAndSilentDetach()
{
    CorvaniFile *const file = CorvaniFile::instance();
    NotificationRecorder recorder;
    CorvaniStorageMgr store;
    file->attachStorage(&store);
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("data"), QStringLiteral("end")}));
    recorder.clear();
    // The store is a local variable while the engine lives on, so it has to be detached before it
    // goes out of scope.
    file->detachStorage(&store);
    QVERIFY(recorder.isEmpty());
}

// The data notice depends on the journal of the store and not on whether a setter was called:
// owner and pair are written, yet the burst is empty.
void CorvaniFileEngineTest::changedOnlyWhenTheStoreChanged()
{
    EngineFixture engine;
    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    engine->setUser(payeeNamed(QStringLiteral("Owner")));
    engine->setValue(QStringLiteral("key"), QStringLiteral("value"));
    ft.commit();
    // Neither the owner record nor a pair is journaled.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
    QCOMPARE(engine->user().name(), QStringLiteral("Owner"));
}

// Covers each kind of pending change: journaled objects, balance and value notices, and the owner
// record, which a rollback does not undo.
void CorvaniFileEngineTest::rollbackDiscardsEverything()
{
    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    engine.addCurrency(QStringLiteral("USD"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    engine.addAccount(QStringLiteral("Dollars"), Type::Savings, QString(), QStringLiteral("USD"));
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);

    NotificationRecorder recorder;
    engine->startTransaction();
    CorvaniPayee payee = payeeNamed(QStringLiteral("Shop"));
    engine->addPayee(payee);
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(food, CorvaniMoney(3)), EngineFixture::split(checking, CorvaniMoney(-3))});
    engine->addTransaction(t);
    engine->addPrice(CorvaniPrice(QStringLiteral("USD"), QStringLiteral("EUR"), day, CorvaniMoney(9, 10), QStringLiteral("test")));
    engine->setUser(payeeNamed(QStringLiteral("Owner")));
    engine->rollbackTransaction();
    // A rollback is silent; not even an empty begin and end bracket is sent.
    QVERIFY(recorder.isEmpty());
    QVERIFY(!engine->hasTransaction());
    QCOMPARE(engine->payeeList().size(), 0);
    QCOMPARE(engine->transactionCount(), 0u);
    QVERIFY(engine->priceList().isEmpty());
    // Not journaled: the owner stays.
    QCOMPARE(engine->user().name(), QStringLiteral("Owner"));

    // Nothing of the rolled back transaction reaches the next burst.
    engine->startTransaction();
    // If the rollback had kept the pending notices, they would come out with this otherwise empty
    // commit.
    engine->commitTransaction();
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
}

// Guards the balance cache against a rollback: a balance worked out inside the transaction must
// not be handed out after it.
void CorvaniFileEngineTest::rollbackForgetsBalancesReadInside()
{
    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);

    engine->startTransaction();
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(food, CorvaniMoney(3)), EngineFixture::split(checking, CorvaniMoney(-3))});
    engine->addTransaction(t);
    // This read is essential to the test, since it makes the engine work out -3 while the
    // transaction is open. Without it no stale figure could be left over.
    QCOMPARE(engine->balance(checking, day), CorvaniMoney(-3));
    engine->rollbackTransaction();

    // With the transaction undone the balance is zero again; a cached figure would still give -3.
    QCOMPARE(engine->balance(checking, day), CorvaniMoney());
    // Food was not read inside the transaction, and a later date is asked for, so a leftover
    // posting would show up as 3.
    QCOMPARE(engine->balance(food, day.addDays(5)), CorvaniMoney());
}

// Detaching while a transaction is open must roll it back, log one warning and leave nothing
// behind for the next store.
void CorvaniFileEngineTest::detachWithOpenTransaction()
{
    CorvaniFile *const file = CorvaniFile::instance();
    CorvaniStorageMgr store;
    file->attachStorage(&store);
    file->startTransaction();
    CorvaniPayee payee = payeeNamed(QStringLiteral("Shop"));
    file->addPayee(payee);

    LogCatcher log;
    file->detachStorage(&store);
    QVERIFY(!file->hasTransaction());
    QCOMPARE(log.warnings().size(), 1);
    // The store is left as it was before the transaction.
    QVERIFY(store.payeeList().isEmpty());

    // The next store starts clean: no transaction, no stale notice.
    NotificationRecorder recorder;
    CorvaniStorageMgr next;
    file->attachStorage(&next);
    // Drops the bracket sent by attaching, so that only the empty commit is compared.
    recorder.clear();
    file->startTransaction();
    file->commitTransaction();
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
    file->detachStorage(&next);
}

// Covers the three ways a scoped transaction can end: by leaving the scope, which rolls back, by
// commit and by an explicit rollback.
void CorvaniFileEngineTest::scopedTransaction()
{
    EngineFixture engine;
    NotificationRecorder recorder;
    // Declared outside the blocks so that the id it receives lasts from one block to the next.
    CorvaniPayee payee = payeeNamed(QStringLiteral("Shop"));
    {
        CorvaniFileTransaction ft;
        QVERIFY(engine->hasTransaction());
        engine->addPayee(payee);
    }
    QVERIFY(!engine->hasTransaction());
    QVERIFY(engine->payeeList().isEmpty());
    QVERIFY(recorder.isEmpty());

    {
        CorvaniFileTransaction ft;
        // The rolled back addition left its id in this variable although the store no longer has
        // such a payee. It is cleared so that the payee goes in as a new one.
        payee.clearId();
        engine->addPayee(payee);
        ft.commit();
        QVERIFY(!engine->hasTransaction());
        // Nothing left to undo.
        ft.rollback();
    }
    QCOMPARE(engine->payeeList().size(), 1);

    {
        CorvaniFileTransaction ft;
        // The removal is undone by the explicit rollback, so the payee count is back at 1, and the
        // destructor then finds nothing left to end.
        engine->removePayee(payee);
        ft.rollback();
        QVERIFY(!engine->hasTransaction());
    }
    QCOMPARE(engine->payeeList().size(), 1);
}

// A scoped transaction created while one is already open only joins it. Whatever is called on the
// inner object, the outermost one alone decides about commit or rollback.
void CorvaniFileEngineTest::scopedTransactionNested()
{
    EngineFixture engine;
    NotificationRecorder recorder;
    CorvaniPayee kept = payeeNamed(QStringLiteral("Kept"));
    CorvaniPayee inner = payeeNamed(QStringLiteral("Inner"));
    {
        CorvaniFileTransaction outer;
        engine->addPayee(kept);
        {
            CorvaniFileTransaction nested;
            engine->addPayee(inner);
            // Neither call has any effect on the shared transaction, so the inner payee stays and
            // is part of the final burst.
            nested.rollback();
            nested.restart();
        }
        {
            CorvaniFileTransaction nested;
            // The inner commit must not end the transaction or send notices, as the two checks
            // after this block show.
            nested.commit();
        }
        QVERIFY(engine->hasTransaction());
        QVERIFY(recorder.isEmpty());
        outer.commit();
    }
    QCOMPARE(recorder.texts(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Payee %1").arg(kept.id()),
                 QStringLiteral("added Payee %1").arg(inner.id()),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
}

// The scoped object still believes it has a transaction to undo after the engine was committed
// directly. Its destructor attempts the rollback and the engine refuses; the refusal ends up as a
// debug message, because an exception leaving a destructor would normally terminate the program.
void CorvaniFileEngineTest::scopedTransactionCommittedBehindItsBack()
{
    EngineFixture engine;
    LogCatcher log;
    {
        CorvaniFileTransaction ft;
        engine->commitTransaction();
    }
    QVERIFY(!engine->hasTransaction());
    const QStringList debug = log.texts(QtDebugMsg);
    QCOMPARE(debug.size(), 1);
    // Only the start is compared, as the text continues after the signature.
    QVERIFY2(debug.first().startsWith(QLatin1String("No transaction started for void CorvaniFile::rollbackTransaction() ")), qPrintable(debug.first()));
}

// After a commit, restart opens a fresh transaction. With one still open, it first discards the
// changes made so far.
void CorvaniFileEngineTest::scopedTransactionRestart()
{
    EngineFixture engine;
    NotificationRecorder recorder;
    CorvaniPayee first = payeeNamed(QStringLiteral("First"));
    CorvaniPayee second = payeeNamed(QStringLiteral("Second"));
    {
        CorvaniFileTransaction ft;
        engine->addPayee(first);
        ft.commit();
        ft.restart();
        QVERIFY(engine->hasTransaction());
        engine->addPayee(second);
        // Rolls back what the restart opened, then opens again.
        ft.restart();
        QVERIFY(engine->hasTransaction());
    }
    // The transaction opened by the last restart was never committed, so the destructor rolled it
    // back.
    QVERIFY(!engine->hasTransaction());
    const QList<CorvaniPayee> payees = engine->payeeList();
    QCOMPARE(payees.size(), 1);
    QCOMPARE(payees.first().name(), QStringLiteral("First"));
    // Only the single commit produced a burst; the restart and the destructor both rolled back
    // without a notice.
    QCOMPARE(recorder.texts().count(QStringLiteral("begin")), 1);
}

// The constructor starts the engine transaction and lets its failure through. As the object was
// never fully built, no destructor runs and there is no rollback attempt to log.
void CorvaniFileEngineTest::scopedTransactionWithoutStorage()
{
    QCOMPARE(failure([] {
                 CorvaniFileTransaction ft;
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    QVERIFY(!CorvaniFile::instance()->hasTransaction());
}

// Pairs bypass the journal: writing and deleting need a transaction, but both survive its
// rollback. Reading needs only a store.
void CorvaniFileEngineTest::pairs()
{
    CorvaniFile *const file = CorvaniFile::instance();
    QCOMPARE(failure([&] {
                 file->value(QStringLiteral("key"));
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));

    EngineFixture engine;
    // An unknown key gives an empty string and no failure, so a caller cannot tell a missing pair
    // from an empty one by the comparison used here.
    QCOMPARE(engine->value(QStringLiteral("key")), QString());
    engine->startTransaction();
    engine->setValue(QStringLiteral("key"), QStringLiteral("value"));
    engine->setValue(QStringLiteral("gone"), QStringLiteral("soon"));
    engine->rollbackTransaction();
    // Pairs are applied at once and not journaled.
    QCOMPARE(engine->value(QStringLiteral("key")), QStringLiteral("value"));
    QCOMPARE(engine.storage()->value(QStringLiteral("key")), QStringLiteral("value"));
    // The rollback does not take back the dirty mark either, which fits the pairs still being
    // there.
    QVERIFY(engine->dirty());

    engine->startTransaction();
    engine->deletePair(QStringLiteral("gone"));
    engine->rollbackTransaction();
    QCOMPARE(engine->value(QStringLiteral("gone")), QString());
}

// The id is created on the first request, so a method that looks like a plain getter may write to
// the store.
void CorvaniFileEngineTest::storageId()
{
    CorvaniFile *const file = CorvaniFile::instance();
    QCOMPARE(failure([&] {
                 file->storageId();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));

    EngineFixture engine;
    NotificationRecorder recorder;
    const QString id = engine->storageId();
    // Expects a UUID in braces with lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12,
    // which makes 38 characters with dashes and braces.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")).match(id).hasMatch(), qPrintable(id));
    QCOMPARE(engine->value(QStringLiteral("zvk-id")), id);
    QVERIFY(!engine->hasTransaction());
    // The second call returns the stored id and opens no transaction, which is why the recorder
    // below holds one bracket and not two.
    QCOMPARE(engine->storageId(), id);
    // Its own engine transaction committed with nothing journaled.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
}

// When the caller already has a transaction open, storageId works within it and leaves it open.
// The id outlasts the rollback because it is kept as a pair.
void CorvaniFileEngineTest::storageIdInsideCallersTransaction()
{
    EngineFixture engine;
    engine->startTransaction();
    const QString id = engine->storageId();
    QVERIFY(!id.isEmpty());
    QVERIFY(engine->hasTransaction());
    engine->rollbackTransaction();
    QCOMPARE(engine->storageId(), id);
}

void CorvaniFileEngineTest::dirtyFlag()
{
    CorvaniFile *const file = CorvaniFile::instance();
    {
        EngineFixture engine;
        QVERIFY(!engine->dirty());
        engine->setDirty();
        QVERIFY(engine->dirty());
        QVERIFY(engine.storage()->dirty());
    }
    // Destroying the fixture detached the store. Asking for the dirty flag without a store simply
    // gives false, while setting it fails.
    QVERIFY(!file->dirty());
    QCOMPARE(failure([&] {
                 file->setDirty();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
}

void CorvaniFileEngineTest::references()
{
    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);
    CorvaniPayee payee = payeeNamed(QStringLiteral("Shop"));
    CorvaniPayee unused = payeeNamed(QStringLiteral("Unused"));
    {
        CorvaniFileTransaction ft;
        engine->addPayee(payee);
        engine->addPayee(unused);
        ft.commit();
    }
    CorvaniSplit paid = EngineFixture::split(checking, CorvaniMoney(-3));
    // The payee must have been added before this line, since the split refers to it by the id
    // assigned in addPayee.
    paid.setPayeeId(payee.id());
    engine.addTransaction(day, {EngineFixture::split(food, CorvaniMoney(3)), paid});

    QVERIFY(engine->isReferenced(payee));
    QVERIFY(!engine->isReferenced(unused));
    // One bit for each kind of reference, all clear at first; a set bit makes isReferenced leave
    // that kind out.
    QBitArray skipTransactions(static_cast<int>(StorageReference::Count));
    skipTransactions.setBit(static_cast<int>(StorageReference::Transaction));
    // The transaction is the only thing that refers to this payee, so skipping transactions leaves
    // no reference at all.
    QVERIFY(!engine->isReferenced(payee, skipTransactions));
    // The ready-made mask still counts transactions, so the payee remains referenced.
    QVERIFY(engine->isReferenced(payee, storageReferenceMask()));

    engine->detachStorage();
    QCOMPARE(failure([&] {
                 engine->isReferenced(payee);
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // Gives the fixture its store back before it goes out of scope.
    engine->attachStorage(engine.storage());
}

void CorvaniFileEngineTest::clearCacheAndForcedDataChanged()
{
    CorvaniFile *const file = CorvaniFile::instance();
    NotificationRecorder recorder;
    // Works without a store and sends the bare data notice, without the begin and end that
    // surround it in a commit.
    file->forceDataChanged();
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("data")}));
    QCOMPARE(failure([&] {
                 file->clearCache();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));

    Corvani::ScopedToday today(day);
    EngineFixture engine;
    engine.setBaseCurrency(QStringLiteral("EUR"));
    const QString checking = engine.addAccount(QStringLiteral("Checking"), Type::Checking);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);
    engine.addTransfer(day, checking, food, CorvaniMoney(4));
    // Reads the balance once so that the engine caches -4, the result of moving 4 from checking to
    // food.
    QCOMPARE(engine->balance(checking, day), CorvaniMoney(-4));

    // A change behind the engine's back shows only once the cache is cleared.
    engine.storage()->startTransaction();
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(food, CorvaniMoney(1)), EngineFixture::split(checking, CorvaniMoney(-1))});
    // The transaction goes straight to the store and bypasses the engine, so its currency is set
    // by hand.
    t.setCommodity(QStringLiteral("EUR"));
    engine.storage()->addTransaction(t);
    engine.storage()->commitTransaction();
    // Still the cached figure. The engine learns nothing of changes made directly on the store, so
    // whoever makes them has to call clearCache afterwards.
    QCOMPARE(engine->balance(checking, day), CorvaniMoney(-4));
    engine->clearCache();
    // Worked out afresh from both transactions: -4 - 1 = -5.
    QCOMPARE(engine->balance(checking, day), CorvaniMoney(-5));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(CorvaniFileEngineTest)

#include "corvanifileenginetest.moc"
