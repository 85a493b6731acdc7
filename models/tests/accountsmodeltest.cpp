// The account tree: its load from the engine, the row fill of every column,
// balances, values and totals, favourites, reconciliation marks, column
// switching and the engine's notices arriving through commits.

#include "accountsmodel.h"

#include "corvaniexception.h"
#include "corvanifiletransaction.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "zorveksettings.h"

#include "exceptionmessage.h"
#include "hostwiring.h"
#include "logcatcher.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <functional>
#include <memory>

using namespace ModelTest;
using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;
using Object = eCorvani::File::Object;

namespace
{
const QString eur = QStringLiteral("EUR");
const QString usd = QStringLiteral("USD");
}

// Each test starts with a fresh engine, an empty model and fresh wiring. It first builds its
// accounts, then shows columns or attaches signal spies where needed, and calls load() itself, so
// that it can also observe what the load does.
class AccountsModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyDataSet();
    void balancesAndTotals_data();
    void balancesAndTotals();
    void totalsAnnouncedOnce();
    void closedAccount();
    void hideZeroBalanceEquities_data();
    void hideZeroBalanceEquities();
    void favorites();
    void moveAccount();
    void moveCategoryBetweenIncomeAndExpense();
    void taxAndVatColumns_data();
    void taxAndVatColumns();
    void foreignCurrency();
    void valueThroughStockInForeignCurrency();
    void zeroRatePrice();
    void columns();
    void columnsWithProxy();
    void reconciliation();
    void notices();
    void noticesForMissingItems();
    void loadWithoutStorage();

private:
    /// Loads the model and attaches the tester, which stays while the test runs.
    void load();
    void transfer(const QString &from, const QString &to, const CorvaniMoney &amount)
    {
        m_engine->transfer(from, to, amount);
    }
    // The callback receives the account by reference and changes it in place; the tests then look
    // at the model, which hears of the change through the wiring once load() has connected it.
    void modify(const QString &id, const std::function<void(CorvaniAccount &)> &change)
    {
        m_engine->modify(id, change);
    }
    // Without a parent the account ends up below the standard group of its type, as the tests
    // expect: a Checking account sits below Asset.
    QString add(const QString &name, Type type, const QString &parent = QString(), const QString &currency = QString())
    {
        return m_engine->add(name, type, parent, currency);
    }
    QModelIndex row(const QString &id) const;
    /// The cell of @p column in the row of the account @p id.
    QModelIndex cellOf(const QString &id, Column column) const;
    /// Checking +160, Card -30, Salary -80, Food +50, Opening -100.
    void buildBooks();

    // Members are destroyed in reverse order, so the tester, which watches the model, would go
    // first even without cleanup().
    std::unique_ptr<Books> m_engine;
    std::unique_ptr<AccountsModel> m_model;
    std::unique_ptr<HostWiring> m_wiring;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Set only by buildBooks(). The same test object serves all tests, so a test that does not
    // call it would find ids from an earlier one.
    QString m_checking, m_card, m_salary, m_food, m_opening;
};

void AccountsModelTest::initTestCase()
{
    setUpEnvironment();
}

void AccountsModelTest::init()
{
    // The setting is shared by the whole process, and hideZeroBalanceEquities() switches it on;
    // resetting it here keeps that from leaking into the next test.
    ZorvekSettings::self()->setHideZeroBalanceEquities(false);
    m_engine = std::make_unique<Books>();
    m_model = std::make_unique<AccountsModel>();
    m_wiring = std::make_unique<HostWiring>();
}

void AccountsModelTest::cleanup()
{
    // Taken down from the outside in: the tester watches the model and the wiring connects it, so
    // both go before the model, and the engine goes last.
    m_tester.reset();
    m_wiring.reset();
    m_model.reset();
    m_engine.reset();
}

void AccountsModelTest::load()
{
    // Wired like the host just before the load, so that building the data
    // set does not reach the empty model.
    m_wiring->unwire();
    // Some tests call load() twice. The unwiring just before makes sure that the second call
    // starts without an existing connection.
    m_wiring->wire(m_model.get());
    m_model->load();
    // Attached after the load, the tester starts on a filled model and checks the consistency of
    // every later change. In QtTest mode a violation counts as a failure of the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

QModelIndex AccountsModelTest::row(const QString &id) const
{
    // Not the favourite copy: the row below the account's parent.
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), static_cast<int>(Role::Id), id, -1, Qt::MatchRecursive | Qt::MatchExactly);
    // The search asks for all hits because a preferred account has two items with its id. The one
    // whose parent carries the favourites id is passed over; an account without any other item
    // gives an invalid index.
    for (const QModelIndex &hit : hits) {
        if (hit.parent().data(static_cast<int>(Role::Id)).toString() != AccountsModel::favoritesAccountId) {
            return hit;
        }
    }
    return QModelIndex();
}

QModelIndex AccountsModelTest::cellOf(const QString &id, Column column) const
{
    const QModelIndex item = row(id);
    // The position of a column depends on which columns are shown at the moment, so it is looked
    // up each time. For a hidden column indexOf() gives -1 and the result is an invalid index.
    return item.sibling(item.row(), m_model->getColumns()->indexOf(column));
}

