// The row fill of the account and institution trees: cells, balances,
// values, totals, favourite copies and the lookups of items by id.

#include "accountsmodel_p.h"

#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvaniinstitution.h"
#include "corvaniprice.h"
#include "corvanisecurity.h"
#include "corvaniutils.h"
#include "icons.h"
#include "zorveksettings.h"

#include <QDebug>
#include <QIcon>

#include <algorithm>

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;

namespace
{
CorvaniMoney moneyOf(const QStandardItem *item, Role role)
{
    return item->data(roleOf(role)).value<CorvaniMoney>();
}

constexpr Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;

// Tests the held type first: a row may hold an institution or nothing instead of an account, and
// then it is no liability.
bool isLiability(const QStandardItem *item)
{
    const QVariant held = item->data(roleOf(Role::Account));
    return held.userType() == qMetaTypeId<CorvaniAccount>() && held.value<CorvaniAccount>().accountGroup() == Type::Liability;
}

/// Whether the Tax, VAT and cost-centre columns apply to an account of this
/// own type (not its group).
bool hasTaxColumns(Type type)
{
    return type == Type::Asset || type == Type::Liability || type == Type::Income || type == Type::Expense;
}
}

AccountsModelPrivate::AccountsModelPrivate()
    : file(CorvaniFile::instance())
    , columns({Column::Account})
    , index(new ItemIndex({roleOf(Role::Id)}))
{
}

AccountsModelPrivate::~AccountsModelPrivate() = default;

// Zero counts as positive. The cached colours serve while a ColorScope is alive; outside of one
// each call looks the colour up anew, so a changed colour scheme is seen at once.
QColor AccountsModelPrivate::signColorOf(const CorvaniMoney &amount) const
{
    const bool negative = amount.isNegative();
    const SchemeColor role = negative ? SchemeColor::NegativeText : SchemeColor::PositiveText;
    if (colorScopes == 0) {
        return ZorvekSettings::schemeColor(role);
    }
    // Each lookup builds a colour scheme: once per scope is enough.
    QColor &color = negative ? negativeColor : positiveColor;
    if (!color.isValid()) {
        color = ZorvekSettings::schemeColor(role);
    }
    return color;
}

AccountsModelPrivate::ColorScope::ColorScope(const AccountsModelPrivate *d)
    : m_d(d)
{
    ++m_d->colorScopes;
}

AccountsModelPrivate::ColorScope::~ColorScope()
{
    // Emptied when the outermost scope ends, so that the next one reads the colours anew and a
    // change of the settings in between is not missed.
    if (--m_d->colorScopes == 0) {
        m_d->positiveColor = QColor();
        m_d->negativeColor = QColor();
    }
}

QFont AccountsModelPrivate::boldFont()
{
    QFont font;
    font.setWeight(QFont::Bold);
    return font;
}

// An IndexedItem is what the lookups by id can find, so the Account cell of a row has to be made
// here; cell() makes plain items for the other columns.
QStandardItem *AccountsModelPrivate::newItem(const QString &text) const
{
    auto *item = new IndexedItem(index, text);
    item->setEditable(false);
    return item;
}

// Creates the cell when the row has none yet. Null means that the Account column is not shown; the
// fills then leave the row as it is.
QStandardItem *AccountsModelPrivate::accountItem(QStandardItem *node, int row) const
{
    const int accountColumn = position(Column::Account);
    if (accountColumn < 0) {
        return nullptr;
    }
    QStandardItem *item = node->child(row, accountColumn);
    if (!item) {
        item = newItem();
        node->setChild(row, accountColumn, item);
    }
    return item;
}

QStandardItem *AccountsModelPrivate::cell(QStandardItem *node, int row, int column)
{
    QStandardItem *item = node->child(row, column);
    if (!item) {
        item = new QStandardItem;
        node->setChild(row, column, item);
    }
    return item;
}

