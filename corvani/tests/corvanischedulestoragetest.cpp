// Schedules against an attached store: the template's category splits lose
// their payee, and the schedule's accounts are looked up.

#include "corvanischedule.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "logcatcher.h"
#include "storagefixture.h"

#include <QTest>

using AccountType = eCorvani::Account::Type;

namespace
{
// A store with a checking and a savings account, a credit card, a
// groceries category and a payee.
class Store : public StorageFixture
{
public:
    // Everything is added inside one storage transaction. The currency goes in before the
    // accounts, because each of them names EUR as its currency.
    Store()
    {
        storage()->startTransaction();
        storage()->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        checking = addAccount(QStringLiteral("AStd::Asset"), AccountType::Checking, QStringLiteral("Giro"));
        savings = addAccount(QStringLiteral("AStd::Asset"), AccountType::Savings, QStringLiteral("Savings"));
        card = addAccount(QStringLiteral("AStd::Liability"), AccountType::CreditCard, QStringLiteral("Card"));
        groceries = addAccount(QStringLiteral("AStd::Expense"), AccountType::Expense, QStringLiteral("Groceries"));
        CorvaniPayee shop;
        shop.setName(QStringLiteral("Corner Shop"));
        storage()->addPayee(shop);
        // The id is read after addPayee(), since nothing here gives the payee an id itself.
        payee = shop.id();
        storage()->commitTransaction();
    }

    QString checking;
    QString savings;
    QString card;
    QString groceries;
    QString payee;

private:
    // The account is added on its own first and then hung under its parent, one of the standard
    // accounts. The id is returned because the tests refer to accounts by id only.
    QString addAccount(const QString &parentId, AccountType type, const QString &name)
    {
        CorvaniAccount parent = storage()->account(parentId);
        CorvaniAccount account;
        account.setAccountType(type);
        account.setName(name);
        account.setCurrencyId(QStringLiteral("EUR"));
        storage()->addAccount(account);
        storage()->addAccount(parent, account);
        return account.id();
    }
};

// Builds one split per account in the order given, all with the same payee. The transaction id and
// the bank ids are set on purpose, as the tests expect a schedule's template to drop them.
CorvaniTransaction transaction(const QStringList &accounts, const QString &payee)
{
    CorvaniTransaction t(QStringLiteral("T000000000000000007"));
    t.setPostDate(QDate(2024, 6, 1));
    t.setCommodity(QStringLiteral("EUR"));
    for (const QString &account : accounts) {
        CorvaniSplit split;
        split.setAccountId(account);
        split.setPayeeId(payee);
        split.setBankID(QStringLiteral("bank-") + account);
        t.addSplit(split);
    }
    return t;
}

// Lists the payees in split order. A bank id that was not removed adds an extra entry, so a single
// list comparison checks payees and bank ids together.
QStringList payeesOf(const CorvaniSchedule &schedule)
{
    QStringList payees;
    const CorvaniTransaction t = schedule.transaction();
    for (const CorvaniSplit &split : t.splits()) {
        payees.append(split.payeeId());
        if (!split.bankID().isEmpty()) {
            payees.append(QStringLiteral("bank id left"));
        }
    }
    return payees;
}
}

// Each slot creates its Store before it uses the schedule, because setTransaction() and account()
// look accounts up there without being handed the store.
class CorvaniScheduleStorageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categorySplitsLosePayee();
    void firstSplitKeepsPayee();
    void placeholderAccountIsNotLookedUp();
    void unknownAccountLeavesTemplate();
    void accounts();
    void unknownAccountWarns();
};

void CorvaniScheduleStorageTest::categorySplitsLosePayee()
{
    Store store;
    CorvaniSchedule s;
    // Only the middle split is on a category, so only its payee is expected to go. The two asset
    // accounts keep theirs.
    s.setTransaction(transaction({store.checking, store.groceries, store.savings}, store.payee));
    QCOMPARE(payeesOf(s), (QStringList{store.payee, QString(), store.payee}));
    QVERIFY(s.transaction().id().isEmpty());
}

void CorvaniScheduleStorageTest::firstSplitKeepsPayee()
{
    Store store;
    CorvaniSchedule s;
    // Same category as before, but now in the first split, which keeps its payee whatever its
    // account is.
    s.setTransaction(transaction({store.groceries, store.checking}, store.payee));
    QCOMPARE(payeesOf(s), (QStringList{store.payee, store.payee}));
}

void CorvaniScheduleStorageTest::placeholderAccountIsNotLookedUp()
{
    Store store;
    CorvaniSchedule s;
    // This id is in no store either, yet it must not raise the exception that 'A999999' with a
    // payee raises in unknownAccountLeavesTemplate().
    s.setTransaction(transaction({store.checking, QStringLiteral("Phony-ID")}, store.payee));
    QCOMPARE(payeesOf(s), (QStringList{store.payee, store.payee}));

    // A split without payee needs no lookup either.
    s.setTransaction(transaction({store.checking, QStringLiteral("A999999")}, QString()));
    QCOMPARE(s.transaction().splitCount(), 2u);
}

void CorvaniScheduleStorageTest::unknownAccountLeavesTemplate()
{
    Store store;
    CorvaniSchedule s;
    s.setTransaction(transaction({store.checking, store.groceries}, store.payee));
    const CorvaniTransaction before = s.transaction();
    try {
        s.setTransaction(transaction({store.checking, QStringLiteral("A999999")}, store.payee));
        // Reached only if the call above returned normally, which would mean that the unknown
        // account was accepted.
        QFAIL("no exception");
    } catch (const CorvaniException &e) {
        QVERIFY2(QString::fromLocal8Bit(e.what()).startsWith(QLatin1String("Unknown account id 'A999999'")), e.what());
    }
    // The failed call must not leave half of the new template behind: the old one is still there,
    // complete.
    QCOMPARE(s.transaction(), before);
}

void CorvaniScheduleStorageTest::accounts()
{
    Store store;
    CorvaniSchedule s;
    s.setTransaction(transaction({store.groceries, store.card, store.checking}, QString()));
    // Accounts are numbered from 1 and categories are passed over, so the card is number 1
    // although it sits in the second split. Calling account() without a number means number 1.
    QCOMPARE(s.account().id(), store.card);
    QCOMPARE(s.account(1).id(), store.card);
    QCOMPARE(s.account(2).id(), store.checking);
    QCOMPARE(s.transferAccount().id(), store.checking);
    // Numbers outside the range, here 3 and 0, give an empty account and no exception.
    QVERIFY(s.account(3).id().isEmpty());
    QVERIFY(s.account(0).id().isEmpty());
}

void CorvaniScheduleStorageTest::unknownAccountWarns()
{
    Store store;
    // The splits below carry no payee, so setTransaction() accepts the unknown account without a
    // lookup and the problem shows only in account().
    CorvaniSchedule s(QStringLiteral("SCH000001"));
    // Stored as the storage manager would never have it: with a split on an
    // account that is not there.
    s.setTransaction(transaction({store.groceries, QStringLiteral("A999999"), store.checking}, QString()));
    LogCatcher log;
    // The search stops at the unknown account with an empty result; it does not go on to the
    // checking account behind it.
    QVERIFY(s.account(1).id().isEmpty());
    QVERIFY(log.warnings().contains(QStringLiteral("Schedule 'SCH000001' references unknown account 'A999999'")));
}

QTEST_GUILESS_MAIN(CorvaniScheduleStorageTest)

#include "corvanischedulestoragetest.moc"
