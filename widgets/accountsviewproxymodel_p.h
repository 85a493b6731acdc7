/*
    The private part of AccountsViewProxyModel, which derived proxies of this
    library extend in turn; the view proxy owns and deletes it. Not installed.
*/

#ifndef ACCOUNTSVIEWPROXYMODEL_P_H
#define ACCOUNTSVIEWPROXYMODEL_P_H

#include "modelenums.h"

#include <QSet>

class AccountsViewProxyModelPrivate
{
public:
    AccountsViewProxyModelPrivate();
    virtual ~AccountsViewProxyModelPrivate();
    AccountsViewProxyModelPrivate(const AccountsViewProxyModelPrivate &) = delete;
    AccountsViewProxyModelPrivate &operator=(const AccountsViewProxyModelPrivate &) = delete;

    /// The columns shown, by meaning.
    QSet<eAccountsModel::Column> visColumns;
};

#endif
