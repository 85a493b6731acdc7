/*
    The private part of BudgetViewProxyModel.
*/

#ifndef BUDGETVIEWPROXYMODEL_P_H
#define BUDGETVIEWPROXYMODEL_P_H

#include "accountsviewproxymodel_p.h"

#include "corvanibudget.h"
#include "corvanimoney.h"

#include <QHash>
#include <QMetaObject>
#include <QModelIndex>
#include <QVector>

class BudgetViewProxyModelPrivate : public AccountsViewProxyModelPrivate
{
public:
    BudgetViewProxyModelPrivate();
    ~BudgetViewProxyModelPrivate() override;

    CorvaniBudget budget;
    /// The balance last announced by balanceChanged().
    CorvaniMoney lastBalance;
    /// Budgeted totals by source index, so that a repaint does not add up
    /// every subtree again; emptied on every change of the budget or of the
    /// source model.
    mutable QHash<QModelIndex, CorvaniMoney> totals;
    QVector<QMetaObject::Connection> sourceConnections;
};

#endif
