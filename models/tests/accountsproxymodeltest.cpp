// The account filter proxies: the row test by type and hide flags, the sort
// order of top rows and amounts, the counts of shown rows, derived proxies,
// and the online-banking filter.

#include "accountsproxymodel.h"
#include "accountsproxymodel_p.h"
#include "onlinebankingaccountsfilterproxymodel.h"

#include "accountsmodel.h"
#include "corvaniexception.h"
#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvaniprice.h"
#include "institutionsmodel.h"
#include "onlinejobadministration.h"

#include "hostwiring.h"
#include "modeltestutils.h"
#include "testonlineplugin.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace ModelTest;
using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;

namespace
{
// The currency that USD is priced in by sortByTotal(). The amounts quoted in sortWithoutColumns()
// carry the same code.
const QString eur = QStringLiteral("EUR");

/// Handed to the administration at the end of a test: it keeps the
/// address of the map it is given.
onlineJobAdministration::onlinePluginMap noPlugins;

/// Counts the row tests, to see when the proxy filters again.
class CountingProxy : public AccountsProxyModel
{
public:
    // Mutable because filterAcceptsRow() is const and still has to count.
    mutable int rowTests = 0;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override
    {
        // Counted before the base class decides, so refused rows count as well. Recursive
        // filtering may test one source row several times; compare counts for change, not for an
        // exact number of rows.
        ++rowTests;
        return AccountsProxyModel::filterAcceptsRow(source_row, source_parent);
    }
};

/// A derived private part, as a proxy of this library may make one.
class DerivedProxyPrivate : public AccountsProxyModelPrivate
{
public:
    // The flag is borrowed and written in the destructor, so the caller must keep it alive longer
    // than the proxy that owns this part.
    explicit DerivedProxyPrivate(bool *gone)
        : gone(gone)
    {
    }
    // Sets the flag as proof that the derived part was really destroyed. The override compiles
    // only while the base destructor is virtual, which is what makes deletion through a base
    // pointer reach this one.
    ~DerivedProxyPrivate() override
    {
        *gone = true;
    }
    bool *gone;
};

// Passes its own private part to the base constructor that takes one. Nothing here deletes that
// part, so its release is left to the base class; derivedProxy() checks that through the flag.
class DerivedProxy : public AccountsProxyModel
{
public:
    explicit DerivedProxy(bool *gone)
        : AccountsProxyModel(*new DerivedProxyPrivate(gone), nullptr)
    {
    }
    DerivedProxyPrivate *part()
    {
        // The downcast holds because the sole constructor installs a DerivedProxyPrivate. Another
        // constructor passing a different part would make it undefined behaviour.
        return static_cast<DerivedProxyPrivate *>(d_ptr);
    }
};

/// An online plug-in whose answer for one id throws, as a plug-in that
/// looks the id up in the engine does for an id that is no account.
class ThrowingPlugin : public TestOnlinePlugin
{
public:
    ThrowingPlugin()
        : TestOnlinePlugin("throwing")
    {
    }
    // While unset this equals an empty account id, since QString compares null and empty as equal.
    // A test that needs an answer for an empty id would get the exception instead.
    QString throwFor;
    QStringList supportedTaskIds(QString accountId) override
    {
        if (accountId == throwFor) {
            throw CORVANIEXCEPTION(QStringLiteral("Unknown account id '%1'").arg(accountId));
        }
        return TestOnlinePlugin::supportedTaskIds(accountId);
    }
};
}

// QtTest finds the private slots by name. initTestCase() runs once, init() and cleanup() wrap
// every test function and every data row, and a slot ending in _data supplies the rows for its
// namesake. A typical test adds accounts to the engine, calls load(), puts a proxy on the model
// and compares the flattened rows from tree(). Several tests also attach a
// QAbstractItemModelTester, which reports breaches of the model contract while the proxy changes.
class AccountsProxyModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyTypeList();
    void groupsAndTypes();
    void filtersAgainOnlyOnChange();
    void hideFlags_data();
    void hideFlags();
    void closedParentOfShownAccount();
    void unusedCategories();
    void filterPattern();
    void topRowOrder();
    void sortByTotal();
    void sortWithoutColumns();
    void visibleItems();
    void derivedProxy();
    void onlineBanking();
    void onlineBankingInstitutions();

