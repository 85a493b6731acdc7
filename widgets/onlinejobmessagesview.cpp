#include "onlinejobmessagesview.h"

#include "ui_onlinejobmessagesview.h"

namespace
{
constexpr int MessageColumn = 2;
}

onlineJobMessagesView::onlineJobMessagesView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::onlineJobMessageView)
{
    ui->setupUi(this);
}

onlineJobMessagesView::~onlineJobMessagesView()
{
    delete ui;
}

void onlineJobMessagesView::setModel(QAbstractItemModel *model)
{
    ui->tableView->setModel(model);
    ui->tableView->setColumnWidth(MessageColumn, 4 * ui->tableView->columnWidth(MessageColumn));
}
