/*
 * Checks how CorvaniStorageMgr stores transactions and keeps what follows from them: account
 * balances, counts and the ledgers behind lookups by account and date. Each test makes a Books,
 * which sets up accounts in a store, and changes to transactions then run between startTransaction
 * and a commit or rollback. Expected values are worked out by hand or by walking over the stored
 * transactions and doing the sums anew. Order by post date runs through all of it, since lists
 * follow it and share splits multiply only what comes before them.
 */
#include "corvanistoragemgr.h"
#include "corvanistoragemgr_p.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanipayee.h"
#include "corvanitag.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include "storagefixture.h"
#include "storagetestutils.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

using namespace StorageTest;
using Type = eCorvani::Account::Type;

namespace
{
// Differs from the old date that Books writes into the accounts, so lastModified shows whether a
// change touched them.
const QDate Today(2024, 3, 15);
const QString Equity = QStringLiteral("AStd::Equity");

// Gives the amount as a fraction: 100 reads 100/1, and zero reads 0/1.
QString money(const CorvaniMoney &amount)
{
    return amount.toString();
}

// Keeps order and repeats, since a list may hold one transaction several times, once for each
// matching split.
QStringList idsOf(const QList<CorvaniTransaction> &list)
{
    QStringList ids;
    for (const CorvaniTransaction &t : list) {
        ids << t.id();
    }
    return ids;
}

// Accounts of every kind the tests book on, attached to the engine so that
// the filter can look them up.
struct Books {
    // Works in two transactions: the first creates the accounts, the second reads them back and
    // changes their date.
    Books()
    {
        store->startTransaction();
        giro = addAccount(*store.storage(), QStringLiteral("Giro"), Type::Checking, QStringLiteral("AStd::Asset")).id();
        savings = addAccount(*store.storage(), QStringLiteral("Savings"), Type::Savings, QStringLiteral("AStd::Asset")).id();
        depot = addAccount(*store.storage(), QStringLiteral("Depot"), Type::Investment, QStringLiteral("AStd::Asset")).id();
        // The stock account hangs below the depot, so the depot's id has to be known first.
        stock = addAccount(*store.storage(), QStringLiteral("Stock"), Type::Stock, depot).id();
        food = addAccount(*store.storage(), QStringLiteral("Food"), Type::Expense, QStringLiteral("AStd::Expense")).id();
        salary = addAccount(*store.storage(), QStringLiteral("Salary"), Type::Income, QStringLiteral("AStd::Income")).id();
        CorvaniPayee shop;
        shop.setName(QStringLiteral("Shop"));
        store->addPayee(shop);
        // addPayee writes the new id into shop, so it can be read only after the call. The tag
        // below works the same way.
        payee = shop.id();
        CorvaniTag holiday;
        holiday.setName(QStringLiteral("Holiday"));
        store->addTag(holiday);
        tag = holiday.id();
        store->commitTransaction();
        // An old date, so that a touch shows.
        store->startTransaction();
        for (const QString &id : {giro, savings, stock, food, salary, Equity}) {
            CorvaniAccount account = store->account(id);
            account.setLastModified(QDate(2000, 1, 1));
            store->modifyAccount(account);
        }
        store->commitTransaction();
    }

    // Books holds the fixture by value, so it has to outlive every use of this reference.
    CorvaniStorageMgr &operator*()
    {
        return *store.storage();
    }

    // Initialised before the constructor body runs, which needs it from its first line on.
    StorageFixture store;
    QString giro, savings, depot, stock, food, salary, payee, tag;
};
}

// A slot with the suffix _data supplies rows for the slot of the same name, which then runs once
// per row with its own init, cleanup and Books.
class CorvaniStorageMgrTransactionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addStoresInDateOrder();
    void addRefusals_data();
    void addRefusals();
    void tagsCheckedOnModifyOnly();
    void addMovesBalances();
    void modifyTransaction();
    void modifyRefusals_data();
    void modifyRefusals();
    void removeUsesTheStoredVersion();
    void lookups();
    void transactionByIndex();
    void lists();
    void listsThroughTheLedgers_data();
    void listsThroughTheLedgers();
    void counts();
    void stockAccountsReplay();
    void zeroShareSplitLeavesBalances_data();
    void zeroShareSplitLeavesBalances();
    void ledgersFollowEveryChange();
    void yearsOutsideFourDigits();
    void earliestAndLatestYears();
    void reversedDateRangeMatchesNothing_data();
    void reversedDateRangeMatchesNothing();

private:
    // Made in init and deleted in cleanup. Tests compare entryDate and lastModified with Today, so
    // the date must be fixed before they run.
    Corvani::ScopedToday *m_today = nullptr;
};

void CorvaniStorageMgrTransactionsTest::init()
{
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrTransactionsTest::cleanup()
{
    delete m_today;
    m_today = nullptr;
}

// Adds the later transaction first: ids follow the order of adding, lists follow the post date.
void CorvaniStorageMgrTransactionsTest::addStoresInDateOrder()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    const CorvaniTransaction late = transfer(store, QDate(2024, 2, 1), Equity, books.giro, CorvaniMoney(5));
    QCOMPARE(late.id(), QStringLiteral("T000000000000000001"));
    // The entry date is the pinned day, whatever the post date. The new id also reaches the
    // splits, and the sort key begins with the post date as year, month and day.
    QCOMPARE(late.entryDate(), Today);
    QCOMPARE(late.splits().first().transactionId(), late.id());
    QVERIFY(late.uniqueSortKey().startsWith(QLatin1String("2024-02-01")));
    const CorvaniTransaction early = transfer(store, QDate(2024, 1, 1), Equity, books.giro, CorvaniMoney(5));
    store.commitTransaction();

    CorvaniTransactionFilter filter;
    // By default a transaction is listed once per matching split; with this it appears once in
    // all.
    filter.setReportAllSplits(false);
    QCOMPARE(idsOf(store.transactionList(filter)), QStringList({early.id(), late.id()}));
    QCOMPARE(store.transaction(late.id()), late);
}

