// The account and institution trees and their proxies after one commit of
// several changes: each must show what a fresh load from the same engine
// shows, row by row (ids, parents, texts and totals).

#include "accountsmodel.h"
#include "accountsproxymodel.h"
#include "institutionsmodel.h"

#include "corvanifiletransaction.h"
#include "corvaniinstitution.h"
#include "zorveksettings.h"

#include "hostwiring.h"
#include "modelsnapshot.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QTest>

#include <functional>
#include <memory>

using namespace ModelTest;
using Column = eAccountsModel::Column;
using Type = eCorvani::Account::Type;

namespace
{
/// The data set of one scenario, its records known by the names the
/// scenario gave them.
class Scenario : public Books
{
public:
    // Accounts, institutions and the security share this one table, so a name must be used once
    // per scenario: a second insert would replace the first id. Renaming an account in the engine
    // does not change its key here.
    QHash<QString, QString> ids;

    // An unknown or empty name gives an empty id. account() relies on this for the standard parent
    // and setInstitution() for taking an account away from its institution.
    QString id(const QString &name) const
    {
        return ids.value(name);
    }
    /// An account @p name below @p parent (a name of this scenario; the
    /// standard account of the type when empty) at @p institution.
    void account(const QString &name, Type type, const QString &parent = QString(), const QString &institution = QString())
    {
        // Joins the creation and the institution in one transaction. When a change step calls
        // this, the transaction opened in commits() is already around it, so this one is nested.
        CorvaniFileTransaction ft;
        // A stock needs stockSecurity() to have run before, otherwise the id passed here is empty.
        // The id has to be in the table before setInstitution(), which looks the account up by
        // name.
        ids.insert(name, add(name, type, id(parent), type == Type::Stock ? id(QStringLiteral("security")) : QString()));
        if (!institution.isEmpty()) {
            setInstitution(name, institution);
        }
        ft.commit();
    }
    void setInstitution(const QString &name, const QString &institution)
    {
        modify(id(name), [&](CorvaniAccount &a) {
            a.setInstitutionId(id(institution));
        });
    }
    void bank(const QString &name)
    {
        ids.insert(name, institution(name));
    }
    void move(const QString &name, const QString &parent)
    {
        // "Asset" stands for the engine's standard asset account, which has no entry in the table.
        // Other names have to belong to the scenario.
        reparent(id(name), parent == QLatin1String("Asset") ? engine()->asset().id() : id(parent));
    }
    // The money comes from the account named Opening, which commits() creates before a scenario's
    // first step runs. Amounts are whole units.
    void pay(const QString &to, int amount)
    {
        transfer(id(QStringLiteral("Opening")), id(to), money(amount));
    }
    // The mark is a stored pair on the account, and removing that pair takes it back, as the case
    // of the lost favourite does.
    void prefer(const QString &name)
    {
        modify(id(name), [](CorvaniAccount &a) {
            a.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
        });
    }
    /// A stock security in euros priced at 10.
    void stockSecurity()
    {
        // Stored under the fixed name that account() looks up for stocks, and stored before the
        // price is set, since the next line already reads it back.
        ids.insert(QStringLiteral("security"), security(QStringLiteral("Acme"), QStringLiteral("ACM")));
        setPrice(id(QStringLiteral("security")), QStringLiteral("EUR"), money(10));
    }
};

using Step = std::function<void(Scenario &)>;

/// The configuration of the proxies over both trees.
struct ProxySetup {
    // Fixed text that the proxies filter by; empty lets everything through.
    QString filter;
    // True shows checking accounts only, false shows the five account groups.
    bool checkingOnly;
    bool hideUnused;

    // Called with the same values for the live and the fresh proxies, so a difference between them
    // has to come from their models or from how a proxy followed the changes.
    void apply(AccountsProxyModel &proxy, AccountsModel &source) const
    {
        proxy.setSourceModel(&source);
        // Takes the columns the source has at this moment, so showColumns() has to be called on
        // the source first.
        proxy.setSourceColumns(source.getColumns());
        if (checkingOnly) {
            proxy.addAccountType(Type::Checking);
        } else {
            proxy.addAccountGroup({Type::Asset, Type::Liability, Type::Income, Type::Expense, Type::Equity});
        }
        proxy.setHideUnusedIncomeExpenseAccounts(hideUnused);
        proxy.setFilterFixedString(filter);
        // Sorts by the first column, so that the order comes from the proxy's rule and not from
        // the order in which rows reached the source. A live model may have appended rows that a
        // fresh load puts elsewhere.
        proxy.sort(0);
    }
};

// Applied to live and fresh models alike. Type and both totals become part of the compared cells,
// so a stale total shows up even where the tree is right.
void showColumns(AccountsModel &model)
{
    model.setColumnVisibility(Column::Type, true);
    model.setColumnVisibility(Column::TotalBalance, true);
    model.setColumnVisibility(Column::TotalValue, true);
}
}

