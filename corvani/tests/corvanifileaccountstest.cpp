// The engine's accounts and institutions: lookups and lists, the rules of
// adding, changing, moving and removing, and the notices each change queues.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "notificationrecorder.h"

#include <QTest>

#include <functional>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Serves as today in each test through init(), and as the booking date of most transfers, so the
// default opening date and the balances can be given as fixed values.
const QDate day(2024, 3, 10);
const QString asset = QStringLiteral("AStd::Asset");
const QString expenseRoot = QStringLiteral("AStd::Expense");

// Gives a record that exists only in memory, without id or parent, which is the state addAccount()
// asks of a new account.
CorvaniAccount accountRecord(const QString &name, Type type)
{
    CorvaniAccount account;
    account.setName(name);
    account.setAccountType(type);
    return account;
}

// The engine writes the new id into the record it is given, so the local copy must not be const
// and its id is read after the call.
QString addInstitution(CorvaniFile *file, const QString &name)
{
    CorvaniInstitution institution;
    institution.setName(name);
    CorvaniFileTransaction ft;
    file->addInstitution(institution);
    ft.commit();
    return institution.id();
}

// Keeps the order of the list, because the tests of accountList() compare order as well as
// content.
QStringList ids(const QList<CorvaniAccount> &accounts)
{
    QStringList result;
    for (const CorvaniAccount &account : accounts) {
        result.append(account.id());
    }
    return result;
}

/// The burst of the commit of @p change, run in an engine transaction.
QStringList burstOf(const std::function<void()> &change)
{
    // The recorder is created before the transaction so that it also sees the "begin" notice. If
    // change() throws, commit() is not reached and the exception passes on to the caller, so the
    // refusal tests wrap this function in failure().
    NotificationRecorder recorder;
    CorvaniFileTransaction ft;
    change();
    ft.commit();
    return recorder.texts();
}
}

using Prepare = std::function<void(EngineFixture &, CorvaniAccount &account, CorvaniAccount &parent)>;
// The table of addAccountRefusals() stores functions as a column, and QtTest needs a declared
// metatype for that. The account type below needs it for the same reason.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(eCorvani::Account::Type)

class CorvaniFileAccountsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addAccountRefusals_data();
    void addAccountRefusals();
    void addAccountFillsIn();
    void addAccountWithInstitution();
    void modifyAccountType_data();
    void modifyAccountType();
    void modifyStandardAccount();
    void modifyAccountMovesInstitution();
    void modifyAccountKeepsTheBalance();
    void reparentAccount_data();
    void reparentAccount();
    void removeAccountMovesChildrenUp();
    void removeAccountRefusals();
    void removeAccountFromStaleRecord();
    void removeAccountList();
    void recursionLimit();
    void accountList();
    void lookups();
    void hasMatchingOnlineBalance_data();
    void hasMatchingOnlineBalance();
    void institutions();
    void removeInstitution();
    void setAccountName();

private:
    // Both objects are made in init() and deleted in cleanup(), so no test or data row sees
    // accounts left by another.
    EngineFixture *m_engine = nullptr;
    Corvani::ScopedToday *m_today = nullptr;
};

// Today is fixed before the engine is built, so that whatever depends on the date sees the same
// day from the start. The base currency set here is the one that accounts without a currency of
// their own receive.
void CorvaniFileAccountsTest::init()
{
    m_today = new Corvani::ScopedToday(day);
    m_engine = new EngineFixture;
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
}

// Takes down in the reverse order of init(), so the fixed day is still in force while the engine
// goes. Clearing the pointers keeps them from pointing to deleted objects between tests.
void CorvaniFileAccountsTest::cleanup()
{
    delete m_engine;
    m_engine = nullptr;
    delete m_today;
    m_today = nullptr;
}

