/*
 * Checks the transaction search form as a widget: its initial state, the summary line and signal
 * that follow the user's changes, resetting, layout and help. Most tests are table driven, with a
 * row holding a function that operates a SearchForm and the test slot comparing the outcome. Fresh
 * SearchBooks are set up before each run, because the form's lists are compared with the accounts,
 * payees and tags in them. Signal spies are attached only after the form is shown and prepared, so
 * that they count just the updates caused by the action under test.
 */
#include "ktransactionfilter.h"
#include "corvanireport.h"
#include "daterangedlg.h"
#include "zorvekaccountselector.h"
#include "zorveksettings.h"

#include "combotesthelpers.h"
#include "searchbooks.h"
#include "searchform.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Action = std::function<void(SearchForm &)>;
// Needed for the table columns that hold a function, as QTest stores their values by metatype.
Q_DECLARE_METATYPE(Action)

namespace
{
// Builds the expected summary line: "Text" gives "Current selections: Text", and an empty string
// gives "Current selections: (None)".
QString selections(const QString &criteria)
{
    return QStringLiteral("Current selections: %1").arg(criteria.isEmpty() ? QStringLiteral("(None)") : criteria);
}

// Reads column 0 of the top-level items in their displayed order, so a comparison also checks the
// sorting.
QStringList texts(const QTreeWidget *tree)
{
    QStringList result;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        result.append(tree->topLevelItem(i)->text(0));
    }
    return result;
}

// Receives what the form hands to the desktop's help browser.
class HelpBrowser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // Has to stay a slot with this name, since QDesktopServices finds the handler by the string
    // "open" at run time.
    void open(const QUrl &url)
    {
        opened.append(url);
    }
};
}

class KTransactionFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row, ahead of the form that the test slot creates, so the form finds
    // the books when it fills its lists.
    void init()
    {
        m_books = std::make_unique<SearchBooks>();
    }

    // The forms are local to the test slots and already destroyed here, so none outlives its
    // books.
    void cleanup()
    {
        m_books.reset();
    }

    // Pins down the state of an untouched form. The other tests start from it: their rows untick
    // entries or switch buttons on the assumption that everything is checked and the single value
    // fields are active.
    void newForm()
    {
        SearchForm form;
        QVERIFY(form.shown());
        QCOMPARE(form.filter.objectName(), QStringLiteral("KTransactionFilter"));
        QCOMPARE(form.filter.windowTitle(), QStringLiteral("Search transactions"));
        QCOMPARE(form.summary(), selections(QString()));
        // The label exists from the start but stays empty until a category criterion needs the
        // warning.
        QVERIFY(form.child<QLabel>("m_transferWarning")->text().isEmpty());
        QVERIFY(form.child<QLabel>("m_transferWarning")->font().bold());
        // These options only modify a text search, so they are disabled while the text field is
        // empty.
        for (const char *name : {"m_regExp", "m_caseSensitive", "m_textNegate"}) {
            QVERIFY2(!form.child(name)->isEnabled(), name);
        }
        QCOMPARE(form.filter.focusWidget(), form.child("m_textEdit"));
        QVERIFY(form.child<QLineEdit>("m_textEdit")->isClearButtonEnabled());
        QVERIFY(form.child("m_textEdit")->minimumWidth() >= 300);

        // Eight pages with the date page included; withoutDateTab() counts on exactly one fewer.
        auto *tabs = form.child<QTabWidget>("m_criteriaTab");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i) {
            titles.append(tabs->tabText(i));
        }
        QCOMPARE(titles, (strings({"Text", "Account", "Date", "Amount", "Category", "Tag", "Payee", "Details"})));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(form.filter.dateRange());
        QCOMPARE(form.filter.dateRange()->dateRange(), eCorvani::TransactionFilter::Date::AllDates);
        QCOMPARE(form.filter.categoriesView(), form.child<ZorvekAccountSelector>("m_categoriesView"));

        // Payees and tags in alphabetical order, all checked, closed tags too.
        auto *payees = form.child<QTreeWidget>("m_payeesView");
        QCOMPARE(texts(payees), (strings({"Alpha", "Bravo", "Charlie", "Delta", "Echo"})));
        // The item carries the payee id under Qt::UserRole, next to the visible name. The report
        // row of bulkChangesUpdateOnce_data() reads the id from there.
        QCOMPARE(payees->topLevelItem(0)->data(0, Qt::UserRole).toString(), m_books->ids[QStringLiteral("Alpha")]);
        QVERIFY(payees->header()->isHidden());
        QCOMPARE(texts(form.child<QTreeWidget>("m_tagsView")), (strings({"home", "old", "work"})));
        for (const char *list : {"m_payeesView", "m_tagsView"}) {
            auto *tree = form.child<QTreeWidget>(list);
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QCOMPARE(tree->topLevelItem(i)->checkState(0), Qt::Checked);
            }
        }

        // The order of the entries matters beyond appearance: chooseNext() moves on from the
        // current entry, and summary() selects index 1 to get "Does not contain".
        QCOMPARE(entryTexts(form.child<QComboBox>("m_textNegate")), (strings({"Contains", "Does not contain"})));
        QCOMPARE(entryTexts(form.child<QComboBox>("m_typeBox")), (strings({"All types", "Payments", "Deposits", "Transfers"})));
        QCOMPARE(entryTexts(form.child<QComboBox>("m_stateBox")), (strings({"All states", "Not reconciled", "Cleared", "Reconciled"})));
        QCOMPARE(entryTexts(form.child<QComboBox>("m_validityBox")), (strings({"Any transaction", "Valid transaction", "Invalid transaction"})));
        // Single value is the default for amounts and numbers alike, so the fields of the range
        // are disabled until its button is chosen.
        QVERIFY(form.child<QAbstractButton>("m_amountButton")->isChecked());
        QVERIFY(form.child("m_amountEdit")->isEnabled());
        QVERIFY(!form.child("m_amountFromEdit")->isEnabled());
        QVERIFY(form.child<QAbstractButton>("m_nrButton")->isChecked());
        QVERIFY(!form.child("m_nrToEdit")->isEnabled());

        // Without equity and investments: no equity heading, no stocks.
        auto *accounts = form.child<ZorvekAccountSelector>("m_accountsView");
        QCOMPARE(accounts->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(accounts->allItemsSelected());
        QVERIFY(!accounts->itemList().contains(m_books->ids[QStringLiteral("Share A")]));
        QVERIFY(!accounts->itemList().contains(m_books->ids[QStringLiteral("Opening")]));
        QVERIFY(accounts->itemList().contains(m_books->ids[QStringLiteral("Broker")]));
        // The comparison covers the order too, so the categories have to be listed as Salary,
        // Auto, Car, Food.
        QCOMPARE(form.child<ZorvekAccountSelector>("m_categoriesView")->itemList(), m_books->idsOf({"Salary", "Auto", "Car", "Food"}));
    }

    // Counterpart to the end of newForm(): with all three options on, the stock and the equity
    // account appear in the list. The form need not be shown for that, as the list is already
    // filled on construction.
    void accountTabOptions()
    {
        SearchForm form(true, true, true);
        auto *accounts = form.child<ZorvekAccountSelector>("m_accountsView");
        QVERIFY(accounts->itemList().contains(m_books->ids[QStringLiteral("Share A")]));
        QVERIFY(accounts->itemList().contains(m_books->ids[QStringLiteral("Opening")]));
    }

    // The row "a(b" has an unclosed parenthesis and is no valid regular expression, so only
    // m_regExp is to be disabled. Plain searching still works with such text, which is why the
    // other two options stay enabled in both rows.
    void textOptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<bool>("others");

        QTest::newRow("not a pattern") << QStringLiteral("a(b") << false << true;
        QTest::newRow("a pattern") << QStringLiteral("ab") << true << true;
    }

    void textOptions()
    {
        QFETCH(QString, text);
        QFETCH(bool, regExp);
        QFETCH(bool, others);

        SearchForm form;
        QVERIFY(form.shown());
        form.click("m_regExp");
        form.type("m_textEdit", text);
        QCOMPARE(form.child("m_regExp")->isEnabled(), regExp);
        QCOMPARE(form.child("m_caseSensitive")->isEnabled(), others);
        QCOMPARE(form.child("m_textNegate")->isEnabled(), others);
        // Text that is no valid pattern still counts as a criterion.
        QCOMPARE(form.summary(), selections(QStringLiteral("Text")));

        // Emptied again: disabled, with their state kept.
        form.child<QLineEdit>("m_textEdit")->clear();
        QVERIFY(!form.child("m_regExp")->isEnabled());
        QVERIFY(!form.child("m_caseSensitive")->isEnabled());
        QCOMPARE(form.summary(), selections(QString()));
    }

    // Each row gives an action, the criteria the summary then names and whether the transfer
    // warning shows. An empty criteria string means that the action leaves no restriction behind.
    void summary_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<bool>("warning");

        QTest::newRow("text") << Action([](SearchForm &f) {
            f.type("m_textEdit", QStringLiteral("rent"));
        }) << QStringLiteral("Text")
                              << false;
        QTest::newRow("one account") << Action([](SearchForm &f) {
            f.showTab("m_accountTab");
            f.toggle("m_accountsView", QStringLiteral("Checking"));
        }) << QStringLiteral("Account")
                                     << false;
        // An empty selection is a restriction as well, not the same as having all accounts
        // selected.
        QTest::newRow("no account") << Action([](SearchForm &f) {
            f.showTab("m_accountTab");
            f.click("m_accountsView", "m_noAccountButton");
        }) << QStringLiteral("Account")
                                    << false;
        QTest::newRow("a date preset") << Action([](SearchForm &f) {
            f.showTab("m_dateTab");
            auto *combo = f.child<QComboBox>("m_dateRange");
            // The combo box starts at AllDates, and the Up key moves it to a neighbouring preset
            // just as a user at the keyboard would.
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, Qt::Key_Up);
        }) << QStringLiteral("Date") << false;
        // The preset turns to "User defined" without rangeChanged().
        QTest::newRow("a date typed by hand") << Action([](SearchForm &f) {
            f.showTab("m_dateTab");
            // m_fromDate is a compound widget, so the actual date editor is looked up inside it by
            // type.
            auto *edit = f.child("m_fromDate")->findChild<QDateEdit *>();
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, Qt::Key_T);
        }) << QStringLiteral("Date") << false;
        QTest::newRow("one amount") << Action([](SearchForm &f) {
            f.showTab("m_amountTab");
            f.type("m_amountEdit", QStringLiteral("12"));
        }) << QStringLiteral("Amount")
                                    << false;
        // One limit is enough: the lower field stays empty and the range still counts.
        QTest::newRow("amount up to") << Action([](SearchForm &f) {
            f.showTab("m_amountTab");
            f.click("m_amountRangeButton");
            f.type("m_amountToEdit", QStringLiteral("5"));
        }) << QStringLiteral("Amount") << false;
        // Only the fields of the chosen button count. The 12 typed for a single amount no longer
        // matters once the range is active, and with both limits empty there is no criterion.
        QTest::newRow("amount range left empty") << Action([](SearchForm &f) {
            f.showTab("m_amountTab");
            f.type("m_amountEdit", QStringLiteral("12"));
            f.click("m_amountRangeButton");
        }) << QString() << false;
        // Transfers have no category, so a category criterion leaves them out and the warning has
        // to appear.
        QTest::newRow("one category less") << Action([](SearchForm &f) {
            f.showTab("m_categoryTab");
            f.toggle("m_categoriesView", QStringLiteral("Food"));
        }) << QStringLiteral("Category") << true;
        // Ticking Food again makes the list complete, which takes back both the criterion and the
        // warning.
        QTest::newRow("category back") << Action([](SearchForm &f) {
            f.showTab("m_categoryTab");
            f.toggle("m_categoriesView", QStringLiteral("Food"));
            f.toggle("m_categoriesView", QStringLiteral("Food"));
        }) << QString() << false;
        QTest::newRow("income categories") << Action([](SearchForm &f) {
            f.showTab("m_categoryTab");
            f.click("m_categoriesView", "m_incomeCategoriesButton");
        }) << QStringLiteral("Category") << true;
        QTest::newRow("one tag less") << Action([](SearchForm &f) {
            f.showTab("m_tagTab");
            f.toggle("m_tagsView", QStringLiteral("old"));
        }) << QStringLiteral("Tags") << false;
        // Searching for missing tags makes the individual check marks irrelevant, so the list is
        // disabled. A QVERIFY in here returns from the lambda only; the failure is still recorded
        // for the row.
        QTest::newRow("without tags") << Action([](SearchForm &f) {
            f.showTab("m_tagTab");
            f.click("m_emptyTagsButton");
            QVERIFY(!f.child("m_tagsView")->isEnabled());
        }) << QStringLiteral("Tags") << false;
        QTest::newRow("one payee less") << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.toggle("m_payeesView", QStringLiteral("Charlie"));
        }) << QStringLiteral("Payees") << false;
        // The button restores the check mark removed just before, so the criterion disappears
        // again.
        QTest::newRow("all payees again") << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.toggle("m_payeesView", QStringLiteral("Charlie"));
            f.click("m_allPayeesButton");
        }) << QString() << false;
        // Differs from the next row: here the list stays in use with nothing ticked, whereas
        // m_emptyPayeesButton asks for transactions without a payee.
        QTest::newRow("no payee") << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.click("m_clearPayeesButton");
        }) << QStringLiteral("Payees")
                                  << false;
        QTest::newRow("without payees") << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.click("m_emptyPayeesButton");
            QVERIFY(!f.child("m_payeesView")->isEnabled());
        }) << QStringLiteral("Payees") << false;
        QTest::newRow("payments") << Action([](SearchForm &f) {
            f.showTab("m_detailsTab");
            f.chooseNext("m_typeBox");
        }) << QStringLiteral("Details")
                                  << false;
        QTest::newRow("a state") << Action([](SearchForm &f) {
            f.showTab("m_detailsTab");
            f.chooseNext("m_stateBox");
        }) << QStringLiteral("Details")
                                 << false;
        QTest::newRow("a number") << Action([](SearchForm &f) {
            f.showTab("m_detailsTab");
            f.type("m_nrEdit", QStringLiteral("100"));
        }) << QStringLiteral("Details")
                                  << false;
        // Same rule as for the amounts: the 100 belongs to the single number field and is ignored
        // once the empty range is chosen.
        QTest::newRow("number range left empty") << Action([](SearchForm &f) {
            f.showTab("m_detailsTab");
            f.type("m_nrEdit", QStringLiteral("100"));
            f.click("m_nrRangeButton");
        }) << QString() << false;
        QTest::newRow("number from") << Action([](SearchForm &f) {
            f.showTab("m_detailsTab");
            f.click("m_nrRangeButton");
            f.type("m_nrFromEdit", QStringLiteral("7"));
        }) << QStringLiteral("Details")
                                     << false;
        // In the fixed order, whatever the order of the changes.
        QTest::newRow("several") << Action([](SearchForm &f) {
            // The changes run payee, account, text, while the summary has to read Text, Account,
            // Payees.
            f.showTab("m_payeeTab");
            f.toggle("m_payeesView", QStringLiteral("Alpha"));
            f.showTab("m_accountTab");
            f.toggle("m_accountsView", QStringLiteral("Visa"));
            f.showTab("m_textTab");
            f.type("m_textEdit", QStringLiteral("x"));
        }) << QStringLiteral("Text, Account, Payees")
                                 << false;
    }

    // Applies the row's action and checks summary, signal and warning together, then resets the
    // form and expects it to be as good as new. One table thus covers setting a criterion as well
    // as clearing it.
    void summary()
    {
        QFETCH(Action, action);
        QFETCH(QString, criteria);
        QFETCH(bool, warning);

        SearchForm form;
        QVERIFY(form.shown());
        // Attached after the form is shown, so the signals checked below come from the action and
        // not from the set-up.
        QSignalSpy notEmpty(&form.filter, &KTransactionFilter::selectionNotEmpty);
        action(form);
        QCOMPARE(form.summary(), selections(criteria));
        QVERIFY(!notEmpty.isEmpty());
        // The last signal decides, as an action may emit several. For "category back" it has to
        // carry false, because the list ends up complete.
        QCOMPARE(notEmpty.last().at(0).toBool(), !criteria.isEmpty());
        QCOMPARE(form.child<QLabel>("m_transferWarning")->text(),
                 warning ? QStringLiteral("Warning: Filtering by Category will exclude all transfers from the results.") : QString());

        // Changed in each row, whatever its action did, so that the reset always has to bring
        // "Contains" back.
        form.child<QComboBox>("m_textNegate")->setCurrentIndex(1);
        form.filter.slotReset();
        QCOMPARE(form.summary(), selections(QString()));
        QCOMPARE(notEmpty.last().at(0).toBool(), false);
        QVERIFY(form.child<QLabel>("m_transferWarning")->text().isEmpty());
        QCOMPARE(form.child<QComboBox>("m_textNegate")->currentText(), QStringLiteral("Contains"));
        // Matters after the row "without payees", which disables the list. The next three checks
        // do the same for the rows that switch amount or number to a range.
        QVERIFY(form.child("m_payeesView")->isEnabled());
        QVERIFY(form.child("m_amountEdit")->isEnabled());
        QVERIFY(!form.child("m_nrFromEdit")->isEnabled());
        QVERIFY(form.child<QAbstractButton>("m_nrButton")->isChecked());
        QCOMPARE(form.filter.dateRange()->dateRange(), eCorvani::TransactionFilter::Date::AllDates);
        // With all dates there is no lower limit, which an invalid date stands for.
        QVERIFY(!form.filter.dateRange()->fromDate().isValid());
        // The filter built after the reset has to equal a default one; a summary of "(None)" alone
        // would not show a criterion left over in the filter.
        QVERIFY(form.filter.setupFilter().filterSet() == CorvaniTransactionFilter::FilterSet());
    }

    // The lists take the height the window gains; no empty band below the
    // form takes it from them.
    void listsTakeExtraHeight_data()
    {
        // Byte arrays rather than strings, because showTab() and child() are called with plain
        // character pointers.
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("accounts") << QByteArray("m_accountTab") << QByteArray("m_accountsView");
        QTest::newRow("categories") << QByteArray("m_categoryTab") << QByteArray("m_categoriesView");
        QTest::newRow("tags") << QByteArray("m_tagTab") << QByteArray("m_tagsView");
        QTest::newRow("payees") << QByteArray("m_payeeTab") << QByteArray("m_payeesView");
    }

    // Measures the list at two window heights with the width kept at 760, so any difference comes
    // from the added height alone.
    void listsTakeExtraHeight()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, list);

        SearchForm form;
        QVERIFY(form.shown());
        form.showTab(page.constData());
        form.filter.resize(760, 520);
        QWidget *const shownList = form.child(list.constData());
        // A window system may apply a new size with a delay, so the height is waited for before
        // the list is measured.
        QTRY_COMPARE(form.filter.height(), 520);
        const int before = shownList->height();
        form.filter.resize(760, 820);
        QTRY_COMPARE(form.filter.height(), 820);
        const int grown = shownList->height() - before;
        // The window grows by 820 - 520 = 300 pixels. The list has to receive at least 270 of
        // them, which leaves up to 30 for other parts of the form.
        QVERIFY2(grown >= 270, qPrintable(QStringLiteral("%1 of 300 pixels").arg(grown)));
    }

    // Without the date page dateRange() returns a null pointer, so slotReset() and resetFilter()
    // have to cope with its absence.
    void withoutDateTab()
    {
        SearchForm form(false);
        QVERIFY(form.shown());
        QCOMPARE(form.child<QTabWidget>("m_criteriaTab")->count(), 7);
        QCOMPARE(form.filter.dateRange(), nullptr);
        // The page may disappear only once events are processed, hence the repeated check.
        QTRY_VERIFY(!form.child("m_dateTab"));
        form.filter.slotReset();
        QCOMPARE(form.summary(), selections(QString()));
        CorvaniReport report;
        // The report limits the dates to January 2020 up to 1 February, but a form without a date
        // page must not name a date criterion.
        report.setDateFilter(QDate(2020, 1, 1), QDate(2020, 2, 1));
        form.filter.resetFilter(report);
        QCOMPARE(form.summary(), selections(QString()));
    }

    // The text page leads to the general anchor "details.search"; the other pages add their own
    // suffix to it.
    void help_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("anchor");

        QTest::newRow("text") << QStringLiteral("m_textTab") << QStringLiteral("details.search");
        QTest::newRow("account") << QStringLiteral("m_accountTab") << QStringLiteral("details.search.account");
        QTest::newRow("date") << QStringLiteral("m_dateTab") << QStringLiteral("details.search.date");
        QTest::newRow("amount") << QStringLiteral("m_amountTab") << QStringLiteral("details.search.amount");
        QTest::newRow("category") << QStringLiteral("m_categoryTab") << QStringLiteral("details.search.category");
        QTest::newRow("tag") << QStringLiteral("m_tagTab") << QStringLiteral("details.search.tag");
        QTest::newRow("payee") << QStringLiteral("m_payeeTab") << QStringLiteral("details.search.payee");
        QTest::newRow("details") << QStringLiteral("m_detailsTab") << QStringLiteral("details.search.details");
    }

    void help()
    {
        QFETCH(QString, page);
        QFETCH(QString, anchor);

        HelpBrowser browser;
        // Links with the scheme "help" now go to the local object, so running the test opens no
        // help browser on the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("help"), &browser, "open");
        SearchForm form;
        form.showTab(page.toLatin1().constData());
        form.filter.slotShowHelp();
        // Removed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the handler pointing to a destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("help"));
        QCOMPARE(browser.opened.size(), 1);
        // The help client makes the anchor the page of the application's handbook.
        QCOMPARE(browser.opened.first().scheme(), QStringLiteral("help"));
        // For the tag page the last part of the address is "details.search.tag.html".
        QCOMPARE(browser.opened.first().fileName(), anchor + QStringLiteral(".html"));
    }

    // A change of many check marks updates the summary once, not once per mark.
    void bulkChangesUpdateOnce_data()
    {
        // The first function prepares the form and is not counted; only the updates caused by the
        // second one are.
        QTest::addColumn<Action>("before");
        QTest::addColumn<Action>("action");

        const Action nothing([](SearchForm &) {});
        // Unticks tags, payees and accounts, so that the action that follows has many marks to
        // set. On a new form everything is checked already, and selecting all would change
        // nothing.
        const Action allUnchecked([](SearchForm &f) {
            f.showTab("m_tagTab");
            f.click("m_clearTagsButton");
            f.showTab("m_payeeTab");
            f.click("m_clearPayeesButton");
            f.showTab("m_accountTab");
            f.click("m_accountsView", "m_noAccountButton");
        });

        QTest::newRow("select no payee") << nothing << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.click("m_clearPayeesButton");
        });
        QTest::newRow("select all tags") << allUnchecked << Action([](SearchForm &f) {
            f.showTab("m_tagTab");
            f.click("m_allTagsButton");
        });
        QTest::newRow("no account") << nothing << Action([](SearchForm &f) {
            f.showTab("m_accountTab");
            f.click("m_accountsView", "m_noAccountButton");
        });
        QTest::newRow("expense categories") << nothing << Action([](SearchForm &f) {
            f.showTab("m_categoryTab");
            f.click("m_categoriesView", "m_expenseCategoriesButton");
        });
        QTest::newRow("reset") << allUnchecked << Action([](SearchForm &f) {
            f.filter.slotReset();
        });
        // Loading a report touches payees, categories, accounts and the number range in one go,
        // and still has to end in a single update. Item 1 of the sorted payees is Bravo; its id is
        // taken from the item.
        QTest::newRow("a report") << allUnchecked << Action([](SearchForm &f) {
            CorvaniReport report;
            report.addPayee(f.child<QTreeWidget>("m_payeesView")->topLevelItem(1)->data(0, Qt::UserRole).toString());
            report.addCategory(QStringLiteral("A000001"));
            report.addAccount(QStringLiteral("A000002"));
            report.setNumberFilter(QStringLiteral("1"), QStringLiteral("2"));
            f.filter.resetFilter(report);
        });
    }

    void bulkChangesUpdateOnce()
    {
        QFETCH(Action, before);
        QFETCH(Action, action);
        SearchForm form;
        QVERIFY(form.shown());
        before(form);
        // Created after the preparation, whose own clicks would otherwise add to the count.
        QSignalSpy updates(&form.filter, &KTransactionFilter::selectionNotEmpty);
        action(form);
        // Exactly one: none would mean that the summary is out of date, and more would mean an
        // update for intermediate states.
        QCOMPARE(updates.count(), 1);
    }

private:
    // Held by pointer so that init() and cleanup() can replace the books for each data row.
    std::unique_ptr<SearchBooks> m_books;
};

QTEST_MAIN(KTransactionFilterTest)
#include "ktransactionfiltertest.moc"
