/*
    The private part of AccountsProxyModel. Not installed and not exported:
    a proxy of this library may derive its private part from it and hand it
    to the protected constructor, and the base owns and deletes it. Proxies
    of other libraries use the protected accessors instead.
*/

#ifndef ACCOUNTSPROXYMODEL_P_H
#define ACCOUNTSPROXYMODEL_P_H

#include "corvanienums.h"
#include "modelenums.h"

#include <QList>
#include <QMetaObject>
#include <QVector>

class AccountsProxyModelPrivate
{
public:
    AccountsProxyModelPrivate() = default;
    virtual ~AccountsProxyModelPrivate() = default;
    AccountsProxyModelPrivate(const AccountsProxyModelPrivate &) = delete;
    AccountsProxyModelPrivate &operator=(const AccountsProxyModelPrivate &) = delete;

    /// The account types shown; duplicates are harmless.
    QList<eCorvani::Account::Type> typeList;
    /// The meaning of each source column, by position; not owned.
    QList<eAccountsModel::Column> *sourceColumns = nullptr;
    /// Also decides whether institutions without accounts are shown.
    bool hideClosedAccounts = true;
    /// Stock and equity accounts.
    bool hideEquityAccounts = true;
    /// Income and expense categories whose total value is zero.
    bool hideUnusedIncomeExpenseAccounts = false;
    /// To the source model's changes, re-testing the rows above them.
    QVector<QMetaObject::Connection> sourceConnections;
};

#endif
