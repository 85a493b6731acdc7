/*
    Paints a national account payee identifier (role
    payeeIdentifierModel::PayeeIdentifier) as a two-line card and edits it in
    place with a nationalAccountEdit. A row without a national account
    identifier gets the plain item panel and is never written.
*/

#ifndef NATIONALACCOUNTDELEGATE_H
#define NATIONALACCOUNTDELEGATE_H

#include "zvk_widgets_export.h"

#include <QStyledItemDelegate>
#include <QVariant>

class ZVK_WIDGETS_EXPORT nationalAccountDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(nationalAccountDelegate)

public:
    /// The arguments of a plug-in factory; they are not used.
    explicit nationalAccountDelegate(QObject *parent = nullptr, const QList<QVariant> &args = QList<QVariant>());

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    /// The identifier now at @p index with the editor's account number and
    /// bank code.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
