/*
    The private part of AccountsViewProxyModel, exported so that derived
    proxies extend it in turn.
*/

#ifndef ACCOUNTSVIEWPROXYMODEL_P_H
#define ACCOUNTSVIEWPROXYMODEL_P_H

#include "zvk_widgets_export.h"

#include "accountsproxymodel_p.h"

#include <QSet>

class ZVK_WIDGETS_EXPORT AccountsViewProxyModelPrivate : public AccountsProxyModelPrivate
{
public:
    AccountsViewProxyModelPrivate();
    ~AccountsViewProxyModelPrivate() override;

    /// The columns shown, by meaning.
    QSet<eAccountsModel::Column> visColumns;
};

#endif
