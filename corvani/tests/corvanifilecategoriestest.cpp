// The engine's account paths: turning accounts into paths and paths into
// accounts, finding or creating categories, and creating accounts with the
// parents their names name, loan payouts, brokerage accounts and opening
// balances.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvaniaccountloan.h"
#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvanimoney.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "logcatcher.h"
#include "notificationrecorder.h"

#include <QTest>

#include <memory>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Passed to ScopedToday in init(), so that no test depends on the day it is run.
const QDate today(2024, 7, 1);
}

// Each test works on an empty engine of its own: init() builds it, add() or the call under test
// fills it, and cleanup() drops it. Checks read the result back through the engine rather than
// trusting only the objects that were passed in.
class CorvaniFileCategoriesTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_engine, so that even without cleanup() the engine would be destroyed
    // first, while the fixed date still holds.
    std::unique_ptr<Corvani::ScopedToday> m_today;
    std::unique_ptr<EngineFixture> m_engine;

    // Valid only between init() and cleanup(); outside of them m_engine is null and this would
    // dereference it.
    CorvaniFile *file() const
    {
        return m_engine->engine();
    }

    // Returns the id of the new account. Without a parent id the account lands below the standard
    // account of its kind: Food of type Expense becomes "Expense:Food". The tests call this before
    // they open a CorvaniFileTransaction of their own.
    QString add(const QString &name, Type type, const QString &parentId = QString())
    {
        return m_engine->addAccount(name, type, parentId);
    }

    /// Every stored account as "path [type]", with the standard account's
    /// name in front, sorted; fails when an account has no stored parent.
    QStringList tree() const
    {
        // The list leaves out the standard accounts, so the lines cover only what a test has added
        // or created. An empty engine gives an empty list.
        QList<CorvaniAccount> list;
        file()->accountList(list);
        QStringList lines;
        for (const CorvaniAccount &account : qAsConst(list)) {
            const CorvaniAccount parent = file()->account(account.parentAccountId());
            // Both directions of the link are checked: the parent id has to resolve, and that
            // parent has to list the child. An account that misses either becomes an "orphan"
            // line, which makes any comparison with expected paths fail.
            if (parent.id().isEmpty() || !parent.accountList().contains(account.id())) {
                lines.append(QStringLiteral("orphan %1").arg(account.name()));
                continue;
            }
            lines.append(
                QStringLiteral("%1 [%2]").arg(file()->accountToCategory(account.id(), true), CorvaniAccount::accountTypeToString(account.accountType())));
        }
        // Sorting makes the result independent of the order in which accounts were created or
        // listed, so expected lists have to be written in sorted order as well.
        lines.sort();
        return lines;
    }

    // A transfer between two accounts is found from either side. The loan tests use this to count
    // the same payout once from the loan and once from the checking account.
    QList<CorvaniTransaction> transactionsOf(const QString &accountId) const
    {
        CorvaniTransactionFilter filter;
        filter.addAccount(accountId);
        return file()->transactionList(filter);
    }

private Q_SLOTS:
    // Qt Test calls every private slot as a test, except for a few reserved names: init() and
    // cleanup() run around each test function and each data row, and a slot ending in _data
    // supplies the rows for the test of the same name.
    void init();
    void cleanup();

    void accountToCategory();
    void categoryToAccount_data();
    void categoryToAccount();
    void locateSubAccountTakesTheFirstOfAName();
    void locateSubAccountOfAChangedRecord();
    void lookupsFollowChanges();
    void nameToAccount();
    void parentName_data();
    void parentName();

    void createCategory();
    void createCategoryStopsBelowAFailedLevel();
    void createCategoryGuards();

    void checkCategoryCreates_data();
    void checkCategoryCreates();
    void checkCategoryKeepsTheTypeRuleUnderAnotherKind();
    void checkCategoryFinds();
    void checkCategoryEmptyLevels_data();
    void checkCategoryEmptyLevels();
    void checkCategoryCommitsOnlyItsOwnTransaction();

    void createAccountWithPath();
    void createAccountLoanPayout_data();
    void createAccountLoanPayout();
    void createAccountLoanPayoutKeysStayOnTheLoan();
    void createAccountLoanWithOneKey();
    void createAccountInvestment_data();
    void createAccountInvestment();
    void createAccountFailureRollsBack();
};

// The date is fixed before the engine is built, so the engine never sees the real one. The base
// currency is what later shows up as EUR on accounts that were created without a currency.
void CorvaniFileCategoriesTest::init()
{
    m_today = std::make_unique<Corvani::ScopedToday>(today);
    m_engine = std::make_unique<EngineFixture>();
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
}

// The reverse of init(): the engine goes first, while the fixed date is still in force.
void CorvaniFileCategoriesTest::cleanup()
{
    m_engine.reset();
    m_today.reset();
}

