// The equities model with its filter proxy: investment accounts with their
// stocks, values and prices, the engine's notices, the row filter and the
// column menu.

#include "equitiesmodel.h"
#include "equitiesfilterproxymodel.h"

#include "corvanifiletransaction.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"

#include "hostwiring.h"
#include "logcatcher.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace ModelTest;
using Column = EquitiesModel::Column;
using Role = EquitiesModel::ItemRole;
using Type = eCorvani::Account::Type;
using Object = eCorvani::File::Object;

namespace
{
// Builds a small set of books for each test, loads an equities model from it and compares the
// rows, texts and signals that come out. A test fills the books first and calls loadModel() after
// that; later changes to the books reach the model through the wiring set up there, while some
// tests call the model's slots directly to send a notice the books did not cause. Rows are found
// by account id through row() and text(). The filter tests put a proxy on top of the loaded model
// and read their results from the proxy.
const QString eur = QStringLiteral("EUR");

int roleOf(Role role)
{
    return static_cast<int>(role);
}
}

// Qt Test calls init() and cleanup() around each test function and, where a _data function
// supplies rows, around each of those rows, so no books or model carry over. A name ending in
// _data feeds the function of the same name without that ending.
class EquitiesModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void load_data();
    void load();
    void investmentRows();
    void closedStock();
    void securityModifiedRefreshesEveryHolder();
    void moveStock();
    void priceChange();
    void removeInvestment();
    void hideFlags_data();
    void hideFlags();
    void unknownAccountStaysVisible();
    void visibleColumns_data();
    void visibleColumns();
    void columnsMenu();
    void columnsMenuShown();

private:
    void loadModel();
    // The default date is older than the one priceChange() passes, so that test can add a newer
    // price for the same security.
    void setPrice(const QString &securityId, const CorvaniMoney &rate, const QDate &date = QDate(2000, 1, 1))
    {
        m_engine->setPrice(securityId, eur, rate, date);
    }
    QString stock(const QString &name, const QString &investment, const QString &securityId)
    {
        return m_engine->add(name, Type::Stock, investment, securityId);
    }
    // Needs the m_cash that init() creates, and the id of a stock, not of its investment account.
    void buyShares(const QString &stockId, int shares)
    {
        m_engine->buyShares(stockId, shares, m_cash);
    }
    QModelIndex row(const QString &accountId) const;
    QString text(const QString &accountId, Column column) const;

    // Members are destroyed in reverse order of declaration, so the wiring goes first and the
    // books last, the same order that cleanup() keeps.
    std::unique_ptr<Books> m_engine;
    std::unique_ptr<EquitiesModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // Ids, not objects: init() fills these three afresh, and they mean something only in the
    // current m_engine.
    QString m_cash;
    QString m_broker;
    QString m_acme;
    std::unique_ptr<HostWiring> m_wiring;
};

void EquitiesModelTest::initTestCase()
{
    setUpEnvironment();
}

void EquitiesModelTest::init()
{
    // The books come first because the accounts and the security below are created in them. The
    // model stays empty until a test calls loadModel().
    m_engine = std::make_unique<Books>();
    m_model = std::make_unique<EquitiesModel>();
    m_cash = m_engine->addAccount(QStringLiteral("Cash"), Type::Checking);
    m_broker = m_engine->addAccount(QStringLiteral("Broker"), Type::Investment);
    m_acme = m_engine->security(QStringLiteral("Acme"), QStringLiteral("ACM"));
}

// Takes things down from the outermost user inwards: wiring, tester, model, books. The test object
// lives through the whole run, so without this the next init() would replace the books while the
// previous model, tester and wiring still existed.
void EquitiesModelTest::cleanup()
{
    m_wiring.reset();
    m_tester.reset();
    m_model.reset();
    m_engine.reset();
}

// Call this after the starting accounts, prices and shares are in the books, since load() picks
// those up. Wiring before loading means that changes made from here on are passed to the model as
// well. The tester is attached last, so it watches the later changes and not the loading itself.
void EquitiesModelTest::loadModel()
{
    m_wiring = std::make_unique<HostWiring>();
    m_wiring->wire(m_model.get());
    m_model->load();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Searches column 0 at every depth, with -1 for no limit on hits. Anything but exactly one hit
// gives an invalid index, so an account that wrongly appears twice fails a test just as a missing
// one does.
QModelIndex EquitiesModelTest::row(const QString &accountId) const
{
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), roleOf(Role::AccountId), accountId, -1, Qt::MatchRecursive | Qt::MatchExactly);
    return hits.size() == 1 ? hits.first() : QModelIndex();
}

