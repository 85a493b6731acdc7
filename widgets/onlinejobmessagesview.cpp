#include "onlinejobmessagesview.h"

#include "ui_onlinejobmessagesview.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace
{
constexpr int MessageColumn = 2;

/// Shows a cell's whole text as its tool tip when the cell cuts it short
/// and the model offers no tool tip of its own.
class FullTextToolTipDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid()) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget *const widget = item.widget;
        const QStyle *const style = widget ? widget->style() : QApplication::style();
        const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        // The style keeps a margin on each side of the text.
        const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);
        if (item.fontMetrics.horizontalAdvance(item.text) + margins > textArea.width()) {
            QToolTip::showText(event->globalPos(), item.text, view);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return false;
    }
};
}

onlineJobMessagesView::onlineJobMessagesView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::onlineJobMessageView)
{
    ui->setupUi(this);
    ui->tableView->setItemDelegate(new FullTextToolTipDelegate(ui->tableView));
    // The message, the last column, takes the room the others leave.
    ui->tableView->horizontalHeader()->setStretchLastSection(true);
}

onlineJobMessagesView::~onlineJobMessagesView()
{
    delete ui;
}

void onlineJobMessagesView::setModel(QAbstractItemModel *model)
{
    ui->tableView->setModel(model);
    ui->tableView->setColumnWidth(MessageColumn, 4 * ui->tableView->columnWidth(MessageColumn));
    // Dates and kinds are short: shown whole, they leave the message room.
    if (model) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (column != MessageColumn) {
                ui->tableView->resizeColumnToContents(column);
            }
        }
    }
}
