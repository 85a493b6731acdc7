// The engine's opening balances: finding, naming and placing the opening
// balance account of each currency, booking the opening balance transaction
// and finding it again.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvanimoney.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "notificationrecorder.h"

#include <QTest>

#include <memory>

using namespace EngineTest;
using Type = eCorvani::Account::Type;

namespace
{
// Pinned as the current date by init(). The booking tests use opening dates on or before it, so an
// opening balance account created with this date has to move back whenever the booked account was
// opened earlier.
const QDate today(2024, 6, 1);
// Full name expected for the base currency's account when the engine has to create it without an
// existing one to go by.
const QString prefix = QStringLiteral("Opening Balances");
}

// Checks how the engine finds or creates the equity account that balances an opening amount, and
// how it books that amount. init() gives every test function a fresh engine and a fixed date. The
// helpers addAccount() and book() each commit their own engine transaction, so a test that calls
// them goes on with stored state. Expected account counts and notification lists depend on exactly
// which of these calls ran before.
class CorvaniFileOpeningTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<Corvani::ScopedToday> m_today;

    // The pointer is borrowed from the fixture, so it is only usable between init() and cleanup().
    CorvaniFile *file() const
    {
        return m_engine->engine();
    }

    /// An account of @p currencyId opened on @p opened, stored.
    CorvaniAccount addAccount(const QString &name, const QString &currencyId, const QDate &opened, Type type = Type::Checking)
    {
        CorvaniAccount account;
        account.setName(name);
        account.setAccountType(type);
        account.setCurrencyId(currencyId);
        account.setOpeningDate(opened);
        // Only Equity goes below the equity root. Any other type lands below the asset root, so a
        // liability type would need a branch of its own here.
        CorvaniAccount parent = type == Type::Equity ? file()->equity() : file()->asset();
        CorvaniFileTransaction ft;
        // The account is filled in place: the copy returned below carries the id that the tests
        // compare with the splits.
        file()->addAccount(account, parent);
        ft.commit();
        return account;
    }

    // With a zero balance nothing is stored and the returned transaction has an empty id.
    // Otherwise it is the stored transaction, with its id set.
    CorvaniTransaction book(const CorvaniAccount &account, const CorvaniMoney &balance)
    {
        CorvaniFileTransaction ft;
        CorvaniTransaction transaction = file()->createOpeningBalanceTransaction(account, balance);
        ft.commit();
        return transaction;
    }

    /// The names of the equity tree, with their parents' names.
    QStringList equityTree() const
    {
        QList<CorvaniAccount> list;
        // Starts from the children of the equity root, so the root itself is not listed; the last
        // argument makes the walk include deeper levels.
        file()->accountList(list, file()->equity().accountList(), true);
        QStringList lines;
        for (const CorvaniAccount &account : qAsConst(list)) {
            // A line reads like "Start (USD) < Capital [USD]". The three values go into one arg()
            // call, so a percent sign in a name is not taken for a further placeholder.
            lines.append(QStringLiteral("%1 < %2 [%3]").arg(account.name(), file()->account(account.parentAccountId()).name(), account.currencyId()));
        }
        return lines;
    }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function, and around each data row of a
    // data-driven one.
    void init();
    void cleanup();

    void zeroBalanceDoesNothing();
    void guards();
    void firstAndSecondOfOneCurrency();
    void foreignCurrenciesCopyTheModel();
    void foundByNameWithoutMark();
    // Qt Test pairs this with the test function by the _data suffix, so the two must be renamed
    // together.
    void openingDateMovesBackOnly_data();
    void openingDateMovesBackOnly();
    void findsTheTransactionAgain();
    void securitiesHaveNoOpeningBalance();
};

void CorvaniFileOpeningTest::init()
{
    // The date is fixed before the engine is built, so that setup already runs under it.
    m_today = std::make_unique<Corvani::ScopedToday>(today);
    m_engine = std::make_unique<EngineFixture>();
    // EUR is the model that the opening balance accounts of USD and CHF follow in
    // foreignCurrenciesCopyTheModel().
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
    m_engine->addCurrency(QStringLiteral("USD"));
    m_engine->addCurrency(QStringLiteral("CHF"));
}

void CorvaniFileOpeningTest::cleanup()
{
    // The engine goes first, while the date is still pinned. Left to the destructor, the members
    // would go in reverse order of declaration, the date first.
    m_engine.reset();
    m_today.reset();
}