private:
    void load();
    // Returns the new account's id, which later calls take as parent or as an end of a transfer.
    // An account added without a parent appears directly below the group of its type, as
    // "Checking" does below "Asset".
    QString add(const QString &name, Type type, const QString &parent = QString(), const QString &currency = QString())
    {
        return m_engine->add(name, type, parent, currency);
    }
    void transfer(const QString &from, const QString &to, const CorvaniMoney &amount)
    {
        m_engine->transfer(from, to, amount);
    }
    void modify(const QString &id, const std::function<void(CorvaniAccount &)> &change)
    {
        m_engine->modify(id, change);
    }
    /// The names shown below the proxy's row @p parent, depth first,
    /// indented by level.
    static QStringList tree(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(), const QString &indent = QString());

    // Declared before the model and the wiring because members are destroyed in reverse order:
    // wiring, model, engine. This matches cleanup(); keep both in step when adding a member.
    std::unique_ptr<Books> m_engine;
    std::unique_ptr<AccountsModel> m_model;
    std::unique_ptr<HostWiring> m_wiring;
    // Id of the equity account that init() adds for every test. Transfers draw on it to give other
    // accounts a balance.
    QString m_opening;
};

void AccountsProxyModelTest::initTestCase()
{
    setUpEnvironment();
}

void AccountsProxyModelTest::init()
{
    m_engine = std::make_unique<Books>();
    m_model = std::make_unique<AccountsModel>();
    m_wiring = std::make_unique<HostWiring>();
    // Added before a test's own accounts, so every book holds one equity account. It stays out of
    // the expected rows unless a test both lists the equity type and turns off the equity flag, as
    // hideFlags() and topRowOrder() do.
    m_opening = add(QStringLiteral("Opening"), Type::Equity);
}

// Takes things down in the reverse order of init(). The wiring was given the raw model pointer in
// load(), so it goes before the model does.
void AccountsProxyModelTest::cleanup()
{
    m_wiring.reset();
    m_model.reset();
    m_engine.reset();
}

// Called once a test has put its accounts, prices and transfers into the engine. Ownership of the
// model stays with m_model; the wiring receives a plain pointer.
void AccountsProxyModelTest::load()
{
    m_wiring->wire(m_model.get());
    m_model->load();
}

QStringList AccountsProxyModelTest::tree(const QAbstractItemModel *model, const QModelIndex &parent, const QString &indent)
{
    QStringList result;
    // Walks column 0 and reads the display text, adding two spaces per level. A cash account below
    // a checking account thus gives "Asset", "  Checking", "    Pocket". The order is that of the
    // model passed in, so comparisons check sorting and nesting as well as filtering.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        result.append(indent + index.data().toString());
        result.append(tree(model, index, indent + QStringLiteral("  ")));
    }
    return result;
}

// ---------------------------------------------------------------------------

