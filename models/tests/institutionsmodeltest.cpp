// The institution tree: institutions with their accounts listed flat,
// stocks below their investment account, institution totals, and the
// engine's notices arriving through commits.

#include "institutionsmodel.h"

#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "zorveksettings.h"

#include "hostwiring.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace ModelTest;
using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;
using Object = eCorvani::File::Object;

// Builds a small set of books through an engine helper, loads it into an InstitutionsModel and
// compares the rows, cells and totals with expected values. init() gives each test function and
// each data row new books, a new model and unconnected wiring; load() connects the wiring, fills
// the model and attaches a model tester. Changes made before load() reach the rows through the
// loading, later ones through the engine's notices, so where a test places load() decides which
// path it covers. Rows are found again by id with top() and row() after a change, because an index
// taken earlier may no longer be valid.
class InstitutionsModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void withoutInstitutions();
    void accountsFlatStocksBelowInvestment();
    void institutionTotals_data();
    void institutionTotals();
    void hiddenZeroBalanceStock();
    void changeInstitution();
    void moveStockToAnotherInvestment();
    void institutionNotices();
    void otherNoticesIgnored();
    void columns();
    void reconciliationMarksAccountsOnly_data();
    void reconciliationMarksAccountsOnly();

private:
    void load();
    QString institution(const QString &name)
    {
        return m_engine->institution(name);
    }
    QString add(const QString &name, Type type, const QString &institutionId = QString(), const QString &parent = QString());
    void setInstitution(const QString &accountId, const QString &institutionId);
    // The amount leaves the first account and enters the second: after transfer(m_opening,
    // checking, money(100)) the model shows 100 for Checking.
    void transfer(const QString &from, const QString &to, const CorvaniMoney &amount)
    {
        m_engine->transfer(from, to, amount);
    }
    /// A stock security in euros priced at 10, and a stock account of it.
    QString addStock(const QString &name, const QString &investment);
    // The shares are paid for from the third argument at the price of 10 set in addStock(): 4
    // shares take 40 out of the paying account and give the stock a value of 40, so a total
    // covering both stays the same.
    void buyShares(const QString &stock, int shares, const QString &from)
    {
        m_engine->buyShares(stock, shares, from);
    }
    /// The top row of the institution @p id.
    QModelIndex top(const QString &id) const;
    QModelIndex row(const QString &id) const;

    // The engine comes first and the tester last, so that implicit destruction, which runs in
    // reverse order, also ends the users before what they use. cleanup() follows the same order
    // explicitly.
    std::unique_ptr<Books> m_engine;
    std::unique_ptr<InstitutionsModel> m_model;
    std::unique_ptr<HostWiring> m_wiring;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Id of the one security that the stocks of a test share. Empty means that addStock() has yet
    // to create it.
    QString m_security;
    // Id of the equity account that the tests take money from. Equity accounts have no row in this
    // model, so it never disturbs the expected child lists.
    QString m_opening;
};

void InstitutionsModelTest::initTestCase()
{
    setUpEnvironment();
}

void InstitutionsModelTest::init()
{
    // The settings object is shared by the whole process and hiddenZeroBalanceStock() switches
    // this option on, so it has to be put back before each test.
    ZorvekSettings::self()->setHideZeroBalanceEquities(false);
    m_engine = std::make_unique<Books>();
    m_model = std::make_unique<InstitutionsModel>();
    m_wiring = std::make_unique<HostWiring>();
    // add() works on m_engine, so the account can only be made once the new books exist.
    m_opening = add(QStringLiteral("Opening"), Type::Equity);
    // An id left from the previous books would make addStock() skip creating the security in the
    // new ones.
    m_security.clear();
}

void InstitutionsModelTest::cleanup()
{
    // The tester holds a plain pointer to the model and listens to its signals, so it has to go
    // before the model does.
    m_tester.reset();
    m_wiring.reset();
    m_model.reset();
    m_engine.reset();
}

