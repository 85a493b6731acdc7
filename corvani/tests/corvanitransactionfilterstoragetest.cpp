// Transaction filter: the matching steps that look records up through the
// engine (accounts and categories told apart, the extended split tests, the
// text search through account, payee and tag names, split types), against a
// store attached to the engine.

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanipayee.h"
#include "corvanisecurity.h"
#include "corvanisplit.h"
#include "corvanistoragemgr.h"
#include "corvanitag.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"

#include <QTest>

#include <functional>

using Filter = CorvaniTransactionFilter;
using AccountType = eCorvani::Account::Type;
using SplitState = eCorvani::Split::State;
using Type = eCorvani::TransactionFilter::Type;
using State = eCorvani::TransactionFilter::State;
using Validity = eCorvani::TransactionFilter::Validity;

namespace
{
/*
    A store with two asset accounts, an income and an expense category, two
    payees and two tags, attached to the engine for the lifetime of the
    object unless asked not to be. Two stores get the same ids.
*/
class Store
{
public:
    // Fills a new storage within one storage transaction and attaches it only after the commit, so
    // the engine gets a finished data set. With false the records exist beside whatever the engine
    // holds, and are reached through storage() alone.
    explicit Store(bool attached = true)
        : m_storage(new CorvaniStorageMgr)
        , m_attached(attached)
    {
        m_storage->startTransaction();
        m_storage->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 100, 100, 4));
        m_storage->setValue(QStringLiteral("zvk-baseCurrency"), QStringLiteral("EUR"));
        // The order of the calls that add records must stay the same for each store, because
        // storeRunReadsItsOwnRecords() relies on two stores giving the same ids to the same
        // records.
        checking = addAccount(QStringLiteral("AStd::Asset"), AccountType::Checking, QStringLiteral("Giro"));
        savings = addAccount(QStringLiteral("AStd::Asset"), AccountType::Savings, QStringLiteral("Savings"));
        salary = addAccount(QStringLiteral("AStd::Income"), AccountType::Income, QStringLiteral("Salary"));
        groceries = addAccount(QStringLiteral("AStd::Expense"), AccountType::Expense, QStringLiteral("Groceries"));
        CorvaniPayee employer;
        employer.setName(QStringLiteral("Acme Corp"));
        m_storage->addPayee(employer);
        // The id is read after addPayee(), which assigns it to the object passed in; before that
        // call the payee has none. The tags below work the same way.
        payee = employer.id();
        CorvaniPayee shop;
        shop.setName(QStringLiteral("Corner Shop"));
        m_storage->addPayee(shop);
        otherPayee = shop.id();
        CorvaniTag holiday;
        holiday.setName(QStringLiteral("Holiday"));
        m_storage->addTag(holiday);
        tag = holiday.id();
        CorvaniTag work;
        work.setName(QStringLiteral("Work"));
        m_storage->addTag(work);
        otherTag = work.id();
        m_storage->commitTransaction();
        if (m_attached)
            CorvaniFile::instance()->attachStorage(m_storage);
    }

    ~Store()
    {
        // Detached before the storage is deleted, so the engine is not left with a pointer to a
        // destroyed object. A store that was never attached skips this step.
        if (m_attached)
            CorvaniFile::instance()->detachStorage(m_storage);
        // The storage belongs to this object throughout; attaching it does not hand it over to the
        // engine.
        delete m_storage;
    }

    CorvaniStorageMgr &storage() const
    {
        return *m_storage;
    }

    // A copy would hold the same pointer, and the storage would be detached and deleted twice.
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    QString checking;
    QString savings;
    QString salary;
    QString groceries;
    QString payee;
    QString otherPayee;
    QString tag;
    QString otherTag;