// The column which names the one defect addRefusals builds into an otherwise valid transaction,
// and message is what the store must answer.
void CorvaniStorageMgrTransactionsTest::addRefusals_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("carries an id") << "id"
                                   << "transaction already contains an id";
    QTest::newRow("no post date") << "date"
                                  << "invalid post date";
    QTest::newRow("unknown account") << "account"
                                     << "Unknown account id 'A999999'";
    QTest::newRow("unknown payee") << "payee"
                                   << "Unknown payee 'P999999'";
}

// Beyond the message, checks that a refused add leaves no trace: no transaction, no balance and no
// id used up.
void CorvaniStorageMgrTransactionsTest::addRefusals()
{
    QFETCH(QString, which);
    QFETCH(QString, message);

    Books books;
    CorvaniStorageMgr &store = *books;
    // The account and payee defects go into the second split. The balance of giro, which the first
    // split names, then shows that nothing was booked before the refusal.
    CorvaniSplit second = split(books.savings, CorvaniMoney(-1));
    if (which == QLatin1String("account")) {
        second.setAccountId(QStringLiteral("A999999"));
    } else if (which == QLatin1String("payee")) {
        second.setPayeeId(QStringLiteral("P999999"));
    }
    CorvaniTransaction t = transaction(which == QLatin1String("date") ? QDate() : Today, {split(books.giro, CorvaniMoney(1)), second});
    if (which == QLatin1String("id")) {
        // Copies t under the id T9. The store hands out the ids itself, so a new transaction that
        // brings one is refused.
        t = CorvaniTransaction(QStringLiteral("T9"), t);
    }
    store.startTransaction();
    QCOMPARE(failure([&] {
                 store.addTransaction(t);
             }),
             message);
    QCOMPARE(store.transactionCount(), 0u);
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("0/1"));
    // No id was handed out.
    const CorvaniTransaction next = transfer(store, Today, books.savings, books.giro, CorvaniMoney(1));
    QCOMPARE(next.id(), QStringLiteral("T000000000000000001"));
    store.rollbackTransaction();
}

// addTransaction lets an unknown tag through while modifyTransaction refuses it, so such a
// transaction can be stored but not modified as long as the tag is unknown.
void CorvaniStorageMgrTransactionsTest::tagsCheckedOnModifyOnly()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    CorvaniSplit tagged = split(books.giro, CorvaniMoney(1));
    tagged.setTagIdList({QStringLiteral("G999999")});
    CorvaniTransaction t = transaction(Today, {tagged, split(books.savings, CorvaniMoney(-1))});
    store.startTransaction();
    // Writes the new id into t, which modifyTransaction requires.
    store.addTransaction(t);
    QCOMPARE(failure([&] {
                 store.modifyTransaction(t);
             }),
             QStringLiteral("Unknown tag 'G999999'"));
    store.commitTransaction();
}

// Follows balances and lastModified through three adds and a rollback. transfer books the amount
// as plus on the second account it is given and as minus on the first.
void CorvaniStorageMgrTransactionsTest::addMovesBalances()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    transfer(store, QDate(2024, 1, 1), books.savings, books.giro, CorvaniMoney(100));
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("100/1"));
    QCOMPARE(money(store.balance(books.savings, QDate())), QStringLiteral("-100/1"));
    QCOMPARE(store.account(books.giro).lastModified(), Today);
    QCOMPARE(store.account(books.savings).lastModified(), Today);

    // Without touching the accounts.
    CorvaniTransaction quiet = transaction(QDate(2024, 1, 2), {split(books.food, CorvaniMoney(7)), split(books.salary, CorvaniMoney(-7))});
    // The second argument holds back the update of lastModified. The balance moves all the same:
    // food gets 7 while its date stays in 2000.
    store.addTransaction(quiet, true);
    QCOMPARE(money(store.balance(books.food, QDate())), QStringLiteral("7/1"));
    QCOMPARE(store.account(books.food).lastModified(), QDate(2000, 1, 1));

    // Two splits on one account both count.
    CorvaniTransaction twice =
        transaction(QDate(2024, 1, 3), {split(books.giro, CorvaniMoney(3)), split(books.giro, CorvaniMoney(4)), split(Equity, CorvaniMoney(-7))});
    store.addTransaction(twice);
    // 100 from the transfer plus 3 plus 4. Counting one split per account and transaction would
    // give 103 or 104.
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("107/1"));
    // Has to restore the date of the last change along with the balance.
    store.rollbackTransaction();
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("0/1"));
    QCOMPARE(store.account(books.giro).lastModified(), QDate(2000, 1, 1));
}

