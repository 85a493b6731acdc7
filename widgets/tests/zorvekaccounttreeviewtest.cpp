/*
 * Drives the account tree view against sample books and shared models, and checks what its proxy
 * lists, what it signals and what it stores. The books are rebuilt around each data row by init()
 * and cleanup(), which also empties the configuration. A typical test writes a column selection to
 * the view's group, calls init() on the view and reads the returned proxy or sends events to the
 * widget. Saving happens in the view's destructor, so tests of stored state close a view in an
 * inner block. The models are shared, so columns switched on in them outlast a test.
 */
#include "zorvekaccounttreeview.h"
#include "accountsviewproxymodel.h"
#include "budgetviewproxymodel.h"

#include "accountsmodel.h"
#include "hostwiring.h"
#include "institutionsmodel.h"
#include "models.h"
#include "modeltestutils.h"

#include "corvaniaccount.h"
#include "corvanibudget.h"
#include "corvaniinstitution.h"
#include "corvaniutils.h"

#include <KConfig>
#include <KConfigGroup>
#include <KSharedConfig>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using Column = eAccountsModel::Column;
using Role = eAccountsModel::ItemRole;
using Type = eCorvani::Account::Type;
using Intent = eView::Intent;
using ModelTest::money;

Q_DECLARE_METATYPE(Type)

namespace
{
// Item data and match() take a role as int, so the cast from the enumeration is kept in one place.
int role(Role r)
{
    return static_cast<int>(r);
}

// Gives a handle on the shared configuration object. The tests write through it before a view's
// init() and expect the view to see the values without a sync to disk.
KConfigGroup group(const QString &name)
{
    return KSharedConfig::openConfig()->group(name);
}

// Reads the titles in the model's column order, not in the order the header may show them. Given a
// proxy, the result tells which columns pass its filter.
QStringList headerTexts(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column) {
        texts.append(model->headerData(column, Qt::Horizontal).toString());
    }
    return texts;
}

/// Does what the host does when a view's column is toggled: the shared
/// models carry the column from then on.
struct HostColumns {
    // The lambda captures nothing and is tied to the view, so the connection works for as long as
    // the view lives, whatever becomes of this object.
    explicit HostColumns(ZorvekAccountTreeView *view)
    {
        QObject::connect(view, &ZorvekAccountTreeView::selectByVariant, view, [](const QList<QVariant> &variant, eView::Intent intent) {
            // A toggle carries two values, the column and whether it is now shown. Other intents
            // and lists of another length are passed over.
            if (intent == eView::Intent::ToggleColumn && variant.size() == 2) {
                const auto column = variant.at(0).value<eAccountsModel::Column>();
                // Both models are changed, since the accounts, categories and budget views read
                // one and the institutions view reads the other.
                Models::instance()->accountsModel()->setColumnVisibility(column, variant.at(1).toBool());
                Models::instance()->institutionsModel()->setColumnVisibility(column, variant.at(1).toBool());
            }
        });
    }
};

/// Lets the test ask what Qt finds the widest cell of a column.
struct MeasuredTreeView : ZorvekAccountTreeView {
    using QTreeView::sizeHintForColumn;
};

/// "kind id intent" per selectByObject, kind "account" or "institution".
struct ObjectLog {
    explicit ObjectLog(ZorvekAccountTreeView *view)
    {
        QObject::connect(view, &ZorvekAccountTreeView::selectByObject, view, [this](const CorvaniObject &object, Intent intent) {
            // The signal passes the base class, so the kind is found by casting. An object of
            // neither class is logged as "other" and makes the comparison fail instead of going
            // unnoticed.
            const QString kind = dynamic_cast<const CorvaniAccount *>(&object) ? QStringLiteral("account")
                : dynamic_cast<const CorvaniInstitution *>(&object)            ? QStringLiteral("institution")
                                                                               : QStringLiteral("other");
            // An empty object still has a kind but no id: a cleared account selection gives
            // "account  0" with two spaces. The last number is the intent's value.
            entries.append(QStringLiteral("%1 %2 %3").arg(kind, object.id(), QString::number(static_cast<int>(intent))));
        });
    }
    QStringList entries;
};
}