// May be called more than once in a test. The tester is made last because its constructor already
// checks the model, so it sees the loaded rows; in QtTest mode its findings count as failures of
// the running test.
void InstitutionsModelTest::load()
{
    // institutionTotals() loads twice. Dropping the earlier connection first keeps the model from
    // being wired a second time on top of it.
    m_wiring->unwire();
    m_wiring->wire(m_model.get());
    m_model->load();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// The account is created without an institution and gets one in a second step, since the engine
// helper's add() is given only name, type and parent here. With an empty institutionId the second
// step is left out and the account stays in the row for accounts without institution.
QString InstitutionsModelTest::add(const QString &name, Type type, const QString &institutionId, const QString &parent)
{
    const QString id = m_engine->add(name, type, parent);
    if (!institutionId.isEmpty()) {
        setInstitution(id, institutionId);
    }
    return id;
}

// An empty institutionId is valid and takes the account away from its institution;
// changeInstitution() uses this to move Checking to the row for unassigned accounts.
void InstitutionsModelTest::setInstitution(const QString &accountId, const QString &institutionId)
{
    m_engine->modify(accountId, [&](CorvaniAccount &account) {
        account.setInstitutionId(institutionId);
    });
}

QString InstitutionsModelTest::addStock(const QString &name, const QString &investment)
{
    // Created with the first stock of a test and reused by later ones. The price is set here as
    // well, so that 2 shares are worth 20 in whichever stock account they lie.
    if (m_security.isEmpty()) {
        m_security = m_engine->security(QStringLiteral("Acme"), QStringLiteral("ACM"));
        m_engine->setPrice(m_security, QStringLiteral("EUR"), money(10));
    }
    return m_engine->add(name, Type::Stock, investment, m_security);
}

// Scans the top level only and returns an invalid index if the id has no row. An empty id finds
// the row of accounts without institution, because that row's own id is empty.
QModelIndex InstitutionsModelTest::top(const QString &id) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->index(r, 0).data(role(Role::Id)).toString() == id) {
            return m_model->index(r, 0);
        }
    }
    return QModelIndex();
}

QModelIndex InstitutionsModelTest::row(const QString &id) const
{
    // Searches the whole tree and asks for all hits, not just the first. An id found twice gives
    // an invalid index just like a missing one, so a row left behind after a move makes the parent
    // checks fail.
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), role(Role::Id), id, -1, Qt::MatchRecursive | Qt::MatchExactly);
    return hits.size() == 1 ? hits.first() : QModelIndex();
}

// ---------------------------------------------------------------------------

void InstitutionsModelTest::withoutInstitutions()
{
    const QString checking = add(QStringLiteral("Checking"), Type::Checking);
    const QString sub = add(QStringLiteral("Sub"), Type::Savings, QString(), checking);
    add(QStringLiteral("Card"), Type::CreditCard);
    add(QStringLiteral("Salary"), Type::Income);
    add(QStringLiteral("Food"), Type::Expense);
    // Set up before load(), so that a signal sent during loading would be counted too.
    QSignalSpy netWorth(m_model.get(), &AccountsModel::netWorthChanged);
    transfer(m_opening, checking, money(100));
    load();

    // The income, expense and equity accounts get no row, neither at the top nor below this one.
    QCOMPARE(m_model->rowCount(), 1);
    const QModelIndex none = m_model->index(0, 0);
    QCOMPARE(none.data().toString(), QStringLiteral("Accounts with no institution assigned"));
    QCOMPARE(none.data(role(Role::Id)).toString(), QString());
    QCOMPARE(none.data(role(Role::DisplayOrder)).toInt(), 6);
    QVERIFY(none.data(Qt::FontRole).value<QFont>().bold());
    // For a top row the Account role carries an institution object, not an account, even though no
    // real institution stands behind this row.
    QVERIFY(none.data(role(Role::Account)).canConvert<CorvaniInstitution>());
    QVERIFY(!none.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!(m_model->flags(none) & Qt::ItemIsEditable));
    // Flat: the sub-account sits beside its parent account.
    QCOMPARE(childTexts(m_model.get(), none), QStringList({QStringLiteral("Checking"), QStringLiteral("Sub"), QStringLiteral("Card")}));
    QCOMPARE(row(sub).parent(), none);
    QCOMPARE(amount(none, Role::TotalValue), QStringLiteral("100/1"));
    // No net worth here: the standard accounts have no rows.
    QCOMPARE(netWorth.count(), 0);
}