// Each row changes a record that could otherwise be added, a checking account called "New", and
// sets the parent, which starts out empty. Some rows break two rules at once, and the expected
// message then shows which check comes first.
void CorvaniFileAccountsTest::addAccountRefusals_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("message");

    // Copied into the lambda that uses it in the last row. A reference would dangle, because this
    // function has returned by the time the row runs.
    const auto underAsset = [](EngineFixture &e, CorvaniAccount &, CorvaniAccount &parent) {
        parent = e->asset();
    };

    // The record has an id and no name, and both are refused. The message about the name shows
    // that the name is checked before the id.
    QTest::newRow("no name, checked first") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        account = CorvaniAccount(QStringLiteral("A000042"), accountRecord(QString(), Type::Checking));
        parent = e->asset();
    }) << QStringLiteral("Account has no name");
    QTest::newRow("id") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        account = CorvaniAccount(QStringLiteral("A000042"), account);
        parent = e->asset();
    }) << QStringLiteral("New account must have no id");
    // The sub-account id does not have to exist: a non-empty child list alone is refused.
    QTest::newRow("sub-accounts") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        account.addAccountId(QStringLiteral("A000001"));
        parent = e->asset();
    }) << QStringLiteral("New account must have no sub-accounts");
    // The id set here is that of the parent passed along, and the account is refused even though
    // the two agree. The parent is given only through the second argument.
    QTest::newRow("parent id") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        account.setParentAccountId(asset);
        parent = e->asset();
    }) << QStringLiteral("New account must have no parent-id");
    QTest::newRow("unknown type") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        account.setAccountType(Type::Unknown);
        parent = e->asset();
    }) << QStringLiteral("Account has invalid type");
    // A stock account under a checking account would break the stock rule too. The message about
    // the unknown id shows that the parent is looked up first.
    QTest::newRow("unknown parent before the stock rules") << Prepare([](EngineFixture &, CorvaniAccount &account, CorvaniAccount &parent) {
        account.setAccountType(Type::Stock);
        parent = CorvaniAccount(QStringLiteral("A999999"), accountRecord(QStringLiteral("Ghost"), Type::Checking));
    }) << QStringLiteral("Unknown account id 'A999999'");
    QTest::newRow("parent without id") << Prepare([](EngineFixture &, CorvaniAccount &, CorvaniAccount &parent) {
        parent = accountRecord(QStringLiteral("Nowhere"), Type::Asset);
    }) << QStringLiteral("Unknown account id ''");
    // The parent is a valid stock account, which itself has to sit under an investment account.
    // The new stock account also lacks an investment parent, but the rule about the parent's own
    // type answers first.
    QTest::newRow("stock parent") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        const QString investment = e.addAccount(QStringLiteral("Broker"), Type::Investment);
        parent = e->account(e.addAccount(QStringLiteral("Shares"), Type::Stock, investment));
        account.setAccountType(Type::Stock);
    }) << QStringLiteral("Stock account cannot be parent account");
    // The expected text ends in a space, which is part of the message, and the comparison is
    // exact.
    QTest::newRow("stock under checking") << Prepare([](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        parent = e->account(e.addAccount(QStringLiteral("Giro"), Type::Checking));
        account.setAccountType(Type::Stock);
    }) << QStringLiteral("Stock account must have investment account as parent ");
    // The record stays a checking account as prepared by the test, which is enough to break the
    // rule: investment accounts take stock accounts only.
    QTest::newRow("checking under investment") << Prepare([](EngineFixture &e, CorvaniAccount &, CorvaniAccount &parent) {
        parent = e->account(e.addAccount(QStringLiteral("Broker"), Type::Investment));
    }) << QStringLiteral("Investment account can only have stock accounts as children");
    QTest::newRow("unknown institution") << Prepare([underAsset](EngineFixture &e, CorvaniAccount &account, CorvaniAccount &parent) {
        underAsset(e, account, parent);
        account.setInstitutionId(QStringLiteral("I999999"));
    }) << QStringLiteral("unknown institution");
}

void CorvaniFileAccountsTest::addAccountRefusals()
{
    QFETCH(Prepare, prepare);
    QFETCH(QString, message);
    EngineFixture &engine = *m_engine;

    CorvaniAccount account = accountRecord(QStringLiteral("New"), Type::Checking);
    CorvaniAccount parent;
    // Has to run before the accounts are counted, since some rows add accounts of their own to
    // serve as the parent.
    prepare(engine, account, parent);
    const unsigned int before = engine->accountCount();

    // A caller that goes on and commits keeps nothing of the refused account.
    NotificationRecorder recorder;
    // The transaction is opened and committed by hand, so the commit takes place although the add
    // was refused in between. burstOf() would leave at the exception and not commit.
    engine->startTransaction();
    QCOMPARE(failure([&] {
                 engine->addAccount(account, parent);
             }),
             message);
    engine->commitTransaction();
    // A bare "begin" and "end", without "added", "modified" or "data", shows that the refused
    // account queued no notice.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
    QCOMPARE(engine->accountCount(), before);
}

// Covers what addAccount() completes in the records: id, parent, opening date and currency. The
// changes must show up in the caller's objects as well as in the stored accounts.
void CorvaniFileAccountsTest::addAccountFillsIn()
{
    EngineFixture &engine = *m_engine;
    CorvaniAccount category = accountRecord(QStringLiteral("Salary"), Type::Income);
    // Set on purpose to a date that must not survive: an income category is given 1 January 1900
    // whatever the caller asked for.
    category.setOpeningDate(QDate(2020, 5, 1));
    CorvaniAccount income = engine->income();
    CorvaniAccount checking = accountRecord(QStringLiteral("Giro"), Type::Checking);
    // The same parent record goes into two calls and has to pick up a child in each, which the
    // child list below checks.
    CorvaniAccount assetRoot = engine->asset();
    CorvaniAccount dollars = accountRecord(QStringLiteral("Dollars"), Type::Savings);
    dollars.setCurrencyId(QStringLiteral("USD"));
    {
        CorvaniFileTransaction ft;
        engine->addAccount(category, income);
        engine->addAccount(checking, assetRoot);
        engine->addAccount(dollars, assetRoot);
        ft.commit();
    }
    QCOMPARE(category.openingDate(), QDate(1900, 1, 1));
    QCOMPARE(engine->account(category.id()).openingDate(), QDate(1900, 1, 1));
    // No opening date was set, so the account opens on the fixed today. Its empty currency becomes
    // the base currency EUR, while the USD of the savings account is kept.
    QCOMPARE(checking.openingDate(), day);
    QCOMPARE(checking.currencyId(), QStringLiteral("EUR"));
    QCOMPARE(dollars.currencyId(), QStringLiteral("USD"));
    QCOMPARE(checking.parentAccountId(), asset);
    QVERIFY(checking.id().startsWith(QLatin1Char('A')));
    // The parent record is written back with its new child list.
    QCOMPARE(assetRoot.accountList(), QStringList({checking.id(), dollars.id()}));
    QCOMPARE(engine->asset().accountList(), assetRoot.accountList());
    QCOMPARE(income.accountList(), QStringList({category.id()}));
}

