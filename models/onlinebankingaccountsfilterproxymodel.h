/*
    The account tree reduced to the accounts for which some online-banking
    job is supported, with the items above them, which are shown but cannot
    be selected.
*/

#ifndef ONLINEBANKINGACCOUNTSFILTERPROXYMODEL_H
#define ONLINEBANKINGACCOUNTSFILTERPROXYMODEL_H

#include "zvk_models_export.h"

#include <QSortFilterProxyModel>

class ZVK_MODELS_EXPORT OnlineBankingAccountsFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit OnlineBankingAccountsFilterProxyModel(QObject *parent = nullptr);

    /// Without the selectable flag for items that support no online job.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    /// Whether an item below the source item @p source supports online jobs.
    bool filterAcceptsParent(const QModelIndex &source) const;
};

#endif