// A missing row does not crash here: the sibling of an invalid index is invalid too and its text
// is empty, so the caller's comparison fails instead.
QString EquitiesModelTest::text(const QString &accountId, Column column) const
{
    const QModelIndex index = row(accountId);
    return index.sibling(index.row(), static_cast<int>(column)).data().toString();
}

// ---------------------------------------------------------------------------

void EquitiesModelTest::load_data()
{
    QTest::addColumn<bool>("priced");
    QTest::addColumn<int>("shares");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    // The price is 25/2 = 12.5, so 5 shares are worth 62.50 and 1200 are worth 15,000.00. Values
    // show two decimals, prices four.
    QTest::newRow("priced") << true << 5 << "62.50 EUR"
                            << "5"
                            << "12.5000 EUR";
    QTest::newRow("many shares") << true << 1200 << "15,000.00 EUR"
                                 << "1,200"
                                 << "12.5000 EUR";
    // Without a price both the price and the value read "---", but the quantity is still known.
    QTest::newRow("no price") << false << 5 << "---"
                              << "5"
                              << "---";
    // Zero shares with a price is a real value of 0.00, not the "---" of an unknown one.
    QTest::newRow("no shares") << true << 0 << "0.00 EUR"
                               << "0"
                               << "12.5000 EUR";
}

void EquitiesModelTest::load()
{
    QFETCH(bool, priced);
    QFETCH(int, shares);
    const QString held = stock(QStringLiteral("Acme shares"), m_broker, m_acme);
    if (priced) {
        setPrice(m_acme, money(25, 2));
    }
    // With 0 shares nothing is booked at all, so that data row covers a stock that has no
    // transactions.
    if (shares) {
        buyShares(held, shares);
    }
    loadModel();

    // The cash account from init() is in the books too but gets no row; the single top row is the
    // broker.
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Symbol"));
    QCOMPARE(childTexts(m_model.get(), row(m_broker)), QStringList{QStringLiteral("Acme shares")});
    QCOMPARE(text(held, Column::Symbol), QStringLiteral("ACM"));
    QTEST(text(held, Column::Value), "value");
    QTEST(text(held, Column::Quantity), "quantity");
    QTEST(text(held, Column::Price), "price");
    const QModelIndex index = row(held);
    QCOMPARE(index.data(roleOf(Role::SecurityId)).toString(), m_acme);
    for (const Column column : {Column::Value, Column::Quantity, Column::Price}) {
        // 130 is Qt::AlignRight (2) plus Qt::AlignVCenter (128).
        QCOMPARE(index.sibling(index.row(), int(column)).data(Qt::TextAlignmentRole).toInt(), 130);
    }
    for (int column = 0; column < 5; ++column) {
        QVERIFY(!(m_model->flags(index.sibling(index.row(), column)) & Qt::ItemIsEditable));
    }
}

void EquitiesModelTest::investmentRows()
{
    const QString second = m_engine->addAccount(QStringLiteral("Second broker"), Type::Investment);
    stock(QStringLiteral("Acme shares"), m_broker, m_acme);
    loadModel();
    QCOMPARE(childTexts(m_model.get()), QStringList({QStringLiteral("Broker"), QStringLiteral("Second broker")}));
    // An investment row fills its name and ids only.
    const QModelIndex broker = row(m_broker);
    // On an investment row the security role holds the account's currency, where a stock row holds
    // the id of its security.
    QCOMPARE(broker.data(roleOf(Role::SecurityId)).toString(), eur);
    for (int column = 1; column < 5; ++column) {
        QVERIFY(!broker.sibling(broker.row(), column).data().isValid());
    }
    // An investment account without stocks still has a row. Were that row missing, the invalid
    // index would make rowCount() count the two top rows, so 0 also proves it was found.
    QCOMPARE(m_model->rowCount(row(second)), 0);

    // Added later: an investment row on top, a stock below its investment
    // account; other accounts do not count.
    const QString third = m_engine->addAccount(QStringLiteral("Third broker"), Type::Investment);
    const QString late = stock(QStringLiteral("Late"), third, m_acme);
    m_engine->addAccount(QStringLiteral("Savings"), Type::Savings);
    // Three investment accounts, three top rows: neither the savings account nor the cash account
    // adds one.
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(row(late).parent(), row(third));
    QCOMPARE(text(late, Column::Price), QStringLiteral("---"));
}

