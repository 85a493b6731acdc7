/*
    Base of a delegate that hands each index to another delegate, for views
    whose rows need different delegates (payee identifiers of several kinds,
    say). A subclass says which delegate serves an index and connects the
    signals of every delegate it hands out with connectSignals(), so that a
    view that knows only the forwarder hears them.
*/

#ifndef STYLEDITEMDELEGATEFORWARDER_H
#define STYLEDITEMDELEGATEFORWARDER_H

#include "zvk_widgets_export.h"

#include <QAbstractItemDelegate>

class ZVK_WIDGETS_EXPORT StyledItemDelegateForwarder : public QAbstractItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(StyledItemDelegateForwarder)

public:
    explicit StyledItemDelegateForwarder(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    /// The delegate that serves @p index; never null for an index a view
    /// asks about.
    virtual QAbstractItemDelegate *delegateForIndex(const QModelIndex &index) const = 0;

    /// Passes commitData, closeEditor and sizeHintChanged of @p delegate on
    /// as the forwarder's own signals.
    void connectSignals(QAbstractItemDelegate *delegate, Qt::ConnectionType type = Qt::AutoConnection) const;
};

#endif
