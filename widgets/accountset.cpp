/*
 * Fills an account selector's tree from the engine, steered by a list of wanted account types that
 * must be set up before loading. The full load() makes the headings and hands each top-level
 * account to addAccount(), which goes back through loadSubAccounts() for the next level, so the
 * two recurse down the account tree. They share the running count, the Favorites heading and a
 * cache of inclusion answers through the private object. The other load() ignores types and lists
 * given ids under one heading.
 */
#include "accountset.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "icons.h"
#include "zorvekaccountselector.h"
#include "zorvekaccountselector_p.h"

#include <KLocalizedString>

#include <QHash>
#include <QPixmapCache>
#include <QPushButton>
#include <QTreeWidget>

using Type = eCorvani::Account::Type;

namespace
{
constexpr int IconSize = 64;

// Serves two purposes: addAccountGroup() adds these types for an asset group, and load() shows the
// asset heading as soon as one of them is wanted. A type added here affects both.
const QList<Type> &assetTypes()
{
    static const QList<Type> types{Type::Checking,
                                   Type::Savings,
                                   Type::Cash,
                                   Type::InvestmentLoan,
                                   Type::CertificateOfDeposit,
                                   Type::Investment,
                                   Type::Stock,
                                   Type::MoneyMarket,
                                   Type::Asset,
                                   Type::Currency};
    return types;
}

const QList<Type> &liabilityTypes()
{
    static const QList<Type> types{Type::CreditCard, Type::Loan, Type::Liability};
    return types;
}

QPixmap favoritesPixmap()
{
    const QString cacheKey = QStringLiteral("account");
    QPixmap pixmap;
    if (!QPixmapCache::find(cacheKey, &pixmap)) {
        const QIcon icon = Icons::get(Icons::Icon::Account);
        const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
        // The picture is taken in the first size the icon offers, not in IconSize. An icon that
        // offers no size leaves the pixmap null, and the heading then has no picture.
        if (!sizes.isEmpty()) {
            pixmap = icon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off);
        }
        QPixmapCache::insert(cacheKey, pixmap);
    }
    return pixmap;
}

// Makes the current entry the one at the top of the view, with nothing selected.
void selectTopEntry(QTreeWidget *tree, QTreeWidgetItem *top)
{
    tree->setCurrentItem(top);
    // Must follow setCurrentItem(), which may select the item as well; clearing the selection
    // leaves the current item in place.
    tree->clearSelection();
}
}

class AccountSetPrivate
{
public:
    bool includes(Type type) const
    {
        return m_typeList.contains(type);
    }
    // Also true for an account of an unwanted type when some descendant has a wanted one, so that
    // the path down to that descendant can be shown.
    bool includeAccount(const CorvaniAccount &account);
    /// The entry of one account below @p parent; returns the sub-accounts added.
    int addAccount(ZorvekAccountSelector *selector, QTreeWidgetItem *parent, const QString &parentKey, const CorvaniAccount &account);

    // Lets addAccount() call back into loadSubAccounts() for the next level.
    AccountSet *q_ptr = nullptr;
    // Headings and accounts together; the Favorites heading of the full load is not counted.
    int m_count = 0;
    CorvaniFile *m_file = CorvaniFile::instance();
    // May hold a type more than once, for instance after adding a group and then one of its types.
    QList<Type> m_typeList;
    // The item belongs to the selector's tree. While this is null, addAccount() makes no favourite
    // entries.
    QTreeWidgetItem *m_favorites = nullptr;
    bool m_hideClosedAccounts = true;
    bool m_showInvestments = false;

    // During a load the answer for each account's branch is kept, so that
    // every branch is looked at once.
    bool m_loading = false;
    QHash<QString, bool> m_included;
};

bool AccountSetPrivate::includeAccount(const CorvaniAccount &account)
{
    // An account whose own type is wanted is answered without touching the cache, which holds just
    // the answers that depended on sub-accounts. With only Checking wanted, an Asset account above
    // a Checking account is included through the loop below.
    if (includes(account.accountType())) {
        return true;
    }
    // Outside a load the cache is neither read nor written, because the type list and the accounts
    // may change between calls.
    if (m_loading) {
        const auto known = m_included.constFind(account.id());
        if (known != m_included.constEnd()) {
            return known.value();
        }
    }
    bool included = false;
    for (const QString &id : account.accountList()) {
        if (includeAccount(m_file->account(id))) {
            included = true;
            break;
        }
    }
    // Negative answers are kept too. Each level of the load asks about its accounts again, and
    // without this a deep branch would be searched once per level.
    if (m_loading) {
        m_included.insert(account.id(), included);
    }
    return included;
}

