/*
 * Keeps its own copies of the payees in a vector and serves them as a flat list behind one empty
 * payee. load() and unload() are the two methods that change the vector, each between the matching
 * row signals. data() and flags() reach a payee through item(), which answers null for an index
 * outside the vector.
 */
#include "payeesmodel.h"

#include "corvanifile.h"
#include "corvanipayee.h"

#include <KLocalizedString>

#include <QDebug>

#include <memory>
#include <vector>

class PayeesModelPrivate
{
public:
    // One copy per row, row 0 the empty payee; owned.
    std::vector<std::unique_ptr<CorvaniPayee>> payeeItems;

    const CorvaniPayee *item(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= payeeItems.size()) {
            return nullptr;
        }
        // The vector keeps ownership; the pointer holds until unload() destroys the rows.
        return payeeItems[index.row()].get();
    }
};

PayeesModel::PayeesModel(QObject *parent)
    : QAbstractListModel(parent)
    , d_ptr(new PayeesModelPrivate)
{
    qDebug() << "Payees model created with items" << rowCount();
}

// Defaulted here and not in the header because QScopedPointer needs the complete
// PayeesModelPrivate to delete it.
PayeesModel::~PayeesModel() = default;

int PayeesModel::rowCount(const QModelIndex &parent) const
{
    Q_D(const PayeesModel);
    return parent.isValid() ? 0 : static_cast<int>(d->payeeItems.size());
}

int PayeesModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant PayeesModel::data(const QModelIndex &index, int role) const
{
    Q_D(const PayeesModel);
    const CorvaniPayee *const payee = d->item(index);
    if (!payee) {
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The empty id marks the placeholder in row 0, which shows an empty text.
        return payee->id().isEmpty() ? QString() : payee->name();
    case Qt::TextAlignmentRole:
        return static_cast<unsigned int>(Qt::AlignLeft | Qt::AlignTop);
    case Qt::UserRole:
        return payee->id();
    default:
        return QVariant();
    }
}

bool PayeesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()) {
        return false;
    }
    qDebug() << "setData(" << index.row() << index.column() << ")" << value << role;
    return QAbstractListModel::setData(index, value, role);
}

QVariant PayeesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return i18nc("Header of the payee list", "Payee");
    }
    return QAbstractListModel::headerData(section, orientation, role);
}

Qt::ItemFlags PayeesModel::flags(const QModelIndex &index) const
{
    Q_D(const PayeesModel);
    if (!d->item(index)) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void PayeesModel::load()
{
    Q_D(PayeesModel);
    QList<CorvaniPayee> payees = CorvaniFile::instance()->payeeList();
    // Emptying the model first lets the insertion below start at row 0 of an empty list.
    unload();
    if (payees.isEmpty()) {
        return;
    }
    d->payeeItems.reserve(payees.size() + 13);
    // The last row is size() and not size() - 1 because of the placeholder: three payees fill rows
    // 0 to 3.
    beginInsertRows(QModelIndex(), 0, payees.size());
    d->payeeItems.push_back(std::make_unique<CorvaniPayee>());
    // The list is this model's own: its payees move into the rows.
    for (CorvaniPayee &payee : payees) {
        d->payeeItems.push_back(std::make_unique<CorvaniPayee>(std::move(payee)));
    }
    endInsertRows();
}

void PayeesModel::unload()
{
    Q_D(PayeesModel);
    if (d->payeeItems.empty()) {
        return;
    }
    // The early return above keeps the last row from becoming -1 here; four items give rows 0 to
    // 3.
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(d->payeeItems.size()) - 1);
    // Swapping with a temporary also gives back the reserved memory, which clear() would keep.
    std::vector<std::unique_ptr<CorvaniPayee>>().swap(d->payeeItems);
    endRemoveRows();
}
