/*
 * Adds an optional column of buttons to an account tree and answers questions about the tree's
 * entries. A click ends in a bulk change of ticks: all and none go through selectAllItems, income
 * and expense through selectCategories, which finds its groups by their translated headings.
 * accountList asks the engine for the type of each selectable entry's account, while match and
 * contains only compare the path text held in the key. Headings and group words are translated
 * here, so whatever fills the tree must use the same translations.
 */
#include "zorvekaccountselector.h"
#include "zorvekaccountselector_p.h"

#include "corvaniaccount.h"
#include "corvanifile.h"

#include <KLocalizedString>

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace
{
// A key such as "XExpense:Auto:Car" gives "Expense:Auto:Car"; an empty key gives an empty path.
QString pathOf(const QTreeWidgetItem *item)
{
    // The key starts with the letter that orders the groups.
    return item->data(0, SelectorRole::Key).toString().mid(1);
}
}

// Runs from the constructor body, because m_layout must already exist when the column is added to
// it. The buttons are children of the selector and go with it unless removeButtons deletes them
// first.
void ZorvekAccountSelectorPrivate::createButtons()
{
    Q_Q(ZorvekAccountSelector);
    auto *buttonLayout = new QVBoxLayout;
    buttonLayout->setSpacing(6);

    const auto makeButton = [&](const char *name, const QString &text) {
        auto *button = new QPushButton(text, q);
        button->setObjectName(QLatin1String(name));
        buttonLayout->addWidget(button);
        return button;
    };
    m_allAccountsButton = makeButton("m_allAccountsButton", i18nc("Select all accounts", "All"));
    m_incomeCategoriesButton = makeButton("m_incomeCategoriesButton", i18n("Income"));
    m_expenseCategoriesButton = makeButton("m_expenseCategoriesButton", i18n("Expense"));
    m_noAccountButton = makeButton("m_noAccountButton", i18nc("No account", "None"));
    // Takes up the spare height, so that the buttons stay together at the top of the column.
    buttonLayout->addItem(new QSpacerItem(0, 67, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_layout->addLayout(buttonLayout);

    QObject::connect(m_allAccountsButton, &QPushButton::clicked, q, &ZorvekAccountSelector::slotSelectAllAccounts);
    QObject::connect(m_incomeCategoriesButton, &QPushButton::clicked, q, &ZorvekAccountSelector::slotSelectIncomeCategories);
    QObject::connect(m_expenseCategoriesButton, &QPushButton::clicked, q, &ZorvekAccountSelector::slotSelectExpenseCategories);
    QObject::connect(m_noAccountButton, &QPushButton::clicked, q, &ZorvekAccountSelector::slotDeselectAllAccounts);
}

ZorvekAccountSelector::ZorvekAccountSelector(QWidget *parent, Qt::WindowFlags flags, const bool createButtons)
    : ZorvekSelector(*new ZorvekAccountSelectorPrivate(this), parent, flags)
{
    Q_D(ZorvekAccountSelector);
    if (createButtons) {
        d->createButtons();
    }
}

ZorvekAccountSelector::~ZorvekAccountSelector() = default;

void ZorvekAccountSelector::removeButtons()
{
    Q_D(ZorvekAccountSelector);
    for (QPushButton **button : {&d->m_allAccountsButton, &d->m_incomeCategoriesButton, &d->m_expenseCategoriesButton, &d->m_noAccountButton}) {
        // The pointer is cleared because setSelectionMode tests it before use; a second call then
        // deletes null, which does nothing.
        delete *button;
        *button = nullptr;
    }
}

void ZorvekAccountSelector::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    Q_D(ZorvekAccountSelector);
    const bool visible = mode != QAbstractItemView::MultiSelection;
    for (QPushButton *button : {d->m_incomeCategoriesButton, d->m_expenseCategoriesButton}) {
        // Null when the selector was made without buttons or they have been removed.
        if (button) {
            button->setVisible(visible);
        }
    }
    ZorvekSelector::setSelectionMode(mode);
}

void ZorvekAccountSelector::slotSelectAllAccounts()
{
    selectAllItems(true);
}

void ZorvekAccountSelector::slotDeselectAllAccounts()
{
    selectAllItems(false);
}

void ZorvekAccountSelector::slotSelectIncomeCategories()
{
    selectCategories(true, false);
}

void ZorvekAccountSelector::slotSelectExpenseCategories()
{
    selectCategories(false, true);
}

// Both groups are set on each call: (true, false) ticks the income entries and also unticks the
// expense ones. Entries outside the two headings keep their state.
void ZorvekAccountSelector::selectCategories(const bool income, const bool expense)
{
    const QString incomeHeading = i18n("Income categories");
    const QString expenseHeading = i18n("Expense categories");
    {
        // Like selectAllItems: one stateChanged() for the whole change.
        const QSignalBlocker blocker(this);
        for (QTreeWidgetItemIterator it(listView()); *it; ++it) {
            const QString text = (*it)->text(0);
            if (text == incomeHeading) {
                selectAllSubItems(*it, income);
            } else if (text == expenseHeading) {
                selectAllSubItems(*it, expense);
            }
        }
    }
    // Sent after the blocker's scope has ended; inside it the signal would be swallowed.
    Q_EMIT stateChanged();
}

QStringList ZorvekAccountSelector::accountList(const QList<eCorvani::Account::Type> &types) const
{
    QStringList list;
    const CorvaniFile *file = CorvaniFile::instance();
    for (QTreeWidgetItemIterator it(listView()); *it; ++it) {
        // Skipped before the lookup, since an entry that can't be selected need not carry an
        // account's id.
        if (!ZorvekSelectorPrivate::isSelectable(*it)) {
            continue;
        }
        const QString id = ZorvekSelectorPrivate::id(*it);
        // Looked up even when any type will do: an entry whose id is not an
        // account fails here the same way with or without types.
        const CorvaniAccount account = file->account(id);
        if (types.isEmpty() || types.contains(account.accountType())) {
            list.append(id);
        }
    }
    return list;
}

QStringList ZorvekAccountSelector::accountList() const
{
    return accountList(QList<eCorvani::Account::Type>());
}

// The pattern may match anywhere in the path unless it brings its own anchors, so "Auto" finds
// "Expense:Auto:Car".
bool ZorvekAccountSelector::match(const QRegExp &exp, QTreeWidgetItem *item) const
{
    if (!ZorvekSelectorPrivate::isSelectable(item)) {
        return false;
    }
    return exp.indexIn(pathOf(item), 0) != -1;
}

bool ZorvekAccountSelector::contains(const QString &txt) const
{
    // Translated group words may hold characters that mean something in a
    // pattern; they are escaped like the text.
    QStringList words;
    for (const QString &word : {i18n("Asset"), i18n("Liability"), i18n("Income"), i18n("Expense"), i18n("Equity"), i18n("Security")}) {
        words.append(QRegExp::escape(word));
    }
    // For "Auto:Car" the pattern ends in ":Auto:Car$" behind the group words, so
    // "Expense:Auto:Car" matches, but "Car" alone does not find it. Both parts go into one arg()
    // call, which leaves a "%1" or "%2" inside the typed text as it is.
    const QRegExp exp(QStringLiteral("^(?:%1):%2$").arg(words.join(QLatin1Char('|')), QRegExp::escape(txt)), Qt::CaseSensitive, QRegExp::RegExp);
    for (QTreeWidgetItemIterator it(listView()); *it; ++it) {
        if (ZorvekSelectorPrivate::isSelectable(*it) && exp.indexIn(pathOf(*it), 0) != -1) {
            return true;
        }
    }
    return false;
}
