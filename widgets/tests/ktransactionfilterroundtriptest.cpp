/*
 * Checks that the search form and a transaction filter translate into each other without loss. One
 * group of tests operates the form's widgets and compares the filter that setupFilter() builds;
 * another loads a report with resetFilter(), looks at the widgets and builds the filter again.
 * Both rely on describe(), which turns a filter into sorted, comparable lines. The remaining tests
 * cover cases where form and report do not match one to one, such as closed, unknown or removed
 * accounts. A fixed date and a new set of books for each run keep dates and ids predictable.
 */
#include "amountedit.h"
#include "corvaniexception.h"
#include "corvanireport.h"
#include "daterangedlg.h"
#include "ktransactionfilter.h"
#include "zorvekaccountselector.h"
#include "zorveksettings.h"

#include "searchbooks.h"
#include "searchform.h"
#include "testclock.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using Action = std::function<void(SearchForm &, const SearchBooks &)>;
using ReportSetup = std::function<void(CorvaniReport &, const SearchBooks &)>;
using Date = eCorvani::TransactionFilter::Date;
// A column of test data needs its type known to the meta-type system, and the macro must stand
// outside any namespace. The aliases are necessary because the comma in the function signature
// would split the macro's argument.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(ReportSetup)

namespace
{
// In a leap year and just after February, so "last month" has to end on the 29th.
const QDate s_today(2024, 3, 15);

// Takes the list by value and sorts that copy, so the order in which a filter hands out its ids
// does not affect a comparison.
QString joined(QStringList list)
{
    list.sort();
    return list.join(QLatin1Char(','));
}

// Sorts before converting, so the order is numeric: 2 comes before 10, which sorted texts would
// reverse.
QString joined(QList<int> list)
{
    std::sort(list.begin(), list.end());
    QStringList texts;
    for (int value : list) {
        texts.append(QString::number(value));
    }
    return texts.join(QLatin1Char(','));
}

// Every criterion of a filter as one line, sets sorted.
QStringList describe(const CorvaniTransactionFilter &filter)
{
    QStringList lines;
    QRegExp exp;
    // Each getter reports by its result whether the criterion is set and fills its arguments only
    // as a by-product, so a criterion that is not set leaves no line.
    if (filter.textFilter(exp)) {
        // All four texts go into one arg() call, which replaces the markers in a single pass. A
        // pattern that itself contains something like %2 is therefore left alone.
        lines.append(QStringLiteral("text %1 %2 %3%4")
                         .arg(exp.pattern(),
                              exp.patternSyntax() == QRegExp::RegExp ? QStringLiteral("pattern") : QStringLiteral("wildcard"),
                              exp.caseSensitivity() == Qt::CaseSensitive ? QStringLiteral("case") : QStringLiteral("any case"),
                              filter.isInvertingText() ? QStringLiteral(" inverted") : QString()));
    }
    using IdSet = bool (CorvaniTransactionFilter::*)(QStringList &) const;
    // The getters share a signature, so a table of names and member pointers can drive one loop. A
    // further id criterion needs only another row.
    const std::pair<const char *, IdSet> idSets[] = {
        {"accounts", &CorvaniTransactionFilter::accounts},
        {"categories", &CorvaniTransactionFilter::categories},
        {"payees", &CorvaniTransactionFilter::payees},
        {"tags", &CorvaniTransactionFilter::tags},
    };
    for (const auto &set : idSets) {
        QStringList ids;
        if ((filter.*set.second)(ids)) {
            // A criterion that is set but holds no ids still gives a line, the name followed by a
            // space. "payees " thus means transactions without a payee, while no line means any
            // payee.
            lines.append(QLatin1String(set.first) + QLatin1Char(' ') + joined(ids));
        }
    }
    QDate from;
    QDate to;
    if (filter.dateFilter(from, to)) {
        // An invalid date becomes an empty text, so an open start reads "dates ..2024-03-15".
        lines.append(QStringLiteral("dates %1..%2").arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    }
    CorvaniMoney lower;
    CorvaniMoney upper;
    if (filter.amountFilter(lower, upper)) {
        // Amounts appear as fractions, so 12.5 is written 25/2 and no rounding can hide a
        // difference.
        lines.append(QStringLiteral("amount %1..%2").arg(lower.toString(), upper.toString()));
    }
    QString first;
    QString last;
    if (filter.numberFilter(first, last)) {
        // Numbers are texts here, and an open end is simply empty, as in "number ..100".
        lines.append(QStringLiteral("number %1..%2").arg(first, last));
    }
    using ValueSet = bool (CorvaniTransactionFilter::*)(QList<int> &) const;
    const std::pair<const char *, ValueSet> valueSets[] = {
        {"type", &CorvaniTransactionFilter::types},
        {"state", &CorvaniTransactionFilter::states},
        {"validity", &CorvaniTransactionFilter::validities},
    };
    for (const auto &set : valueSets) {
        QList<int> values;
        if ((filter.*set.second)(values)) {
            lines.append(QLatin1String(set.first) + QLatin1Char(' ') + joined(values));
        }
    }
    // The lines keep the order of the checks above: text, id sets, dates, amount, number, then
    // type, state and validity. An expected list with several criteria must follow it.
    return lines;
}

// Sorted in the same way as the ids in describe(), so a row may name its accounts in any order.
QString ids(const SearchBooks &books, std::initializer_list<const char *> names)
{
    return joined(books.idsOf(names));
}
}

class KTransactionFilterRoundTripTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, but after the data function, which therefore cannot
    // use m_books. The date is set before the books are built.
    void init()
    {
        Corvani::setToday(s_today);
        m_books = std::make_unique<SearchBooks>();
    }