void InstitutionsModelTest::accountsFlatStocksBelowInvestment()
{
    const QString bank = institution(QStringLiteral("Bank"));
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    const QString sub = add(QStringLiteral("Sub"), Type::Checking, bank, checking);
    const QString broker = add(QStringLiteral("Broker"), Type::Investment, bank);
    const QString first = addStock(QStringLiteral("First"), broker);
    const QString second = addStock(QStringLiteral("Second"), broker);
    transfer(m_opening, checking, money(100));
    buyShares(first, 2, checking);
    buyShares(second, 3, checking);
    load();

    // Bank and the row for accounts without institution. The latter exists although it has no
    // accounts, as the last check of this test shows.
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(top(bank).row(), 0);
    QCOMPARE(childTexts(m_model.get(), top(bank)), QStringList({QStringLiteral("Checking"), QStringLiteral("Sub"), QStringLiteral("Broker")}));
    QCOMPARE(row(sub).parent(), top(bank));
    QCOMPARE(childTexts(m_model.get(), row(broker)), QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
    QCOMPARE(amount(row(first), Role::Value), QStringLiteral("20/1"));
    // 2 shares at 10 and 3 shares at 10, so 20 + 30 summed over the stocks.
    QCOMPARE(amount(row(broker), Role::TotalValue), QStringLiteral("50/1"));
    // Checking has 100 - 20 - 30 = 50 left and Broker is worth 50. Buying shares only moves value
    // around within the bank.
    QCOMPARE(amount(top(bank), Role::TotalValue), QStringLiteral("100/1"));
    QCOMPARE(m_model->rowCount(top(QString())), 0);
}

void InstitutionsModelTest::institutionTotals_data()
{
    QTest::addColumn<int>("savings");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("shown");
    // The card column is the amount spent with the card, a positive number that becomes a debt:
    // 500 - 200 = 300. In the next row 100 - 250 gives -150.
    QTest::newRow("liability subtracts") << 500 << 200 << "300/1"
                                         << "300.00 EUR";
    QTest::newRow("negative total") << 100 << 250 << "-150/1"
                                    << "-150.00 EUR";
    QTest::newRow("empty") << 0 << 0 << "0/1"
                           << "0.00 EUR";
}

void InstitutionsModelTest::institutionTotals()
{
    QFETCH(int, savings);
    QFETCH(int, card);
    const QString bank = institution(QStringLiteral("Bank"));
    const QString saving = add(QStringLiteral("Savings"), Type::Savings, bank);
    const QString credit = add(QStringLiteral("Card"), Type::CreditCard, bank);
    const QString food = add(QStringLiteral("Food"), Type::Expense);
    // The only column switched on besides the first, so it is column 1 in the check of the shown
    // text.
    m_model->setColumnVisibility(Column::TotalValue, true);
    load();
    // These transfers come after load(), so the total has to follow from notices. For the row with
    // zeros no transfer is made and the total is the one load() computed.
    if (savings) {
        transfer(m_opening, saving, money(savings));
    }
    if (card) {
        // Spending is a transfer from the card to a category. The category has no row here, so
        // only the card's side changes the institution total.
        transfer(credit, food, money(card));
    }
    QTEST(amount(top(bank), Role::TotalValue), "total");
    QTEST(m_model->index(top(bank).row(), 1).data().toString(), "shown");

    // A fresh load agrees with the totals the notices kept.
    m_tester.reset();
    // Empties the model so that load() builds its rows from nothing and cannot add to the old
    // ones. The tester was dropped just before and does not watch this.
    m_model->removeRows(0, m_model->rowCount());
    load();
    QTEST(amount(top(bank), Role::TotalValue), "total");
}

void InstitutionsModelTest::hiddenZeroBalanceStock()
{
    const QString bank = institution(QStringLiteral("Bank"));
    const QString other = institution(QStringLiteral("Other"));
    const QString broker = add(QStringLiteral("Broker"), Type::Investment, bank);
    const QString stock = addStock(QStringLiteral("Idle"), broker);
    // Set before load(), which is where the filter takes effect. The stock has no shares, so its
    // balance is zero and it is left out.
    ZorvekSettings::self()->setHideZeroBalanceEquities(true);
    load();
    QVERIFY(!row(stock).isValid());

    // The investment account added anew brings its stocks, filter or not.
    setInstitution(broker, other);
    QCOMPARE(row(broker).parent(), top(other));
    QCOMPARE(row(stock).parent(), row(broker));
    // The institution keeps its row after losing its last account. Were the row gone, the invalid
    // index would ask for the number of top rows, which is not 0, so this check would fail too.
    QCOMPARE(m_model->rowCount(top(bank)), 0);
}

void InstitutionsModelTest::changeInstitution()
{
    const QString bank = institution(QStringLiteral("Bank"));
    const QString other = institution(QStringLiteral("Other"));
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    const QString broker = add(QStringLiteral("Broker"), Type::Investment, bank);
    const QString stock = addStock(QStringLiteral("Held"), broker);
    transfer(m_opening, checking, money(100));
    buyShares(stock, 4, checking);
    m_model->setColumnVisibility(Column::TotalValue, true);
    load();
    // 60 left in Checking after paying 40 for the shares, plus the 40 in Broker.
    QCOMPARE(amount(top(bank), Role::TotalValue), QStringLiteral("100/1"));

    setInstitution(broker, other);
    QCOMPARE(row(broker).parent(), top(other));
    QCOMPARE(row(stock).parent(), row(broker));
    // Both institutions add up at once, not with the next balance notice.
    QCOMPARE(amount(top(bank), Role::TotalValue), QStringLiteral("60/1"));
    QCOMPARE(amount(top(other), Role::TotalValue), QStringLiteral("40/1"));
    QCOMPARE(m_model->index(top(other).row(), 1).data().toString(), QStringLiteral("40.00 EUR"));

    // Checking takes its 60 along. Bank is left without accounts and has to fall to 0, not keep
    // its last total.
    setInstitution(checking, QString());
    QCOMPARE(row(checking).parent(), top(QString()));
    QCOMPARE(amount(top(bank), Role::TotalValue), QStringLiteral("0/1"));
    QCOMPARE(amount(top(QString()), Role::TotalValue), QStringLiteral("60/1"));
}

void InstitutionsModelTest::moveStockToAnotherInvestment()
{
    const QString bank = institution(QStringLiteral("Bank"));
    const QString other = institution(QStringLiteral("Other"));
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    const QString first = add(QStringLiteral("First broker"), Type::Investment, bank);
    const QString second = add(QStringLiteral("Second broker"), Type::Investment, other);
    const QString stock = addStock(QStringLiteral("Held"), first);
    // Checking has received no money beforehand, so it goes to -40 while the stock is worth 40,
    // and Bank starts at 0.
    buyShares(stock, 4, checking);
    load();

    // Only the stock account gets a new parent; no institution id is changed. Its value still
    // changes institution, because it counts through its investment account: Bank keeps Checking's
    // -40 and Other gains 40.
    m_engine->reparent(stock, second);
    QCOMPARE(row(stock).parent(), row(second));
    QCOMPARE(m_model->rowCount(row(first)), 0);
    QCOMPARE(amount(row(first), Role::TotalValue), QStringLiteral("0/1"));
    QCOMPARE(amount(row(second), Role::TotalValue), QStringLiteral("40/1"));
    QCOMPARE(amount(top(bank), Role::TotalValue), QStringLiteral("-40/1"));
    QCOMPARE(amount(top(other), Role::TotalValue), QStringLiteral("40/1"));
}

void InstitutionsModelTest::institutionNotices()
{
    const QString bank = institution(QStringLiteral("Bank"));
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    load();

    // Added after the row of accounts without institution.
    const QString later = institution(QStringLiteral("Later"));
    QCOMPARE(childTexts(m_model.get()),
             QStringList({QStringLiteral("Bank"), QStringLiteral("Accounts with no institution assigned"), QStringLiteral("Later")}));
    // A new institution is put at the end and the existing rows keep their places.
    QCOMPARE(top(later).row(), 2);

    // This arrow is the helper's own operator and leads to the engine, whose institution() looks a
    // record up by id. The helper's institution() used above creates one from a name and returns
    // its id.
    CorvaniInstitution renamed = (*m_engine)->institution(bank);
    renamed.setName(QStringLiteral("Big bank"));
    {
        CorvaniFileTransaction ft;
        (*m_engine)->modifyInstitution(renamed);
        ft.commit();
    }
    QCOMPARE(top(bank).data().toString(), QStringLiteral("Big bank"));
    // The object kept in the row has to be renewed along with the text, since users of the model
    // read it through this role.
    QCOMPARE(top(bank).data(role(Role::Account)).value<CorvaniInstitution>().name(), QStringLiteral("Big bank"));

    // Removed by the slot: the row goes with its accounts, which do not move.
    m_model->slotObjectRemoved(Object::Institution, bank);
    // The slot was called directly, so the engine still has both the institution and Checking;
    // only the model has dropped them.
    QVERIFY(!top(bank).isValid());
    QVERIFY(!row(checking).isValid());
    QCOMPARE(m_model->rowCount(top(QString())), 0);
    // The id has no row any more. Both slots have to cope with that; no comparison follows, so a
    // crash or a report of the model tester is what would show a failure.
    m_model->slotObjectRemoved(Object::Institution, bank);
    m_model->slotObjectModified(Object::Institution, bank);
}

void InstitutionsModelTest::otherNoticesIgnored()
{
    const QString bank = institution(QStringLiteral("Bank"));
    add(QStringLiteral("Checking"), Type::Checking, bank);
    load();
    // The spies start after load(), whose own insertions would otherwise be counted.
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    // Together with the block below this covers an added, a modified and a removed account, all of
    // types that have no row in this model.
    const QString salary = add(QStringLiteral("Salary"), Type::Income);
    const QString opening = add(QStringLiteral("More"), Type::Equity);
    CorvaniAccount equity = (*m_engine)->account(opening);
    equity.setName(QStringLiteral("Renamed"));
    {
        CorvaniFileTransaction ft;
        (*m_engine)->modifyAccount(equity);
        (*m_engine)->removeAccount((*m_engine)->account(salary));
        ft.commit();
    }
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removed.count(), 0);
}

