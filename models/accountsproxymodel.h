/*
    The account or institution tree seen through a filter: only accounts of
    chosen types, without closed accounts, stock and equity accounts or
    unused income and expense categories on request, the top rows in their
    fixed order and the money columns sorted by amount.

    The private part stays inside this library; proxies derived elsewhere
    build on the public constructor and read what they need through the
    protected accessors.
*/

#ifndef ACCOUNTSPROXYMODEL_H
#define ACCOUNTSPROXYMODEL_H

#include "zvk_models_export.h"

#include "corvanienums.h"
#include "modelenums.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <QVector>

class AccountsProxyModelPrivate;

class ZVK_MODELS_EXPORT AccountsProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(AccountsProxyModel)

public:
    explicit AccountsProxyModel(QObject *parent = nullptr);
    ~AccountsProxyModel() override;

    /// Adds the account types of each group (Asset and Liability stand for
    /// all their types, any other value for itself) and filters again once.
    void addAccountGroup(const QVector<eCorvani::Account::Type> &groups);
    void addAccountType(eCorvani::Account::Type type);
    /// Removes every occurrence of @p type; filters again when one was listed.
    void removeAccountType(eCorvani::Account::Type type);
    /// Empties the type list; the hide flags stay.
    void clear();

    /// Each filters again only when the value changes.
    void setHideClosedAccounts(bool hide);
    void setHideEquityAccounts(bool hide);
    void setHideUnusedIncomeExpenseAccounts(bool hide);
    bool hideClosedAccounts() const;
    bool hideEquityAccounts() const;
    bool hideUnusedIncomeExpenseAccounts() const;

    /// The meaning of each source column, by position; not owned, kept
    /// alive by the caller (normally AccountsModel::getColumns()).
    void setSourceColumns(QList<eAccountsModel::Column> *columns);

    /// The rows shown; the top rows count only with @p includeBaseAccounts.
    int visibleItems(bool includeBaseAccounts = false) const;
    /// The rows shown below @p index (of this proxy, first column).
    int visibleItems(const QModelIndex &index) const;

    /// Also follows the source's changes to re-test the rows above a
    /// change: whether a row is shown depends on the rows below it.
    void setSourceModel(QAbstractItemModel *sourceModel) override;

Q_SIGNALS:
    /// Each time the row test hides an income or expense category whose
    /// total value is zero.
    void unusedIncomeExpenseAccountHidden() const;

protected:
    /// For derived proxies: @p dd, made and filled by the derived class, is
    /// owned by this proxy from now on. Only recursive filtering is set.
    AccountsProxyModel(AccountsProxyModelPrivate &dd, QObject *parent);

    /// The list given to setSourceColumns; null while none was given.
    const QList<eAccountsModel::Column> *sourceColumns() const;
    /// Stores the hide flag for unused income and expense categories without
    /// filtering again: for the row test of a derived proxy that counts a
    /// category as used on grounds of its own, which clears the flag around
    /// its call of the base test and sets it back at once.
    void storeHideUnusedIncomeExpenseAccounts(bool hide);

    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

    /// Whether the account or institution of @p source, or one below it,
    /// may be shown.
    bool acceptSourceItem(const QModelIndex &source) const;
    /// Whether the plain filter of QSortFilterProxyModel accepts the row or
    /// any row below it.
    bool filterAcceptsRowOrChildRows(int source_row, const QModelIndex &source_parent) const;

    AccountsProxyModelPrivate *const d_ptr;

private:
    /// After the source changed the rows @p first to @p last below
    /// @p sourceParent (inserted them with @p inserted): filters again when
    /// a row above them is shown and should not be, or the other way round.
    void recheckAbove(const QModelIndex &sourceParent, int first, int last, bool inserted);

    Q_DISABLE_COPY(AccountsProxyModel)
};

#endif
