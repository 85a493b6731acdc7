// The editable list of payee identifiers: rows, roles, flags, appending
// through the empty row, replacing, removing, and requests it refuses.

#include "payeeidentifiercontainermodel.h"

#include "corvanipayeeidentifiercontainer.h"
#include "ibanbic.h"
#include "nationalaccount.h"
#include "payeeidentifiermodel.h"
#include "payeeidentifierunavailable.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// Drives the editable payee identifier list through the calls a view would make and compares rows,
// signals and the identifiers left. Small builders make identifiers and a container, setSource
// hands the container to the model, and identifiers() reads the result back. With a source, the
// model shows one row more than it has identifiers; writing to that last, empty row appends.
// Without a source it has no rows and refuses changes. A model tester is attached to each new
// model before its first source is set, so resets, insertions and removals are checked as they
// happen.
const int typeRole = payeeIdentifierModel::PayeeIdentifierType;
const int identifierRole = payeeIdentifierModel::PayeeIdentifier;

// Builds an IBAN identifier. The payload is allocated here and handed over together with the id;
// nothing in this file deletes it.
payeeIdentifier iban(unsigned id, const QString &number)
{
    auto *payload = new payeeIdentifiers::ibanBic;
    payload->setIban(number);
    return payeeIdentifier(id, payload);
}

// Builds an identifier of a second kind, so that tests can tell kinds apart by their iid.
payeeIdentifier national(unsigned id, const QString &number)
{
    auto *payload = new payeeIdentifiers::nationalAccount;
    payload->setAccountNumber(number);
    return payeeIdentifier(id, payload);
}

/// Two IBANs, "DE1" and "DE2".
CorvaniPayeeIdentifierContainer twoIdentifiers()
{
    CorvaniPayeeIdentifierContainer container;
    container.addPayeeIdentifier(iban(1, QStringLiteral("DE1")));
    container.addPayeeIdentifier(iban(2, QStringLiteral("DE2")));
    return container;
}

// Turns a list into texts that can be compared: the IBAN for an IBAN identifier and the iid for
// other kinds. The iid is compared before the typed view is taken, so that view is only asked for
// on a matching payload. An empty identifier gives an empty text.
QStringList ibans(const QList<payeeIdentifier> &list)
{
    QStringList result;
    for (const payeeIdentifier &identifier : list) {
        result.append(identifier.iid() == payeeIdentifiers::ibanBic::staticPayeeIdentifierIid()
                          ? payeeIdentifierTyped<payeeIdentifiers::ibanBic>(identifier)->electronicIban()
                          : identifier.iid());
    }
    return result;
}
}

class PayeeIdentifierContainerModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void withoutSource();
    void rowsAndRoles();
    void appendThroughEmptyRow();
    void replace();
    void refusedSetData();
    void removeRows_data();
    void removeRows();
    void flags_data();
    void flags();

private:
    // Declared before the tester, so that implicit destruction also removes the tester first.
    std::unique_ptr<payeeIdentifierContainerModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void PayeeIdentifierContainerModelTest::init()
{
    m_model = std::make_unique<payeeIdentifierContainerModel>();
    // Attached while the model is still without a source, so it also sees the reset made by
    // setSource.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void PayeeIdentifierContainerModelTest::cleanup()
{
    // The tester goes before the model it watches.
    m_tester.reset();
    m_model.reset();
}

void PayeeIdentifierContainerModelTest::withoutSource()
{
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_model->identifiers().isEmpty());
    // With no rows, index(0, 0) is invalid, so this write has no row to land in; removing and
    // inserting are refused as well.
    QVERIFY(!m_model->setData(m_model->index(0, 0), QVariant::fromValue(iban(1, QStringLiteral("DE1"))), identifierRole));
    QVERIFY(!m_model->removeRows(0, 1));
    QVERIFY(!m_model->insertRows(0, 1));

    // Closing without a source is still a reset.
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    m_model->closeSource();
    QCOMPARE(reset.count(), 1);

    m_model->setSource(twoIdentifiers());
    QCOMPARE(m_model->rowCount(), 3);
    m_model->closeSource();
    // The count is 3: the close without a source, then setSource, then this close, each one reset.
    QCOMPARE(reset.count(), 3);
    // After closing there are 0 rows, not 1: the empty row exists only while there is a source.
    QCOMPARE(m_model->rowCount(), 0);
}