// The new version has to replace the old one in the date order as well as in the balances. One
// change moves only the date, the other only the shares, and the rollback must undo both.
void CorvaniStorageMgrTransactionsTest::modifyTransaction()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    const CorvaniTransaction first = transfer(store, QDate(2024, 1, 1), books.savings, books.giro, CorvaniMoney(100));
    const CorvaniTransaction second = transfer(store, QDate(2024, 1, 5), books.savings, books.giro, CorvaniMoney(10));
    store.commitTransaction();

    // A later date moves it behind the other; balances stay.
    CorvaniTransaction moved = first;
    moved.setPostDate(QDate(2024, 2, 1));
    store.startTransaction();
    store.modifyTransaction(moved);
    CorvaniTransactionFilter filter;
    filter.setReportAllSplits(false);
    QCOMPARE(idsOf(store.transactionList(filter)), QStringList({second.id(), first.id()}));
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("110/1"));
    // By the end of January only the second transaction is posted, which gives 10. Before the move
    // it would have been 110.
    QCOMPARE(money(store.balance(books.giro, QDate(2024, 1, 31))), QStringLiteral("10/1"));
    QCOMPARE(store.transaction(first.id()).postDate(), QDate(2024, 2, 1));

    // Another amount moves the balance by the difference.
    CorvaniTransaction changed = store.transaction(second.id());
    // The first split is the one on giro, the second its counterpart on savings. Going from 10 to
    // 25 adds 15, so giro rises from 110 to 125.
    changed.splits()[0].setShares(CorvaniMoney(25));
    changed.splits()[1].setShares(CorvaniMoney(-25));
    store.modifyTransaction(changed);
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("125/1"));
    QCOMPARE(money(store.balance(books.savings, QDate())), QStringLiteral("-125/1"));
    QCOMPARE(store.transactionCount(), 2u);
    store.rollbackTransaction();
    QCOMPARE(idsOf(store.transactionList(filter)), QStringList({first.id(), second.id()}));
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("110/1"));
}

// A missing id and a missing post date share one message; an id that is set but not stored has
// another.
void CorvaniStorageMgrTransactionsTest::modifyRefusals_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("no id") << "id"
                           << "invalid transaction to be modified";
    QTest::newRow("no post date") << "date"
                                  << "invalid transaction to be modified";
    QTest::newRow("unknown id") << "unknown"
                                << "invalid transaction id";
    QTest::newRow("unknown account") << "account"
                                     << "Unknown account id 'A999999'";
    QTest::newRow("unknown payee") << "payee"
                                   << "Unknown payee 'P999999'";
}

// Stores a valid transaction and then damages the local copy, so the defect of the row is the only
// one. The stored version stays as it is unless modifyTransaction accepts the change.
void CorvaniStorageMgrTransactionsTest::modifyRefusals()
{
    QFETCH(QString, which);
    QFETCH(QString, message);

    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    CorvaniTransaction t = transfer(store, Today, books.savings, books.giro, CorvaniMoney(1));
    store.commitTransaction();
    if (which == QLatin1String("id")) {
        t.clearId();
    } else if (which == QLatin1String("date")) {
        t.setPostDate(QDate());
    } else if (which == QLatin1String("unknown")) {
        t = CorvaniTransaction(QStringLiteral("T5"), t);
    } else if (which == QLatin1String("account")) {
        t.splits()[0].setAccountId(QStringLiteral("A999999"));
    } else {
        // The payee row ends up here. A new word in the rows needs a branch of its own, or it
        // would test the payee again.
        t.splits()[0].setPayeeId(QStringLiteral("P999999"));
    }
    store.startTransaction();
    QCOMPARE(failure([&] {
                 store.modifyTransaction(t);
             }),
             message);
    // False means that the refused change recorded nothing.
    QVERIFY(!store.commitTransaction());
}

// removeTransaction needs only the id; what it takes off the balances comes from the version in
// the store.
void CorvaniStorageMgrTransactionsTest::removeUsesTheStoredVersion()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    const CorvaniTransaction t = transfer(store, Today, books.savings, books.giro, CorvaniMoney(40));
    store.commitTransaction();

    store.startTransaction();
    // A transaction without an id and one with an unknown id get the same message.
    QCOMPARE(failure([&] {
                 store.removeTransaction(CorvaniTransaction());
             }),
             QStringLiteral("invalid transaction to be deleted"));
    QCOMPARE(failure([&] {
                 store.removeTransaction(CorvaniTransaction(QStringLiteral("T7")));
             }),
             QStringLiteral("invalid transaction to be deleted"));
    // This object carries no splits, yet 40 must leave giro and -40 must leave savings. Working
    // from the argument would leave both balances standing.
    store.removeTransaction(CorvaniTransaction(t.id()));
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("0/1"));
    QCOMPARE(money(store.balance(books.savings, QDate())), QStringLiteral("0/1"));
    // isDuplicateTransaction tells whether the id is in the store.
    QVERIFY(!store.isDuplicateTransaction(t.id()));
    QCOMPARE(failure([&] {
                 store.transaction(t.id());
             }),
             QStringLiteral("Invalid transaction id '%1'").arg(t.id()));
    store.rollbackTransaction();
    QCOMPARE(store.transaction(t.id()), t);
    QCOMPARE(money(store.balance(books.giro, QDate())), QStringLiteral("40/1"));
}

// There are two lookups: by transaction id, and by account and index. The second checks the
// account, so A999 is reported as an unknown account and not as a bad index.
void CorvaniStorageMgrTransactionsTest::lookups()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    QCOMPARE(failure([&] {
                 store.transaction(QStringLiteral("T1"));
             }),
             QStringLiteral("Invalid transaction id 'T1'"));
    QCOMPARE(failure([&] {
                 store.transaction(QString());
             }),
             QStringLiteral("Invalid transaction id ''"));
    QCOMPARE(failure([&] {
                 store.transaction(QStringLiteral("A999"), 0);
             }),
             QStringLiteral("Unknown account id 'A999'"));
}

