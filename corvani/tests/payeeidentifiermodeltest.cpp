// The tree of payees and their payee identifiers over the engine: the two
// levels and their indexes, every role on payee and identifier rows
// (identifiers of known kinds, of an unknown kind and without payload), and
// payees that disappear after the load.

#include "payeeidentifiermodel.h"

#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanipayee.h"
#include "enginefixture.h"
#include "exceptionmessage.h"
#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifier.h"
#include "payeeidentifierunavailable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test builds its own model over the payees that init() stored, and attaches a
// QAbstractItemModelTester where the whole tree should stay consistent. Expected rows follow the
// order in which init() adds the payees, so a payee inserted between them shifts the row numbers
// used in the tests.
class PayeeIdentifierModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tree();
    void roles_data();
    void roles();
    void indexes();
    void flags();
    void removedPayeeKeepsEmptyRow();
    void loadIsOneReset();
    void typeFilterShowsEverything();
    void loadWithoutStorage();

private:
    // Has to exist before a payee is added, since the helpers work on CorvaniFile::instance().
    // loadWithoutStorage() destroys it early to take the storage away.
    std::unique_ptr<EngineFixture> m_engine;
    // Ids as the engine handed them out in addPayee(); tests use them to look a payee up again
    // after it was stored.
    QString m_alice;
    QString m_bob;
    QString m_carol;
};

namespace
{
const QString ibanKind = QStringLiteral("org.zorvek.payeeIdentifier.ibanbic");
const QString nationalKind = QStringLiteral("org.zorvek.payeeIdentifier.national");
const QString unavailableKind = QStringLiteral("org.zorvek.payeeIdentifier.payeeIdentifierUnavailable");
// Expected as display text for both the IBAN identifier and the one of unknown kind: a payload is
// enough to get this text, while an identifier without payload shows nothing.
const QString noPlugin = QStringLiteral("The plugin to show this information could not be found.");

// Builds a new payload on each call, so comparing a stored identifier with iban() tests equal
// content and not a shared pointer. Nothing here deletes the payload after it is passed on.
payeeIdentifier iban()
{
    auto *const data = new payeeIdentifiers::ibanBic;
    data->setIban(QStringLiteral("DE89370400440532013000"));
    data->setBic(QStringLiteral("COBADEFFXXX"));
    return payeeIdentifier(1u, data);
}

payeeIdentifier national()
{
    auto *const data = new payeeIdentifiers::nationalAccount;
    data->setBankCode(QStringLiteral("37040044"));
    data->setAccountNumber(QStringLiteral("532013000"));
    return payeeIdentifier(2u, data);
}

// Nothing here sets an id; the one returned was filled into the local payee by
// CorvaniFile::addPayee(). The transaction is opened before the engine is changed and committed
// before the id is read.
QString addPayee(const QString &name, const QList<payeeIdentifier> &identifiers)
{
    CorvaniPayee payee;
    payee.setName(name);
    payee.resetPayeeIdentifiers(identifiers);
    CorvaniFileTransaction ft;
    CorvaniFile::instance()->addPayee(payee);
    ft.commit();
    return payee.id();
}
}

void PayeeIdentifierModelTest::init()
{
    m_engine = std::make_unique<EngineFixture>();
    // Alice becomes row 0 with two known kinds, Bob row 1 without children and Carol row 2.
    // Carol's child 0 has no payload and her child 1 is of the unknown kind.
    m_alice = addPayee(QStringLiteral("Alice"), {iban(), national()});
    m_bob = addPayee(QStringLiteral("Bob"), {});
    m_carol = addPayee(QStringLiteral("Carol"), {payeeIdentifier(), payeeIdentifier(3u, new payeeIdentifiers::payeeIdentifierUnavailable)});
}

void PayeeIdentifierModelTest::cleanup()
{
    // QtTest runs this after each test and each data row. After loadWithoutStorage() the pointer
    // is already empty and the reset does nothing.
    m_engine.reset();
}

void PayeeIdentifierModelTest::tree()
{
    payeeIdentifierModel model;
    QCOMPARE(model.rowCount(), 0);
    model.loadData();
    // The tester checks the model when it is constructed and again on the model's signals; in
    // QtTest mode a broken rule fails the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 1);
    // Identifier counts by payee row: Alice 2, Bob 0, Carol 2. The inner loop also checks that an
    // identifier row has no children, so the tree ends at the second level.
    const QList<int> children{2, 0, 2};
    for (int row = 0; row < 3; ++row) {
        const QModelIndex payee = model.index(row, 0);
        QCOMPARE(model.rowCount(payee), children.at(row));
        for (int child = 0; child < children.at(row); ++child) {
            QCOMPARE(model.rowCount(model.index(child, 0, payee)), 0);
        }
    }
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Alice"));
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("Carol"));
}

