// The securities model with its filter proxy: securities and currencies
// below their two top items, the engine's notices and the columns shown.

#include "securitiesmodel.h"
#include "securitiesfilterproxymodel.h"

#include "corvanifiletransaction.h"
#include "corvanisecurity.h"

#include "hostwiring.h"
#include "modeltestutils.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ModelTest;
using Column = SecuritiesModel::Column;
using Role = SecuritiesModel::ItemRole;
using Object = eCorvani::File::Object;

namespace
{
const QString eur = QStringLiteral("EUR");
const QString usd = QStringLiteral("USD");
}

// The data function rows_data() aside, each slot here starts by calling loadModel(), after init()
// has given it a new engine, an unloaded model and the security Acme.
class SecuritiesModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void load();
    void rows_data();
    void rows();
    void notices();
    void noticesAfterEmptying();
    void proxyFilter();
    void proxyColumns();

private:
    void loadModel();
    QString addSecurity(const QString &name, const QString &symbol, const QString &market, const QString &currency)
    {
        // The engine's helper takes the currency before the market, the reverse of this method's
        // own order. Both are QString, so swapping them would still compile. The 100 shows up
        // again as the Fraction text that rows_data() expects for Acme.
        return m_engine->security(name, symbol, 100, currency, market);
    }
    // Gives the display texts of the row with this id, one per model column, or a single entry
    // such as "<0 rows>" or "<2 rows>" when the id is missing or found twice, so that a failed
    // comparison shows the reason.
    QStringList rowTexts(const QString &id) const;

    std::unique_ptr<Books> m_engine;
    std::unique_ptr<SecuritiesModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<HostWiring> m_wiring;
    QString m_acme;
};

void SecuritiesModelTest::initTestCase()
{
    setUpEnvironment();
}

void SecuritiesModelTest::init()
{
    m_engine = std::make_unique<Books>();
    m_engine->addCurrency(usd);
    m_model = std::make_unique<SecuritiesModel>();
    // The id is assigned by the engine, so it is kept here for the tests to look up Acme's row.
    m_acme = addSecurity(QStringLiteral("Acme"), QStringLiteral("ACM"), QStringLiteral("NYSE"), usd);
}

void SecuritiesModelTest::cleanup()
{
    // Takes things down in the reverse order of their use: first the wiring, then the tester that
    // watches the model, then the model, and the engine last. The member declarations are ordered
    // so that plain destruction would do the same.
    m_wiring.reset();
    m_tester.reset();
    m_model.reset();
    m_engine.reset();
}

void SecuritiesModelTest::loadModel()
{
    // The wiring is in place before load(), so changes made in the engine afterwards reach the
    // model without a second load; notices() builds on this. The tester comes last and therefore
    // starts on a filled model, checking it at once and then on every change signal.
    m_wiring = std::make_unique<HostWiring>();
    m_wiring->wire(m_model.get());
    m_model->load();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

QStringList SecuritiesModelTest::rowTexts(const QString &id) const
{
    // The securities and currencies are children of the two top items, so the search must be
    // recursive. The limit of -1 asks for all hits, which is what lets a duplicate row be noticed.
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), static_cast<int>(Role::SecurityId), id, -1, Qt::MatchRecursive | Qt::MatchExactly);
    if (hits.size() != 1) {
        return {QStringLiteral("<%1 rows>").arg(hits.size())};
    }
    QStringList texts;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        texts.append(hits.first().sibling(hits.first().row(), column).data().toString());
    }
    return texts;
}

// ---------------------------------------------------------------------------