int AccountSetPrivate::addAccount(ZorvekAccountSelector *selector, QTreeWidgetItem *parent, const QString &parentKey, const CorvaniAccount &account)
{
    // Keys grow with the depth: below the heading key "BAsset", an account Bank gets "BAsset", the
    // separator and "Bank", and its sub-accounts extend that in turn.
    const QString key = parentKey + CorvaniFile::AccountSeparator + account.name();
    const QPixmap pixmap = account.accountPixmap(false, IconSize);
    QTreeWidgetItem *item = selector->newItem(parent, account.name(), key, account.id());
    item->setIcon(0, pixmap);

    const bool listed = includes(account.accountType());
    // A favourite is a second entry with the same key and id as the one in its group. An account
    // shown merely as the path to a wanted sub-account does not become one.
    if (m_favorites && listed && account.value(QStringLiteral("PreferredAccount")) == QLatin1String("Yes")) {
        QTreeWidgetItem *favorite = selector->newItem(m_favorites, account.name(), key, account.id());
        favorite->setIcon(0, pixmap);
    }

    int added = 0;
    const QStringList subAccounts = account.accountList();
    if (!subAccounts.isEmpty()) {
        item->setExpanded(true);
        // Goes through the public method, which applies the investment and closed filters and
        // counts each account it adds.
        added = q_ptr->loadSubAccounts(selector, item, key, subAccounts);
    }
    if (!listed) {
        // Shown only for a sub-account of a listed type.
        selector->setSelectable(item, false);
    }
    // Sorted last, since sortChildren() orders only the children already present.
    item->sortChildren(1, Qt::AscendingOrder);
    return added;
}

AccountSet::AccountSet()
    : d_ptr(new AccountSetPrivate)
{
    Q_D(AccountSet);
    d->q_ptr = this;
}

AccountSet::~AccountSet()
{
    Q_D(AccountSet);
    delete d;
}

// Asset and Liability stand for whole lists of types, while Income, Expense and Equity stand for
// themselves. Any other value is ignored. The types are appended without a check for duplicates.
void AccountSet::addAccountGroup(Type group)
{
    Q_D(AccountSet);
    switch (group) {
    case Type::Asset:
        d->m_typeList.append(assetTypes());
        break;
    case Type::Liability:
        d->m_typeList.append(liabilityTypes());
        break;
    case Type::Income:
    case Type::Expense:
    case Type::Equity:
        d->m_typeList.append(group);
        break;
    default:
        break;
    }
}

void AccountSet::addAccountType(Type type)
{
    Q_D(AccountSet);
    d->m_typeList.append(type);
}

void AccountSet::removeAccountType(Type type)
{
    Q_D(AccountSet);
    // After adding the Asset group and then Checking, the list holds Checking twice; one call
    // leaves the other in place and the type stays wanted.
    d->m_typeList.removeOne(type);
}

void AccountSet::clear()
{
    Q_D(AccountSet);
    // A full load() with an empty list shows no group headings, and the empty Favorites heading is
    // removed as well.
    d->m_typeList.clear();
}

void AccountSet::setHideClosedAccounts(bool hide)
{
    Q_D(AccountSet);
    d->m_hideClosedAccounts = hide;
}

bool AccountSet::isHidingClosedAccounts() const
{
    Q_D(const AccountSet);
    return d->m_hideClosedAccounts;
}

void AccountSet::setShowInvestments(bool show)
{
    Q_D(AccountSet);
    d->m_showInvestments = show;
}

int AccountSet::count() const
{
    Q_D(const AccountSet);
    return d->m_count;
}

bool AccountSet::includeAccount(const CorvaniAccount &account)
{
    Q_D(AccountSet);
    return d->includeAccount(account);
}

// Calls itself indirectly through addAccount(). A skipped account takes its whole branch with it,
// because its sub-accounts are reached only through addAccount().
int AccountSet::loadSubAccounts(ZorvekAccountSelector *selector, QTreeWidgetItem *parent, const QString &key, const QStringList &list)
{
    Q_D(AccountSet);
    int added = 0;
    for (const QString &id : list) {
        const CorvaniAccount account = d->m_file->account(id);
        // Checked before the types, so a stock stays hidden even when its type is wanted, unless
        // setShowInvestments(true) was called.
        if (account.isInvest() && !d->m_showInvestments) {
            continue;
        }
        if (!d->includeAccount(account) || (d->m_hideClosedAccounts && account.isClosed())) {
            continue;
        }
        ++d->m_count;
        // One for the account itself plus what was added below it: an account with two
        // sub-accounts, one of them closed and hidden, yields 2.
        added += 1 + d->addAccount(selector, parent, key, account);
    }
    return added;
}