// The index counts matching splits in date order, not transactions. On giro, a has index 0 and b,
// with two splits there, has 1 and 2, so 3 is past the end.
void CorvaniStorageMgrTransactionsTest::transactionByIndex()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    const CorvaniTransaction a = transfer(store, QDate(2024, 1, 1), Equity, books.giro, CorvaniMoney(1));
    CorvaniTransaction b =
        transaction(QDate(2024, 1, 2), {split(books.giro, CorvaniMoney(3)), split(books.giro, CorvaniMoney(4)), split(books.food, CorvaniMoney(-7))});
    store.addTransaction(b);
    const CorvaniTransaction c = transfer(store, QDate(2024, 1, 3), books.savings, books.food, CorvaniMoney(2));
    store.commitTransaction();

    QCOMPARE(store.transaction(books.giro, 0).id(), a.id());
    QCOMPARE(store.transaction(books.giro, 1).id(), b.id());
    QCOMPARE(store.transaction(books.giro, 2).id(), b.id());
    QCOMPARE(failure([&] {
                 store.transaction(books.giro, 3);
             }),
             QStringLiteral("Unknown idx for transaction"));
    QCOMPARE(failure([&] {
                 store.transaction(books.giro, -1);
             }),
             QStringLiteral("Unknown idx for transaction"));
    // A category is selected as a category, and then every split of its
    // transactions that is not in another category counts.
    QCOMPARE(store.transaction(books.food, 0).id(), b.id());
    // b has three splits, none in another category, and takes 0 to 2; c has two and takes 3 and 4.
    // That makes 5 the first index past the end.
    QCOMPARE(store.transaction(books.food, 2).id(), b.id());
    QCOMPARE(store.transaction(books.food, 3).id(), c.id());
    QCOMPARE(failure([&] {
                 store.transaction(books.food, 5);
             }),
             QStringLiteral("Unknown idx for transaction"));
}

// transactionList either returns a list or fills one that is passed in, which may hold plain
// transactions or pairs of transaction and split.
void CorvaniStorageMgrTransactionsTest::lists()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    CorvaniTransaction b =
        transaction(QDate(2024, 1, 2), {split(books.giro, CorvaniMoney(3)), split(books.savings, CorvaniMoney(4)), split(books.food, CorvaniMoney(-7))});
    store.addTransaction(b);
    store.commitTransaction();

    CorvaniTransactionFilter filter;
    filter.addAccount(QStringList({books.giro, books.savings}));
    // The entry is there to be dropped: the call replaces what the list held, and so it does with
    // the pairs below.
    QList<CorvaniTransaction> list{CorvaniTransaction(QStringLiteral("old"))};
    store.transactionList(list, filter);
    // b matches twice, on giro and on savings; its split on food is not selected.
    QCOMPARE(idsOf(list), QStringList({b.id(), b.id()}));

    QList<QPair<CorvaniTransaction, CorvaniSplit>> pairs{qMakePair(CorvaniTransaction(), CorvaniSplit())};
    store.transactionList(pairs, filter);
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs.at(0).first.id(), b.id());
    // Each pair names the split that matched, in the order the transaction holds them, so the two
    // entries for b can be told apart.
    QCOMPARE(pairs.at(0).second.accountId(), books.giro);
    QCOMPARE(pairs.at(1).second.accountId(), books.savings);

    filter.setReportAllSplits(false);
    QCOMPARE(idsOf(store.transactionList(filter)), QStringList{b.id()});
}

// Each row is a list of words that listsThroughTheLedgers turns into filter settings. Words are
// compared whole, so account2 does not switch on account; the row with two accounts names both.
void CorvaniStorageMgrTransactionsTest::listsThroughTheLedgers_data()
{
    QTest::addColumn<QString>("criteria");
    QTest::newRow("no criterion") << "";
    QTest::newRow("one account") << "account";
    QTest::newRow("two accounts") << "account account2";
    QTest::newRow("account and dates") << "account from to";
    QTest::newRow("only a start date") << "from";
    QTest::newRow("only an end date") << "to";
    QTest::newRow("dates") << "from to";
    QTest::newRow("a category") << "category";
    QTest::newRow("category criterion, no category") << "nocategory";
    QTest::newRow("account criterion, no account") << "noaccount";
    QTest::newRow("account and category") << "account category";
    QTest::newRow("account, one split each") << "account once";
}

