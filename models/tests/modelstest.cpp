// The holder of the shared models: creation on demand, loading and emptying
// all six together, the lookup by id, and the cost-centre list it holds.

#include "models.h"

#include "accountsmodel.h"
#include "accountsproxymodel.h"
#include "corvanicostcenter.h"
#include "corvanifiletransaction.h"
#include "corvanipayee.h"
#include "equitiesfilterproxymodel.h"
#include "equitiesmodel.h"
#include "institutionsmodel.h"
#include "onlinebankingaccountsfilterproxymodel.h"
#include "payeesmodel.h"
#include "securitiesfilterproxymodel.h"
#include "securitiesmodel.h"

#include "exceptionmessage.h"
#include "hostwiring.h"
#include "logcatcher.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace ModelTest;
using Type = eCorvani::Account::Type;

namespace
{
// Runs the shared Models holder against an engine data set that is built afresh for each test
// function. The holder is not rebuilt: init only fetches it and cleanup empties it, which makes
// room for the next load. A test typically fills the engine, calls fileOpened to load from it and
// compares row counts, indexes or role values; two tests also wire the holder to the engine's
// notices and change data after that. Where a model tester is attached, it checks the signals
// while models load, change and empty, and a broken model rule fails the running test.
const QString eur = QStringLiteral("EUR");

/// The row counts of the six models, in the holder's order.
QList<int> rowCounts(Models *models)
{
    // Counts top-level rows only, since rowCount() without a parent leaves children out: an
    // account added below a group does not change its number. The expected lists in the tests
    // depend on this order.
    return {models->accountsModel()->rowCount(),
            models->institutionsModel()->rowCount(),
            models->costCenterModel()->rowCount(),
            models->payeesModel()->rowCount(),
            models->equitiesModel()->rowCount(),
            models->securitiesModel()->rowCount()};
}
}

class ModelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first init, so the environment is in place before
    // Models::instance() is first asked for.
    void initTestCase();
    // Runs before each test function and again for each data row, so the three rows of costCenters
    // start from three separate data sets.
    void init();
    // Runs after each test function, also when a comparison in it failed, so no test has to close
    // the file itself.
    void cleanup();

    void modelsOnDemand();
    void closeBeforeOpen();
    void openTwice();
    void openWithoutStorage();
    void notices();
    void testersThroughOpenAndClose();
    void indexById();
    void costCenters_data();
    void costCenters();
    void costCenterRoles();

private:
    // Loads one cost centre per name straight into the storage, so it has to come before
    // fileOpened for the rows to be there.
    void addCostCenters(const QStringList &names);

    // Owned here and replaced for each test function.
    std::unique_ptr<Books> m_engine;
    // Borrowed from Models::instance(); the tests empty it but do not delete it.
    Models *m_models = nullptr;
};

void ModelsTest::initTestCase()
{
    setUpEnvironment();
}

void ModelsTest::init()
{
    m_engine = std::make_unique<Books>();
    m_models = Models::instance();
    QVERIFY(m_models);
}

void ModelsTest::cleanup()
{
    // Empties the holder while the engine data still exists. The order of open and close matters
    // because a load appends: rows left here would be added to the counts of the next test, as
    // openTwice shows.
    m_models->fileClosed();
    m_engine.reset();
}