// Adding an account that names an institution changes three objects: the account, its parent and
// the institution, which lists its accounts.
void CorvaniFileAccountsTest::addAccountWithInstitution()
{
    EngineFixture &engine = *m_engine;
    const QString bank = addInstitution(engine.engine(), QStringLiteral("Bank"));
    CorvaniAccount account = accountRecord(QStringLiteral("Giro"), Type::Checking);
    account.setInstitutionId(bank);
    CorvaniAccount parent = engine->asset();
    const QStringList burst = burstOf([&] {
        engine->addAccount(account, parent);
    });
    // The order is part of the check: the new account is announced first, then the parent and the
    // institution whose lists have grown, then "data" once for the whole commit.
    QCOMPARE(burst,
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Account %1").arg(account.id()),
                 QStringLiteral("modified Account %1").arg(asset),
                 QStringLiteral("modified Institution %1").arg(bank),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QCOMPARE(engine->institution(bank).accountList(), QStringList({account.id()}));
}

// An empty message means that the change is allowed. The other rows give the text of the refusal.
void CorvaniFileAccountsTest::modifyAccountType_data()
{
    QTest::addColumn<Type>("from");
    QTest::addColumn<Type>("to");
    QTest::addColumn<QString>("message");

    QTest::newRow("checking to savings") << Type::Checking << Type::Savings << QString();
    QTest::newRow("cash to checking") << Type::Cash << Type::Checking << QString();
    // The text differs from the one in the two rows below, so this change is turned down by a
    // different check than those.
    QTest::newRow("checking to asset, the store refuses") << Type::Checking << Type::Asset << QStringLiteral("Invalid information for update");
    QTest::newRow("asset to liability") << Type::Asset << Type::Liability << QStringLiteral("Unable to change account type");
    QTest::newRow("loan to credit card") << Type::Loan << Type::CreditCard << QStringLiteral("Unable to change account type");
}

// Stores an account with the first type, changes a copy to the second and hands it back. After a
// refusal the stored account must still have its first type.
void CorvaniFileAccountsTest::modifyAccountType()
{
    QFETCH(Type, from);
    QFETCH(Type, to);
    QFETCH(QString, message);
    EngineFixture &engine = *m_engine;

    const QString id = engine.addAccount(QStringLiteral("Account"), from);
    CorvaniAccount account = engine->account(id);
    account.setAccountType(to);
    if (message.isEmpty()) {
        const QStringList burst = burstOf([&] {
            engine->modifyAccount(account);
        });
        QCOMPARE(burst, QStringList({QStringLiteral("begin"), QStringLiteral("modified Account %1").arg(id), QStringLiteral("data"), QStringLiteral("end")}));
        QCOMPARE(engine->account(id).accountType(), to);
    } else {
        // burstOf() sits inside failure() so that the exception leaves the transaction before its
        // commit.
        QCOMPARE(failure([&] {
                     burstOf([&] {
                         engine->modifyAccount(account);
                     });
                 }),
                 message);
        QCOMPARE(engine->account(id).accountType(), from);
    }
}

// A standard account accepts a new name and currency, but no other change. The second half sets a
// key-value pair, which is refused.
void CorvaniFileAccountsTest::modifyStandardAccount()
{
    EngineFixture &engine = *m_engine;
    CorvaniAccount root = engine->asset();
    root.setName(QStringLiteral("Vermögen"));
    root.setCurrencyId(QStringLiteral("EUR"));
    QCOMPARE(burstOf([&] {
                 engine->modifyAccount(root);
             }),
             QStringList({QStringLiteral("begin"), QStringLiteral("modified Account %1").arg(asset), QStringLiteral("data"), QStringLiteral("end")}));
    QCOMPARE(engine->asset().name(), QStringLiteral("Vermögen"));

    // Read again so that the key is the only difference from the stored account. The refusal can
    // then come from nothing else.
    root = engine->asset();
    root.setValue(QStringLiteral("key"), QStringLiteral("value"));
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->modifyAccount(root);
                 });
             }),
             QStringLiteral("Unable to modify the standard account groups"));
    QCOMPARE(engine->asset().value(QStringLiteral("key")), QString());
}