void AccountsProxyModelTest::emptyTypeList()
{
    add(QStringLiteral("Checking"), Type::Checking);
    m_engine->institution(QStringLiteral("Bank"));
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The source has both an account and its group, yet a new proxy lists no types and so accepts
    // none of them.
    QCOMPARE(proxy.rowCount(), 0);

    // An institution without accounts shows only while closed accounts do.
    InstitutionsModel institutions;
    institutions.load();
    AccountsProxyModel institutionsProxy;
    institutionsProxy.setSourceModel(&institutions);
    QAbstractItemModelTester institutionsTester(&institutionsProxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(tree(&institutionsProxy), QStringList());
    institutionsProxy.setHideClosedAccounts(false);
    QCOMPARE(tree(&institutionsProxy), QStringList{QStringLiteral("Bank")});
    // The checking account has no institution, so allowing its type brings in the collecting row
    // for such accounts with the account below it. "Bank" remains because closed accounts are
    // still shown.
    institutionsProxy.addAccountType(Type::Checking);
    QCOMPARE(tree(&institutionsProxy),
             QStringList({QStringLiteral("Bank"), QStringLiteral("Accounts with no institution assigned"), QStringLiteral("  Checking")}));
}

void AccountsProxyModelTest::groupsAndTypes()
{
    add(QStringLiteral("Other asset"), Type::Asset);
    add(QStringLiteral("Checking"), Type::Checking);
    add(QStringLiteral("Card"), Type::CreditCard);
    add(QStringLiteral("Food"), Type::Expense);
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // A group stands for a family of types: Asset lets in the checking account too, while the card
    // waits for Liability further down.
    proxy.addAccountGroup({Type::Asset, Type::Expense});
    QCOMPARE(
        tree(&proxy),
        QStringList(
            {QStringLiteral("Asset"), QStringLiteral("  Other asset"), QStringLiteral("  Checking"), QStringLiteral("Expense"), QStringLiteral("  Food")}));
    // The single type is then listed twice; one removal takes both.
    proxy.addAccountType(Type::Asset);
    // "Other asset" goes although its type was listed twice. "Checking" stays, which shows that
    // the group was stored as separate types and that removing Asset does not remove the rest of
    // its family.
    proxy.removeAccountType(Type::Asset);
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  Checking"), QStringLiteral("Expense"), QStringLiteral("  Food")}));

    proxy.addAccountGroup({Type::Liability});
    // Skips "Asset" and "  Checking" at positions 0 and 1; the liability rows come next, ahead of
    // the expense rows.
    QCOMPARE(tree(&proxy).mid(2, 2), QStringList({QStringLiteral("Liability"), QStringLiteral("  Card")}));
    proxy.clear();
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(proxy.hideClosedAccounts());
}

void AccountsProxyModelTest::filtersAgainOnlyOnChange()
{
    add(QStringLiteral("Checking"), Type::Checking);
    load();
    CountingProxy proxy;
    proxy.setSourceModel(m_model.get());
    proxy.addAccountType(Type::Checking);
    // QSortFilterProxyModel builds its row mapping on demand. Asking for the count here gets that
    // first pass over with, so it is not mistaken for the effect of the first change below.
    proxy.rowCount();

    // Tells whether a change led to at least one row test. The second rowCount() forces a pass
    // that the proxy may have put off until the next query.
    const auto filtersAgain = [&](const std::function<void()> &change) {
        const int before = proxy.rowTests;
        change();
        proxy.rowCount();
        return proxy.rowTests != before;
    };
    // This call and the next two set a flag to the value it already has by default: closed hidden,
    // equity hidden, unused categories shown. None may cost a new pass.
    QVERIFY(!filtersAgain([&] {
        proxy.setHideClosedAccounts(true);
    }));
    QVERIFY(!filtersAgain([&] {
        proxy.setHideEquityAccounts(true);
    }));
    QVERIFY(!filtersAgain([&] {
        proxy.setHideUnusedIncomeExpenseAccounts(false);
    }));
    // Loan was not in the list, so removing it changes nothing and must not filter again.
    QVERIFY(!filtersAgain([&] {
        proxy.removeAccountType(Type::Loan);
    }));
    QVERIFY(filtersAgain([&] {
        proxy.setHideClosedAccounts(false);
    }));
    QVERIFY(filtersAgain([&] {
        proxy.removeAccountType(Type::Checking);
    }));
    QVERIFY(!proxy.hideClosedAccounts());
    QVERIFY(proxy.hideEquityAccounts());
    QVERIFY(!proxy.hideUnusedIncomeExpenseAccounts());
}

void AccountsProxyModelTest::hideFlags_data()
{
    QTest::addColumn<bool>("hideClosed");
    QTest::addColumn<bool>("hideEquity");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("defaults") << true << true << QStringList({QStringLiteral("Asset"), QStringLiteral("  Broker"), QStringLiteral("  Open")});
    QTest::newRow("closed shown") << false << true
                                  << QStringList({QStringLiteral("Asset"), QStringLiteral("  Broker"), QStringLiteral("  Open"), QStringLiteral("  Shut")});
    // The equity flag governs two things: the equity group, and the stock account below the
    // broker. Turning it off therefore adds "Shares" as well as "Opening", while "Shut" stays
    // hidden by the other flag.
    QTest::newRow("equity shown") << true << false
                                  << QStringList({QStringLiteral("Asset"),
                                                  QStringLiteral("  Broker"),
                                                  QStringLiteral("    Shares"),
                                                  QStringLiteral("  Open"),
                                                  QStringLiteral("Equity"),
                                                  QStringLiteral("  Opening")});
}

void AccountsProxyModelTest::hideFlags()
{
    QFETCH(bool, hideClosed);
    QFETCH(bool, hideEquity);
    const QString acme = m_engine->security(QStringLiteral("Acme"), QStringLiteral("ACM"));
    const QString broker = add(QStringLiteral("Broker"), Type::Investment);
    add(QStringLiteral("Shares"), Type::Stock, broker, acme);
    add(QStringLiteral("Open"), Type::Checking);
    const QString shut = add(QStringLiteral("Shut"), Type::Checking);
    modify(shut, [](CorvaniAccount &account) {
        account.setClosed(true);
    });
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addAccountGroup({Type::Asset, Type::Equity});
    proxy.setHideClosedAccounts(hideClosed);
    proxy.setHideEquityAccounts(hideEquity);
    // QTEST compares with the column of that name in the current data row, so the string must
    // match the one registered in hideFlags_data().
    QTEST(tree(&proxy), "shown");
}

void AccountsProxyModelTest::closedParentOfShownAccount()
{
    const QString parent = add(QStringLiteral("Closed parent"), Type::Asset);
    add(QStringLiteral("Open child"), Type::Checking, parent);
    modify(parent, [](CorvaniAccount &account) {
        account.setClosed(true);
    });
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Only the checking type is listed, so the parent fails by its type and by being closed. It
    // and the group row are kept by recursive filtering, because a row below them is accepted;
    // otherwise the open child would be unreachable.
    proxy.addAccountType(Type::Checking);
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  Closed parent"), QStringLiteral("    Open child")}));
}

void AccountsProxyModelTest::unusedCategories()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    add(QStringLiteral("Unused"), Type::Expense);
    const QString used = add(QStringLiteral("Used"), Type::Expense);
    // Refunds and spending cancel out on the parent, not on the child.
    const QString parent = add(QStringLiteral("Balanced"), Type::Expense);
    const QString child = add(QStringLiteral("Spent"), Type::Expense, parent);
    // After the four transfers, "Used" holds 5, "Balanced" has -10 of its own and "Spent" has 10,
    // so parent and child together come to 0. "Unused" has no transfers at all.
    transfer(m_opening, checking, money(100));
    transfer(checking, used, money(5));
    transfer(parent, checking, money(10));
    transfer(checking, child, money(10));
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Set up before any type is added, so that the zero count below also covers the first filter
    // pass.
    QSignalSpy hidden(&proxy, &AccountsProxyModel::unusedIncomeExpenseAccountHidden);
    proxy.addAccountGroup({Type::Expense});
    const QStringList all{QStringLiteral("Expense"),
                          QStringLiteral("  Unused"),
                          QStringLiteral("  Used"),
                          QStringLiteral("  Balanced"),
                          QStringLiteral("    Spent")};
    QCOMPARE(tree(&proxy), all);
    QCOMPARE(hidden.count(), 0);

    proxy.setHideUnusedIncomeExpenseAccounts(true);
    // Just "Unused" goes. Even if "Balanced" were judged unused by its total of 0, the accepted
    // "Spent" below it would keep it through recursion.
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Expense"), QStringLiteral("  Used"), QStringLiteral("  Balanced"), QStringLiteral("    Spent")}));
    // A lower bound, as the number of row tests per pass is up to the proxy base class and the
    // signal follows those tests.
    QVERIFY(hidden.count() >= 2);
    proxy.setHideUnusedIncomeExpenseAccounts(false);
    QCOMPARE(tree(&proxy), all);
}

