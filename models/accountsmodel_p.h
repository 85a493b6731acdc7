/*
    The private part of AccountsModel, shared with InstitutionsModel, whose
    private part derives from it: the row fill, balances, values and totals,
    and the lookups of items by id.

    Items are found through an index from id to item (see ItemIndex), never
    by walking the tree; the results are those of a depth-first search.

    Totals: a row's TotalValue is its own value plus the TotalValue of each
    child row. Every change that alters a row's value or the rows below an
    item refreshes the totals of all its ancestors, so that this holds on
    every level and a total can be formed from the children alone.

    Sources by topic: accountsmodel.cpp holds the public members (the load,
    columns, reconcile mark and the engine's notices) and the private
    members that follow the notices and the column switches;
    accountsmodel_items.cpp builds and fills the rows and forms balances,
    values and totals. Not installed.
*/

#ifndef ACCOUNTSMODEL_P_H
#define ACCOUNTSMODEL_P_H

#include "accountsmodel.h"
#include "itemindex_p.h"

#include "corvaniaccount.h"
#include "corvanimoney.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QSharedPointer>
#include <QVariant>

class CorvaniFile;
class CorvaniSecurity;

class AccountsModelPrivate
{
public:
    Q_DECLARE_PUBLIC(AccountsModel)

    AccountsModelPrivate();
    virtual ~AccountsModelPrivate();
    AccountsModelPrivate(const AccountsModelPrivate &) = delete;
    AccountsModelPrivate &operator=(const AccountsModelPrivate &) = delete;

    // --- rows, balances and totals (accountsmodel_items.cpp) ---------------------

    /// Creates the items of the accounts @p ids below @p parent and,
    /// depth first, of their sub-accounts; fills their rows and keeps the
    /// favourite copies below @p favorites. With @p replace (a notice, not
    /// the load) an account's rows elsewhere are removed first; false when
    /// one of them holds @p parent, so that the account was left out.
    bool loadSubaccounts(QStandardItem *parent, QStandardItem *favorites, const QStringList &ids, bool replace = false);
    /// Fills the cells @p toFill of the row @p row below @p node from @p account.
    void setAccountData(QStandardItem *node, int row, const CorvaniAccount &account, const QList<eAccountsModel::Column> &toFill);
    /// Computes and shows balance, value and total of one row. With
    /// @p childrenTotal the total of the rows below is not formed anew.
    void setAccountBalanceAndValue(QStandardItem *node,
                                   int row,
                                   const CorvaniAccount &account,
                                   const QList<eAccountsModel::Column> &toFill,
                                   const CorvaniMoney *childrenTotal = nullptr);
    /// Keeps the copy of a preferred account below @p favorites in place.
    void setAccountFavorite(const CorvaniAccount &account, QStandardItem *node, int row, QStandardItem *favorites);
    /// Gives the copy of @p item below the favourites item, if there is
    /// one, the balance, value and total of @p item.
    void refreshFavoriteCopy(const QStandardItem *item);

    /// The balance with liabilities, income and equity sign-turned; zero
    /// for a closed account.
    CorvaniMoney balance(const CorvaniAccount &account) const;
    /// @p balance in the base currency, through today's prices.
    CorvaniMoney value(const CorvaniAccount &account, const CorvaniMoney &balance) const;
    /// The sum of the totals of the rows below @p item; with
    /// @p negateLiabilities those of liability accounts subtract.
    CorvaniMoney childrenTotalValue(const QStandardItem *item, bool negateLiabilities) const;
    /// Forms (or, with @p total, takes) and shows the total of the
    /// institution row @p row below @p node.
    void setInstitutionTotalValue(QStandardItem *node, int row, const CorvaniMoney *total = nullptr);
    /// Forms the total of the row of @p item (an account row, an
    /// institution row or a group row) again from its own value and the
    /// rows below, and then that of every ancestor.
    void refreshTotals(QStandardItem *item);

    /// The first item, depth first, with Id @p id that is not a copy below
    /// the favourites item; null when there is none.
    QStandardItem *itemFromId(const QString &id) const;
    /// The direct child of @p parent with Id @p id, or null.
    QStandardItem *childItemFromId(const QStandardItem *parent, const QString &id) const;
    /// Every item with Id @p id, depth first, favourite copies included.
    QVector<QStandardItem *> itemsFromId(const QString &id) const;