// The returned list must equal, in content, order and repeats, what a walk over the stored
// transactions gives when the filter is asked about each one.
void CorvaniStorageMgrTransactionsTest::listsThroughTheLedgers()
{
    QFETCH(QString, criteria);

    Books books;
    CorvaniStorageMgr &store = *books;
    // The fixed seed gives the same transactions on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    const QStringList accounts{books.giro, books.savings, books.food, books.salary, Equity};
    store.startTransaction();
    for (int i = 0; i < 300; ++i) {
        // Days 0 to 499 span 2023-01-01 to 2024-05-14, so dates can fall before, within and after
        // the range from June to December 2023 that the date rows use.
        const QDate date = QDate(2023, 1, 1).addDays(random.bounded(500));
        const int parts = 1 + random.bounded(3);
        QList<CorvaniSplit> splits;
        for (int p = 0; p < parts; ++p) {
            // Shares run from -50 to 49. The splits need not add up to zero, and one account can
            // turn up twice in a transaction, which makes for repeats in the list.
            splits << split(accounts.at(random.bounded(accounts.size())), CorvaniMoney(random.bounded(100) - 50));
        }
        CorvaniTransaction t = transaction(date, splits);
        store.addTransaction(t);
    }
    store.commitTransaction();

    CorvaniTransactionFilter filter;
    // The empty string of the first row gives no words and so a filter without criteria.
    const QStringList words = criteria.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.contains(QLatin1String("account"))) {
        filter.addAccount(books.giro);
    }
    if (words.contains(QLatin1String("account2"))) {
        filter.addAccount(books.savings);
    }
    if (words.contains(QLatin1String("noaccount"))) {
        // Leaves an account criterion without accounts, which matches nothing; the check at the
        // end expects an empty list for it.
        filter.clearAccountFilter();
    }
    if (words.contains(QLatin1String("category"))) {
        filter.addCategory(books.food);
    }
    if (words.contains(QLatin1String("nocategory"))) {
        // An empty category list, by contrast, still lets transactions through.
        filter.addCategory(QStringList());
    }
    if (words.contains(QLatin1String("from")) || words.contains(QLatin1String("to"))) {
        // A null date leaves that end of the range open.
        filter.setDateFilter(words.contains(QLatin1String("from")) ? QDate(2023, 6, 1) : QDate(),
                             words.contains(QLatin1String("to")) ? QDate(2023, 12, 31) : QDate());
    }
    if (words.contains(QLatin1String("once"))) {
        filter.setReportAllSplits(false);
    }

    // What a walk over every stored transaction gives.
    QStringList expected;
    // Reads the private container directly, so that the expected list does not rest on the lookups
    // being tested.
    const auto *d = CorvaniStorageMgrPrivate::get(&store);
    for (auto it = d->transactions.begin(); it != d->transactions.end(); ++it) {
        for (uint n = filter.matchingSplitsCount(it.value()); n > 0; --n) {
            expected << it.value().id();
        }
    }
    QCOMPARE(idsOf(store.transactionList(filter)), expected);
    if (criteria == QLatin1String("noaccount")) {
        QVERIFY(expected.isEmpty());
    } else {
        // Without this, a row in which nothing matches would pass by comparing two empty lists.
        QVERIFY(!expected.isEmpty());
    }
}

// transactionCount for an account counts transactions, while transactionCountMap counts splits:
// giro has two transactions with three splits between them.
void CorvaniStorageMgrTransactionsTest::counts()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    transfer(store, QDate(2024, 1, 1), Equity, books.giro, CorvaniMoney(1));
    CorvaniTransaction b =
        transaction(QDate(2024, 1, 2), {split(books.giro, CorvaniMoney(3)), split(books.giro, CorvaniMoney(4)), split(books.food, CorvaniMoney(-7))});
    store.addTransaction(b);
    // A transaction without splits is accepted. It adds to the total of 3 but to no account's
    // count.
    CorvaniTransaction empty = transaction(QDate(2024, 1, 3), {});
    store.addTransaction(empty);
    store.commitTransaction();

    QCOMPARE(store.transactionCount(), 3u);
    QCOMPARE(store.transactionCount(books.giro), 2u);
    QCOMPARE(store.transactionCount(books.food), 1u);
    QCOMPARE(store.transactionCount(books.savings), 0u);
    // An unknown account counts as 0 and is no failure. The map has no entry at all for an account
    // without splits.
    QCOMPARE(store.transactionCount(QStringLiteral("nothing")), 0u);
    const QMap<QString, qulonglong> map = store.transactionCountMap();
    QCOMPARE(map.value(books.giro), qulonglong(3));
    QCOMPARE(map.value(books.food), qulonglong(1));
    QCOMPARE(map.value(Equity), qulonglong(1));
    QVERIFY(!map.contains(books.savings));
    QVERIFY(store.hasActiveSplits(books.food));
    QVERIFY(!store.hasActiveSplits(books.savings));
    QVERIFY(store.isDuplicateTransaction(b.id()));
    QVERIFY(!store.isDuplicateTransaction(QStringLiteral("T1")));
}

