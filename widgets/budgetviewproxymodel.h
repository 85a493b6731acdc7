/*
    The proxy of the budget view: income and expense categories with the
    budgeted amounts of one budget in place of their balances. Yearly
    amounts: a monthly budget counts twelve times.
*/

#ifndef BUDGETVIEWPROXYMODEL_H
#define BUDGETVIEWPROXYMODEL_H

#include "accountsviewproxymodel.h"

class BudgetViewProxyModelPrivate;
class CorvaniAccount;
class CorvaniBudget;
class CorvaniMoney;

class ZVK_WIDGETS_EXPORT BudgetViewProxyModel : public AccountsViewProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY(BudgetViewProxyModel)
    Q_DECLARE_PRIVATE_D(d_viewPtr, BudgetViewProxyModel)

public:
    explicit BudgetViewProxyModel(QObject *parent = nullptr);
    ~BudgetViewProxyModel() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;

    /// Nothing at all while no storage is attached to the engine.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// Top rows cannot be selected; rows below a category whose budget
    /// covers its sub-accounts are disabled.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// Shows @p budget from now on and announces its balance when it changed.
    void setBudget(const CorvaniBudget &budget);

    /// Budgeted income less budgeted expenses, announced when it changed.
    void checkBalance();

    /// The yearly budgeted amount of account @p id; zero when not budgeted.
    CorvaniMoney accountBalance(const QString &id) const;
    /// @p balance of @p account in the base currency.
    CorvaniMoney accountValue(const CorvaniAccount &account, const CorvaniMoney &balance) const;
    /// The budgeted value of the account of source index @p source and all
    /// accounts below it, in the base currency.
    CorvaniMoney computeTotalValue(const QModelIndex &source) const;

Q_SIGNALS:
    void balanceChanged(const CorvaniMoney &balance);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
};

#endif
