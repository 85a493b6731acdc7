/*
 * Checks how AccountSet fills a ZorvekAccountSelector with headings, accounts and sub-accounts,
 * and how the selector then answers questions about them. Each test runs on fresh Books, a small
 * account tree with known names, and mostly follows one path: open a Window, choose groups or
 * types in an AccountSet, load it into the selector, compare the outcome. render() turns the tree
 * into lines of text and entry() finds one item by its text, while Books::ids leads from an
 * account's name to the id that the selector reports.
 */
#include "accountset.h"
#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "icons.h"
#include "zorvekaccountselector.h"

#include "combotesthelpers.h"
#include "enginefixture.h"
#include "testicontheme.h"

#include <KLocalizedString>

#include <QPixmapCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>

using Type = eCorvani::Account::Type;
// QTest keeps the values of a data table by metatype, so addColumn() and QFETCH need this list
// type declared as one.
Q_DECLARE_METATYPE(QList<Type>)

namespace
{
/*
    Asset        Checking (favourite), Savings (closed) > Savings sub,
                 Broker (investment) > Share (stock), Loose share (a stock
                 at the top level), House (asset) > Cash box (checking)
    Liability    Visa (credit card)
    Income       Salary > Bonus
    Expense      Auto > Fuel, Car; Food (favourite)
    Equity       Opening
*/
struct Books : EngineFixture {
    // Parents are added before their children, because a child's line reads the parent's id from
    // ids.
    Books()
    {
        setBaseCurrency(QStringLiteral("EUR"));
        ids[QStringLiteral("Checking")] = addAccount(QStringLiteral("Checking"), Type::Checking);
        ids[QStringLiteral("Savings")] = addAccount(QStringLiteral("Savings"), Type::Savings);
        ids[QStringLiteral("Savings sub")] = addAccount(QStringLiteral("Savings sub"), Type::Savings, ids[QStringLiteral("Savings")]);
        ids[QStringLiteral("Broker")] = addAccount(QStringLiteral("Broker"), Type::Investment);
        ids[QStringLiteral("Share")] = addAccount(QStringLiteral("Share"), Type::Stock, ids[QStringLiteral("Broker")]);
        ids[QStringLiteral("House")] = addAccount(QStringLiteral("House"), Type::Asset);
        ids[QStringLiteral("Cash box")] = addAccount(QStringLiteral("Cash box"), Type::Checking, ids[QStringLiteral("House")]);
        ids[QStringLiteral("Visa")] = addAccount(QStringLiteral("Visa"), Type::CreditCard);
        ids[QStringLiteral("Salary")] = addAccount(QStringLiteral("Salary"), Type::Income);
        ids[QStringLiteral("Bonus")] = addAccount(QStringLiteral("Bonus"), Type::Income, ids[QStringLiteral("Salary")]);
        ids[QStringLiteral("Auto")] = addAccount(QStringLiteral("Auto"), Type::Expense);
        ids[QStringLiteral("Fuel")] = addAccount(QStringLiteral("Fuel"), Type::Expense, ids[QStringLiteral("Auto")]);
        ids[QStringLiteral("Car")] = addAccount(QStringLiteral("Car"), Type::Expense, ids[QStringLiteral("Auto")]);
        ids[QStringLiteral("Food")] = addAccount(QStringLiteral("Food"), Type::Expense);
        ids[QStringLiteral("Opening")] = addAccount(QStringLiteral("Opening"), Type::Equity);
        ids[QStringLiteral("Loose share")] = addTopLevelStock(QStringLiteral("Loose share"));

        // The value has to be spelled "Yes": noFavouriteNoHeading() writes "yes" instead and the
        // account stops being a favourite.
        change(QStringLiteral("Checking"), [](CorvaniAccount &account) {
            account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
        });
        change(QStringLiteral("Food"), [](CorvaniAccount &account) {
            account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("Yes"));
        });
        // Only the parent is closed. With closed accounts hidden, the expected trees lack Savings
        // sub as well, so a hidden parent takes its open child along.
        change(QStringLiteral("Savings"), [](CorvaniAccount &account) {
            account.setClosed(true);
        });
    }