// Qt Test calls init() before and cleanup() after each data row, so the ids in the members belong
// to the current row's books and must not be kept across rows. A function named like a test with
// _data appended supplies its rows.
class ZorvekAccountTreeViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first init(), which already needs the environment to create books and
    // to load the models.
    void initTestCase()
    {
        ModelTest::setUpEnvironment();
    }

    void init()
    {
        // The set of accounts is small but covers the cases the tests need: an account with and
        // one without an institution, a sub-category, a favourite in each of two groups and a
        // category in a foreign currency.
        m_books = std::make_unique<ModelTest::Books>();
        m_books->addCurrency(QStringLiteral("USD"));
        // One USD is worth 2 EUR. budgetAmounts() relies on this rate when it expects 50 USD to
        // count as 100.
        m_books->setPrice(QStringLiteral("USD"), QStringLiteral("EUR"), money(2));
        m_bank = m_books->institution(QStringLiteral("Bank"));
        m_giro = m_books->add(QStringLiteral("Giro"), Type::Checking);
        // Giro becomes a favourite and belongs to Bank. Savings stays without an institution, so
        // it is the one listed under the row for unassigned accounts.
        m_books->modify(m_giro, [this](CorvaniAccount &account) {
            account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
            account.setInstitutionId(m_bank);
        });
        m_savings = m_books->add(QStringLiteral("Savings"), Type::Savings);
        m_salary = m_books->add(QStringLiteral("Salary"), Type::Income);
        m_food = m_books->add(QStringLiteral("Food"), Type::Expense);
        m_books->modify(m_food, [](CorvaniAccount &account) {
            account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
        });
        // The one category placed below another; the tests of sub-account budgets and of hidden
        // unused categories depend on this nesting.
        m_restaurant = m_books->add(QStringLiteral("Restaurant"), Type::Expense, m_food);
        m_rent = m_books->add(QStringLiteral("Rent"), Type::Expense);
        m_travel = m_books->add(QStringLiteral("Travel"), Type::Expense, QString(), QStringLiteral("USD"));
        // Comes last so that the models load the finished books. Accounts added later in a test
        // need another close and open, as freshViewFitsColumns() does.
        Models::instance()->fileOpened();
    }

    void cleanup()
    {
        // The models let go of the file before the books behind it are destroyed.
        Models::instance()->fileClosed();
        m_books.reset();
        KSharedConfigPtr config = KSharedConfig::openConfig();
        // The names are taken as a list first, so deleting groups does not disturb the loop. Views
        // write their state when they close, and a group left over would make the next view start
        // with saved columns and widths.
        const QStringList groups = config->groupList();
        for (const QString &name : groups) {
            config->deleteGroup(name);
        }
        // Clears the file as well as the shared object, because unsetViewWritesNothing() and
        // columnsRoundTrip() read the file through a KConfig of their own.
        config->sync();
    }

    // A fresh configuration shows the account column alone; a column the
    // user shows is written on destruction and shown by the next view.
    void columnsRoundTrip()
    {
        {
            // The inner block ends this view's life before the file is read; its destructor does
            // the writing.
            ZorvekAccountTreeView view;
            AccountsViewProxyModel *const proxy = view.init(View::Accounts);
            QCOMPARE(view.model(), proxy);
            QCOMPARE(proxy->parent(), &view);
            QCOMPARE(headerTexts(proxy), QStringList{QStringLiteral("Account")});
            QCOMPARE(proxy->getVisibleColumns(), QSet<Column>{Column::Account});

            QSignalSpy variants(&view, &ZorvekAccountTreeView::selectByVariant);
            HostColumns host(&view);
            const std::unique_ptr<QMenu> menu(proxy->createColumnsMenu());
            // Actions are named after the column's number, so "7" finds Total Value, as the
            // signal's first value confirms below.
            QAction *const total = menu->findChild<QAction *>(QStringLiteral("7"));
            QVERIFY(total && !total->isChecked());
            // A real click toggles the action before the choice is handled. Here nobody clicks, so
            // the checked state is set by hand first.
            total->setChecked(true);
            proxy->applyColumnsMenuChoice(total);

            QCOMPARE(headerTexts(proxy), (QStringList{QStringLiteral("Account"), QStringLiteral("Total Value")}));
            QCOMPARE(variants.count(), 1);
            // The first index picks the emission and the second its argument; the argument is
            // itself a list holding the column and the new state.
            const QList<QVariant> toggled = variants.at(0).at(0).value<QList<QVariant>>();
            QCOMPARE(toggled.size(), 2);
            QCOMPARE(toggled.at(0).value<Column>(), Column::TotalValue);
            QCOMPARE(toggled.at(1).toBool(), true);
            QCOMPARE(variants.at(0).at(1).value<Intent>(), Intent::ToggleColumn);
            // A width the view would hardly choose itself, so finding it again in the next view
            // shows that the header state was restored.
            view.header()->resizeSection(0, 321);
        }

        // On disk, not only in the shared configuration object.
        KConfig disk(KSharedConfig::openConfig()->name());
        const KConfigGroup saved = disk.group("KAccountsView");
        const QList<int> written = saved.readEntry("ColumnsSelection", QList<int>());
        // Compared as a set because the order of the numbers does not matter. The size check that
        // follows catches a number written twice, which the set would hide.
        QCOMPARE(QSet<int>(written.cbegin(), written.cend()), (QSet<int>{0, 7}));
        QCOMPARE(written.size(), 2);
        QVERIFY(!saved.readEntry("HeaderState", QByteArray()).isEmpty());

        ZorvekAccountTreeView next;
        AccountsViewProxyModel *const proxy = next.init(View::Accounts);
        QCOMPARE(headerTexts(proxy), (QStringList{QStringLiteral("Account"), QStringLiteral("Total Value")}));
        QCOMPARE(next.header()->sectionSize(0), 321);
        // The models are shared by the tests and cleanup() does not reset their columns, so the
        // column shown here is switched off again.
        Models::instance()->accountsModel()->setColumnVisibility(Column::TotalValue, false);
        Models::instance()->institutionsModel()->setColumnVisibility(Column::TotalValue, false);
    }

    void views_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<bool>("institutions");
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QStringList>("topRows");

        // Sorted; the equity group has no account to show.
        const QStringList accounts{QStringLiteral("Asset"), QStringLiteral("Liability")};
        // Alphabetical, because views() sorts the rows before it compares them. As displayed,
        // Income comes before Expense, which freshViewSortsAscending() checks.
        const QStringList categories{QStringLiteral("Expense"), QStringLiteral("Income")};
        QTest::newRow("institutions") << View::Institutions << "KInstitutionsView" << true << false
                                      << QStringList{QStringLiteral("Accounts with no institution assigned"), QStringLiteral("Bank")};
        QTest::newRow("accounts") << View::Accounts << "KAccountsView" << false << false << accounts;
        QTest::newRow("categories") << View::Categories << "KCategoriesView" << false << false << categories;
        QTest::newRow("budget") << View::Budget << "KBudgetsView" << false << true << categories;
        // A value beyond the four views above: it is still expected to get a plain proxy on the
        // accounts model, but no account group passes the filter.
        QTest::newRow("another view") << static_cast<View>(3) << QString() << false << false << QStringList();
    }

    // Each view reads and writes its own group and shows its own source
    // model and account groups; both shared models carry its columns.
    void views()
    {
        QFETCH(View, view);
        QFETCH(QString, groupName);
        QFETCH(bool, institutions);
        QFETCH(bool, budget);
        QFETCH(QStringList, topRows);

        // The saved selection names Number alone, yet the header is expected to start with
        // Account: that column is shown whatever the configuration says.
        group(groupName).writeEntry("ColumnsSelection", QList<int>{static_cast<int>(Column::Number)});
        AccountsModel *const accountsModel = Models::instance()->accountsModel();
        AccountsModel *const institutionsModel = Models::instance()->institutionsModel();
        {
            ZorvekAccountTreeView tree;
            AccountsViewProxyModel *const proxy = tree.init(view);
            // Watches the proxy until the end of the block and turns a breach of the item model
            // rules into a test failure.
            QAbstractItemModelTester tester(proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The cast gives the expected value the type that sourceModel() returns, which
            // QCOMPARE needs on both sides.
            QCOMPARE(proxy->sourceModel(), institutions ? static_cast<QAbstractItemModel *>(institutionsModel) : accountsModel);
            QCOMPARE(qobject_cast<BudgetViewProxyModel *>(proxy) != nullptr, budget);
            // This test is about which groups pass the filter and not about their order, hence the
            // sorting.
            QStringList rows = ModelTest::childTexts(proxy);
            rows.sort();
            QCOMPARE(rows, topRows);
            QCOMPARE(headerTexts(proxy), (QStringList{QStringLiteral("Account"), QStringLiteral("Number")}));
            QVERIFY(accountsModel->getColumns()->contains(Column::Number));
            QVERIFY(institutionsModel->getColumns()->contains(Column::Number));
            // For the plain proxies -1 makes the text filter look at every column. The budget
            // proxy is left out of this check.
            if (!budget) {
                QCOMPARE(proxy->filterKeyColumn(), -1);
            }
            // The plain proxy's settings but recursive filtering, and the
            // budget's case-insensitive filter.
            QVERIFY(proxy->isRecursiveFilteringEnabled());
            QVERIFY(proxy->dynamicSortFilter());
            QVERIFY(!proxy->isSortLocaleAware());
            QCOMPARE(proxy->filterCaseSensitivity(), budget ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        // Read after the block, when the view's destructor has stored its header.
        QVERIFY(!group(groupName).readEntry("HeaderState", QByteArray()).isEmpty());
        accountsModel->setColumnVisibility(Column::Number, false);
        institutionsModel->setColumnVisibility(Column::Number, false);
    }

    void unsetViewWritesNothing_data()
    {
        QTest::addColumn<bool>("initNone");
        QTest::newRow("never set up") << false;
        QTest::newRow("set up as none") << true;
    }

    void unsetViewWritesNothing()
    {
        QFETCH(bool, initNone);
        {
            // The view has to be destroyed before the groups are counted, since writing would
            // happen at that moment.
            ZorvekAccountTreeView view;
            if (initNone) {
                view.init(View::None);
            }
        }
        // The first check looks at the shared object and the second at the file, so a group left
        // unsynced or one written past the shared object would both be found. It relies on
        // cleanup() having removed earlier groups.
        QCOMPARE(KSharedConfig::openConfig()->groupList(), QStringList());
        QCOMPARE(KConfig(KSharedConfig::openConfig()->name()).groupList(), QStringList());
    }

    // Numbers in the file that name no column are not shown, and no model is
    // asked to carry them.
    void unknownColumnNumbersAreIgnored()
    {
        // Written as strings so that "abc" can stand among the numbers. 42 and -3 are outside the
        // known columns; 7 and 9 are valid, which with Account leaves three columns.
        group(QStringLiteral("KAccountsView"))
            .writeEntry("ColumnsSelection",
                        QStringList{QStringLiteral("42"), QStringLiteral("-3"), QStringLiteral("7"), QStringLiteral("abc"), QStringLiteral("9")});
        ZorvekAccountTreeView view;
        AccountsViewProxyModel *const proxy = view.init(View::Accounts);

        QCOMPARE(proxy->getVisibleColumns(), (QSet<Column>{Column::Account, Column::TotalValue, Column::SortCode}));
        QCOMPARE(headerTexts(proxy), (QStringList{QStringLiteral("Account"), QStringLiteral("Total Value"), QStringLiteral("Sort Code")}));
        // The casts give the two entries one pointer type, without which the braced list has no
        // type for the loop.
        for (AccountsModel *model :
             {static_cast<AccountsModel *>(Models::instance()->accountsModel()), static_cast<AccountsModel *>(Models::instance()->institutionsModel())}) {
            for (const Column column : *model->getColumns()) {
                // Goes through what the models carry, since a bad number could reach them even if
                // the proxy hid the column.
                QVERIFY(static_cast<int>(column) >= 0 && static_cast<int>(column) <= 9);
            }
        }
    }

    void favouritesItemNeverShown_data()
    {
        // The filtered rows use the name of a favourite, so the item would have a matching child
        // and recursive filtering could bring it back.
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("filter");
        QTest::newRow("accounts") << View::Accounts << QString();
        QTest::newRow("categories") << View::Categories << QString();
        QTest::newRow("accounts, filtered") << View::Accounts << QStringLiteral("Giro");
        QTest::newRow("categories, filtered") << View::Categories << QStringLiteral("Food");
    }

    // The favourite accounts stay in their groups.
    void favouritesItemNeverShown()
    {
        QFETCH(View, view);
        QFETCH(QString, filter);

        ZorvekAccountTreeView tree;
        AccountsViewProxyModel *const proxy = tree.init(view);
        proxy->setFilterFixedString(filter);

        // Searches the whole tree below the first row's level; -1 asks for all hits, so one at any
        // depth would be found.
        const QModelIndexList favourites =
            proxy->match(proxy->index(0, 0), role(Role::Id), AccountsModel::favoritesAccountId, -1, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(favourites.isEmpty());
        const QString favourite = view == View::Accounts ? m_giro : m_food;
        const QModelIndexList shown = proxy->match(proxy->index(0, 0), role(Role::Id), favourite, -1, Qt::MatchExactly | Qt::MatchRecursive);
        // Exactly one hit: the favourite is neither lost nor listed a second time, and the checks
        // below place it directly under its own group.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().parent().isValid());
        QCOMPARE(shown.first().parent().data(role(Role::Id)).toString(),
                 view == View::Accounts ? m_books->engine()->asset().id() : m_books->engine()->expense().id());
    }

    // A double click or Return opens the object of the cell under it; only
    // the first column carries the object, and the row neither expands nor
    // collapses.
    void openObject_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("opens");

        // A mouse row leaves the key at 0, as it is not read. Column 1 is the Type column that the
        // test puts into the configuration.
        QTest::newRow("double click") << true << 0 << 0 << true;
        QTest::newRow("double click, second column") << true << 0 << 1 << false;
        QTest::newRow("Return") << false << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("Enter") << false << int(Qt::Key_Enter) << 0 << true;
        QTest::newRow("Return, second column") << false << int(Qt::Key_Return) << 1 << false;
    }

    void openObject()
    {
        QFETCH(bool, doubleClick);
        QFETCH(int, key);
        QFETCH(int, column);
        QFETCH(bool, opens);

        // Without a second column the rows that act on column 1 would have no cell to hit.
        group(QStringLiteral("KAccountsView")).writeEntry("ColumnsSelection", QList<int>{static_cast<int>(Column::Type)});
        ZorvekAccountTreeView view;
        AccountsViewProxyModel *const proxy = view.init(View::Accounts);
        view.resize(600, 400);
        view.show();
        // The cell positions used for the mouse are dependable only once the window is exposed and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Giro lies below a group and has no place on screen while that group is collapsed.
        view.expandAll();
        const QModelIndex giro = Models::indexById(proxy, role(Role::Id), m_giro);
        const QModelIndex assets = giro.parent();
        QVERIFY(giro.isValid());
        const QModelIndex cell = giro.sibling(giro.row(), column);
        ObjectLog log(&view);

        if (doubleClick) {
            const QPoint centre = view.visualRect(cell).center();
            // The first click makes the cell current and so logs a selection. Clearing the log
            // afterwards leaves just what the double click adds.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            log.entries.clear();
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        } else {
            view.setCurrentIndex(cell);
            log.entries.clear();
            QTest::keyClick(&view, Qt::Key(key));
        }

        QCOMPARE(view.currentIndex(), cell);
        // Intent 3 is the one logged for opening. For the second column the list must stay empty,
        // although the row is the same.
        QCOMPARE(log.entries, opens ? QStringList{QStringLiteral("account %1 3").arg(m_giro)} : QStringList());
        // A tree view by default toggles a parent on double click and may do so on a key, so the
        // group's state is checked as well.
        QVERIFY(view.isExpanded(assets));

        // A double click on a parent row opens it and keeps it expanded.
        if (doubleClick && column == 0) {
            // Giro has no children and could not collapse anyway. The group above it can, which
            // makes it the row where Qt's default would show.
            const QPoint centre = view.visualRect(assets).center();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            log.entries.clear();
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
            // The group is an account itself and opens under its own id.
            QCOMPARE(log.entries, QStringList{QStringLiteral("account %1 3").arg(m_books->engine()->asset().id())});
            QVERIFY(view.isExpanded(assets));
        }
    }

    void otherKeysMove()
    {
        ZorvekAccountTreeView view;
        AccountsViewProxyModel *const proxy = view.init(View::Accounts);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.expandAll();
        view.setCurrentIndex(proxy->index(0, 0));
        // With the tree expanded, the row below the first group is its first child, so the key has
        // to follow the displayed rows and not jump to the next group.
        const QModelIndex below = view.indexBelow(proxy->index(0, 0));
        QVERIFY(below.isValid());
        // Return and Enter are handled by the view; this shows that another key still reaches the
        // tree view's own navigation.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.currentIndex(), below);
    }

    // A right click anywhere in a row asks for the context menu of the row's
    // object: first as a plain selection, then with the context-menu intent.
    void contextMenu_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("offered");

        // The first two rows differ in the column alone: unlike opening, the context menu is
        // offered from a cell that does not carry the object.
        QTest::newRow("account, first column") << View::Accounts << "account" << 0 << true;
        QTest::newRow("account, second column") << View::Accounts << "account" << 1 << true;
        QTest::newRow("institution") << View::Institutions << "institution" << 1 << true;
        // The kind "top" matches neither named branch in the test, so the first row of the budget
        // view is used.
        QTest::newRow("budget top row") << View::Budget << "top" << 0 << false;
    }

    void contextMenu()
    {
        QFETCH(View, view);
        QFETCH(QString, kind);
        QFETCH(int, column);
        QFETCH(bool, offered);

        group(QStringLiteral("KAccountsView")).writeEntry("ColumnsSelection", QList<int>{static_cast<int>(Column::Type)});
        // Both groups get the second column, as the data use column 1 in the accounts view and in
        // the institutions view. The budget row uses column 0 and needs none.
        group(QStringLiteral("KInstitutionsView")).writeEntry("ColumnsSelection", QList<int>{static_cast<int>(Column::Type)});
        ZorvekAccountTreeView tree;
        AccountsViewProxyModel *const proxy = tree.init(view);
        tree.resize(600, 400);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.expandAll();

        QModelIndex row;
        QString id;
        if (kind == QLatin1String("account")) {
            row = Models::indexById(proxy, role(Role::Id), m_giro);
            id = m_giro;
        } else if (kind == QLatin1String("institution")) {
            row = Models::indexById(proxy, role(Role::Id), m_bank);
            id = m_bank;
        } else {
            row = proxy->index(0, 0);
            // The id goes into a list that is not compared for this row, because no menu is
            // offered and the log must be empty.
            id = m_books->engine()->income().id();
        }
        QVERIFY(row.isValid());
        const QPoint centre = tree.visualRect(row.sibling(row.row(), column)).center();
        ObjectLog log(&tree);
        // Press and release come first, as with a real right click, and make the row current.
        // Their entries are dropped so that the log starts with the context menu event.
        QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, centre);
        QTest::mouseRelease(tree.viewport(), Qt::RightButton, Qt::NoModifier, centre);
        log.entries.clear();
        // Sent to the viewport, which shows the rows, with the point given both in the viewport's
        // coordinates and on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, tree.viewport()->mapToGlobal(centre));
        QApplication::sendEvent(tree.viewport(), &event);

        // Two entries in this order: intent 0 is the plain selection and 2 asks for the menu. A
        // receiver therefore knows the object before the menu opens.
        const QStringList expected{QStringLiteral("%1 %2 0").arg(kind, id), QStringLiteral("%1 %2 2").arg(kind, id)};
        QCOMPARE(log.entries, offered ? expected : QStringList());
    }

    void contextMenuWithoutCurrentRow()
    {
        ZorvekAccountTreeView view;
        view.init(View::Accounts);
        ObjectLog log(&view);
        // The signal is raised directly, because a mouse event would make a row current and miss
        // the case this test is about.
        view.customContextMenuRequested(QPoint());
        QCOMPARE(log.entries, QStringList());
    }

    void selection()
    {
        ZorvekAccountTreeView view;
        // The institutions view is used since it shows both kinds of object in one tree.
        AccountsViewProxyModel *const proxy = view.init(View::Institutions);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.expandAll();
        ObjectLog log(&view);

        view.setCurrentIndex(Models::indexById(proxy, role(Role::Id), m_giro));
        view.setCurrentIndex(Models::indexById(proxy, role(Role::Id), m_bank));
        // Clearing reports an empty account and an empty institution, so that a receiver can drop
        // whichever it holds. Both have no id, hence the two spaces in the last two expected
        // entries.
        view.clearSelection();
        QCOMPARE(log.entries,
                 (QStringList{QStringLiteral("account %1 0").arg(m_giro),
                              QStringLiteral("institution %1 0").arg(m_bank),
                              QStringLiteral("account  0"),
                              QStringLiteral("institution  0")}));
    }

    // The header's menu: closed without a choice nothing changes; the
    // first entry chosen shows the type column.
    void columnsMenuShown()
    {
        ZorvekAccountTreeView view;
        AccountsViewProxyModel *const proxy = view.init(View::Accounts);
        QSignalSpy toggled(proxy, &AccountsViewProxyModel::columnToggled);
        QSignalSpy variants(&view, &ZorvekAccountTreeView::selectByVariant);
        QStringList entries;
        const auto answer = [&entries](const QList<int> &keys) {
            // The menu blocks the code that opens it, so the keys are queued beforehand and
            // delivered by the menu's own event loop. For this reason answer() must be called
            // before the signal is emitted. The keys are copied, while entries is a reference to
            // the list that outlives the timer.
            QTimer::singleShot(0, qApp, [keys, &entries] {
                auto *const menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                // A failure here leaves the lambda and not the test function; the comparison of
                // the entries then fails too.
                QVERIFY(menu);
                entries.clear();
                entries.append(menu->title());
                for (const QAction *action : menu->actions()) {
                    // The name is the column's number and the text its title, so one comparison
                    // checks that they belong together.
                    entries.append(action->objectName() + QLatin1Char(' ') + action->text());
                }
                for (const int key : keys) {
                    QTest::keyClick(menu, Qt::Key(key));
                }
            });
        };

        answer({Qt::Key_Escape});
        // Returns once the menu has closed, which lets the checks follow directly.
        Q_EMIT view.header()->customContextMenuRequested(QPoint());
        QCOMPARE(toggled.count(), 0);
        QCOMPARE(headerTexts(proxy), QStringList{QStringLiteral("Account")});
        // The list starts at 1: column 0, Account, is not offered, so the user cannot hide it.
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("Displayed columns"),
                              QStringLiteral("1 Type"),
                              QStringLiteral("2 Tax"),
                              QStringLiteral("3 VAT"),
                              QStringLiteral("4 CC"),
                              QStringLiteral("5 Total Balance"),
                              QStringLiteral("6 Posted Value"),
                              QStringLiteral("7 Total Value"),
                              QStringLiteral("8 Number"),
                              QStringLiteral("9 Sort Code")}));

        // Shown and hidden again; the view does not change the models.
        answer({Qt::Key_Down, Qt::Key_Return});
        // Down moves to the first entry and Return takes it, which is Type.
        Q_EMIT view.header()->customContextMenuRequested(QPoint());
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(variants.count(), 1);
        // No HostColumns is connected here, so whether the model carries Type depends on earlier
        // tests, some of which leave it switched on. The header has two columns in that case and
        // one otherwise.
        const bool modelCarriesType = Models::instance()->accountsModel()->getColumns()->contains(Column::Type);
        QCOMPARE(headerTexts(proxy).size(), modelCarriesType ? 2 : 1);
        // Holds in either case, as the proxy keeps its own set of visible columns apart from what
        // the model carries.
        QVERIFY(proxy->getVisibleColumns().contains(Column::Type));

        answer({Qt::Key_Down, Qt::Key_Return});
        Q_EMIT view.header()->customContextMenuRequested(QPoint());
        QCOMPARE(toggled.count(), 2);
        // The second argument of columnToggled is the new state. The same entry now hides the
        // column it showed before.
        QCOMPARE(toggled.at(1).at(1).toBool(), false);
        QCOMPARE(proxy->getVisibleColumns(), QSet<Column>{Column::Account});
    }

    // A monthly amount counts twelve times; amounts in another currency
    // are converted for the totals and shown as they are in the balance
    // column.
    void budgetAmounts()
    {
        // With Account always first, these two land in columns 1 and 2, which balanceColumn and
        // totalColumn count on.
        group(QStringLiteral("KBudgetsView"))
            .writeEntry("ColumnsSelection", QList<int>{static_cast<int>(Column::TotalBalance), static_cast<int>(Column::TotalValue)});
        ZorvekAccountTreeView view;
        auto *const proxy = qobject_cast<BudgetViewProxyModel *>(view.init(View::Budget));
        QVERIFY(proxy);
        QAbstractItemModelTester tester(proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Food gives 12 x 100 = 1200 EUR. Travel is yearly and counts once, 50 USD at a rate of 2,
        // which is 100 EUR.
        proxy->setBudget(budget({{m_food, Level::Monthly, money(100), false}, {m_travel, Level::Yearly, money(50), false}}));

        const CorvaniSecurity eur = m_books->engine()->baseCurrency();
        const CorvaniSecurity usd = m_books->engine()->currency(QStringLiteral("USD"));
        const QModelIndex food = Models::indexById(proxy, role(Role::Id), m_food);
        const QModelIndex travel = Models::indexById(proxy, role(Role::Id), m_travel);
        const QModelIndex expenses = food.parent();
        const int balanceColumn = 1;
        const int totalColumn = 2;
        QCOMPARE(headerTexts(proxy), (QStringList{QStringLiteral("Account"), QStringLiteral("Total Balance"), QStringLiteral("Total Value")}));

        // The displayed text and the role are checked separately, since one is formatted and the
        // other is a bare amount in the base currency.
        QCOMPARE(food.sibling(food.row(), totalColumn).data().toString(), CorvaniUtils::formatMoney(money(1200), eur, true));
        QCOMPARE(food.data(role(Role::TotalValue)).value<CorvaniMoney>(), money(1200));
        QCOMPARE(food.data(role(Role::Value)).value<CorvaniMoney>(), money(1200));
        // Food is kept in the base currency, so there is no foreign amount to show and the balance
        // stays invalid instead of repeating the total.
        QVERIFY(!food.sibling(food.row(), balanceColumn).data().isValid());
        QVERIFY(!food.data(role(Role::Balance)).isValid());

        // The balance column shows the 50 as budgeted, in USD, while the value role two lines
        // below gives the converted 100.
        QCOMPARE(travel.sibling(travel.row(), balanceColumn).data().toString(), CorvaniUtils::formatMoney(money(50), usd, true));
        QCOMPARE(travel.data(role(Role::Balance)).value<CorvaniMoney>(), money(50));
        QCOMPARE(travel.data(role(Role::Value)).value<CorvaniMoney>(), money(100));
        // The group's total is the sum of converted amounts: 1200 + 100 = 1300.
        QCOMPARE(expenses.data(role(Role::TotalValue)).value<CorvaniMoney>(), money(1300));
        QCOMPARE(expenses.sibling(expenses.row(), totalColumn).data().toString(), CorvaniUtils::formatMoney(money(1300), eur, true));
        // Other roles pass through.
        QCOMPARE(food.data().toString(), QStringLiteral("Food"));

        // A new rate reaches the totals through the model's notices.
        HostWiring wiring;
        wiring.wire(Models::instance());
        // At a rate of 3 the 50 USD become 150, and the group's total 1200 + 150 = 1350. The
        // budget is not set again, so the proxy has to recalculate by itself.
        m_books->setPrice(QStringLiteral("USD"), QStringLiteral("EUR"), money(3), QDate(2001, 1, 1));
        QCOMPARE(travel.data(role(Role::Value)).value<CorvaniMoney>(), money(150));
        QCOMPARE(expenses.data(role(Role::TotalValue)).value<CorvaniMoney>(), money(1350));
        wiring.unwire();

        // Without storage nothing at all.
        CorvaniFile::instance()->detachStorage();
        // The index was obtained while storage was attached; asking it for data afterwards has to
        // give an invalid value.
        QVERIFY(!food.data().isValid());
        QVERIFY(!food.data(role(Role::TotalValue)).isValid());
        // Nothing is compared: the call just has to return while there is no storage.
        proxy->checkBalance();
        // Attached again before the view is destroyed and cleanup() closes the file.
        CorvaniFile::instance()->attachStorage(m_books->storage());
    }

    // Top rows cannot be selected; below a category budgeted with its
    // sub-accounts the rows are disabled.
    void budgetFlags()
    {
        ZorvekAccountTreeView view;
        auto *const proxy = qobject_cast<BudgetViewProxyModel *>(view.init(View::Budget));
        // The last value in the entry includes the sub-accounts, so Food's budget also covers
        // Restaurant.
        proxy->setBudget(budget({{m_food, Level::Monthly, money(100), true}}));
        const QModelIndex food = Models::indexById(proxy, role(Role::Id), m_food);
        const QModelIndex restaurant = Models::indexById(proxy, role(Role::Id), m_restaurant);
        const QModelIndex rent = Models::indexById(proxy, role(Role::Id), m_rent);

        QVERIFY(!(proxy->flags(food.parent()) & Qt::ItemIsSelectable));
        // The group is barred from selection but remains enabled, unlike the sub-category below.
        QVERIFY(proxy->flags(food.parent()) & Qt::ItemIsEnabled);
        QVERIFY(proxy->flags(food) & Qt::ItemIsEnabled);
        QVERIFY(proxy->flags(food) & Qt::ItemIsSelectable);
        // Its amount is already part of Food's budget. Rent lies outside Food and stays enabled,
        // which shows that the rule is limited to the branch.
        QVERIFY(!(proxy->flags(restaurant) & Qt::ItemIsEnabled));
        QVERIFY(proxy->flags(rent) & Qt::ItemIsEnabled);
    }

    void budgetHideUnused_data()
    {
        QTest::addColumn<QStringList>("budgeted");
        QTest::addColumn<QStringList>("expenses");

        QTest::newRow("nothing budgeted") << QStringList() << QStringList();
        QTest::newRow("sub-category budgeted") << QStringList{QStringLiteral("Restaurant")}
                                               << QStringList{QStringLiteral("Food"), QStringLiteral("Food/Restaurant")};
        // A budgeted parent does not bring its child along: Restaurant has no budget of its own
        // here and stays hidden, while the row above shows that a child does bring its parent.
        QTest::newRow("category budgeted") << QStringList{QStringLiteral("Food")} << QStringList{QStringLiteral("Food")};
        QTest::newRow("two") << QStringList{QStringLiteral("Rent"), QStringLiteral("Travel")} << QStringList{QStringLiteral("Rent"), QStringLiteral("Travel")};
    }

    // With unused categories hidden, a category without budget shows only
    // for a shown sub-category; a budgeted one shows although nothing was
    // booked on it.
    void budgetHideUnused()
    {
        QFETCH(QStringList, budgeted);
        QFETCH(QStringList, expenses);

        // Data rows are built before init() creates the accounts of a run, so they hold names, and
        // the ids are looked up here.
        const QHash<QString, QString> ids{{QStringLiteral("Food"), m_food},
                                          {QStringLiteral("Restaurant"), m_restaurant},
                                          {QStringLiteral("Rent"), m_rent},
                                          {QStringLiteral("Travel"), m_travel}};
        QList<Entry> entries;
        for (const QString &name : qAsConst(budgeted)) {
            // Sub-accounts are not included, otherwise a budget on Food could be taken to cover
            // Restaurant as well.
            entries.append({ids.value(name), Level::Yearly, money(10), false});
        }
        ZorvekAccountTreeView view;
        auto *const proxy = qobject_cast<BudgetViewProxyModel *>(view.init(View::Budget));
        QAbstractItemModelTester tester(proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy->setHideUnusedIncomeExpenseAccounts(true);
        proxy->setBudget(budget(entries));

        QStringList shown;
        // Looks at the top level alone and stops at the first hit. With nothing budgeted the
        // Expense group may itself be hidden, and the list of names then stays empty.
        const QModelIndexList expenseTop = proxy->match(proxy->index(0, 0), role(Role::Id), m_books->engine()->expense().id(), 1, Qt::MatchExactly);
        if (!expenseTop.isEmpty()) {
            collect(proxy, expenseTop.first(), QString(), shown);
        }
        shown.sort();
        QCOMPARE(shown, expenses);
    }

    void budgetBalance_data()
    {
        QTest::addColumn<QList<int>>("incomes");
        QTest::addColumn<QList<int>>("expenses");
        QTest::addColumn<QList<int>>("announced");

        // Yearly amounts of Salary and Rent for each budget in turn.
        QTest::newRow("equal totals from zero") << QList<int>{100} << QList<int>{100} << QList<int>();
        // 300 - 100 = 200 and then 100 - 100 = 0: a return to zero is a change and is announced,
        // whereas zero at the very start is not.
        QTest::newRow("profit, then equal") << QList<int>{300, 100} << QList<int>{100, 100} << QList<int>{200, 0};
        // 300 - 100 and 400 - 200 both give 200, so the second budget changes the amounts but not
        // the balance and stays silent.
        QTest::newRow("same balance twice") << QList<int>{300, 400} << QList<int>{100, 200} << QList<int>{200};
        // Expenses count against income: 0 - 50 = -50.
        QTest::newRow("loss") << QList<int>{0} << QList<int>{50} << QList<int>{-50};
    }

    void budgetBalance()
    {
        QFETCH(QList<int>, incomes);
        QFETCH(QList<int>, expenses);
        QFETCH(QList<int>, announced);

        ZorvekAccountTreeView view;
        auto *const proxy = qobject_cast<BudgetViewProxyModel *>(view.init(View::Budget));
        // Connected after init(), so what is counted comes from the budgets set below.
        QSignalSpy balances(proxy, &BudgetViewProxyModel::balanceChanged);
        for (int i = 0; i < incomes.size(); ++i) {
            // The same proxy takes the budgets one after another, because a signal depends on the
            // balance before it.
            proxy->setBudget(budget({{m_salary, Level::Yearly, money(incomes.at(i)), false}, {m_rent, Level::Yearly, money(expenses.at(i)), false}}));
        }
        QList<int> seen;
        for (const QList<QVariant> &signal : qAsConst(balances)) {
            // The amounts in the data are whole numbers, so the cast to int loses nothing.
            seen.append(static_cast<int>(signal.at(0).value<CorvaniMoney>().toDouble()));
        }
        QCOMPARE(seen, announced);
    }

    // A view without saved state lists ascending: the groups in their
    // display order, the accounts by name. The rows are read as shown, not
    // sorted here.
    void freshViewSortsAscending_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<QStringList>("topRows");
        QTest::addColumn<int>("parentRow");
        QTest::addColumn<QStringList>("children");

        QTest::newRow("accounts") << View::Accounts << QStringList{QStringLiteral("Asset"), QStringLiteral("Liability")} << 0
                                  << QStringList{QStringLiteral("Giro"), QStringLiteral("Savings")};
        // Row 1 is Expense, whose direct children are listed. Restaurant is missing because it
        // lies one level deeper, below Food.
        QTest::newRow("categories") << View::Categories << QStringList{QStringLiteral("Income"), QStringLiteral("Expense")} << 1
                                    << QStringList{QStringLiteral("Food"), QStringLiteral("Rent"), QStringLiteral("Travel")};
        QTest::newRow("institutions") << View::Institutions << QStringList{QStringLiteral("Accounts with no institution assigned"), QStringLiteral("Bank")} << 0
                                      << QStringList{QStringLiteral("Savings")};
    }

    void freshViewSortsAscending()
    {
        QFETCH(View, view);
        QFETCH(QStringList, topRows);
        QFETCH(int, parentRow);
        QFETCH(QStringList, children);

        ZorvekAccountTreeView tree;
        AccountsViewProxyModel *const proxy = tree.init(view);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // The indicator and the rows are checked separately, as a header can show an order that
        // the proxy has not applied.
        QCOMPARE(tree.header()->sortIndicatorSection(), 0);
        QCOMPARE(tree.header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(ModelTest::childTexts(proxy), topRows);
        QCOMPARE(ModelTest::childTexts(proxy, proxy->index(parentRow, 0)), children);
    }

    // The user's order is stored with the header and comes back as it was.
    void savedOrderIsKept()
    {
        {
            // Closed at the end of the block, so the descending order is stored before the next
            // view reads it.
            ZorvekAccountTreeView first;
            first.init(View::Categories);
            first.sortByColumn(0, Qt::DescendingOrder);
        }
        ZorvekAccountTreeView next;
        AccountsViewProxyModel *const proxy = next.init(View::Categories);
        QCOMPARE(next.header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The reverse of a fresh categories view, so the stored order reached the rows and not
        // just the indicator.
        QCOMPARE(ModelTest::childTexts(proxy), (QStringList{QStringLiteral("Expense"), QStringLiteral("Income")}));
    }

    // A view without saved state is as wide as its contents in every shown
    // column, names behind their indentation and totals included, also for
    // rows that are collapsed at first and for a model loaded after the view
    // was set up; a saved width stays.
    void freshViewFitsColumns_data()
    {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("loadAfterSetUp");

        QTest::newRow("categories") << View::Categories << false;
        QTest::newRow("categories, loaded after set-up") << View::Categories << true;
        QTest::newRow("accounts") << View::Accounts << false;
        QTest::newRow("budget, loaded after set-up") << View::Budget << true;
    }

    void freshViewFitsColumns()
    {
        QFETCH(View, view);
        QFETCH(bool, loadAfterSetUp);

        // Sits below Food and Restaurant, and the next account goes one level deeper still, so
        // that the width must allow for both a long name and its indentation.
        const QString deep = m_books->add(QStringLiteral("Insurance premiums and pension contributions"), Type::Expense, m_restaurant);
        m_books->add(QStringLiteral("Long-term care insurance for the household"), Type::Expense, deep);
        m_books->add(QStringLiteral("Fixed-rate savings certificate with a long name"), Type::Savings);
        const QList<int> shown{static_cast<int>(Column::Type), static_cast<int>(Column::TotalBalance), static_cast<int>(Column::TotalValue)};
        group(QStringLiteral("KAccountsView")).writeEntry("ColumnsSelection", shown);
        group(QStringLiteral("KCategoriesView")).writeEntry("ColumnsSelection", shown);
        group(QStringLiteral("KBudgetsView")).writeEntry("ColumnsSelection", shown);
        // init() loaded the models before these accounts existed. They are closed here and opened
        // again either now or, for the rows loaded later, once the view is set up.
        Models::instance()->fileClosed();
        if (!loadAfterSetUp) {
            Models::instance()->fileOpened();
        }

        int savedWidth = 0;
        {
            MeasuredTreeView tree;
            AccountsViewProxyModel *const proxy = tree.init(view);
            if (loadAfterSetUp) {
                // Makes sure that the view really starts without rows; otherwise the late loading
                // would test nothing new.
                QCOMPARE(proxy->rowCount(), 0);
                Models::instance()->fileOpened();
            }
            // Account and the three columns from the configuration.
            QCOMPARE(proxy->columnCount(), 4);
            tree.resize(1400, 700);
            tree.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tree));
            // Expanded after the view has chosen its widths, because Qt measures the rows that are
            // laid out and would leave collapsed ones out of the size hint below.
            tree.expandAll();
            for (int column = 0; column < proxy->columnCount(); ++column) {
                // The wider of the cells and the title, as a short column such as Type may be
                // governed by either.
                const int contents = qMax(tree.sizeHintForColumn(column), tree.header()->sectionSizeHint(column));
                QVERIFY2(tree.columnWidth(column) >= contents,
                         qPrintable(QStringLiteral("column %1: %2 < %3").arg(column).arg(tree.columnWidth(column)).arg(contents)));
            }
            // Wider than the default width of a section.
            QVERIFY(tree.columnWidth(0) > tree.header()->defaultSectionSize());
            // Differs from the fitted width on purpose: if the next view measured its contents
            // again, it would not arrive at this number.
            savedWidth = tree.columnWidth(0) + 17;
            tree.header()->resizeSection(0, savedWidth);
        }
        ZorvekAccountTreeView next;
        next.init(view);
        QCOMPARE(next.columnWidth(0), savedWidth);
        // Takes the three columns out of both models again for the tests that follow.
        for (AccountsModel *model : {Models::instance()->accountsModel(), static_cast<AccountsModel *>(Models::instance()->institutionsModel())}) {
            for (const int column : shown) {
                model->setColumnVisibility(static_cast<Column>(column), false);
            }
        }
    }

private:
    using Level = eCorvani::Budget::Level;
    // One budgeted category for budget(). The amount is per period of the level and in the
    // category's own currency, so 50 for Travel means USD.
    struct Entry {
        QString id;
        Level level;
        CorvaniMoney amount;
        bool subaccounts;
    };

    // Builds a budget with one period per entry, which starts with the budget itself. The level
    // decides how often the amount counts in a year.
    static CorvaniBudget budget(const QList<Entry> &entries)
    {
        CorvaniBudget result;
        result.setBudgetStart(QDate(2020, 1, 1));
        for (const Entry &entry : entries) {
            // Inside the loop this name hides the function group() that gives access to the
            // configuration.
            CorvaniBudget::AccountGroup group;
            group.setBudgetLevel(entry.level);
            group.setBudgetSubaccounts(entry.subaccounts);
            CorvaniBudget::PeriodGroup period;
            period.setStartDate(QDate(2020, 1, 1));
            period.setAmount(entry.amount);
            // The period is filed under the same date that it carries as its start.
            group.addPeriod(QDate(2020, 1, 1), period);
            result.setAccount(group, entry.id);
        }
        return result;
    }

    /// The names below @p parent, depth first, as paths below it.
    static void collect(const QAbstractItemModel *model, const QModelIndex &parent, const QString &prefix, QStringList &names)
    {
        // A row without children ends the recursion. The parent's own name is left out, so
        // starting at Expense gives "Food" and then "Food/Restaurant".
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex child = model->index(row, 0, parent);
            const QString name = prefix + child.data().toString();
            names.append(name);
            collect(model, child, name + QLatin1Char('/'), names);
        }
    }

    // Held by pointer so that init() can build new books and cleanup() can destroy them at a
    // chosen moment, after the models have closed the file.
    std::unique_ptr<ModelTest::Books> m_books;
    // The ids are handed out when init() adds the objects; tests look rows up by them because
    // names and positions can change with sorting and filtering.
    QString m_bank;
    QString m_giro;
    QString m_savings;
    QString m_salary;
    QString m_food;
    QString m_restaurant;
    QString m_rent;
    QString m_travel;
};

// Supplies main() with the QApplication that the shown windows and the popup menu need. The moc
// output is included after it because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(ZorvekAccountTreeViewTest)
#include "zorvekaccounttreeviewtest.moc"