private:
    // Creates an account in EUR below the given parent and returns its new id. The parent ids used
    // above are the standard account groups that the storage already holds.
    QString addAccount(const QString &parentId, AccountType type, const QString &name)
    {
        CorvaniAccount parent = m_storage->account(parentId);
        CorvaniAccount account;
        account.setAccountType(type);
        account.setName(name);
        account.setCurrencyId(QStringLiteral("EUR"));
        m_storage->addAccount(account);
        // The call before this one stores the account and gives it its id; this overload then
        // places it below its parent, so the two cannot be swapped.
        m_storage->addAccount(parent, account);
        return account.id();
    }

    CorvaniStorageMgr *m_storage;
    // Kept for the destructor, which has to undo exactly what the constructor did.
    bool m_attached;
};

// Describes one split for transaction(). The tests fill it by position, so the order of the
// members matters: {s.checking, -10, s.payee} sets account, value and payee, and the rest keep
// their defaults.
struct Leg {
    QString account;
    // Whole currency units, used for the shares and the value alike; text() sets a fractional
    // amount on the finished split instead.
    int value;
    QString payee = QString();
    QList<QString> tags = {};
    QString number = QString();
    QString memo = QString();
    SplitState flag = SplitState::NotReconciled;
};

// Builds a transaction in memory, with its splits in the order of the legs, which the tests on the
// first split and on result order depend on. Nothing is stored and the legs need not balance. An
// empty id is passed when the transaction is to be added to a storage.
CorvaniTransaction transaction(const QList<Leg> &legs, const QString &id = QStringLiteral("T000000000000000001"))
{
    CorvaniTransaction t(id);
    t.setPostDate(QDate(2024, 5, 15));
    t.setCommodity(QStringLiteral("EUR"));
    for (const Leg &leg : legs) {
        CorvaniSplit split;
        split.setAccountId(leg.account);
        split.setShares(CorvaniMoney(leg.value));
        split.setValue(CorvaniMoney(leg.value));
        split.setPayeeId(leg.payee);
        split.setTagIdList(leg.tags);
        split.setNumber(leg.number);
        split.setMemo(leg.memo);
        split.setReconcileFlag(leg.flag);
        t.addSplit(split);
    }
    return t;
}

// Keeps order and duplicates, so comparing the result with a list also checks in which order the
// splits were returned.
QStringList accountsOf(const QVector<CorvaniSplit> &splits)
{
    QStringList ids;
    for (const CorvaniSplit &split : splits)
        ids << split.accountId();
    return ids;
}

// Runs the code and returns the text of the CorvaniException it throws, or a marker that no
// expected message equals, so a missing exception shows up as a readable difference. Exceptions of
// other types are not caught here.
QString thrown(const std::function<void()> &code)
{
    try {
        code();
    } catch (const CorvaniException &e) {
        // The text ends with a source position. For "Unknown payee 'P999999' dir/file.cpp:12" the
        // last colon is found first, then the last blank before it, and cutting there leaves
        // "Unknown payee 'P999999'". A blank inside the path would put the cut in the wrong place.
        const QString text = QString::fromUtf8(e.what());
        // Drop the location: the blank before the source path.
        return text.left(text.lastIndexOf(QLatin1Char(' '), text.lastIndexOf(QLatin1Char(':'))));
    }
    return QStringLiteral("<nothing thrown>");
}
}

// Runs each test against a fresh Store attached to the engine, since a filter used on its own
// looks up accounts, payees and tags through CorvaniFile::instance(). The transactions are built
// in memory and passed straight to the filter; only storeRunReadsItsOwnRecords() stores one.
class CorvaniTransactionFilterStorageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void accountsAndCategories();
    void emptyCategorySet();
    void filterFromAccountId();
    void payees();
    void tags();
    void numbers();
    void text_data();
    void text();
    void transactionIdAsPattern();
    void types();
    void states();
    void validity();
    void categorySplitsWithoutTheirOwnTests();
    void combined();
    void unknownRecordsThrow();
    void storeRunReadsItsOwnRecords();

private:
    // Owned by this class and valid from init() to cleanup(). A test may delete the store early if
    // it also sets the pointer to null.
    Store *m_store = nullptr;
};

