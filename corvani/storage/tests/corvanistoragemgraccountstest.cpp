/*
 * Exercises the account and institution side of CorvaniStorageMgr: lookups, linking, moving,
 * removing, balances and the index by currency. Each test builds a store of its own, usually
 * filled by Tree, and changes it between startTransaction() and a commit or rollback. Refusals are
 * checked through failure(), which hands back the exception's message as text, so the wording is
 * part of what is tested. Tests fetch records, alter these copies and pass them back, then read
 * the store again to see what was really kept. The current date is pinned around each run.
 */
#include "corvanistoragemgr.h"

#include "corvaniaccount.h"
#include "corvaniinstitution.h"
#include "corvanisecurity.h"
#include "corvanitoday_p.h"
#include "corvanitransaction.h"

#include "storagetestutils.h"

#include <QTest>

using namespace StorageTest;
using Type = eCorvani::Account::Type;
// Lets QtTest carry the enum in the data table of modifyAccount(). The macro specializes a Qt
// template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(eCorvani::Account::Type)

namespace
{
// Used for the pinned clock, and as the posting and modification date where a test needs just some
// date.
const QDate Today(2024, 3, 15);
const QString Asset = QStringLiteral("AStd::Asset");
const QString Equity = QStringLiteral("AStd::Equity");
const QString Expense = QStringLiteral("AStd::Expense");

// Asset
//   Giro (Checking)
//   Depot (Investment)
//     Shares (Stock)
//   Savings (Savings)
//     Sub (Savings)
struct Tree {
    // The tree is built and committed in a transaction of its own, so a later rollback in a test
    // returns to this tree and not to an empty store. Parents are added before their children
    // because addAccount() takes the parent's id. The order also matters to the tests: ids rise in
    // the order of creation, and several expected lists rely on that.
    explicit Tree(CorvaniStorageMgr &store)
    {
        store.startTransaction();
        // The 5 is the fraction that a cash account in EUR ends up with, the 100 that of a
        // checking account; fractionFilledIn() depends on both.
        store.addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("€"), 5, 100, 4));
        // Giro is the one account of the tree with a currency. The others are later expected under
        // the empty currency id.
        giro = addAccount(store, QStringLiteral("Giro"), Type::Checking, Asset, QStringLiteral("EUR")).id();
        depot = addAccount(store, QStringLiteral("Depot"), Type::Investment, Asset).id();
        shares = addAccount(store, QStringLiteral("Shares"), Type::Stock, depot).id();
        savings = addAccount(store, QStringLiteral("Savings"), Type::Savings, Asset).id();
        sub = addAccount(store, QStringLiteral("Sub"), Type::Savings, savings).id();
        store.commitTransaction();
    }
    // Only ids are kept, so a test has to fetch the current record from the store and can't work
    // on a stale one by accident.
    QString giro, depot, shares, savings, sub;
};

// Comparing the text keeps the check exact and makes a failed QCOMPARE print readable values.
// Whole amounts come out with their denominator, so 7 is "7/1".
QString money(const CorvaniMoney &amount)
{
    return amount.toString();
}
}

class CorvaniStorageMgrAccountsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lookups();
    void fractionFilledIn();
    void accountByName();
    void addAndLink();
    void linkRefusesCycles_data();
    void linkRefusesCycles();
    void modifyAccount_data();
    void modifyAccount();
    void reparent();
    void reparentRefusals_data();
    void reparentRefusals();
    void removeMovesChildrenUp();
    void removeRefusals_data();
    void removeRefusals();
    void institutions();
    void datedBalanceAcrossShareSplit();
    void totalBalance();
    void totalBalanceStopsAtLoadedCycles();
    void rebuildBalances();
    void accountsByCurrency();

private:
    // A pointer, because the object has to be created in init() and destroyed in cleanup() rather
    // than live as long as the test class.
    Corvani::ScopedToday *m_today = nullptr;
};

void CorvaniStorageMgrAccountsTest::init()
{
    // QtTest calls init() before each test function and each data row, and cleanup() after it,
    // also when the test failed. The pinned date therefore never outlasts one run.
    m_today = new Corvani::ScopedToday(Today);
}

void CorvaniStorageMgrAccountsTest::cleanup()
{
    delete m_today;
    m_today = nullptr;
}