// Changing the institution id of an account must move its entry from the child list of the old
// institution to that of the new one, in the same commit.
void CorvaniFileAccountsTest::modifyAccountMovesInstitution()
{
    EngineFixture &engine = *m_engine;
    const QString oldBank = addInstitution(engine.engine(), QStringLiteral("Old bank"));
    const QString newBank = addInstitution(engine.engine(), QStringLiteral("New bank"));
    CorvaniAccount account = accountRecord(QStringLiteral("Giro"), Type::Checking);
    account.setInstitutionId(oldBank);
    CorvaniAccount parent = engine->asset();
    burstOf([&] {
        engine->addAccount(account, parent);
    });

    account = engine->account(account.id());
    account.setInstitutionId(newBank);
    // The old institution is announced before the new one, and both before the account itself.
    QCOMPARE(burstOf([&] {
                 engine->modifyAccount(account);
             }),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("modified Institution %1").arg(oldBank),
                 QStringLiteral("modified Institution %1").arg(newBank),
                 QStringLiteral("modified Account %1").arg(account.id()),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QVERIFY(engine->institution(oldBank).accountList().isEmpty());
    QCOMPARE(engine->institution(newBank).accountList(), QStringList({account.id()}));
    QCOMPARE(engine->account(account.id()).institutionId(), newBank);
}

// An edited copy may be older than the latest transactions. Storing it must change the name
// without bringing back the balance the copy was taken with.
void CorvaniFileAccountsTest::modifyAccountKeepsTheBalance()
{
    EngineFixture &engine = *m_engine;
    const QString giro = engine.addAccount(QStringLiteral("Giro"), Type::Checking);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);
    // Taken before the transaction, as an account editor would.
    CorvaniAccount edited = engine->account(giro);
    // The copy was taken at a balance of zero. This transfer moves 25 out of the account, so the
    // engine holds -25 when the older record is stored.
    engine.addTransfer(day, giro, food, CorvaniMoney(25));
    edited.setName(QStringLiteral("Renamed"));
    burstOf([&] {
        engine->modifyAccount(edited);
    });
    QCOMPARE(engine->account(giro).name(), QStringLiteral("Renamed"));
    QCOMPARE(engine->balance(giro), CorvaniMoney(-25));
    // The balance is kept in the account record as well as being worked out on request, and both
    // must still be -25.
    QCOMPARE(engine->account(giro).balance(), CorvaniMoney(-25));
}

// An empty message marks a move that is allowed. The parent is given by name, since ordinary
// accounts receive their ids only when the test runs.
void CorvaniFileAccountsTest::reparentAccount_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("message");

    // Parents by name: the roots, "Loan", "Giro" (checking) and "Broker".
    QTest::newRow("income under the expense root") << Type::Income << QStringLiteral("AStd::Expense") << QString();
    QTest::newRow("investment loan under the asset root") << Type::InvestmentLoan << QStringLiteral("AStd::Asset") << QString();
    // A loan is a liability and a checking account an asset, and accounts do not change sides by
    // being moved.
    QTest::newRow("checking under a loan") << Type::Checking << QStringLiteral("Loan") << QStringLiteral("Unable to reparent to different account type");
    QTest::newRow("stock under checking") << Type::Stock << QStringLiteral("Giro") << QStringLiteral("Unable to reparent Stock to non-investment account");
    QTest::newRow("savings under investment") << Type::Savings << QStringLiteral("Broker")
                                              << QStringLiteral("Unable to reparent non-stock to investment account");
}

