/*
 * Lets a view talk to one delegate while another does the work: calls go down to whatever
 * delegateForIndex() returns for the index, and signals come back up through connectSignals(). The
 * delegate is looked up anew for each call and its result is used without a null check. A subclass
 * should therefore name the same delegate for an index while its editor is open, or setModelData()
 * reaches one that did not create that editor.
 */
#include "styleditemdelegateforwarder.h"

StyledItemDelegateForwarder::StyledItemDelegateForwarder(QObject *parent)
    : QAbstractItemDelegate(parent)
{
}

void StyledItemDelegateForwarder::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    delegateForIndex(index)->paint(painter, option, index);
}

QSize StyledItemDelegateForwarder::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return delegateForIndex(index)->sizeHint(option, index);
}

QWidget *StyledItemDelegateForwarder::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return delegateForIndex(index)->createEditor(parent, option, index);
}

void StyledItemDelegateForwarder::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    delegateForIndex(index)->setEditorData(editor, index);
}

void StyledItemDelegateForwarder::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    delegateForIndex(index)->setModelData(editor, model, index);
}

void StyledItemDelegateForwarder::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    delegateForIndex(index)->updateEditorGeometry(editor, option, index);
}

void StyledItemDelegateForwarder::connectSignals(QAbstractItemDelegate *delegate, Qt::ConnectionType type) const
{
    // The signals are the forwarder's own; emitting them changes nothing of it.
    auto *const self = const_cast<StyledItemDelegateForwarder *>(this);
    // Connecting the same delegate again with the default type makes each signal arrive twice;
    // Qt::UniqueConnection prevents that.
    connect(delegate, &QAbstractItemDelegate::commitData, self, &QAbstractItemDelegate::commitData, type);
    connect(delegate, &QAbstractItemDelegate::closeEditor, self, &QAbstractItemDelegate::closeEditor, type);
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, self, &QAbstractItemDelegate::sizeHintChanged, type);
}
