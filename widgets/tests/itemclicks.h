/*
    Mouse clicks on the check box of an item in a shown tree widget.
*/

#ifndef ITEMCLICKS_H
#define ITEMCLICKS_H

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

/// The centre of the item's check box, in viewport coordinates.
inline QPoint checkBoxCentre(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree).center();
}

/// Ticks or unticks the item as a left click on its check box does.
inline void clickCheckBox(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxCentre(tree, item));
}

#endif