void InstitutionsModelTest::columns()
{
    const QString bank = institution(QStringLiteral("Bank"));
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    transfer(m_opening, checking, money(12));
    load();
    // Switched on after load(), so the rows already there have to gain the cells. Type becomes
    // column 1 and TotalValue column 2.
    m_model->setColumnVisibility(Column::Type, true);
    m_model->setColumnVisibility(Column::TotalValue, true);
    // Institution rows show their total, accounts their own cells.
    QCOMPARE(m_model->index(top(bank).row(), 2).data().toString(), QStringLiteral("12.00 EUR"));
    QVERIFY(!m_model->index(top(bank).row(), 1).data().isValid());
    QCOMPARE(row(checking).sibling(row(checking).row(), 1).data().toString(), QStringLiteral("Checking"));
    QCOMPARE(row(checking).sibling(row(checking).row(), 2).data().toString(), QStringLiteral("12.00 EUR"));

    // A balance notice refreshes the row and the institution total.
    transfer(m_opening, checking, money(3));
    // 12 from before the load and 3 from the notice make 15. The account is the bank's only one,
    // so both rows show the same amount.
    QCOMPARE(row(checking).sibling(row(checking).row(), 2).data().toString(), QStringLiteral("15.00 EUR"));
    QCOMPARE(m_model->index(top(bank).row(), 2).data().toString(), QStringLiteral("15.00 EUR"));
}

