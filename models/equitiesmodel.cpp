/*
 * Builds a tree of investment accounts with their stock accounts below them, each with symbol,
 * value, quantity and price. load() fills it in one go; afterwards the slots bring in changes to
 * single accounts and securities. They find the rows through an index by account id and security
 * id, which are stored in the first cell of a row, and then refill, add, move or remove them.
 * Engine reads in the slots run guarded, so an exception ends that update and not the program.
 */
#include "equitiesmodel.h"
#include "engineguard_p.h"
#include "itemindex_p.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"

#include <KLocalizedString>

#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <QSignalBlocker>

using Column = EquitiesModel::Column;
using Role = EquitiesModel::ItemRole;
using Object = eCorvani::File::Object;
using Type = eCorvani::Account::Type;

class EquitiesModelPrivate
{
public:
    Q_DECLARE_PUBLIC(EquitiesModel)

    explicit EquitiesModelPrivate(EquitiesModel *model)
        : q_ptr(model)
        , file(CorvaniFile::instance())
        , columns({Column::Equity, Column::Symbol, Column::Value, Column::Quantity, Column::Price})
        , index(new ItemIndex({roleOf(Role::AccountId), roleOf(Role::SecurityId)}))
    {
    }

    /// The cell of @p column in row @p row below @p parent, created read-only when missing.
    QStandardItem *cell(QStandardItem *parent, int row, Column column)
    {
        const int pos = columns.indexOf(column);
        QStandardItem *item = parent->child(row, pos);
        if (!item) {
            // The account and security ids are stored in the Equity cell alone, so only that cell
            // is tied to the index.
            item = column == Column::Equity ? new IndexedItem(index) : new QStandardItem;
            item->setEditable(false);
            parent->setChild(row, pos, item);
        }
        return item;
    }

    /// Appends an empty read-only row with the account's name below @p parent.
    QStandardItem *appendRow(QStandardItem *parent, const CorvaniAccount &account)
    {
        // The row has just a name until fillRow() stores the ids by which it is looked up.
        auto *item = new IndexedItem(index, account.name());
        item->setEditable(false);
        parent->appendRow(item);
        return item;
    }

    void fillRow(QStandardItem *parent, int row, const CorvaniAccount &account);
    void fillValues(QStandardItem *parent, int row, const CorvaniAccount &account);
    void add(const QString &id);
    void remove(const QString &id);
    /// Refills the stock @p account, or moves its row below its new parent.
    void refresh(const CorvaniAccount &account, QStandardItem *item);

    QStandardItem *first(Role role, const QString &id) const
    {
        return index->first(roleOf(role), id);
    }

    EquitiesModel *q_ptr;
    CorvaniFile *file;
    QList<Column> columns;
    QSharedPointer<ItemIndex> index;
};

void EquitiesModelPrivate::fillRow(QStandardItem *parent, int row, const CorvaniAccount &account)
{
    QStandardItem *equity = cell(parent, row, Column::Equity);
    // For a stock account the currency id names its security; slotObjectModified() finds the
    // holders of a security by it.
    ItemIndex::setRoles(equity, {{Qt::DisplayRole, account.name()}, {roleOf(Role::AccountId), account.id()}, {roleOf(Role::SecurityId), account.currencyId()}});
    // An investment account ends here: the other columns are filled for the accounts below it.
    if (account.accountType() == Type::Investment) {
        return;
    }

    QFont font = equity->font();
    // The comparison works both ways, so a reopened account loses its strike-out again.
    if (font.strikeOut() != account.isClosed()) {
        font.setStrikeOut(account.isClosed());
        equity->setFont(font);
    }
    cell(parent, row, Column::Symbol)->setText(file->security(account.currencyId()).tradingSymbol());
    fillValues(parent, row, account);
}