// By default the path leaves out the standard account, and the second argument puts it in front. A
// standard account has nothing above it to leave out, so it gives its own name either way. An
// empty id gives an empty path, but an id that is not stored is an error.
void CorvaniFileCategoriesTest::accountToCategory()
{
    const QString food = add(QStringLiteral("Food"), Type::Expense);
    const QString groceries = add(QStringLiteral("Groceries"), Type::Expense, food);

    QCOMPARE(file()->accountToCategory(groceries), QStringLiteral("Food:Groceries"));
    QCOMPARE(file()->accountToCategory(groceries, true), QStringLiteral("Expense:Food:Groceries"));
    QCOMPARE(file()->accountToCategory(QStringLiteral("AStd::Expense")), QStringLiteral("Expense"));
    QCOMPARE(file()->accountToCategory(QStringLiteral("AStd::Expense"), true), QStringLiteral("Expense"));
    QCOMPARE(file()->accountToCategory(QString()), QString());
    QCOMPARE(failure([&] {
                 file()->accountToCategory(QStringLiteral("A999999"));
             }),
             QStringLiteral("Unknown account id 'A999999'"));
}

// The account type travels as an int and is cast back in the test. The expected column holds a
// word instead of an id, because ids exist only once the test has added its accounts.
void CorvaniFileCategoriesTest::categoryToAccount_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Unknown: expense first") << int(Type::Unknown) << "expense";
    QTest::newRow("Expense") << int(Type::Expense) << "expense";
    QTest::newRow("Income") << int(Type::Income) << "income";
    QTest::newRow("Checking") << int(Type::Checking) << "";
}

void CorvaniFileCategoriesTest::categoryToAccount()
{
    QFETCH(int, type);
    QFETCH(QString, expected);

    // Salary exists in both trees, so the result shows which tree was searched first, while Bonus
    // exists only as income and shows whether the income tree was searched at all.
    const QString income = add(QStringLiteral("Salary"), Type::Income);
    const QString expense = add(QStringLiteral("Salary"), Type::Expense);
    const QString onlyIncome = add(QStringLiteral("Bonus"), Type::Income);

    const QString found = file()->categoryToAccount(QStringLiteral("Salary"), static_cast<Type>(type));
    QCOMPARE(found, expected == QLatin1String("expense") ? expense : expected == QLatin1String("income") ? income : QString());

    // Only what the type allows is searched.
    const QString bonus = file()->categoryToAccount(QStringLiteral("Bonus"), static_cast<Type>(type));
    // Bonus is found for Income, and for Unknown once the expense tree has given nothing. Expense
    // does not look into the income tree, and Checking, which is no category type, finds nothing.
    QCOMPARE(bonus, static_cast<Type>(type) == Type::Unknown || static_cast<Type>(type) == Type::Income ? onlyIncome : QString());
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Salary")), expense);
    // Names are compared with their case.
    QCOMPARE(file()->categoryToAccount(QStringLiteral("salary")), QString());
}

// The lookup settles on the first child with a matching name and does not go back to try the next
// one. With three accounts named Car, the children of the second and third cannot be reached by
// path, although they are stored.
void CorvaniFileCategoriesTest::locateSubAccountTakesTheFirstOfAName()
{
    add(QStringLiteral("Car"), Type::Expense);
    const QString second = add(QStringLiteral("Car"), Type::Expense);
    add(QStringLiteral("Fuel"), Type::Expense, second);
    const QString third = add(QStringLiteral("Car"), Type::Expense);
    add(QStringLiteral("Tyres"), Type::Expense, third);

    QCOMPARE(file()->locateSubAccount(file()->expense(), QStringLiteral("Car:Fuel")), QString());
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Car:Tyres")), QString());
    // Checks only that some Car is found, and leaves open which of the three ids it is.
    QVERIFY(!file()->locateSubAccount(file()->expense(), QStringLiteral("Car")).isEmpty());
}

void CorvaniFileCategoriesTest::locateSubAccountOfAChangedRecord()
{
    const QString first = add(QStringLiteral("Car"), Type::Expense);
    const QString second = add(QStringLiteral("Car"), Type::Expense);
    const QString fuel = add(QStringLiteral("Fuel"), Type::Expense, second);

    // The record passed in decides which children are visited, in its order.
    CorvaniAccount base = file()->expense();
    // Changes a local copy only. The stored expense account keeps its own order, which is why the
    // same path looked up through file()->expense() still finds nothing below.
    base.removeAccountIds();
    base.addAccountId(second);
    base.addAccountId(first);
    QCOMPARE(file()->locateSubAccount(base, QStringLiteral("Car:Fuel")), fuel);
    QCOMPARE(file()->locateSubAccount(file()->expense(), QStringLiteral("Car:Fuel")), QString());

    // The starting account needs neither an id nor a place in the store, because only its list of
    // children is read. An account without children finds nothing.
    CorvaniAccount unstored;
    unstored.addAccountId(second);
    QCOMPARE(file()->locateSubAccount(unstored, QStringLiteral("Car:Fuel")), fuel);
    QCOMPARE(file()->locateSubAccount(CorvaniAccount(), QStringLiteral("Car")), QString());
}

