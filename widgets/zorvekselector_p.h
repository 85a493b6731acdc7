/*
    The private part of the tree selector; derived selectors extend it.
*/

#ifndef ZORVEKSELECTOR_P_H
#define ZORVEKSELECTOR_P_H

#include "zorvekselector.h"

#include <QAbstractItemView>
#include <QSet>
#include <QTreeWidgetItem>

class QHBoxLayout;
class QTreeWidget;

namespace SelectorRole
{
constexpr int Id = Qt::UserRole;
constexpr int Key = Qt::UserRole + 1;
/// Set on an entry the host protected: it stays when removeItem sweeps
/// away the entries that can no longer be picked.
constexpr int Protected = Qt::UserRole + 2;
}

class ZorvekSelectorPrivate
{
    Q_DISABLE_COPY(ZorvekSelectorPrivate)
    Q_DECLARE_PUBLIC(ZorvekSelector)

public:
    explicit ZorvekSelectorPrivate(ZorvekSelector *qq)
        : q_ptr(qq)
    {
    }
    virtual ~ZorvekSelectorPrivate() = default;

    void init();
    /// The checkable flag and the first check state of a new entry.
    void setupCheckable(QTreeWidgetItem *item) const;
    /// The row the view shows directly below @p item, as QTreeWidget::itemBelow
    /// would tell, without laying the view out again.
    QTreeWidgetItem *itemShownBelow(QTreeWidgetItem *item) const;
    void selectSubItems(QTreeWidgetItem *item, const QSet<QString> &ids, bool state);

    static bool isSelectable(const QTreeWidgetItem *item)
    {
        return item->flags() & Qt::ItemIsSelectable;
    }
    static bool isCheckable(const QTreeWidgetItem *item)
    {
        return item->flags() & Qt::ItemIsUserCheckable;
    }
    static QString id(const QTreeWidgetItem *item);
    static bool isProtected(const QTreeWidgetItem *item)
    {
        return item->data(0, SelectorRole::Protected).toBool();
    }

    ZorvekSelector *q_ptr;
    QTreeWidget *m_treeWidget = nullptr;
    QAbstractItemView::SelectionMode m_selMode = QAbstractItemView::SingleSelection;
    QHBoxLayout *m_layout = nullptr;
};

#endif