// Makes the function type usable as a column of test data, for addColumn() and QFETCH.
Q_DECLARE_METATYPE(Step)

class ModelCommitsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commits_data();
    void commits();
};

// Set once for the whole run, because none of the cases changes it.
void ModelCommitsTest::initTestCase()
{
    setUpEnvironment();
    ZorvekSettings::self()->setHideZeroBalanceEquities(false);
}

// Each row holds the state before loading, the change made in one transaction and the proxy
// settings. The steps are only stored here; commits() runs them later on a new Scenario, which is
// why they take it as an argument and capture nothing.
void ModelCommitsTest::commits_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("change");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("checkingOnly");
    QTest::addColumn<bool>("hideUnused");

    // The type of a value has to match its column exactly, so a bare lambda will not do. This one
    // is converted by its declaration, those in the rows by the explicit Step(...).
    const Step nothing = [](Scenario &) {};
    const QString all;

    QTest::newRow("category path of three levels") << nothing << Step([](Scenario &s) {
        s.account(QStringLiteral("Checking"), Type::Checking);
        // Creates the whole path and returns the id of the last part. Parent and child categories
        // are thus all new within one commit, and the amount of 1250/100, or 12.50, lands on the
        // deepest one.
        const QString lunch = s->checkCategory(QStringLiteral("Food:Dining:Lunch"), money(-1), money(0));
        s.transfer(s.id(QStringLiteral("Checking")), lunch, money(1250, 100));
    }) << all << false << false;
    QTest::newRow("new account with a moved one below it") << Step([](Scenario &s) {
        s.account(QStringLiteral("First"), Type::Checking);
        s.account(QStringLiteral("Second"), Type::Checking);
        s.account(QStringLiteral("Moved"), Type::Savings, QStringLiteral("Second"));
        s.pay(QStringLiteral("Moved"), 42);
    }) << Step([](Scenario &s) {
        // The row of New has to exist before Moved can go below it. The 42 leaves the total of
        // Second and arrives at First by way of New.
        s.account(QStringLiteral("New"), Type::Checking, QStringLiteral("First"));
        s.move(QStringLiteral("Moved"), QStringLiteral("New"));
    }) << all << false << false;
    QTest::newRow("two moves, the second of the first one's child") << Step([](Scenario &s) {
        s.account(QStringLiteral("X"), Type::Checking);
        s.account(QStringLiteral("Y"), Type::Checking, QStringLiteral("X"));
        s.account(QStringLiteral("Z"), Type::Checking);
        s.pay(QStringLiteral("Y"), 7);
    }) << Step([](Scenario &s) {
        // X first takes Y and its 7 below Z, then Y leaves for the top of the assets. In the end
        // the 7 must count neither in X nor in Z.
        s.move(QStringLiteral("X"), QStringLiteral("Z"));
        s.move(QStringLiteral("Y"), QStringLiteral("Asset"));
    }) << all << false << false;
    QTest::newRow("stock added below an investment whose balance changes") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
        s.stockSecurity();
        s.account(QStringLiteral("Broker"), Type::Investment, QString(), QStringLiteral("Bank"));
        s.pay(QStringLiteral("Broker"), 10);
    }) << Step([](Scenario &s) {
        // The new stock has no shares and adds nothing, while the payment raises Broker from 10 to
        // 15. A row is inserted below an account whose own values change in the same commit.
        s.account(QStringLiteral("Stock"), Type::Stock, QStringLiteral("Broker"));
        s.pay(QStringLiteral("Broker"), 5);
    }) << all << false << false;
    QTest::newRow("account added before its new institution") << nothing << Step([](Scenario &s) {
        // Checking is created while Bank does not exist yet and joins it last. The institution
        // tree has to end with Checking and its 30 below Bank and nothing left over in the row for
        // unassigned accounts.
        s.account(QStringLiteral("Checking"), Type::Checking);
        s.pay(QStringLiteral("Checking"), 30);
        s.bank(QStringLiteral("Bank"));
        s.setInstitution(QStringLiteral("Checking"), QStringLiteral("Bank"));
    }) << all << false << false;
    QTest::newRow("favourite matched by the filter gets its first account") << Step([](Scenario &s) {
        s.account(QStringLiteral("Daily"), Type::Checking);
    }) << Step([](Scenario &s) {
        // The filter text does not occur in "Daily", so the account itself gives no match. Whether
        // the proxy shows the group depends on the group's row, which is changed only through its
        // new child.
        s.prefer(QStringLiteral("Daily"));
    }) << QStringLiteral("fav") << true << false;
    QTest::newRow("favourite matched by the filter loses its only account") << Step([](Scenario &s) {
        s.account(QStringLiteral("Daily"), Type::Checking);
        s.prefer(QStringLiteral("Daily"));
    }) << Step([](Scenario &s) {
        // The reverse of the case before: the group is filled when the proxy is set up and loses
        // its only child in the commit.
        s.modify(s.id(QStringLiteral("Daily")), [](CorvaniAccount &a) {
            a.deletePair(QStringLiteral("PreferredAccount"));
        });
    }) << QStringLiteral("fav") << true << false;
    QTest::newRow("institution matched by the filter gets its first account") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
    }) << Step([](Scenario &s) {
        // Bank has no account when the proxy is set up. Its own text matches the filter, but with
        // checking accounts only it takes a child of that type to make a difference.
        s.account(QStringLiteral("Daily"), Type::Checking, QString(), QStringLiteral("Bank"));
    }) << QStringLiteral("bank") << true << false;
    QTest::newRow("institution matched by the filter gets a shown type") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
        s.account(QStringLiteral("Daily"), Type::Savings, QString(), QStringLiteral("Bank"));
    }) << Step([](Scenario &s) {
        // No account is added or moved. The new type alone decides what the proxy shows, so the
        // institution above has to be judged again after a mere change of data.
        s.modify(s.id(QStringLiteral("Daily")), [](CorvaniAccount &a) {
            a.setAccountType(Type::Checking);
        });
    }) << QStringLiteral("bank") << true << false;
    QTest::newRow("institution matched by the filter loses its shown type") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
        s.account(QStringLiteral("Daily"), Type::Checking, QString(), QStringLiteral("Bank"));
    }) << Step([](Scenario &s) {
        // The opposite direction: Daily stays at Bank but is no longer of the type the proxy lets
        // through.
        s.modify(s.id(QStringLiteral("Daily")), [](CorvaniAccount &a) {
            a.setAccountType(Type::Savings);
        });
    }) << QStringLiteral("bank") << true << false;
    QTest::newRow("institution matched by the filter loses its last account") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
        s.account(QStringLiteral("Daily"), Type::Checking, QString(), QStringLiteral("Bank"));
    }) << Step([](Scenario &s) {
        // The empty name gives an empty id, so Daily goes to the row for unassigned accounts and
        // Bank stays without any.
        s.setInstitution(QStringLiteral("Daily"), QString());
    }) << QStringLiteral("bank") << true << false;

    QTest::newRow("category moved up to its grandparent") << Step([](Scenario &s) {
        s.account(QStringLiteral("Checking"), Type::Checking);
        s.account(QStringLiteral("Food"), Type::Expense);
        s.account(QStringLiteral("Lunch"), Type::Expense, QStringLiteral("Food"));
        s.account(QStringLiteral("Soup"), Type::Expense, QStringLiteral("Lunch"));
        s.transfer(s.id(QStringLiteral("Checking")), s.id(QStringLiteral("Soup")), money(649));
    }) << Step([](Scenario &s) {
        // Soup and its 649 stay within Food, whose total must not change on the way, while Lunch
        // falls to zero.
        s.move(QStringLiteral("Soup"), QStringLiteral("Food"));
    }) << all << false << false;
    QTest::newRow("category moved away from a hidden group after a change below it") << Step([](Scenario &s) {
        // The only account that matches: it is a checking account and its name contains "ab". None
        // of the category names does, not even the new one given below.
        s.account(QStringLiteral("Daily cab"), Type::Checking);
        s.account(QStringLiteral("Food"), Type::Income);
        s.account(QStringLiteral("Lunch"), Type::Income, QStringLiteral("Food"));
        s.account(QStringLiteral("Soup"), Type::Income, QStringLiteral("Lunch"));
        s.account(QStringLiteral("Broth"), Type::Income, QStringLiteral("Soup"));
    }) << Step([](Scenario &s) {
        // The change at the lowest level comes first, then its top ancestor moves to the other
        // standard group with all four levels. The proxy hides this branch both before and after.
        s.modify(s.id(QStringLiteral("Broth")), [](CorvaniAccount &a) {
            a.setName(QStringLiteral("Stock"));
        });
        // Calls reparent() directly, because move() knows only the asset account among the
        // standard ones.
        s.reparent(s.id(QStringLiteral("Food")), s->expense().id());
    }) << QStringLiteral("ab") << true << false;

    // Neighbours of the cases above.
    QTest::newRow("account moved below its former sub-account") << Step([](Scenario &s) {
        s.account(QStringLiteral("Parent"), Type::Checking);
        s.account(QStringLiteral("Child"), Type::Checking, QStringLiteral("Parent"));
        s.pay(QStringLiteral("Parent"), 3);
        s.pay(QStringLiteral("Child"), 4);
    }) << Step([](Scenario &s) {
        // Child has to leave first, otherwise Parent would be put below its own descendant. The
        // totals swap places: Parent had 3 + 4 = 7 and Child 4, afterwards Child has 7 and Parent
        // 3.
        s.move(QStringLiteral("Child"), QStringLiteral("Asset"));
        s.move(QStringLiteral("Parent"), QStringLiteral("Child"));
    }) << all << false << false;
    QTest::newRow("parent renamed and closed") << Step([](Scenario &s) {
        s.account(QStringLiteral("Parent"), Type::Checking);
        s.account(QStringLiteral("Child"), Type::Checking, QStringLiteral("Parent"));
        s.account(QStringLiteral("Grandchild"), Type::Checking, QStringLiteral("Child"));
        s.prefer(QStringLiteral("Grandchild"));
        s.pay(QStringLiteral("Grandchild"), 5);
    }) << Step([](Scenario &s) {
        // Two properties change in one modification of the topmost account. The two accounts below
        // it, one of them preferred, are not modified themselves but still have to be shown
        // correctly.
        s.modify(s.id(QStringLiteral("Parent")), [](CorvaniAccount &a) {
            a.setName(QStringLiteral("Renamed"));
            a.setClosed(true);
        });
    }) << all << false << false;
    QTest::newRow("account with sub-accounts removed after a move") << Step([](Scenario &s) {
        s.account(QStringLiteral("Gone"), Type::Checking);
        s.account(QStringLiteral("Kept"), Type::Checking, QStringLiteral("Gone"));
        s.account(QStringLiteral("Other"), Type::Checking);
        s.pay(QStringLiteral("Kept"), 9);
    }) << Step([](Scenario &s) {
        s.account(QStringLiteral("Late"), Type::Checking, QStringLiteral("Gone"));
        s.move(QStringLiteral("Other"), QStringLiteral("Kept"));
        // The record is read from the engine only now, after Late was added below it. At this
        // point Gone has two sub-accounts, and Other already lies below one of them.
        s->removeAccount(s->account(s.id(QStringLiteral("Gone"))));
    }) << all << false << false;
    QTest::newRow("investment changes institution and loses a stock") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
        s.bank(QStringLiteral("Other"));
        s.stockSecurity();
        s.account(QStringLiteral("First"), Type::Investment, QString(), QStringLiteral("Bank"));
        s.account(QStringLiteral("Second"), Type::Investment, QString(), QStringLiteral("Bank"));
        s.account(QStringLiteral("Stock"), Type::Stock, QStringLiteral("First"));
        s.buyShares(s.id(QStringLiteral("Stock")), 2, s.id(QStringLiteral("Second")));
    }) << Step([](Scenario &s) {
        // First changes institution with Stock still below it, then Stock goes to Second, which is
        // still at Bank, and Second follows to Other. Second paid 20 for the 2 shares and now
        // holds them, so it ends at -20 + 20 = 0, as does First.
        s.setInstitution(QStringLiteral("First"), QStringLiteral("Other"));
        s.move(QStringLiteral("Stock"), QStringLiteral("Second"));
        s.setInstitution(QStringLiteral("Second"), QStringLiteral("Other"));
    }) << all << false << false;
    QTest::newRow("account's currency becomes the base currency") << Step([](Scenario &s) {
        s.addCurrency(QStringLiteral("USD"));
        // account() cannot pass a currency, so the account is added directly and its id has to be
        // entered by hand for the change step to find it. The currency must exist before.
        s.ids.insert(QStringLiteral("Dollars"), s.add(QStringLiteral("Dollars"), Type::Checking, QString(), QStringLiteral("USD")));
    }) << Step([](Scenario &s) {
        s.modify(s.id(QStringLiteral("Dollars")), [](CorvaniAccount &a) {
            a.setCurrencyId(QStringLiteral("EUR"));
        });
    }) << all << false << false;
    QTest::newRow("preferred category gets its first amount, unused ones hidden") << Step([](Scenario &s) {
        s.account(QStringLiteral("Checking"), Type::Checking);
        s.account(QStringLiteral("Food"), Type::Expense);
        s.account(QStringLiteral("Lunch"), Type::Expense, QStringLiteral("Food"));
        s.prefer(QStringLiteral("Food"));
        s.prefer(QStringLiteral("Lunch"));
    }) << Step([](Scenario &s) {
        // Both categories are without any amount and preferred when the proxy hides unused ones.
        // The 8 goes to Lunch only, but Food above it has to appear along with it.
        s.transfer(s.id(QStringLiteral("Checking")), s.id(QStringLiteral("Lunch")), money(8));
    }) << all << false << true;
    QTest::newRow("institution removed with its accounts") << Step([](Scenario &s) {
        s.bank(QStringLiteral("Bank"));
        s.account(QStringLiteral("Daily"), Type::Checking, QString(), QStringLiteral("Bank"));
        s.pay(QStringLiteral("Daily"), 11);
    }) << Step([](Scenario &s) {
        // Daily still holds its 11 when the institution goes. The account and institution trees
        // both have to end like a fresh load.
        s->removeInstitution(s->institution(s.id(QStringLiteral("Bank"))));
    }) << all << false << false;
}