// A share split multiplies the shares held up to then. The balance of a stock account therefore
// depends on date order, and a change posted before the split cannot simply be added to the
// result.
void CorvaniStorageMgrTransactionsTest::stockAccountsReplay()
{
    Books books;
    CorvaniStorageMgr &store = *books;
    const QString stock = books.stock;
    auto shares = [&] {
        return money(store.balance(stock, QDate()));
    };
    store.startTransaction();
    CorvaniTransaction buy1 = transaction(QDate(2024, 1, 10), {split(stock, CorvaniMoney(10)), split(books.giro, CorvaniMoney(-100))});
    store.addTransaction(buy1);
    // With this action the shares are a factor and not an amount: 2 doubles what is held.
    CorvaniTransaction shareSplit = transaction(QDate(2024, 2, 10), {split(stock, CorvaniMoney(2), shareSplitAction())});
    store.addTransaction(shareSplit);
    CorvaniTransaction buy2 = transaction(QDate(2024, 3, 10), {split(stock, CorvaniMoney(10)), split(books.giro, CorvaniMoney(-100))});
    store.addTransaction(buy2);
    store.commitTransaction();
    // 10 bought, doubled to 20, and 10 more.
    QCOMPARE(shares(), QStringLiteral("30/1"));

    // Added later but posted before the share split: it is doubled too.
    store.startTransaction();
    CorvaniTransaction early = transaction(QDate(2024, 1, 20), {split(stock, CorvaniMoney(5)), split(books.giro, CorvaniMoney(-50))});
    store.addTransaction(early);
    // (10 + 5) * 2 + 10. Adding 5 to the former balance would give only 35.
    QCOMPARE(shares(), QStringLiteral("40/1"));

    // Moved across the share split, it is no longer doubled.
    early.setPostDate(QDate(2024, 3, 1));
    store.modifyTransaction(early);
    // 10 * 2 + 5 + 10.
    QCOMPARE(shares(), QStringLiteral("35/1"));

    // Without the share split.
    store.removeTransaction(shareSplit);
    // 10 + 5 + 10, with nothing multiplied any more.
    QCOMPARE(shares(), QStringLiteral("25/1"));
    store.rollbackTransaction();
    QCOMPARE(shares(), QStringLiteral("30/1"));

    // Removing the last and the first entries.
    store.startTransaction();
    store.removeTransaction(buy2);
    // Leaves 10 * 2. Once buy1 is gone as well, the share split multiplies 0 and the balance is 0.
    QCOMPARE(shares(), QStringLiteral("20/1"));
    store.removeTransaction(buy1);
    QCOMPARE(shares(), QStringLiteral("0/1"));
    store.rollbackTransaction();
    QCOMPARE(shares(), QStringLiteral("30/1"));
    // A balance at a date includes that day, so the share split of 10 February already counts.
    QCOMPARE(money(store.balance(stock, QDate(2024, 2, 10))), QStringLiteral("20/1"));
}

// The balance of a stock account is a replay and that of other accounts a sum, so both kinds are
// tried.
void CorvaniStorageMgrTransactionsTest::zeroShareSplitLeavesBalances_data()
{
    QTest::addColumn<bool>("stockAccount");
    QTest::newRow("checking account") << false;
    QTest::newRow("stock account") << true;
}

// Taken as a factor, 0 would wipe out the 12. It has to leave the balance alone however that is
// reached: by adding, modifying, removing or rebuilding.
void CorvaniStorageMgrTransactionsTest::zeroShareSplitLeavesBalances()
{
    QFETCH(bool, stockAccount);

    Books books;
    CorvaniStorageMgr &store = *books;
    const QString account = stockAccount ? books.stock : books.giro;
    auto balance = [&] {
        return money(store.balance(account, QDate()));
    };
    store.startTransaction();
    transfer(store, QDate(2024, 1, 1), Equity, account, CorvaniMoney(12));
    CorvaniTransaction zero = transaction(QDate(2024, 1, 2), {split(account, CorvaniMoney(), shareSplitAction())});
    store.addTransaction(zero);
    QCOMPARE(balance(), QStringLiteral("12/1"));
    QCOMPARE(money(store.balance(account, QDate(2024, 1, 2))), QStringLiteral("12/1"));

    zero.setMemo(QStringLiteral("changed"));
    store.modifyTransaction(zero);
    QCOMPARE(balance(), QStringLiteral("12/1"));

    store.removeTransaction(zero);
    QCOMPARE(balance(), QStringLiteral("12/1"));
    // The old object has an id by now and would be refused, so a new one without an id is assigned
    // first. It stays in a variable because addTransaction writes the id into its argument.
    store.addTransaction(zero = transaction(QDate(2024, 1, 3), {split(account, CorvaniMoney(), shareSplitAction())}));
    store.commitTransaction();

    // Works the balances out again from the stored transactions, the zero share split among them.
    // The result must agree with the balance kept up change by change.
    store.rebuildAccountBalances();
    QCOMPARE(balance(), QStringLiteral("12/1"));
}