void ModelsTest::addCostCenters(const QStringList &names)
{
    QMap<QString, CorvaniCostCenter> map;
    for (int i = 0; i < names.size(); ++i) {
        CorvaniCostCenter costCenter;
        costCenter.setName(names.at(i));
        // Pads the number to six digits, so the first name gets "C000001" and the second
        // "C000002". QMap sorts by key, and with this padding the key order is the order of the
        // names, on which the row order expected in costCenters rests.
        const QString id = QStringLiteral("C%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        map.insert(id, CorvaniCostCenter(id, costCenter));
    }
    m_engine->storage()->loadCostCenters(map);
}

// ---------------------------------------------------------------------------

void ModelsTest::modelsOnDemand()
{
    // Asking again must give the same object, both for the holder and for a model. The holder is
    // also the QObject parent of the models checked here, which ties their lifetime to it.
    QCOMPARE(Models::instance(), m_models);
    AccountsModel *accounts = m_models->accountsModel();
    QCOMPARE(accounts, m_models->accountsModel());
    QCOMPARE(accounts->parent(), m_models);
    QCOMPARE(accounts->rowCount(), 0);
    QCOMPARE(m_models->costCenterModel()->parent(), m_models);
    // The class is checked by its name through the meta object, as this file uses the model only
    // through its base class.
    QCOMPARE(m_models->costCenterModel()->metaObject()->className(), "CostCenterModel");
    QCOMPARE(m_models->payeesModel()->parent(), m_models);
}

void ModelsTest::closeBeforeOpen()
{
    // The spy is attached before the close, so a modelsLoaded sent by closing would be counted.
    // Closing with nothing loaded must leave six empty models and stay silent.
    QSignalSpy loaded(m_models, &Models::modelsLoaded);
    m_models->fileClosed();
    QCOMPARE(rowCounts(m_models), QList<int>({0, 0, 0, 0, 0, 0}));
    QCOMPARE(loaded.count(), 0);
}

void ModelsTest::openTwice()
{
    // One record each for the accounts, cost centres and payees, all in place before the first
    // load, so that a doubled load is visible in the counts.
    m_engine->addAccount(QStringLiteral("Broker"), Type::Investment);
    addCostCenters({QStringLiteral("Sales")});
    CorvaniPayee payee;
    payee.setName(QStringLiteral("Grocer"));
    {
        CorvaniFileTransaction ft;
        (*m_engine)->addPayee(payee);
        ft.commit();
    }
    QSignalSpy loaded(m_models, &Models::modelsLoaded);
    m_models->fileOpened();
    QCOMPARE(loaded.count(), 1);
    const QList<int> once = rowCounts(m_models);
    // The cost-centre model has 2 rows for the single "Sales", because it puts an empty row before
    // the records.
    QCOMPARE(once, QList<int>({6, 1, 2, 2, 1, 2}));
    // Attached after the first load, so it watches the second load append to a model that already
    // has rows, and then the close.
    QAbstractItemModelTester costCenterTester(m_models->costCenterModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Loads append, but the payees are loaded afresh.
    m_models->fileOpened();
    QCOMPARE(loaded.count(), 2);
    // Five counts double, for example accounts from 6 to 12 and cost centres from 2 to 4, where
    // the empty row comes twice as well. The payees stay at 2.
    QCOMPARE(rowCounts(m_models), QList<int>({12, 2, 4, 2, 2, 4}));

    m_models->fileClosed();
    QCOMPARE(rowCounts(m_models), QList<int>({0, 0, 0, 0, 0, 0}));
    // Still 2: closing does not report a load.
    QCOMPARE(loaded.count(), 2);
}

void ModelsTest::openWithoutStorage()
{
    (*m_engine)->detachStorage();
    QSignalSpy loaded(m_models, &Models::modelsLoaded);
    // The load has to throw, and failure() hands back the message for the comparison. The spy then
    // shows that modelsLoaded is not sent when a load breaks off. The storage is attached again
    // before cleanup closes the holder and drops the fixture.
    QCOMPARE(ZvkTest::failure([&] {
                 m_models->fileOpened();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    QCOMPARE(loaded.count(), 0);
    (*m_engine)->attachStorage(m_engine->storage());
}

void ModelsTest::notices()
{
    HostWiring wiring;
    // Wired before the changes below: nothing loads the file again after them, so the new rows can
    // only come from the engine's notices.
    wiring.wire(m_models);
    m_models->fileOpened();
    const QString broker = m_engine->addAccount(QStringLiteral("Broker"), Type::Investment);
    m_engine->addCurrency(QStringLiteral("USD"));
    // Every shared model that follows the engine shows the commit.
    QVERIFY(m_models->accountsModel()->accountById(broker).isValid());
    // The new account appears below the first institution row, although this test creates no
    // institution for it.
    QCOMPARE(m_models->institutionsModel()->rowCount(m_models->institutionsModel()->index(0, 0)), 1);
    QCOMPARE(m_models->equitiesModel()->rowCount(), 1);
    // Row 1 of the securities model holds the currencies: the base currency "EUR" and the added
    // "USD" make 2.
    QCOMPARE(m_models->securitiesModel()->rowCount(m_models->securitiesModel()->index(1, 0)), 2);
}

void ModelsTest::testersThroughOpenAndClose()
{
    HostWiring wiring;
    wiring.wire(m_models);
    const QString bank = m_engine->institution(QStringLiteral("Bank"));
    const QString checking = m_engine->add(QStringLiteral("Checking"), Type::Checking);
    // Gives the account an institution and marks it as preferred, so it is listed in more than one
    // place and later changes have to reach each of its rows.
    m_engine->modify(checking, [&](CorvaniAccount &account) {
        account.setInstitutionId(bank);
        account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    });
    const QString broker = m_engine->add(QStringLiteral("Broker"), Type::Investment);
    const QString acme = m_engine->security(QStringLiteral("Acme"), QStringLiteral("ACM"));
    // The stock account lies below the broker and has the security's id as its currency, which
    // gives the equities and securities models related data to follow.
    const QString stock = m_engine->add(QStringLiteral("Acme shares"), Type::Stock, broker, acme);
    const QString opening = m_engine->add(QStringLiteral("Opening"), Type::Equity);
    addCostCenters({QStringLiteral("Sales")});
    m_models->fileOpened();

    // The proxies are set up on loaded models, so they start with rows and then have to follow the
    // changes, the close and the reopening of their sources.
    AccountsProxyModel accountsProxy;
    accountsProxy.setSourceModel(m_models->accountsModel());
    accountsProxy.setSourceColumns(m_models->accountsModel()->getColumns());
    accountsProxy.addAccountGroup({Type::Asset, Type::Liability, Type::Income, Type::Expense, Type::Equity});
    accountsProxy.sort(0);
    AccountsProxyModel institutionsProxy;
    institutionsProxy.setSourceModel(m_models->institutionsModel());
    institutionsProxy.addAccountGroup({Type::Asset, Type::Liability});
    OnlineBankingAccountsFilterProxyModel onlineProxy;
    onlineProxy.setSourceModel(m_models->accountsModel());
    EquitiesFilterProxyModel equitiesProxy(nullptr, m_models->equitiesModel(), {});
    SecuritiesFilterProxyModel securitiesProxy(nullptr, m_models->securitiesModel(), {});
    QList<QAbstractItemModel *> all{m_models->accountsModel(),
                                    m_models->institutionsModel(),
                                    m_models->costCenterModel(),
                                    m_models->payeesModel(),
                                    m_models->equitiesModel(),
                                    m_models->securitiesModel(),
                                    &accountsProxy,
                                    &institutionsProxy,
                                    &onlineProxy,
                                    &equitiesProxy,
                                    &securitiesProxy};
    // Declared after the proxies, so the testers are destroyed first and do not outlive the models
    // they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    // qAsConst keeps the range loop from detaching the list, which would copy it.
    for (QAbstractItemModel *model : qAsConst(all)) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    // A burst of notices, then the file closed and opened again.
    {
        // One outer transaction around a new account, a posting and a rename, so several kinds of
        // change belong to the same commit. The splits balance: 40 + 2 - 42 = 0.
        CorvaniFileTransaction ft;
        const QString savings = m_engine->addAccount(QStringLiteral("Savings"), Type::Savings);
        CorvaniTransaction transaction = EngineFixture::transactionRecord(
            day(),
            {EngineFixture::split(checking, money(40)), EngineFixture::split(savings, money(2)), EngineFixture::split(opening, money(-42))});
        (*m_engine)->addTransaction(transaction);
        CorvaniAccount moved = (*m_engine)->account(checking);
        moved.setName(QStringLiteral("Main"));
        (*m_engine)->modifyAccount(moved);
        ft.commit();
    }
    // Three shares at 10 each take 30 out of the checking account. This, the price and the move of
    // "Pocket" follow the burst as separate changes, with the testers still attached.
    m_engine->buyShares(stock, 3, checking);
    m_engine->setPrice(acme, eur, money(12));
    m_engine->reparent(m_engine->add(QStringLiteral("Pocket"), Type::Cash), checking);
    QCOMPARE(m_models->accountsModel()->accountById(checking).data().toString(), QStringLiteral("Main"));

    m_models->fileClosed();
    QCOMPARE(rowCounts(m_models), QList<int>({0, 0, 0, 0, 0, 0}));
    // A proxy has to empty along with its source, without being reset by hand.
    QCOMPARE(accountsProxy.rowCount(), 0);
    m_models->fileOpened();
    // The reopened file gives 2 institution rows, now that "Bank" exists, and 0 payee rows:
    // without a payee that model has no row at all, while openTwice gets 2 for one payee.
    QCOMPARE(rowCounts(m_models), QList<int>({6, 2, 2, 0, 1, 2}));
    QVERIFY(accountsProxy.rowCount() > 0);
}

void ModelsTest::indexById()
{
    const QString checking = m_engine->addAccount(QStringLiteral("Checking"), Type::Checking);
    CorvaniAccount account = (*m_engine)->account(checking);
    // A preferred account has two items in the accounts model, one below the favourites in row 0
    // and one in its ordinary place. That makes the choice between two hits testable.
    account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
    {
        CorvaniFileTransaction ft;
        (*m_engine)->modifyAccount(account);
        ft.commit();
    }
    m_models->fileOpened();
    AccountsModel *accounts = m_models->accountsModel();
    const int idRole = role(eAccountsModel::ItemRole::Id);

    // The first of the two items, depth first: the favourite copy.
    const QModelIndex found = Models::indexById(accounts, idRole, checking);
    QVERIFY(found.isValid());
    QCOMPARE(found.parent(), accounts->index(0, 0));
    // The lookup must agree with a recursive match() from the first row that stops at one hit. An
    // unknown id or a null model gives an invalid index instead.
    QCOMPARE(Models::indexById(accounts, idRole, checking), accounts->match(accounts->index(0, 0), idRole, checking, 1, Qt::MatchRecursive).first());
    QVERIFY(!Models::indexById(accounts, idRole, QStringLiteral("A999999")).isValid());
    QVERIFY(!Models::indexById(nullptr, idRole, checking).isValid());

    // Any other model and role: a search of the model.
    SecuritiesModel *securities = m_models->securitiesModel();
    const QModelIndex euro = Models::indexById(securities, int(SecuritiesModel::ItemRole::SecurityId), eur);
    QCOMPARE(euro.data().toString(), eur);
    QCOMPARE(euro.parent(), securities->index(1, 0));
    QCOMPARE(Models::indexById(accounts, Qt::DisplayRole, QStringLiteral("Checking")).parent(), accounts->index(0, 0));
}

void ModelsTest::costCenters_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("shortNames");
    QTest::newRow("none") << QStringList() << QStringList() << QStringList();
    // The short name is the text before the first space: "4711 Marketing" gives "4711" and "12
    // Two words" gives "12", while "Sales" has no space and stays whole. The expected lists begin
    // with the empty row, but with no cost centres at all, as in "none", that row is absent too.
    QTest::newRow("three") << QStringList({QStringLiteral("4711 Marketing"), QStringLiteral("Sales"), QStringLiteral("12  Two words")})
                           << QStringList({QString(), QStringLiteral("4711 Marketing"), QStringLiteral("Sales"), QStringLiteral("12  Two words")})
                           << QStringList({QString(), QStringLiteral("4711"), QStringLiteral("Sales"), QStringLiteral("12")});
    QTest::newRow("digits alone") << QStringList{QStringLiteral("4711")} << QStringList({QString(), QStringLiteral("4711")})
                                  << QStringList({QString(), QStringLiteral("4711")});
}

void ModelsTest::costCenters()
{
    QFETCH(QStringList, names);
    // Loaded before fileOpened, since the model takes its rows from the storage at that moment.
    addCostCenters(names);
    m_models->fileOpened();
    QAbstractItemModel *model = m_models->costCenterModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList shown;
    QStringList shortNames;
    for (int row = 0; row < model->rowCount(); ++row) {
        shown.append(model->index(row, 0).data().toString());
        // Qt::UserRole + 1 holds the short name; Qt::UserRole itself holds the id, as
        // costCenterRoles checks.
        shortNames.append(model->index(row, 0).data(Qt::UserRole + 1).toString());
    }
    QTEST(shown, "shown");
    QTEST(shortNames, "shortNames");
}

void ModelsTest::costCenterRoles()
{
    addCostCenters({QStringLiteral("Sales")});
    m_models->fileOpened();
    QAbstractItemModel *model = m_models->costCenterModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Row 0 is the empty row, with an empty id and an empty text, so the first record is in row 1.
    const QModelIndex empty = model->index(0, 0);
    const QModelIndex sales = model->index(1, 0);
    QCOMPARE(empty.data(Qt::UserRole).toString(), QString());
    QCOMPARE(empty.data(Qt::EditRole).toString(), QString());
    QCOMPARE(sales.data(Qt::UserRole).toString(), QStringLiteral("C000001"));
    QCOMPARE(sales.data(Qt::EditRole).toString(), QStringLiteral("Sales"));
    QCOMPARE(sales.data(Qt::TextAlignmentRole).toInt(), 33);
    QVERIFY(!sales.data(Qt::DecorationRole).isValid());
    QCOMPARE(model->flags(sales), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QCOMPARE(model->flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cost center"));
    QCOMPARE(model->columnCount(), 1);
    // The list is flat: a record has no children.
    QCOMPARE(model->rowCount(sales), 0);

    // Nothing is stored; the attempt is logged.
    LogCatcher log;
    // Both calls are refused, with a valid and with an invalid index, and the displayed name stays
    // as it was. The catcher is created before them so that it sees their log lines.
    QVERIFY(!model->setData(sales, QStringLiteral("Other"), Qt::EditRole));
    QVERIFY(!model->setData(QModelIndex(), QStringLiteral("Other"), Qt::EditRole));
    QCOMPARE(sales.data().toString(), QStringLiteral("Sales"));
    QVERIFY(log.contains(QStringLiteral("setData(")));
}

QTEST_MAIN(ModelsTest)

#include "modelstest.moc"