void AccountsProxyModelTest::filterPattern()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    add(QStringLiteral("Pocket money"), Type::Cash, checking);
    add(QStringLiteral("Savings"), Type::Savings);
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addAccountGroup({Type::Asset});
    // The pattern matched on a row below keeps the rows above it.
    proxy.setFilterFixedString(QStringLiteral("POCKET"));
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  Checking"), QStringLiteral("    Pocket money")}));
}

void AccountsProxyModelTest::topRowOrder()
{
    add(QStringLiteral("zebra"), Type::Checking);
    add(QStringLiteral("Apple"), Type::Checking);
    add(QStringLiteral("Card"), Type::CreditCard);
    const QString food = add(QStringLiteral("Food"), Type::Expense);
    // Marking the account as preferred makes it appear twice: below "Favorites" and below its own
    // group.
    modify(food, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    proxy.setSourceColumns(m_model->getColumns());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addAccountGroup({Type::Asset, Type::Liability, Type::Income, Type::Expense, Type::Equity});
    proxy.setHideEquityAccounts(false);
    // Sorting downwards first makes the ascending result come from a real reordering rather than
    // from rows that happened to be in place.
    proxy.sort(0, Qt::DescendingOrder);
    proxy.sort(0, Qt::AscendingOrder);
    // The top rows keep a fixed order that is not alphabetical, while accounts below them sort by
    // name: "Apple" comes before "zebra" though it was added later. "Income" shows without any
    // accounts because its type is listed.
    QCOMPARE(tree(&proxy),
             QStringList({QStringLiteral("Favorites"),
                          QStringLiteral("  Food"),
                          QStringLiteral("Asset"),
                          QStringLiteral("  Apple"),
                          QStringLiteral("  zebra"),
                          QStringLiteral("Liability"),
                          QStringLiteral("  Card"),
                          QStringLiteral("Income"),
                          QStringLiteral("Expense"),
                          QStringLiteral("  Food"),
                          QStringLiteral("Equity"),
                          QStringLiteral("  Opening")}));
}

void AccountsProxyModelTest::sortByTotal()
{
    m_engine->addCurrency(QStringLiteral("USD"));
    const QString dollars = add(QStringLiteral("Dollars"), Type::Checking, QString(), QStringLiteral("USD"));
    const QString euros = add(QStringLiteral("Euros"), Type::Checking);
    const QString small = add(QStringLiteral("Small"), Type::Checking);
    // An opening account in the same currency lets the dollar transfer run without conversion.
    const QString dollarOpening = add(QStringLiteral("Dollar opening"), Type::Equity, QString(), QStringLiteral("USD"));
    m_engine->setPrice(QStringLiteral("USD"), eur, money(2));
    // 30 dollars are worth 60 euros: more than 50 euros, though fewer units.
    transfer(dollarOpening, dollars, money(30));
    transfer(m_opening, euros, money(50));
    transfer(m_opening, small, money(1));
    m_model->setColumnVisibility(Column::TotalBalance, true);
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    // The column list tells the proxy what each column holds, so that column 1 can be compared by
    // amount. sortWithoutColumns() covers what happens without it.
    proxy.setSourceColumns(m_model->getColumns());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addAccountGroup({Type::Asset});
    proxy.sort(1, Qt::AscendingOrder);
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  Small"), QStringLiteral("  Euros"), QStringLiteral("  Dollars")}));
    proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(tree(&proxy).mid(1), QStringList({QStringLiteral("  Dollars"), QStringLiteral("  Euros"), QStringLiteral("  Small")}));
}

void AccountsProxyModelTest::sortWithoutColumns()
{
    const QString b = add(QStringLiteral("b"), Type::Checking);
    add(QStringLiteral("a"), Type::Checking);
    transfer(m_opening, b, money(5));
    m_model->setColumnVisibility(Column::TotalValue, true);
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.addAccountGroup({Type::Asset});
    // No column list, then one too short for the model: the plain
    // comparison of the display texts ("5.00 EUR" after "0.00 EUR").
    proxy.sort(0);
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  a"), QStringLiteral("  b")}));
    // One entry for a model with at least two columns: sorting by column 1 looks past the end of
    // the list and has to fall back to comparing texts.
    QList<Column> shortList{Column::Account};
    proxy.setSourceColumns(&shortList);
    proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  b"), QStringLiteral("  a")}));
}

void AccountsProxyModelTest::visibleItems()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    add(QStringLiteral("Pocket"), Type::Cash, checking);
    add(QStringLiteral("Savings"), Type::Savings);
    add(QStringLiteral("Card"), Type::CreditCard);
    load();
    AccountsProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    proxy.addAccountGroup({Type::Asset, Type::Liability});
    // Four accounts are counted at all levels: Checking, Pocket, Savings and Card. Passing true
    // adds the two group rows, Asset and Liability, which makes 6.
    QCOMPARE(proxy.visibleItems(false), 4);
    QCOMPARE(proxy.visibleItems(true), 6);
    const QModelIndex asset = proxy.index(0, 0);
    // Counts the whole subtree without the row itself: Checking, Pocket and Savings. An invalid
    // index gives 0 and does not stand for the whole model.
    QCOMPARE(proxy.visibleItems(asset), 3);
    QCOMPARE(proxy.visibleItems(proxy.index(0, 0, asset)), 1);
    QCOMPARE(proxy.visibleItems(QModelIndex()), 0);
}