// Loads both trees, lets them follow one commit through notices, then loads a second pair from the
// changed books and compares the texts of all four views. The expected result is thus never
// written down: a new case needs only its steps and proxy settings.
void ModelCommitsTest::commits()
{
    QFETCH(Step, before);
    QFETCH(Step, change);
    QFETCH(QString, filter);
    QFETCH(bool, checkingOnly);
    QFETCH(bool, hideUnused);
    const ProxySetup proxySetup{filter, checkingOnly, hideUnused};

    Scenario s;
    // pay() takes its money from this account, so it has to exist before the first step.
    s.account(QStringLiteral("Opening"), Type::Equity);
    before(s);

    AccountsModel accounts;
    InstitutionsModel institutions;
    showColumns(accounts);
    showColumns(institutions);
    HostWiring wiring;
    // Connected before loading and before the change, since the live models learn of the commit
    // only through this wiring.
    wiring.wire(&accounts);
    wiring.wire(&institutions);
    accounts.load();
    institutions.load();
    AccountsProxyModel accountsProxy;
    AccountsProxyModel institutionsProxy;
    proxySetup.apply(accountsProxy, accounts);
    proxySetup.apply(institutionsProxy, institutions);
    // Declared after the models and proxies, so the testers are destroyed before what they watch.
    // They are in place before the change and check each step of the updates, not only the final
    // state.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (QAbstractItemModel *model : std::initializer_list<QAbstractItemModel *>{&accounts, &institutions, &accountsProxy, &institutionsProxy}) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    {
        // Puts the steps of a change into one transaction. Without it the helpers would commit one
        // by one and the models would never meet several changes at once.
        CorvaniFileTransaction ft;
        change(s);
        ft.commit();
    }

    // Created after the commit and not wired, so these models know the final state only and have
    // seen no notice.
    AccountsModel freshAccounts;
    InstitutionsModel freshInstitutions;
    showColumns(freshAccounts);
    showColumns(freshInstitutions);
    freshAccounts.load();
    freshInstitutions.load();
    AccountsProxyModel freshAccountsProxy;
    AccountsProxyModel freshInstitutionsProxy;
    proxySetup.apply(freshAccountsProxy, freshAccounts);
    proxySetup.apply(freshInstitutionsProxy, freshInstitutions);

    // The source trees are compared before their proxies, and QCOMPARE leaves the function at the
    // first difference. A failure in a proxy line therefore means that both source trees already
    // agreed.
    QCOMPARE(ModelSnapshot::text(&accounts), ModelSnapshot::text(&freshAccounts));
    QCOMPARE(ModelSnapshot::text(&institutions), ModelSnapshot::text(&freshInstitutions));
    QCOMPARE(ModelSnapshot::text(&accountsProxy), ModelSnapshot::text(&freshAccountsProxy));
    QCOMPARE(ModelSnapshot::text(&institutionsProxy), ModelSnapshot::text(&freshInstitutionsProxy));
}

QTEST_MAIN(ModelCommitsTest)

#include "modelcommitstest.moc"