// After each change the old path has to miss and the new one has to hit. A lookup that kept
// answers from before a rename, move, rollback, removal or bulk load would fail at one of these
// steps.
void CorvaniFileCategoriesTest::lookupsFollowChanges()
{
    const QString food = add(QStringLiteral("Food"), Type::Expense);
    const QString snacks = add(QStringLiteral("Snacks"), Type::Expense, food);
    const QString other = add(QStringLiteral("Other"), Type::Expense);

    // Renamed.
    CorvaniAccount account = file()->account(snacks);
    account.setName(QStringLiteral("Sweets"));
    {
        // The inner block ends the transaction before the lookups run, so they see the committed
        // state.
        CorvaniFileTransaction ft;
        file()->modifyAccount(account);
        ft.commit();
    }
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Food:Snacks")), QString());
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Food:Sweets")), snacks);

    // Moved.
    {
        CorvaniFileTransaction ft;
        CorvaniAccount moved = file()->account(snacks);
        CorvaniAccount parent = file()->account(other);
        file()->reparentAccount(moved, parent);
        ft.commit();
    }
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Food:Sweets")), QString());
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Other:Sweets")), snacks);

    // Added, then rolled back; removed.
    {
        // There is no commit here, so leaving the block rolls the category back. It has to be
        // found while the transaction is open and be gone afterwards.
        CorvaniFileTransaction ft;
        QVERIFY(!file()->createCategory(file()->expense(), QStringLiteral("Food:Bread")).isEmpty());
        QVERIFY(!file()->categoryToAccount(QStringLiteral("Food:Bread")).isEmpty());
    }
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Food:Bread")), QString());
    {
        CorvaniFileTransaction ft;
        file()->removeAccount(file()->account(snacks));
        ft.commit();
    }
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Other:Sweets")), QString());

    // A store loaded as a whole.
    QMap<QString, CorvaniAccount> accounts;
    QList<CorvaniAccount> list;
    file()->accountList(list);
    // accountList() does not return the standard accounts. They are added by hand, because the map
    // handed to loadAccounts() stands for the complete set, and the lookup needs the roots with
    // their lists of children.
    for (const QString &id : {QStringLiteral("AStd::Asset"),
                              QStringLiteral("AStd::Liability"),
                              QStringLiteral("AStd::Income"),
                              QStringLiteral("AStd::Expense"),
                              QStringLiteral("AStd::Equity")}) {
        list.append(file()->account(id));
    }
    // The loop variable is a copy on purpose, so that Food can be renamed on its way into the map
    // without touching the list. The rename then reaches the engine only through the storage, not
    // through modifyAccount().
    for (CorvaniAccount a : qAsConst(list)) {
        if (a.id() == food) {
            a.setName(QStringLiteral("Meals"));
        }
        accounts.insert(a.id(), a);
    }
    m_engine->storage()->loadAccounts(accounts);
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Food")), QString());
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Meals")), food);
}

// This lookup covers asset and liability accounts, not categories. Loans exists both as a
// liability and as an expense, and the liability is returned. "Bank:Car" finds nothing, although
// Car exists, because it sits below Loans and each level has to match.
void CorvaniFileCategoriesTest::nameToAccount()
{
    const QString bank = add(QStringLiteral("Bank"), Type::Asset);
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    const QString loans = add(QStringLiteral("Loans"), Type::Liability);
    const QString car = add(QStringLiteral("Car"), Type::Loan, loans);
    add(QStringLiteral("Loans"), Type::Expense);

    QCOMPARE(file()->nameToAccount(QStringLiteral("Bank:Checking")), checking);
    QCOMPARE(file()->nameToAccount(QStringLiteral("Loans:Car")), car);
    QCOMPARE(file()->nameToAccount(QStringLiteral("Loans")), loans);
    QCOMPARE(file()->nameToAccount(QStringLiteral("Bank:Car")), QString());
}

void CorvaniFileCategoriesTest::parentName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("parent");

    QTest::newRow("three levels") << "A:B:C"
                                  << "A:B";
    QTest::newRow("one level") << "A"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    // Only the last level is cut off, even when it is empty: "A:" consists of A and a nameless
    // level, so A remains.
    QTest::newRow("trailing separator") << "A:"
                                        << "A";
}

void CorvaniFileCategoriesTest::parentName()
{
    QFETCH(QString, path);
    QFETCH(QString, parent);
    QCOMPARE(file()->parentName(path), parent);
}

void CorvaniFileCategoriesTest::createCategory()
{
    const QString gifts = add(QStringLiteral("Gifts"), Type::Expense);

    CorvaniFileTransaction ft;
    // The first level is found in the expense tree whatever the base.
    const QString birthday = file()->createCategory(file()->income(), QStringLiteral("Gifts:Birthday"));
    const CorvaniAccount created = file()->account(birthday);
    QCOMPARE(created.name(), QStringLiteral("Birthday"));
    QCOMPARE(created.parentAccountId(), gifts);
    // Place and type come from different sources. Gifts was found in the expense tree, so Birthday
    // sits below it, but the type is taken from the base that was passed in, here the income
    // account. The result is an income account inside the expense tree.
    QCOMPARE(created.accountType(), Type::Income);
    QCOMPARE(created.openingDate(), QDate(1900, 1, 1));
    QCOMPARE(created.currencyId(), QStringLiteral("EUR"));

    // Missing levels are created below the base.
    const QString tax = file()->createCategory(file()->expense(), QStringLiteral("Taxes:Car:Yearly"));
    // None of the three levels existed, so a single call created Taxes, Car and Yearly, each below
    // the one before, and returned the id of the last.
    QCOMPARE(file()->accountToCategory(tax, true), QStringLiteral("Expense:Taxes:Car:Yearly"));
    // An existing path creates nothing.
    const unsigned int count = file()->accountCount();
    // "Taxes:Car" is the level above Yearly, so the id returned has to be the parent of tax, and
    // the number of accounts must not move.
    QCOMPARE(file()->createCategory(file()->expense(), QStringLiteral("Taxes:Car")), file()->account(tax).parentAccountId());
    QCOMPARE(file()->accountCount(), count);
    ft.commit();

    QCOMPARE(tree(),
             QStringList({QStringLiteral("Expense:Gifts [Expense]"),
                          QStringLiteral("Expense:Gifts:Birthday [Income]"),
                          QStringLiteral("Expense:Taxes [Expense]"),
                          QStringLiteral("Expense:Taxes:Car [Expense]"),
                          QStringLiteral("Expense:Taxes:Car:Yearly [Expense]")}));
}