void CorvaniFileOpeningTest::zeroBalanceDoesNothing()
{
    const CorvaniAccount account = addAccount(QStringLiteral("Checking"), QStringLiteral("EUR"), today);
    const unsigned int accounts = file()->accountCount();
    // Created after the account is stored, so that only notifications from the call under test
    // could show up.
    NotificationRecorder recorder;

    // No guard: outside an engine transaction too.
    const CorvaniTransaction transaction = file()->createOpeningBalanceTransaction(account, CorvaniMoney());
    QVERIFY(transaction.id().isEmpty());
    QCOMPARE(transaction.splitCount(), 0u);
    QCOMPARE(file()->accountCount(), accounts);
    QCOMPARE(file()->transactionCount(), 0u);
    QVERIFY(recorder.isEmpty());
}

void CorvaniFileOpeningTest::guards()
{
    const CorvaniAccount account = addAccount(QStringLiteral("Checking"), QStringLiteral("EUR"), today);
    // The amount must not be zero, because a zero balance returns before the check for a running
    // transaction. The expected text contains the method's full signature, so changing that
    // signature means changing the text too.
    QCOMPARE(failure([&] {
                 file()->createOpeningBalanceTransaction(account, CorvaniMoney(5));
             }),
             QStringLiteral(
                 "No transaction started for CorvaniTransaction CorvaniFile::createOpeningBalanceTransaction(const CorvaniAccount &, const CorvaniMoney &)"));
    QCOMPARE(failure([&] {
                 file()->createOpeningBalanceAccount(file()->currency(QStringLiteral("EUR")));
             }),
             QStringLiteral("No transaction started for CorvaniAccount CorvaniFile::createOpeningBalanceAccount(const CorvaniSecurity &)"));

    // The const lookup never creates.
    const CorvaniFile *constFile = file();
    // Calling through a pointer to const selects the const overload.
    QCOMPARE(failure([&] {
                 constFile->openingBalanceAccount(file()->currency(QStringLiteral("USD")));
             }),
             QStringLiteral("No opening balance account for USD"));

    // One account was added here, so a fresh engine holds five. An account left behind by one of
    // the refused calls would make seven.
    QCOMPARE(file()->accountCount(), 6u);
}

void CorvaniFileOpeningTest::firstAndSecondOfOneCurrency()
{
    const QDate opened(2024, 2, 1);
    const CorvaniAccount first = addAccount(QStringLiteral("Checking"), QStringLiteral("EUR"), opened);
    const CorvaniAccount second = addAccount(QStringLiteral("Savings"), QStringLiteral("EUR"), opened);

    // Started after both accounts are stored, so the list below covers the booking alone.
    NotificationRecorder recorder;
    const CorvaniTransaction transaction = book(first, CorvaniMoney(250));

    // Read back after the commit, so it shows the opening date as the booking left it.
    const CorvaniAccount equity = file()->openingBalanceAccount(file()->currency(QStringLiteral("EUR")));
    QCOMPARE(equity.name(), prefix);
    QCOMPARE(equity.parentAccountId(), QStringLiteral("AStd::Equity"));
    QCOMPARE(equity.accountType(), Type::Equity);
    QCOMPARE(equity.currencyId(), QStringLiteral("EUR"));
    QCOMPARE(equity.value(QStringLiteral("OpeningBalanceAccount")), QStringLiteral("Yes"));

    QVERIFY(!transaction.id().isEmpty());
    QCOMPARE(file()->transaction(transaction.id()), transaction);
    QCOMPARE(transaction.postDate(), opened);
    QCOMPARE(transaction.commodity(), QStringLiteral("EUR"));
    QCOMPARE(transaction.splitCount(), 2u);
    // The booked account comes first with +250, the equity account second with -250, so the splits
    // add up to zero. Other tests rely on index 1 being the equity side.
    QCOMPARE(transaction.splits().at(0).accountId(), first.id());
    QVERIFY(transaction.splits().at(0).shares() == CorvaniMoney(250));
    QVERIFY(transaction.splits().at(0).value() == CorvaniMoney(250));
    QCOMPARE(transaction.splits().at(1).accountId(), equity.id());
    QVERIFY(transaction.splits().at(1).shares() == CorvaniMoney(-250));
    QVERIFY(transaction.splits().at(1).value() == CorvaniMoney(-250));

    // Created today, it moves back to the account's opening date.
    QCOMPARE(equity.openingDate(), opened);
    // The order counts: creating the equity account, changing it and adding the transaction form
    // one batch between a single begin and end.
    QCOMPARE(recorder.normalized(),
             QStringList({QStringLiteral("begin"),
                          QStringLiteral("added Account %1").arg(equity.id()),
                          QStringLiteral("modified Account AStd::Equity"),
                          QStringLiteral("modified Account %1").arg(equity.id()),
                          QStringLiteral("added Transaction %1").arg(transaction.id()),
                          QStringLiteral("balance %1").arg(first.id()),
                          QStringLiteral("balance %1").arg(equity.id()),
                          QStringLiteral("data"),
                          QStringLiteral("end")}));

    // The second account of the currency reuses it.
    const unsigned int accounts = file()->accountCount();
    // A negative balance takes the same path, and the count taken just before shows that no second
    // equity account appears.
    const CorvaniTransaction again = book(second, CorvaniMoney(-40));
    QCOMPARE(file()->accountCount(), accounts);
    QCOMPARE(again.splits().at(1).accountId(), equity.id());
    QCOMPARE(equityTree(), QStringList(QStringLiteral("%1 < Equity [EUR]").arg(prefix)));
}

