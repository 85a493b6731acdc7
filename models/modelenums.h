/*
    The columns and item data roles of the account and institution trees,
    read by the proxies and the views built on them.
*/

#ifndef MODELENUMS_H
#define MODELENUMS_H

#include <QHashFunctions>
#include <QMetaType>
#include <Qt>

namespace eAccountsModel
{
/// The columns a tree can show; a tree keeps them in this order.
enum class Column : int {
    Account = 0,
    Type = 1,
    Tax = 2,
    VAT = 3,
    CostCenter = 4,
    TotalBalance = 5,
    PostedValue = 6,
    TotalValue = 7,
    Number = 8,
    SortCode = 9,
};

/// Roles of the item in the Account column of a row.
enum class ItemRole : int {
    Id = Qt::UserRole, ///< QString: account, standard account, favourites or institution id
    Favorite = Qt::UserRole + 1, ///< bool: "PreferredAccount" is "Yes"
    Account = Qt::UserRole + 2, ///< the CorvaniAccount (or CorvaniInstitution) of the row
    Balance = Qt::UserRole + 3, ///< CorvaniMoney, liabilities, income and equity sign-turned
    Value = Qt::UserRole + 4, ///< CorvaniMoney: the balance in the base currency
    TotalValue = Qt::UserRole + 5, ///< CorvaniMoney: the value with all descendants'
    DisplayOrder = Qt::UserRole + 9, ///< int: order of the top rows
    FullName = Qt::UserRole + 10, ///< QString: the path from the standard account
};

/// Lets Column key hash containers.
inline uint qHash(Column column, uint seed = 0) noexcept
{
    return ::qHash(static_cast<int>(column), seed);
}
}

Q_DECLARE_METATYPE(eAccountsModel::Column)

#endif