// A level that cannot be created ends the call with an empty id and a debug message instead of an
// exception. Levels created before it stay in the transaction: for "A:::B", A is created, "A::"
// fails, and B is never tried.
void CorvaniFileCategoriesTest::createCategoryStopsBelowAFailedLevel()
{
    LogCatcher log;
    CorvaniFileTransaction ft;
    // A nameless first level cannot be created, nor anything below it.
    QCOMPARE(file()->createCategory(file()->expense(), QStringLiteral(":Leading")), QString());
    // "A:" names A itself; "A::" names a nameless child of A, which fails.
    QCOMPARE(file()->createCategory(file()->expense(), QStringLiteral("A:::B")), QString());
    // The commit goes through although both calls returned nothing, and it keeps the A that the
    // second call had created.
    ft.commit();

    QCOMPARE(tree(), QStringList(QStringLiteral("Expense:A [Expense]")));
    const QStringList debug = log.texts(QtDebugMsg);
    QCOMPARE(debug.size(), 2);
    // The message gives the new account's name, its parent's name and the path so far, then the
    // error. Here the name and the path are both empty; in the second message the name is empty,
    // the parent is A and the path is "A::", which is why three colons follow each other.
    QVERIFY2(debug.at(0).startsWith(QStringLiteral("Unable to add account , Expense, : Account has no name")), qPrintable(debug.at(0)));
    QVERIFY2(debug.at(1).startsWith(QStringLiteral("Unable to add account , A, A::: Account has no name")), qPrintable(debug.at(1)));
}

void CorvaniFileCategoriesTest::createCategoryGuards()
{
    // createCategory() starts no transaction of its own, unlike checkCategory(). The text holds
    // the full signature, so a change to the parameters has to be repeated here.
    QCOMPARE(failure([&] {
                 file()->createCategory(file()->expense(), QStringLiteral("X"));
             }),
             QStringLiteral("No transaction started for QString CorvaniFile::createCategory(const CorvaniAccount &, const QString &)"));

    const QString user = add(QStringLiteral("Food"), Type::Expense);
    // Opened only after the first check, which needs it to be absent. The next two calls need it
    // to get past that check and reach the one on the base account.
    CorvaniFileTransaction ft;
    // The base has to be the standard income or expense account itself. A user's category is
    // refused even though its type is Expense, and so is the standard asset account.
    QCOMPARE(failure([&] {
                 file()->createCategory(file()->account(user), QStringLiteral("X"));
             }),
             QStringLiteral("Invalid base category"));
    QCOMPARE(failure([&] {
                 file()->createCategory(file()->asset(), QStringLiteral("X"));
             }),
             QStringLiteral("Invalid base category"));
}

// Two amounts decide the kind of a new category. The rows fit one rule: Income when the second
// amount is negative and the first is not, Expense otherwise. So 0 and -1 give Income, while -1
// and -1 give Expense because the first is negative too.
void CorvaniFileCategoriesTest::checkCategoryCreates_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("type");

    QTest::newRow("100, -100") << 100 << -100 << "Income"
                               << "Income";
    QTest::newRow("0, -1") << 0 << -1 << "Income"
                           << "Income";
    QTest::newRow("-100, 100") << -100 << 100 << "Expense"
                               << "Expense";
    QTest::newRow("0, 0") << 0 << 0 << "Expense"
                          << "Expense";
    QTest::newRow("100, 100") << 100 << 100 << "Expense"
                              << "Expense";
    QTest::newRow("-1, -1") << -1 << -1 << "Expense"
                            << "Expense";
}

void CorvaniFileCategoriesTest::checkCategoryCreates()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, root);
    QFETCH(QString, type);

    // No transaction is open here, so checkCategory() has to start and commit its own; the account
    // is read back from the engine right after.
    const QString books = file()->checkCategory(QStringLiteral("Hobby:Books"), CorvaniMoney(first), CorvaniMoney(second));
    QCOMPARE(file()->account(books).name(), QStringLiteral("Books"));
    // The amounts settle the type for the whole path, so Hobby and Books have to share both the
    // tree and the type.
    QCOMPARE(tree(), QStringList({QStringLiteral("%1:Hobby [%2]").arg(root, type), QStringLiteral("%1:Hobby:Books [%2]").arg(root, type)}));
}