void EquitiesModelPrivate::fillValues(QStandardItem *parent, int row, const CorvaniAccount &account)
{
    const CorvaniMoney shares = file->balance(account.id());
    const CorvaniSecurity security = file->security(account.currencyId());
    const CorvaniSecurity tradingCurrency = file->security(security.tradingCurrency());
    // The price is asked for in the security's own trading currency, and the value is shown in
    // that currency too: 10 shares at a rate of 2.5 give 25.
    const CorvaniPrice price = file->price(account.currencyId(), tradingCurrency.id());
    const QString none = QStringLiteral("---");
    const int alignment = Qt::AlignRight | Qt::AlignVCenter;

    QStandardItem *value = cell(parent, row, Column::Value);
    QStandardItem *quantity = cell(parent, row, Column::Quantity);
    QStandardItem *priceCell = cell(parent, row, Column::Price);
    if (price.isValid()) {
        const CorvaniMoney rate = price.rate(tradingCurrency.id());
        value->setText(
            (shares * rate).formatMoney(tradingCurrency.tradingSymbol(), CorvaniMoney::denomToPrec(tradingCurrency.smallestAccountFraction()), true));
        priceCell->setText(rate.formatMoney(tradingCurrency.tradingSymbol(), security.pricePrecision(), true));
    } else {
        // Without a valid price there is no rate to multiply by; the quantity does not depend on
        // it and is still shown.
        value->setText(none);
        priceCell->setText(none);
    }
    quantity->setText(shares.formatMoney(QString(), CorvaniMoney::denomToPrec(security.smallestAccountFraction()), true));
    for (QStandardItem *item : {value, quantity, priceCell}) {
        item->setData(alignment, Qt::TextAlignmentRole);
    }
}

void EquitiesModelPrivate::add(const QString &id)
{
    Q_Q(EquitiesModel);
    const CorvaniAccount account = file->account(id);
    // Stays null for other account types and for a stock account whose parent has no row; such
    // accounts are not added.
    QStandardItem *parent = nullptr;
    if (account.accountType() == Type::Investment) {
        parent = q->invisibleRootItem();
    } else if (account.accountType() == Type::Stock) {
        parent = first(Role::AccountId, account.parentAccountId());
    }
    if (!parent) {
        return;
    }
    QStandardItem *item = first(Role::AccountId, id);
    // An account that already has a row is refilled where it stands, so a repeated call makes no
    // duplicate.
    if (!item) {
        item = appendRow(parent, account);
    }
    fillRow(ItemIndex::parentOf(item), item->row(), account);
}

void EquitiesModelPrivate::remove(const QString &id)
{
    Q_Q(EquitiesModel);
    index->removeRows(q, roleOf(Role::AccountId), id);
}

void EquitiesModelPrivate::refresh(const CorvaniAccount &account, QStandardItem *item)
{
    // The parent's row is the only place a stock account can go; without one, nothing is changed
    // and a warning is logged.
    const QStandardItem *parent = first(Role::AccountId, account.parentAccountId());
    if (!parent) {
        qWarning("EquitiesModel::slotObjectModified: itParentAcc == 0");
        return;
    }
    // The parent is not null here, so a match means the stock stayed where it was and its row
    // keeps its position.
    if (item && item->parent() == parent) {
        fillRow(item->parent(), item->row(), account);
        return;
    }
    // Below another investment account now, or not shown yet.
    remove(account.id());
    // The old row must be gone by now, or add() would refill it below the former parent. The new
    // row goes to the end of the new parent's rows.
    add(account.id());
}

EquitiesModel::EquitiesModel(QObject *parent)
    : QStandardItemModel(parent)
    , d_ptr(new EquitiesModelPrivate(this))
{
    Q_D(EquitiesModel);
    qRegisterMetaType<EquitiesModel::Column>();
    QStringList headers;
    for (const Column column : qAsConst(d->columns)) {
        headers.append(getHeaderName(column));
    }
    setHorizontalHeaderLabels(headers);
}

EquitiesModel::~EquitiesModel()
{
    delete d_ptr;
}

QString EquitiesModel::getHeaderName(Column column)
{
    switch (column) {
    case Column::Equity:
        return i18n("Equity");
    case Column::Symbol:
        return i18nc("@title stock symbol column", "Symbol");
    case Column::Value:
        return i18n("Value");
    case Column::Quantity:
        return i18n("Quantity");
    case Column::Price:
        return i18n("Price");
    }
    return QString();
}