void CorvaniFileOpeningTest::foreignCurrenciesCopyTheModel()
{
    book(addAccount(QStringLiteral("Checking"), QStringLiteral("EUR"), today), CorvaniMoney(10));

    // The base currency's account renamed and moved below an equity account.
    const CorvaniAccount capital = addAccount(QStringLiteral("Capital"), QStringLiteral("EUR"), today, Type::Equity);
    // A local copy: the new name reaches the engine only through modifyAccount(). "Start" no
    // longer resembles the default name, so the account has to be recognised by its mark.
    CorvaniAccount euro = file()->openingBalanceAccount(file()->currency(QStringLiteral("EUR")));
    {
        CorvaniFileTransaction ft;
        euro.setName(QStringLiteral("Start"));
        file()->modifyAccount(euro);
        CorvaniAccount parent = capital;
        file()->reparentAccount(euro, parent);
        ft.commit();
    }

    book(addAccount(QStringLiteral("Dollars"), QStringLiteral("USD"), today), CorvaniMoney(20));
    book(addAccount(QStringLiteral("Francs"), QStringLiteral("CHF"), today), CorvaniMoney(30));

    // Name and parent come from the EUR account as it is now: "Start" below Capital gives "Start
    // (USD)" and "Start (CHF)" below Capital. Parents are listed before their children, and the
    // comparison depends on that order.
    QCOMPARE(equityTree(),
             QStringList({QStringLiteral("Capital < Equity [EUR]"),
                          QStringLiteral("Start < Capital [EUR]"),
                          QStringLiteral("Start (USD) < Capital [USD]"),
                          QStringLiteral("Start (CHF) < Capital [CHF]")}));
    const CorvaniAccount dollars = file()->openingBalanceAccount(file()->currency(QStringLiteral("USD")));
    QCOMPARE(dollars.value(QStringLiteral("OpeningBalanceAccount")), QStringLiteral("Yes"));
}

void CorvaniFileOpeningTest::foundByNameWithoutMark()
{
    // Carries no mark, and its name only begins with the default name, so the match must not
    // demand the exact name.
    const CorvaniAccount old = addAccount(QStringLiteral("Opening Balances of 1999"), QStringLiteral("EUR"), today, Type::Equity);
    // A marked account of another currency does not count.
    CorvaniAccount marked = addAccount(QStringLiteral("Marked"), QStringLiteral("USD"), today, Type::Equity);
    marked.setValue(QStringLiteral("OpeningBalanceAccount"), QStringLiteral("Yes"));
    // Nor does a mark that is not exactly "Yes".
    CorvaniAccount almost = addAccount(QStringLiteral("Almost"), QStringLiteral("EUR"), today, Type::Equity);
    almost.setValue(QStringLiteral("OpeningBalanceAccount"), QStringLiteral("yes"));
    {
        CorvaniFileTransaction ft;
        file()->modifyAccount(marked);
        file()->modifyAccount(almost);
        ft.commit();
    }

    const CorvaniTransaction transaction = book(addAccount(QStringLiteral("Checking"), QStringLiteral("EUR"), today), CorvaniMoney(1));
    QCOMPARE(transaction.splits().at(1).accountId(), old.id());
    // Five accounts of a fresh engine plus the four added here, so the booking created none.
    QCOMPARE(file()->accountCount(), 9u);
}