void CorvaniFileCategoriesTest::checkCategoryKeepsTheTypeRuleUnderAnotherKind()
{
    const QString food = add(QStringLiteral("Food"), Type::Income);
    // The amounts -5 and 5 ask for an expense, but Food exists only as income. The existing level
    // is used as the parent, and the new child still gets the type that the amounts ask for.
    const QString snacks = file()->checkCategory(QStringLiteral("Food:Snacks"), CorvaniMoney(-5), CorvaniMoney(5));
    const CorvaniAccount created = file()->account(snacks);
    QCOMPARE(created.parentAccountId(), food);
    QCOMPARE(created.accountType(), Type::Expense);
}

void CorvaniFileCategoriesTest::checkCategoryFinds()
{
    const QString food = add(QStringLiteral("Food"), Type::Expense);
    const QString bread = add(QStringLiteral("Bread"), Type::Expense, food);
    const unsigned int count = file()->accountCount();
    // Created after the accounts, so that it records only what checkCategory() causes.
    NotificationRecorder recorder;

    // The amounts 1 and -1 would ask for income, yet the existing expense category is returned:
    // the amounts matter only when something has to be created.
    QCOMPARE(file()->checkCategory(QStringLiteral("Food:Bread"), CorvaniMoney(1), CorvaniMoney(-1)), bread);
    QCOMPARE(file()->checkCategory(QString(), CorvaniMoney(1), CorvaniMoney(-1)), QString());
    QCOMPARE(file()->accountCount(), count);
    // A call that creates nothing sends nothing, not even the "begin" and "end" of an empty
    // transaction.
    QVERIFY(recorder.isEmpty());

    // Only the missing levels below the deepest existing one are created.
    const QString rye = file()->checkCategory(QStringLiteral("Food:Bread:Rye:Dark"), CorvaniMoney(-1), CorvaniMoney(1));
    QCOMPARE(file()->accountToCategory(rye), QStringLiteral("Food:Bread:Rye:Dark"));
    // Food and Bread existed, so only Rye and Dark are new.
    QCOMPARE(file()->accountCount(), count + 2);
}

// Empty levels are skipped, not created, so each path comes down to the named levels in its second
// column. A path made only of separators names nothing and gives an empty id.
void CorvaniFileCategoriesTest::checkCategoryEmptyLevels_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("created");
    QTest::newRow("two separators in a row") << "Food::Bar"
                                             << "Food:Bar";
    QTest::newRow("leading separator") << ":Food"
                                       << "Food";
    QTest::newRow("trailing separator") << "Food:Bar:"
                                        << "Food:Bar";
    QTest::newRow("empty levels everywhere") << "::Food:::Bar::"
                                             << "Food:Bar";
    QTest::newRow("only separators") << ":::" << QString();
}

void CorvaniFileCategoriesTest::checkCategoryEmptyLevels()
{
    // As an import gives one such text per row: the first call may create,
    // every later one must find what it created.
    QFETCH(QString, path);
    QFETCH(QString, created);
    add(QStringLiteral("Food"), Type::Expense);
    // Counted after Food was added. A path that comes down to "Food:Bar" therefore adds exactly
    // one account, while ":Food" and ":::" add none.
    const unsigned int before = file()->accountCount();

    const QString id = file()->checkCategory(path, CorvaniMoney(-5), CorvaniMoney(5));
    const unsigned int after = file()->accountCount();
    QCOMPARE(id.isEmpty(), created.isEmpty());
    if (!created.isEmpty()) {
        QCOMPARE(file()->accountToCategory(id), created);
        QCOMPARE(file()->categoryToAccount(created), id);
    }
    QCOMPARE(after, before + (created == QLatin1String("Food:Bar") ? 1 : 0));

    // Starts after the first call, which may create, so the repeated calls must leave it empty.
    NotificationRecorder recorder;
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(file()->checkCategory(path, CorvaniMoney(-5), CorvaniMoney(5)), id);
    }
    QCOMPARE(file()->accountCount(), after);
    QVERIFY(recorder.isEmpty());
    QVERIFY(!tree().join(QLatin1Char(' ')).contains(QLatin1String("orphan")));
}

void CorvaniFileCategoriesTest::checkCategoryCommitsOnlyItsOwnTransaction()
{
    NotificationRecorder recorder;
    // Two zero amounts give an expense category, hence the AStd::Expense in the notifications
    // below. That account is reported as modified because it gains a child.
    const QString alone = file()->checkCategory(QStringLiteral("Alone"), CorvaniMoney(), CorvaniMoney());
    QVERIFY(!file()->hasTransaction());
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("begin"),
                          QStringLiteral("added Account %1").arg(alone),
                          QStringLiteral("modified Account AStd::Expense"),
                          QStringLiteral("data"),
                          QStringLiteral("end")}));

    recorder.clear();
    {
        // With a transaction already open, checkCategory() joins it and leaves the commit to the
        // caller. Notifications wait for that commit, so none is recorded inside the block, and
        // after the rollback none ever is.
        CorvaniFileTransaction ft;
        QVERIFY(!file()->checkCategory(QStringLiteral("Inside"), CorvaniMoney(), CorvaniMoney()).isEmpty());
        QVERIFY(file()->hasTransaction());
        QVERIFY(recorder.isEmpty());
        // Left to the caller, who rolls it back here.
    }
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Inside")), QString());
    QCOMPARE(file()->categoryToAccount(QStringLiteral("Alone")), alone);
    QVERIFY(recorder.isEmpty());
}