void CorvaniFileAccountsTest::reparentAccount()
{
    QFETCH(Type, type);
    QFETCH(QString, parentName);
    QFETCH(QString, message);
    EngineFixture &engine = *m_engine;

    const QString loan = engine.addAccount(QStringLiteral("Loan"), Type::Loan);
    const QString giro = engine.addAccount(QStringLiteral("Giro"), Type::Checking);
    const QString broker = engine.addAccount(QStringLiteral("Broker"), Type::Investment);
    // A stock account can only start under an investment account. The investment loan starts under
    // the checking account so that its move to the asset root is a real one. The other types pass
    // an empty parent and leave the place to the fixture.
    const QString oldParent = type == Type::Stock ? broker : (type == Type::InvestmentLoan ? giro : QString());
    const QString id = engine.addAccount(QStringLiteral("Moving"), type, oldParent);

    CorvaniAccount account = engine->account(id);
    // The ids of the standard accounts are fixed texts and are used as they are, while other names
    // are first looked up to get the id.
    const QString parentId = parentName.startsWith(QLatin1String("AStd::")) ? parentName : engine->accountByName(parentName).id();
    CorvaniAccount parent = engine->account(parentId);
    if (!message.isEmpty()) {
        QCOMPARE(failure([&] {
                     burstOf([&] {
                         engine->reparentAccount(account, parent);
                     });
                 }),
                 message);
        // The checks below describe a completed move and do not apply to a refused one.
        return;
    }
    // Read before the move, because reparentAccount() writes the new parent into this same record.
    const QString previous = account.parentAccountId();
    // The old parent, which loses the child, comes first, then the new parent, then the account
    // that moved.
    QCOMPARE(burstOf([&] {
                 engine->reparentAccount(account, parent);
             }),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("modified Account %1").arg(previous),
                 QStringLiteral("modified Account %1").arg(parentId),
                 QStringLiteral("modified Account %1").arg(id),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    // The records passed in are brought up to date too: the account names its new parent, and the
    // parent lists the account.
    QCOMPARE(account.parentAccountId(), parentId);
    QVERIFY(parent.accountList().contains(id));
    QVERIFY(!engine->account(previous).accountList().contains(id));
    // The id is not used by itself. The account only has to exist so that the row that names
    // "Loan" can find it.
    Q_UNUSED(loan)
}

// Removing an account does not remove its children. They move up to its parent, here from "Middle"
// to the asset root, and the institution drops the removed account.
void CorvaniFileAccountsTest::removeAccountMovesChildrenUp()
{
    EngineFixture &engine = *m_engine;
    const QString bank = addInstitution(engine.engine(), QStringLiteral("Bank"));
    CorvaniAccount middle = accountRecord(QStringLiteral("Middle"), Type::Asset);
    middle.setInstitutionId(bank);
    CorvaniAccount root = engine->asset();
    burstOf([&] {
        engine->addAccount(middle, root);
    });
    const QString first = engine.addAccount(QStringLiteral("First"), Type::Savings, middle.id());
    const QString second = engine.addAccount(QStringLiteral("Second"), Type::Cash, middle.id());

    // The children are announced first because they are moved before their parent goes. The
    // institution and the asset root follow, and the removal itself comes last.
    QCOMPARE(burstOf([&] {
                 engine->removeAccount(engine->account(middle.id()));
             }),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("modified Account %1").arg(first),
                 QStringLiteral("modified Account %1").arg(second),
                 QStringLiteral("modified Institution %1").arg(bank),
                 QStringLiteral("modified Account %1").arg(asset),
                 QStringLiteral("removed Account %1").arg(middle.id()),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QCOMPARE(engine->account(first).parentAccountId(), asset);
    QCOMPARE(engine->account(second).parentAccountId(), asset);
    // The exact list shows that "Middle" is gone from the root and that its two children took its
    // place in their old order.
    QCOMPARE(engine->asset().accountList(), QStringList({first, second}));
    QVERIFY(engine->institution(bank).accountList().isEmpty());
}

// Three reasons to refuse: a standard account, an account that transactions still use, and a child
// that cannot move up.
void CorvaniFileAccountsTest::removeAccountRefusals()
{
    EngineFixture &engine = *m_engine;
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->removeAccount(engine->asset());
                 });
             }),
             QStringLiteral("Unable to remove the standard account groups"));

    const QString giro = engine.addAccount(QStringLiteral("Giro"), Type::Checking);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);
    engine.addTransfer(day, giro, food, CorvaniMoney(5));
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->removeAccount(engine->account(giro));
                 });
             }),
             QStringLiteral("Unable to remove account with active splits"));

    // Removing the investment account would move its stock account up to a parent that is no
    // investment account, so the removal fails.
    const QString broker = engine.addAccount(QStringLiteral("Broker"), Type::Investment);
    engine.addAccount(QStringLiteral("Shares"), Type::Stock, broker);
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->removeAccount(engine->account(broker));
                 });
             }),
             QStringLiteral("Cannot move a stock acocunt into a non-investment account"));
    // The refusal must leave the tree as it was, with the stock account still under its parent.
    QCOMPARE(engine->account(broker).accountCount(), 1);
}

// The engine must go by what it has stored, not by the parent and institution named in the record
// passed to removeAccount().
void CorvaniFileAccountsTest::removeAccountFromStaleRecord()
{
    EngineFixture &engine = *m_engine;
    const QString bank = addInstitution(engine.engine(), QStringLiteral("Bank"));
    const QString oldParent = engine.addAccount(QStringLiteral("Old parent"), Type::Asset);
    const QString newParent = engine.addAccount(QStringLiteral("New parent"), Type::Asset);
    CorvaniAccount moving = accountRecord(QStringLiteral("Moving"), Type::Savings);
    moving.setInstitutionId(bank);
    CorvaniAccount parent = engine->account(oldParent);
    burstOf([&] {
        engine->addAccount(moving, parent);
    });
    // This copy keeps naming the old parent and the bank after the steps below have changed both.
    const CorvaniAccount stale = engine->account(moving.id());

    // Moved and detached from its bank after the caller took its copy.
    burstOf([&] {
        CorvaniAccount account = engine->account(moving.id());
        CorvaniAccount target = engine->account(newParent);
        // The move comes first because it writes the new parent into the record. modifyAccount()
        // then stores that parent together with the cleared institution.
        engine->reparentAccount(account, target);
        account.setInstitutionId(QString());
        engine->modifyAccount(account);
    });

    // Only the new parent is announced beside the removal. A notice for the old parent or the bank
    // would mean that the outdated copy had been followed.
    QCOMPARE(burstOf([&] {
                 engine->removeAccount(stale);
             }),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("modified Account %1").arg(newParent),
                 QStringLiteral("removed Account %1").arg(moving.id()),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QVERIFY(!engine->account(newParent).accountList().contains(moving.id()));
    QVERIFY(!engine->account(oldParent).accountList().contains(moving.id()));
    // Looking up the removed id must fail, which shows that the account is gone and not merely
    // detached from its parent.
    QCOMPARE(failure([&] {
                 engine->account(moving.id());
             }),
             QStringLiteral("Unknown account id '%1'").arg(moving.id()));
}

// The tree is Top with Left and Right, Leaf under Left and Used under Right. Only Used has a
// transaction.
void CorvaniFileAccountsTest::removeAccountList()
{
    EngineFixture &engine = *m_engine;
    const QString top = engine.addAccount(QStringLiteral("Top"), Type::Asset);
    const QString left = engine.addAccount(QStringLiteral("Left"), Type::Savings, top);
    const QString leaf = engine.addAccount(QStringLiteral("Leaf"), Type::Savings, left);
    const QString right = engine.addAccount(QStringLiteral("Right"), Type::Cash, top);
    const QString food = engine.addAccount(QStringLiteral("Food"), Type::Expense);
    const QString used = engine.addAccount(QStringLiteral("Used"), Type::Checking, right);
    engine.addTransfer(day, used, food, CorvaniMoney(1));
    const unsigned int before = engine->accountCount();

    // Top has no transaction of its own, but Used lies two levels below it, so the whole subtree
    // counts. Left and Leaf are free of transactions, and an empty list holds nothing in use.
    QVERIFY(!engine->hasOnlyUnusedAccounts({top}));
    QVERIFY(engine->hasOnlyUnusedAccounts({left}));
    QVERIFY(engine->hasOnlyUnusedAccounts(QStringList()));
    // One account in use stops the whole removal. The count below shows that the unused accounts
    // in the tree were not taken out either.
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->removeAccountList({top});
                 });
             }),
             QStringLiteral("One or more accounts cannot be removed"));
    QCOMPARE(engine->accountCount(), before);

    // Unlike removeAccount(), this removes the children along with the account, deepest first.
    // Leaf goes without a notice for Left, its parent, and Top is announced because it loses Left.
    QCOMPARE(burstOf([&] {
                 engine->removeAccountList({left});
             }),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("removed Account %1").arg(leaf),
                 QStringLiteral("modified Account %1").arg(top),
                 QStringLiteral("removed Account %1").arg(left),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QCOMPARE(engine->account(top).accountList(), QStringList({right}));
}