void PayeeIdentifierModelTest::roles_data()
{
    QTest::addColumn<int>("payeeRow");
    QTest::addColumn<int>("identifierRow"); // -1: the payee row itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // Converted to int here because QTest compares the type of each streamed value with the
    // declared column type, and the role column is an int.
    const int name = payeeIdentifierModel::Role::PayeeName;
    const int isIdentifier = payeeIdentifierModel::Role::IsPayeeIdentifier;
    const int type = payeeIdentifierModel::Role::PayeeIdentifierType;

    QTest::newRow("payee: display") << 0 << -1 << int(Qt::DisplayRole) << QVariant(QStringLiteral("Alice"));
    QTest::newRow("payee: name") << 0 << -1 << name << QVariant(QStringLiteral("Alice"));
    QTest::newRow("payee: not an identifier") << 0 << -1 << isIdentifier << QVariant(false);
    QTest::newRow("payee: no type") << 0 << -1 << type << QVariant();
    QTest::newRow("payee: no tool tip") << 1 << -1 << int(Qt::ToolTipRole) << QVariant();
    // Identifier rows answer the name role with the name of the payee above them, so a caller need
    // not go to the parent for it.
    QTest::newRow("iban: name of its payee") << 0 << 0 << name << QVariant(QStringLiteral("Alice"));
    QTest::newRow("iban: an identifier") << 0 << 0 << isIdentifier << QVariant(true);
    QTest::newRow("iban: type") << 0 << 0 << type << QVariant(ibanKind);
    QTest::newRow("iban: display") << 0 << 0 << int(Qt::DisplayRole) << QVariant(noPlugin);
    QTest::newRow("iban: no edit text") << 0 << 0 << int(Qt::EditRole) << QVariant();
    QTest::newRow("national: type") << 0 << 1 << type << QVariant(nationalKind);
    QTest::newRow("national: name of its payee") << 0 << 1 << name << QVariant(QStringLiteral("Alice"));
    // An identifier without payload still counts as an identifier and knows its payee, but has
    // neither a type nor a display text.
    QTest::newRow("without payload: an identifier") << 2 << 0 << isIdentifier << QVariant(true);
    QTest::newRow("without payload: no display") << 2 << 0 << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("without payload: no type") << 2 << 0 << type << QVariant();
    QTest::newRow("without payload: name of its payee") << 2 << 0 << name << QVariant(QStringLiteral("Carol"));
    QTest::newRow("unknown kind: type") << 2 << 1 << type << QVariant(unavailableKind);
    QTest::newRow("unknown kind: display") << 2 << 1 << int(Qt::DisplayRole) << QVariant(noPlugin);
}

void PayeeIdentifierModelTest::roles()
{
    QFETCH(int, payeeRow);
    QFETCH(int, identifierRow);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    payeeIdentifierModel model;
    model.loadData();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QModelIndex payee = model.index(payeeRow, 0);
    // A negative identifier row selects the payee itself. For example, payee row 2 with identifier
    // row 1 leads to Carol's identifier of unknown kind, and payee row 0 with -1 to Alice.
    const QModelIndex index = identifierRow < 0 ? payee : model.index(identifierRow, 0, payee);
    QCOMPARE(index.data(role), expected);
}

void PayeeIdentifierModelTest::indexes()
{
    payeeIdentifierModel model;
    model.loadData();

    const QModelIndex payee = model.index(2, 0);
    // Payee rows carry an internal id with all bits set, which marks them as top level and cannot
    // be confused with a row number of the list.
    QCOMPARE(payee.internalId(), ~quintptr(0));
    QVERIFY(!model.parent(payee).isValid());

    const QModelIndex identifier = model.index(1, 0, payee);
    // An identifier's internal id is the row of its payee, here 2 for Carol, so parent() must lead
    // back to exactly that payee index.
    QCOMPARE(identifier.internalId(), quintptr(2));
    QCOMPARE(model.parent(identifier), payee);

    // The identifier itself, of the kind registered under its own name,
    // also for the one without payload.
    const QVariant value = identifier.data(payeeIdentifierModel::Role::PayeeIdentifier);
    QCOMPARE(QString::fromLatin1(value.typeName()), QStringLiteral("payeeIdentifier"));
    QCOMPARE(value.value<payeeIdentifier>(), CorvaniFile::instance()->payee(m_carol).payeeIdentifier(1));
    const QVariant empty = model.index(0, 0, payee).data(payeeIdentifierModel::Role::PayeeIdentifier);
    // Two kinds of validity meet here: the variant is valid because it holds a payeeIdentifier,
    // while the identifier inside is invalid for want of a payload.
    QVERIFY(empty.isValid());
    QVERIFY(!empty.value<payeeIdentifier>().isValid());
    QCOMPARE(model.index(0, 0, model.index(0, 0)).data(payeeIdentifierModel::Role::PayeeIdentifier).value<payeeIdentifier>(), iban());

    // Rows past the payee's identifiers (indexes are not range-checked).
    const QModelIndex beyond = model.index(5, 0, payee);
    // Carol has two identifiers, so row 5 yields no identifier. The name is still found because it
    // depends on the parent row alone.
    QVERIFY(!beyond.data(payeeIdentifierModel::Role::PayeeIdentifier).isValid());
    QCOMPARE(beyond.data(payeeIdentifierModel::Role::PayeeName).toString(), QStringLiteral("Carol"));
}