void CorvaniFileCategoriesTest::createAccountWithPath()
{
    CorvaniInstitution bank;
    bank.setName(QStringLiteral("The Bank"));
    {
        CorvaniFileTransaction ft;
        // The institution is stored first because the account below refers to it by its id.
        file()->addInstitution(bank);
        ft.commit();
    }

    CorvaniAccount account;
    account.setName(QStringLiteral("Bank:Savings 2"));
    account.setAccountType(Type::Savings);
    account.setInstitutionId(bank.id());
    account.setOpeningDate(QDate(2024, 1, 1));
    // createAccount() writes to its arguments, so this has to be a variable. Afterwards parent is
    // the level directly above the new account, here Bank and no longer the asset account, and
    // account has its id and only the last part of its name.
    CorvaniAccount parent = file()->asset();
    CorvaniAccount brokerage;
    file()->createAccount(account, parent, brokerage, CorvaniMoney(500));
    QVERIFY(!file()->hasTransaction());

    const CorvaniAccount level = file()->account(account.parentAccountId());
    QCOMPARE(account.name(), QStringLiteral("Savings 2"));
    QCOMPARE(file()->account(account.id()).name(), QStringLiteral("Savings 2"));
    QCOMPARE(parent.id(), level.id());
    QCOMPARE(level.name(), QStringLiteral("Bank"));
    QCOMPARE(level.parentAccountId(), QStringLiteral("AStd::Asset"));
    // The level created on the way takes type, institution and opening date from the account and
    // not from the asset account above it.
    for (const CorvaniAccount &a : {level, account}) {
        QCOMPARE(a.accountType(), Type::Savings);
        QCOMPARE(a.currencyId(), QStringLiteral("EUR"));
        QCOMPARE(a.institutionId(), bank.id());
        QCOMPARE(a.openingDate(), QDate(2024, 1, 1));
    }
    // The opening balance of 500 is booked on the last account only. The level above it must stay
    // without transactions, or the amount would count twice.
    QCOMPARE(transactionsOf(level.id()).size(), 0);
    const QList<CorvaniTransaction> opening = transactionsOf(account.id());
    QCOMPARE(opening.size(), 1);
    QVERIFY(opening.first().splitByAccount(account.id()).value() == CorvaniMoney(500));

    // A second account reuses the level.
    CorvaniAccount another;
    another.setName(QStringLiteral("Bank:Savings 3"));
    another.setAccountType(Type::Savings);
    // Reset because the first call left parent pointing to Bank, while the path "Bank:Savings 3"
    // is meant to start at the asset account.
    parent = file()->asset();
    // A zero opening balance books no transaction.
    file()->createAccount(another, parent, brokerage, CorvaniMoney());
    QCOMPARE(another.parentAccountId(), level.id());
    QCOMPARE(transactionsOf(another.id()).size(), 0);
}

// The sign depends on the kind of loan. For an amount of 1000, Loan is a liability and its split
// is -1000, with 1000 going to the checking account; InvestmentLoan is an asset, so both signs are
// turned round.
void CorvaniFileCategoriesTest::createAccountLoanPayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("loanValue");

    QTest::newRow("Loan") << int(Type::Loan) << -1000;
    QTest::newRow("InvestmentLoan") << int(Type::InvestmentLoan) << 1000;
}

void CorvaniFileCategoriesTest::createAccountLoanPayout()
{
    QFETCH(int, type);
    QFETCH(int, loanValue);

    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    CorvaniAccountLoan loan;
    loan.setName(QStringLiteral("Car loan"));
    loan.setAccountType(static_cast<Type>(type));
    loan.setLoanAmount(CorvaniMoney(1000));
    // The two keys together ask for a payout: one names the account that receives the money, the
    // other the day it is booked on.
    loan.setValue(QStringLiteral("zvk-loan-payment-acc"), checking);
    loan.setValue(QStringLiteral("zvk-loan-payment-date"), QStringLiteral("2024-02-15"));
    // The copy keeps only the CorvaniAccount part. The loan amount survives it, as the payout of
    // 1000 further down shows.
    CorvaniAccount account = loan;
    CorvaniAccount parent = type == int(Type::Loan) ? file()->liability() : file()->asset();
    CorvaniAccount brokerage;

    NotificationRecorder recorder;
    file()->createAccount(account, parent, brokerage, CorvaniMoney());

    const CorvaniAccount stored = file()->account(account.id());
    QCOMPARE(stored.value(QStringLiteral("zvk-loan-payment-acc")), QString());
    QCOMPARE(stored.value(QStringLiteral("zvk-loan-payment-date")), QString());
    // An empty value could also come from a key stored with empty text, so this checks that the
    // key itself is gone.
    QVERIFY(!stored.pairs().contains(QStringLiteral("zvk-loan-payment-acc")));

    const QList<CorvaniTransaction> payouts = transactionsOf(account.id());
    QCOMPARE(payouts.size(), 1);
    const CorvaniTransaction payout = payouts.first();
    QCOMPARE(payout.postDate(), QDate(2024, 2, 15));
    QCOMPARE(payout.splitCount(), 2u);
    const CorvaniSplit loanSplit = payout.splitByAccount(account.id());
    const CorvaniSplit checkingSplit = payout.splitByAccount(checking);
    QVERIFY(loanSplit.value() == CorvaniMoney(loanValue));
    QVERIFY(loanSplit.shares() == CorvaniMoney(loanValue));
    QVERIFY(checkingSplit.value() == CorvaniMoney(-loanValue));
    QVERIFY(checkingSplit.shares() == CorvaniMoney(-loanValue));
    QCOMPARE(loanSplit.memo(), QStringLiteral("Loan payout"));
    QCOMPARE(checkingSplit.memo(), QStringLiteral("Loan payout"));

    // Everything happens in one transaction: one "begin" and one "end" enclose the new account,
    // its parent, the later change to the account and the payout. The checking account's balance
    // comes first because it was added earlier.
    QCOMPARE(recorder.normalized(),
             QStringList({QStringLiteral("begin"),
                          QStringLiteral("added Account %1").arg(account.id()),
                          QStringLiteral("modified Account %1").arg(parent.id()),
                          QStringLiteral("modified Account %1").arg(account.id()),
                          QStringLiteral("added Transaction %1").arg(payout.id()),
                          QStringLiteral("balance %1").arg(checking),
                          QStringLiteral("balance %1").arg(account.id()),
                          QStringLiteral("data"),
                          QStringLiteral("end")}));
}

