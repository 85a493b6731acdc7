/*
    The private part of BudgetViewProxyModel.
*/

#ifndef BUDGETVIEWPROXYMODEL_P_H
#define BUDGETVIEWPROXYMODEL_P_H

#include "accountsviewproxymodel_p.h"

#include "corvanibudget.h"
#include "corvanimoney.h"

class ZVK_WIDGETS_EXPORT BudgetViewProxyModelPrivate : public AccountsViewProxyModelPrivate
{
public:
    BudgetViewProxyModelPrivate();
    ~BudgetViewProxyModelPrivate() override;

    CorvaniBudget budget;
    /// The balance last announced by balanceChanged().
    CorvaniMoney lastBalance;
};

#endif