void PayeeIdentifierModelTest::flags()
{
    payeeIdentifierModel model;
    model.loadData();
    QCOMPARE(static_cast<int>(model.flags(QModelIndex())), 0);
    // 33 is Qt::ItemIsEnabled (32) plus Qt::ItemIsSelectable (1). Payee and identifier rows get
    // the same flags, without the editable bit, and the invalid root index gets none.
    QCOMPARE(static_cast<int>(model.flags(model.index(1, 0))), 33);
    QCOMPARE(static_cast<int>(model.flags(model.index(0, 0, model.index(0, 0)))), 33);
}

void PayeeIdentifierModelTest::removedPayeeKeepsEmptyRow()
{
    payeeIdentifierModel model;
    model.loadData();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    {
        // The inner scope ends the transaction before the model is read again.
        CorvaniFileTransaction ft;
        CorvaniFile::instance()->removePayee(CorvaniFile::instance()->payee(m_alice));
        ft.commit();
    }
    // The model was not loaded again, so the removed payee keeps its row, reads as empty and loses
    // its children. Bob therefore stays at row 1, and indexes of later payees keep their meaning.
    QCOMPARE(model.rowCount(), 3);
    const QModelIndex removed = model.index(0, 0);
    QCOMPARE(removed.data().toString(), QString());
    QCOMPARE(removed.data(payeeIdentifierModel::Role::PayeeName).toString(), QString());
    QCOMPARE(model.rowCount(removed), 0);
    QCOMPARE(model.index(0, 0, removed).data(payeeIdentifierModel::Role::PayeeName).toString(), QString());
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Bob"));
}

void PayeeIdentifierModelTest::loadIsOneReset()
{
    payeeIdentifierModel model;
    model.loadData();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model does not pick up the new payee by itself: the row count stays 3 until the next
    // loadData().
    const QString dave = addPayee(QStringLiteral("Dave"), {iban()});
    QCOMPARE(model.rowCount(), 3);

    // Created after the first load, so the counts belong to the second load alone. Views are told
    // of one reset, with no separate row insertions.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.loadData();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("Dave"));
    QCOMPARE(model.rowCount(model.index(3, 0)), 1);
}

void PayeeIdentifierModelTest::typeFilterShowsEverything()
{
    payeeIdentifierModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // loadData() was not called before, so the three rows show that setting a filter loads the
    // model itself, with one reset per call.
    model.setTypeFilter(nationalKind);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 3);
    // Alice's IBAN identifier stays visible next to the national one, although the filter names
    // just the national kind.
    QCOMPARE(model.rowCount(model.index(0, 0)), 2);

    model.setTypeFilter(QStringList{ibanKind, nationalKind});
    QCOMPARE(reset.count(), 2);
    // Both of Carol's identifiers remain, the one without payload and the one of unknown kind,
    // though the list names neither.
    QCOMPARE(model.rowCount(model.index(2, 0)), 2);
}

void PayeeIdentifierModelTest::loadWithoutStorage()
{
    payeeIdentifierModel model;
    model.loadData();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelAboutToBeReset);

    // Destroying the fixture detaches the storage, while the model keeps the rows it loaded
    // before.
    m_engine.reset();
    QCOMPARE(ZvkTest::failure([&model] {
                 model.loadData();
             }),
             QStringLiteral("No storage object attached to CorvaniFile"));
    // The spy watches the signal sent before a reset, so zero means the engine threw before the
    // reset began and no view is left waiting for its end.
    QCOMPARE(reset.count(), 0);
    // The rows stay; without storage every payee reads as empty.
    QCOMPARE(model.rowCount(), 3);
    // Alice's name is gone although her row is still there: names are read from the engine when
    // asked for and not kept in the model.
    QCOMPARE(model.index(0, 0).data().toString(), QString());
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

// Runs with a QCoreApplication, without a display. The moc output has to be included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(PayeeIdentifierModelTest)

#include "payeeidentifiermodeltest.moc"