void CorvaniTransactionFilterStorageTest::init()
{
    // Qt Test calls init() before each test and before each row of a data table, so no test sees
    // records changed by another.
    m_store = new Store;
}

void CorvaniTransactionFilterStorageTest::cleanup()
{
    // Does nothing when storeRunReadsItsOwnRecords() has already deleted the store and left a null
    // pointer.
    delete m_store;
    m_store = nullptr;
}

void CorvaniTransactionFilterStorageTest::accountsAndCategories()
{
    const Store &s = *m_store;
    const CorvaniTransaction salaryIn = transaction({{s.salary, -100}, {s.checking, 100}});
    const CorvaniTransaction toSavings = transaction({{s.savings, -100}, {s.salary, 100}});

    // Categories told apart: only the account's own split is returned.
    Filter accounts;
    // No category criterion is set, so the Salary split of the same transaction is neither
    // required nor returned.
    accounts.addAccount(s.checking);
    QCOMPARE(accountsOf(accounts.matchingSplits(salaryIn)), QStringList{s.checking});
    QCOMPARE(accounts.matchingSplitsCount(salaryIn), 1u);

    Filter both;
    both.addAccount(s.checking);
    both.addCategory(s.salary);
    // Both criteria must be met within the transaction. Here the Salary split meets one and the
    // checking split the other, and both come back in transaction order.
    QCOMPARE(accountsOf(both.matchingSplits(salaryIn)), (QStringList{s.salary, s.checking}));
    // The category is present but there is no checking split, so not even the Salary split is
    // returned.
    QVERIFY(both.matchingSplits(toSavings).isEmpty());
    QCOMPARE(both.matchingSplitsCount(toSavings), 0u);

    // Categories not told apart: a category is just another account.
    Filter plain;
    // With this off, a category id may be given to addAccount() and selects its split like an
    // ordinary account would.
    plain.setConsiderCategory(false);
    plain.addAccount(s.salary);
    QCOMPARE(accountsOf(plain.matchingSplits(salaryIn)), QStringList{s.salary});
}

void CorvaniTransactionFilterStorageTest::emptyCategorySet()
{
    const Store &s = *m_store;
    Filter filter;
    // A null id switches the category criterion on without putting anything into its set. A
    // transaction with a category split is then rejected, while a lone checking split passes.
    filter.addCategory(QString());
    QVERIFY(!filter.match(transaction({{s.salary, -100}, {s.checking, 100}})));
    QCOMPARE(filter.matchingSplitsCount(transaction({{s.checking, 100}})), 1u);
    // A transfer has no category split to match.
    QVERIFY(!filter.match(transaction({{s.savings, -100}, {s.checking, 100}})));
}

void CorvaniTransactionFilterStorageTest::filterFromAccountId()
{
    const Store &s = *m_store;
    // The account id alone sets up a filter that reports one split per transaction. The checking
    // split comes second here and is the one that matches, yet the groceries split is returned, so
    // a caller must not take the result for a split of the given account.
    Filter filter(s.checking);
    const CorvaniTransaction t = transaction({{s.groceries, 30}, {s.checking, -30}});
    // One split, the first, whichever split matched.
    QCOMPARE(accountsOf(filter.matchingSplits(t)), QStringList{s.groceries});
    QCOMPARE(filter.matchingSplitsCount(t), 1u);
    QVERIFY(!filter.match(transaction({{s.groceries, 30}, {s.savings, -30}})));
}

void CorvaniTransactionFilterStorageTest::payees()
{
    const Store &s = *m_store;
    const CorvaniTransaction t = transaction({{s.checking, -10, s.payee}, {s.savings, 10}});

    Filter withoutPayee;
    // An empty payee set selects the splits that have no payee. The checking split has one and the
    // savings split has none, so only savings is left.
    withoutPayee.addPayee(QString());
    QCOMPARE(accountsOf(withoutPayee.matchingSplits(t)), QStringList{s.savings});

    Filter withPayee;
    withPayee.addPayee(s.payee);
    QCOMPARE(accountsOf(withPayee.matchingSplits(t)), QStringList{s.checking});

    Filter otherPayee;
    // The payee test is done per split: the first split has another payee and the second has none,
    // so neither passes.
    otherPayee.addPayee(s.otherPayee);
    QVERIFY(!otherPayee.match(t));
}

