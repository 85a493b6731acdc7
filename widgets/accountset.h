/*
    Fills an account selector from the engine: one heading per account group
    of the types it was given (and a Favorites heading in single selection),
    the accounts below them with their icons, sorted by name. Closed accounts
    and the stocks below investment accounts can be left out.

    Not a QObject: the creator owns it, and it touches the selector only
    while it loads.
*/

#ifndef ACCOUNTSET_H
#define ACCOUNTSET_H

#include "zvk_widgets_export.h"

#include "corvanienums.h"

#include <QList>
#include <QString>
#include <QStringList>

class AccountSetPrivate;
class CorvaniAccount;
class QTreeWidgetItem;
class ZorvekAccountSelector;

class ZVK_WIDGETS_EXPORT AccountSet
{
    Q_DISABLE_COPY(AccountSet)
    Q_DECLARE_PRIVATE(AccountSet)

public:
    AccountSet();
    ~AccountSet();

    /// Adds all account types of the group @p group (9, 10, 12, 13 or 16).
    void addAccountGroup(eCorvani::Account::Type group);
    void addAccountType(eCorvani::Account::Type type);
    /// Removes the first occurrence of @p type.
    void removeAccountType(eCorvani::Account::Type type);
    /// Empties the type list.
    void clear();

    void setHideClosedAccounts(bool hide);
    bool isHidingClosedAccounts() const;
    /// Shows the stocks below investment accounts.
    void setShowInvestments(bool show);

    /// The headings and accounts counted by the last load.
    int count() const;

    /**
     * Empties @p selector and fills it from the engine's account tree.
     * Returns the number of top-level accounts looked at plus the number of
     * sub-accounts added.
     */
    int load(ZorvekAccountSelector *selector);
    /**
     * Fills @p selector with the open accounts of @p ids under one heading
     * @p baseName (after emptying it when @p clear). Returns the number of
     * accounts added.
     */
    int load(ZorvekAccountSelector *selector, const QString &baseName, const QList<QString> &ids, const bool clear = false);

    /// Adds the accounts of @p list below @p parent; returns how many were
    /// added, sub-accounts included.
    int loadSubAccounts(ZorvekAccountSelector *selector, QTreeWidgetItem *parent, const QString &key, const QStringList &list);
    /// The account has one of the types, or one of its sub-accounts does.
    bool includeAccount(const CorvaniAccount &account);

private:
    AccountSetPrivate *const d_ptr;
};

#endif