// Runs 40 rounds of 10 changes from a fixed seed. ids mirrors the ids in the store, so that a
// change can pick an existing transaction.
void CorvaniStorageMgrTransactionsTest::ledgersFollowEveryChange()
{
    // Random changes, committed or rolled back; after each, what the store
    // answers from its ledgers must equal a walk over the stored
    // transactions.
    Books books;
    CorvaniStorageMgr &store = *books;
    const auto *d = CorvaniStorageMgrPrivate::get(&store);
    const QStringList accounts{books.giro, books.savings, books.stock, books.food};
    QRandomGenerator random(11);
    QStringList ids;

    auto check = [&](int round) {
        for (const QString &account : accounts) {
            // The null date at the end stands for no limit, so every transaction counts.
            for (const QDate &date : {QDate(2023, 3, 1), QDate(2023, 9, 30), QDate(2024, 12, 31), QDate()}) {
                CorvaniMoney expected;
                uint count = 0;
                // Goes through the transactions in date order. The multiplication below depends on
                // it, as a factor applies only to what was summed before.
                for (auto it = d->transactions.begin(); it != d->transactions.end(); ++it) {
                    const CorvaniTransaction &t = it.value();
                    bool counted = false;
                    for (const CorvaniSplit &s : t.splits()) {
                        if (s.accountId() != account) {
                            continue;
                        }
                        // Set before the date is looked at, because transactionCount is not
                        // limited by a date.
                        counted = true;
                        if (date.isValid() && t.postDate() > date) {
                            continue;
                        }
                        if (s.action() == shareSplitAction()) {
                            if (!s.shares().isZero()) {
                                expected *= s.shares();
                            }
                        } else {
                            expected += s.shares();
                        }
                    }
                    count += counted ? 1 : 0;
                }
                const QString where = QStringLiteral("round %1, %2 at %3").arg(QString::number(round), account, date.toString(Qt::ISODate));
                // A far date takes the place of the null one, so that this asks for a balance at a
                // date in every case. The stored balance is compared separately below.
                QVERIFY2(store.balance(account, date.isValid() ? date : QDate(9999, 1, 1)) == expected, qPrintable(where));
                if (!date.isValid()) {
                    // Share splits only go to the stock account, whose stored
                    // balance is the replay; the others add up.
                    QVERIFY2(store.balance(account, QDate()) == expected, qPrintable(where));
                    QCOMPARE(store.transactionCount(account), count);
                }
            }
        }
    };

    for (int round = 0; round < 40; ++round) {
        store.startTransaction();
        // Kept so that ids can follow the store back if the round is rolled back.
        const QStringList before = ids;
        for (int change = 0; change < 10; ++change) {
            const int what = random.bounded(10);
            const QDate date = QDate(2023, 1, 1).addDays(random.bounded(700));
            // Of the ten values, five add, three modify and two remove. While ids is empty only
            // adding is possible, as there is nothing to pick.
            if (what < 5 || ids.isEmpty()) {
                const QString a = accounts.at(random.bounded(accounts.size()));
                QList<CorvaniSplit> splits{split(a, CorvaniMoney(random.bounded(50) + 1)), split(Equity, CorvaniMoney(-1))};
                if (random.bounded(4) == 0) {
                    // Gives the factors 1/2, 3/2 and 5/2: fractions, none of them 0 or 1, so each
                    // changes any balance that is not zero.
                    splits = {split(books.stock, CorvaniMoney(int(random.bounded(3)), 1u) + CorvaniMoney(1, 2u), shareSplitAction())};
                }
                CorvaniTransaction t = transaction(date, splits);
                store.addTransaction(t);
                ids << t.id();
            } else if (what < 8) {
                CorvaniTransaction t = store.transaction(ids.at(random.bounded(ids.size())));
                t.setPostDate(date);
                // A share split keeps its factor and only moves in time. In the others the first
                // split gets 0 to 49 shares.
                if (!t.splits().isEmpty() && t.splits().first().action() != shareSplitAction()) {
                    t.splits()[0].setShares(CorvaniMoney(random.bounded(50)));
                }
                store.modifyTransaction(t);
            } else {
                const int index = random.bounded(ids.size());
                // takeAt drops the id from the list together with the transaction, so that it is
                // not picked again.
                store.removeTransaction(CorvaniTransaction(ids.takeAt(index)));
            }
        }
        if (random.bounded(3) == 0) {
            store.rollbackTransaction();
            ids = before;
        } else {
            store.commitTransaction();
        }
        check(round);
        // The check macros return only from the lambda they stand in, so the failure has to be
        // asked for here to end the test at the first bad round.
        if (QTest::currentTestFailed()) {
            return;
        }
    }

    // A load replaces the ledgers too.
    QMap<QString, CorvaniTransaction> all;
    for (auto it = d->transactions.begin(); it != d->transactions.end(); ++it) {
        // The copy is needed because the first load below empties the container it is taken from.
        all.insert(it.key().text(), it.value());
    }
    // Ledger entries left over from before would show in this count, or count twice after the
    // second load.
    store.loadTransactions({});
    QCOMPARE(store.transactionCount(books.giro), 0u);
    store.loadTransactions(all);
    check(-1);
}

// Sorted as text, the year 10000 would come before 2024 and 999 after it, so order and ranges have
// to come from the dates themselves.
void CorvaniStorageMgrTransactionsTest::yearsOutsideFourDigits()
{
    // The store does not take such years from the keys; dates decide.
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    // The amounts 1, 10 and 100 let a balance tell what it includes: 110 lacks only the
    // transaction of the year 10000.
    const CorvaniTransaction late = transfer(store, QDate(10000, 1, 1), Equity, books.giro, CorvaniMoney(1));
    const CorvaniTransaction early = transfer(store, QDate(999, 1, 1), Equity, books.giro, CorvaniMoney(10));
    const CorvaniTransaction normal = transfer(store, QDate(2024, 1, 1), Equity, books.giro, CorvaniMoney(100));
    store.commitTransaction();

    QCOMPARE(money(store.balance(books.giro, QDate(2000, 1, 1))), QStringLiteral("10/1"));
    QCOMPARE(money(store.balance(books.giro, QDate(2030, 1, 1))), QStringLiteral("110/1"));
    QCOMPARE(money(store.balance(books.giro, QDate(10001, 1, 1))), QStringLiteral("111/1"));

    CorvaniTransactionFilter filter;
    filter.addAccount(books.giro);
    // Takes in 2024 and the year 10000 but not 999.
    filter.setDateFilter(QDate(2000, 1, 1), QDate(20000, 1, 1));
    QCOMPARE(idsOf(store.transactionList(filter)).size(), 2);

    store.startTransaction();
    store.removeTransaction(late);
    store.removeTransaction(early);
    store.commitTransaction();
    QCOMPARE(money(store.balance(books.giro, QDate(2030, 1, 1))), QStringLiteral("100/1"));
    QCOMPARE(idsOf(store.transactionList(filter)), QStringList{normal.id()});
}