void CorvaniTransactionFilterStorageTest::tags()
{
    const Store &s = *m_store;
    const CorvaniTransaction t = transaction({{s.checking, -10, QString(), {s.otherTag, s.tag}}, {s.savings, 10}});

    Filter withoutTags;
    // As with payees, an empty set selects the splits that carry no tag.
    withoutTags.addTag(QString());
    QCOMPARE(accountsOf(withoutTags.matchingSplits(t)), QStringList{s.savings});

    Filter anyTag;
    // One common tag is enough, wherever it stands: the split lists otherTag first and the wanted
    // tag second.
    anyTag.addTag(s.tag);
    QCOMPARE(accountsOf(anyTag.matchingSplits(t)), QStringList{s.checking});
}

void CorvaniTransactionFilterStorageTest::numbers()
{
    const Store &s = *m_store;
    const CorvaniTransaction t = transaction({{s.checking, -1, QString(), {}, QStringLiteral("10")},
                                              {s.checking, -1, QString(), {}, QString()},
                                              {s.checking, -1, QString(), {}, QStringLiteral("9")},
                                              {s.savings, 3, QString(), {}, QStringLiteral("95")}});
    // Text order: "10" and "" lie before "9".
    Filter from9;
    // The upper end is open. "9" and "95" are not below "9", which leaves two splits, although 10
    // would be in range as a number.
    from9.setNumberFilter(QStringLiteral("9"), QString());
    QCOMPARE(from9.matchingSplits(t).size(), 2);
    QCOMPARE(from9.matchingSplits(t).first().number(), QStringLiteral("9"));

    Filter upTo5;
    // The lower end is open, so the split with an empty number passes together with "10"; "9" and
    // "95" sort after "5".
    upTo5.setNumberFilter(QString(), QStringLiteral("5"));
    QCOMPARE(upTo5.matchingSplits(t).size(), 2);
}

void CorvaniTransactionFilterStorageTest::text_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("matches");

    // The split: memo "Weekly shop", 1,234.50 shares and value, number
    // "C-17", account "Giro", payee "Corner Shop", tags "Work", "Holiday".
    QTest::newRow("memo") << QStringLiteral("Weekly") << false << true;
    // The pattern is a regular expression, hence the escaped dot. The amount is searched in its
    // formatted form, with the thousands separator.
    QTest::newRow("formatted amount") << QStringLiteral("1,234\\.50") << false << true;
    QTest::newRow("number") << QStringLiteral("C-17") << false << true;
    // The anchors fit only if the account name is searched by itself and not as part of one text
    // joined from several fields.
    QTest::newRow("account name") << QStringLiteral("^Giro$") << false << true;
    QTest::newRow("payee name") << QStringLiteral("Corner") << false << true;
    // Holiday is the second tag of the split, so the search may not stop after the first one.
    QTest::newRow("second tag") << QStringLiteral("Holi") << false << true;
    QTest::newRow("nowhere") << QStringLiteral("Lottery") << false << false;
    // Inversion turns the result of the whole search round: a hit in one field is enough to reject
    // the split, and only a miss in all fields lets it pass.
    QTest::newRow("inverted hit") << QStringLiteral("Weekly") << true << false;
    QTest::newRow("inverted miss") << QStringLiteral("Lottery") << true << true;
}

