/*
    The tree of the host's institution, account, category and budget views:
    the shared account or institution model through a view proxy that shows
    the view's account groups and the chosen columns. The header layout and
    the columns are kept in the host's default configuration file, one group
    per view. User actions become signals that carry the object and what the
    user wants done with it.
*/

#ifndef ZORVEKACCOUNTTREEVIEW_H
#define ZORVEKACCOUNTTREEVIEW_H

#include "zvk_widgets_export.h"

#include "modelenums.h"
#include "viewenums.h"
#include "viewtypes.h"

#include <QList>
#include <QTreeView>
#include <QVariant>

class AccountsViewProxyModel;
class CorvaniObject;
class ZorvekAccountTreeViewPrivate;

class ZVK_WIDGETS_EXPORT ZorvekAccountTreeView : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekAccountTreeView)

public:
    explicit ZorvekAccountTreeView(QWidget *parent = nullptr);
    /// Saves the header and the columns of a view that was set up.
    ~ZorvekAccountTreeView() override;

    /// Sets the view up for @p view, once after construction; returns the
    /// proxy it made (a child of the view).
    AccountsViewProxyModel *init(View view);

Q_SIGNALS:
    void selectByObject(const CorvaniObject &object, eView::Intent intent);
    void selectByVariant(const QList<QVariant> &variant, eView::Intent intent);

public Q_SLOTS:
    /// The context menu for the current row's object; the point is not used.
    void customContextMenuRequested(const QPoint &);
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    /// Tells the host that the user showed or hid @p column.
    void slotColumnToggled(eAccountsModel::Column column, bool show);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZorvekAccountTreeViewPrivate *const d;
    friend class ZorvekAccountTreeViewPrivate;
};

#endif