// An institution row, the favourites item or an unfilled row gives an account with an empty id;
// callers such as reloadGroup() test for that.
CorvaniAccount AccountsModelPrivate::accountOf(const QStandardItem *item)
{
    const QVariant held = item->data(roleOf(Role::Account));
    if (held.userType() == qMetaTypeId<CorvaniAccount>()) {
        return held.value<CorvaniAccount>();
    }
    return CorvaniAccount();
}

// ---------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------

QVector<QStandardItem *> AccountsModelPrivate::itemsFromId(const QString &id) const
{
    return index->items(roleOf(Role::Id), id);
}

// Gives the account's row in the tree, not its favourites copy. A top row has no parent() and is
// accepted straight away. Without the filter syncAccount() could hang a new sub-account below a
// copy.
QStandardItem *AccountsModelPrivate::itemFromId(const QString &id) const
{
    const QVector<QStandardItem *> hits = itemsFromId(id);
    for (QStandardItem *hit : hits) {
        const QStandardItem *parent = hit->parent();
        if (!parent || parent->data(roleOf(Role::Id)).toString() != AccountsModel::favoritesAccountId) {
            return hit;
        }
    }
    return nullptr;
}

QStandardItem *AccountsModelPrivate::childItemFromId(const QStandardItem *parent, const QString &id) const
{
    return index->child(parent, roleOf(Role::Id), id);
}

// ---------------------------------------------------------------------------
// Row fill
// ---------------------------------------------------------------------------

bool AccountsModelPrivate::loadSubaccounts(QStandardItem *parent, QStandardItem *favorites, const QStringList &ids, bool replace)
{
    // Turns false when a row cannot be placed because the account's old row contains the parent;
    // syncAccount() then rebuilds the group. The failed account is skipped and the rest still
    // load. The recursive call stands left of the &&, so an earlier failure does not keep it from
    // running.
    bool placed = true;
    for (const QString &id : ids) {
        const CorvaniAccount account = file->account(id);
        // A notice may find the account's row still where the commit took
        // it from; each account has one row.
        if (replace && !removeOtherRows(id, nullptr, parent)) {
            placed = false;
            continue;
        }
        QStandardItem *item = newItem(account.name());
        parent->appendRow(item);
        // Depth first: the rows below are complete before this row adds
        // their totals to its own.
        placed = loadSubaccounts(item, favorites, account.accountList(), replace) && placed;
        // Read after the recursion, which with replace may have removed a row above this one. The
        // favourites copy comes last, as it clones the filled cell.
        const int row = item->row();
        setAccountData(parent, row, account, columns);
        setAccountFavorite(account, parent, row, favorites);
    }
    return placed;
}