void CorvaniFileAccountsTest::recursionLimit()
{
    EngineFixture &engine = *m_engine;
    // A chain of 100 levels below the listed account.
    const QString listed = engine.addAccount(QStringLiteral("Level 0"), Type::Asset);
    QString parent = listed;
    {
        CorvaniFileTransaction ft;
        // The parent is read anew for each level, because the account just added becomes the next
        // parent. One transaction around the loop commits the whole chain at once.
        for (int level = 1; level <= 100; ++level) {
            CorvaniAccount account = accountRecord(QStringLiteral("Level %1").arg(level), Type::Asset);
            CorvaniAccount parentRecord = engine->account(parent);
            engine->addAccount(account, parentRecord);
            parent = account.id();
        }
        ft.commit();
    }
    // The walk starts at the listed account and has to go down through 100 further levels, which
    // is one more than it accepts.
    QCOMPARE(failure([&] {
                 engine->hasOnlyUnusedAccounts({listed});
             }),
             QStringLiteral("Too deep recursion in [CorvaniFile::hasOnlyUnusedAccounts]!"));
    // One level less passes.
    QVERIFY(engine->hasOnlyUnusedAccounts(engine->account(listed).accountList(), 0));

    // The second argument is the depth already reached. Passing 101 tests the limit of this method
    // without depending on how far it would walk.
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->removeAccountList({listed}, 101);
                 });
             }),
             QStringLiteral("Too deep recursion in [CorvaniFile::removeAccountList]!"));
}

// Ids are given out in rising order, so the order in which the accounts are created here is the
// order expected in a listing by id.
void CorvaniFileAccountsTest::accountList()
{
    EngineFixture &engine = *m_engine;
    const QString parent = engine.addAccount(QStringLiteral("Parent"), Type::Asset);
    const QString first = engine.addAccount(QStringLiteral("First"), Type::Asset, parent);
    const QString second = engine.addAccount(QStringLiteral("Second"), Type::Asset, parent);
    const QString grandChild = engine.addAccount(QStringLiteral("Grandchild"), Type::Asset, first);
    const QString other = engine.addAccount(QStringLiteral("Other"), Type::Cash);

    // Child list in reverse id order: the listing still goes by id.
    CorvaniAccount parentRecord = engine->account(parent);
    parentRecord.removeAccountIds();
    parentRecord.addAccountId(second);
    parentRecord.addAccountId(first);
    burstOf([&] {
        engine->modifyAccount(parentRecord);
    });

    QList<CorvaniAccount> list;
    // The list is not empty when it is passed in. The asset root does not appear in the result, so
    // old content is replaced and not added to.
    list.append(engine->asset());
    engine->accountList(list);
    QCOMPARE(ids(list), QStringList({parent, first, second, grandChild, other}));

    list.clear();
    // With the recursion on, each account is followed at once by its own subtree, so Grandchild
    // comes before Second. Siblings still go by id, although the stored child list names Second
    // first.
    engine->accountList(list, {parent}, true);
    QCOMPARE(ids(list), QStringList({parent, first, grandChild, second}));

    list.clear();
    // The unknown id and the standard account are passed over without an error, and the result
    // follows the ids, not the order of the request.
    engine->accountList(list, {second, QStringLiteral("A999999"), parent, asset});
    QCOMPARE(ids(list), QStringList({parent, second}));

    // An account listed with its ancestor comes twice.
    list.clear();
    engine->accountList(list, {parent, first}, true);
    // The first four entries are the subtree of Parent, and the last two the subtree of First,
    // walked a second time.
    QCOMPARE(ids(list), QStringList({parent, first, grandChild, second, first, grandChild}));
}

