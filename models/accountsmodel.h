/*
    The shared item model of the whole account and category tree: a
    favourites item and the five standard accounts as top rows, every account
    below its parent, and per row the columns the views asked for. It follows
    the engine through its slots, which the host connects to the engine's
    signals, and announces changes of the net worth (assets less liabilities)
    and of the profit (income less expenses).

    The models holder (Models) creates, loads and empties it. The model only
    reads the engine.
*/

#ifndef ACCOUNTSMODEL_H
#define ACCOUNTSMODEL_H

#include "zvk_models_export.h"

#include "corvanienums.h"
#include "modelenums.h"
#include "viewenums.h"

#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QVariantList>

class QDate;
class CorvaniAccount;
class CorvaniMoney;
class AccountsModelPrivate;

class ZVK_MODELS_EXPORT AccountsModel : public QStandardItemModel
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(AccountsModel)

public:
    explicit AccountsModel(QObject *parent = nullptr);
    ~AccountsModel() override;

    /// Builds the whole tree from the engine and appends it to what the
    /// model holds. Emits no row signals, only one reset at the end, and then
    /// the totals that changed. Engine exceptions pass to the caller.
    void load();

    /// Recompute the totals and announce them when they changed.
    void checkNetWorth();
    void checkProfit();

    /// The first item, depth first, whose Id is @p id: a preferred account
    /// as its copy below the favourites item. Invalid when there is none.
    QModelIndex accountById(const QString &id) const;

    /// The model's own list of shown columns, in model-column order. Valid
    /// and current for the model's life; callers must not change it.
    QList<eAccountsModel::Column> *getColumns();

    /// Shows or hides one column on every level of the tree.
    void setColumnVisibility(eAccountsModel::Column column, bool show);

    /// The translated header text of @p column; empty for another value.
    static QString getHeaderName(eAccountsModel::Column column);

    /// @p balance of @p account in the base currency.
    CorvaniMoney accountValue(const CorvaniAccount &account, const CorvaniMoney &balance);

    /// The id of the favourites top item: "Favorites".
    static const QString favoritesAccountId;

Q_SIGNALS:
    /// A one-element list with the new net worth as CorvaniMoney.
    void netWorthChanged(const QVariantList &, eView::Intent);
    /// A one-element list with the new profit as CorvaniMoney.
    void profitChanged(const QVariantList &, eView::Intent);

public Q_SLOTS:
    /// Marks @p account as the account being reconciled; an empty account
    /// ends the marking. The date and the balance are not used.
    void slotReconcileAccount(const CorvaniAccount &account, const QDate &reconciliationDate, const CorvaniMoney &endingBalance);

    void slotObjectAdded(eCorvani::File::Object objType, const QString &id);
    void slotObjectModified(eCorvani::File::Object objType, const QString &id);
    void slotObjectRemoved(eCorvani::File::Object objType, const QString &id);
    void slotBalanceOrValueChanged(const CorvaniAccount &account);

protected:
    /// For derived models: @p dd is made by the derived class and owned by
    /// this model from now on.
    AccountsModel(AccountsModelPrivate &dd, QObject *parent);
    AccountsModelPrivate *const d_ptr;

private:
    Q_DISABLE_COPY(AccountsModel)
};

#endif