void CorvaniFileCategoriesTest::createAccountLoanPayoutKeysStayOnTheLoan()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    CorvaniAccountLoan loan;
    // The name is a path, so Loans and Car are created as levels above the loan itself.
    loan.setName(QStringLiteral("Loans:Car:Car loan"));
    loan.setAccountType(Type::Loan);
    loan.setLoanAmount(CorvaniMoney(1000));
    loan.setValue(QStringLiteral("zvk-loan-payment-acc"), checking);
    loan.setValue(QStringLiteral("zvk-loan-payment-date"), QStringLiteral("2024-02-15"));
    loan.setValue(QStringLiteral("other"), QStringLiteral("kept"));
    CorvaniAccount account = loan;
    CorvaniAccount parent = file()->liability();
    CorvaniAccount brokerage;
    file()->createAccount(account, parent, brokerage, CorvaniMoney());

    const CorvaniAccount car = file()->account(account.parentAccountId());
    const CorvaniAccount loans = file()->account(car.parentAccountId());
    QCOMPARE(file()->accountToCategory(account.id(), true), QStringLiteral("Liability:Loans:Car:Car loan"));
    // Levels take over the account's other pairs, such as "other", but not the two payout keys.
    for (const CorvaniAccount &level : {loans, car}) {
        QVERIFY(!level.pairs().contains(QStringLiteral("zvk-loan-payment-acc")));
        QVERIFY(!level.pairs().contains(QStringLiteral("zvk-loan-payment-date")));
        QCOMPARE(level.value(QStringLiteral("other")), QStringLiteral("kept"));
        QCOMPARE(transactionsOf(level.id()).size(), 0);
    }
    // One payout, of the loan itself.
    QCOMPARE(transactionsOf(checking).size(), 1);
    QCOMPARE(transactionsOf(account.id()).size(), 1);
}

void CorvaniFileCategoriesTest::createAccountLoanWithOneKey()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    CorvaniAccountLoan loan;
    loan.setName(QStringLiteral("Car loan"));
    loan.setAccountType(Type::Loan);
    loan.setLoanAmount(CorvaniMoney(1000));
    loan.setValue(QStringLiteral("zvk-loan-payment-acc"), checking);
    CorvaniAccount account = loan;
    // Set on the copy that is passed in; the opening balance is booked on this date.
    account.setOpeningDate(QDate(2024, 3, 1));
    CorvaniAccount parent = file()->liability();
    CorvaniAccount brokerage;
    file()->createAccount(account, parent, brokerage, CorvaniMoney(-300));

    // With the payment date missing there is no payout. The account is created like any other,
    // with its opening balance of -300, and the key that was given stays on it.
    QCOMPARE(transactionsOf(checking).size(), 0);
    const QList<CorvaniTransaction> transactions = transactionsOf(account.id());
    QCOMPARE(transactions.size(), 1);
    QCOMPARE(transactions.first().postDate(), QDate(2024, 3, 1));
    QVERIFY(transactions.first().splitByAccount(account.id()).value() == CorvaniMoney(-300));
    QCOMPARE(file()->account(account.id()).value(QStringLiteral("zvk-loan-payment-acc")), checking);
}

void CorvaniFileCategoriesTest::createAccountInvestment_data()
{
    QTest::addColumn<QString>("brokerageName");
    QTest::addColumn<int>("balance");

    QTest::newRow("named brokerage") << "Depot (Brokerage)" << 250;
    QTest::newRow("unnamed brokerage") << "" << 250;
    QTest::newRow("named brokerage, no balance") << "Depot (Brokerage)" << 0;
}