void PayeeIdentifierContainerModelTest::rowsAndRoles()
{
    CorvaniPayeeIdentifierContainer container = twoIdentifiers();
    // An identifier without a payload is still stored and takes a row: 2 IBANs, this one and the
    // row for appending make 4.
    container.addPayeeIdentifier(payeeIdentifier());
    m_model->setSource(container);
    QCOMPARE(m_model->rowCount(), 4);
    // The list is flat, so a row has no children.
    QCOMPARE(m_model->rowCount(m_model->index(0, 0)), 0);

    const QModelIndex first = m_model->index(0, 0);
    QCOMPARE(first.data(typeRole).toString(), payeeIdentifiers::ibanBic::staticPayeeIdentifierIid());
    // With no plugin to show the IBAN, the display text is this fallback message, while the
    // identifier role still gives the identifier itself.
    QCOMPARE(first.data().toString(), QStringLiteral("The plugin to show this information could not be found."));
    QCOMPARE(ibans({first.data(identifierRole).value<payeeIdentifier>()}), QStringList{QStringLiteral("DE1")});
    QVERIFY(!first.data(Qt::EditRole).isValid());

    // An empty identifier answers only with itself.
    const QModelIndex empty = m_model->index(2, 0);
    // This is what separates a stored empty identifier from the row for appending: here the
    // variant is valid and holds an identifier with an empty iid, whereas the last row gives an
    // invalid variant.
    QVERIFY(empty.data(identifierRole).isValid());
    QVERIFY(empty.data(identifierRole).value<payeeIdentifier>().iid().isEmpty());
    QVERIFY(!empty.data(typeRole).isValid());
    QVERIFY(!empty.data().isValid());

    // The last row is empty in every role.
    for (const int r : {int(Qt::DisplayRole), typeRole, identifierRole}) {
        QVERIFY(!m_model->index(3, 0).data(r).isValid());
    }
}

void PayeeIdentifierContainerModelTest::appendThroughEmptyRow()
{
    CorvaniPayeeIdentifierContainer source = twoIdentifiers();
    m_model->setSource(source);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // Row 2 is the empty row behind the two IBANs, so writing to it stores a third identifier
    // instead of replacing one.
    QVERIFY(m_model->setData(m_model->index(2, 0), QVariant::fromValue(national(3, QStringLiteral("123"))), identifierRole));
    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row. Both are 2: the new
    // identifier takes that position and the empty row moves on to row 3.
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 2);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->index(2, 0).data(typeRole).toString(), payeeIdentifiers::nationalAccount::staticPayeeIdentifierIid());
    QCOMPARE(ibans(m_model->identifiers()),
             QStringList({QStringLiteral("DE1"), QStringLiteral("DE2"), payeeIdentifiers::nationalAccount::staticPayeeIdentifierIid()}));
    // Only the model's copy changed.
    QCOMPARE(source.payeeIdentifiers().count(), 2);
}

void PayeeIdentifierContainerModelTest::replace()
{
    m_model->setSource(twoIdentifiers());
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // A write to an occupied row keeps the number of rows, so it is announced by dataChanged for
    // that one row and not by an insertion.
    QVERIFY(m_model->setData(m_model->index(1, 0), QVariant::fromValue(iban(2, QStringLiteral("FR9"))), identifierRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), m_model->index(1, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), m_model->index(1, 0));
    // An empty role list tells views that any role may have changed, which fits a replacement that
    // can alter the kind as well as the content.
    QVERIFY(changed.at(0).at(2).value<QVector<int>>().isEmpty());
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(ibans(m_model->identifiers()), QStringList({QStringLiteral("DE1"), QStringLiteral("FR9")}));
}