void CorvaniStorageMgrAccountsTest::lookups()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    QCOMPARE(store.account(tree.giro).name(), QStringLiteral("Giro"));
    QCOMPARE(failure([&] {
                 store.account(QStringLiteral("A999999"));
             }),
             QStringLiteral("Unknown account id 'A999999'"));
    // An empty id is refused like an unknown one. accountByName() differs: it answers an empty
    // name with an empty account.
    QCOMPARE(failure([&] {
                 store.account(QString());
             }),
             QStringLiteral("Unknown account id ''"));
    QCOMPARE(failure([&] {
                 store.balance(QStringLiteral("X"), QDate());
             }),
             QStringLiteral("Unknown account id 'X'"));
    // Five standard accounts plus the five of the tree.
    QCOMPARE(store.accountCount(), 10u);

    // Appended, in id order, without the standard accounts.
    QList<CorvaniAccount> list{CorvaniAccount(QStringLiteral("first")), CorvaniAccount(QStringLiteral("second"))};
    store.accountList(list);
    QStringList ids;
    for (const CorvaniAccount &a : qAsConst(list)) {
        ids << a.id();
    }
    // The two records put in beforehand must still lead the list, which shows that accountList()
    // adds to what it is given and doesn't clear it.
    QCOMPARE(ids, QStringList({QStringLiteral("first"), QStringLiteral("second"), tree.giro, tree.depot, tree.shares, tree.savings, tree.sub}));
}

void CorvaniStorageMgrAccountsTest::fractionFilledIn()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    const QString cash = addAccount(store, QStringLiteral("Wallet"), Type::Cash, Asset, QStringLiteral("EUR")).id();
    CorvaniAccount fixed = store.account(tree.savings);
    fixed.setCurrencyId(QStringLiteral("EUR"));
    // Called for its side effect: it sets the fraction in the record. Both fractions of this
    // security are 1000, so the result doesn't hinge on the account type, and it differs from the
    // 100 that EUR would give a savings account.
    fixed.fraction(CorvaniSecurity(QStringLiteral("X"), QStringLiteral("X"), QString(), 1000, 1000, 4));
    store.modifyAccount(fixed);
    store.commitTransaction();

    // account() fills in a missing fraction from the currency, by account type: 100 for checking
    // and 5 for cash. A fraction already set, here 1000, wins over the currency.
    QCOMPARE(store.account(tree.giro).fraction(), 100);
    QCOMPARE(store.account(cash).fraction(), 5);
    QCOMPARE(store.account(tree.savings).fraction(), 1000);
    // The stored record keeps "not set".
    QCOMPARE(store.accountByName(QStringLiteral("Giro")).fraction(), -1);
}

void CorvaniStorageMgrAccountsTest::accountByName()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    // Makes two accounts with the name "Giro". The lookup is expected to settle on the one with
    // the lower id, which is the original.
    CorvaniAccount twin = store.account(tree.sub);
    twin.setName(QStringLiteral("Giro"));
    store.modifyAccount(twin);
    store.commitTransaction();

    QCOMPARE(store.accountByName(QStringLiteral("Giro")).id(), tree.giro);
    QCOMPARE(store.accountByName(QStringLiteral("Asset")).id(), Asset);
    // No exception here, just an account without an id. Callers have to check for that.
    QVERIFY(store.accountByName(QString()).id().isEmpty());
    // The comparison of names is case-sensitive.
    QCOMPARE(failure([&] {
                 store.accountByName(QStringLiteral("giro"));
             }),
             QStringLiteral("Unknown account 'giro'"));
}

void CorvaniStorageMgrAccountsTest::addAndLink()
{
    CorvaniStorageMgr store;
    store.startTransaction();
    // The id brought along is not kept. addAccount() writes the newly assigned one back into the
    // caller's record, which is why the next check can read it from there.
    CorvaniAccount account(QStringLiteral("A000077"));
    account.setName(QStringLiteral("New"));
    store.addAccount(account);
    QCOMPARE(account.id(), QStringLiteral("A000001"));
    // The form with one argument only stores the account. Linking it to a parent is a separate
    // call.
    QVERIFY(account.parentAccountId().isEmpty());

    CorvaniAccount parent = store.asset();
    store.addAccount(parent, account);
    // The repeated call is deliberate: linking an account that is already linked must not list it
    // twice.
    store.addAccount(parent, account);
    // Both sides of the link are checked, in the caller's records and in the store, since the call
    // has to keep all four in step.
    QCOMPARE(parent.accountList(), QStringList{account.id()});
    QCOMPARE(store.asset().accountList(), QStringList{account.id()});
    QCOMPARE(account.parentAccountId(), Asset);
    QCOMPARE(store.account(account.id()).parentAccountId(), Asset);

    CorvaniAccount unknown(QStringLiteral("A000099"));
    QCOMPARE(failure([&] {
                 store.addAccount(unknown, account);
             }),
             QStringLiteral("Unknown parent account 'A000099'"));
    QCOMPARE(failure([&] {
                 store.addAccount(parent, unknown);
             }),
             QStringLiteral("Unknown child account 'A000099'"));
    // The rollback takes back the new account as well as its entry in the parent's list, leaving
    // the five standard accounts.
    store.rollbackTransaction();
    QCOMPARE(store.accountCount(), 5u);
    QVERIFY(store.asset().accountList().isEmpty());
}

