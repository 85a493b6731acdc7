// The engine's transactions and balances: the rules of adding, changing and
// removing transactions, the rounding of their splits, the balance cache,
// cleared and total balances, and the queries on transactions.

#include "corvanifile.h"

#include "corvaniaccount.h"
#include "corvanifiletransaction.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "enginefixture.h"
#include "enginetestutils.h"
#include "notificationrecorder.h"

#include <QTest>

#include <functional>

using namespace EngineTest;
using Type = eCorvani::Account::Type;
using State = eCorvani::Split::State;

namespace
{
// The date all tests count from. init() also makes it today's date, so results do not depend on
// when the tests run.
const QDate day(2024, 3, 10);

// Splits carry their action as text, so tests convert the enum value once here and compare strings
// afterwards.
QString actionText(eCorvani::Split::Action action)
{
    return CorvaniSplit::actionName(action);
}

CorvaniSplit numbered(const QString &accountId, const CorvaniMoney &amount, const QString &number)
{
    CorvaniSplit split = EngineFixture::split(accountId, amount);
    split.setNumber(number);
    return split;
}
}

using Change = std::function<void(CorvaniTransaction &)>;
// Needed for the test data column that holds a function, and for the account type column of
// clearedBalance_data().
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(eCorvani::Account::Type)

class CorvaniFileTransactionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and every data row, so each
    // row starts with an empty store and the same three accounts.
    void init();
    void cleanup();

    void addRefusals_data();
    void addRefusals();
    void addWritesTheStoredFormBack();
    void commodityFromBaseCurrency();
    void loanRule();
    void precision_data();
    void precision();
    void modify();
    void modifyRefusals();
    void removeRefusesClosedAccounts();
    void removeDropsTheQueuedNotices();
    void balanceCache();
    void clearedBalance_data();
    void clearedBalance();
    void totalBalance();
    void isTransfer();
    void referencesClosedAccount();
    void chequeNumbers();
    void hasNewerTransaction();
    void reconciliationCounts();
    void readsNeedStorage();

private:
    // Held by pointer because two tests destroy the fixture early. They must leave null here,
    // since cleanup() deletes whatever the pointer holds.
    EngineFixture *m_engine = nullptr;
    Corvani::ScopedToday *m_today = nullptr;
    QString m_checking;
    QString m_savings;
    QString m_food;
};

void CorvaniFileTransactionsTest::init()
{
    // The date is fixed before the fixture exists and released after it in cleanup(), so the
    // engine never runs under the real date.
    m_today = new Corvani::ScopedToday(day);
    m_engine = new EngineFixture;
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
    m_checking = m_engine->addAccount(QStringLiteral("Checking"), Type::Checking);
    m_savings = m_engine->addAccount(QStringLiteral("Savings"), Type::Savings);
    m_food = m_engine->addAccount(QStringLiteral("Food"), Type::Expense);
}

void CorvaniFileTransactionsTest::cleanup()
{
    // Deleting null does nothing, which covers the tests that have already destroyed the fixture
    // themselves.
    delete m_engine;
    m_engine = nullptr;
    delete m_today;
    m_today = nullptr;
}

// Each row spoils one thing in the valid two-split transaction that addRefusals() builds. Split 1
// is the one in the checking account.
void CorvaniFileTransactionsTest::addRefusals_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");

    QTest::newRow("id") << Change([](CorvaniTransaction &t) {
        // Rebuilds the transaction from its own contents under an id; apart from that it stays
        // valid.
        t = CorvaniTransaction(QStringLiteral("T000000000000000042"), t);
    }) << QStringLiteral("Unable to add transaction with id set");
    QTest::newRow("invalid post date") << Change([](CorvaniTransaction &t) {
        t.setPostDate(QDate());
    }) << QStringLiteral("Unable to add transaction with invalid postdate");
    QTest::newRow("split without account") << Change([](CorvaniTransaction &t) {
        t.splits()[1].setAccountId(QString());
    }) << QStringLiteral("Cannot add split with no account assigned");
    QTest::newRow("unknown account") << Change([](CorvaniTransaction &t) {
        t.splits()[1].setAccountId(QStringLiteral("A999999"));
    }) << QStringLiteral("Unknown account id 'A999999'");
    QTest::newRow("standard account") << Change([](CorvaniTransaction &t) {
        t.splits()[1].setAccountId(QStringLiteral("AStd::Asset"));
    }) << QStringLiteral("Cannot add split referencing standard account");
}

