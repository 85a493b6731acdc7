/*
    The tree selector for accounts and categories: entries carry account
    ids, keys are account paths below a group word ("Expense:Auto:Car"), and
    typed text is matched against the whole path. Optionally a column of
    buttons picks all accounts, all income or all expense categories, or
    none. AccountSet fills it from the engine.
*/

#ifndef ZORVEKACCOUNTSELECTOR_H
#define ZORVEKACCOUNTSELECTOR_H

#include "zvk_widgets_export.h"

#include "corvanienums.h"
#include "zorvekselector.h"

#include <QList>

class ZorvekAccountSelectorPrivate;

class ZVK_WIDGETS_EXPORT ZorvekAccountSelector : public ZorvekSelector
{
    Q_OBJECT
    Q_DISABLE_COPY(ZorvekAccountSelector)

public:
    explicit ZorvekAccountSelector(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(), const bool createButtons = true);
    ~ZorvekAccountSelector() override;

    /// Deletes the selection buttons.
    void removeButtons();

    /// Ticks (or unticks) the entries under the income and the expense headings.
    void selectCategories(const bool income, const bool expense);

    /// Hides the income and expense buttons in multi selection.
    void setSelectionMode(QAbstractItemView::SelectionMode mode);

    /// The ids of the selectable entries whose account has one of @p types
    /// (any type when empty), in tree order; an account shown twice is listed
    /// twice.
    QStringList accountList(const QList<eCorvani::Account::Type> &types) const;
    QStringList accountList() const;

    /// Matches the entry's path (its key without the leading letter).
    bool match(const QRegExp &exp, QTreeWidgetItem *item) const override;
    /// @p txt is the path of a selectable entry below one of the groups.
    bool contains(const QString &txt) const override;

public Q_SLOTS:
    void slotSelectAllAccounts();
    void slotDeselectAllAccounts();

protected Q_SLOTS:
    void slotSelectIncomeCategories();
    void slotSelectExpenseCategories();

private:
    Q_DECLARE_PRIVATE(ZorvekAccountSelector)
    friend class AccountSet;
};

#endif
