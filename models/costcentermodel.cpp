/*
 * Holds its own list of the engine's cost centres and serves it as a flat, one-column model.
 * load() brings the rows in and unload() drops them; between the two nothing is fetched again. The
 * first row of a loaded batch is a default-constructed cost centre, the empty choice.
 */
#include "costcentermodel.h"

#include "corvanifile.h"

#include <KLocalizedString>

#include <QDebug>

CostCenterModel::CostCenterModel(QObject *parent)
    : QAbstractListModel(parent)
{
    qDebug() << "Cost center model created with items" << m_costCenters.count();
}

CostCenterModel::~CostCenterModel() = default;

int CostCenterModel::rowCount(const QModelIndex &parent) const
{
    // Rows exist only below the invalid root index; a valid parent is an entry of the list and has
    // no children.
    return parent.isValid() ? 0 : m_costCenters.count();
}

int CostCenterModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

Qt::ItemFlags CostCenterModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_costCenters.count()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QVariant CostCenterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return i18n("Cost center");
    }
    return QAbstractListModel::headerData(section, orientation, role);
}

QVariant CostCenterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_costCenters.count()) {
        return QVariant();
    }
    const CorvaniCostCenter &costCenter = m_costCenters.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The empty entry is recognised by its empty id and shows no text, whatever its name
        // holds.
        return costCenter.id().isEmpty() ? QString() : costCenter.name();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignTop);
    case Qt::UserRole:
        return costCenter.id();
    case Qt::UserRole + 1:
        return costCenter.shortName();
    default:
        return QVariant();
    }
}

bool CostCenterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()) {
        return false;
    }
    qDebug() << "setData(" << index.row() << index.column() << ")" << value << role;
    return QAbstractListModel::setData(index, value, role);
}

void CostCenterModel::load()
{
    QList<CorvaniCostCenter> list;
    CorvaniFile::instance()->costCenterList(list);
    if (list.isEmpty()) {
        return;
    }
    const int first = m_costCenters.count();
    // The last row is inclusive: with an empty model and 3 cost centres this announces rows 0 to
    // 3, the empty entry and the three.
    beginInsertRows(QModelIndex(), first, first + list.count());
    m_costCenters.append(CorvaniCostCenter());
    for (const CorvaniCostCenter &costCenter : qAsConst(list)) {
        m_costCenters.append(costCenter);
    }
    endInsertRows();
}

void CostCenterModel::unload()
{
    if (m_costCenters.isEmpty()) {
        // With no rows the last row below would be -1, a range that beginRemoveRows() does not
        // accept.
        return;
    }
    beginRemoveRows(QModelIndex(), 0, m_costCenters.count() - 1);
    m_costCenters.clear();
    endRemoveRows();
}
