/*
    Finds the items of a QStandardItemModel by the ids they hold under one or
    two roles without walking the tree. An IndexedItem enters itself under
    the value it holds in each indexed role and leaves on every change of
    that value and when it is deleted, so removing a row (with its sub-tree,
    by whatever call) also removes the entries of all its items.

    setData() keeps the entries current by itself; after
    QStandardItemModel::setItemData(), which bypasses it, call reindex().
*/

#ifndef ITEMINDEX_P_H
#define ITEMINDEX_P_H

#include "roleof_p.h"

#include <QMap>
#include <QMultiHash>
#include <QSharedPointer>
#include <QStandardItem>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>

class IndexedItem;
class QStandardItemModel;

class ItemIndex
{
public:
    /// At most two roles.
    explicit ItemIndex(const QVector<int> &roles);
    ItemIndex(const ItemIndex &) = delete;
    ItemIndex &operator=(const ItemIndex &) = delete;

    /// Every item that holds @p id under @p role, in depth-first row order
    /// of its model; items outside a model are left out.
    QVector<QStandardItem *> items(int role, const QString &id) const;
    /// The first of items(), or null.
    QStandardItem *first(int role, const QString &id) const;
    /// The direct child of @p parent (an item or the invisible root) with
    /// the lowest row that holds @p id under @p role, or null.
    QStandardItem *child(const QStandardItem *parent, int role, const QString &id) const;

    /// Removes the row of every item that holds @p id under @p role, with
    /// the rows below it.
    void removeRows(QStandardItemModel *model, int role, const QString &id) const;

    /// Whether @p a comes before @p b in depth-first row order (an item
    /// before its children, top rows in order).
    static bool precedes(const QStandardItem *a, const QStandardItem *b);
    /// The parent of @p item with the invisible root for a top-level item;
    /// null for an item outside a model.
    static QStandardItem *parentOf(const QStandardItem *item);
    /// Sets several roles of @p item with one change notice, and keeps the
    /// entries of an IndexedItem current.
    static void setRoles(QStandardItem *item, const QMap<int, QVariant> &roles);

private:
    friend class IndexedItem;
    int slot(int role) const;

    QVector<int> m_roles;
    std::array<QMultiHash<QString, const IndexedItem *>, 2> m_items;
};

class IndexedItem : public QStandardItem
{
public:
    enum { Type = QStandardItem::UserType + 1 };

    IndexedItem(const QSharedPointer<ItemIndex> &index, const QString &text = QString());
    ~IndexedItem() override;
    IndexedItem &operator=(const IndexedItem &) = delete;

    int type() const override;
    /// A copy with the same roles and flags (no children), entered in the
    /// same index.
    QStandardItem *clone() const override;
    void setData(const QVariant &value, int role = Qt::UserRole + 1) override;
    /// Brings the entries in line with the item's roles.
    void reindex();

private:
    IndexedItem(const IndexedItem &other);
    void enter(int slot);
    void leave(int slot);

    QSharedPointer<ItemIndex> m_index;
    std::array<QString, 2> m_ids;
    std::array<bool, 2> m_entered = {false, false};
};

#endif