void CorvaniStorageMgrTransactionsTest::earliestAndLatestYears()
{
    // The first and the last year QDate holds: filed, listed in date order,
    // found, moved and removed like any other.
    const QDate earliest(std::numeric_limits<int>::min(), 1, 1);
    const QDate latest(std::numeric_limits<int>::max(), 12, 31);
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    // Added out of date order, with amounts of 1000, 100, 10 and 1 from the latest to the
    // earliest, so each digit of a balance stands for one transaction.
    const CorvaniTransaction last = transfer(store, latest, Equity, books.giro, CorvaniMoney(1000));
    const CorvaniTransaction normal = transfer(store, QDate(2024, 1, 1), Equity, books.giro, CorvaniMoney(100));
    // QDate has no year 0: the day after this one is 1 January of the year 1.
    const CorvaniTransaction beforeOne = transfer(store, QDate(-1, 12, 31), Equity, books.giro, CorvaniMoney(10));
    CorvaniTransaction first = transfer(store, earliest, Equity, books.giro, CorvaniMoney(1));
    store.commitTransaction();

    CorvaniTransactionFilter all;
    all.setReportAllSplits(false);
    QCOMPARE(idsOf(store.transactionList(all)), QStringList({first.id(), beforeOne.id(), normal.id(), last.id()}));
    QCOMPARE(store.transaction(first.id()), first);
    QCOMPARE(money(store.balance(books.giro, earliest)), QStringLiteral("1/1"));
    // 1 January of the year -1 comes before 31 December of that year, so only the earliest
    // transaction counts.
    QCOMPARE(money(store.balance(books.giro, QDate(-1, 1, 1))), QStringLiteral("1/1"));
    QCOMPARE(money(store.balance(books.giro, QDate(2024, 1, 1))), QStringLiteral("111/1"));
    QCOMPARE(money(store.balance(books.giro, latest)), QStringLiteral("1111/1"));

    CorvaniTransactionFilter early;
    early.addAccount(books.giro);
    // Ends on the day after beforeOne, so the two oldest transactions lie in the range and the one
    // of 2024 does not.
    early.setDateFilter(earliest, QDate(1, 1, 1));
    QCOMPARE(idsOf(store.transactionList(early)), QStringList({first.id(), beforeOne.id()}));

    store.startTransaction();
    // Moves the transaction from the front of the order to behind normal. With last removed too,
    // it becomes the final entry.
    first.setPostDate(QDate(2025, 1, 1));
    store.modifyTransaction(first);
    store.removeTransaction(last);
    store.commitTransaction();
    QCOMPARE(idsOf(store.transactionList(all)), QStringList({beforeOne.id(), normal.id(), first.id()}));
    QCOMPARE(idsOf(store.transactionList(early)), QStringList{beforeOne.id()});
    // 1 + 10 + 100: the moved transaction still counts, the removed 1000 does not.
    QCOMPARE(money(store.balance(books.giro, latest)), QStringLiteral("111/1"));
}

// A reversed range has to come out empty however else the filter narrows the search, so the other
// criteria vary.
void CorvaniStorageMgrTransactionsTest::reversedDateRangeMatchesNothing_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::newRow("no other criterion") << "";
    QTest::newRow("an account") << "account";
    QTest::newRow("a category") << "category";
    QTest::newRow("an account and a category") << "account category";
}

void CorvaniStorageMgrTransactionsTest::reversedDateRangeMatchesNothing()
{
    // A range that ends before it starts, with transactions stored between
    // its two dates and on them.
    QFETCH(QString, criterion);
    Books books;
    CorvaniStorageMgr &store = *books;
    store.startTransaction();
    // Gives 40 dates, three days apart, from 15 January to 11 May. Those between 1 February and 1
    // April run from 2 February (day 18) to 30 March (day 75).
    for (int day = 0; day < 120; day += 3) {
        const QDate date = QDate(2024, 1, 15).addDays(day);
        // Both transactions touch giro and the second also food, so the criteria of every row find
        // something once the range is the right way round.
        transfer(store, date, books.salary, books.giro, CorvaniMoney(day + 1));
        transfer(store, date, books.giro, books.food, CorvaniMoney(day + 2));
    }
    store.commitTransaction();

    CorvaniTransactionFilter filter;
    if (criterion.contains(QLatin1String("account"))) {
        filter.addAccount(books.giro);
    }
    if (criterion.contains(QLatin1String("category"))) {
        filter.addCategory(books.food);
    }
    // No date is both after 1 April and before 1 February. The filter accepts the range, and the
    // result is an empty list instead of a failure.
    filter.setDateFilter(QDate(2024, 4, 1), QDate(2024, 2, 1));

    QVERIFY(store.transactionList(filter).isEmpty());
    QList<QPair<CorvaniTransaction, CorvaniSplit>> pairs;
    store.transactionList(pairs, filter);
    QVERIFY(pairs.isEmpty());
    QVERIFY(CorvaniFile::instance()->transactionList(filter).isEmpty());

    // The same range the right way round finds what lies within it.
    filter.setDateFilter(QDate(2024, 2, 1), QDate(2024, 4, 1));
    // Shows that the empty results above came from the order of the dates and not from criteria
    // that match nothing.
    QVERIFY(!store.transactionList(filter).isEmpty());
}

QTEST_GUILESS_MAIN(CorvaniStorageMgrTransactionsTest)

#include "corvanistoragemgrtransactionstest.moc"
