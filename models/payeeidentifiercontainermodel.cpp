/*
 * Presents a private copy of an identifier container as a flat list that is one row longer than
 * the container. Nothing is shown until setSource() has made the copy; closeSource() drops it
 * again. Edits go through setData(), which replaces or appends depending on the row, and
 * removeRows(); identifiers() hands back the result. Each change of the row count is bracketed by
 * the begin and end calls that attached views rely on.
 */
#include "payeeidentifiercontainermodel.h"

#include "payeeidentifiermodel.h"

#include <KLocalizedString>

#include <QStringList>

namespace
{
/// The identifier kinds that can be edited in place.
const QStringList &editableKinds()
{
    static const QStringList kinds{QStringLiteral("org.zorvek.payeeIdentifier.ibanbic"), QStringLiteral("org.zorvek.payeeIdentifier.national")};
    return kinds;
}
}

payeeIdentifierContainerModel::payeeIdentifierContainerModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void payeeIdentifierContainerModel::setSource(CorvaniPayeeIdentifierContainer container)
{
    beginResetModel();
    m_data = QSharedPointer<CorvaniPayeeIdentifierContainer>::create(container);
    endResetModel();
}

void payeeIdentifierContainerModel::closeSource()
{
    beginResetModel();
    m_data.reset();
    endResetModel();
}

QList<payeeIdentifier> payeeIdentifierContainerModel::identifiers() const
{
    return m_data ? m_data->payeeIdentifiers() : QList<payeeIdentifier>();
}

int payeeIdentifierContainerModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no rows below a row.
    if (!m_data || parent.isValid()) {
        return 0;
    }
    return m_data->payeeIdentifiers().count() + 1;
}

QVariant payeeIdentifierContainerModel::data(const QModelIndex &index, int role) const
{
    if (!m_data || !index.isValid()) {
        return QVariant();
    }
    const QList<payeeIdentifier> list = m_data->payeeIdentifiers();
    // The extra last row has the index count, one past the identifiers, so it has no data under
    // any role.
    if (index.row() >= list.count()) {
        return QVariant();
    }
    const payeeIdentifier identifier = list.at(index.row());
    if (role == payeeIdentifierModel::PayeeIdentifier) {
        return QVariant::fromValue(identifier);
    }
    // Only an empty handle has no kind; isValid() also asks the payload.
    if (identifier.iid().isEmpty()) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        // Delegates paint identifiers from the identifier role.
        return i18n("The plugin to show this information could not be found.");
    }
    if (role == payeeIdentifierModel::PayeeIdentifierType) {
        return identifier.iid();
    }
    return QVariant();
}

bool payeeIdentifierContainerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != payeeIdentifierModel::PayeeIdentifier || !m_data) {
        return QAbstractListModel::setData(index, value, role);
    }
    // Nothing changes for a row outside the list: no change to announce.
    const int count = m_data->payeeIdentifiers().count();
    // A row equal to count is let through because it is the empty one. With two identifiers, rows
    // 0 and 1 replace, row 2 appends and row 3 is refused.
    if (!index.isValid() || index.row() > count) {
        return false;
    }
    const payeeIdentifier identifier = value.value<payeeIdentifier>();
    const int row = index.row();
    if (row == count) {
        beginInsertRows(index.parent(), row, row);
        m_data->addPayeeIdentifier(identifier);
        endInsertRows();
    } else {
        m_data->modifyPayeeIdentifier(row, identifier);
        const QModelIndex changed = createIndex(row, 0);
        // An empty role list tells views that any role may have changed, which fits because a new
        // identifier can also bring a new kind.
        Q_EMIT dataChanged(changed, changed, QVector<int>());
    }
    return true;
}

Qt::ItemFlags payeeIdentifierContainerModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = QAbstractItemModel::flags(index) | Qt::ItemIsDragEnabled;
    const QString kind = data(index, payeeIdentifierModel::PayeeIdentifierType).toString();
    if (!kind.isEmpty() && editableKinds().contains(kind)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool payeeIdentifierContainerModel::insertRows(int row, int count, const QModelIndex &parent)
{
    Q_UNUSED(row)
    Q_UNUSED(count)
    Q_UNUSED(parent)
    return false;
}

bool payeeIdentifierContainerModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // rowCount() includes the empty row, hence the >= in the last test. With two identifiers it is
    // 3: removing one row from row 1 gives 2 and passes, removing two gives 3 and would reach the
    // empty row.
    if (count < 1 || row < 0 || parent.isValid() || !m_data || row + count >= rowCount()) {
        return false;
    }
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        // The same row is removed each time because the later identifiers move up by one after
        // every removal.
        m_data->removePayeeIdentifier(row);
    }
    endRemoveRows();
    return true;
}
