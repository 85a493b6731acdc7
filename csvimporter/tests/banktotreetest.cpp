/*
    A bank file along the whole path a host takes: the CSV import core
    builds the statement, the host books it into a checking account through
    the engine (the example program's BankImport::post), and the shared
    account tree model, loaded before and following the engine's
    notifications, shows the new balances, exactly as a fresh load of the
    same data does. A file that fails leaves nothing in the engine or the
    tree.
*/

#include "bankimport.h"

#include "accountsmodel.h"
#include "csvimportercore.h"
#include "models.h"

#include "corvanifile.h"
#include "corvanimoney.h"
#include "corvanitransactionfilter.h"

#include "csvtestutils.h"
#include "enginefixture.h"
#include "hostwiring.h"
#include "logcatcher.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;

namespace
{
// Put before the rows of each data set, so a set holds data lines only and an empty one still
// gives a file with a header.
const QByteArray s_header("Date,Description,Memo,Amount\n");

// An invalid index, or a role that holds another type, gives a default-constructed CorvaniMoney
// and no failure here.
CorvaniMoney moneyOf(const QModelIndex &index, Role role)
{
    return index.data(static_cast<int>(role)).value<CorvaniMoney>();
}
}

// Qt Test calls init() and cleanup() around each data row, so every row starts with a new engine,
// a newly loaded tree and a new core, and no balance carries over.
class BankToTreeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ModelTest::setUpEnvironment();
    }

    void init()
    {
        m_engine = std::make_unique<EngineFixture>();
        m_engine->setBaseCurrency(QStringLiteral("EUR"));
        m_checking = m_engine->addAccount(QStringLiteral("Checking"), Type::Checking);
        m_income = m_engine->addAccount(QStringLiteral("Bank income"), Type::Income);
        m_expense = m_engine->addAccount(QStringLiteral("Bank expenses"), Type::Expense);

        Models *const models = Models::instance();
        models->accountsModel()->setColumnVisibility(eAccountsModel::Column::TotalValue, true);
        // The accounts exist by now, so this load puts them into the tree; the wiring comes after
        // it, and bookings reach the tree through notifications alone.
        models->fileOpened();
        m_wiring = std::make_unique<HostWiring>();
        m_wiring->wire(models);
        // From here on the tester checks the model's signals and structure at each change and
        // reports a violation as a failure of the running test.
        m_tester = std::make_unique<QAbstractItemModelTester>(models->accountsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_core = std::make_unique<CSVImporterCore>();
    }

    // Takes things down against the order of init(): the tester and the wiring go before the model
    // is emptied, and the engine goes last because the others work on its data.
    void cleanup()
    {
        m_core.reset();
        m_tester.reset();
        m_wiring.reset();
        Models::instance()->fileClosed();
        m_engine.reset();
    }

    void bankFile_data()
    {
        // Amounts are given as text and turned into CorvaniMoney in the test, which keeps them
        // exact. Expenses are expected as positive numbers, the way the tree shows them.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("transactions");
        QTest::addColumn<QString>("checking");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expenses");

        // Income is 2500.00 + 1.23 = 2501.23, expenses are 950.00 + 84.37 = 1034.37, and checking
        // is the difference, 1466.86.
        QTest::newRow("salary and bills") << QByteArray(
            "2024-01-02,Employer Ltd,\"Salary, January\",2500.00\n"
            "2024-01-03,Landlord,Rent January,-950.00\n"
            "2024-01-05,Grocer,Weekly shopping,-84.37\n"
            "2024-01-15,Bank,Interest,1.23\n")
                                          << 4 << "1466.86"
                                          << "2501.23"
                                          << "1034.37";
        // Commas inside quotes must not split a field, and the tripled quotes give a memo that
        // itself has quotes around it. The last line ends with the text, yet it counts: -10.50 +
        // 0.25 = -10.25.
        QTest::newRow("quoted commas, CRLF, no final line end") << QByteArray(
            "2024-02-01,\"Shop, Inc.\",\"a, b\",-10.50\r\n"
            "2024-02-29,Refund,\"\"\"quoted\"\"\",0.25") << 2 << "-10.25"
                                                                << "0.25"
                                                                << "10.50";
        QTest::newRow("header only") << QByteArray() << 0 << "0"
                                     << "0"
                                     << "0";
        // The first line is valid, but it must not be booked either: checking stays at 0, not
        // 100.00.
        QTest::newRow("unreadable amount fails the file") << QByteArray(
            "2024-03-01,Employer Ltd,Salary,100.00\n"
            "2024-03-02,Shop,Thing,n/a\n") << 0 << "0"
                                                          << "0"
                                                          << "0";
        // Month 13 fails the file as a whole; booking only the amounts would have left 100.00 -
        // 12.00 = 88.00 in checking.
        QTest::newRow("unreadable date fails the file") << QByteArray(
            "2024-03-01,Employer Ltd,Salary,100.00\n"
            "2024-13-02,Shop,Thing,-12.00\n") << 0 << "0"
                                                        << "0"
                                                        << "0";
    }

    void bankFile()
    {
        QFETCH(QByteArray, rows);
        QFETCH(int, transactions);
        QFETCH(QString, checking);
        QFETCH(QString, income);
        QFETCH(QString, expenses);

        const LogCatcher log;
        BankingProfile profile = BankImport::bankProfile();
        const QString path = CSVTest::writeFile(m_dir, QStringLiteral("bank.csv"), s_header + rows);
        const CorvaniStatement statement = m_core->unattendedImport(path, &profile);
        // Checked before posting, so a wrong count here points to the import and a later one to
        // the booking.
        QCOMPARE(statement.transactions.size(), transactions);
        BankImport::post(statement, m_checking, m_income, m_expense);

        CorvaniFile *const engine = m_engine->engine();
        CorvaniTransactionFilter all;
        // The result is compared with a number of transactions, so a transaction must not be
        // listed once for each of its splits.
        all.setReportAllSplits(false);
        QCOMPARE(engine->transactionList(all).size(), transactions);
        QCOMPARE(engine->balance(m_checking), CorvaniMoney(checking));

        // The tree followed the engine's notifications: income and expense
        // balances are shown sign-turned, the totals include the children.
        AccountsModel *const model = Models::instance()->accountsModel();
        QCOMPARE(moneyOf(model->accountById(m_checking), Role::Balance), CorvaniMoney(checking));
        QCOMPARE(moneyOf(model->accountById(m_income), Role::Balance), CorvaniMoney(income));
        QCOMPARE(moneyOf(model->accountById(m_expense), Role::Balance), CorvaniMoney(expenses));
        // init() adds one account of each type, so the total of each top-level account must equal
        // the balance of that one account.
        QCOMPARE(moneyOf(model->accountById(engine->asset().id()), Role::TotalValue), CorvaniMoney(checking));
        QCOMPARE(moneyOf(model->accountById(engine->income().id()), Role::TotalValue), CorvaniMoney(income));
        QCOMPARE(moneyOf(model->accountById(engine->expense().id()), Role::TotalValue), CorvaniMoney(expenses));

        // A fresh load of the same data shows the same tree.
        const QStringList followed = BankImport::accountLines(model);
        // Makes sure the list really has the checking account with its shown balance; without
        // this, two equally incomplete lists would pass the comparison below.
        QVERIFY(followed.contains(QStringLiteral("  Checking: ") + model->accountById(m_checking).siblingAtColumn(1).data().toString()));
        // Closing and reopening makes the model load again from the same engine, which still holds
        // the booked transactions.
        Models::instance()->fileClosed();
        Models::instance()->fileOpened();
        QCOMPARE(BankImport::accountLines(model), followed);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<HostWiring> m_wiring;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<CSVImporterCore> m_core;
    // Account ids given by the current engine; init() sets them anew for each row.
    QString m_checking;
    QString m_income;
    QString m_expense;
};

QTEST_MAIN(BankToTreeTest)

#include "banktotreetest.moc"
