/*
    The search line for tree widgets, labelled "Filter:".
*/

#ifndef KTREEWIDGETFILTERLINEWIDGET_H
#define KTREEWIDGETFILTERLINEWIDGET_H

#include "zvk_widgets_export.h"

#include <KTreeWidgetSearchLineWidget>

/* Overrides only createWidgets(), the virtual slot in which the base class builds its child
   widgets, so searching the tree works just as in KTreeWidgetSearchLineWidget. */
class ZVK_WIDGETS_EXPORT KTreeWidgetFilterLineWidget : public KTreeWidgetSearchLineWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(KTreeWidgetFilterLineWidget)

public:
    explicit KTreeWidgetFilterLineWidget(QWidget *parent = nullptr, QTreeWidget *treeWidget = nullptr);
    ~KTreeWidgetFilterLineWidget() override;

protected Q_SLOTS:
    void createWidgets() override;
};

#endif
