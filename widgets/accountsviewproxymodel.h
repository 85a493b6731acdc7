/*
    The proxy of the account tree views: the account filter proxy with a
    chosen set of columns, which the user changes through the header's
    "Displayed columns" menu, and without the favourites item.
*/

#ifndef ACCOUNTSVIEWPROXYMODEL_H
#define ACCOUNTSVIEWPROXYMODEL_H

#include "zvk_widgets_export.h"

#include "accountsproxymodel.h"

#include <QSet>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class AccountsViewProxyModelPrivate;

class ZVK_WIDGETS_EXPORT AccountsViewProxyModel : public AccountsProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY(AccountsViewProxyModel)
    // The base keeps its own private part; this one lives beside it.
    Q_DECLARE_PRIVATE_D(d_viewPtr, AccountsViewProxyModel)

public:
    /// The account column alone is not yet visible: the view says which
    /// columns to show. A filter pattern is matched against all columns.
    explicit AccountsViewProxyModel(QObject *parent = nullptr);
    ~AccountsViewProxyModel() override;

    QSet<eAccountsModel::Column> getVisibleColumns();
    /// Shows or hides @p column from the next filtering on; announces nothing.
    void setColumnVisibility(eAccountsModel::Column column, bool show);

    /// The menu that slotColumnsMenu shows, owned by the caller.
    QMenu *createColumnsMenu(QWidget *parent = nullptr) const;
    /// Applies the entry @p action chosen from such a menu; null (the menu
    /// closed without a choice) changes nothing.
    void applyColumnsMenuChoice(const QAction *action);

Q_SIGNALS:
    void columnToggled(eAccountsModel::Column column, bool show);

public Q_SLOTS:
    /// Shows the column menu at the mouse cursor; the point is not used.
    void slotColumnsMenu(const QPoint &);

protected:
    /// For derived proxies: @p dd, made and filled by the derived class, is
    /// owned by this proxy from now on.
    AccountsViewProxyModel(AccountsViewProxyModelPrivate &dd, QObject *parent);

    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;
    bool filterAcceptsColumn(int source_column, const QModelIndex &source_parent) const override;

    AccountsViewProxyModelPrivate *const d_viewPtr;
};

#endif