void CorvaniFileCategoriesTest::createAccountInvestment()
{
    QFETCH(QString, brokerageName);
    QFETCH(int, balance);

    CorvaniAccount account;
    account.setName(QStringLiteral("Depot"));
    account.setAccountType(Type::Investment);
    CorvaniAccount parent = file()->asset();
    CorvaniAccount brokerage;
    brokerage.setName(brokerageName);
    brokerage.setAccountType(Type::Checking);

    NotificationRecorder recorder;
    file()->createAccount(account, parent, brokerage, CorvaniMoney(balance));

    QCOMPARE(file()->account(account.id()).parentAccountId(), QStringLiteral("AStd::Asset"));
    // Without a name no brokerage account is created, and the opening balance is booked on the
    // investment account itself.
    if (brokerageName.isEmpty()) {
        QVERIFY(brokerage.id().isEmpty());
        QCOMPARE(transactionsOf(account.id()).size(), balance ? 1 : 0);
        return;
    }
    QCOMPARE(brokerage.parentAccountId(), QStringLiteral("AStd::Asset"));
    QCOMPARE(file()->account(brokerage.id()).name(), brokerageName);
    QVERIFY(file()->balance(brokerage.id()) == CorvaniMoney(balance));
    // The brokerage account is a sibling of the investment account and not its child. parent was
    // brought up to date for both, in the order in which they were created.
    QCOMPARE(parent.accountList(), QStringList({account.id(), brokerage.id()}));
    // With a brokerage account the opening balance goes there, and the investment account stays
    // without transactions.
    QCOMPARE(transactionsOf(account.id()).size(), 0);
    QCOMPARE(transactionsOf(brokerage.id()).size(), balance ? 1 : 0);

    QStringList expected({QStringLiteral("begin"),
                          QStringLiteral("added Account %1").arg(account.id()),
                          QStringLiteral("modified Account AStd::Asset"),
                          QStringLiteral("added Account %1").arg(brokerage.id()),
                          QStringLiteral("modified Account AStd::Asset"),
                          QStringLiteral("modified Account %1").arg(account.id())});
    // The equity account is looked up only in this case. It is created together with the first
    // opening balance, as its "added" line shows, so without a balance there is none to expect.
    if (balance) {
        const CorvaniAccount equity = file()->openingBalanceAccount(file()->currency(QStringLiteral("EUR")));
        const QString transaction = transactionsOf(brokerage.id()).first().id();
        expected << QStringLiteral("added Account %1").arg(equity.id()) << QStringLiteral("modified Account AStd::Equity")
                 << QStringLiteral("added Transaction %1").arg(transaction) << QStringLiteral("balance %1").arg(brokerage.id())
                 << QStringLiteral("balance %1").arg(equity.id());
        // The balance lines are expected in ascending order of id. The list above puts the
        // brokerage account first, so the last two lines change places when the equity account has
        // the smaller id.
        if (brokerage.id() > equity.id()) {
            expected.swapItemsAt(expected.size() - 1, expected.size() - 2);
        }
    }
    expected << QStringLiteral("data") << QStringLiteral("end");
    QCOMPARE(recorder.normalized(), expected);
}

void CorvaniFileCategoriesTest::createAccountFailureRollsBack()
{
    const unsigned int count = file()->accountCount();
    LogCatcher log;

    CorvaniAccount account;
    // Bank can be created, but the nameless level after it cannot, so the call fails halfway with
    // something to undo.
    account.setName(QStringLiteral("Bank::Savings"));
    account.setAccountType(Type::Savings);
    CorvaniAccount parent = file()->asset();
    CorvaniAccount brokerage;
    QCOMPARE(failure([&] {
                 file()->createAccount(account, parent, brokerage, CorvaniMoney(1));
             }),
             QStringLiteral("Account has no name"));
    QVERIFY(!file()->hasTransaction());
    // The unchanged count shows that Bank was rolled back together with the rest.
    QCOMPARE(file()->accountCount(), count);
    QCOMPARE(log.warnings().size(), 1);
    QVERIFY(log.warnings().first().startsWith(QStringLiteral("Unable to create account: Account has no name")));

    // Inside the caller's transaction the caller decides.
    CorvaniFileTransaction ft;
    CorvaniAccount ok;
    ok.setName(QStringLiteral("Fine"));
    ok.setAccountType(Type::Savings);
    parent = file()->asset();
    file()->createAccount(ok, parent, brokerage, CorvaniMoney());
    // createAccount() writes to the account it is given, so name and id are set back before the
    // same object is used for a second try.
    account.setName(QStringLiteral("Bank::Savings"));
    account.clearId();
    parent = file()->asset();
    QCOMPARE(failure([&] {
                 file()->createAccount(account, parent, brokerage, CorvaniMoney(1));
             }),
             QStringLiteral("Account has no name"));
    QVERIFY(file()->hasTransaction());
    // One for Fine and one for Bank, which the failed call had created before it reached the
    // nameless level. In the caller's transaction a failure undoes nothing by itself; the caller
    // has to roll back to get rid of such leftovers.
    QCOMPARE(file()->accountCount(), count + 2);
    ft.commit();
    QVERIFY(!file()->account(ok.id()).id().isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(CorvaniFileCategoriesTest)

#include "corvanifilecategoriestest.moc"
