/*
 * Lets the base class build its widgets first, since the label to be renamed does not exist before
 * that; if none is found, nothing is changed.
 */
#include "ktreewidgetfilterlinewidget.h"

#include <KLocalizedString>

#include <QLabel>

KTreeWidgetFilterLineWidget::KTreeWidgetFilterLineWidget(QWidget *parent, QTreeWidget *treeWidget)
    : KTreeWidgetSearchLineWidget(parent, treeWidget)
{
}

KTreeWidgetFilterLineWidget::~KTreeWidgetFilterLineWidget() = default;

void KTreeWidgetFilterLineWidget::createWidgets()
{
    KTreeWidgetSearchLineWidget::createWidgets();
    if (auto *label = findChild<QLabel *>()) {
        label->setText(i18nc("Filter widget label", "Fi&lter:"));
    }
}
