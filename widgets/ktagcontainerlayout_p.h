/*
    The layout of the tag entry: the combo and the chips in reading order,
    wrapping to a further row where the width ends, so that the entry can be
    as narrow as its widest item whatever the number of chips. The first
    item (the combo) takes the width that its row leaves over.
*/

#ifndef KTAGCONTAINERLAYOUT_P_H
#define KTAGCONTAINERLAYOUT_P_H

#include <QLayout>
#include <QList>

class KTagContainerLayout : public QLayout
{
public:
    explicit KTagContainerLayout(QWidget *parent);
    ~KTagContainerLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    /// Places the items in @p rect, or only measures when @p place is
    /// false; returns the height the rows take, margins included.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
};

#endif