int AccountSet::load(ZorvekAccountSelector *selector)
{
    Q_D(AccountSet);
    // Switches the inclusion cache on for this call and empties it on leaving, whichever way the
    // function ends. The type list must not change in between, or kept answers would no longer
    // fit.
    struct Loading {
        explicit Loading(AccountSetPrivate *d)
            : d(d)
        {
            d->m_loading = true;
        }
        ~Loading()
        {
            d->m_loading = false;
            d->m_included.clear();
        }
        AccountSetPrivate *d;
    } loading(d);

    // The selected id has to be read before the selector is emptied, so that it can be selected
    // again at the end. Other selection modes do not restore anything.
    const bool single = selector->selectionMode() == QAbstractItemView::SingleSelection;
    QString currentId;
    if (single) {
        const QStringList selected = selector->selectedItems();
        if (!selected.isEmpty()) {
            currentId = selected.first();
        }
    }

    const auto anyOf = [d](const QList<Type> &types) {
        for (Type type : types) {
            if (d->includes(type)) {
                return true;
            }
        }
        return false;
    };

    selector->clear();
    d->m_count = 0;

    // Made before the groups because addAccount() puts favourites into it while the groups are
    // filled.
    d->m_favorites = selector->newItem(i18n("Favorites"), QStringLiteral("A%1").arg(i18n("Favorites")));
    d->m_favorites->setIcon(0, favoritesPixmap());

    struct Group {
        bool shown;
        QString keyFormat;
        QString word;
        QString heading;
        CorvaniAccount account;
        QPushButton *button;
    };
    auto *sd = selector->d_func();
    const bool multi = selector->selectionMode() == QAbstractItemView::MultiSelection;
    // The order of this table is not meant as display order: the sort of the root's children by
    // column 1 settles that. The leading key letters run from A for Favorites through B asset, C
    // liability, D income and E expense to F equity.
    const Group groups[] = {
        {anyOf(liabilityTypes()), QStringLiteral("C%1"), i18n("Liability"), i18n("Liability accounts"), d->m_file->liability(), nullptr},
        {anyOf(assetTypes()), QStringLiteral("B%1"), i18n("Asset"), i18n("Asset accounts"), d->m_file->asset(), nullptr},
        {d->includes(Type::Expense), QStringLiteral("E%1"), i18n("Expense"), i18n("Expense categories"), d->m_file->expense(), sd->m_expenseCategoriesButton},
        {d->includes(Type::Income), QStringLiteral("D%1"), i18n("Income"), i18n("Income categories"), d->m_file->income(), sd->m_incomeCategoriesButton},
        {d->includes(Type::Equity), QStringLiteral("F%1"), i18n("Equity"), i18n("Equity accounts"), d->m_file->equity(), nullptr},
    };

    int result = 0;
    for (const Group &group : groups) {
        if (!group.shown) {
            continue;
        }
        ++d->m_count;
        const QString key = group.keyFormat.arg(group.word);
        QTreeWidgetItem *heading = selector->newItem(group.heading, key);
        heading->setIcon(0, group.account.accountPixmap(false, IconSize));
        if (multi && group.button) {
            group.button->show();
        }
        for (const QString &id : group.account.accountList()) {
            const CorvaniAccount account = d->m_file->account(id);
            // Counted before the filter below, so a hidden top-level account counts too. With
            // three top-level accounts, one hidden and another with two visible sub-accounts, the
            // group adds 5 to the result and, with its heading, 6 to the count.
            ++d->m_count;
            ++result;
            if (d->includeAccount(account) && !(d->m_hideClosedAccounts && account.isClosed())) {
                result += d->addAccount(selector, heading, key, account);
            }
        }
        heading->sortChildren(1, Qt::AscendingOrder);
    }

    QTreeWidget *tree = selector->listView();
    d->m_favorites->sortChildren(1, Qt::AscendingOrder);
    tree->invisibleRootItem()->sortChildren(1, Qt::AscendingOrder);

    if (d->m_favorites->childCount() == 0 || multi) {
        // Deleting a tree item also takes it out of its tree. In multi selection the heading goes
        // even when it has children; resetting the pointer keeps later calls from adding to a
        // deleted item.
        delete d->m_favorites;
        d->m_favorites = nullptr;
    }

    // Null when the tree shows no entry, in which case there is nothing to select.
    if (QTreeWidgetItem *top = tree->itemAt(0, 0)) {
        if (!currentId.isEmpty()) {
            selector->setSelected(currentId, false);
        } else {
            selectTopEntry(tree, top);
        }
    }
    selector->update();
    return result;
}

int AccountSet::load(ZorvekAccountSelector *selector, const QString &baseName, const QList<QString> &ids, const bool clear)
{
    Q_D(AccountSet);
    // The wanted types are lost here, so they must be added again before a later full load().
    d->m_typeList.clear();
    // Without clear, the new heading is added to what the selector holds and the count goes on
    // from its old value.
    if (clear) {
        d->m_count = 0;
        selector->clear();
        d->m_favorites = nullptr;
    }

    QTreeWidgetItem *heading = selector->newItem(baseName);
    ++d->m_count;

    int result = 0;
    for (const QString &id : ids) {
        const CorvaniAccount account = d->m_file->account(id);
        if (account.isClosed()) {
            continue;
        }
        // The three-argument arg() replaces all places in one pass, so a percent sign followed by
        // a digit in a name is not taken for a placeholder.
        const QString key = QStringLiteral("A%1%2%3").arg(baseName, CorvaniFile::AccountSeparator, account.name());
        QTreeWidgetItem *item = selector->newItem(heading, account.name(), key, id);
        item->setIcon(0, account.accountPixmap(false, IconSize));
        ++d->m_count;
        ++result;
    }

    QTreeWidget *tree = selector->listView();
    if (QTreeWidgetItem *top = tree->itemAt(0, 0)) {
        selectTopEntry(tree, top);
    }
    selector->update();
    return result;
}
