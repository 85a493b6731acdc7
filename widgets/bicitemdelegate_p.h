/*
    Paints a row of the BIC completion list in two lines: the BIC in bold,
    the institution's name (the row's Qt::UserRole text) small below it.
*/

#ifndef BICITEMDELEGATE_P_H
#define BICITEMDELEGATE_P_H

#include <QStyledItemDelegate>

class bicItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY(bicItemDelegate)

public:
    explicit bicItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