QList<EquitiesModel::Column> *EquitiesModel::getColumns()
{
    Q_D(EquitiesModel);
    // Hands out the list itself, not a copy. It lives as long as the model, and its order is the
    // column layout: cell() takes each position from it.
    return &d->columns;
}

void EquitiesModel::load()
{
    Q_D(EquitiesModel);
    // Declared before the blocker and so destroyed after it: the reset signals go out once signals
    // flow again, also when the engine throws. In the other order they would be swallowed and
    // views would miss the new rows.
    const auto reset = qScopeGuard([this] {
        beginResetModel();
        endResetModel();
    });
    const QSignalBlocker blocker(this);

    QList<CorvaniAccount> accounts;
    d->file->accountList(accounts);
    QStandardItem *root = invisibleRootItem();
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        if (account.accountType() != Type::Investment) {
            continue;
        }
        QStandardItem *item = d->appendRow(root, account);
        // fillRow() fills just the first column of an investment account, so its remaining cells
        // are made here, empty and read-only.
        for (const Column column : qAsConst(d->columns)) {
            d->cell(root, item->row(), column);
        }
        d->fillRow(root, item->row(), account);
        const QStringList subIds = account.accountList();
        for (const QString &id : subIds) {
            const CorvaniAccount sub = d->file->account(id);
            // appendRow() has to come first, as it yields the row number that fillRow() completes;
            // cell() then creates the missing cells.
            d->fillRow(item, d->appendRow(item, sub)->row(), sub);
        }
    }
}

void EquitiesModel::slotObjectAdded(eCorvani::File::Object objType, const QString &id)
{
    Q_D(EquitiesModel);
    if (objType != Object::Account) {
        return;
    }
    runGuarded("EquitiesModel::slotObjectAdded", [&] {
        d->add(id);
    });
}

void EquitiesModel::slotObjectModified(eCorvani::File::Object objType, const QString &id)
{
    Q_D(EquitiesModel);
    runGuarded("EquitiesModel::slotObjectModified", [&] {
        if (objType == Object::Security) {
            // Investment rows store their currency under the security role as well. Without this
            // exit a changed currency would send them through refresh(), which is meant for stock
            // accounts.
            if (d->file->security(id).isCurrency()) {
                return;
            }
            // Every stock account of the security shows its symbol and price.
            QStringList holders;
            // The ids are collected before any refresh, because refresh() may delete a row and add
            // a new one, which would leave the item pointers dangling.
            for (const QStandardItem *item : d->index->items(roleOf(Role::SecurityId), id)) {
                holders.append(item->data(roleOf(Role::AccountId)).toString());
            }
            for (const QString &holder : qAsConst(holders)) {
                d->refresh(d->file->account(holder), d->first(Role::AccountId, holder));
            }
        } else if (objType == Object::Account) {
            const CorvaniAccount account = d->file->account(id);
            if (account.accountType() == Type::Stock) {
                d->refresh(account, d->first(Role::AccountId, id));
            }
        }
    });
}

void EquitiesModel::slotObjectRemoved(eCorvani::File::Object objType, const QString &id)
{
    Q_D(EquitiesModel);
    // The row is found by its id in the index without asking the engine, hence no guard.
    if (objType == Object::Account) {
        d->remove(id);
    }
}

void EquitiesModel::slotBalanceOrValueChanged(const CorvaniAccount &account)
{
    Q_D(EquitiesModel);
    if (!account.isInvest()) {
        return;
    }
    runGuarded("EquitiesModel::slotBalanceOrValueChanged", [&] {
        // Refills only value, quantity and price; name, symbol and strike-out stay, and an account
        // without a row is skipped.
        if (QStandardItem *item = d->first(Role::AccountId, account.id())) {
            d->fillValues(ItemIndex::parentOf(item), item->row(), account);
        }
    });
}
