/*
    A tree of entries, each identified by a string id, from which the user
    picks one (single selection) or ticks any number with check boxes (multi
    selection). Typed text narrows the tree to the matching entries. Entries
    with an empty id made at the top level are bold headings that cannot be
    picked.

    Column 0 shows the entry's text and keeps its id (Qt::UserRole) and its
    key (Qt::UserRole + 1); the hidden column 1 holds the key again, so that
    sorting by column 1 orders the entries by key.
*/

#ifndef ZORVEKSELECTOR_H
#define ZORVEKSELECTOR_H

#include "zvk_widgets_export.h"

#include <QAbstractItemView>
#include <QRegExp>
#include <QStringList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class ZorvekSelectorPrivate;

class ZVK_WIDGETS_EXPORT ZorvekSelector : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekSelector)
    Q_PROPERTY(QStringList selectedItems READ selectedItems DESIGNABLE false STORED false)

public:
    explicit ZorvekSelector(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZorvekSelector() override;

    /// Empties the tree when the mode changes; only SingleSelection and
    /// MultiSelection are kept (any other mode counts as single).
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    QAbstractItemView::SelectionMode selectionMode() const;

    QTreeWidget *listView() const;

    /// Top-level entry after the top-level entry @p after (first of all when
    /// null); expanded. Without an id it is a heading.
    QTreeWidgetItem *newItem(const QString &name, QTreeWidgetItem *after, const QString &key, const QString &id);
    QTreeWidgetItem *newItem(const QString &name, QTreeWidgetItem *after, const QString &key);
    QTreeWidgetItem *newItem(const QString &name, QTreeWidgetItem *after);
    QTreeWidgetItem *newItem(const QString &name, const QString &key, const QString &id);
    QTreeWidgetItem *newItem(const QString &name, const QString &key);
    QTreeWidgetItem *newItem(const QString &name);
    /// Last top-level entry; in multi selection checkable and ticked.
    QTreeWidgetItem *newTopItem(const QString &name, const QString &key, const QString &id);
    /// Last child of @p parent; in multi selection checkable and ticked.
    QTreeWidgetItem *newItem(QTreeWidgetItem *parent, const QString &name, const QString &key, const QString &id);

    /// The first selectable entry with @p id, in tree order; null when none.
    QTreeWidgetItem *item(const QString &id) const;
    /// A selectable entry shows exactly @p txt.
    virtual bool contains(const QString &txt) const;
    void setSelectable(QTreeWidgetItem *item, bool selectable);
    /// A protected entry cannot be picked, and removeItem leaves it.
    void protectItem(const QString &id, bool protect);
    /// Removes the childless entries with @p id (those with children can
    /// no longer be picked), then every unprotected entry left that can
    /// neither be picked nor holds entries.
    void removeItem(const QString &id);

    /// Ticks or unticks, and makes current, every selectable entry with @p id.
    void setSelected(const QString &id, bool state);
    void selectAllItems(bool state);
    void selectItems(const QStringList &ids, bool state);
    /// Ticks or unticks every checkable entry below @p item, emitting
    /// stateChanged() once per level.
    void selectAllSubItems(QTreeWidgetItem *item, bool state);
    void selectSubItems(QTreeWidgetItem *item, const QStringList &ids, bool state);

    /// Every checkable entry is ticked; always false in single selection.
    bool allItemsSelected() const;

    /// The current entry's id (single selection) or the ticked entries' ids.
    void selectedItems(QStringList &list) const;
    QStringList selectedItems() const;
    /// Appends the ids of all selectable entries, in tree order.
    void itemList(QStringList &list) const;
    QStringList itemList() const;

    /// Whether @p exp matches the entry; the text by default.
    virtual bool match(const QRegExp &exp, QTreeWidgetItem *item) const;
    /// Removes every entry.
    virtual void clear();

public Q_SLOTS:
    void slotSelectAllItems();
    void slotDeselectAllItems();
    /// Shows only the entries that contain @p txt; returns how many
    /// selectable entries remain visible.
    int slotMakeCompletion(const QString &txt);
    int slotMakeCompletion(const QRegExp &exp);

Q_SIGNALS:
    /// The picked set may have changed.
    void stateChanged();
    /// Single selection: a selectable entry was clicked or activated.
    void itemSelected(const QString &id);

protected Q_SLOTS:
    void slotItemSelected(QTreeWidgetItem *it_v);
    /// A right click on a check box ticks or unticks the whole branch.
    void slotItemPressed(QTreeWidgetItem *item, int col);

protected:
    explicit ZorvekSelector(ZorvekSelectorPrivate &dd, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ZorvekSelectorPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(ZorvekSelector)
    bool allItemsSelected(const QTreeWidgetItem *item) const;
};

#endif