void AccountsProxyModelTest::derivedProxy()
{
    // Declared outside the block so that it is still there when the proxy's destructor writes to
    // it.
    bool gone = false;
    {
        DerivedProxy proxy(&gone);
        // The derived class fills its part; the base sets recursion only.
        QVERIFY(proxy.isRecursiveFilteringEnabled());
        QVERIFY(!proxy.isSortLocaleAware());
        QCOMPARE(proxy.filterCaseSensitivity(), Qt::CaseSensitive);
        QVERIFY(proxy.part()->hideClosedAccounts);
        QVERIFY(proxy.part()->hideEquityAccounts);
        QVERIFY(!proxy.part()->hideUnusedIncomeExpenseAccounts);
        QVERIFY(proxy.part()->typeList.isEmpty());
        QVERIFY(!proxy.part()->sourceColumns);
        // The type set through the public method turns up in the derived part, so the base class
        // works on the object it was given and not on a second one.
        proxy.addAccountType(Type::Checking);
        QCOMPARE(proxy.part()->typeList, QList<Type>{Type::Checking});
    }
    QVERIFY(gone);

    // The ordinary constructor goes further than the one for derived classes: it also has
    // locale-aware sorting and case-insensitive filtering, which a derived proxy must set for
    // itself if it needs them.
    AccountsProxyModel plain;
    QVERIFY(plain.isRecursiveFilteringEnabled());
    QVERIFY(plain.dynamicSortFilter());
    QVERIFY(plain.isSortLocaleAware());
    QCOMPARE(plain.filterCaseSensitivity(), Qt::CaseInsensitive);
}