void InstitutionsModelTest::reconciliationMarksAccountsOnly_data()
{
    QTest::addColumn<bool>("started");
    QTest::newRow("ended after one account") << true;
    QTest::newRow("ended without a start") << false;
}

// Starts a reconciliation for Checking only in the first data row, then ends it in both. The end
// must restore Checking's plain icon and leave the other rows as they were.
void InstitutionsModelTest::reconciliationMarksAccountsOnly()
{
    QFETCH(bool, started);
    const QString bank = institution(QStringLiteral("Bank"));
    const QString checking = add(QStringLiteral("Checking"), Type::Checking, bank);
    const QString cash = add(QStringLiteral("Cash"), Type::Cash);
    load();
    // Icons cannot be compared with each other, so each is drawn at 64 by 64 and compared as an
    // image, the size also used for the expected pixmaps.
    const auto picture = [](const QModelIndex &index) {
        return index.data(Qt::DecorationRole).value<QIcon>().pixmap(64, 64).toImage();
    };
    const QImage none = picture(top(QString()));
    const QImage institutionIcon = picture(top(bank));
    // Two null images are equal, so without this check the later comparison could pass with
    // nothing drawn.
    QVERIFY(!none.isNull());

    const CorvaniAccount account = (*m_engine)->account(checking);
    if (started) {
        m_model->slotReconcileAccount(account, day(), CorvaniMoney());
        QCOMPARE(picture(row(checking)), account.accountPixmap(true, 64).toImage());
    }
    // The end of a reconciliation names no account: no row without one
    // takes an account's icon.
    m_model->slotReconcileAccount(CorvaniAccount(), day(), CorvaniMoney());
    // This row has an empty id, so a search for the id of no account could end up here. Its
    // picture has to be the one taken before.
    QCOMPARE(picture(top(QString())), none);
    QCOMPARE(picture(top(bank)), institutionIcon);
    QCOMPARE(picture(row(checking)), account.accountPixmap(false, 64).toImage());
    // Cash lies below that same row and was never part of the reconciliation.
    QCOMPARE(picture(row(cash)), (*m_engine)->account(cash).accountPixmap(false, 64).toImage());
}

QTEST_MAIN(InstitutionsModelTest)

#include "institutionsmodeltest.moc"