void SecuritiesModelTest::load()
{
    loadModel();
    // The order matters to the other tests too: they reach Securities as row 0 and Currencies as
    // row 1.
    QCOMPARE(childTexts(m_model.get()), QStringList({QStringLiteral("Securities"), QStringLiteral("Currencies")}));
    QCOMPARE(childTexts(m_model.get(), m_model->index(0, 0)), QStringList{QStringLiteral("Acme")});
    // init() adds only USD, yet EUR is expected as well, and ahead of it.
    QCOMPARE(childTexts(m_model.get(), m_model->index(1, 0)), QStringList({QStringLiteral("EUR"), QStringLiteral("USD")}));
    QStringList headers;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        headers.append(m_model->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(headers,
             QStringList({QStringLiteral("Security"),
                          QStringLiteral("Symbol"),
                          QStringLiteral("Type"),
                          QStringLiteral("Market"),
                          QStringLiteral("Currency"),
                          QStringLiteral("Fraction")}));
    // The top items carry nothing but their text.
    QVERIFY(!m_model->index(0, 0).data(static_cast<int>(Role::SecurityId)).isValid());
    QVERIFY(!(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable));
}

void SecuritiesModelTest::rows_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("texts");
    // Only a placeholder: QtTest calls this function before init(), when Acme of the coming run
    // has no id yet. rows() puts m_acme in its place.
    QTest::newRow("security")
        << "acme"
        << QStringList(
               {QStringLiteral("Acme"), QStringLiteral("ACM"), QStringLiteral("Stock"), QStringLiteral("NYSE"), QStringLiteral("USD"), QStringLiteral("100")});
    // A currency repeats its code as name and symbol and leaves the Currency column empty. Its
    // market text, "ISO 4217", is what proxyFilter() searches for.
    QTest::newRow("currency")
        << usd
        << QStringList(
               {QStringLiteral("USD"), QStringLiteral("USD"), QStringLiteral("Currency"), QStringLiteral("ISO 4217"), QString(), QStringLiteral("100")});
}

void SecuritiesModelTest::rows()
{
    QFETCH(QString, id);
    loadModel();
    QTEST(rowTexts(id == QLatin1String("acme") ? m_acme : id), "texts");
    // MatchExactly has the value 0, so the recursive flag alone still compares exactly.
    const QModelIndexList hits = m_model->match(m_model->index(0, 0), static_cast<int>(Role::SecurityId), m_acme, 1, Qt::MatchRecursive);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        QVERIFY(!(m_model->flags(hits.first().sibling(hits.first().row(), column)) & Qt::ItemIsEditable));
    }
}

void SecuritiesModelTest::notices()
{
    loadModel();
    // Added after the load, so this row can only come from the engine's notice.
    const QString bond = addSecurity(QStringLiteral("Bond"), QStringLiteral("BND"), QStringLiteral("XETRA"), eur);
    m_engine->addCurrency(QStringLiteral("CHF"));
    QCOMPARE(childTexts(m_model.get(), m_model->index(0, 0)), QStringList({QStringLiteral("Acme"), QStringLiteral("Bond")}));
    // New rows go to the end: in alphabetical order CHF would stand before EUR.
    QCOMPARE(childTexts(m_model.get(), m_model->index(1, 0)), QStringList({QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("CHF")}));
    QCOMPARE(rowTexts(bond).at(4), QStringLiteral("EUR"));

    // This is a copy of the record; the model sees the new name and currency only once
    // modifySecurity() has passed it to the engine.
    CorvaniSecurity acme = (*m_engine)->security(m_acme);
    acme.setName(QStringLiteral("Acme Inc."));
    acme.setTradingCurrency(eur);
    {
        // The change and the removal share one transaction, and the model is looked at only after
        // the commit, when the block has ended.
        CorvaniFileTransaction ft;
        (*m_engine)->modifySecurity(acme);
        (*m_engine)->removeSecurity((*m_engine)->security(bond));
        ft.commit();
    }
    QCOMPARE(rowTexts(m_acme).at(0), QStringLiteral("Acme Inc."));
    QCOMPARE(rowTexts(m_acme).at(4), QStringLiteral("EUR"));
    QCOMPARE(childTexts(m_model.get(), m_model->index(0, 0)), QStringList{QStringLiteral("Acme Inc.")});

    // A notice for an id no record has adds no empty row.
    m_model->slotObjectAdded(Object::Security, QStringLiteral("E999999"));
    m_model->slotObjectModified(Object::Security, QStringLiteral("E999999"));
    // The id belongs to a real security, but the notice is about an account, so the model has to
    // go by the object type as well. The count stays at 1, the row of Acme Inc.
    m_model->slotObjectAdded(Object::Account, m_acme);
    QCOMPARE(m_model->rowCount(m_model->index(0, 0)), 1);
}