void EquitiesModelTest::closedStock()
{
    const QString held = stock(QStringLiteral("Acme shares"), m_broker, m_acme);
    loadModel();
    // Looks the row up again on each call, so the check does not depend on an index outliving the
    // modification.
    const auto struck = [&] {
        return row(held).data(Qt::FontRole).value<QFont>().strikeOut();
    };
    QVERIFY(!struck());
    // Goes back and forth so that reopening must remove the strike-out and closing again must
    // restore it.
    for (const bool closed : {true, false, true}) {
        m_engine->modify(held, [closed](CorvaniAccount &account) {
            account.setClosed(closed);
        });
        QCOMPARE(struck(), closed);
    }
}

void EquitiesModelTest::securityModifiedRefreshesEveryHolder()
{
    const QString second = m_engine->addAccount(QStringLiteral("Second broker"), Type::Investment);
    const QString first = stock(QStringLiteral("First"), m_broker, m_acme);
    const QString other = stock(QStringLiteral("Other"), second, m_acme);
    loadModel();
    // This is a copy; the books learn of the new symbol only through modifySecurity() inside the
    // transaction.
    CorvaniSecurity acme = (*m_engine)->security(m_acme);
    acme.setTradingSymbol(QStringLiteral("ACX"));
    {
        CorvaniFileTransaction ft;
        (*m_engine)->modifySecurity(acme);
        ft.commit();
    }
    // One notice about the security must reach both stocks, though they sit under different
    // investment accounts.
    QCOMPARE(text(first, Column::Symbol), QStringLiteral("ACX"));
    QCOMPARE(text(other, Column::Symbol), QStringLiteral("ACX"));
    QCOMPARE(row(other).parent(), row(second));
}

void EquitiesModelTest::moveStock()
{
    const QString second = m_engine->addAccount(QStringLiteral("Second broker"), Type::Investment);
    const QString held = stock(QStringLiteral("Acme shares"), m_broker, m_acme);
    buyShares(held, 3);
    loadModel();
    // The stock must turn up under the new parent and vanish from the old one. row() would also
    // return an invalid index if both rows existed.
    m_engine->reparent(held, second);
    QCOMPARE(row(held).parent(), row(second));
    QCOMPARE(m_model->rowCount(row(m_broker)), 0);
    QCOMPARE(text(held, Column::Quantity), QStringLiteral("3"));

    // A stock whose investment account has no row: a warning, nothing else.
    LogCatcher log;
    // Called on the model directly, so the account goes from the model while the books keep it.
    // The stock's row goes with its parent, and the notice about the stock then finds no parent
    // row to put it under.
    m_model->slotObjectRemoved(Object::Account, second);
    m_model->slotObjectModified(Object::Account, held);
    QVERIFY(log.warnings().contains(QStringLiteral("EquitiesModel::slotObjectModified: itParentAcc == 0")));
    QVERIFY(!row(held).isValid());
}

void EquitiesModelTest::priceChange()
{
    const QString held = stock(QStringLiteral("Acme shares"), m_broker, m_acme);
    buyShares(held, 4);
    setPrice(m_acme, money(10));
    loadModel();
    // Created after loading, so it records only what the new price causes.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    setPrice(m_acme, money(11), QDate(2001, 1, 1));
    // 4 shares at the newer price of 11 make 44.00; the older price of 10 would give 40.00.
    QCOMPARE(text(held, Column::Value), QStringLiteral("44.00 EUR"));
    QCOMPARE(text(held, Column::Price), QStringLiteral("11.0000 EUR"));
    QVERIFY(!changed.isEmpty());
    for (const QList<QVariant> &arguments : qAsConst(changed)) {
        // Argument 0 is the top left index of the changed range. A price change must leave the
        // name and symbol columns, which lie before Value, unannounced.
        QVERIFY(arguments.at(0).toModelIndex().column() >= int(Column::Value));
    }
}

void EquitiesModelTest::removeInvestment()
{
    const QString second = m_engine->addAccount(QStringLiteral("Second broker"), Type::Investment);
    const QString held = stock(QStringLiteral("Acme shares"), m_broker, m_acme);
    stock(QStringLiteral("More shares"), m_broker, m_acme);
    loadModel();
    // Removing the investment row takes both of its stocks along; no separate notices are sent for
    // them.
    m_model->slotObjectRemoved(Object::Account, m_broker);
    QCOMPARE(childTexts(m_model.get()), QStringList{QStringLiteral("Second broker")});
    QVERIFY(!row(held).isValid());
    QVERIFY(row(second).isValid());
    // Other kinds and unknown ids leave it alone.
    m_model->slotObjectRemoved(Object::Security, second);
    m_model->slotObjectAdded(Object::Account, QStringLiteral("A999999"));
    QCOMPARE(m_model->rowCount(), 1);
}