void CorvaniStorageMgrAccountsTest::linkRefusesCycles_data()
{
    // The columns hold names rather than ids, because the ids exist only once the test function
    // has built its tree.
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("parent");
    QTest::newRow("itself") << "savings"
                            << "savings";
    QTest::newRow("its child") << "savings"
                               << "sub";
    // The loop here would run over two levels, Asset to Savings to Sub and back to Asset, so a
    // check of the direct parent alone would miss it.
    QTest::newRow("a standard account below its child") << "asset"
                                                        << "sub";
}

void CorvaniStorageMgrAccountsTest::linkRefusesCycles()
{
    QFETCH(QString, child);
    QFETCH(QString, parent);

    CorvaniStorageMgr store;
    const Tree tree(store);
    const QMap<QString, QString> ids{{QStringLiteral("savings"), tree.savings}, {QStringLiteral("sub"), tree.sub}, {QStringLiteral("asset"), Asset}};
    CorvaniAccount childAccount = store.account(ids.value(child));
    CorvaniAccount parentAccount = store.account(ids.value(parent));
    // Taken before the attempts, so that a half-made link in the parent's list would show up
    // afterwards.
    const QStringList before = store.account(ids.value(parent)).accountList();

    store.startTransaction();
    const QString message = failure([&] {
        store.addAccount(parentAccount, childAccount);
    });
    QCOMPARE(message, QStringLiteral("Cannot move account '%1' below itself or one of its sub-accounts").arg(ids.value(child)));
    // Both ways of linking have to refuse the move with the same message; otherwise one of them
    // could be used to get round the other.
    QCOMPARE(failure([&] {
                 store.reparentAccount(childAccount, parentAccount);
             }),
             message);
    // A false result stands for a transaction without changes, so this shows that neither refused
    // call wrote anything before it threw.
    QVERIFY(!store.commitTransaction());
    QCOMPARE(store.account(ids.value(parent)).accountList(), before);
    // Nothing is left that loops.
    QCOMPARE(money(store.totalBalance(Asset, QDate())), QStringLiteral("0/1"));
}

void CorvaniStorageMgrAccountsTest::modifyAccount_data()
{
    QTest::addColumn<Type>("from");
    QTest::addColumn<Type>("to");
    QTest::addColumn<bool>("otherParent");
    QTest::addColumn<bool>("skipCheck");
    QTest::addColumn<QString>("message");

    // An empty message in a row means that the change must succeed. Checking, savings and cash may
    // be exchanged for one another, while a change to or from a credit card counts as another kind
    // of account. The last flag lifts both the type check and the parent check.
    const QString refused = QStringLiteral("Invalid information for update");
    QTest::newRow("same type") << Type::Checking << Type::Checking << false << false << "";
    QTest::newRow("checking to savings") << Type::Checking << Type::Savings << false << false << "";
    QTest::newRow("savings to cash") << Type::Savings << Type::Cash << false << false << "";
    QTest::newRow("checking to credit card") << Type::Checking << Type::CreditCard << false << false << refused;
    QTest::newRow("credit card to checking") << Type::CreditCard << Type::Checking << false << false << refused;
    QTest::newRow("checking to credit card, unchecked") << Type::Checking << Type::CreditCard << false << true << "";
    QTest::newRow("other parent") << Type::Checking << Type::Checking << true << false << refused;
    QTest::newRow("other parent, unchecked") << Type::Checking << Type::Checking << true << true << "";
}