void CorvaniTransactionFilterStorageTest::text()
{
    QFETCH(QString, pattern);
    QFETCH(bool, invert);
    QFETCH(bool, matches);

    const Store &s = *m_store;
    // The value is 0 for now, because a leg takes whole units only; the real amount follows below.
    Leg leg{s.checking, 0, s.otherPayee, {s.otherTag, s.tag}, QStringLiteral("C-17"), QStringLiteral("Weekly shop")};
    CorvaniTransaction t = transaction({leg});
    CorvaniSplit split = t.splits().first();
    // 123450 over 100 is 1,234.50, the amount the data table searches for.
    split.setShares(CorvaniMoney(123450, 100));
    split.setValue(CorvaniMoney(123450, 100));
    // The split is a copy, so the change has to be written back for match(t) to see the same
    // amount as the two calls on the split.
    t.modifySplit(split);

    Filter filter;
    filter.setTextFilter(QRegExp(pattern), invert);
    // The three calls must agree: here the account is handed in, match(split) has to find it
    // through the engine, and match(t) reaches the split by way of its transaction.
    QCOMPARE(filter.matchText(split, CorvaniFile::instance()->account(s.checking)), matches);
    QCOMPARE(filter.match(split), matches);
    QCOMPARE(filter.match(t), matches);
}

void CorvaniTransactionFilterStorageTest::transactionIdAsPattern()
{
    const Store &s = *m_store;
    const QString id = QStringLiteral("T000000000000000042");
    const CorvaniTransaction t = transaction({{s.checking, -5}, {s.savings, 5}}, id);
    Filter filter;
    filter.setTextFilter(QRegExp(id));
    // None of the split fields contains the id, so the hit comes from the transaction itself and
    // lets both splits through.
    QCOMPARE(filter.matchingSplitsCount(t), 2u);
    // Compared whole, not searched.
    filter.setTextFilter(QRegExp(QStringLiteral("T0000")));
    QVERIFY(!filter.match(t));
}

void CorvaniTransactionFilterStorageTest::types()
{
    const Store &s = *m_store;
    const CorvaniTransaction transfer = transaction({{s.checking, -5}, {s.savings, 5}});
    const CorvaniTransaction purchase = transaction({{s.checking, -5}, {s.groceries, 5}});

    Filter transfers;
    transfers.addType(int(Type::Transfers));
    // Both accounts are asset accounts, so each side of the transaction counts as a transfer. The
    // purchase has a category on its other side and does not.
    QCOMPARE(transfers.matchingSplitsCount(transfer), 2u);
    QVERIFY(!transfers.match(purchase));
    QCOMPARE(transfers.splitType(transfer, transfer.splits().first(), CorvaniFile::instance()->account(s.checking)), int(Type::Transfers));

    // From here on the sign decides: the split of -5 becomes a payment and the one of 5 a deposit,
    // so no transfer is left to match.
    transfers.setTreatTransfersAsIncomeExpense(true);
    QVERIFY(!transfers.match(transfer));

    Filter payments;
    payments.addType(int(Type::Payments));
    // Only the checking split of -5 is a payment; the groceries split is a category split and is
    // not returned.
    QCOMPARE(accountsOf(payments.matchingSplits(purchase)), QStringList{s.checking});
    payments.setTreatTransfersAsIncomeExpense(true);
    // The same transfer now gives its negative side as a payment, and the savings split of 5 is
    // left out as a deposit.
    QCOMPARE(accountsOf(payments.matchingSplits(transfer)), QStringList{s.checking});
}

void CorvaniTransactionFilterStorageTest::states()
{
    const Store &s = *m_store;
    Leg unknown{s.checking, -5};
    // The unknown flag counts as not reconciled, which the first filter below relies on.
    unknown.flag = SplitState::Unknown;
    Leg cleared{s.savings, 5};
    cleared.flag = SplitState::Cleared;
    const CorvaniTransaction t = transaction({unknown, cleared});

    Filter notReconciled;
    notReconciled.addState(int(State::NotReconciled));
    // The state is tested split by split, so one transaction can give a different split to each of
    // the two filters.
    QCOMPARE(accountsOf(notReconciled.matchingSplits(t)), QStringList{s.checking});
    Filter clearedOnly;
    clearedOnly.addState(int(State::Cleared));
    QCOMPARE(accountsOf(clearedOnly.matchingSplits(t)), QStringList{s.savings});
}