// The expected names are in alphabetical order because hideFlags() sorts what it collects. Idle is
// open without shares, Sold is closed without shares. The zero balance flag therefore hides both
// and the closed flag hides Sold alone. Empty broker stays even when its one stock is hidden.
void EquitiesModelTest::hideFlags_data()
{
    QTest::addColumn<bool>("hideClosed");
    QTest::addColumn<bool>("hideZero");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none")
        << false << false
        << QStringList({QStringLiteral("Broker"), QStringLiteral("Empty broker"), QStringLiteral("Held"), QStringLiteral("Idle"), QStringLiteral("Sold")});
    QTest::newRow("zero balance") << false << true << QStringList({QStringLiteral("Broker"), QStringLiteral("Empty broker"), QStringLiteral("Held")});
    QTest::newRow("closed") << true << false
                            << QStringList({QStringLiteral("Broker"), QStringLiteral("Empty broker"), QStringLiteral("Held"), QStringLiteral("Idle")});
    QTest::newRow("both") << true << true << QStringList({QStringLiteral("Broker"), QStringLiteral("Empty broker"), QStringLiteral("Held")});
}

void EquitiesModelTest::hideFlags()
{
    QFETCH(bool, hideClosed);
    QFETCH(bool, hideZero);
    const QString empty = m_engine->addAccount(QStringLiteral("Empty broker"), Type::Investment);
    buyShares(stock(QStringLiteral("Held"), m_broker, m_acme), 2);
    stock(QStringLiteral("Idle"), m_broker, m_acme);
    const QString sold = stock(QStringLiteral("Sold"), empty, m_acme);
    m_engine->modify(sold, [](CorvaniAccount &account) {
        account.setClosed(true);
    });
    loadModel();
    EquitiesFilterProxyModel proxy(nullptr, m_model.get(), {});
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Flattens the two levels into one list, each top row followed by its children, and sorts it
    // so that row order plays no part in the comparison.
    const auto shown = [&] {
        QStringList result;
        for (int r = 0; r < proxy.rowCount(); ++r) {
            const QModelIndex top = proxy.index(r, 0);
            result.append(top.data().toString());
            result.append(childTexts(&proxy, top));
        }
        result.sort();
        return result;
    };
    const QStringList all = shown();
    proxy.setHideClosedAccounts(hideClosed);
    proxy.setHideZeroBalanceAccounts(hideZero);
    // The flags show only at the next filtering.
    QCOMPARE(shown(), all);
    // The setters only store the flags; this makes the proxy filter its rows again.
    proxy.invalidate();
    QTEST(shown(), "shown");
}

// When the filter cannot find a row's account in the books, it keeps the row and logs the id
// instead of hiding it.
void EquitiesModelTest::unknownAccountStaysVisible()
{
    const QString idle = stock(QStringLiteral("Idle"), m_broker, m_acme);
    loadModel();
    // Gone from the engine behind the model's back.
    m_wiring.reset();
    {
        CorvaniFileTransaction ft;
        (*m_engine)->removeAccount((*m_engine)->account(idle));
        ft.commit();
    }
    EquitiesFilterProxyModel proxy(nullptr, m_model.get(), {});
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Idle has no shares, so this flag would hide it if its account could still be looked up.
    proxy.setHideZeroBalanceAccounts(true);
    LogCatcher log;
    proxy.invalidate();
    QCOMPARE(childTexts(&proxy, proxy.index(0, 0)), QStringList{QStringLiteral("Idle")});
    QVERIFY(log.contains(idle));
}

// An empty list means no restriction, so all five columns show. Otherwise the list picks columns
// but does not order them: {Price, Symbol} still shows Symbol before Price. The list may also
// leave out Equity, the first column.
void EquitiesModelTest::visibleColumns_data()
{
    QTest::addColumn<QList<Column>>("columns");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("all")
        << QList<Column>()
        << QStringList({QStringLiteral("Equity"), QStringLiteral("Symbol"), QStringLiteral("Value"), QStringLiteral("Quantity"), QStringLiteral("Price")});
    QTest::newRow("without first") << QList<Column>({Column::Price, Column::Symbol}) << QStringList({QStringLiteral("Symbol"), QStringLiteral("Price")});
    QTest::newRow("with first") << QList<Column>({Column::Equity, Column::Value}) << QStringList({QStringLiteral("Equity"), QStringLiteral("Value")});
}