    // Also runs after a failed check, which returns from the test early. The date and the settings
    // are shared by the whole program, so a row that turns on expert mode, for instance, would
    // otherwise change the rows after it.
    void cleanup()
    {
        m_books.reset();
        Corvani::setToday(QDate());
        ZorvekSettings::setExpertMode(false);
        ZorvekSettings::setHideClosedAccounts(false);
        ZorvekSettings::setShowAllAccounts(false);
    }

    // Each row pairs input to the form with the lines describe() must give. The actions are only
    // stored here and run later with the books of that run; they capture nothing, so the local
    // books may go when this function ends.
    void setupFilter_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("criteria");

        // A data set of its own: a fresh one gives every record the same id.
        const SearchBooks books;
        // With nothing touched every list is fully chosen, and a full choice counts as no
        // criterion rather than as a list of all ids.
        QTest::newRow("start state") << Action([](SearchForm &, const SearchBooks &) {}) << QStringList();
        QTest::newRow("wildcard text") << Action([](SearchForm &f, const SearchBooks &) {
            f.type("m_textEdit", QStringLiteral("ab*"));
        }) << QStringList{QStringLiteral("text ab* wildcard any case")};
        // The same text as in the row before; the check box alone decides how it is read.
        QTest::newRow("pattern text") << Action([](SearchForm &f, const SearchBooks &) {
            f.type("m_textEdit", QStringLiteral("ab*"));
            f.click("m_regExp");
        }) << QStringList{QStringLiteral("text ab* pattern any case")};
        QTest::newRow("does not contain, case sensitive") << Action([](SearchForm &f, const SearchBooks &) {
            f.type("m_textEdit", QStringLiteral("Rent"));
            f.click("m_caseSensitive");
            f.chooseNext("m_textNegate");
        }) << QStringList{QStringLiteral("text Rent wildcard case inverted")};
        // A single amount becomes a range whose two ends are equal.
        QTest::newRow("one amount") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_amountTab");
            f.type("m_amountEdit", QStringLiteral("12.5"));
        }) << QStringList{QStringLiteral("amount 25/2..25/2")};
        // The upper end left empty becomes the largest amount there is.
        QTest::newRow("amount from") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_amountTab");
            f.click("m_amountRangeButton");
            f.type("m_amountFromEdit", QStringLiteral("10"));
        }) << QStringList{QStringLiteral("amount 10/1..") + CorvaniMoney::maxValue.toString()};
        // Amounts compare as absolute values: the open lower end is zero.
        QTest::newRow("amount up to") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_amountTab");
            f.click("m_amountRangeButton");
            f.type("m_amountToEdit", QStringLiteral("10"));
        }) << QStringList{QStringLiteral("amount 0/1..10/1")};
        // The ends are made absolute and then put in order: 20 and -5 become 20 and 5, which gives
        // 5 to 20.
        QTest::newRow("amount range") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_amountTab");
            f.click("m_amountRangeButton");
            f.type("m_amountFromEdit", QStringLiteral("20"));
            f.type("m_amountToEdit", QStringLiteral("-5"));
        }) << QStringList{QStringLiteral("amount 5/1..20/1")};
        // The 3 sits in the edit for a single amount, which no longer counts once the range is
        // chosen. Both range edits are empty, so there is no amount criterion.
        QTest::newRow("amount range left empty") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_amountTab");
            f.type("m_amountEdit", QStringLiteral("3"));
            f.click("m_amountRangeButton");
        }) << QStringList();
        QTest::newRow("one number") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_detailsTab");
            f.type("m_nrEdit", QStringLiteral("100"));
        }) << QStringList{QStringLiteral("number 100..100")};
        // Unlike an amount, a number has no zero to fall back on, so the open lower end remains an
        // empty text.
        QTest::newRow("number up to") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_detailsTab");
            f.click("m_nrRangeButton");
            f.type("m_nrToEdit", QStringLiteral("100"));
        }) << QStringList{QStringLiteral("number ..100")};
        // Three steps down from the first entry give value 3 for both state and type, and two
        // steps give validity 2.
        QTest::newRow("reconciled, transfers, invalid") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_detailsTab");
            for (int i = 0; i < 3; ++i) {
                f.chooseNext("m_stateBox");
                f.chooseNext("m_typeBox");
            }
            f.chooseNext("m_validityBox");
            f.chooseNext("m_validityBox");
        }) << QStringList{QStringLiteral("type 3"), QStringLiteral("state 3"), QStringLiteral("validity 2")};
        // Outside expert mode an investment account brings its share accounts along, though only
        // the account itself was picked.
        QTest::newRow("investment account") << Action([](SearchForm &f, const SearchBooks &) {
            f.pickOnly("m_accountsView", "m_accountTab", {"Broker"});
        }) << QStringList{QStringLiteral("accounts ") + ids(books, {"Broker", "Share A", "Share B"})};
        // In expert mode the picked account stands alone. The action changes the setting itself,
        // and cleanup() puts it back.
        QTest::newRow("investment account, expert") << Action([](SearchForm &f, const SearchBooks &) {
            ZorvekSettings::setExpertMode(true);
            f.pickOnly("m_accountsView", "m_accountTab", {"Broker"});
        }) << QStringList{QStringLiteral("accounts ") + ids(books, {"Broker"})};
        QTest::newRow("two accounts") << Action([](SearchForm &f, const SearchBooks &) {
            f.pickOnly("m_accountsView", "m_accountTab", {"Visa", "Checking"});
        }) << QStringList{QStringLiteral("accounts ") + ids(books, {"Visa", "Checking"})};
        // Unticking "Food" leaves the other three categories, and those are what the filter names.
        QTest::newRow("categories") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_categoryTab");
            f.toggle("m_categoriesView", QStringLiteral("Food"));
        }) << QStringList{QStringLiteral("categories ") + ids(books, {"Salary", "Auto", "Car"})};
        QTest::newRow("four payees of five") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_payeeTab");
            f.toggle("m_payeesView", QStringLiteral("Delta"));
        }) << QStringList{QStringLiteral("payees ") + ids(books, {"Alpha", "Bravo", "Charlie", "Echo"})};
        // Asking for transactions without a payee outranks the partial choice made just before, so
        // the four ticked payees do not appear.
        QTest::newRow("without payees") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_payeeTab");
            f.toggle("m_payeesView", QStringLiteral("Delta"));
            f.click("m_emptyPayeesButton");
        }) << QStringList{QStringLiteral("payees ")};
        // Clearing first matters, because all tags start out ticked and the toggle would otherwise
        // remove "old" instead of choosing it.
        QTest::newRow("one tag") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_tagTab");
            f.click("m_clearTagsButton");
            f.toggle("m_tagsView", QStringLiteral("old"));
        }) << QStringList{QStringLiteral("tags ") + ids(books, {"old"})};
        QTest::newRow("without tags") << Action([](SearchForm &f, const SearchBooks &) {
            f.showTab("m_tagTab");
            f.click("m_emptyTagsButton");
        }) << QStringList{QStringLiteral("tags ")};
        // Seen from 15 March 2024, this is the whole of February including the leap day.
        QTest::newRow("last month") << Action([](SearchForm &f, const SearchBooks &) {
            f.filter.dateRange()->setDateRange(Date::LastMonth);
        }) << QStringList{QStringLiteral("dates 2024-02-01..2024-02-29")};
        QTest::newRow("as of today") << Action([](SearchForm &f, const SearchBooks &) {
            f.filter.dateRange()->setDateRange(Date::AsOfToday);
        }) << QStringList{QStringLiteral("dates ..2024-03-15")};
    }

    // The form must be on screen before the action runs, because the actions work through typing,
    // clicks and tabs.
    void setupFilter()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, criteria);

        SearchForm form;
        QVERIFY(form.shown());
        action(form, *m_books);
        QCOMPARE(describe(form.filter.setupFilter()), criteria);
        // Built afresh each time.
        QCOMPARE(describe(form.filter.setupFilter()), criteria);
    }

    // The second column describes the widgets after loading. A bare name is a button that must be
    // checked; "name=value" is a combo or an edit that must show that text, and nothing after the
    // sign means an empty edit. Rows with an empty list rely on the comparison of the two filters
    // alone.
    void roundTrip_data()
    {
        QTest::addColumn<ReportSetup>("setup");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("nothing") << ReportSetup([](CorvaniReport &, const SearchBooks &) {}) << QStringList();
        // Equal ends are recognised as a single amount and go into the one edit, not into the
        // range.
        QTest::newRow("one amount") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setAmountFilter(CorvaniMoney(10, 1), CorvaniMoney(10, 1));
        }) << QStringList{QStringLiteral("m_amountButton"), QStringLiteral("m_amountEdit=10.00")};
        QTest::newRow("amount range") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setAmountFilter(CorvaniMoney(10, 1), CorvaniMoney(20, 1));
        }) << QStringList{QStringLiteral("m_amountRangeButton"), QStringLiteral("m_amountFromEdit=10.00"), QStringLiteral("m_amountToEdit=20.00")};
        // More digits than six, and more than six places.
        QTest::newRow("large amount") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            // The fraction is 1234567.89, which must appear with all its digits and not in
            // exponent form.
            r.setAmountFilter(CorvaniMoney(QStringLiteral("123456789/100")), CorvaniMoney(QStringLiteral("123456789/100")));
        }) << QStringList{QStringLiteral("m_amountButton"), QStringLiteral("m_amountEdit=1234567.89")};
        // The largest amount stands for an open end and is shown as an empty edit rather than as a
        // huge number.
        QTest::newRow("amount at least") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setAmountFilter(CorvaniMoney(QStringLiteral("1234567.89")), CorvaniMoney::maxValue);
        }) << QStringList{QStringLiteral("m_amountRangeButton"), QStringLiteral("m_amountFromEdit=1234567.89"), QStringLiteral("m_amountToEdit=")};
        // A lower end of zero counts as open and is shown empty, since the upper edit alone is
        // enough to keep the criterion.
        QTest::newRow("amount up to") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setAmountFilter(CorvaniMoney(), CorvaniMoney(QStringLiteral("0.5")));
        }) << QStringList{QStringLiteral("m_amountRangeButton"), QStringLiteral("m_amountFromEdit="), QStringLiteral("m_amountToEdit=0.50")};
        // Here the zero has to be written out. With both edits empty the form would build no
        // amount criterion, and the report would come back without the one it had.
        QTest::newRow("any amount at all") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setAmountFilter(CorvaniMoney(), CorvaniMoney::maxValue);
        }) << QStringList{QStringLiteral("m_amountRangeButton"), QStringLiteral("m_amountFromEdit=0.00"), QStringLiteral("m_amountToEdit=")};
        QTest::newRow("number range") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setNumberFilter(QStringLiteral("100"), QStringLiteral("200"));
        }) << QStringList{QStringLiteral("m_nrRangeButton"), QStringLiteral("m_nrFromEdit=100"), QStringLiteral("m_nrToEdit=200")};
        QTest::newRow("one number") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setNumberFilter(QStringLiteral("7"), QStringLiteral("7"));
        }) << QStringList{QStringLiteral("m_nrButton"), QStringLiteral("m_nrEdit=7")};
        // The null lower end must select the range buttons; the single edit would turn 9 into the
        // range 9 to 9.
        QTest::newRow("number up to") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setNumberFilter(QString(), QStringLiteral("9"));
        }) << QStringList{QStringLiteral("m_nrRangeButton"), QStringLiteral("m_nrFromEdit="), QStringLiteral("m_nrToEdit=9")};
        QTest::newRow("pattern, case, inverted") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setTextFilter(QRegExp(QStringLiteral("^Re.t"), Qt::CaseSensitive, QRegExp::RegExp), true);
        })
                                                 << QStringList{QStringLiteral("m_textEdit=^Re.t"),
                                                                QStringLiteral("m_regExp"),
                                                                QStringLiteral("m_caseSensitive"),
                                                                QStringLiteral("m_textNegate=Does not contain")};
        QTest::newRow("wildcard") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setTextFilter(QRegExp(QStringLiteral("ab*"), Qt::CaseInsensitive, QRegExp::Wildcard));
        }) << QStringList{QStringLiteral("m_textEdit=ab*"), QStringLiteral("m_textNegate=Contains")};
        // The stored values select the matching entries: type 1 is "Payments", state 3
        // "Reconciled" and validity 2 "Invalid transaction".
        QTest::newRow("details") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.addType(1);
            r.addState(3);
            r.addValidity(2);
        }) << QStringList{QStringLiteral("m_typeBox=Payments"), QStringLiteral("m_stateBox=Reconciled"), QStringLiteral("m_validityBox=Invalid transaction")};
        QTest::newRow("payees and tags") << ReportSetup([](CorvaniReport &r, const SearchBooks &b) {
            r.addPayee(b.ids[QStringLiteral("Bravo")]);
            r.addPayee(b.ids[QStringLiteral("Echo")]);
            r.addTag(b.ids[QStringLiteral("work")]);
        }) << QStringList();
        // A null id asks for transactions that have no payee or no tag. It checks the two boxes,
        // from which the same empty sets are built again.
        QTest::newRow("without payees and tags") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.addPayee(QString());
            r.addTag(QString());
        }) << QStringList{QStringLiteral("m_emptyPayeesButton"), QStringLiteral("m_emptyTagsButton")};
        // The share accounts are listed along with "Broker" because the form adds them outside
        // expert mode. A report naming "Broker" alone would come back with more accounts than it
        // had.
        QTest::newRow("accounts and categories") << ReportSetup([](CorvaniReport &r, const SearchBooks &b) {
            r.addAccount(b.idsOf({"Visa", "Broker", "Share A", "Share B"}));
            r.addCategory(b.idsOf({"Car"}));
        }) << QStringList();
        QTest::newRow("dates given") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setDateFilter(QDate(2023, 4, 1), QDate(2023, 6, 30));
        }) << QStringList{QStringLiteral("m_dateRange=User defined")};
        // A range with only one end still counts as user defined, and the missing end must stay
        // open on the way back.
        QTest::newRow("open end date") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setDateFilter(QDate(2023, 4, 1), QDate());
        }) << QStringList{QStringLiteral("m_dateRange=User defined")};
        // The report keeps the preset itself, so the form shows its name and not the dates it
        // works out to.
        QTest::newRow("date preset") << ReportSetup([](CorvaniReport &r, const SearchBooks &) {
            r.setDateFilter(Date::LastMonth);
        }) << QStringList{QStringLiteral("m_dateRange=Last month")};
    }

    // A report loaded into the form comes back out of it unchanged.
    void roundTrip()
    {
        // The setup works on a new report and form in each row, so the widgets show what this
        // report did and nothing from an earlier one.
        QFETCH(ReportSetup, setup);
        QFETCH(QStringList, shown);

        SearchForm form;
        QVERIFY(form.shown());
        CorvaniReport report;
        setup(report, *m_books);
        form.filter.resetFilter(report);

        for (const QString &expectation : shown) {
            // Splits at the first equals sign: "m_amountFromEdit=10.00" gives the widget name and,
            // further down, the value 10.00.
            const QString name = expectation.section(QLatin1Char('='), 0, 0);
            QWidget *widget = form.child(name.toLatin1().constData());
            QVERIFY2(widget, qPrintable(name));
            // The cast is not checked at run time, so a bare name in the data must belong to a
            // check box, radio button or other QAbstractButton.
            if (!expectation.contains(QLatin1Char('='))) {
                QVERIFY2(static_cast<QAbstractButton *>(widget)->isChecked(), qPrintable(name));
                continue;
            }
            // Takes everything after the first sign, so a value may itself contain one.
            const QString value = expectation.section(QLatin1Char('='), 1);
            // Combos are tried first; whatever else has a value is taken to be a line edit without
            // a check, so the data may give values to these two kinds only.
            if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                QCOMPARE(combo->currentText(), value);
            } else {
                QCOMPARE(static_cast<QLineEdit *>(widget)->text(), value);
                // An edit holding a value is one the user can change.
                if (!value.isEmpty()) {
                    QVERIFY2(widget->isEnabled(), qPrintable(name));
                }
            }
        }

        // describe() accepts the report as well as the built filter, so both sides are written by
        // the same rules and any criterion lost or added on the way shows up.
        QCOMPARE(describe(form.filter.setupFilter()), describe(report));
    }

    // One form takes three reports in turn, so each load must also replace the dates left by the
    // one before. A report without a date criterion has to lead back to all dates, with neither
    // end set.
    void presetShowsItsDates()
    {
        SearchForm form;
        CorvaniReport report;
        report.setDateFilter(Date::LastMonth);
        form.filter.resetFilter(report);
        QCOMPARE(form.filter.dateRange()->dateRange(), Date::LastMonth);
        QCOMPARE(form.filter.dateRange()->fromDate(), QDate(2024, 2, 1));
        QCOMPARE(form.filter.dateRange()->toDate(), QDate(2024, 2, 29));

        // Starts from an empty report so that nothing of the preset remains in it.
        report = CorvaniReport();
        report.setDateFilter(QDate(2023, 4, 1), QDate(2023, 6, 30));
        form.filter.resetFilter(report);
        QCOMPARE(form.filter.dateRange()->dateRange(), Date::UserDefined);
        QCOMPARE(form.filter.dateRange()->fromDate(), QDate(2023, 4, 1));

        CorvaniReport none;
        form.filter.resetFilter(none);
        QCOMPARE(form.filter.dateRange()->dateRange(), Date::AllDates);
        QVERIFY(!form.filter.dateRange()->fromDate().isValid());
        QVERIFY(!form.filter.dateRange()->toDate().isValid());
    }

    void listsShowTheReport()
    {
        SearchForm form;
        CorvaniReport report;
        report.addPayee(m_books->ids[QStringLiteral("Bravo")]);
        report.addAccount(m_books->ids[QStringLiteral("Visa")]);
        form.filter.resetFilter(report);
        QTreeWidget *payees = form.child<QTreeWidget>("m_payeesView");
        for (int i = 0; i < payees->topLevelItemCount(); ++i) {
            // Compares two truth values, so the test fails both when "Bravo" is not ticked and
            // when some other payee is.
            QCOMPARE(payees->topLevelItem(i)->checkState(0) == Qt::Checked, payees->topLevelItem(i)->text(0) == QStringLiteral("Bravo"));
        }
        QCOMPARE(form.child<ZorvekAccountSelector>("m_accountsView")->selectedItems(), QStringList{m_books->ids[QStringLiteral("Visa")]});
        // The report says nothing about categories, which means all of them and not none. For the
        // same reason the summary names only accounts and payees.
        QVERIFY(form.child<ZorvekAccountSelector>("m_categoriesView")->allItemsSelected());
        QCOMPARE(form.summary(), QStringLiteral("Current selections: Account, Payees"));

        // Without a payee criterion all payees are chosen again; "without
        // payees" leaves the marks as they are.
        CorvaniReport empty;
        empty.addPayee(QString());
        form.filter.resetFilter(empty);
        QVERIFY(form.child<QCheckBox>("m_emptyPayeesButton")->isChecked());
        // The first payee was unticked by the earlier load for "Bravo", and this report must leave
        // it so.
        QCOMPARE(payees->topLevelItem(0)->checkState(0), Qt::Unchecked);
        form.filter.slotReset();
        CorvaniReport none;
        // Since the first payee was unticked until the reset, finding it ticked after this load
        // shows that the choice really was renewed.
        form.filter.resetFilter(none);
        QCOMPARE(payees->topLevelItem(0)->checkState(0), Qt::Checked);
        QVERIFY(form.child<ZorvekAccountSelector>("m_accountsView")->allItemsSelected());
    }

    // The form has no entry for "Finalized": it shows all states, and never
    // passes an index the combo cannot hold.
    void stateWithoutEntry()
    {
        SearchForm form;
        auto *states = form.child<QComboBox>("m_stateBox");
        // Starts away from the first entry, so that index 0 afterwards must come from the load.
        states->setCurrentIndex(2);
        CorvaniReport report;
        report.addState(int(eCorvani::TransactionFilter::State::Finalized));
        form.filter.resetFilter(report);
        QCOMPARE(states->currentIndex(), 0);
        // The one state that does not survive the way through the form: the criterion is dropped
        // and the filter finds transactions in any state.
        QCOMPARE(describe(form.filter.setupFilter()), QStringList());
        // A combo without a current entry also counts as no criterion, and -1 must not reach the
        // filter as a state.
        states->setCurrentIndex(-1);
        QCOMPARE(describe(form.filter.setupFilter()), QStringList());
    }

    // Loading a report without a text criterion is no full reset: the typed text and its pattern
    // box stay. A caller that wants only the report's criteria must call slotReset() first, as the
    // second half does.
    void withoutTextCriterionTextStays()
    {
        SearchForm form;
        QVERIFY(form.shown());
        form.type("m_textEdit", QStringLiteral("keep"));
        form.click("m_regExp");
        CorvaniReport report;
        report.addType(2);
        form.filter.resetFilter(report);
        QCOMPARE(form.child<QLineEdit>("m_textEdit")->text(), QStringLiteral("keep"));
        QVERIFY(form.child<QCheckBox>("m_regExp")->isChecked());

        form.filter.slotReset();
        form.filter.resetFilter(report);
        // "type 2" stands alone, so the reset has removed the text that the first load left in
        // place.
        QCOMPARE(describe(form.filter.setupFilter()), QStringList{QStringLiteral("type 2")});
    }

    void closedAccountShown()
    {
        // Set before the form is built, so that its account list starts without the closed
        // account.
        ZorvekSettings::setHideClosedAccounts(true);
        SearchForm form;
        auto *accounts = form.child<ZorvekAccountSelector>("m_accountsView");
        const QString savings = m_books->ids[QStringLiteral("Savings")];
        QVERIFY(!accounts->itemList().contains(savings));

        CorvaniReport report;
        // An id the engine does not know is passed over.
        report.addAccount(QStringList{QStringLiteral("A999999"), savings});
        form.filter.resetFilter(report);
        // The hidden account is added to the list because the report names it; otherwise the
        // criterion would be lost when the filter is built. The unknown id leaves no trace in the
        // selection or in the new filter.
        QCOMPARE(accounts->selectedItems(), QStringList{savings});
        QVERIFY(accounts->itemList().contains(savings));
        QCOMPARE(describe(form.filter.setupFilter()), QStringList{QStringLiteral("accounts ") + savings});
    }

    // With both settings on, showing all accounts wins over hiding the closed ones.
    void closedAccountsShownBySettings()
    {
        ZorvekSettings::setHideClosedAccounts(true);
        ZorvekSettings::setShowAllAccounts(true);
        SearchForm form;
        QVERIFY(form.child<ZorvekAccountSelector>("m_accountsView")->itemList().contains(m_books->ids[QStringLiteral("Savings")]));
    }

    // The account is removed while the form still has it selected. Outside expert mode building
    // the filter then throws, so a caller must be ready for CorvaniException. In expert mode the
    // stored id is passed on as it is, even though the account is gone.
    void vanishedAccountFails()
    {
        SearchForm form;
        QVERIFY(form.shown());
        form.pickOnly("m_accountsView", "m_accountTab", {"Checking"});
        CorvaniFileTransaction ft;
        m_books->engine()->removeAccount(m_books->engine()->account(m_books->ids[QStringLiteral("Checking")]));
        // Ends the transaction that the removal needs, so the account is gone for good before the
        // filter is built.
        ft.commit();
        QVERIFY_EXCEPTION_THROWN(form.filter.setupFilter(), CorvaniException);
        ZorvekSettings::setExpertMode(true);
        QCOMPARE(describe(form.filter.setupFilter()), QStringList{QStringLiteral("accounts ") + m_books->ids[QStringLiteral("Checking")]});
    }

private:
    // Holds the books only between init() and cleanup(), and is null while a data function runs.
    std::unique_ptr<SearchBooks> m_books;
};

QTEST_MAIN(KTransactionFilterRoundTripTest)
#include "ktransactionfilterroundtriptest.moc"