void CorvaniStorageMgrAccountsTest::modifyAccount()
{
    QFETCH(Type, from);
    QFETCH(Type, to);
    QFETCH(bool, otherParent);
    QFETCH(bool, skipCheck);
    QFETCH(QString, message);

    CorvaniStorageMgr store;
    store.startTransaction();
    const CorvaniAccount account = addAccount(store, QStringLiteral("Giro"), from, Asset);
    // Committed separately, so that the rollback at the end undoes the modification and not the
    // account itself.
    store.commitTransaction();

    store.startTransaction();
    CorvaniAccount changed = store.account(account.id());
    changed.setAccountType(to);
    changed.setName(QStringLiteral("Changed"));
    // No split backs this amount. It is there to show whether modifyAccount() takes the balance
    // from the record or works it out again.
    changed.setBalance(CorvaniMoney(7));
    if (otherParent) {
        changed.setParentAccountId(Equity);
    }
    const QString result = failure([&] {
        store.modifyAccount(changed, skipCheck);
    });
    if (message.isEmpty()) {
        // This is the text failure() returns when the call didn't throw.
        QCOMPARE(result, QStringLiteral("<no exception>"));
        QCOMPARE(store.account(account.id()).accountType(), to);
        // Stored as given, the balance included.
        QCOMPARE(money(store.balance(account.id(), QDate())), QStringLiteral("7/1"));
    } else {
        QCOMPARE(result, message);
        // Read while the transaction is still open: a refused record must leave the stored one
        // untouched without help from the rollback.
        QCOMPARE(store.account(account.id()).name(), QStringLiteral("Giro"));
    }
    store.rollbackTransaction();
    QCOMPARE(store.account(account.id()).name(), QStringLiteral("Giro"));
}

void CorvaniStorageMgrAccountsTest::reparent()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();

    // Under the present parent: last in the list.
    CorvaniAccount giro = store.account(tree.giro);
    CorvaniAccount asset = store.asset();
    store.reparentAccount(giro, asset);
    // Moving to the same parent is not a no-op. The list goes from Giro, Depot, Savings to Depot,
    // Savings, Giro.
    QCOMPARE(store.asset().accountList(), QStringList({tree.depot, tree.savings, tree.giro}));
    // The parent passed in is updated too, so the caller can go on using it without fetching it
    // again.
    QCOMPARE(asset.accountList(), store.asset().accountList());

    // Elsewhere: out of the old parent's list, into the new one's.
    CorvaniAccount savings = store.account(tree.savings);
    store.reparentAccount(giro, savings);
    QCOMPARE(store.asset().accountList(), QStringList({tree.depot, tree.savings}));
    // The newcomer goes behind the children already there.
    QCOMPARE(store.account(tree.savings).accountList(), QStringList({tree.sub, tree.giro}));
    QCOMPARE(giro.parentAccountId(), tree.savings);
    QCOMPARE(store.account(tree.giro).parentAccountId(), tree.savings);

    // A stock account under another investment account.
    CorvaniAccount shares = store.account(tree.shares);
    CorvaniAccount depot2 = addAccount(store, QStringLiteral("Depot 2"), Type::Investment, Asset);
    // Stock accounts may only sit under an investment account, so this is the permitted
    // counterpart to the first row of reparentRefusals_data().
    store.reparentAccount(shares, depot2);
    QCOMPARE(store.account(depot2.id()).accountList(), QStringList{tree.shares});
    QVERIFY(store.account(tree.depot).accountList().isEmpty());
    store.rollbackTransaction();
    // The rollback restores the order of the children, not just who they are: Giro is first again.
    QCOMPARE(store.asset().accountList(), QStringList({tree.giro, tree.depot, tree.savings}));
}

void CorvaniStorageMgrAccountsTest::reparentRefusals_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("parent");
    // When filled, this replaces the parent noted in the record, so that the lookup of the old
    // parent is the one that fails.
    QTest::addColumn<QString>("oldParent");
    QTest::addColumn<QString>("message");

    QTest::newRow("stock under an asset account") << "shares"
                                                  << "giro"
                                                  << ""
                                                  << "Cannot move a stock acocunt into a non-investment account";
    QTest::newRow("unknown account") << "X1"
                                     << "giro"
                                     << ""
                                     << "Unknown account id 'X1'";
    QTest::newRow("unknown parent") << "giro"
                                    << "X2"
                                    << ""
                                    << "Unknown account id 'X2'";
    QTest::newRow("unknown old parent") << "giro"
                                        << "savings"
                                        << "X3"
                                        << "Unknown account id 'X3'";
    // The %1 is filled in by the test with the id of the moved account, which isn't known yet
    // here.
    QTest::newRow("below its own child") << "savings"
                                         << "sub"
                                         << ""
                                         << "Cannot move account '%1' below itself or one of its sub-accounts";
    QTest::newRow("below itself") << "giro"
                                  << "giro"
                                  << ""
                                  << "Cannot move account '%1' below itself or one of its sub-accounts";
}