void CorvaniFileOpeningTest::openingDateMovesBackOnly_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QDate>("expected");

    // The account is created with 1 June 2024, the first booking moves it to 1 March 2024, and the
    // second to 15 January 2023.
    QTest::newRow("earlier moves back") << QDate(2024, 3, 1) << QDate(2023, 1, 15) << QDate(2023, 1, 15);
    QTest::newRow("later stays") << QDate(2024, 3, 1) << QDate(2024, 5, 1) << QDate(2024, 3, 1);
    QTest::newRow("same day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QDate(2024, 3, 1);
}

void CorvaniFileOpeningTest::openingDateMovesBackOnly()
{
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QDate, expected);

    // The order matters: the first booking creates the account and sets its date, the second may
    // only move it further back.
    book(addAccount(QStringLiteral("One"), QStringLiteral("EUR"), first), CorvaniMoney(1));
    book(addAccount(QStringLiteral("Two"), QStringLiteral("EUR"), second), CorvaniMoney(2));
    QCOMPARE(file()->openingBalanceAccount(file()->currency(QStringLiteral("EUR"))).openingDate(), expected);
}

void CorvaniFileOpeningTest::findsTheTransactionAgain()
{
    const CorvaniAccount none = addAccount(QStringLiteral("None"), QStringLiteral("EUR"), today);
    const CorvaniAccount dollars = addAccount(QStringLiteral("Dollars"), QStringLiteral("USD"), today);
    const CorvaniAccount booked = addAccount(QStringLiteral("Booked"), QStringLiteral("EUR"), QDate(2024, 1, 1));

    // Before any opening balance account exists.
    QCOMPARE(file()->openingBalanceTransaction(none), QString());
    // Counted before the first booking, so that the EUR opening balance account is the one
    // addition expected at the end.
    const unsigned int accounts = file()->accountCount();

    // A zero balance stores nothing, so this account has no transaction with the equity account
    // until the transfer below.
    book(none, CorvaniMoney());
    const CorvaniTransaction transaction = book(booked, CorvaniMoney(7));
    // A transaction of the same opening balance account, posted earlier.
    const CorvaniTransaction transfer =
        m_engine->addTransfer(QDate(2023, 1, 1), file()->openingBalanceAccount(file()->currency(QStringLiteral("EUR"))).id(), none.id(), CorvaniMoney(3));

    // The transfer is earlier and touches the same equity account, but has no split in this one,
    // so it must not be picked.
    QCOMPARE(file()->openingBalanceTransaction(booked), transaction.id());
    // Whatever transaction of the account it has with the opening balance
    // account, the earliest.
    QCOMPARE(file()->openingBalanceTransaction(none), transfer.id());
    // A currency without opening balance account: empty, nothing created.
    QCOMPARE(file()->openingBalanceTransaction(dollars), QString());
    QCOMPARE(file()->accountCount(), accounts + 1);
}

void CorvaniFileOpeningTest::securitiesHaveNoOpeningBalance()
{
    CorvaniSecurity stock;
    stock.setName(QStringLiteral("Share"));
    stock.setSecurityType(eCorvani::Security::Type::Stock);
    const unsigned int accounts = file()->accountCount();

    // The stock is not stored in the engine; its type alone is enough for the refusal, and no
    // engine transaction is open.
    QCOMPARE(failure([&] {
                 file()->openingBalanceAccount(stock);
             }),
             QStringLiteral("Opening balance for non currencies not supported"));
    // The internal variant is called directly, as it has to refuse by itself with the same
    // message.
    QCOMPARE(failure([&] {
                 file()->openingBalanceAccount_internal(stock);
             }),
             QStringLiteral("Opening balance for non currencies not supported"));
    QCOMPARE(file()->accountCount(), accounts);
}

// Runs on a QCoreApplication, so no display is needed. The class is declared in a source file,
// which is why the moc output is included below.
QTEST_GUILESS_MAIN(CorvaniFileOpeningTest)

#include "corvanifileopeningtest.moc"