void EquitiesModelTest::visibleColumns()
{
    QFETCH(QList<Column>, columns);
    QFETCH(QStringList, headers);
    stock(QStringLiteral("Held"), m_broker, m_acme);
    loadModel();
    EquitiesFilterProxyModel proxy(nullptr, m_model.get(), columns);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList shown;
    for (int column = 0; column < proxy.columnCount(); ++column) {
        shown.append(proxy.headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(shown, headers);
    // The list comes back as it was given, in its own order and empty if it was empty, not as the
    // columns on display.
    QCOMPARE(proxy.getVisibleColumns(), columns);
}

void EquitiesModelTest::columnsMenu()
{
    stock(QStringLiteral("Held"), m_broker, m_acme);
    loadModel();
    EquitiesFilterProxyModel proxy(nullptr, m_model.get(), {});
    QSignalSpy toggled(&proxy, &EquitiesFilterProxyModel::columnToggled);
    // The caller owns the returned menu, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(proxy.createColumnsMenu());
    QCOMPARE(menu->title(), QStringLiteral("Displayed columns"));
    QStringList texts;
    QStringList names;
    for (const QAction *action : menu->actions()) {
        texts.append(action->text());
        names.append(action->objectName());
        QVERIFY(action->isCheckable());
        // The check marks follow the list of visible columns. That list is empty here, so nothing
        // is checked although all columns show.
        QVERIFY(!action->isChecked());
    }
    // Equity has no entry, so the positions are shifted: entry 0 is column 1. The object name
    // carries the column number.
    QCOMPARE(texts, QStringList({QStringLiteral("Symbol"), QStringLiteral("Value"), QStringLiteral("Quantity"), QStringLiteral("Price")}));
    QCOMPARE(names, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    // Checking one entry makes its column the only one shown.
    QAction *value = menu->actions().at(1);
    value->setChecked(true);
    proxy.applyColumnsMenuChoice(value);
    QCOMPARE(proxy.getVisibleColumns(), QList<Column>{Column::Value});
    QCOMPARE(proxy.columnCount(), 1);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).value<Column>(), Column::Value);
    QCOMPARE(toggled.at(0).at(1).toBool(), true);

    // Applying an entry that agrees with the list, or none, changes nothing.
    proxy.applyColumnsMenuChoice(value);
    proxy.applyColumnsMenuChoice(nullptr);
    QCOMPARE(toggled.count(), 1);

    // A fresh menu takes its check marks from the current list, so Value is now checked.
    const std::unique_ptr<QMenu> second(proxy.createColumnsMenu());
    QAction *valueAgain = second->actions().at(1);
    QVERIFY(valueAgain->isChecked());
    valueAgain->setChecked(false);
    proxy.applyColumnsMenuChoice(valueAgain);
    // Unchecking the last listed column empties the list, which brings back all five columns
    // rather than none.
    QCOMPARE(proxy.getVisibleColumns(), QList<Column>());
    QCOMPARE(proxy.columnCount(), 5);
    QCOMPARE(toggled.last().at(1).toBool(), false);
}

void EquitiesModelTest::columnsMenuShown()
{
    stock(QStringLiteral("Held"), m_broker, m_acme);
    loadModel();
    EquitiesFilterProxyModel proxy(nullptr, m_model.get(), {Column::Equity});
    QSignalSpy toggled(&proxy, &EquitiesFilterProxyModel::columnToggled);
    // Queues the key presses before the menu opens. The call that shows the menu does not return
    // until it is closed, so the zero timer fires inside it, when the popup is active. The keys
    // are captured by value because the lambda runs after answer() has returned.
    const auto answer = [](const QList<int> &keys) {
        QTimer::singleShot(0, qApp, [keys] {
            QWidget *popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            for (const int key : keys) {
                QTest::keyClick(popup, Qt::Key(key));
            }
        });
    };
    // Closed without a choice.
    answer({Qt::Key_Escape});
    proxy.slotColumnsMenu(QPoint());
    QCOMPARE(toggled.count(), 0);
    // The first entry chosen.
    answer({Qt::Key_Down, Qt::Key_Return});
    proxy.slotColumnsMenu(QPoint());
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(proxy.getVisibleColumns(), QList<Column>({Column::Equity, Column::Symbol}));
}

// Creates the QApplication that the menus, popups and qApp above depend on, then runs the tests.
QTEST_MAIN(EquitiesModelTest)

#include "equitiesmodeltest.moc"