void AccountsModelTest::buildBooks()
{
    m_checking = add(QStringLiteral("Checking"), Type::Checking);
    m_card = add(QStringLiteral("Card"), Type::CreditCard);
    m_salary = add(QStringLiteral("Salary"), Type::Income);
    m_food = add(QStringLiteral("Food"), Type::Expense);
    m_opening = add(QStringLiteral("Opening"), Type::Equity);
    // Each transfer takes the amount from the first account and adds it to the second. Checking
    // gets 100 + 80 - 20 = 160 and Food 30 + 20 = 50, while Card, Salary and Opening only give and
    // end below zero.
    transfer(m_opening, m_checking, money(100));
    transfer(m_card, m_food, money(30));
    transfer(m_salary, m_checking, money(80));
    transfer(m_checking, m_food, money(20));
}

// ---------------------------------------------------------------------------

void AccountsModelTest::emptyDataSet()
{
    // The spies are attached before the load, since the load itself is what they count.
    QSignalSpy netWorth(m_model.get(), &AccountsModel::netWorthChanged);
    QSignalSpy profit(m_model.get(), &AccountsModel::profitChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    load();

    QCOMPARE(childTexts(m_model.get()),
             QStringList({QStringLiteral("Favorites"),
                          QStringLiteral("Asset"),
                          QStringLiteral("Liability"),
                          QStringLiteral("Income"),
                          QStringLiteral("Expense"),
                          QStringLiteral("Equity")}));
    const QStringList ids{AccountsModel::favoritesAccountId,
                          QStringLiteral("AStd::Asset"),
                          QStringLiteral("AStd::Liability"),
                          QStringLiteral("AStd::Income"),
                          QStringLiteral("AStd::Expense"),
                          QStringLiteral("AStd::Equity")};
    for (int r = 0; r < ids.size(); ++r) {
        const QModelIndex top = m_model->index(r, 0);
        QCOMPARE(top.data(role(Role::Id)).toString(), ids.at(r));
        // The display order of each top item equals its row, from 0 for the favourites to 5 for
        // Equity. Other tests rely on these rows when they address a group by number.
        QCOMPARE(top.data(role(Role::DisplayOrder)).toInt(), r);
        QVERIFY(top.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!(m_model->flags(top) & Qt::ItemIsEditable));
        QCOMPARE(m_model->rowCount(top), 0);
    }
    QCOMPARE(m_model->index(1, 0).data(role(Role::FullName)).toString(), QStringLiteral("Asset"));
    QVERIFY(!m_model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(m_model->columnCount(), 1);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Account"));

    // Both totals are zero: nothing to announce. The rows arrive in one reset.
    QCOMPARE(netWorth.count(), 0);
    QCOMPARE(profit.count(), 0);
    // No single insertion may be announced while the tree is filled; views see just the one reset
    // counted below.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(reset.count(), 1);
}

// Amounts are compared as text in the form numerator/denominator, so no rounding or formatting can
// hide a difference. The rows called "turned" hold a negative engine balance that the model shows
// as positive: Card has -30 in the books and 30/1 here.
void AccountsModelTest::balancesAndTotals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("total");

    QTest::newRow("asset") << "Checking"
                           << "160/1"
                           << "160/1"
                           << "160/1";
    QTest::newRow("liability turned") << "Card"
                                      << "30/1"
                                      << "30/1"
                                      << "30/1";
    QTest::newRow("income turned") << "Salary"
                                   << "80/1"
                                   << "80/1"
                                   << "80/1";
    QTest::newRow("expense") << "Food"
                             << "50/1"
                             << "50/1"
                             << "50/1";
    QTest::newRow("equity turned") << "Opening"
                                   << "100/1"
                                   << "100/1"
                                   << "100/1";
    // A group has no postings of its own, so balance and value are zero and only the total carries
    // the sum of the accounts below it.
    QTest::newRow("asset group") << "Asset"
                                 << "0/1"
                                 << "0/1"
                                 << "160/1";
    QTest::newRow("liability group") << "Liability"
                                     << "0/1"
                                     << "0/1"
                                     << "30/1";
    QTest::newRow("income group") << "Income"
                                  << "0/1"
                                  << "0/1"
                                  << "80/1";
}

void AccountsModelTest::balancesAndTotals()
{
    QFETCH(QString, name);
    buildBooks();
    load();
    // The search starts at row 1, the Asset group, and does not wrap around, so the favourites
    // item at row 0 is left out.
    const QModelIndexList hits = m_model->match(m_model->index(1, 0), Qt::DisplayRole, name, 1, Qt::MatchRecursive | Qt::MatchExactly);
    QCOMPARE(hits.size(), 1);
    // QTEST compares with the named column of the current data row, so the expected text needs no
    // QFETCH.
    QTEST(amount(hits.first(), Role::Balance), "balance");
    QTEST(amount(hits.first(), Role::Value), "value");
    QTEST(amount(hits.first(), Role::TotalValue), "total");
}

void AccountsModelTest::totalsAnnouncedOnce()
{
    buildBooks();
    QSignalSpy netWorth(m_model.get(), &AccountsModel::netWorthChanged);
    QSignalSpy profit(m_model.get(), &AccountsModel::profitChanged);
    load();

    QCOMPARE(netWorth.count(), 1);
    // Net worth is assets less liabilities, 160 - 30 = 130. The signal carries a list of amounts
    // with this one at the front, and an intent that tells the receiver which total it is.
    QCOMPARE(netWorth.at(0).at(0).toList().at(0).value<CorvaniMoney>(), money(130));
    QCOMPARE(netWorth.at(0).at(1).value<eView::Intent>(), eView::Intent::UpdateNetWorth);
    QCOMPARE(profit.count(), 1);
    // Profit is income less expenses: 80 - 50 = 30.
    QCOMPARE(profit.at(0).at(0).toList().at(0).value<CorvaniMoney>(), money(30));
    QCOMPARE(profit.at(0).at(1).value<eView::Intent>(), eView::Intent::UpdateProfit);

    // Emptied and loaded again, the totals are those already announced.
    m_tester.reset();
    m_model->removeRows(0, m_model->rowCount());
    load();
    // The counts stay at one because the model still knows the totals it announced last, even
    // though its rows were removed in between.
    QCOMPARE(netWorth.count(), 1);
    QCOMPARE(profit.count(), 1);

    // A commit that changes them announces them again, through the notices.
    transfer(m_checking, m_food, money(5));
    QCOMPARE(netWorth.count(), 2);
    // The 5 leave Checking, so net worth falls to 155 - 30 = 125. Food grows to 55, which brings
    // the profit checked below to 80 - 55 = 25.
    QCOMPARE(netWorth.last().at(0).toList().at(0).value<CorvaniMoney>(), money(125));
    QCOMPARE(profit.count(), 2);
    QCOMPARE(profit.last().at(0).toList().at(0).value<CorvaniMoney>(), money(25));
}

void AccountsModelTest::closedAccount()
{
    const QString savings = add(QStringLiteral("Savings"), Type::Savings);
    const QString sub = add(QStringLiteral("Sub"), Type::Savings, savings);
    const QString opening = add(QStringLiteral("Opening"), Type::Equity);
    transfer(opening, savings, money(25));
    transfer(opening, sub, money(40));
    m_model->setColumnVisibility(Column::Type, true);
    m_model->setColumnVisibility(Column::TotalValue, true);
    m_model->setColumnVisibility(Column::Number, true);
    load();
    // 25 of its own and 40 from the sub-account.
    QCOMPARE(amount(row(savings), Role::TotalValue), QStringLiteral("65/1"));

    QSignalSpy netWorth(m_model.get(), &AccountsModel::netWorthChanged);
    modify(savings, [](CorvaniAccount &account) {
        account.setClosed(true);
    });
    // The engine still has 25 on the account, but the model shows zero for a closed one.
    QCOMPARE(amount(row(savings), Role::Balance), QStringLiteral("0/1"));
    QCOMPARE(amount(row(savings), Role::Value), QStringLiteral("0/1"));
    // Its sub-account still counts; so does the change for the group above.
    QCOMPARE(amount(row(savings), Role::TotalValue), QStringLiteral("40/1"));
    QCOMPARE(amount(m_model->index(1, 0), Role::TotalValue), QStringLiteral("40/1"));
    // Column 2 is Total Value here, because the shown columns are Account, Type, Total Value and
    // Number in that order. This checks the displayed text as well as the role behind it.
    QCOMPARE(m_model->index(1, 2).data().toString(), QStringLiteral("40.00 EUR"));
    QCOMPARE(netWorth.count(), 1);
    QCOMPARE(netWorth.last().at(0).toList().at(0).value<CorvaniMoney>(), money(40));

    // The line through the text must appear in each shown cell of the closed row, not just the
    // first, and must not spread to the open sub-account.
    for (const Column column : {Column::Account, Column::Type, Column::TotalValue, Column::Number}) {
        QVERIFY2(cellOf(savings, column).data(Qt::FontRole).value<QFont>().strikeOut(), qPrintable(AccountsModel::getHeaderName(column)));
        QVERIFY(!cellOf(sub, column).data(Qt::FontRole).value<QFont>().strikeOut());
    }

    modify(savings, [](CorvaniAccount &account) {
        account.setClosed(false);
    });
    QVERIFY(!cellOf(savings, Column::Type).data(Qt::FontRole).value<QFont>().strikeOut());
    // Reopening brings the 25 back into the sum, 25 + 40 = 65, so closing did not lose the
    // balance.
    QCOMPARE(amount(m_model->index(1, 0), Role::TotalValue), QStringLiteral("65/1"));
}

void AccountsModelTest::hideZeroBalanceEquities_data()
{
    QTest::addColumn<bool>("hide");
    QTest::newRow("hidden") << true;
    QTest::newRow("shown") << false;
}

void AccountsModelTest::hideZeroBalanceEquities()
{
    QFETCH(bool, hide);
    const QString acme = m_engine->security(QStringLiteral("Acme"), QStringLiteral("ACM"), 100);
    const QString broker = add(QStringLiteral("Broker"), Type::Investment);
    // Nothing is ever posted to this account, so its balance is zero and the setting decides
    // whether the load gives it a row.
    const QString stock = add(QStringLiteral("Acme shares"), Type::Stock, broker, acme);
    ZorvekSettings::self()->setHideZeroBalanceEquities(hide);
    load();
    QCOMPARE(row(stock).isValid(), !hide);
    QCOMPARE(m_model->rowCount(row(broker)), hide ? 0 : 1);

    // Added later, a zero-balance stock is always shown.
    const QString later = add(QStringLiteral("Later shares"), Type::Stock, broker, acme);
    // The setting takes effect while loading; the notice for a new account adds the row in both
    // cases.
    QVERIFY(row(later).isValid());
    QCOMPARE(row(later).parent(), row(broker));
}

void AccountsModelTest::favorites()
{
    buildBooks();
    // A second column is shown so that the test can tell the one-cell copy below the favourites
    // from the full row in the tree.
    m_model->setColumnVisibility(Column::TotalValue, true);
    modify(m_checking, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    load();

    const QModelIndex favoritesItem = m_model->index(0, 0);
    QCOMPARE(childTexts(m_model.get(), favoritesItem), QStringList{QStringLiteral("Checking")});
    // While an account is preferred, accountById() gives the copy below the favourites, whose item
    // comes first in the model. The helper row() gives the other one.
    const QModelIndex copy = m_model->accountById(m_checking);
    QCOMPARE(copy.parent(), favoritesItem);
    QVERIFY(copy.data(role(Role::Favorite)).toBool());
    QCOMPARE(amount(copy, Role::TotalValue), QStringLiteral("160/1"));
    // One cell: no other columns below the favourites item.
    QVERIFY(!m_model->index(0, 1, favoritesItem).isValid() || !m_model->index(0, 1, favoritesItem).data().isValid());
    QVERIFY(row(m_checking).isValid());
    QVERIFY(row(m_checking) != copy);

    // A preferred account keeps its place among the favourites when refreshed.
    modify(m_card, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    modify(m_checking, [](CorvaniAccount &account) {
        account.setName(QStringLiteral("Main"));
    });
    // Main stays ahead of Card although it was the last to change: a refresh must not remove the
    // copy and append it again.
    QCOMPARE(childTexts(m_model.get(), favoritesItem), QStringList({QStringLiteral("Main"), QStringLiteral("Card")}));

    modify(m_checking, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("yes please"));
    });
    // The value "yes please" does not count as a mark, so the copy disappears. From then on
    // accountById() leads to the row in the tree.
    QCOMPARE(childTexts(m_model.get(), favoritesItem), QStringList{QStringLiteral("Card")});
    QCOMPARE(m_model->accountById(m_checking), row(m_checking));

    // Removing an account removes its copy as well.
    const QString spare = add(QStringLiteral("Spare"), Type::Cash);
    modify(spare, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    // Card and Spare. This makes sure that the copy of Spare existed before its removal is tested.
    QCOMPARE(m_model->rowCount(favoritesItem), 2);
    {
        CorvaniFileTransaction ft;
        (*m_engine)->removeAccount((*m_engine)->account(spare));
        ft.commit();
    }
    QCOMPARE(childTexts(m_model.get(), favoritesItem), QStringList{QStringLiteral("Card")});
    // Neither the copy nor the row in the tree may be left behind.
    QVERIFY(!m_model->accountById(spare).isValid());
}

void AccountsModelTest::moveAccount()
{
    const QString savings = add(QStringLiteral("Savings"), Type::Savings);
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    const QString sub = add(QStringLiteral("Sub"), Type::Savings, savings);
    const QString leaf = add(QStringLiteral("Leaf"), Type::Savings, sub);
    const QString opening = add(QStringLiteral("Opening"), Type::Equity);
    transfer(opening, sub, money(40));
    transfer(opening, leaf, money(2));
    transfer(opening, checking, money(7));
    m_model->setColumnVisibility(Column::TotalValue, true);
    load();
    // Savings holds nothing itself; the total is 40 from Sub and 2 from Leaf, two levels down.
    QCOMPARE(amount(row(savings), Role::TotalValue), QStringLiteral("42/1"));

    m_engine->reparent(sub, checking);
    // The whole sub-tree moved, and both old and new parent add up again.
    QCOMPARE(row(sub).parent(), row(checking));
    QCOMPARE(childTexts(m_model.get(), row(sub)), QStringList{QStringLiteral("Leaf")});
    QCOMPARE(m_model->rowCount(row(savings)), 0);
    QCOMPARE(amount(row(savings), Role::TotalValue), QStringLiteral("0/1"));
    // Its own 7 plus the 42 of the sub-tree that moved in.
    QCOMPARE(amount(row(checking), Role::TotalValue), QStringLiteral("49/1"));
    QCOMPARE(cellOf(checking, Column::TotalValue).data().toString(), QStringLiteral("49.00 EUR"));
    // The group total is 49 before and after the move, because both parents lie below Asset.
    QCOMPARE(amount(m_model->index(1, 0), Role::TotalValue), QStringLiteral("49/1"));
}

void AccountsModelTest::moveCategoryBetweenIncomeAndExpense()
{
    buildBooks();
    load();
    QSignalSpy profit(m_model.get(), &AccountsModel::profitChanged);
    m_engine->reparent(m_food, m_salary);
    QCOMPARE(row(m_food).parent(), row(m_salary));
    // Row 3 is Income and row 4 is Expense. Food's 50 joins Salary's 80 to make 130, and Expense
    // is left with nothing.
    QCOMPARE(amount(m_model->index(3, 0), Role::TotalValue), QStringLiteral("130/1"));
    QCOMPARE(amount(m_model->index(4, 0), Role::TotalValue), QStringLiteral("0/1"));
    // The move touches both groups, yet the new profit of 130 - 0 = 130 must be announced only
    // once.
    QCOMPARE(profit.count(), 1);
    QCOMPARE(profit.last().at(0).toList().at(0).value<CorvaniMoney>(), money(130));
}

// Each row gives the values stored on the account and then what the three cells must show. The
// rows for both marks use different spellings of "yes" to show that case does not matter, while
// "no" and an empty value set no mark.
void AccountsModelTest::taxAndVatColumns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("costCenter");
    QTest::addColumn<QString>("vatRate");
    QTest::addColumn<QString>("vatAccount"); // "payable": the VAT account of the test, else an id
    QTest::addColumn<bool>("taxMark");
    QTest::addColumn<bool>("costCenterMark");
    QTest::addColumn<QString>("vatText"); // "<none>": the cell holds nothing
    QTest::addColumn<int>("vatAlignment");

    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("expense with rate") << int(Type::Expense) << "YES"
                                       << ""
                                       << "19/100"
                                       << "" << true << false << "19.0 %" << right;
    // With both a rate and a VAT account set, the account wins: its name is shown, aligned left
    // like text, while a rate is aligned right like a number.
    QTest::newRow("expense with VAT account") << int(Type::Expense) << "no"
                                              << "Yes"
                                              << "19/100"
                                              << "payable" << false << true << "VAT payable" << left;
    // Without rate and account the cell holds an empty text and no alignment at all, hence the 0.
    QTest::newRow("no VAT at all") << int(Type::Income) << ""
                                   << ""
                                   << ""
                                   << "" << false << false << "" << 0;
    QTest::newRow("asset type") << int(Type::Asset) << "yes"
                                << "yes"
                                << "7/100"
                                << "" << true << true << "7.0 %" << right;
    // The type decides before the values do: a Checking account with everything set still shows no
    // marks and no VAT data.
    QTest::newRow("checking has none") << int(Type::Checking) << "yes"
                                       << "yes"
                                       << "19/100"
                                       << "" << false << false << "<none>" << 0;
    // An id that no account has gives an empty text, but the cell is still aligned as if for an
    // account name. That separates this case from the one with no VAT settings.
    QTest::newRow("VAT account gone") << int(Type::Expense) << ""
                                      << ""
                                      << ""
                                      << "A999999" << false << false << "" << left;
}

void AccountsModelTest::taxAndVatColumns()
{
    QFETCH(int, type);
    QFETCH(QString, tax);
    QFETCH(QString, costCenter);
    QFETCH(QString, vatRate);
    QFETCH(QString, vatAccount);
    QFETCH(bool, taxMark);
    QFETCH(bool, costCenterMark);
    QFETCH(QString, vatText);
    QFETCH(int, vatAlignment);

    const QString payable = add(QStringLiteral("VAT payable"), Type::Liability);
    const QString id = add(QStringLiteral("Tested"), static_cast<Type>(type));
    modify(id, [&](CorvaniAccount &account) {
        account.setValue(QStringLiteral("Tax"), tax);
        account.setValue(QStringLiteral("CostCenter"), costCenter);
        account.setValue(QStringLiteral("VatRate"), vatRate);
        // The id of the VAT account is known only after this test has created it, so the data rows
        // use a word in its place. Any other text is stored unchanged.
        account.setValue(QStringLiteral("VatAccount"), vatAccount == QLatin1String("payable") ? payable : vatAccount);
    });
    for (const Column column : {Column::Tax, Column::VAT, Column::CostCenter}) {
        m_model->setColumnVisibility(column, true);
    }
    load();

    QCOMPARE(!cellOf(id, Column::Tax).data(Qt::DecorationRole).value<QIcon>().isNull(), taxMark);
    QCOMPARE(!cellOf(id, Column::CostCenter).data(Qt::DecorationRole).value<QIcon>().isNull(), costCenterMark);
    const QVariant vat = cellOf(id, Column::VAT).data();
    // An invalid value and an empty string would both turn into empty text; the marker keeps a
    // cell without data apart from one with empty text.
    QCOMPARE(vat.isValid() ? vat.toString() : QStringLiteral("<none>"), vatText);
    QCOMPARE(cellOf(id, Column::VAT).data(Qt::TextAlignmentRole).toInt(), vatAlignment);
    // The cells carry no font of their own.
    QVERIFY(!cellOf(id, Column::Tax).data(Qt::FontRole).isValid());
}

void AccountsModelTest::foreignCurrency()
{
    m_engine->addCurrency(usd);
    const QString dollars = add(QStringLiteral("Dollars"), Type::Checking, QString(), usd);
    const QString euros = add(QStringLiteral("Euros"), Type::Checking);
    // Opening is kept in dollars as well, so the transfer stays within one currency and only the
    // valuation has to convert.
    const QString opening = add(QStringLiteral("Opening"), Type::Equity, QString(), usd);
    transfer(opening, dollars, money(10));
    m_engine->setPrice(usd, eur, money(9, 10));
    m_model->setColumnVisibility(Column::TotalBalance, true);
    m_model->setColumnVisibility(Column::PostedValue, true);
    load();

    QCOMPARE(cellOf(dollars, Column::TotalBalance).data().toString(), QStringLiteral("10.00 USD"));
    // 10 dollars at a price of 9/10 give 9 euros. The total balance above stays in the account's
    // own currency, while the posted value is shown converted.
    QCOMPARE(amount(row(dollars), Role::Value), QStringLiteral("9/1"));
    QCOMPARE(cellOf(dollars, Column::PostedValue).data().toString(), QStringLiteral("9.00 EUR"));
    QCOMPARE(cellOf(dollars, Column::PostedValue).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The euro account leaves this cell without data; only the dollar account gets a balance in
    // its own currency.
    QVERIFY(!cellOf(euros, Column::TotalBalance).data().isValid());
    // A zero value gets the colour for positive amounts.
    QCOMPARE(cellOf(euros, Column::PostedValue).data(Qt::ForegroundRole).value<QColor>(), ZorvekSettings::schemeColor(SchemeColor::PositiveText));
    // Opening is at -10 in the books, but the colour follows the turned amount that the row
    // displays.
    QCOMPARE(cellOf(opening, Column::PostedValue).data(Qt::ForegroundRole).value<QColor>(), ZorvekSettings::schemeColor(SchemeColor::PositiveText));
}

void AccountsModelTest::valueThroughStockInForeignCurrency()
{
    m_engine->addCurrency(usd);
    const QString acme = m_engine->security(QStringLiteral("Acme"), QStringLiteral("ACM"), 1, usd, QString(), 2);
    const QString broker = add(QStringLiteral("Broker"), Type::Investment);
    const QString stock = add(QStringLiteral("Acme shares"), Type::Stock, broker, acme);
    // Prices are given as fractions: 3.335 dollars for a share and, below, 0.9005 euros for a
    // dollar. The way from share to euro therefore takes two conversions, each with its own
    // rounding.
    m_engine->setPrice(acme, usd, money(3335, 1000));
    m_engine->setPrice(usd, eur, money(9005, 10000));
    load();
    // 3 × 3.335 = 10.005, to the stock's two price decimals: 10.00 (ties to
    // even); × 0.9005 = 9.005 at the dollar's four; to cents: 9.00. Without
    // the first rounding it would be 9.01.
    QCOMPARE(m_model->accountValue((*m_engine)->account(stock), money(3)), money(900, 100));
}

void AccountsModelTest::zeroRatePrice()
{
    m_engine->addCurrency(usd);
    const QString dollars = add(QStringLiteral("Dollars"), Type::Checking, QString(), usd);
    const QString opening = add(QStringLiteral("Opening"), Type::Equity, QString(), usd);
    transfer(opening, dollars, money(10));
    // The engine refuses such a price; a store loaded from a file holds it.
    QMap<QDate, CorvaniPrice> byDate;
    byDate.insert(QDate(2000, 1, 1), CorvaniPrice(usd, eur, QDate(2000, 1, 1), CorvaniMoney(), QStringLiteral("file")));
    QMap<QPair<QString, QString>, QMap<QDate, CorvaniPrice>> prices;
    prices.insert(qMakePair(usd, eur), byDate);
    // The prices are handed to the storage directly, before the load, so that the very first
    // valuation already meets the zero rate.
    m_engine->storage()->loadPrices(prices);

    load();
    // Like a missing price: the amount stays unconverted.
    QCOMPARE(amount(row(dollars), Role::Value), QStringLiteral("10/1"));
    transfer(opening, dollars, money(5));
    // The second transfer goes through the notices instead of the load, so both ways of valuing an
    // account are checked: 10 + 5 = 15, again unconverted.
    QCOMPARE(amount(row(dollars), Role::Value), QStringLiteral("15/1"));
}

void AccountsModelTest::columns()
{
    buildBooks();
    // Sub adds a level below Checking and is also a favourite, so the column changes are checked
    // on groups, accounts, sub-accounts and copies.
    const QString sub = add(QStringLiteral("Sub"), Type::Checking, m_checking);
    modify(sub, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    load();
    QCOMPARE(m_model->columnCount(), 1);

    m_model->setColumnVisibility(Column::Tax, true);
    m_model->setColumnVisibility(Column::Type, true);
    m_model->setColumnVisibility(Column::TotalValue, true);
    // Switched on as Tax, Type, Total Value, the columns still come out in their fixed order with
    // Account in front.
    QCOMPARE(*m_model->getColumns(), QList<Column>({Column::Account, Column::Type, Column::Tax, Column::TotalValue}));
    QCOMPARE(m_model->columnCount(), 4);
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
    QCOMPARE(m_model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Total Value"));

    // Filled on every row but the favourites item's own.
    QVERIFY(!m_model->index(0, 3).data().isValid());
    // Column 3 is Total Value at this point, and Asset sums 160 from Checking and 0 from Sub.
    QCOMPARE(m_model->index(1, 3).data().toString(), QStringLiteral("160.00 EUR"));
    QCOMPARE(cellOf(m_checking, Column::TotalValue).data().toString(), QStringLiteral("160.00 EUR"));
    QCOMPARE(cellOf(sub, Column::Type).data().toString(), QStringLiteral("Checking"));
    QCOMPARE(cellOf(sub, Column::TotalValue).data().toString(), QStringLiteral("0.00 EUR"));
    QCOMPARE(m_model->columnCount(row(m_checking)), 4);
    // The favourite copies stay one cell, as the load makes them.
    QCOMPARE(m_model->rowCount(m_model->index(0, 0)), 1);
    // The copies may lie below a parent with more than one column, but the additional cells must
    // not hold data.
    for (int column = 1; column < m_model->columnCount(m_model->index(0, 0)); ++column) {
        QVERIFY(!m_model->index(0, column, m_model->index(0, 0)).data().isValid());
    }

    // Hidden again: gone from every level; the others move up.
    m_model->setColumnVisibility(Column::Type, false);
    // Hiding a column that is already hidden must change nothing; a second removal would take Tax
    // away.
    m_model->setColumnVisibility(Column::Type, false);
    QCOMPARE(*m_model->getColumns(), QList<Column>({Column::Account, Column::Tax, Column::TotalValue}));
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(m_model->columnCount(row(m_checking)), 3);
    QCOMPARE(cellOf(sub, Column::TotalValue).data().toString(), QStringLiteral("0.00 EUR"));
    // Total Value has moved from position 3 to position 2.
    QCOMPARE(m_model->index(1, 2).data().toString(), QStringLiteral("160.00 EUR"));

    // The shown columns survive emptying and loading.
    m_tester.reset();
    m_model->removeRows(0, m_model->rowCount());
    load();
    // The three columns are Account, Tax and Total Value, as chosen before the model was emptied.
    QCOMPARE(m_model->columnCount(), 3);
    QCOMPARE(cellOf(m_food, Column::TotalValue).data().toString(), QStringLiteral("50.00 EUR"));
}

void AccountsModelTest::columnsWithProxy()
{
    buildBooks();
    add(QStringLiteral("Sub"), Type::Checking, m_checking);
    load();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(m_model.get());
    // A second tester watches the proxy, which is only as consistent as the signals it gets from
    // the model.
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto proxyRow = [&](const QString &id) {
        return proxy.mapFromSource(row(id));
    };
    // Asking for this count makes the proxy set up its mapping for the level below Checking. The
    // column changes that follow must then be announced for that level too, or the proxy would
    // keep the old column count there.
    QCOMPARE(proxy.rowCount(proxyRow(m_checking)), 1);

    m_model->setColumnVisibility(Column::TotalValue, true);
    QCOMPARE(proxy.columnCount(), 2);
    QCOMPARE(proxy.columnCount(proxyRow(m_checking)), 2);
    QCOMPARE(proxy.index(0, 1, proxyRow(m_checking)).data().toString(), QStringLiteral("0.00 EUR"));
    m_model->setColumnVisibility(Column::TotalValue, false);
    QCOMPARE(proxy.columnCount(proxyRow(m_checking)), 1);
    // The sub-account must still be there after a column was added and removed again.
    QCOMPARE(proxy.rowCount(proxyRow(m_checking)), 1);
}

void AccountsModelTest::reconciliation()
{
    buildBooks();
    modify(m_checking, [](CorvaniAccount &account) {
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    load();
    const CorvaniAccount checking = (*m_engine)->account(m_checking);
    const CorvaniAccount card = (*m_engine)->account(m_card);
    // Icons cannot be compared directly, so both sides are rendered to images of the same size.
    const auto picture = [](const QModelIndex &index) {
        return index.data(Qt::DecorationRole).value<QIcon>().pixmap(64, 64).toImage();
    };
    const QImage plainChecking = checking.accountPixmap(false, 64).toImage();
    const QImage markedChecking = checking.accountPixmap(true, 64).toImage();
    // If the two pictures were equal, none of the checks below would prove anything.
    QVERIFY(plainChecking != markedChecking);
    QCOMPARE(picture(row(m_checking)), plainChecking);

    m_model->slotReconcileAccount(checking, day(), CorvaniMoney());
    // The mark must appear on the row in the tree and, checked next, on the favourite copy.
    QCOMPARE(picture(row(m_checking)), markedChecking);
    QCOMPARE(picture(m_model->accountById(m_checking)), markedChecking);

    m_model->slotReconcileAccount(card, day(), CorvaniMoney());
    // Only one account is marked at a time: starting with Card takes the mark off both items of
    // Checking.
    QCOMPARE(picture(row(m_checking)), plainChecking);
    QCOMPARE(picture(m_model->accountById(m_checking)), plainChecking);
    QCOMPARE(picture(row(m_card)), card.accountPixmap(true, 64).toImage());

    // A refill of the row keeps the mark while the reconciliation runs.
    modify(m_card, [](CorvaniAccount &account) {
        account.setNumber(QStringLiteral("4711"));
    });
    QCOMPARE(picture(row(m_card)), card.accountPixmap(true, 64).toImage());

    // An account without an id stands for the end of the reconciliation, so the last mark goes
    // away.
    m_model->slotReconcileAccount(CorvaniAccount(), day(), CorvaniMoney());
    QCOMPARE(picture(row(m_card)), card.accountPixmap(false, 64).toImage());
}

void AccountsModelTest::notices()
{
    buildBooks();
    m_model->setColumnVisibility(Column::Number, true);
    m_model->setColumnVisibility(Column::TotalValue, true);
    load();

    // Added with its parent's row refreshed: full name and total.
    const QString sub = add(QStringLiteral("Pocket"), Type::Cash, m_checking);
    QCOMPARE(row(sub).parent(), row(m_checking));
    // The full name runs from the group down to the account, joined by colons.
    QCOMPARE(row(sub).data(role(Role::FullName)).toString(), QStringLiteral("Asset:Checking:Pocket"));
    QVERIFY(!(m_model->flags(row(sub)) & Qt::ItemIsEditable));
    // Within one row the name cell is read-only while the number cell can be edited.
    QVERIFY(m_model->flags(cellOf(sub, Column::Number)) & Qt::ItemIsEditable);

    // Several changes in one commit.
    {
        // The account change and the transaction share one commit, so the model has to cope with
        // several notices for the same account at once.
        CorvaniFileTransaction ft;
        CorvaniAccount pocket = (*m_engine)->account(sub);
        pocket.setNumber(QStringLiteral("12"));
        pocket.setName(QStringLiteral("Wallet"));
        (*m_engine)->modifyAccount(pocket);
        CorvaniTransaction t = EngineFixture::transactionRecord(day(), {EngineFixture::split(sub, money(3)), EngineFixture::split(m_opening, money(-3))});
        (*m_engine)->addTransaction(t);
        ft.commit();
    }
    QCOMPARE(row(sub).data().toString(), QStringLiteral("Wallet"));
    QCOMPARE(cellOf(sub, Column::Number).data().toString(), QStringLiteral("12"));
    QCOMPARE(amount(row(sub), Role::TotalValue), QStringLiteral("3/1"));
    // The 3 posted to Wallet reach its parent, 160 + 3 = 163, and the Asset group above.
    QCOMPARE(amount(row(m_checking), Role::TotalValue), QStringLiteral("163/1"));
    QCOMPARE(cellOf(m_checking, Column::TotalValue).data().toString(), QStringLiteral("163.00 EUR"));
    QCOMPARE(amount(m_model->index(1, 0), Role::TotalValue), QStringLiteral("163/1"));
    // Row 5 is Equity. Opening goes from -100 to -103, shown as 103.
    QCOMPARE(amount(m_model->index(5, 0), Role::TotalValue), QStringLiteral("103/1"));

    // Removing an account moves its sub-accounts up to its parent.
    const QString deep = add(QStringLiteral("Deep"), Type::Cash, sub);
    {
        CorvaniFileTransaction ft;
        // The account's only transaction, the 3 from before, is removed in the same commit as the
        // account. That is why Checking is back at 160 below.
        const CorvaniTransaction t = (*m_engine)->transaction(sub, 0);
        (*m_engine)->removeTransaction(t);
        (*m_engine)->removeAccount((*m_engine)->account(sub));
        ft.commit();
    }
    QVERIFY(!row(sub).isValid());
    QCOMPARE(row(deep).parent(), row(m_checking));
    QCOMPARE(amount(row(m_checking), Role::TotalValue), QStringLiteral("160/1"));
}

void AccountsModelTest::noticesForMissingItems()
{
    buildBooks();
    load();
    LogCatcher log;
    // Notices the model cannot act on cost nothing: no exception escapes.
    m_model->slotObjectAdded(Object::Account, QStringLiteral("A999999"));
    m_model->slotObjectModified(Object::Account, QStringLiteral("A999999"));
    m_model->slotObjectRemoved(Object::Account, QStringLiteral("A999999"));
    // The id in the log shows that the failure was reported and not passed over silently.
    QVERIFY(log.contains(QStringLiteral("A999999")));
    // A notice about another kind of object must be ignored even though it arrives at the same
    // slot.
    m_model->slotObjectAdded(Object::Payee, QStringLiteral("P000001"));

    // An account without an item below a parent without one: a debug
    // line, nothing else; no item is added below a parent without one.
    m_wiring->unwire();
    // With the wiring cut, the engine knows both accounts while the model has an item for neither
    // of them.
    const QString unseen = add(QStringLiteral("Unseen"), Type::Cash);
    const QString child = add(QStringLiteral("Child"), Type::Cash, unseen);
    // Cleared so that the next check can only be met by a line written after this point.
    log.clear();
    m_model->slotObjectModified(Object::Account, child);
    QVERIFY(log.contains(QStringLiteral("Unexpected null accountItem in AccountsModel::slotObjectModified")));
    m_model->slotObjectAdded(Object::Account, child);
    QVERIFY(!row(child).isValid());
    // A changed balance must not create an item either, neither for the account nor for its
    // parent.
    m_model->slotBalanceOrValueChanged((*m_engine)->account(child));
    QVERIFY(!row(unseen).isValid());

    // Below a parent with an item the modified account gets its own, with
    // its sub-accounts: a commit can leave an account without one.
    m_model->slotObjectModified(Object::Account, unseen);
    // Unseen is created below Asset, which has an item. The child follows with it, although its
    // own notices had no effect before.
    QCOMPARE(row(unseen).parent(), m_model->index(1, 0));
    QCOMPARE(row(child).parent(), row(unseen));
}

void AccountsModelTest::loadWithoutStorage()
{
    (*m_engine)->detachStorage();
    // The load has to let the engine's exception through, and the text is compared to make sure it
    // is this failure and no other.
    QCOMPARE(ZvkTest::failure([&] {
                 m_model->load();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // The failed load leaves the model's signals working.
    QVERIFY(!m_model->signalsBlocked());
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // Clears whatever the failed load left behind, so that the six rows counted at the end come
    // from the second load alone.
    m_model->removeRows(0, m_model->rowCount());
    (*m_engine)->attachStorage(m_engine->storage());
    load();
    // The reset is seen by a spy, so the signals do reach listeners again after the failure.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_model->rowCount(), 6);
}

// Supplies main() with the GUI application object that the fonts, icons and pixmaps in these tests
// need.
QTEST_MAIN(AccountsModelTest)

#include "accountsmodeltest.moc"