// Fills the cells of one row for the columns in toFill. When Account is among them, the rows below
// must have their totals already, since the row's total is summed from them. With a list that
// lacks Account, as when one column is added, the id, name and amounts stay untouched and just the
// named cells are written.
void AccountsModelPrivate::setAccountData(QStandardItem *node, int row, const CorvaniAccount &account, const QList<Column> &toFill)
{
    QStandardItem *item = accountItem(node, row);
    if (!item) {
        return;
    }

    // Starts from the stored font, so that a top row keeps its bold weight; strike-out is set both
    // ways, so an account opened again loses it.
    const QVariant storedFont = item->data(Qt::FontRole);
    QFont font = storedFont.isValid() ? storedFont.value<QFont>() : QFont();
    font.setStrikeOut(account.isClosed());

    if (toFill.contains(Column::Account)) {
        const bool reconciling = !reconciledAccount.id().isEmpty() && reconciledAccount.id() == account.id();
        QMap<int, QVariant> roles;
        roles.insert(Qt::DisplayRole, account.name());
        roles.insert(roleOf(Role::Id), account.id());
        roles.insert(roleOf(Role::Favorite), account.value(QStringLiteral("PreferredAccount")) == QLatin1String("Yes"));
        roles.insert(Qt::DecorationRole, QIcon(account.accountPixmap(reconciling, 64)));
        roles.insert(roleOf(Role::FullName), file->accountToCategory(account.id(), true));
        roles.insert(Qt::FontRole, font);
        setRoles(item, roles);
    }

    for (const Column column : toFill) {
        const int pos = position(column);
        if (column == Column::Account || pos < 0) {
            continue;
        }
        switch (column) {
        case Column::Type:
            setRoles(cell(node, row, pos), {{Qt::DisplayRole, CorvaniAccount::accountTypeToString(account.accountType())}, {Qt::FontRole, font}});
            break;
        case Column::Number:
            setRoles(cell(node, row, pos), {{Qt::DisplayRole, account.number()}, {Qt::FontRole, font}});
            break;
        case Column::SortCode:
            setRoles(cell(node, row, pos), {{Qt::DisplayRole, account.value(QStringLiteral("iban"))}, {Qt::FontRole, font}});
            break;
        case Column::Tax:
            if (hasTaxColumns(account.accountType())) {
                const bool tax = account.value(QStringLiteral("Tax")).toLower() == QLatin1String("yes");
                cell(node, row, pos)->setData(tax ? Icons::get(Icons::Icon::DialogOk) : QIcon(), Qt::DecorationRole);
            }
            break;
        case Column::CostCenter:
            if (hasTaxColumns(account.accountType())) {
                cell(node, row, pos)->setData(account.isCostCenterRequired() ? Icons::get(Icons::Icon::DialogOk) : QIcon(), Qt::DecorationRole);
            }
            break;
        case Column::VAT:
            if (hasTaxColumns(account.accountType())) {
                // A VAT account takes precedence over a rate: its name is shown, aligned left. A
                // rate is held as a fraction, so 19/100 times 100 shows as 19 with a percent sign;
                // with neither, the text is cleared.
                const QString vatAccount = account.value(QStringLiteral("VatAccount"));
                if (vatAccount.isEmpty()) {
                    const QString vatRate = account.value(QStringLiteral("VatRate"));
                    if (vatRate.isEmpty()) {
                        cell(node, row, pos)->setData(QString(), Qt::DisplayRole);
                    } else {
                        const CorvaniMoney rate = CorvaniMoney(vatRate) * CorvaniMoney(100, 1);
                        setRoles(cell(node, row, pos),
                                 {{Qt::DisplayRole, QStringLiteral("%1 %").arg(rate.formatMoney(QString(), 1, true))},
                                  {Qt::TextAlignmentRole, QVariant::fromValue<int>(rightAligned)}});
                    }
                } else {
                    // The VAT account may be gone; that costs the name, not the row.
                    QString name;
                    try {
                        name = file->account(vatAccount).name();
                    } catch (const CorvaniException &e) {
                        qDebug() << "VAT account" << vatAccount << "of" << account.id() << "not found:" << e.what();
                    }
                    setRoles(cell(node, row, pos),
                             {{Qt::DisplayRole, name}, {Qt::TextAlignmentRole, QVariant::fromValue<int>(Qt::AlignLeft | Qt::AlignVCenter)}});
                }
            }
            break;
        case Column::TotalBalance:
        case Column::PostedValue:
        case Column::TotalValue:
        case Column::Account:
            break;
        }
    }

    // Has to follow the role fill above, because the amount cells copy their font from the Account
    // cell.
    setAccountBalanceAndValue(node, row, account, toFill);
}