void CorvaniStorageMgrAccountsTest::reparentRefusals()
{
    QFETCH(QString, account);
    QFETCH(QString, parent);
    QFETCH(QString, oldParent);
    QFETCH(QString, message);

    CorvaniStorageMgr store;
    const Tree tree(store);
    const QMap<QString, QString> ids{{QStringLiteral("giro"), tree.giro},
                                     {QStringLiteral("shares"), tree.shares},
                                     {QStringLiteral("savings"), tree.savings},
                                     {QStringLiteral("sub"), tree.sub}};
    // Names outside the map are taken as ids themselves, which gives records the store has never
    // seen, such as X1 and X2.
    CorvaniAccount moved = ids.contains(account) ? store.account(ids.value(account)) : CorvaniAccount(account);
    CorvaniAccount target = ids.contains(parent) ? store.account(ids.value(parent)) : CorvaniAccount(parent);
    if (!oldParent.isEmpty()) {
        // Changes the local record only; the store still has the real parent.
        moved.setParentAccountId(oldParent);
    }
    store.startTransaction();
    // Asked first because arg() prints a warning when the text has no placeholder. QFETCH made a
    // local copy, so the assignment doesn't touch the data row.
    if (message.contains(QLatin1String("%1"))) {
        message = message.arg(moved.id());
    }
    QCOMPARE(failure([&] {
                 store.reparentAccount(moved, target);
             }),
             message);
    // All of these refusals come before the first write, so there is nothing to commit. Removal
    // differs in one case, see removeRefusals().
    QVERIFY(!store.commitTransaction());
}

void CorvaniStorageMgrAccountsTest::removeMovesChildrenUp()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    // A second child is needed to see that the children keep their order when they move up.
    const QString second = addAccount(store, QStringLiteral("Sub 2"), Type::Savings, tree.savings).id();
    store.commitTransaction();

    store.startTransaction();
    store.removeAccount(store.account(tree.savings));
    // Savings leaves the list and its children are appended at the end, so they don't take over
    // its old place.
    QCOMPARE(store.asset().accountList(), QStringList({tree.giro, tree.depot, tree.sub, second}));
    QCOMPARE(store.account(tree.sub).parentAccountId(), Asset);
    QCOMPARE(store.account(second).parentAccountId(), Asset);
    QCOMPARE(failure([&] {
                 store.account(tree.savings);
             }),
             QStringLiteral("Unknown account id '%1'").arg(tree.savings));
    QVERIFY(store.commitTransaction());
    // Eleven accounts before the removal, ten after it: the children survive their parent.
    QCOMPARE(store.accountCount(), 10u);
}

void CorvaniStorageMgrAccountsTest::removeRefusals_data()
{
    // Names the one thing that is made wrong in an otherwise removable record; the test function
    // turns it into code.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << "unknown"
                             << "Unknown account id 'A999999'";
    QTest::newRow("unknown parent") << "unknown parent"
                                    << "Unknown account id 'A999998'";
    QTest::newRow("no parent") << "no parent"
                               << "Unknown account id ''";
    QTest::newRow("standard account") << "standard"
                                      << "Unable to remove the standard account groups";
    QTest::newRow("zero split on it") << "split"
                                      << "Unable to remove account with active splits";
    QTest::newRow("unknown child in the record") << "child"
                                                 << "Unknown account id 'A999997'";
    QTest::newRow("still at an institution") << "institution"
                                             << "Cannot remove account still attached to an institution";
    QTest::newRow("other type than stored") << "type"
                                            << "Cannot remove account '%1': its type differs from the stored account";
    QTest::newRow("stock children to a non-investment parent") << "depot"
                                                               << "Cannot move a stock acocunt into a non-investment account";
}

