// The flat payee list over the engine's payees: its empty first row, the
// rows in the engine's order, load and unload with their signals, and what
// it answers for rows, roles, flags and headers.

#include "payeesmodel.h"

#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanipayee.h"
#include "enginefixture.h"
#include "exceptionmessage.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test starts with an engine without payees and adds what it needs through addPayee(). With
// payees present the model has one row more than the engine, so the payee at position n of the
// engine's list is at model row n + 1.
class PayeesModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noPayeesGiveNoRows();
    void rows_data();
    void rows();
    void reloadReplacesRows();
    void unloadRemovesEveryRow();
    void outOfRange_data();
    void outOfRange();
    void setDataStoresNothing();
    void headerData_data();
    void headerData();
    void failedLoadKeepsRows();

private:
    // Declared outside the private slots, since QtTest would otherwise treat a slot as a test
    // function.
    QString addPayee(const QString &name);

    // Made anew for each test and data row, so ids start again at P000001. failedLoadKeepsRows()
    // drops it early to make a load fail.
    std::unique_ptr<EngineFixture> m_engine;
};

/// The order in which the model's signals arrived, one line each.
class SignalLog
{
public:
    // The signals sent before a change are logged with their row range, as in "remove 0-2", the
    // ones after it as a bare word. Attach the log after the loads that should not appear in it,
    // as it records from here on.
    explicit SignalLog(QAbstractItemModel *model)
    {
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, &m_context, [this](const QModelIndex &, int first, int last) {
            m_lines.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context, [this] {
            m_lines.append(QStringLiteral("removed"));
        });
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, &m_context, [this](const QModelIndex &, int first, int last) {
            m_lines.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
        });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context, [this] {
            m_lines.append(QStringLiteral("inserted"));
        });
        // Logs the start of a reset, so a model that switched from removing and inserting rows to
        // resetting would show up in the compared lines.
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, &m_context, [this] {
            m_lines.append(QStringLiteral("reset"));
        });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context, [this] {
            m_lines.append(QStringLiteral("changed"));
        });
    }
    QStringList lines() const
    {
        return m_lines;
    }

private:
    // Receiver for the connections. The lambdas capture this, and when the log goes away the
    // destruction of this object disconnects them, so a model that lives longer cannot call into a
    // dead log.
    QObject m_context;
    QStringList m_lines;
};

void PayeesModelTest::init()
{
    m_engine = std::make_unique<EngineFixture>();
}

void PayeesModelTest::cleanup()
{
    m_engine.reset();
}

// Returns the id the engine wrote into the local payee while adding it, which reloadReplacesRows()
// then looks for in the model.
QString PayeesModelTest::addPayee(const QString &name)
{
    CorvaniPayee payee;
    payee.setName(name);
    CorvaniFileTransaction ft;
    CorvaniFile::instance()->addPayee(payee);
    ft.commit();
    return payee.id();
}

void PayeesModelTest::noPayeesGiveNoRows()
{
    PayeesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SignalLog log(&model);
    // Without payees even the empty first row is left out. The log is attached before the load and
    // stays empty, so neither load() nor unload() announces an empty range.
    model.load();
    QCOMPARE(model.rowCount(), 0);
    model.unload();
    QCOMPARE(log.lines(), QStringList());
}

void PayeesModelTest::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");

    // Row 0 has an empty name and an empty id. The payees follow from row 1, so P000002 is
    // expected at row 2.
    QTest::newRow("empty first row") << 0 << QString() << QString();
    QTest::newRow("first payee") << 1 << QStringLiteral("Zoe's Bakery") << QStringLiteral("P000001");
    QTest::newRow("second payee") << 2 << QStringLiteral("Albert") << QStringLiteral("P000002");
    QTest::newRow("third payee") << 3 << QStringLiteral("Mia") << QStringLiteral("P000003");
}

void PayeesModelTest::rows()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, id);

    // Added in this order, so the engine lists them by id, not by name.
    addPayee(QStringLiteral("Zoe's Bakery"));
    addPayee(QStringLiteral("Albert"));
    addPayee(QStringLiteral("Mia"));
    // Guards the premise of the test: Albert is second in the engine's list though he would sort
    // first by name. He must then be at model row 2.
    QCOMPARE(CorvaniFile::instance()->payeeList().at(1).name(), QStringLiteral("Albert"));

    PayeesModel model;
    model.load();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 1);

    const QModelIndex index = model.index(row, 0);
    QVERIFY(index.isValid());
    QCOMPARE(index.data(Qt::DisplayRole), QVariant(name));
    QCOMPARE(index.data(Qt::EditRole), QVariant(name));
    QCOMPARE(index.data(Qt::UserRole), QVariant(id));
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    // The type is compared as well as the number, because toUInt() alone would also accept a
    // variant holding a signed value.
    QCOMPARE(alignment.userType(), static_cast<int>(QMetaType::UInt));
    // 33 is Qt::AlignTop (32) plus Qt::AlignLeft (1).
    QCOMPARE(alignment.toUInt(), 33u);
    QVERIFY(!index.data(Qt::ToolTipRole).isValid());
    QVERIFY(!index.data(Qt::UserRole + 1).isValid());
    // 35 is enabled (32), editable (2) and selectable (1). The editable bit does not mean a value
    // is stored: setDataStoresNothing() expects setData() to refuse.
    QCOMPARE(static_cast<int>(model.flags(index)), 35);
    QCOMPARE(model.rowCount(index), 0);
}