// With Account in toFill, the amounts are worked out and stored in the Account cell, where later
// fills and the rows above find them. childrenTotal spares the sum over the children when the
// caller knows it, as balanceOrValueChanged() does. An own value of 40 and children at 60 and 25
// give a total of 125. Without Account the stored amounts are used as they stand, so the row must
// have been filled once before.
void AccountsModelPrivate::setAccountBalanceAndValue(QStandardItem *node,
                                                     int row,
                                                     const CorvaniAccount &account,
                                                     const QList<Column> &toFill,
                                                     const CorvaniMoney *childrenTotal)
{
    QStandardItem *item = accountItem(node, row);
    if (!item) {
        return;
    }

    CorvaniMoney accountBalance;
    CorvaniMoney accountValue;
    CorvaniMoney total;
    if (toFill.contains(Column::Account)) {
        accountBalance = balance(account);
        accountValue = value(account, accountBalance);
        total = (childrenTotal ? *childrenTotal : childrenTotalValue(item, false)) + accountValue;
        QMap<int, QVariant> roles;
        roles.insert(roleOf(Role::Account), QVariant::fromValue(account));
        roles.insert(roleOf(Role::Balance), QVariant::fromValue(accountBalance));
        roles.insert(roleOf(Role::Value), QVariant::fromValue(accountValue));
        roles.insert(roleOf(Role::TotalValue), QVariant::fromValue(total));
        setRoles(item, roles);
    } else {
        accountBalance = moneyOf(item, Role::Balance);
        accountValue = moneyOf(item, Role::Value);
        total = moneyOf(item, Role::TotalValue);
    }
    fillDisplayCells(node, row, toFill, account, accountBalance, accountValue, total);
}

// Writes the visible amount cells and changes none of the stored amounts. An amount whose column
// is not in toFill is not read, which is why refreshTotals() can pass empty amounts for balance
// and value. The Account cell must exist, as the font comes from it.
void AccountsModelPrivate::fillDisplayCells(QStandardItem *node,
                                            int row,
                                            const QList<Column> &toFill,
                                            const CorvaniAccount &account,
                                            const CorvaniMoney &accountBalance,
                                            const CorvaniMoney &accountValue,
                                            const CorvaniMoney &total)
{
    const QStandardItem *item = node->child(row, position(Column::Account));
    const QVariant font = item->data(Qt::FontRole);
    const QVariant alignment = QVariant::fromValue<int>(rightAligned);

    int pos = position(Column::TotalBalance);
    if (pos >= 0 && toFill.contains(Column::TotalBalance)) {
        QStandardItem *balanceCell = cell(node, row, pos);
        const CorvaniSecurity security = file->security(account.currencyId());
        // Empty for an account in the base currency, also one that was in
        // another before.
        QMap<int, QVariant> roles{{Qt::FontRole, font}, {Qt::TextAlignmentRole, alignment}};
        roles.insert(Qt::DisplayRole, security != file->baseCurrency() ? QVariant(CorvaniUtils::formatMoney(accountBalance, security, true)) : QVariant());
        setRoles(balanceCell, roles);
    }

    const CorvaniSecurity base = file->baseCurrency();
    pos = position(Column::PostedValue);
    if (pos >= 0 && toFill.contains(Column::PostedValue)) {
        setRoles(cell(node, row, pos),
                 {{Qt::ForegroundRole, signColorOf(accountValue)},
                  {Qt::DisplayRole, CorvaniUtils::formatMoney(accountValue, base, true)},
                  {Qt::FontRole, font},
                  {Qt::TextAlignmentRole, alignment}});
    }

    pos = position(Column::TotalValue);
    if (pos >= 0 && toFill.contains(Column::TotalValue)) {
        setRoles(cell(node, row, pos),
                 {{Qt::DisplayRole, CorvaniUtils::formatMoney(total, base, true)},
                  {Qt::FontRole, font},
                  {Qt::ForegroundRole, signColorOf(total)},
                  {Qt::TextAlignmentRole, alignment}});
    }
}

// Puts a fresh copy in the place of the old one, so a change does not reorder the favourites; a
// new copy goes to the end. The first cell of the row is cloned, not the other columns. An account
// that is not preferred returns early, and its old copy is left for syncAccount() to remove.
void AccountsModelPrivate::setAccountFavorite(const CorvaniAccount &account, QStandardItem *node, int row, QStandardItem *favorites)
{
    if (!favorites || account.value(QStringLiteral("PreferredAccount")) != QLatin1String("Yes")) {
        return;
    }
    int pos = favorites->rowCount();
    if (QStandardItem *existing = childItemFromId(favorites, account.id())) {
        pos = existing->row();
        favorites->removeRow(pos);
    }
    if (QStandardItem *item = node->child(row, 0)) {
        favorites->insertRow(pos, item->clone());
    }
}

