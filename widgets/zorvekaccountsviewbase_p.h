/*
    The private part of ZorvekAccountsViewBase. The derived view sets the
    proxy and the address of its own tree view pointer; the base only reads
    them.
*/

#ifndef ZORVEKACCOUNTSVIEWBASE_P_H
#define ZORVEKACCOUNTSVIEWBASE_P_H

#include "zorvekviewbase_p.h"

class AccountsViewProxyModel;
class ZorvekAccountTreeView;

class ZVK_WIDGETS_EXPORT ZorvekAccountsViewBasePrivate : public ZorvekViewBasePrivate
{
public:
    ZorvekAccountsViewBasePrivate();
    ~ZorvekAccountsViewBasePrivate() override;

    /// For the derived views; the base classes neither set nor read it.
    bool m_needsRefresh = false;
    AccountsViewProxyModel *m_proxyModel = nullptr;
    /// Where the derived view keeps its tree view; null until it says so.
    ZorvekAccountTreeView **m_accountTree = nullptr;
};

#endif
