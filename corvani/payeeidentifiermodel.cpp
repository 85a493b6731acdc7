/*
 * Serves payees and their identifiers as a tree without node objects, keeping a list of payee ids
 * and resolving them through CorvaniFile on each request. The internal id of an index tells the
 * levels apart: all bits set for a payee row, the payee's row number for an identifier row.
 * parent(), isIdentifierRow() and data() all rest on that coding, so index() and parent() must
 * change together. loadData() fills the list and has to run before the model has rows.
 */
#include "payeeidentifiermodel.h"

#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanipayee.h"
#include "payeeidentifier.h"

#include <KLocalizedString>

namespace
{
// All bits set: the internal id of a payee row.
constexpr quintptr payeeRowId = ~quintptr(0);

// Folds both signs of a missing payload, a null pointer and the empty exception, into false, so
// that data() can test for it without a handler of its own.
bool hasPayload(const payeeIdentifier &identifier)
{
    try {
        return identifier.data() != nullptr;
    } catch (const payeeIdentifier::empty &) {
        return false;
    }
}
}

payeeIdentifierModel::payeeIdentifierModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

QModelIndex payeeIdentifierModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!parent.isValid()) {
        return createIndex(row, column, payeeRowId);
    }
    // The second identifier of the payee in row 3 becomes row 1 with internal id 3; parent() turns
    // that 3 back into the payee's index.
    return createIndex(row, column, static_cast<quintptr>(parent.row()));
}

QModelIndex payeeIdentifierModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == payeeRowId) {
        return QModelIndex();
    }
    return createIndex(static_cast<int>(index.internalId()), 0, payeeRowId);
}

bool payeeIdentifierModel::isIdentifierRow(const QModelIndex &index) const
{
    return parent(index).isValid();
}

CorvaniPayee payeeIdentifierModel::payee(int row) const
{
    if (row < 0 || row >= m_payeeIds.size()) {
        return CorvaniPayee();
    }
    try {
        return CorvaniFile::instance()->payee(m_payeeIds.at(row));
    } catch (const CorvaniException &) {
        // Removed since the last load (or no storage): an empty row.
        return CorvaniPayee();
    }
}

int payeeIdentifierModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) {
        return m_payeeIds.size();
    }
    // Without this test an identifier's row would be taken for a payee's row below, and
    // identifiers would seem to have children.
    if (isIdentifierRow(parent)) {
        return 0;
    }
    return static_cast<int>(payee(parent.row()).payeeIdentifierCount());
}

int payeeIdentifierModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant payeeIdentifierModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    const bool identifierRow = isIdentifierRow(index);
    if (role == IsPayeeIdentifier) {
        return identifierRow;
    }

    const CorvaniPayee payee = this->payee(identifierRow ? index.parent().row() : index.row());
    if (role == PayeeName || (!identifierRow && role == Qt::DisplayRole)) {
        return payee.name();
    }
    // The count comes from the payee just fetched, so an index that outlived its identifier gives
    // an empty value instead of reaching past the end.
    if (!identifierRow || index.row() < 0 || static_cast<unsigned int>(index.row()) >= payee.payeeIdentifierCount()) {
        return QVariant();
    }

    const ::payeeIdentifier identifier = payee.payeeIdentifier(static_cast<unsigned int>(index.row()));
    // Answered before the payload test, so this role hands out an identifier without payload too.
    if (role == PayeeIdentifier) {
        return QVariant::fromValue(identifier);
    }
    if (!hasPayload(identifier)) {
        return QVariant();
    }
    if (role == PayeeIdentifierType) {
        return identifier.iid();
    }
    if (role == Qt::DisplayRole) {
        return i18nc("Shown for a payee identifier of a kind no plug-in can show", "The plugin to show this information could not be found.");
    }
    return QVariant();
}

Qt::ItemFlags payeeIdentifierModel::flags(const QModelIndex &index) const
{
    // The root has no flags, as views and the model tester expect.
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void payeeIdentifierModel::loadData()
{
    // Read before the reset, so that a failing engine leaves the rows alone.
    const QList<CorvaniPayee> payees = CorvaniFile::instance()->payeeList();
    // Identifier indexes hold row numbers, which may mean other payees after a reload; the reset
    // makes views drop them.
    beginResetModel();
    m_payeeIds.clear();
    m_payeeIds.reserve(payees.size());
    for (const CorvaniPayee &payee : payees) {
        m_payeeIds.append(payee.id());
    }
    endResetModel();
}

void payeeIdentifierModel::setTypeFilter(const QStringList &types)
{
    m_typeFilter = types;
    loadData();
}

void payeeIdentifierModel::setTypeFilter(const QString &type)
{
    setTypeFilter(QStringList{type});
}