void AccountsProxyModelTest::onlineBanking()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    const QString pocket = add(QStringLiteral("Pocket"), Type::Cash, checking);
    add(QStringLiteral("Savings"), Type::Savings);
    add(QStringLiteral("Card"), Type::CreditCard);
    load();
    ThrowingPlugin bank;
    // Just the pocket account is offered a task. "Checking" and "Asset" are shown as the path to
    // it, while "Savings" and "Card" have no such row below and drop out.
    bank.offered.insert(pocket, {QStringLiteral("org.zorvek.creditTransfer.sepa")});
    onlineJobAdministration::onlinePluginMap plugins;
    plugins.insert(QStringLiteral("bank"), &bank);
    onlineJobAdministration::instance()->setOnlinePlugins(plugins);

    OnlineBankingAccountsFilterProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(tree(&proxy), QStringList({QStringLiteral("Asset"), QStringLiteral("  Checking"), QStringLiteral("    Pocket")}));
    const QModelIndex asset = proxy.index(0, 0);
    const QModelIndex checkingRow = proxy.index(0, 0, asset);
    const QModelIndex pocketRow = proxy.index(0, 0, checkingRow);
    QVERIFY(!(proxy.flags(asset) & Qt::ItemIsSelectable));
    // Rows kept for the sake of a row below stay enabled, so the user can go through them, but
    // cannot be picked; the pocket account can.
    QVERIFY(!(proxy.flags(checkingRow) & Qt::ItemIsSelectable));
    QVERIFY(proxy.flags(checkingRow) & Qt::ItemIsEnabled);
    QVERIFY(proxy.flags(pocketRow) & Qt::ItemIsSelectable);

    // A failing answer for the favourites item costs no exception: the row
    // stays, and cannot be selected.
    bank.throwFor = AccountsModel::favoritesAccountId;
    // The proxy cannot notice that a plug-in now answers differently, so the filter must be run
    // again by hand. Row 0 is then fetched anew, as "Favorites" has moved ahead of "Asset".
    proxy.invalidate();
    QCOMPARE(tree(&proxy).first(), QStringLiteral("Favorites"));
    QVERIFY(!(proxy.flags(proxy.index(0, 0)) & Qt::ItemIsSelectable));

    // The administration is a singleton that outlives this function, while the map and the plug-in
    // are locals. The empty map at file scope replaces them before they go out of scope.
    onlineJobAdministration::instance()->setOnlinePlugins(noPlugins);
}

void AccountsProxyModelTest::onlineBankingInstitutions()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    load();
    InstitutionsModel institutions;
    institutions.load();
    TestOnlinePlugin bank("bank");
    // The account does have a task and would pass by itself, so the empty result below is due to
    // the row above it and not to a lack of offers.
    bank.offered.insert(checking, {QStringLiteral("org.zorvek.creditTransfer.sepa")});
    onlineJobAdministration::onlinePluginMap plugins;
    plugins.insert(QStringLiteral("bank"), &bank);
    onlineJobAdministration::instance()->setOnlinePlugins(plugins);

    // The row of accounts without institution has an empty id: it goes,
    // and everything below it with it.
    OnlineBankingAccountsFilterProxyModel proxy;
    proxy.setSourceModel(&institutions);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(proxy.rowCount(), 0);

    onlineJobAdministration::instance()->setOnlinePlugins(noPlugins);
}

// Supplies main(), which creates the application object and runs the slots. The class with
// Q_OBJECT is defined in a source file, so its moc output has to be included after it.
QTEST_MAIN(AccountsProxyModelTest)

#include "accountsproxymodeltest.moc"