    /// A new, not editable item of the Account column.
    QStandardItem *newItem(const QString &text = QString()) const;
    /// The item of the Account column in row @p row below @p node, created
    /// when missing; null while the Account column is not shown.
    QStandardItem *accountItem(QStandardItem *node, int row) const;
    /// The cell at (@p row, @p column) below @p node, created when missing.
    static QStandardItem *cell(QStandardItem *node, int row, int column);
    /// Sets several roles of @p item with one change notice.
    static void setRoles(QStandardItem *item, const QMap<int, QVariant> &roles)
    {
        ItemIndex::setRoles(item, roles);
    }
    /// The account held in the Account role of @p item; empty when it holds
    /// another kind (an institution) or nothing.
    static CorvaniAccount accountOf(const QStandardItem *item);
    static QFont boldFont();

    /// The colour of amounts of this sign; taken from the settings once
    /// per ColorScope, at every call outside one.
    QColor signColorOf(const CorvaniMoney &amount) const;
    /// Keeps the colours of amounts while one operation fills many cells;
    /// the next operation takes them from the settings again.
    class ColorScope
    {
    public:
        explicit ColorScope(const AccountsModelPrivate *d);
        ~ColorScope();
        ColorScope(const ColorScope &) = delete;
        ColorScope &operator=(const ColorScope &) = delete;

    private:
        const AccountsModelPrivate *m_d;
    };

    // --- notices and columns (accountsmodel.cpp) ---------------------------------

    /// Whether @p item is a copy below the favourites item.
    static bool isFavoriteCopy(const QStandardItem *item);
    /// Removes every row of the account @p id except @p keep and the
    /// favourite copy, and refreshes the totals above each. False, with
    /// nothing removed, when one of them holds @p inside: then it cannot go
    /// without that row.
    bool removeOtherRows(const QString &id, const QStandardItem *keep, const QStandardItem *inside = nullptr);
    /// Adds the rows below @p item of those of @p account's sub-accounts
    /// that have none there; false when one could not be placed.
    bool syncSubaccounts(QStandardItem *item, const CorvaniAccount &account, QStandardItem *favorites);
    /// Sets the full name of the rows of every account below @p account in
    /// the engine, favourite copies included, after a rename.
    void refreshFullNames(const CorvaniAccount &account);
    /// The same when the row of a sub-account shows another full name than
    /// the engine gives (for an account that has no row itself).
    void refreshFullNamesIfRenamed(const CorvaniAccount &account);

    /// The work of the engine notices of AccountsModel: the account's one
    /// row below its parent's, with its direct sub-accounts; false when
    /// its parent has no row.
    bool syncAccount(const QString &id);
    /// Builds the sub-tree of the top row of @p item anew from the engine.
    void reloadGroup(QStandardItem *item);
    void accountRemoved(const QString &id);
    /// Removes the rows of @p items with their sub-trees and refreshes the
    /// totals above each.
    void removeItems(const QVector<QStandardItem *> &items);
    void balanceOrValueChanged(const CorvaniAccount &account);

    /// Removes model column @p pos from the table below @p item and from
    /// those of all its descendants.
    void removeColumnBelow(QStandardItem *item, int pos);
    /// Inserts model column @p pos into the tables below @p item and its
    /// descendants and fills the new cells of @p column.
    void insertColumnBelow(QStandardItem *item, int pos, eAccountsModel::Column column);
    /// Fills the new cell of @p column in the top-level row @p row.
    virtual void fillTopLevelColumn(int row, eAccountsModel::Column column);

    // --- state ------------------------------------------------------------------

    /// The position of @p column among the shown columns, or -1.
    int position(eAccountsModel::Column column) const
    {
        return columns.indexOf(column);
    }

    AccountsModel *q_ptr = nullptr;
    CorvaniFile *file;
    CorvaniMoney netWorth;
    CorvaniMoney profit;
    CorvaniAccount reconciledAccount;
    QList<eAccountsModel::Column> columns;
    QSharedPointer<ItemIndex> index;
    /// Rows removed by the notices so far, to see whether a step removed any.
    int removedRows = 0;

private:
    mutable int colorScopes = 0;
    mutable QColor positiveColor;
    mutable QColor negativeColor;

    /// Writes the computed amounts into the row's cells (accountsmodel_items.cpp).
    void fillDisplayCells(QStandardItem *node,
                          int row,
                          const QList<eAccountsModel::Column> &toFill,
                          const CorvaniAccount &account,
                          const CorvaniMoney &balance,
                          const CorvaniMoney &value,
                          const CorvaniMoney &total);
};

#endif
