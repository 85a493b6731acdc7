/*
 * Keeps one hash per indexed role, from an id string to the items holding it, so that a lookup
 * costs a hash probe instead of a tree walk. The items do the bookkeeping: they share ownership of
 * the index, enter themselves when an indexed role is set, and leave when its value changes or
 * they are deleted. One id may belong to several items, so lookups narrow the hits by model,
 * parent or row order. The bulk write in setRoles() goes past the items' setData() and therefore
 * ends in reindex().
 */
#include "itemindex_p.h"

#include <QPersistentModelIndex>
#include <QStandardItemModel>

#include <algorithm>

ItemIndex::ItemIndex(const QVector<int> &roles)
    : m_roles(roles)
{
    Q_ASSERT(roles.size() <= 2);
}

int ItemIndex::slot(int role) const
{
    return m_roles.indexOf(role);
}

QVector<QStandardItem *> ItemIndex::items(int role, const QString &id) const
{
    QVector<QStandardItem *> result;
    const int s = slot(role);
    if (s < 0) {
        return result;
    }
    for (auto it = m_items[s].constFind(id); it != m_items[s].cend() && it.key() == id; ++it) {
        // An item enters the index as soon as its id is set, which can be before its row is
        // appended; until then it has no position to sort by.
        if (it.value()->model()) {
            result.append(const_cast<IndexedItem *>(it.value()));
        }
    }
    if (result.size() > 1) {
        std::sort(result.begin(), result.end(), &ItemIndex::precedes);
    }
    return result;
}

QStandardItem *ItemIndex::first(int role, const QString &id) const
{
    const QVector<QStandardItem *> all = items(role, id);
    return all.isEmpty() ? nullptr : all.first();
}

QStandardItem *ItemIndex::child(const QStandardItem *parent, int role, const QString &id) const
{
    QStandardItem *found = nullptr;
    const int s = slot(role);
    if (s < 0 || !parent) {
        return nullptr;
    }
    // Walks the holders of the id, not the children of the parent, so the cost grows with the
    // duplicates of an id and not with the number of rows.
    for (auto it = m_items[s].constFind(id); it != m_items[s].cend() && it.key() == id; ++it) {
        auto *item = const_cast<IndexedItem *>(it.value());
        if (parentOf(item) == parent && (!found || item->row() < found->row())) {
            found = item;
        }
    }
    return found;
}

void ItemIndex::removeRows(QStandardItemModel *model, int role, const QString &id) const
{
    // Removing a row shifts later rows and deletes targets lying below it. Persistent indexes
    // follow the shift or turn invalid, where item pointers would dangle.
    QVector<QPersistentModelIndex> targets;
    for (const QStandardItem *item : items(role, id)) {
        targets.append(item->index());
    }
    for (const QPersistentModelIndex &target : qAsConst(targets)) {
        if (target.isValid()) {
            model->removeRows(target.row(), 1, target.parent());
        }
    }
}

QStandardItem *ItemIndex::parentOf(const QStandardItem *item)
{
    if (QStandardItem *parent = item->parent()) {
        return parent;
    }
    QStandardItemModel *model = item->model();
    return model ? model->invisibleRootItem() : nullptr;
}

namespace
{
QVector<int> pathOf(const QStandardItem *item)
{
    QVector<int> rows;
    while (item) {
        rows.prepend(item->row());
        item = item->parent();
    }
    return rows;
}
}

bool ItemIndex::precedes(const QStandardItem *a, const QStandardItem *b)
{
    const QVector<int> pa = pathOf(a);
    const QVector<int> pb = pathOf(b);
    // The third child of the second top row has the path {1, 2}; it sorts after its parent {1},
    // which is a prefix of it, and before the next top row {2}.
    return std::lexicographical_compare(pa.cbegin(), pa.cend(), pb.cbegin(), pb.cend());
}

void ItemIndex::setRoles(QStandardItem *item, const QMap<int, QVariant> &roles)
{
    QStandardItemModel *model = item->model();
    if (!model || model->signalsBlocked()) {
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            item->setData(it.value(), it.key());
        }
        return;
    }
    // One change notice for the whole set: views and proxies look at the
    // row once.
    const QModelIndex idx = item->index();
    // Starts from the roles the item already holds, so that those not passed in keep their values.
    QMap<int, QVariant> all = model->itemData(idx);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        all.insert(it.key() == Qt::EditRole ? Qt::DisplayRole : it.key(), it.value());
    }
    model->setItemData(idx, all);
    if (item->type() == IndexedItem::Type) {
        static_cast<IndexedItem *>(item)->reindex();
    }
}

IndexedItem::IndexedItem(const QSharedPointer<ItemIndex> &index, const QString &text)
    : QStandardItem(text)
    , m_index(index)
{
}

IndexedItem::IndexedItem(const IndexedItem &other)
    : QStandardItem(other)
    , m_index(other.m_index)
{
    // The base class copies the role values without calling setData(), so the copy has to enter
    // itself under its own pointer.
    reindex();
}

IndexedItem::~IndexedItem()
{
    for (int s = 0; s < 2; ++s) {
        leave(s);
    }
}

int IndexedItem::type() const
{
    return Type;
}

QStandardItem *IndexedItem::clone() const
{
    return new IndexedItem(*this);
}

void IndexedItem::setData(const QVariant &value, int role)
{
    // Stored first, because enter() reads the value back through data().
    QStandardItem::setData(value, role);
    const int s = m_index->slot(role);
    if (s >= 0) {
        leave(s);
        enter(s);
    }
}

void IndexedItem::reindex()
{
    for (int s = 0; s < m_index->m_roles.size(); ++s) {
        leave(s);
        enter(s);
    }
}

void IndexedItem::enter(int s)
{
    const QVariant value = data(m_index->m_roles.at(s));
    // An invalid value gets no entry, but an empty string does and can be looked up as "". Callers
    // run leave() first, or the item would be listed twice.
    if (value.isValid()) {
        m_ids[s] = value.toString();
        m_index->m_items[s].insert(m_ids[s], this);
        m_entered[s] = true;
    }
}

void IndexedItem::leave(int s)
{
    if (m_entered[s]) {
        // Uses the remembered key, since by now the role may already hold the new value.
        m_index->m_items[s].remove(m_ids[s], this);
        m_ids[s].clear();
        m_entered[s] = false;
    }
}
