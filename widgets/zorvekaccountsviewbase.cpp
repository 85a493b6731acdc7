/*
 * Hands out the proxy model and tree view that a derived view has registered in the shared private
 * part, and creates neither itself.
 */
#include "zorvekaccountsviewbase.h"
#include "zorvekaccountsviewbase_p.h"

ZorvekAccountsViewBasePrivate::ZorvekAccountsViewBasePrivate() = default;

ZorvekAccountsViewBasePrivate::~ZorvekAccountsViewBasePrivate() = default;

ZorvekAccountsViewBase::ZorvekAccountsViewBase(QWidget *parent)
    : ZorvekAccountsViewBase(*new ZorvekAccountsViewBasePrivate, parent)
{
}

ZorvekAccountsViewBase::ZorvekAccountsViewBase(ZorvekAccountsViewBasePrivate &dd, QWidget *parent)
    : ZorvekViewBase(dd, parent)
{
}

ZorvekAccountsViewBase::~ZorvekAccountsViewBase() = default;

AccountsViewProxyModel *ZorvekAccountsViewBase::getProxyModel()
{
    Q_D(ZorvekAccountsViewBase);
    return d->m_proxyModel;
}

ZorvekAccountTreeView *ZorvekAccountsViewBase::getTreeView()
{
    Q_D(ZorvekAccountsViewBase);
    // Dereferenced on each call, so a tree made after its address was registered is found without
    // registering again.
    return d->m_accountTree ? *d->m_accountTree : nullptr;
}