void CorvaniFileAccountsTest::lookups()
{
    EngineFixture &engine = *m_engine;
    const QString parent = engine.addAccount(QStringLiteral("Bank"), Type::Asset);
    const QString giro = engine.addAccount(QStringLiteral("Giro"), Type::Checking, parent);
    // Differs from the account above only in case. The searches below must then find the one
    // spelled "Giro", while "GIRO" matches neither.
    engine.addAccount(QStringLiteral("giro"), Type::Checking, parent);

    // An empty id gives an empty account, but the same request for an institution throws.
    QCOMPARE(engine->account(QString()), CorvaniAccount());
    QCOMPARE(failure([&] {
                 engine->institution(QString());
             }),
             QStringLiteral("unknown institution"));
    QCOMPARE(engine->accountByName(QStringLiteral("Giro")).id(), giro);
    QCOMPARE(engine->accountByName(QStringLiteral("GIRO")).id(), QString());
    QCOMPARE(engine->accountByName(QString()).id(), QString());
    QCOMPARE(engine->subAccountByName(engine->account(parent), QStringLiteral("Giro")).id(), giro);
    QCOMPARE(engine->subAccountByName(engine->account(parent), QStringLiteral("Nothing")).id(), QString());
    QVERIFY(engine->hasAccount(parent, QStringLiteral("Giro")));
    // The search covers the children of the given account and not the account itself, which is the
    // one called "Bank" here.
    QVERIFY(!engine->hasAccount(parent, QStringLiteral("Bank")));
    QVERIFY(!engine->hasAccount(QString(), QStringLiteral("Giro")));

    QCOMPARE(engine->asset().id(), asset);
    QCOMPARE(engine->liability().id(), QStringLiteral("AStd::Liability"));
    QCOMPARE(engine->income().id(), QStringLiteral("AStd::Income"));
    QCOMPARE(engine->expense().id(), expenseRoot);
    QCOMPARE(engine->equity().id(), QStringLiteral("AStd::Equity"));
    QVERIFY(engine->isStandardAccount(QStringLiteral("AStd::Equity")));
    QVERIFY(!engine->isStandardAccount(giro));
    QVERIFY(!engine->isStandardAccount(QString()));
    // Five standard accounts and the three added above make eight, so the standard ones are part
    // of the count.
    QCOMPARE(engine->accountCount(), 8u);

    // Only an empty currency is filled in. The second call must leave USD alone.
    CorvaniAccount plain;
    engine->ensureDefaultCurrency(plain);
    QCOMPARE(plain.currencyId(), QStringLiteral("EUR"));
    plain.setCurrencyId(QStringLiteral("USD"));
    engine->ensureDefaultCurrency(plain);
    QCOMPARE(plain.currencyId(), QStringLiteral("USD"));

    // Without a storage the lookups must throw and not return an empty result, which would look
    // like "not found".
    engine->detachStorage();
    QCOMPARE(failure([&] {
                 engine->accountByName(QStringLiteral("Giro"));
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    QCOMPARE(failure([&] {
                 QList<CorvaniAccount> list;
                 engine->accountList(list);
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // The fixture's storage is put back so that cleanup() finds the engine as it was set up.
    engine->attachStorage(engine.storage());
}

// Dates and balances are texts because they are stored as key-value pairs of the account. "50/1"
// is a fraction, fifty over one.
void CorvaniFileAccountsTest::hasMatchingOnlineBalance_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("statementBalance");
    QTest::addColumn<bool>("matches");

    // The two transfers bring in 30 on 8 March and 20 on 10 March, so the balance on 10 March is
    // 50.
    QTest::newRow("balance at that date") << QStringLiteral("2024-03-10") << QStringLiteral("50/1") << true;
    QTest::newRow("other balance") << QStringLiteral("2024-03-10") << QStringLiteral("80/1") << false;
    // On 9 March only the first transfer counts. The balance is 30 and does not match the 50 of
    // the statement.
    QTest::newRow("before the second transfer") << QStringLiteral("2024-03-09") << QStringLiteral("50/1") << false;
    QTest::newRow("no date") << QString() << QStringLiteral("50/1") << false;
    QTest::newRow("no balance") << QStringLiteral("2024-03-10") << QString() << false;
}

void CorvaniFileAccountsTest::hasMatchingOnlineBalance()
{
    QFETCH(QString, date);
    QFETCH(QString, statementBalance);
    QFETCH(bool, matches);
    EngineFixture &engine = *m_engine;

    const QString giro = engine.addAccount(QStringLiteral("Giro"), Type::Checking);
    const QString start = engine.addAccount(QStringLiteral("Start"), Type::Equity);
    engine.addTransfer(day.addDays(-2), start, giro, CorvaniMoney(30));
    engine.addTransfer(day, start, giro, CorvaniMoney(20));
    CorvaniAccount account = engine->account(giro);
    // An empty column leaves the key out altogether, so the rows without a date or balance test a
    // missing entry and not an empty one.
    if (!date.isEmpty()) {
        account.setValue(QStringLiteral("lastImportedTransactionDate"), date);
    }
    if (!statementBalance.isEmpty()) {
        account.setValue(QStringLiteral("lastStatementBalance"), statementBalance);
    }
    burstOf([&] {
        engine->modifyAccount(account);
    });
    // The stored record counts, not the one passed in.
    QCOMPARE(engine->hasMatchingOnlineBalance(CorvaniAccount(giro, CorvaniAccount())), matches);
}

// The same message answers a record without a name and a record that already has an id. Both calls
// run without an open transaction, so this check does not need one.
void CorvaniFileAccountsTest::institutions()
{
    EngineFixture &engine = *m_engine;
    CorvaniInstitution unnamed;
    QCOMPARE(failure([&] {
                 engine->addInstitution(unnamed);
             }),
             QStringLiteral("Not a new institution"));
    CorvaniInstitution stored(QStringLiteral("I000001"), CorvaniInstitution());
    stored.setName(QStringLiteral("Bank"));
    QCOMPARE(failure([&] {
                 engine->addInstitution(stored);
             }),
             QStringLiteral("Not a new institution"));

    CorvaniInstitution bank;
    bank.setName(QStringLiteral("Bank"));
    const QStringList burst = burstOf([&] {
        engine->addInstitution(bank);
    });
    QCOMPARE(burst,
             QStringList({QStringLiteral("begin"), QStringLiteral("added Institution %1").arg(bank.id()), QStringLiteral("data"), QStringLiteral("end")}));
    // The first id is still free, so the two refused attempts did not use one up.
    QCOMPARE(bank.id(), QStringLiteral("I000001"));
    bank.setCity(QStringLiteral("Town"));
    QCOMPARE(burstOf([&] {
                 engine->modifyInstitution(bank);
             }),
             QStringList({QStringLiteral("begin"), QStringLiteral("modified Institution %1").arg(bank.id()), QStringLiteral("data"), QStringLiteral("end")}));
    QCOMPARE(engine->institutionList().size(), 1);
    QCOMPARE(engine->institutionCount(), 1u);
    QCOMPARE(engine->institution(bank.id()).city(), QStringLiteral("Town"));
}

// An institution can be removed while accounts refer to it. The accounts stay and lose their
// institution id.
void CorvaniFileAccountsTest::removeInstitution()
{
    EngineFixture &engine = *m_engine;
    const QString bank = addInstitution(engine.engine(), QStringLiteral("Bank"));
    QStringList accounts;
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two")}) {
        CorvaniAccount account = accountRecord(name, Type::Checking);
        account.setInstitutionId(bank);
        // Read anew in each round because the previous add changed the child list of the asset
        // root.
        CorvaniAccount parent = engine->asset();
        burstOf([&] {
            engine->addAccount(account, parent);
        });
        accounts.append(account.id());
    }

    // Two notices are expected for each account, one account after the other, before the
    // institution is removed. A change in how the engine detaches accounts would show up in this
    // list.
    QCOMPARE(burstOf([&] {
                 engine->removeInstitution(engine->institution(bank));
             }),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("modified Account %1").arg(accounts.at(0)),
                 QStringLiteral("modified Account %1").arg(accounts.at(0)),
                 QStringLiteral("modified Account %1").arg(accounts.at(1)),
                 QStringLiteral("modified Account %1").arg(accounts.at(1)),
                 QStringLiteral("removed Institution %1").arg(bank),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    // The accounts are read back from the engine, since the stored records are the ones that must
    // have dropped the id.
    for (const QString &id : qAsConst(accounts)) {
        QCOMPARE(engine->account(id).institutionId(), QString());
    }
    QCOMPARE(engine->institutionCount(), 0u);
}

// Takes an id and a name in place of a record, and is meant for the standard accounts. Other
// accounts have to be renamed through modifyAccount(), as modifyAccountKeepsTheBalance() does.
void CorvaniFileAccountsTest::setAccountName()
{
    EngineFixture &engine = *m_engine;
    QCOMPARE(burstOf([&] {
                 engine->setAccountName(expenseRoot, QStringLiteral("Ausgaben"));
             }),
             QStringList({QStringLiteral("begin"), QStringLiteral("modified Account %1").arg(expenseRoot), QStringLiteral("data"), QStringLiteral("end")}));
    QCOMPARE(engine->expense().name(), QStringLiteral("Ausgaben"));

    const QString giro = engine.addAccount(QStringLiteral("Giro"), Type::Checking);
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->setAccountName(giro, QStringLiteral("Renamed"));
                 });
             }),
             QStringLiteral("Only standard accounts can be modified using setAccountName()"));
    // An id that does not exist is reported as unknown, not as an account that is no standard
    // account.
    QCOMPARE(failure([&] {
                 burstOf([&] {
                     engine->setAccountName(QStringLiteral("A999999"), QStringLiteral("Renamed"));
                 });
             }),
             QStringLiteral("Unknown account id 'A999999'"));
}

QTEST_GUILESS_MAIN(CorvaniFileAccountsTest)

#include "corvanifileaccountstest.moc"