void SecuritiesModelTest::noticesAfterEmptying()
{
    loadModel();
    // Removes both top items together with their children.
    m_model->removeRows(0, m_model->rowCount());
    // The top items are gone with the rows: notices find no place.
    addSecurity(QStringLiteral("Bond"), QStringLiteral("BND"), QStringLiteral("XETRA"), eur);
    m_engine->addCurrency(QStringLiteral("CHF"));
    QCOMPARE(m_model->rowCount(), 0);

    // As in loadModel(), load() runs with no tester attached.
    m_tester.reset();
    m_model->load();
    // Bond was added while the model was empty; it appears now because load() reads the engine's
    // present records and rebuilds the top items.
    QCOMPARE(childTexts(m_model.get(), m_model->index(0, 0)), QStringList({QStringLiteral("Acme"), QStringLiteral("Bond")}));
}

void SecuritiesModelTest::proxyFilter()
{
    loadModel();
    SecuritiesFilterProxyModel proxy(nullptr, m_model.get(), {});
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The plain pattern over all columns, case-insensitive; the ancestors stay.
    proxy.setFilterFixedString(QStringLiteral("iso 4217"));
    // The pattern matches only the Market text of the currencies. Securities has no matching child
    // and disappears, so Currencies moves up to row 0 of the proxy.
    QCOMPARE(childTexts(&proxy), QStringList{QStringLiteral("Currencies")});
    QCOMPARE(childTexts(&proxy, proxy.index(0, 0)), QStringList({QStringLiteral("EUR"), QStringLiteral("USD")}));
    proxy.setFilterFixedString(QStringLiteral("nyse"));
    QCOMPARE(childTexts(&proxy), QStringList{QStringLiteral("Securities")});
}

void SecuritiesModelTest::proxyColumns()
{
    loadModel();
    SecuritiesFilterProxyModel proxy(nullptr, m_model.get(), {Column::Security, Column::Market});
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(proxy.columnCount(), 2);
    // Proxy columns are counted among the visible ones: section 1 here is Market, which is column
    // 3 of the source model.
    QCOMPARE(proxy.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Market"));

    QSignalSpy toggled(&proxy, &SecuritiesFilterProxyModel::columnToggled);
    // The menu belongs to the caller, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(proxy.createColumnsMenu());
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        entries.append(
            QStringLiteral("%1 %2 %3").arg(action->objectName(), action->text(), action->isChecked() ? QStringLiteral("on") : QStringLiteral("off")));
    }
    // Each action's object name is the number of its source column. Security, column 0, has no
    // entry and so cannot be hidden from the menu.
    QCOMPARE(entries,
             QStringList({QStringLiteral("1 Symbol off"),
                          QStringLiteral("2 Type off"),
                          QStringLiteral("3 Market on"),
                          QStringLiteral("4 Currency off"),
                          QStringLiteral("5 Fraction off")}));
    // Position 2 is Market, column 3, because the entries begin with column 1.
    QAction *market = menu->actions().at(2);
    // setChecked() emits toggled() but not triggered(), so the choice is handed to the proxy
    // explicitly, as a click in the menu would otherwise lead to.
    market->setChecked(false);
    proxy.applyColumnsMenuChoice(market);
    QCOMPARE(proxy.getVisibleColumns(), QList<Column>{Column::Security});
    QCOMPARE(proxy.columnCount(), 1);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).value<Column>(), Column::Market);
}

QTEST_MAIN(SecuritiesModelTest)

#include "securitiesmodeltest.moc"