// Updates the three amount roles in place instead of cloning anew, so the copy's index stays
// valid. Does nothing for an item that is itself a copy, for a tree without a favourites item or
// for an account without a copy.
void AccountsModelPrivate::refreshFavoriteCopy(const QStandardItem *item)
{
    Q_Q(const AccountsModel);
    const QStandardItem *favorites = isFavoriteCopy(item) ? nullptr : childItemFromId(q->invisibleRootItem(), AccountsModel::favoritesAccountId);
    QStandardItem *copy = favorites ? childItemFromId(favorites, item->data(roleOf(Role::Id)).toString()) : nullptr;
    if (copy) {
        setRoles(copy,
                 {{roleOf(Role::Balance), item->data(roleOf(Role::Balance))},
                  {roleOf(Role::Value), item->data(roleOf(Role::Value))},
                  {roleOf(Role::TotalValue), item->data(roleOf(Role::TotalValue))}});
    }
}

// ---------------------------------------------------------------------------
// Balances, values and totals
// ---------------------------------------------------------------------------

CorvaniMoney AccountsModelPrivate::balance(const CorvaniAccount &account) const
{
    if (account.isClosed()) {
        return CorvaniMoney();
    }
    CorvaniMoney result = account.isInvest() ? file->balance(account.id()) : account.balance();
    // These groups are shown with the engine's sign turned: a loan held as -500 reads 500, and
    // checkNetWorth() can subtract it.
    switch (account.accountGroup()) {
    case Type::Liability:
    case Type::Income:
    case Type::Equity:
        result = -result;
        break;
    default:
        break;
    }
    return result;
}

CorvaniMoney AccountsModelPrivate::value(const CorvaniAccount &account, const CorvaniMoney &balance) const
{
    if (account.isClosed()) {
        return CorvaniMoney();
    }

    const CorvaniSecurity base = file->baseCurrency();
    QList<CorvaniPrice> prices;
    try {
        // An investment goes through up to two prices, security to trading currency and trading
        // currency to base; the second is left out when both currencies are the same. Another
        // account needs one price, or none in the base currency.
        if (account.isInvest()) {
            const CorvaniSecurity security = file->security(account.currencyId());
            prices.append(file->price(account.currencyId(), security.tradingCurrency()));
            if (security.tradingCurrency() != base.id()) {
                prices.append(file->price(security.tradingCurrency(), base.id()));
            }
        } else if (account.currencyId() != base.id()) {
            prices.append(file->price(account.currencyId(), base.id()));
        }
    } catch (const CorvaniException &e) {
        // Prices gathered before the exception are still applied below, so the conversion reaches
        // as far as the last price found.
        qDebug() << "CorvaniMoney AccountsModelPrivate::value(const CorvaniAccount &, const CorvaniMoney &)"
                 << " caught exception while adding " << account.name() << "[" << account.id() << "]: " << e.what();
    }

    CorvaniMoney v = balance;
    QString current = account.currencyId();
    for (CorvaniPrice price : qAsConst(prices)) {
        // A store can hold a price of rate zero; it converts nothing, like
        // a missing price, instead of dividing by zero.
        if (price.isValid() && price.rate(QString()).isZero()) {
            price = CorvaniPrice();
        }
        // Prices beyond 18 decimals do not fit a 64-bit denominator.
        const int precision = qBound(0, file->security(current).pricePrecision(), 18);
        // Divides by the rate seen from the current side: 100 at a rate of 0.5 gives 200. The
        // result is rounded after each price, to the price precision of the security it is
        // converted from.
        v = (v * (CorvaniMoney::ONE / price.rate(current))).convert(CorvaniMoney::precToDenom(precision), AlkValue::RoundRound);
        // Moves to the other side of the pair, whichever way round the price is stored, so the
        // next price is read from the right side.
        current = price.from() == current ? price.to() : price.from();
    }
    // A fraction of 100 rounds to hundredths, so 10.456 becomes 10.46. Zero or less cannot serve
    // as a denominator and leaves the amount without this last rounding.
    const int fraction = base.smallestAccountFraction();
    return fraction > 0 ? v.convert(fraction, AlkValue::RoundRound) : v;
}

