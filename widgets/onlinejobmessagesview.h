/*
    A small window listing the messages of an online job from a model the
    host supplies, with a close button.
*/

#ifndef ONLINEJOBMESSAGESVIEW_H
#define ONLINEJOBMESSAGESVIEW_H

#include "zvk_widgets_export.h"

#include <QWidget>

class QAbstractItemModel;

namespace Ui
{
class onlineJobMessageView;
}

class ZVK_WIDGETS_EXPORT onlineJobMessagesView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(onlineJobMessagesView)

public:
    explicit onlineJobMessagesView(QWidget *parent = nullptr);
    ~onlineJobMessagesView() override;

    /// Shows @p model (not owned): the other columns as wide as their
    /// contents, the third, the message, with most room; a message cut
    /// short shows whole as its tool tip.
    void setModel(QAbstractItemModel *model);

private:
    Ui::onlineJobMessageView *ui;
};

#endif