void PayeesModelTest::reloadReplacesRows()
{
    addPayee(QStringLiteral("Albert"));
    addPayee(QStringLiteral("Mia"));
    PayeesModel model;
    model.load();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QString added = addPayee(QStringLiteral("Noor"));
    // The model follows no notification: the new payee waits for a load.
    QCOMPARE(model.rowCount(), 3);

    SignalLog log(&model);
    model.load();
    // The old rows go as one block, then the new ones come as one: 0-2 is the empty row plus two
    // payees, 0-3 the same with the third payee. Views lose their indexes on a reload.
    QCOMPARE(log.lines(), (QStringList{QStringLiteral("remove 0-2"), QStringLiteral("removed"), QStringLiteral("insert 0-3"), QStringLiteral("inserted")}));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(3, 0).data(Qt::UserRole).toString(), added);
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("Noor"));
}

void PayeesModelTest::unloadRemovesEveryRow()
{
    addPayee(QStringLiteral("Albert"));
    PayeesModel model;
    model.load();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    SignalLog log(&model);
    model.unload();
    QCOMPARE(model.rowCount(), 0);
    model.unload();
    // One payee and the empty row make the range 0-1. The second unload() adds no line, since the
    // range of an empty model would run from 0 to -1, which is not a valid removal.
    QCOMPARE(log.lines(), (QStringList{QStringLiteral("remove 0-1"), QStringLiteral("removed")}));
}

void PayeesModelTest::outOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // One payee gives the rows 0 and 1, so 2 is the first row past the end. The other two rows
    // test the lower bound and the single column.
    QTest::newRow("row count") << 2 << 0;
    QTest::newRow("negative row") << -1 << 0;
    QTest::newRow("second column") << 0 << 1;
}

void PayeesModelTest::outOfRange()
{
    QFETCH(int, row);
    QFETCH(int, column);

    addPayee(QStringLiteral("Albert"));
    PayeesModel model;
    model.load();
    QCOMPARE(model.rowCount(), 2);

    const QModelIndex index = model.index(row, column);
    QVERIFY(!index.isValid());
    QCOMPARE(static_cast<int>(model.flags(index)), 0);
    // The invalid index must give an invalid variant even for the alignment role, whose answer is
    // the same for each row that exists.
    QVERIFY(!model.data(index, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(index, Qt::UserRole).isValid());
    QVERIFY(!model.data(index, Qt::TextAlignmentRole).isValid());
}

void PayeesModelTest::setDataStoresNothing()
{
    addPayee(QStringLiteral("Albert"));
    PayeesModel model;
    model.load();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SignalLog log(&model);

    // Covers the empty row and a payee row. Both keep their text after the refused edit, and the
    // call with an invalid index is refused too.
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = model.index(row, 0);
        const QVariant before = index.data();
        QVERIFY(!model.setData(index, QStringLiteral("Renamed"), Qt::EditRole));
        QCOMPARE(index.data(), before);
    }
    QVERIFY(!model.setData(QModelIndex(), QStringLiteral("Renamed"), Qt::EditRole));
    // An empty log also means no dataChanged, so views are not told of a change that did not
    // happen.
    QCOMPARE(log.lines(), QStringList());
    QCOMPARE(CorvaniFile::instance()->payeeList().first().name(), QStringLiteral("Albert"));
}

void PayeesModelTest::headerData_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // The title is given for section 0, horizontal, display role. Changing any one of the three
    // leads to the answer of the base class, as the following rows show.
    QTest::newRow("column title") << 0 << Qt::Horizontal << int(Qt::DisplayRole) << QVariant(QStringLiteral("Payee"));
    // The base class numbers sections from 1 for the display role.
    QTest::newRow("second section") << 1 << Qt::Horizontal << int(Qt::DisplayRole) << QVariant(2);
    QTest::newRow("vertical") << 0 << Qt::Vertical << int(Qt::DisplayRole) << QVariant(1);
    QTest::newRow("other role") << 0 << Qt::Horizontal << int(Qt::ToolTipRole) << QVariant();
}

void PayeesModelTest::headerData()
{
    QFETCH(int, section);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    // Not loaded on purpose of the check: the headers do not depend on the rows.
    const PayeesModel model;
    QCOMPARE(model.headerData(section, orientation, role), expected);
}

void PayeesModelTest::failedLoadKeepsRows()
{
    addPayee(QStringLiteral("Albert"));
    PayeesModel model;
    model.load();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    SignalLog log(&model);

    // Takes the storage away after a successful load, so the next load() has to fail.
    m_engine.reset();
    QCOMPARE(ZvkTest::failure([&model] {
                 model.load();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // No removal was announced, so the engine's list is fetched before the old rows are touched. A
    // failed load leaves the model as it was.
    QCOMPARE(log.lines(), QStringList());
    QCOMPARE(model.rowCount(), 2);
    // The name can still be read without an engine, which shows that the model keeps its own copy
    // of the payee data.
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Albert"));
}

QTEST_GUILESS_MAIN(PayeesModelTest)

#include "payeesmodeltest.moc"