CorvaniMoney AccountsModelPrivate::childrenTotalValue(const QStandardItem *item, bool negateLiabilities) const
{
    // Each child's TotalValue already holds its own sub-tree, so the direct
    // children are enough.
    CorvaniMoney result;
    if (!item) {
        return result;
    }
    const int rows = item->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QStandardItem *child = item->child(row, 0);
        if (!child) {
            continue;
        }
        const QVariant total = child->data(roleOf(Role::TotalValue));
        // A child that was appended but not filled yet has no total and is left out.
        if (!total.isValid()) {
            continue;
        }
        // Account rows pass false and add their children up plainly. An institution can mix groups
        // and passes true, so 300 in an asset and 100 in a liability make 200.
        if (negateLiabilities && isLiability(child)) {
            result -= total.value<CorvaniMoney>();
        } else {
            result += total.value<CorvaniMoney>();
        }
    }
    return result;
}

// knownTotal lets a caller that has the new sum skip adding up the children; null means sum them,
// with liabilities negative. No own value is added, unlike in an account row.
void AccountsModelPrivate::setInstitutionTotalValue(QStandardItem *node, int row, const CorvaniMoney *knownTotal)
{
    const int accountColumn = position(Column::Account);
    if (accountColumn < 0) {
        return;
    }
    QStandardItem *item = node->child(row, accountColumn);
    if (!item) {
        return;
    }
    const CorvaniMoney total = knownTotal ? *knownTotal : childrenTotalValue(item, true);
    item->setData(QVariant::fromValue(total), roleOf(Role::TotalValue));
    const int pos = position(Column::TotalValue);
    if (pos >= 0) {
        setRoles(cell(node, row, pos),
                 {{Qt::ForegroundRole, signColorOf(total)},
                  {Qt::FontRole, item->data(Qt::FontRole)},
                  {Qt::TextAlignmentRole, QVariant::fromValue<int>(rightAligned)},
                  {Qt::DisplayRole, CorvaniUtils::formatMoney(total, file->baseCurrency(), true)}});
    }
}

// Walks up from item and forms each total from the stored own value and the totals of the
// children, without new balances or prices. If the children of a row with an own value of 10 fall
// from 90 to 50, its total goes from 100 to 60. Callers start at the parent of the changed row.
// Net worth and profit are not announced here; the slots check them afterwards.
void AccountsModelPrivate::refreshTotals(QStandardItem *item)
{
    Q_Q(AccountsModel);
    const int accountColumn = position(Column::Account);
    if (accountColumn < 0) {
        return;
    }
    QStandardItem *root = q->invisibleRootItem();
    while (item && item != root) {
        QStandardItem *node = ItemIndex::parentOf(item);
        if (!node) {
            return;
        }
        const int row = item->row();
        const QVariant held = item->data(roleOf(Role::Account));
        if (held.userType() == qMetaTypeId<CorvaniInstitution>()) {
            setInstitutionTotalValue(node, row);
            return;
        }
        // The favourites item holds no account, so a walk that starts there after a copy was
        // removed ends at once.
        if (held.userType() != qMetaTypeId<CorvaniAccount>()) {
            return;
        }
        const CorvaniMoney total = childrenTotalValue(item, false) + moneyOf(item, Role::Value);
        item->setData(QVariant::fromValue(total), roleOf(Role::TotalValue));
        fillDisplayCells(node, row, {Column::TotalValue}, held.value<CorvaniAccount>(), CorvaniMoney(), CorvaniMoney(), total);
        refreshFavoriteCopy(item);
        item = node;
    }
}