void PayeeIdentifierContainerModelTest::refusedSetData()
{
    m_model->setSource(twoIdentifiers());
    // A persistent index follows changes of the model, a plain one does not. Both are taken now to
    // be compared after the removal.
    const QPersistentModelIndex kept = m_model->index(0, 0);
    const QModelIndex stale = m_model->index(2, 0);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    const QVariant value = QVariant::fromValue(iban(9, QStringLiteral("NL9")));

    // Only the identifier role can be written, and only through a valid index, so these two calls
    // change nothing.
    QVERIFY(!m_model->setData(m_model->index(0, 0), value, Qt::EditRole));
    QVERIFY(!m_model->setData(QModelIndex(), value, identifierRole));
    // An index kept from before the list shrank points outside it now.
    QVERIFY(m_model->removeRows(0, 2));
    // Row 2 was the empty row, where a write would have appended. Now only row 0 exists, so the
    // write must be refused and not taken for an append, as the insertion count of 0 confirms.
    QVERIFY(!m_model->setData(stale, value, identifierRole));
    // The row of the persistent index was removed, which makes the index invalid.
    QVERIFY(!kept.isValid());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_model->rowCount(), 1);
}

void PayeeIdentifierContainerModelTest::removeRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("validParent");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("both") << 0 << 2 << false << true << QStringList();
    QTest::newRow("second") << 1 << 1 << false << true << QStringList{QStringLiteral("DE1")};
    QTest::newRow("first") << 0 << 1 << false << true << QStringList{QStringLiteral("DE2")};
    // Rows 1 and 2 are asked for, but row 2 is the empty row and cannot be removed. The request is
    // refused as a whole: "DE2" in row 1 stays too.
    QTest::newRow("with the empty row") << 1 << 2 << false << false << QStringList({QStringLiteral("DE1"), QStringLiteral("DE2")});
    QTest::newRow("none") << 0 << 0 << false << false << QStringList({QStringLiteral("DE1"), QStringLiteral("DE2")});
    QTest::newRow("negative row") << -1 << 1 << false << false << QStringList({QStringLiteral("DE1"), QStringLiteral("DE2")});
    QTest::newRow("below a row") << 0 << 1 << true << false << QStringList({QStringLiteral("DE1"), QStringLiteral("DE2")});
}

void PayeeIdentifierContainerModelTest::removeRows()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, validParent);
    QFETCH(bool, removed);
    m_model->setSource(twoIdentifiers());
    QSignalSpy removals(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QCOMPARE(m_model->removeRows(row, count, validParent ? m_model->index(0, 0) : QModelIndex()), removed);
    // One signal covers the whole range, so "both" also counts 1; a refused request sends none.
    QCOMPARE(removals.count(), removed ? 1 : 0);
    QTEST(ibans(m_model->identifiers()), "left");
    // The empty row remains after each case: with both identifiers removed, 0 + 1 = 1 row is left.
    QCOMPARE(m_model->rowCount(), m_model->identifiers().count() + 1);
}

void PayeeIdentifierContainerModelTest::flags_data()
{
    QTest::addColumn<payeeIdentifier>("identifier");
    QTest::addColumn<bool>("editable");
    QTest::newRow("IBAN") << iban(1, QStringLiteral("DE1")) << true;
    QTest::newRow("national") << national(1, QStringLiteral("1")) << true;
    // Only the IBAN and national account kinds are expected to be editable; this kind and the
    // empty identifier are not.
    QTest::newRow("other kind") << payeeIdentifier(1, new payeeIdentifiers::payeeIdentifierUnavailable) << false;
    QTest::newRow("empty") << payeeIdentifier() << false;
}

void PayeeIdentifierContainerModelTest::flags()
{
    QFETCH(payeeIdentifier, identifier);
    QFETCH(bool, editable);
    CorvaniPayeeIdentifierContainer container;
    container.addPayeeIdentifier(identifier);
    m_model->setSource(container);
    const Qt::ItemFlags flags = m_model->flags(m_model->index(0, 0));
    // Just this flag depends on the kind of identifier; dragging and selecting are expected in all
    // four cases.
    QCOMPARE(bool(flags & Qt::ItemIsEditable), editable);
    QVERIFY(flags & Qt::ItemIsDragEnabled);
    QVERIFY(flags & Qt::ItemIsSelectable);
    // The empty row is not editable through its flags.
    QCOMPARE(m_model->flags(m_model->index(1, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    QCOMPARE(m_model->flags(QModelIndex()), Qt::NoItemFlags);
}

QTEST_MAIN(PayeeIdentifierContainerModelTest)

#include "payeeidentifiercontainermodeltest.moc"
