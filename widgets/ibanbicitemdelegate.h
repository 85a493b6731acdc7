/*
    Paints an IBAN/BIC payee identifier (role
    payeeIdentifierModel::PayeeIdentifier) as a two-line card and edits it in
    place with an ibanBicItemEdit. A row without an IBAN/BIC identifier gets
    the plain item panel and is never written.
*/

#ifndef IBANBICITEMDELEGATE_H
#define IBANBICITEMDELEGATE_H

#include "zvk_widgets_export.h"

#include <QStyledItemDelegate>
#include <QVariant>

class ZVK_WIDGETS_EXPORT ibanBicItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(ibanBicItemDelegate)

public:
    /// The arguments of a plug-in factory; they are not used.
    explicit ibanBicItemDelegate(QObject *parent = nullptr, const QList<QVariant> &args = QList<QVariant>());

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    /// Writes the editor's identifier. On a model's empty row that appends
    /// identifiers, the editor's first write appends one and every later
    /// write of the same editor goes to that new row.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