void CorvaniStorageMgrAccountsTest::removeRefusals()
{
    QFETCH(QString, which);
    QFETCH(QString, message);

    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    // Most cases start from the stored Giro and spoil a single property of this copy. The store
    // keeps the intact account, so the refusal comes from what the passed record says.
    CorvaniAccount record = store.account(tree.giro);
    if (which == QLatin1String("unknown")) {
        record = CorvaniAccount(QStringLiteral("A999999"));
    } else if (which == QLatin1String("unknown parent")) {
        record.setParentAccountId(QStringLiteral("A999998"));
    } else if (which == QLatin1String("no parent")) {
        record.setParentAccountId(QString());
    } else if (which == QLatin1String("standard")) {
        record = store.asset();
        // The standard account is given a known parent, so that the call can't fail on the parent
        // lookup, as the case without a parent does, and has to reach the check for standard
        // accounts.
        record.setParentAccountId(Equity);
    } else if (which == QLatin1String("split")) {
        // Both amounts are zero, so the balance stays at zero. The mere presence of a split has to
        // block the removal.
        CorvaniTransaction t = transaction(Today, {split(tree.giro, CorvaniMoney()), split(Equity, CorvaniMoney())});
        store.addTransaction(t);
    } else if (which == QLatin1String("child")) {
        record.addAccountId(QStringLiteral("A999997"));
    } else if (which == QLatin1String("institution")) {
        record.setInstitutionId(QStringLiteral("I000001"));
    } else if (which == QLatin1String("type")) {
        record.setAccountType(Type::Savings);
    } else {
        // The depot itself is valid. What fails is moving its child Shares up to Asset, which is
        // not an investment account.
        record = store.account(tree.depot);
    }
    if (message.contains(QLatin1String("%1"))) {
        message = message.arg(record.id());
    }
    QCOMPARE(failure([&] {
                 store.removeAccount(record);
             }),
             message);
    if (which == QLatin1String("depot")) {
        // The refusal came after changes; the caller rolls them back.
        store.rollbackTransaction();
    } else {
        // The other refusals write nothing, so the commit reports no change. The split case
        // reports one because its addTransaction() call succeeded before the refusal.
        QCOMPARE(store.commitTransaction(), which == QLatin1String("split"));
    }
    QCOMPARE(store.account(tree.giro).name(), QStringLiteral("Giro"));
    // For the depot case this proves that the rollback brought back the link to Shares.
    QCOMPARE(store.account(tree.depot).accountList(), QStringList{tree.shares});
}

void CorvaniStorageMgrAccountsTest::institutions()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    CorvaniInstitution bank(QStringLiteral("I000050"));
    bank.setName(QStringLiteral("Bank"));
    store.addInstitution(bank);
    // As with accounts, the id brought along is replaced by the next free one and written back.
    QCOMPARE(bank.id(), QStringLiteral("I000001"));
    CorvaniInstitution other;
    other.setName(QStringLiteral("Other"));
    store.addInstitution(other);
    QCOMPARE(store.institutionCount(), 2u);
    QCOMPARE(store.institutionList().first().name(), QStringLiteral("Bank"));

    CorvaniAccount giro = store.account(tree.giro);
    giro.setInstitutionId(bank.id());
    store.modifyAccount(giro);
    // The same record is sent again with an id that no institution has. The earlier change stays
    // valid; only this one is refused.
    giro.setInstitutionId(QStringLiteral("I000099"));
    QCOMPARE(failure([&] {
                 store.modifyAccount(giro);
             }),
             QStringLiteral("unknown institution"));

    bank.setName(QStringLiteral("Renamed"));
    store.modifyInstitution(bank);
    QCOMPARE(store.institution(bank.id()).name(), QStringLiteral("Renamed"));
    QCOMPARE(failure([&] {
                 store.institution(QString());
             }),
             QStringLiteral("unknown institution"));
    QCOMPARE(failure([&] {
                 store.modifyInstitution(CorvaniInstitution(QStringLiteral("I9")));
             }),
             QStringLiteral("unknown institution"));
    // Removing an unknown institution has a message of its own, different from the one for looking
    // up or modifying.
    QCOMPARE(failure([&] {
                 store.removeInstitution(CorvaniInstitution(QStringLiteral("I9")));
             }),
             QStringLiteral("invalid institution"));

    // Accounts that still name it stay as they are.
    store.removeInstitution(bank);
    // The account keeps an id that no longer leads to an institution, so whoever removes one has
    // to detach its accounts separately.
    QCOMPARE(store.account(tree.giro).institutionId(), bank.id());
    QCOMPARE(store.institutionCount(), 1u);
    store.rollbackTransaction();
    QCOMPARE(store.institutionCount(), 0u);
}