void CorvaniFileTransactionsTest::addRefusals()
{
    QFETCH(Change, change);
    QFETCH(QString, message);
    EngineFixture &engine = *m_engine;

    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(m_food, CorvaniMoney(5)), EngineFixture::split(m_checking, CorvaniMoney(-5))});
    change(t);
    // Copied after the change, so the last comparison shows that a refused add leaves the caller's
    // object as it was passed in.
    const CorvaniTransaction given = t;

    NotificationRecorder recorder;
    engine->startTransaction();
    QCOMPARE(failure([&] {
                 engine->addTransaction(t);
             }),
             message);
    engine->commitTransaction();
    // The commit still brackets its notices, but with no "data" or "added" line between them: the
    // refused add has queued nothing.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("begin"), QStringLiteral("end")}));
    QCOMPARE(engine->transactionCount(), 0u);
    QCOMPARE(t, given);
}

void CorvaniFileTransactionsTest::addWritesTheStoredFormBack()
{
    EngineFixture &engine = *m_engine;
    CorvaniTransaction t =
        EngineFixture::transactionRecord(day, {EngineFixture::split(m_food, CorvaniMoney(5)), EngineFixture::split(m_checking, CorvaniMoney(-5))});
    NotificationRecorder recorder;
    {
        CorvaniFileTransaction ft;
        engine->addTransaction(t);
        ft.commit();
    }
    // addTransaction() fills in its argument. The record had no id before the call and now has the
    // first one of a fresh store.
    QCOMPARE(t.id(), QStringLiteral("T000000000000000001"));
    QCOMPARE(engine->transaction(t.id()), t);
    // Balance lines are expected in the order the accounts were created, not in split order: food
    // is split 0 here but comes after checking.
    QCOMPARE(recorder.normalized(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Transaction %1").arg(t.id()),
                 QStringLiteral("balance %1").arg(m_checking),
                 QStringLiteral("balance %1").arg(m_food),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QCOMPARE(engine->transaction(m_food, 0).id(), t.id());
    // The literal suffixes matter, as QCOMPARE wants the same type on both sides: the map holds
    // 64-bit counts, transactionCount() returns an unsigned int.
    QCOMPARE(engine->transactionCountMap().value(m_checking), 1ull);
    QCOMPARE(engine->transactionCount(m_checking), 1u);
    QCOMPARE(engine->transactionCount(m_savings), 0u);
}

void CorvaniFileTransactionsTest::commodityFromBaseCurrency()
{
    EngineFixture &engine = *m_engine;
    const CorvaniTransaction t = engine.addTransfer(day, m_checking, m_food, CorvaniMoney(1));
    QCOMPARE(t.commodity(), QStringLiteral("EUR"));

    // Without a base currency the commodity stays empty.
    EngineFixture *previous = m_engine;
    // The first fixture has to be gone before the next one is built, because both work on the one
    // engine instance. From here on the reference above is dangling, so only the new fixture may
    // be used.
    m_engine = nullptr;
    delete previous;
    EngineFixture bare;
    const QString a = bare.addAccount(QStringLiteral("A"), Type::Checking);
    const QString b = bare.addAccount(QStringLiteral("B"), Type::Savings);
    QCOMPARE(bare.addTransfer(day, a, b, CorvaniMoney(1)).commodity(), QString());
}

// One transaction goes through three rounds: added with a deposit in the loan account, modified
// with that deposit still there, then modified with a transfer in its place.
void CorvaniFileTransactionsTest::loanRule()
{
    EngineFixture &engine = *m_engine;
    const QString loan = engine.addAccount(QStringLiteral("Loan"), Type::Loan);
    const QString transfer = actionText(eCorvani::Split::Action::Transfer);
    const QString amortization = actionText(eCorvani::Split::Action::Amortization);
    const QString deposit = actionText(eCorvani::Split::Action::Deposit);

    // On add, any split in a loan account turns transfers into amortization,
    // except in categories.
    CorvaniTransaction t = EngineFixture::transactionRecord(day,
                                                            {EngineFixture::split(loan, CorvaniMoney(100), deposit),
                                                             EngineFixture::split(m_checking, CorvaniMoney(-90), transfer),
                                                             EngineFixture::split(m_food, CorvaniMoney(-10), transfer)});
    {
        CorvaniFileTransaction ft;
        engine->addTransaction(t);
        ft.commit();
    }
    // Only transfers are rewritten. The loan split starts the rule but keeps its deposit, the
    // checking split becomes amortization, and the food split stays a transfer because food is a
    // category.
    QCOMPARE(t.splits().at(0).action(), deposit);
    QCOMPARE(t.splits().at(1).action(), amortization);
    QCOMPARE(t.splits().at(2).action(), transfer);
    QCOMPARE(engine->transaction(t.id()).splits().at(1).action(), amortization);

    // On modify only a transfer split in the loan account triggers it.
    CorvaniTransaction changed = engine->transaction(t.id());
    // Puts the transfer back in the checking split. The loan split is still a deposit, which is
    // not enough on modify, so the transfer must survive.
    changed.splits()[1].setAction(transfer);
    {
        CorvaniFileTransaction ft;
        engine->modifyTransaction(changed);
        ft.commit();
    }
    QCOMPARE(engine->transaction(t.id()).splits().at(1).action(), transfer);

    // Now the loan split is a transfer as well. That starts the rule, and both non-category splits
    // are rewritten, the loan split included.
    changed.splits()[0].setAction(transfer);
    const CorvaniTransaction given = changed;
    {
        CorvaniFileTransaction ft;
        engine->modifyTransaction(changed);
        ft.commit();
    }
    // Unlike addTransaction(), modifyTransaction() leaves its argument alone, so the rewritten
    // actions show only in the copy read back from the engine.
    QCOMPARE(changed, given);
    const CorvaniTransaction stored = engine->transaction(t.id());
    QCOMPARE(stored.splits().at(0).action(), amortization);
    QCOMPARE(stored.splits().at(1).action(), amortization);
    QCOMPARE(stored.splits().at(2).action(), transfer);
}

void CorvaniFileTransactionsTest::precision_data()
{
    QTest::addColumn<CorvaniMoney>("amount");
    QTest::addColumn<QString>("action");
    QTest::addColumn<CorvaniMoney>("value");
    QTest::addColumn<CorvaniMoney>("cashShares");

    // Value to hundredths of the currency, shares of the cash account to
    // twentieths (its currency's cash fraction).
    QTest::newRow("a third") << CorvaniMoney(1, 3) << QString() << CorvaniMoney(33, 100) << CorvaniMoney(7, 20);
    // 1/200 is 0.5 hundredths, a tie between 0 and 1, and the even neighbour is 0. In twentieths
    // it is 0.1, which is 0 as well.
    QTest::newRow("half a cent to even") << CorvaniMoney(1, 200) << QString() << CorvaniMoney() << CorvaniMoney();
    // 3/200 is 1.5 hundredths, and the tie goes up to the even 2. As shares it is 0.3 twentieths,
    // so the cash split has a value but no shares.
    QTest::newRow("one and a half cents to even") << CorvaniMoney(3, 200) << QString() << CorvaniMoney(2, 100) << CorvaniMoney();
    // -5/200 is -2.5 hundredths. Rounding to even gives -2, where rounding away from zero would
    // give -3. In twentieths it is -0.5, a tie that ends at 0.
    QTest::newRow("negative half to even") << CorvaniMoney(-5, 200) << QString() << CorvaniMoney(-2, 100) << CorvaniMoney();
    // The stock split action exempts both numbers from rounding, so a third stays exactly a third.
    QTest::newRow("stock split kept") << CorvaniMoney(1, 3) << actionText(eCorvani::Split::Action::Split) << CorvaniMoney(1, 3) << CorvaniMoney(1, 3);
}

void CorvaniFileTransactionsTest::precision()
{
    QFETCH(CorvaniMoney, amount);
    QFETCH(QString, action);
    QFETCH(CorvaniMoney, value);
    QFETCH(CorvaniMoney, cashShares);
    EngineFixture &engine = *m_engine;

    // The 20 is the cash fraction that the expected shares are multiples of: a third is 6.67
    // twentieths and becomes 7/20.
    CorvaniSecurity coins(QStringLiteral("CNS"), QStringLiteral("Coins"), QString(), 20, 1000, 4);
    {
        CorvaniFileTransaction ft;
        engine->addCurrency(coins);
        ft.commit();
    }
    // The currency has to be in the store first, because the account names it by id. The account
    // type counts too: the cash fraction is for cash accounts.
    const QString cash = engine.addAccount(QStringLiteral("Wallet"), Type::Cash, QString(), QStringLiteral("CNS"));

    CorvaniTransaction t = EngineFixture::transactionRecord(day, {EngineFixture::split(cash, amount, action), EngineFixture::split(m_food, -amount, action)});
    // Works on the transaction in place, without storing it and outside any file transaction.
    engine->fixSplitPrecision(t);
    QCOMPARE(t.splits().at(0).value(), value);
    QCOMPARE(t.splits().at(0).shares(), cashShares);
    // The food account is not in coins, so its shares are rounded to hundredths like its value:
    // for a third both are -33/100, while the cash split has 7/20 shares.
    QCOMPARE(t.splits().at(1).shares(), -value);
    QCOMPARE(t.splits().at(1).value(), -value);

    // The same rounding on the way into the store.
    t = EngineFixture::transactionRecord(day, {EngineFixture::split(cash, amount, action), EngineFixture::split(m_food, -amount, action)});
    {
        CorvaniFileTransaction ft;
        engine->addTransaction(t);
        ft.commit();
    }
    QCOMPARE(engine->transaction(t.id()).splits().at(0).shares(), cashShares);
}

void CorvaniFileTransactionsTest::modify()
{
    EngineFixture &engine = *m_engine;
    CorvaniTransaction t = engine.addTransfer(day, m_checking, m_food, CorvaniMoney(5));

    CorvaniTransaction changed = t;
    // Split 0 of a transfer is the receiving side, here food, and split 1 the paying side with -5.
    // The change moves the paying side from checking to savings.
    changed.splits()[1].setAccountId(m_savings);
    // Too fine for the account on purpose: the stored copy must come back with 33/100, while the
    // caller's object keeps the third.
    changed.splits()[0].setShares(CorvaniMoney(1, 3));
    const CorvaniTransaction given = changed;
    NotificationRecorder recorder;
    {
        CorvaniFileTransaction ft;
        engine->modifyTransaction(changed);
        ft.commit();
    }
    QCOMPARE(changed, given);
    // Accounts from before and after the change are told: checking lost a split, savings gained
    // one, and food is in both versions yet is named once.
    QCOMPARE(recorder.normalized(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("modified Transaction %1").arg(t.id()),
                 QStringLiteral("balance %1").arg(m_checking),
                 QStringLiteral("balance %1").arg(m_savings),
                 QStringLiteral("balance %1").arg(m_food),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
    QCOMPARE(engine->transaction(t.id()).splits().at(0).shares(), CorvaniMoney(33, 100));
    // Both balances are read after the move: the -5 has left checking, which is back at zero, and
    // now counts in savings.
    QCOMPARE(engine->balance(m_checking), CorvaniMoney());
    QCOMPARE(engine->balance(m_savings), CorvaniMoney(-5));
}

void CorvaniFileTransactionsTest::modifyRefusals()
{
    EngineFixture &engine = *m_engine;
    const CorvaniTransaction t = engine.addTransfer(day, m_checking, m_food, CorvaniMoney(5));

    CorvaniTransaction noAccount = t;
    noAccount.splits()[0].setAccountId(QString());
    CorvaniTransaction standard = t;
    standard.splits()[0].setAccountId(QStringLiteral("AStd::Expense"));
    // Same contents as the stored transaction but under an id the store does not know, so only the
    // id can be the reason for the refusal.
    CorvaniTransaction unknown(QStringLiteral("T000000000000000099"), t);

    for (const auto &row : {qMakePair(noAccount, QStringLiteral("Cannot store split with no account assigned")),
                            qMakePair(standard, QStringLiteral("Cannot store split referencing standard account")),
                            qMakePair(unknown, QStringLiteral("Invalid transaction id 'T000000000000000099'"))}) {
        // Each refusal gets a file transaction of its own, and none is committed.
        CorvaniFileTransaction ft;
        QCOMPARE(failure([&] {
                     engine->modifyTransaction(row.first);
                 }),
                 row.second);
    }
    QCOMPARE(engine->transaction(t.id()), t);
}

void CorvaniFileTransactionsTest::removeRefusesClosedAccounts()
{
    EngineFixture &engine = *m_engine;
    const CorvaniTransaction t = engine.addTransfer(day, m_checking, m_food, CorvaniMoney(5));
    CorvaniAccount food = engine->account(m_food);
    // Changes only the local copy. The account counts as closed once modifyAccount() has stored
    // it, which has to come after the transfer above is in place.
    food.setClosed(true);
    {
        CorvaniFileTransaction ft;
        engine->modifyAccount(food);
        ft.commit();
    }
    CorvaniFileTransaction ft;
    QCOMPARE(failure([&] {
                 engine->removeTransaction(t);
             }),
             QStringLiteral("Cannot remove transaction that references a closed account."));
    // A default transaction has an empty id, which is reported as unknown, with nothing between
    // the quotes.
    QCOMPARE(failure([&] {
                 engine->removeTransaction(CorvaniTransaction());
             }),
             QStringLiteral("Invalid transaction id ''"));
    QCOMPARE(engine->transactionCount(), 1u);
}

void CorvaniFileTransactionsTest::removeDropsTheQueuedNotices()
{
    EngineFixture &engine = *m_engine;
    NotificationRecorder recorder;
    // One file transaction spans all four changes, so their notices are still queued when the
    // removal comes and go out together at the commit.
    CorvaniFileTransaction ft;
    CorvaniTransaction kept =
        EngineFixture::transactionRecord(day, {EngineFixture::split(m_food, CorvaniMoney(2)), EngineFixture::split(m_savings, CorvaniMoney(-2))});
    engine->addTransaction(kept);
    CorvaniTransaction gone =
        EngineFixture::transactionRecord(day, {EngineFixture::split(m_food, CorvaniMoney(1)), EngineFixture::split(m_checking, CorvaniMoney(-1))});
    engine->addTransaction(gone);
    CorvaniTransaction changed = gone;
    changed.setMemo(QStringLiteral("memo"));
    engine->modifyTransaction(changed);
    // Takes the copy from before the memo was changed, so the removal does not depend on the
    // caller holding the latest contents.
    engine->removeTransaction(gone);
    ft.commit();
    // The "added" and "modified" lines of the removed transaction are gone and one "removed" line
    // stands for it; the other transaction keeps its own. Checking is still named, although its
    // balance ends where it began.
    QCOMPARE(recorder.normalized(),
             QStringList({
                 QStringLiteral("begin"),
                 QStringLiteral("added Transaction %1").arg(kept.id()),
                 QStringLiteral("removed Transaction %1").arg(gone.id()),
                 QStringLiteral("balance %1").arg(m_checking),
                 QStringLiteral("balance %1").arg(m_savings),
                 QStringLiteral("balance %1").arg(m_food),
                 QStringLiteral("data"),
                 QStringLiteral("end"),
             }));
}

void CorvaniFileTransactionsTest::balanceCache()
{
    EngineFixture &engine = *m_engine;
    const QDate early(2024, 1, 5);
    const QDate late(2024, 1, 15);
    engine.addTransfer(QDate(2024, 1, 10), m_food, m_checking, CorvaniMoney(10));
    // The transfer of 10 January lies between the two dates, giving 0 and 10. Asking also puts
    // both answers in the cache, which the next steps rely on.
    QCOMPARE(engine->balance(m_checking, early), CorvaniMoney());
    QCOMPARE(engine->balance(m_checking, late), CorvaniMoney(10));

    // Behind the engine's back: the cached answers stay.
    CorvaniStorageMgr *store = engine.storage();
    // The store has a transaction of its own, so nothing here passes through the engine, which
    // therefore has no cause to drop its cached balances.
    store->startTransaction();
    // Dated before both cached days, so the true balances are now 1 and 11. The commodity is given
    // by hand, as the engine is not there to fill it in.
    CorvaniTransaction hidden =
        EngineFixture::transactionRecord(QDate(2024, 1, 1),
                                         {EngineFixture::split(m_checking, CorvaniMoney(1)), EngineFixture::split(m_food, CorvaniMoney(-1))},
                                         QStringLiteral("EUR"));
    store->addTransaction(hidden);
    store->commitTransaction();
    QCOMPARE(engine->balance(m_checking, early), CorvaniMoney());
    QCOMPARE(engine->balance(m_checking, late), CorvaniMoney(10));
    // Without a date nothing is cached.
    QCOMPARE(engine->balance(m_checking), CorvaniMoney(11));

    // A change on 12 January drops what is cached from that day on only.
    engine.addTransfer(QDate(2024, 1, 12), m_food, m_checking, CorvaniMoney(5));
    // Computed afresh: 1 from the hidden transaction, 10 and 5 make 16. The earlier date lies
    // before 12 January, so its outdated 0 is still served on the next line.
    QCOMPARE(engine->balance(m_checking, late), CorvaniMoney(16));
    QCOMPARE(engine->balance(m_checking, early), CorvaniMoney());

    // So does a removal, and a modification for both its old and new date.
    engine->clearCache();
    // With the cache empty, the hidden transaction of 1 January is seen for the first time at this
    // date, and the 1 is cached.
    QCOMPARE(engine->balance(m_checking, early), CorvaniMoney(1));
    CorvaniTransaction moved = engine->transaction(hidden.id());
    // Moves the 1 from 1 January to 20 January. The balance cached for 5 January is right again
    // only if the old date is used to drop it; going by the new date alone would leave it at 1.
    moved.setPostDate(QDate(2024, 1, 20));
    {
        CorvaniFileTransaction ft;
        engine->modifyTransaction(moved);
        ft.commit();
    }
    QCOMPARE(engine->balance(m_checking, early), CorvaniMoney());
    // Asked for the first time, so it is computed and cached as 16. The removal below has to drop
    // that entry to get 15.
    QCOMPARE(engine->balance(m_checking, QDate(2024, 1, 31)), CorvaniMoney(16));
    {
        CorvaniFileTransaction ft;
        engine->removeTransaction(moved);
        ft.commit();
    }
    QCOMPARE(engine->balance(m_checking, QDate(2024, 1, 31)), CorvaniMoney(15));
    // A date before any transaction gives zero.
    QCOMPARE(engine->balance(m_checking, QDate(2023, 12, 31)), CorvaniMoney());
}

void CorvaniFileTransactionsTest::clearedBalance_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("sign");

    // The sign turns the same amounts into a positive balance for an asset and a negative one for
    // a liability, the way each is normally held.
    QTest::newRow("asset") << Type::Checking << 1;
    QTest::newRow("liability") << Type::CreditCard << -1;
}

void CorvaniFileTransactionsTest::clearedBalance()
{
    QFETCH(Type, type);
    QFETCH(int, sign);
    EngineFixture &engine = *m_engine;

    const QString account = engine.addAccount(QStringLiteral("Account"), type);
    CorvaniSplit cleared = EngineFixture::split(account, CorvaniMoney(70 * sign));
    cleared.setReconcileFlag(State::Cleared);
    engine.addTransaction(day.addDays(-3), {cleared, EngineFixture::split(m_food, CorvaniMoney(-70 * sign))});
    engine.addTransaction(day, {EngineFixture::split(account, CorvaniMoney(30 * sign)), EngineFixture::split(m_food, CorvaniMoney(-30 * sign))});

    // balance() keeps the stored sign, so the credit card row gives -100 here, while
    // clearedBalance() below gives a positive 70 for both types.
    QCOMPARE(engine->balance(account), CorvaniMoney(100 * sign));
    QCOMPARE(engine->clearedBalance(account, day), CorvaniMoney(70));
    // An invalid date means no limit, which gives the same 70 because the later split of 30 is not
    // cleared.
    QCOMPARE(engine->clearedBalance(account, QDate()), CorvaniMoney(70));
    QCOMPARE(engine->clearedBalance(account, day.addDays(-1)), CorvaniMoney(70));
    // One day before the cleared split was posted, so nothing counts yet.
    QCOMPARE(engine->clearedBalance(account, day.addDays(-4)), CorvaniMoney());
}

void CorvaniFileTransactionsTest::totalBalance()
{
    EngineFixture &engine = *m_engine;
    const QString top = engine.addAccount(QStringLiteral("Top"), Type::Asset);
    const QString middle = engine.addAccount(QStringLiteral("Middle"), Type::Asset, top);
    const QString bottom = engine.addAccount(QStringLiteral("Bottom"), Type::Savings, middle);
    // The amounts 1, 10 and 100 show in the digits of a total which accounts were added: 111 is
    // all three levels, 110 leaves out the top.
    engine.addTransfer(day.addDays(-5), m_food, top, CorvaniMoney(1));
    engine.addTransfer(day.addDays(-5), m_food, middle, CorvaniMoney(10));
    engine.addTransfer(day, m_food, bottom, CorvaniMoney(100));

    QCOMPARE(engine->totalBalance(top), CorvaniMoney(111));
    // The 100 in the bottom account is posted on the day itself and drops out one day earlier,
    // leaving 11.
    QCOMPARE(engine->totalBalance(top, day.addDays(-1)), CorvaniMoney(11));
    QCOMPARE(engine->totalBalance(middle), CorvaniMoney(110));
    QCOMPARE(failure([&] {
                 engine->totalBalance(QStringLiteral("A999999"));
             }),
             QStringLiteral("Unknown account id 'A999999'"));
}

void CorvaniFileTransactionsTest::isTransfer()
{
    EngineFixture &engine = *m_engine;
    const QString other = engine.addAccount(QStringLiteral("Other"), Type::Asset);
    // Builds records that are only handed to the engine and not added to it.
    const auto make = [](QList<CorvaniSplit> splits) {
        return EngineFixture::transactionRecord(day, splits);
    };
    // Only a transaction with exactly two splits, one of them in a category, is denied here. One
    // split, or three with two of them in food, still counts as a transfer.
    QVERIFY(engine->isTransfer(make({EngineFixture::split(m_checking, CorvaniMoney(1))})));
    QVERIFY(engine->isTransfer(make(
        {EngineFixture::split(m_checking, CorvaniMoney(2)), EngineFixture::split(m_food, CorvaniMoney(-1)), EngineFixture::split(m_food, CorvaniMoney(-1))})));
    QVERIFY(!engine->isTransfer(make({EngineFixture::split(m_checking, CorvaniMoney(1)), EngineFixture::split(m_food, CorvaniMoney(-1))})));
    // The same pair with the category first: the order of the splits must not matter.
    QVERIFY(!engine->isTransfer(make({EngineFixture::split(m_food, CorvaniMoney(1)), EngineFixture::split(m_checking, CorvaniMoney(-1))})));
    QVERIFY(engine->isTransfer(make({EngineFixture::split(m_checking, CorvaniMoney(1)), EngineFixture::split(other, CorvaniMoney(-1))})));
}

void CorvaniFileTransactionsTest::referencesClosedAccount()
{
    EngineFixture &engine = *m_engine;
    CorvaniAccount closed = engine->account(m_savings);
    closed.setClosed(true);
    {
        CorvaniFileTransaction ft;
        engine->modifyAccount(closed);
        ft.commit();
    }
    QVERIFY(engine->referencesClosedAccount(EngineFixture::split(m_savings, CorvaniMoney(1))));
    QVERIFY(!engine->referencesClosedAccount(EngineFixture::split(m_checking, CorvaniMoney(1))));
    // An account id that is not in the store, like the split without an account on the next line,
    // gives false instead of an exception.
    QVERIFY(!engine->referencesClosedAccount(EngineFixture::split(QStringLiteral("A999999"), CorvaniMoney(1))));
    QVERIFY(!engine->referencesClosedAccount(CorvaniSplit()));

    const auto make = [](QList<CorvaniSplit> splits) {
        return EngineFixture::transactionRecord(day, splits);
    };
    // One split in a closed account is enough, whatever the others refer to.
    QVERIFY(engine->referencesClosedAccount(make({EngineFixture::split(m_checking, CorvaniMoney(1)), EngineFixture::split(m_savings, CorvaniMoney(-1))})));
    QVERIFY(!engine->referencesClosedAccount(make({EngineFixture::split(m_checking, CorvaniMoney(1)), EngineFixture::split(m_food, CorvaniMoney(-1))})));
}

void CorvaniFileTransactionsTest::chequeNumbers()
{
    EngineFixture &engine = *m_engine;
    QCOMPARE(engine->highestCheckNo(m_checking), QString());
    // A number without digits is no candidate, so the highest number stays empty although the
    // account now has a split with one.
    engine.addTransaction(day.addDays(-1), {numbered(m_checking, CorvaniMoney(-1), QStringLiteral("abc")), EngineFixture::split(m_food, CorvaniMoney(1))});
    QCOMPARE(engine->highestCheckNo(m_checking), QString());
    engine.addTransaction(day.addDays(-3), {numbered(m_checking, CorvaniMoney(-1), QStringLiteral("12")), EngineFixture::split(m_food, CorvaniMoney(1))});
    // Equal to 12 as a number and posted a day later. A tie does not replace the number found
    // first, so the answer stays "12", without the zeros.
    engine.addTransaction(day.addDays(-2), {numbered(m_checking, CorvaniMoney(-1), QStringLiteral("0012")), EngineFixture::split(m_food, CorvaniMoney(1))});
    // Higher, but in another account: it must show up for savings only, both here and in
    // checkNoUsed().
    engine.addTransaction(day, {numbered(m_savings, CorvaniMoney(-1), QStringLiteral("99")), EngineFixture::split(m_food, CorvaniMoney(1))});
    QCOMPARE(engine->highestCheckNo(m_checking), QStringLiteral("12"));
    QCOMPARE(engine->highestCheckNo(m_savings), QStringLiteral("99"));

    QVERIFY(engine->checkNoUsed(m_checking, QStringLiteral("12")));
    QVERIFY(engine->checkNoUsed(m_checking, QStringLiteral("0012")));
    QVERIFY(!engine->checkNoUsed(m_checking, QStringLiteral("99")));
    // Reported as unused although a split does carry this text: numbers without a digit are never
    // looked up.
    QVERIFY(!engine->checkNoUsed(m_checking, QStringLiteral("abc")));
    QVERIFY(!engine->checkNoUsed(m_checking, QString()));

    engine->detachStorage();
    // That early answer comes before the storage is asked for, so it works with none attached. A
    // number with digits gets as far as the search and fails.
    QVERIFY(!engine->checkNoUsed(m_checking, QString()));
    QVERIFY(!engine->checkNoUsed(m_checking, QStringLiteral("no digit")));
    QCOMPARE(failure([&] {
                 engine->checkNoUsed(m_checking, QStringLiteral("12"));
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // Gives the engine its storage back, so that cleanup() finds the fixture as it was built.
    engine->attachStorage(engine.storage());
}

void CorvaniFileTransactionsTest::hasNewerTransaction()
{
    EngineFixture &engine = *m_engine;
    engine.addTransfer(day, m_checking, m_food, CorvaniMoney(1));
    // Newer means strictly later: a transaction on the given day does not count, but from the day
    // before it does.
    QVERIFY(!engine->hasNewerTransaction(m_checking, day));
    QVERIFY(engine->hasNewerTransaction(m_checking, day.addDays(-1)));
    QVERIFY(!engine->hasNewerTransaction(m_savings, day.addDays(-1)));
}

void CorvaniFileTransactionsTest::reconciliationCounts()
{
    EngineFixture &engine = *m_engine;
    CorvaniSplit cleared = EngineFixture::split(m_checking, CorvaniMoney(-1));
    cleared.setReconcileFlag(State::Cleared);
    CorvaniSplit reconciled = EngineFixture::split(m_checking, CorvaniMoney(-2));
    reconciled.setReconcileFlag(State::Reconciled);
    CorvaniSplit odd = EngineFixture::split(m_savings, CorvaniMoney(-4));
    // A split in this state falls in none of the four counters, so savings ends with four zeros
    // although it has a split.
    odd.setReconcileFlag(State::Unknown);
    engine.addTransaction(day, {cleared, reconciled, EngineFixture::split(m_food, CorvaniMoney(3))});
    engine.addTransaction(day, {odd, EngineFixture::split(m_food, CorvaniMoney(4))});

    const QMap<QString, QVector<int>> counts = engine->countTransactionsWithSpecificReconciliationState();
    // Splits are counted, not whole transactions: the cleared and the reconciled split belong to
    // one transaction and each adds to its own counter.
    QCOMPARE(counts.value(m_checking), QVector<int>({0, 1, 1, 0}));
    QCOMPARE(counts.value(m_food), QVector<int>({2, 0, 0, 0}));
    QCOMPARE(counts.value(m_savings), QVector<int>({0, 0, 0, 0}));
    const QString unused = engine.addAccount(QStringLiteral("Unused"), Type::Cash);
    // The fallback {1} differs from four zeros, so the comparison fails if the map has no entry
    // for the account. Accounts without splits must be listed too.
    QCOMPARE(engine->countTransactionsWithSpecificReconciliationState().value(unused, {1}), QVector<int>({0, 0, 0, 0}));

    using FilterState = eCorvani::TransactionFilter::State;
    // This overload takes one account and one filter state and returns that single count, which
    // must agree with the vector above.
    QCOMPARE(engine->countTransactionsWithSpecificReconciliationState(m_checking, FilterState::Cleared), 1);
    QCOMPARE(engine->countTransactionsWithSpecificReconciliationState(m_checking, FilterState::NotReconciled), 0);
    QCOMPARE(engine->countTransactionsWithSpecificReconciliationState(m_checking, FilterState::Reconciled), 1);
}

void CorvaniFileTransactionsTest::readsNeedStorage()
{
    // The engine instance outlives the fixture and is left without storage, which is the state
    // wanted here. The null keeps cleanup() from deleting the fixture twice.
    delete m_engine;
    m_engine = nullptr;
    CorvaniFile *const file = CorvaniFile::instance();
    const QString message = QStringLiteral("No storage object attached to CorvaniFile");
    CorvaniTransactionFilter filter;
    // The ids below exist nowhere. The missing storage has to be reported before any id is looked
    // up, so every call gives the same message.
    QCOMPARE(failure([&] {
                 file->transaction(QStringLiteral("T1"));
             }),
             message);
    QCOMPARE(failure([&] {
                 file->transactionCount();
             }),
             message);
    QCOMPARE(failure([&] {
                 file->balance(QStringLiteral("A1"), day);
             }),
             message);
    QCOMPARE(failure([&] {
                 file->clearedBalance(QStringLiteral("A1"), day);
             }),
             message);
    QCOMPARE(failure([&] {
                 file->totalBalance(QStringLiteral("A1"));
             }),
             message);
    QCOMPARE(failure([&] {
                 file->countTransactionsWithSpecificReconciliationState();
             }),
             message);
    QCOMPARE(failure([&] {
                 // This overload fills a list passed in by the caller instead of returning one, so
                 // it needs its own check.
                 QList<QPair<CorvaniTransaction, CorvaniSplit>> list;
                 file->transactionList(list, filter);
             }),
             message);
}

QTEST_GUILESS_MAIN(CorvaniFileTransactionsTest)

#include "corvanifiletransactionstest.moc"