    // Edits a local account object with @p apply and hands it back to the engine within a
    // transaction. @p name must be a key of ids: operator[] on a QHash does not fail for an
    // unknown name but inserts it with an empty id.
    template<typename Change>
    void change(const QString &name, const Change &apply)
    {
        CorvaniAccount account = engine()->account(ids[name]);
        apply(account);
        CorvaniFileTransaction ft;
        engine()->modifyAccount(account);
        ft.commit();
    }

    // The engine puts stocks below investment accounts only; older data
    // sets may hold one at the top of the asset tree.
    QString addTopLevelStock(const QString &name)
    {
        CorvaniAccount stock;
        stock.setName(name);
        stock.setAccountType(Type::Stock);
        stock.setCurrencyId(QStringLiteral("EUR"));
        CorvaniAccount asset = engine()->asset();
        // Written to the storage directly, past the engine's rule on stocks, and so within a
        // transaction of the storage's own. The stock is first added by itself and then placed
        // below the asset account.
        storage()->startTransaction();
        storage()->addAccount(stock);
        storage()->addAccount(asset, stock);
        storage()->commitTransaction();
        return stock.id();
    }

    // Account name to id. A name can serve as the key because no two accounts of these books share
    // one.
    QHash<QString, QString> ids;
};

// A shown window around a selector. The selector is a child of the window, which deletes it, so
// the plain pointer is good for as long as this object lives.
struct Window {
    explicit Window(bool buttons = true)
    {
        auto *layout = new QVBoxLayout(&window);
        selector = new ZorvekAccountSelector(&window, Qt::WindowFlags(), buttons);
        layout->addWidget(selector);
        window.resize(400, 600);
        window.show();
    }
    // Finds a button by its object name, not its caption; null when the selector has none of that
    // name, as after removeButtons().
    QPushButton *button(const char *name) const
    {
        return selector->findChild<QPushButton *>(QLatin1String(name));
    }
    bool buttonShown(const char *name) const
    {
        // isVisibleTo() asks whether the button would show if the window did, so the answer does
        // not depend on the window having reached the screen. A missing button counts as not
        // shown.
        QPushButton *b = button(name);
        return b && b->isVisibleTo(&window);
    }
    QWidget window;
    ZorvekAccountSelector *selector;
};

// The tree as lines: indentation per level, " -" for an entry that cannot
// be picked, " [x]" or " [ ]" for a check box.
QStringList render(const ZorvekSelector *selector)
{
    QStringList lines;
    // The iterator has no filter and visits parents before their children, so entries that are
    // hidden or below a collapsed parent are rendered too.
    for (QTreeWidgetItemIterator it(selector->listView()); *it; ++it) {
        // The number of parents gives the level: Cash box lies below House and Asset accounts, so
        // its depth is 2 and its line starts with four spaces.
        int depth = 0;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent()) {
            ++depth;
        }
        QString line = QString(2 * depth, QLatin1Char(' ')) + (*it)->text(0);
        if (!((*it)->flags() & Qt::ItemIsSelectable)) {
            line += QStringLiteral(" -");
        }
        if ((*it)->flags() & Qt::ItemIsUserCheckable) {
            line += (*it)->checkState(0) == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        }
        lines.append(line);
    }
    return lines;
}

// The entry showing @p text after passing over @p skip earlier ones, or null. A favourite appears
// twice, first below Favorites and then below its group, so skip 1 reaches the second. The
// decrement sits behind &&, so only entries with the right text use it up.
QTreeWidgetItem *entry(const ZorvekSelector *selector, const QString &text, int skip = 0)
{
    for (QTreeWidgetItemIterator it(selector->listView()); *it; ++it) {
        if ((*it)->text(0) == text && skip-- == 0) {
            return *it;
        }
    }
    return nullptr;
}
}

class AccountSetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any test. The theme is installed first, then the icon mappings are set up
    // for its name; keysAndIcons() compares against the pictures of this theme.
    void initTestCase()
    {
        TestIconTheme::install();
        Icons::setUpMappings(TestIconTheme::name());
    }

    // QTest calls this before each test function and before each row of a data-driven one, so
    // accounts changed by one test do not reach the next.
    void init()
    {
        m_books = std::make_unique<Books>();
    }

    // The books go here and not in the next init(), whose assignment would build the new ones
    // before dropping the old. Clearing the languages undoes translatedGroupWords(), even if that
    // test stopped early.
    void cleanup()
    {
        m_books.reset();
        KLocalizedString::clearLanguages();
    }

    // The column result is what load() returns: the top-level accounts looked at plus the
    // sub-accounts added. Headings and the entries below Favorites are not part of it. Siblings
    // are expected by name, Car before Fuel although Fuel was added first, and headings in a fixed
    // order, Expense before Equity even where Equity is the group asked for.
    void load_data()
    {
        QTest::addColumn<QList<Type>>("groups");
        QTest::addColumn<QList<Type>>("types");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<bool>("hideClosed");
        QTest::addColumn<bool>("investments");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<int>("result");

        const QList<Type> none;
        // With multiple selection the entries have check boxes, all ticked after loading, and
        // there is no Favorites heading although Food is a favourite.
        QTest::newRow("categories, multi")
            << QList<Type>{Type::Income, Type::Expense} << none << true << true << false
            << strings(
                   {"Income categories -", "  Salary [x]", "    Bonus [x]", "Expense categories -", "  Auto [x]", "    Car [x]", "    Fuel [x]", "  Food [x]"})
            // Top-level accounts of both groups looked at, plus the sub-accounts added.
            << 3 + 3;
        // The 6 are Checking, Savings, Broker, House, Loose share and Visa: Savings is looked at
        // and counted although it is closed and not shown. The 1 is Cash box. Share is left out
        // while investments are not shown, but its parent Broker and the top-level stock are
        // listed.
        QTest::newRow("accounts, single") << QList<Type>{Type::Asset, Type::Liability} << none << false << true << false
                                          << strings({"Favorites -",
                                                      "  Checking",
                                                      "Asset accounts -",
                                                      "  Broker",
                                                      "  Checking",
                                                      "  House",
                                                      "    Cash box",
                                                      "  Loose share",
                                                      "Liability accounts -",
                                                      "  Visa"})
                                          << 6 + 1;
        // The same five top-level assets count as when Savings is hidden; what grows is the second
        // part, Cash box and now Savings sub.
        QTest::newRow("closed shown") << QList<Type>{Type::Asset} << none << false << false << false
                                      << strings({"Favorites -",
                                                  "  Checking",
                                                  "Asset accounts -",
                                                  "  Broker",
                                                  "  Checking",
                                                  "  House",
                                                  "    Cash box",
                                                  "  Loose share",
                                                  "  Savings",
                                                  "    Savings sub"})
                                      << 5 + 2;
        // Share now appears below Broker and joins Cash box in the second part of the sum. Savings
        // stays hidden but is among the five.
        QTest::newRow("investments shown")
            << QList<Type>{Type::Asset} << none << true << true << true
            << strings({"Asset accounts -", "  Broker [x]", "    Share [x]", "  Checking [x]", "  House [x]", "    Cash box [x]", "  Loose share [x]"})
            << 5 + 2;
        // House is shown for its checking account only.
        QTest::newRow("parent of a listed type") << none << QList<Type>{Type::Checking} << false << true << false
                                                 << strings({"Favorites -", "  Checking", "Asset accounts -", "  Checking", "  House -", "    Cash box"})
                                                 << 5 + 1;
        // Favourites of a type not in the list (Checking) are not offered.
        QTest::newRow("equity and expense")
            << QList<Type>{Type::Equity} << QList<Type>{Type::Expense} << false << true << false
            << strings({"Favorites -", "  Food", "Expense categories -", "  Auto", "    Car", "    Fuel", "  Food", "Equity accounts -", "  Opening"}) << 3 + 2;
        // Types that do not stand for a group of their own add nothing: no heading, no favourites,
        // and a result of 0.
        QTest::newRow("not groups") << QList<Type>{Type::Currency, Type::InvestmentLoan, Type::Stock} << none << false << true << false << QStringList() << 0;
    }

    void load()
    {
        QFETCH(QList<Type>, groups);
        QFETCH(QList<Type>, types);
        QFETCH(bool, multi);
        QFETCH(bool, hideClosed);
        QFETCH(bool, investments);
        QFETCH(QStringList, tree);
        QFETCH(int, result);

        Window window;
        // The mode is set before loading, as the expected tree depends on it: check boxes for
        // multiple selection, a Favorites heading for single.
        window.selector->setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
        AccountSet set;
        // Groups and single types may be combined in one set; the row "equity and expense" uses
        // both.
        for (Type group : groups) {
            set.addAccountGroup(group);
        }
        for (Type type : types) {
            set.addAccountType(type);
        }
        // Asked before the setter runs, so this checks the default of a new set: closed accounts
        // are hidden.
        QVERIFY(set.isHidingClosedAccounts());
        set.setHideClosedAccounts(hideClosed);
        set.setShowInvestments(investments);
        QCOMPARE(set.load(window.selector), result);
        QCOMPARE(render(window.selector), tree);

        // count() includes headings but not Favorites, so that one is left out here; the
        // comparison adds 0 or 1. For "accounts, single" there are 2 headings and a result of 7,
        // so count() must be 9.
        int headings = 0;
        for (int i = 0; i < window.selector->listView()->topLevelItemCount(); ++i) {
            headings += window.selector->listView()->topLevelItem(i)->text(0) != QStringLiteral("Favorites");
        }
        QCOMPARE(set.count(), headings + result);
        if (multi) {
            QVERIFY(window.selector->allItemsSelected());
        }
    }

    void keysAndIcons()
    {
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Expense);
        set.addAccountGroup(Type::Asset);
        set.load(window.selector);
        QTreeWidgetItem *car = entry(window.selector, QStringLiteral("Car"));
        // An entry holds its account id in Qt::UserRole and a key in the role after it. The key is
        // a letter, the group word and the names down to the account, joined by colons; a
        // heading's key ends after the group word.
        QCOMPARE(car->data(0, Qt::UserRole).toString(), m_books->ids[QStringLiteral("Car")]);
        QCOMPARE(car->data(0, Qt::UserRole + 1).toString(), QStringLiteral("EExpense:Auto:Car"));
        QCOMPARE(entry(window.selector, QStringLiteral("Expense categories"))->data(0, Qt::UserRole + 1).toString(), QStringLiteral("EExpense"));
        QVERIFY(entry(window.selector, QStringLiteral("Auto"))->isExpanded());

        // Icons are compared as images of one format, because QImage does not treat images of
        // different formats as equal.
        const QImage expense = TestIconTheme::picture(QStringLiteral("account-types-expense"));
        QCOMPARE(car->icon(0).pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32), expense);
        QCOMPARE(entry(window.selector, QStringLiteral("Expense categories"))->icon(0).pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32), expense);

        const QImage account = TestIconTheme::picture(QStringLiteral("account"));
        QTreeWidgetItem *favorites = entry(window.selector, QStringLiteral("Favorites"));
        QCOMPARE(favorites->icon(0).pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32), account);
        // Loading must also leave the picture in the application-wide pixmap cache under the plain
        // icon name.
        QPixmap cached;
        QVERIFY(QPixmapCache::find(QStringLiteral("account"), &cached));
        QCOMPARE(cached.toImage().convertToFormat(QImage::Format_ARGB32), account);

        // Shown twice, listed twice.
        const QString checking = m_books->ids[QStringLiteral("Checking")];
        QCOMPARE(window.selector->accountList().count(checking), 2);
        // The ids come in tree order: Checking below Favorites, Checking below Asset accounts,
        // then Cash box below House. Headings and accounts of other types are passed over.
        QCOMPARE(window.selector->accountList({Type::Checking}), (QStringList{checking, checking, m_books->ids[QStringLiteral("Cash box")]}));
    }

    // An entry put in by hand whose id names no account: listing fails the
    // same way whatever types are asked for.
    void accountListOfAStranger_data()
    {
        // Tells the call without an argument from the call with an empty list, which the types
        // column alone could not.
        QTest::addColumn<bool>("noArgument");
        QTest::addColumn<QList<Type>>("types");
        QTest::newRow("accountList()") << true << QList<Type>();
        QTest::newRow("no types") << false << QList<Type>();
        QTest::newRow("an asset type") << false << QList<Type>{Type::Checking};
        QTest::newRow("another type") << false << QList<Type>{Type::Expense};
    }

    void accountListOfAStranger()
    {
        QFETCH(bool, noArgument);
        QFETCH(QList<Type>, types);
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Asset);
        set.load(window.selector);
        // Calls the selector anew each time, so the same expression serves before and after the
        // stranger is put in.
        const auto list = [&] {
            return noArgument ? window.selector->accountList() : window.selector->accountList(types);
        };
        // Shows that listing works while all entries are real accounts, so the later exception can
        // only come from the new entry.
        QVERIFY(!list().contains(QStringLiteral("A000099")));

        QTreeWidgetItem *assets = entry(window.selector, QStringLiteral("Asset accounts"));
        window.selector->newItem(assets, QStringLiteral("Stranger"), QStringLiteral("BAsset:Stranger"), QStringLiteral("A000099"));
        // Even the row asking for expense accounts must throw, although the entry sits below the
        // asset heading: it is not skipped as being of another type.
        QVERIFY_EXCEPTION_THROWN(list(), CorvaniException);
    }

    void noFavouriteNoHeading()
    {
        // Food is still a favourite, but only assets are loaded here, so with Checking unmarked
        // there is nothing to put below Favorites and the heading itself must be missing.
        m_books->change(QStringLiteral("Checking"), [](CorvaniAccount &account) {
            account.setValue(QStringLiteral("PreferredAccount"), QStringLiteral("yes"));
        });
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Asset);
        set.load(window.selector);
        QCOMPARE(window.selector->listView()->topLevelItem(0)->text(0), QStringLiteral("Asset accounts"));
        QCOMPARE(window.selector->listView()->topLevelItemCount(), 1);
    }

    void buttons_data()
    {
        QTest::addColumn<QList<Type>>("groups");
        QTest::addColumn<bool>("income");
        QTest::addColumn<bool>("expense");

        QTest::newRow("categories") << QList<Type>{Type::Income, Type::Expense} << true << true;
        QTest::newRow("accounts") << QList<Type>{Type::Asset, Type::Liability, Type::Equity} << false << false;
        // The two category buttons are judged separately, so one group alone must show one button
        // alone.
        QTest::newRow("expense only") << QList<Type>{Type::Expense} << false << true;
    }

    void buttons()
    {
        QFETCH(QList<Type>, groups);
        QFETCH(bool, income);
        QFETCH(bool, expense);

        Window window;
        // A new selector shows its buttons. Switching to multiple selection hides both category
        // buttons until a load tells which categories there are.
        QVERIFY(window.buttonShown("m_incomeCategoriesButton"));
        window.selector->setSelectionMode(QAbstractItemView::MultiSelection);
        QVERIFY(!window.buttonShown("m_incomeCategoriesButton"));
        QVERIFY(!window.buttonShown("m_expenseCategoriesButton"));
        AccountSet set;
        for (Type group : groups) {
            set.addAccountGroup(group);
        }
        set.load(window.selector);
        QCOMPARE(window.buttonShown("m_incomeCategoriesButton"), income);
        QCOMPARE(window.buttonShown("m_expenseCategoriesButton"), expense);
        // These two do not depend on the groups loaded, and are expected for every row.
        QVERIFY(window.buttonShown("m_allAccountsButton"));
        QVERIFY(window.buttonShown("m_noAccountButton"));
        QCOMPARE(window.button("m_allAccountsButton")->text(), QStringLiteral("All"));
        QCOMPARE(window.button("m_noAccountButton")->text(), QStringLiteral("None"));
    }

    void buttonClicks()
    {
        Window window;
        window.selector->setSelectionMode(QAbstractItemView::MultiSelection);
        AccountSet set;
        set.addAccountGroup(Type::Income);
        set.addAccountGroup(Type::Expense);
        set.load(window.selector);
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        // Created after the load, so that the spy counts the clicks alone.
        QSignalSpy changed(window.selector, &ZorvekSelector::stateChanged);

        // Two entries are ticked by this click, yet stateChanged may be emitted only once.
        QTest::mouseClick(window.button("m_incomeCategoriesButton"), Qt::LeftButton);
        QCOMPARE(window.selector->selectedItems(), (QStringList{m_books->ids[QStringLiteral("Salary")], m_books->ids[QStringLiteral("Bonus")]}));
        QCOMPARE(changed.count(), 1);
        // The click replaces the selection and does not add to it: Auto, Car, Fuel and Food make
        // 4, where adding to Salary and Bonus would give 6.
        QTest::mouseClick(window.button("m_expenseCategoriesButton"), Qt::LeftButton);
        QCOMPARE(window.selector->selectedItems().size(), 4);
        QVERIFY(!window.selector->selectedItems().contains(m_books->ids[QStringLiteral("Salary")]));
        QTest::mouseClick(window.button("m_noAccountButton"), Qt::LeftButton);
        QVERIFY(window.selector->selectedItems().isEmpty());
        QTest::mouseClick(window.button("m_allAccountsButton"), Qt::LeftButton);
        QVERIFY(window.selector->allItemsSelected());
        // Four clicks, four signals, whatever number of entries each one changed.
        QCOMPARE(changed.count(), 4);

        window.selector->removeButtons();
        // The buttons must be gone as soon as the call returns, without waiting for the event
        // loop; a pointer taken from button() earlier must not be used after this.
        QVERIFY(!window.button("m_allAccountsButton"));
        QVERIFY(window.selector->findChildren<QPushButton *>().isEmpty());
        // Safe to call again.
        window.selector->removeButtons();
        // Changing the mode shows or hides buttons, so it has to cope with there being none left.
        window.selector->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    // A selector built without buttons must take the same calls as one that has them. The result
    // is Salary as the top-level account plus Bonus below it.
    void withoutButtons()
    {
        Window window(false);
        QVERIFY(window.selector->findChildren<QPushButton *>().isEmpty());
        window.selector->setSelectionMode(QAbstractItemView::MultiSelection);
        AccountSet set;
        set.addAccountGroup(Type::Income);
        QCOMPARE(set.load(window.selector), 1 + 1);
    }

    // A text is contained when it equals the whole path below the group word, case included. "Car"
    // therefore fails where "Auto:Car" succeeds, and "Ch.cking" fails because its dot stands for a
    // dot and not for any character.
    void contains_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("contained");

        QTest::newRow("top-level asset") << QStringLiteral("Checking") << true;
        QTest::newRow("with the group word") << QStringLiteral("Asset:Checking") << false;
        QTest::newRow("path") << QStringLiteral("Auto:Car") << true;
        QTest::newRow("sub-account alone") << QStringLiteral("Car") << false;
        QTest::newRow("case") << QStringLiteral("checking") << false;
        QTest::newRow("pattern characters") << QStringLiteral("Ch.cking") << false;
        QTest::newRow("heading") << QStringLiteral("Asset accounts") << false;
    }

    void contains()
    {
        QFETCH(QString, text);
        QFETCH(bool, contained);
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Asset);
        set.addAccountGroup(Type::Expense);
        set.load(window.selector);
        QCOMPARE(window.selector->contains(text), contained);
    }

    // Group words of a translation go into the pattern as text.
    void translatedGroupWords()
    {
        KLocalizedString::addDomainLocaleDir("libzvk_widgets", QStringLiteral(ZVK_TEST_LOCALE_DIR));
        KLocalizedString::setLanguages({QStringLiteral("x-test")});
        // Makes sure that the test catalogue is in use; without it the rest could pass on the
        // English words. Read as a pattern, "(A+)" would match a run of A but not its own brackets
        // and plus sign, and Checking would not be found.
        QCOMPARE(i18nd("libzvk_widgets", "Asset"), QStringLiteral("Asset (A+)"));

        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Asset);
        set.addAccountGroup(Type::Expense);
        set.load(window.selector);
        // Skips the entry below Favorites; the second Checking is the one whose key carries the
        // translated group word.
        QCOMPARE(entry(window.selector, QStringLiteral("Checking"), 1)->data(0, Qt::UserRole + 1).toString(), QStringLiteral("BAsset (A+):Checking"));
        QVERIFY(window.selector->contains(QStringLiteral("Checking")));
        QVERIFY(window.selector->contains(QStringLiteral("Auto:Car")));
        QVERIFY(!window.selector->contains(QStringLiteral("Car")));
    }

    void completionOverPaths()
    {
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Expense);
        set.load(window.selector);
        // The text is matched against the path and without regard to case. "auto:c" fits Auto:Car
        // but not Auto:Fuel, and Auto must stay visible although its own path does not match, or
        // Car could not be seen below it.
        QCOMPARE(window.selector->slotMakeCompletion(QStringLiteral("auto:c")), 2);
        QVERIFY(!entry(window.selector, QStringLiteral("Car"))->isHidden());
        QVERIFY(entry(window.selector, QStringLiteral("Fuel"))->isHidden());
        QVERIFY(!entry(window.selector, QStringLiteral("Auto"))->isHidden());
        // The second Food is the one below Expense categories; the first belongs to Favorites.
        QVERIFY(entry(window.selector, QStringLiteral("Food"), 1)->isHidden());
        // Headings do not match, even by their own words.
        QCOMPARE(window.selector->slotMakeCompletion(QStringLiteral("categories")), 0);
    }

    void reloadKeepsCurrent()
    {
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Expense);
        set.load(window.selector);
        // After a load the top entry is current, with nothing selected.
        QCOMPARE(window.selector->listView()->currentItem(), window.selector->listView()->topLevelItem(0));
        QVERIFY(window.selector->listView()->selectedItems().isEmpty());

        // Selected by id, and after the reload compared by id and text. Item pointers from before
        // a load are not relied on.
        window.selector->setSelected(m_books->ids[QStringLiteral("Fuel")], true);
        set.load(window.selector);
        QCOMPARE(window.selector->selectedItems(), QStringList{m_books->ids[QStringLiteral("Fuel")]});
        QCOMPARE(window.selector->listView()->currentItem()->text(0), QStringLiteral("Fuel"));
    }

    void listForm()
    {
        Window window;
        AccountSet set;
        set.addAccountGroup(Type::Expense);
        set.load(window.selector);
        // One liability, one closed asset and one expense account: a list may mix groups, and none
        // of these has to belong to the group loaded before.
        const QList<QString> ids{m_books->ids[QStringLiteral("Visa")], m_books->ids[QStringLiteral("Savings")], m_books->ids[QStringLiteral("Food")]};
        set.setHideClosedAccounts(false);
        // Savings is left out although the set was just told to show closed accounts, hence 2 and
        // not 3. The last argument empties the tree first, and the entries keep the order of the
        // list, Visa before Food.
        QCOMPARE(set.load(window.selector, QStringLiteral("Picked"), ids, true), 2);
        QCOMPARE(render(window.selector), (strings({"Picked -", "  Visa", "  Food"})));
        QCOMPARE(set.count(), 3);
        QCOMPARE(entry(window.selector, QStringLiteral("Visa"))->data(0, Qt::UserRole + 1).toString(), QStringLiteral("APicked:Visa"));
        QCOMPARE(window.selector->listView()->currentItem()->text(0), QStringLiteral("Picked"));

        // Without clearing, a second heading goes first; the type list is gone.
        QCOMPARE(set.load(window.selector, QStringLiteral("More"), {m_books->ids[QStringLiteral("Opening")]}), 1);
        QCOMPARE(window.selector->listView()->topLevelItem(0)->text(0), QStringLiteral("More"));
        // Without clearing, the count runs on: 3 from before, plus the new heading and Opening.
        QCOMPARE(set.count(), 5);
        // With no types left, load() finds nothing to add but still empties the tree.
        QCOMPARE(set.load(window.selector), 0);
        QCOMPARE(window.selector->listView()->topLevelItemCount(), 0);
    }

    void typeList()
    {
        Window window;
        AccountSet set;
        set.addAccountType(Type::Expense);
        set.addAccountType(Type::Expense);
        // Expense was added twice and is removed once, so one mention remains and the load still
        // finds Auto, Food, Car and Fuel. Removing Income, which was never added, changes nothing.
        set.removeAccountType(Type::Expense);
        set.removeAccountType(Type::Income);
        QCOMPARE(set.load(window.selector), 4);
        // Item 0 is the Favorites heading, present because of Food.
        QCOMPARE(window.selector->listView()->topLevelItem(1)->text(0), QStringLiteral("Expense categories"));
        set.clear();
        QCOMPARE(set.load(window.selector), 0);
    }

    void unknownAccountFails()
    {
        Window window;
        AccountSet set;
        // An id that names no account is not skipped like a closed one; the exception must come
        // out of load() to its caller.
        QVERIFY_EXCEPTION_THROWN(set.load(window.selector, QStringLiteral("Picked"), {QStringLiteral("A000099")}, true), CorvaniException);
    }

private:
    // Held by pointer so that init() and cleanup() decide when the books begin and end, not the
    // lifetime of the test object.
    std::unique_ptr<Books> m_books;
};

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AccountSetTest)
#include "accountsettest.moc"
