/*
    The base of the host's account, category, institution and budget views:
    access to the view's proxy model and tree view, which the derived view
    sets up.
*/

#ifndef ZORVEKACCOUNTSVIEWBASE_H
#define ZORVEKACCOUNTSVIEWBASE_H

#include "zorvekviewbase.h"

class AccountsViewProxyModel;
class ZorvekAccountTreeView;
class ZorvekAccountsViewBasePrivate;

class ZVK_WIDGETS_EXPORT ZorvekAccountsViewBase : public ZorvekViewBase
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekAccountsViewBase)
    Q_DECLARE_PRIVATE(ZorvekAccountsViewBase)

public:
    explicit ZorvekAccountsViewBase(QWidget *parent = nullptr);
    ~ZorvekAccountsViewBase() override;

    /// The proxy the derived view set; null before.
    AccountsViewProxyModel *getProxyModel();
    /// The derived view's tree view; null while it has not said where it
    /// keeps it, or keeps none yet.
    ZorvekAccountTreeView *getTreeView();

protected:
    ZorvekAccountsViewBase(ZorvekAccountsViewBasePrivate &dd, QWidget *parent);
};

#endif
