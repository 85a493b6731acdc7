/*
    The private part of AccountsProxyModel. It is exported so that proxies
    of other libraries derive their private parts from it and hand them to
    the protected constructor; the base owns and deletes them.
*/

#ifndef ACCOUNTSPROXYMODEL_P_H
#define ACCOUNTSPROXYMODEL_P_H

#include "zvk_models_export.h"

#include "corvanienums.h"
#include "modelenums.h"

#include <QList>
#include <QMetaObject>
#include <QVector>

class ZVK_MODELS_EXPORT AccountsProxyModelPrivate
{
public:
    AccountsProxyModelPrivate();
    virtual ~AccountsProxyModelPrivate();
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