void CorvaniTransactionFilterStorageTest::validity()
{
    const Store &s = *m_store;
    const CorvaniTransaction balanced = transaction({{s.checking, -5}, {s.savings, 5}});
    // The values add up to -1 instead of 0, which makes the transaction invalid.
    const CorvaniTransaction unbalanced = transaction({{s.checking, -5}, {s.savings, 4}});

    Filter valid;
    valid.addValidity(int(Validity::Valid));
    // Validity belongs to the transaction as a whole, so the filter returns both splits or none.
    QCOMPARE(valid.matchingSplitsCount(balanced), 2u);
    QVERIFY(!valid.match(unbalanced));

    Filter invalid;
    invalid.addValidity(int(Validity::Invalid));
    QVERIFY(!invalid.match(balanced));
    QCOMPARE(invalid.matchingSplitsCount(unbalanced), 2u);
}

void CorvaniTransactionFilterStorageTest::categorySplitsWithoutTheirOwnTests()
{
    const Store &s = *m_store;
    const CorvaniTransaction t = transaction({{s.checking, -5, s.payee}, {s.groceries, 5, s.payee}});

    Filter filter;
    filter.addPayee(s.payee);
    // Both splits have the wanted payee, but by default the category split is left out of the
    // result.
    QCOMPARE(accountsOf(filter.matchingSplits(t)), QStringList{s.checking});
    // Now the category split is put through the payee test like any other split, passes it and is
    // added in transaction order.
    filter.setConsiderCategorySplits(true);
    QCOMPARE(accountsOf(filter.matchingSplits(t)), (QStringList{s.checking, s.groceries}));

    // The amount and text tests still apply to category splits.
    Filter amount;
    // The bounds are compared without sign, so 5 to 5 takes in -5 as well. Category splits are not
    // switched on in this filter, and the groceries split is returned all the same.
    amount.setAmountFilter(CorvaniMoney(5), CorvaniMoney(5));
    QCOMPARE(amount.matchingSplitsCount(t), 2u);
}

void CorvaniTransactionFilterStorageTest::combined()
{
    const Store &s = *m_store;
    const CorvaniTransaction shopping =
        transaction({{s.checking, -40, s.otherPayee, {}, QString(), QStringLiteral("Weekly shop")}, {s.groceries, 40, s.otherPayee}});
    const CorvaniTransaction bigShopping =
        transaction({{s.checking, -400, s.otherPayee, {}, QString(), QStringLiteral("Weekly shop")}, {s.groceries, 400, s.otherPayee}});
    const CorvaniTransaction wages = transaction({{s.checking, 900, s.payee, {}, QString(), QStringLiteral("Wages")}, {s.salary, -900}});

    Filter filter;
    filter.addAccount(s.checking);
    filter.addPayee(s.otherPayee);
    // Found in the memo "Weekly shop" and, because case is ignored, in the payee name "Corner
    // Shop" too.
    filter.setTextFilter(QRegExp(QStringLiteral("shop"), Qt::CaseInsensitive));
    // The purchase of 40 lies between 10 and 100. The one of 400 differs from it only in the
    // amount, so the amount alone rejects it, while the wages already fail on the payee.
    filter.setAmountFilter(CorvaniMoney(10), CorvaniMoney(100));
    QCOMPARE(accountsOf(filter.matchingSplits(shopping)), QStringList{s.checking});
    QVERIFY(!filter.match(bigShopping));
    QVERIFY(!filter.match(wages));

    // A single split is asked for now, but the criteria still have to hold before it is reported.
    filter.setReportAllSplits(false);
    QCOMPARE(filter.matchingSplitsCount(shopping), 1u);
    QVERIFY(!filter.match(bigShopping));

    // The account that matched need not be the split that passed.
    Filter categoryText;
    categoryText.addAccount(s.checking);
    categoryText.addCategory(s.groceries);
    categoryText.setConsiderCategorySplits(true);
    // The checking split meets the account criterion, but only the other split has "Groceries" in
    // a field, namely its account name. That split passes and is returned alone.
    categoryText.setTextFilter(QRegExp(QStringLiteral("Groceries")));
    QCOMPARE(accountsOf(categoryText.matchingSplits(shopping)), QStringList{s.groceries});
}