void CorvaniStorageMgrAccountsTest::datedBalanceAcrossShareSplit()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    const QString giro = tree.giro;
    // Two purchases of 10 shares with a 2:1 share split between them.
    CorvaniTransaction buy1 = transaction(QDate(2024, 1, 10), {split(giro, CorvaniMoney(10))});
    store.addTransaction(buy1);
    // In a share split the number is a factor and not an amount: 2 doubles what is held at that
    // point.
    CorvaniTransaction stockSplit = transaction(QDate(2024, 2, 10), {split(giro, CorvaniMoney(2), shareSplitAction())});
    store.addTransaction(stockSplit);
    CorvaniTransaction buy2 = transaction(QDate(2024, 3, 10), {split(giro, CorvaniMoney(10))});
    store.addTransaction(buy2);
    store.commitTransaction();

    // The order of dates decides the result: 10, then 10 * 2 = 20, then 20 + 10 = 30. Applying the
    // factor after both purchases would give 40. The given day counts as included, and a null date
    // asks for the balance over all transactions.
    QCOMPARE(money(store.balance(giro, QDate(2024, 1, 9))), QStringLiteral("0/1"));
    QCOMPARE(money(store.balance(giro, QDate(2024, 1, 10))), QStringLiteral("10/1"));
    QCOMPARE(money(store.balance(giro, QDate(2024, 2, 10))), QStringLiteral("20/1"));
    QCOMPARE(money(store.balance(giro, QDate(2024, 3, 9))), QStringLiteral("20/1"));
    QCOMPARE(money(store.balance(giro, QDate(2024, 3, 10))), QStringLiteral("30/1"));
    QCOMPARE(money(store.balance(giro, QDate())), QStringLiteral("30/1"));
}

void CorvaniStorageMgrAccountsTest::totalBalance()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    transfer(store, QDate(2024, 1, 1), Equity, tree.savings, CorvaniMoney(100));
    transfer(store, QDate(2024, 2, 1), Equity, tree.sub, CorvaniMoney(5));
    transfer(store, QDate(2024, 1, 1), Equity, tree.giro, CorvaniMoney(1));
    // A single split without a counterpart, so this purchase changes Shares but leaves Equity
    // alone.
    CorvaniTransaction buy = transaction(QDate(2024, 1, 1), {split(tree.shares, CorvaniMoney(3))});
    store.addTransaction(buy);
    store.commitTransaction();

    // Savings has 100 and its child Sub has 5. The 5 is posted on 1 February, so the total for 31
    // January leaves it out.
    QCOMPARE(money(store.totalBalance(tree.savings, QDate())), QStringLiteral("105/1"));
    QCOMPARE(money(store.totalBalance(tree.savings, QDate(2024, 1, 31))), QStringLiteral("100/1"));
    // Shares and money are added as they are.
    QCOMPARE(money(store.totalBalance(Asset, QDate())), QStringLiteral("109/1"));
    // The three transfers took 100, 5 and 1 out of Equity. The total for Asset is 1 + 3 + 105 =
    // 109, larger by the 3 shares.
    QCOMPARE(money(store.totalBalance(Equity, QDate())), QStringLiteral("-106/1"));
    QCOMPARE(failure([&] {
                 store.totalBalance(QStringLiteral("X"), QDate());
             }),
             QStringLiteral("Unknown account id 'X'"));
}

void CorvaniStorageMgrAccountsTest::totalBalanceStopsAtLoadedCycles()
{
    CorvaniStorageMgr store;
    QMap<QString, CorvaniAccount> map;
    CorvaniAccount a(QStringLiteral("A000001"));
    a.addAccountId(QStringLiteral("A000002"));
    a.setBalance(CorvaniMoney(1));
    CorvaniAccount b(QStringLiteral("A000002"));
    b.addAccountId(QStringLiteral("A000001"));
    b.setBalance(CorvaniMoney(2));
    map.insert(a.id(), a);
    map.insert(b.id(), b);
    // Loading takes the map as it is, without the cycle check made by addAccount() and
    // reparentAccount(), so this is how two accounts can come to contain each other. The walk has
    // to count each once, 1 + 2 = 3, and then end.
    store.loadAccounts(map);
    QCOMPARE(money(store.totalBalance(a.id(), QDate())), QStringLiteral("3/1"));
}