void CorvaniTransactionFilterStorageTest::unknownRecordsThrow()
{
    const Store &s = *m_store;
    // The second account exists in no store. The filter has to look it up to tell an account from
    // a category, although the first split already has the wanted account.
    const CorvaniTransaction strayAccount = transaction({{s.checking, -5}, {QStringLiteral("A999999"), 5}});
    Filter accounts;
    accounts.addAccount(s.checking);
    QCOMPARE(thrown([&] {
                 accounts.match(strayAccount);
             }),
             QStringLiteral("Unknown account id 'A999999'"));

    const CorvaniTransaction strayPayee = transaction({{s.checking, -5, QStringLiteral("P999999")}});
    Filter text;
    // The pattern is in neither the memo nor the account name, so the search goes on to the payee
    // and the failed lookup throws.
    text.setTextFilter(QRegExp(QStringLiteral("nowhere")));
    QCOMPARE(thrown([&] {
                 text.match(strayPayee);
             }),
             QStringLiteral("Unknown payee 'P999999'"));

    // A hit before the payee's name needs no payee.
    text.setTextFilter(QRegExp(QStringLiteral("Giro")));
    // "Giro" is the account's name, which is searched before the payee is looked up.
    QVERIFY(text.match(strayPayee));
}

void CorvaniTransactionFilterStorageTest::storeRunReadsItsOwnRecords()
{
    // A second data set beside the engine's, with the same ids and other
    // names.
    Store other(false);
    CorvaniStorageMgr &store = other.storage();
    store.startTransaction();
    // The storage hands out a copy, so the new name takes effect only through modifyAccount(). The
    // payee below is changed in the same two steps.
    CorvaniAccount renamed = store.account(other.checking);
    renamed.setName(QStringLiteral("Daily"));
    store.modifyAccount(renamed);
    CorvaniPayee payee = store.payee(other.otherPayee);
    payee.setName(QStringLiteral("Bakery"));
    store.modifyPayee(payee);
    // The transaction has an empty id because the storage assigns one when it is added.
    CorvaniTransaction bought = transaction({{other.checking, -5, other.otherPayee}, {other.groceries, 5}}, QString());
    store.addTransaction(bought);
    store.commitTransaction();

    Filter byAccountName;
    byAccountName.addAccount(other.checking);
    byAccountName.setTextFilter(QRegExp(QStringLiteral("^Daily$")));
    Filter byPayeeName;
    byPayeeName.setTextFilter(QRegExp(QStringLiteral("Bakery")));
    for (Filter *filter : {&byAccountName, &byPayeeName}) {
        // The store holds one transaction, and each filter finds it by a name that exists in this
        // store only, so the lookups of this run must go to the store and not to the engine.
        QCOMPARE(store.transactionList(*filter).size(), 1);
        // On its own the filter reads the engine's data set, where the names
        // differ.
        QVERIFY(!filter->match(bought));
    }

    // Nor does the store's own run need the engine to hold a data set.
    delete m_store;
    // The pointer must be null before cleanup() runs, which would otherwise delete the store a
    // second time.
    m_store = nullptr;
    QCOMPARE(store.transactionList(byAccountName).size(), 1);
    // The run just before succeeded with the same filter, so this exception also shows that the
    // filter goes back to the engine once the store's run is over.
    QCOMPARE(thrown([&] {
                 byAccountName.match(bought);
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
}

QTEST_GUILESS_MAIN(CorvaniTransactionFilterStorageTest)

#include "corvanitransactionfilterstoragetest.moc"