void CorvaniStorageMgrAccountsTest::rebuildBalances()
{
    CorvaniStorageMgr store;
    const Tree tree(store);
    store.startTransaction();
    transfer(store, QDate(2024, 1, 1), Equity, tree.giro, CorvaniMoney(100));
    transfer(store, QDate(2024, 1, 2), tree.giro, tree.savings, CorvaniMoney(30));
    CorvaniTransaction buy = transaction(QDate(2024, 1, 3), {split(tree.shares, CorvaniMoney(4))});
    store.addTransaction(buy);
    CorvaniTransaction shareSplit = transaction(QDate(2024, 1, 4), {split(tree.shares, CorvaniMoney(3), shareSplitAction())});
    store.addTransaction(shareSplit);
    // A balance that no split backs.
    CorvaniAccount sub = store.account(tree.sub);
    sub.setBalance(CorvaniMoney(99));
    store.modifyAccount(sub);

    // The rebuild replaces all accounts at once, which is refused while a transaction is open. The
    // check after it shows that the refusal left the balances alone.
    QCOMPARE(failure([&] {
                 store.rebuildAccountBalances();
             }),
             QStringLiteral("Cannot assign whole container during transaction"));
    QCOMPARE(money(store.balance(tree.sub, QDate())), QStringLiteral("99/1"));
    store.commitTransaction();

    // Set before the rebuild, so that the dirty() check tells about the rebuild alone:
    // recalculating balances must not count as a change to the data.
    store.setLastModificationDate(Today);
    store.rebuildAccountBalances();
    QVERIFY(!store.dirty());
    // The expected values follow from the splits: Giro 100 - 30 = 70, Savings 30, Shares 4 * 3 =
    // 12, Equity -100. Sub drops from 99 to 0 because no split supports its balance.
    QCOMPARE(money(store.balance(tree.giro, QDate())), QStringLiteral("70/1"));
    QCOMPARE(money(store.balance(tree.savings, QDate())), QStringLiteral("30/1"));
    QCOMPARE(money(store.balance(tree.shares, QDate())), QStringLiteral("12/1"));
    QCOMPARE(money(store.balance(Equity, QDate())), QStringLiteral("-100/1"));
    QCOMPARE(money(store.balance(tree.sub, QDate())), QStringLiteral("0/1"));
}

void CorvaniStorageMgrAccountsTest::accountsByCurrency()
{
    // The index follows adds, currency changes, removals, rollbacks and
    // loads; standard accounts are never listed.
    CorvaniStorageMgr store;
    const Tree tree(store);
    const QString eur = QStringLiteral("EUR");
    const QString usd = QStringLiteral("USD");
    QCOMPARE(store.accountIdsByCurrency(eur), QStringList{tree.giro});
    QCOMPARE(store.accountIdsByCurrency(QString()), (QStringList{tree.depot, tree.shares, tree.savings, tree.sub}));

    store.startTransaction();
    const QString dollars = addAccount(store, QStringLiteral("Dollars"), Type::Checking, Asset, usd).id();
    CorvaniAccount giro = store.account(tree.giro);
    giro.setCurrencyId(usd);
    store.modifyAccount(giro);
    store.removeAccount(store.account(tree.sub));
    // Dollars came under USD before Giro was switched to it, yet Giro is listed first: the result
    // follows the ids, not the order in which the index was filled.
    QCOMPARE(store.accountIdsByCurrency(usd), (QStringList{tree.giro, dollars}));
    QCOMPARE(store.accountIdsByCurrency(eur), QStringList());
    QCOMPARE(store.accountIdsByCurrency(QString()), (QStringList{tree.depot, tree.shares, tree.savings}));
    // The index has to be rolled back together with the accounts. The removed Sub returns, and
    // Giro moves back to EUR.
    store.rollbackTransaction();
    QCOMPARE(store.accountIdsByCurrency(usd), QStringList());
    QCOMPARE(store.accountIdsByCurrency(eur), QStringList{tree.giro});
    QCOMPARE(store.accountIdsByCurrency(QString()), (QStringList{tree.depot, tree.shares, tree.savings, tree.sub}));

    QMap<QString, CorvaniAccount> loaded;
    for (const QString &id : {Asset, Equity, Expense, QStringLiteral("AStd::Income"), QStringLiteral("AStd::Liability")}) {
        CorvaniAccount standard = store.account(id);
        // The standard accounts get a currency on purpose. They must stay out of the list even
        // when it matches.
        standard.setCurrencyId(usd);
        loaded.insert(id, standard);
    }
    CorvaniAccount kept = store.account(tree.giro);
    kept.setCurrencyId(usd);
    loaded.insert(kept.id(), kept);
    store.loadAccounts(loaded);
    // Loading replaces the whole set of accounts, so entries from before must not linger in the
    // index: Giro is found under USD and no longer under EUR.
    QCOMPARE(store.accountIdsByCurrency(usd), QStringList{tree.giro});
    QCOMPARE(store.accountIdsByCurrency(eur), QStringList());
}

QTEST_GUILESS_MAIN(CorvaniStorageMgrAccountsTest)

#include "corvanistoragemgraccountstest.moc"
