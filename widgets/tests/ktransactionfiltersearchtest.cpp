/*
    The search form's criteria along the whole path a host takes: the user
    sets them in the form, setupFilter() turns them into a transaction
    filter, and CorvaniFile::transactionList answers with the matching
    splits of a small data set of five transactions. Each hit is named by
    the memo of the split and its account.
*/

#include "corvanifile.h"
#include "corvanisplit.h"
#include "corvanitransaction.h"
#include "corvanitransactionfilter.h"
#include "daterangedlg.h"
#include "ktransactionfilter.h"
#include "zorveksettings.h"

#include "combotesthelpers.h"
#include "searchbooks.h"
#include "searchform.h"
#include "testclock.h"

#include <QTest>

#include <functional>
#include <memory>

using Action = std::function<void(SearchForm &)>;
using Date = eCorvani::TransactionFilter::Date;
// QTest::addColumn and QFETCH pass values through QVariant, so the function type has to be a
// registered metatype before it can be a table column.
Q_DECLARE_METATYPE(Action)

namespace
{
// A fixed current day keeps relative presets stable: with 15 March 2024, last month is February
// 2024, which holds just the groceries and the salary.
const QDate s_today(2024, 3, 15);

/// SearchBooks with five transactions, each split carrying the payee, the
/// tag and the number of its transaction.
struct SearchLedger : SearchBooks {
    // The amounts 12.50, 2000, 45, 15 and 100 are all different, so an amount criterion can single
    // out one transaction. The card payment runs between two accounts and has no category, payee,
    // tag or number. Changing a memo, payee or date here shifts the expected hits of several rows
    // below.
    SearchLedger()
    {
        book("groceries", QDate(2024, 2, 5), "Checking", "Food", CorvaniMoney(25, 2), "Alpha", "home");
        book("salary", QDate(2024, 2, 20), "Salary", "Checking", CorvaniMoney(2000), "Delta", nullptr, "100");
        book("fuel", QDate(2024, 3, 1), "Visa", "Car", CorvaniMoney(45), "Bravo", "work");
        book("rent share", QDate(2024, 3, 10), "Checking", "Food", CorvaniMoney(15), "Echo");
        book("card payment", QDate(2024, 3, 12), "Checking", "Visa", CorvaniMoney(100));
    }

    // Books amount as a move from one named account or category to another. A null payee, tag or
    // number leaves that field of the splits unset, which the rows for missing payees and tags
    // depend on.
    void book(const char *memo,
              const QDate &date,
              const char *from,
              const char *to,
              const CorvaniMoney &amount,
              const char *payee = nullptr,
              const char *tag = nullptr,
              const char *number = nullptr)
    {
        // The two values cancel out, so the transaction balances: groceries put 12.50 on Food and
        // -12.50 on Checking.
        QList<CorvaniSplit> splits{split(ids.value(QLatin1String(to)), amount), split(ids.value(QLatin1String(from)), -amount)};
        for (CorvaniSplit &s : splits) {
            s.setMemo(QLatin1String(memo));
            if (payee) {
                s.setPayeeId(ids.value(QLatin1String(payee)));
            }
            if (tag) {
                s.setTagIdList({ids.value(QLatin1String(tag))});
            }
            if (number) {
                s.setNumber(QLatin1String(number));
            }
        }
        addTransaction(date, splits);
    }
};
}

class KTransactionFilterSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row, so the date is fixed and the books are fresh by the time search()
    // builds its form.
    void init()
    {
        Corvani::setToday(s_today);
        m_books = std::make_unique<SearchLedger>();
    }

    // The date and the expert mode outlive this object, so they are put back here to keep one row
    // from influencing the next.
    void cleanup()
    {
        m_books.reset();
        Corvani::setToday(QDate());
        ZorvekSettings::setExpertMode(false);
    }

    void search_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("hits");

        // Two splits for each of the five transactions, written as memo@account.
        const QStringList everything = strings({"card payment@Checking",
                                                "card payment@Visa",
                                                "fuel@Car",
                                                "fuel@Visa",
                                                "groceries@Checking",
                                                "groceries@Food",
                                                "rent share@Checking",
                                                "rent share@Food",
                                                "salary@Checking",
                                                "salary@Salary"});
        QStringList allButSalary = everything;
        allButSalary.removeAll(QStringLiteral("salary@Checking"));
        allButSalary.removeAll(QStringLiteral("salary@Salary"));

        QTest::newRow("no criteria") << Action([](SearchForm &) {}) << everything;
        QTest::newRow("text") << Action([](SearchForm &f) {
            f.type("m_textEdit", QStringLiteral("RENT"));
        }) << strings({"rent share@Checking", "rent share@Food"});
        // Only "salary" contains "ry", so the negated search drops both of its splits and keeps
        // the other eight.
        QTest::newRow("text not contained") << Action([](SearchForm &f) {
            f.type("m_textEdit", QStringLiteral("ry"));
            f.chooseNext("m_textNegate");
        }) << allButSalary;
        // No memo contains "bravo"; the hit comes from the payee of the fuel transaction.
        QTest::newRow("payee name as text") << Action([](SearchForm &f) {
            f.type("m_textEdit", QStringLiteral("bravo"));
        }) << strings({"fuel@Car", "fuel@Visa"});
        // The sign does not count: 12.5 finds the Food split of 12.50 as well as the Checking
        // split of -12.50.
        QTest::newRow("one amount") << Action([](SearchForm &f) {
            f.showTab("m_amountTab");
            f.type("m_amountEdit", QStringLiteral("12.5"));
        }) << strings({"groceries@Checking", "groceries@Food"});
        // Both limits are inclusive, as the 15 of the rent share and the 100 of the card payment
        // show; 12.50 and 2000 fall outside.
        QTest::newRow("amount range") << Action([](SearchForm &f) {
            f.showTab("m_amountTab");
            f.click("m_amountRangeButton");
            f.type("m_amountFromEdit", QStringLiteral("15"));
            f.type("m_amountToEdit", QStringLiteral("100"));
        }) << strings({"card payment@Checking", "card payment@Visa", "fuel@Car", "fuel@Visa", "rent share@Checking", "rent share@Food"});
        QTest::newRow("one account") << Action([](SearchForm &f) {
            f.pickOnly("m_accountsView", "m_accountTab", {"Visa"});
        }) << strings({"card payment@Visa", "fuel@Visa"});
        // Unticking Food drops groceries and rent share. The card payment goes too, since a
        // category criterion excludes transfers.
        QTest::newRow("categories") << Action([](SearchForm &f) {
            f.showTab("m_categoryTab");
            f.toggle("m_categoriesView", QStringLiteral("Food"));
        }) << strings({"fuel@Car", "fuel@Visa", "salary@Checking", "salary@Salary"});
        // Unlike the text search, this gives just the account side: fuel@Visa without fuel@Car.
        // The card payment has no payee and is left out along with Delta's salary.
        QTest::newRow("payees") << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.toggle("m_payeesView", QStringLiteral("Delta"));
        }) << strings({"fuel@Visa", "groceries@Checking", "rent share@Checking"});
        QTest::newRow("without payees") << Action([](SearchForm &f) {
            f.showTab("m_payeeTab");
            f.click("m_emptyPayeesButton");
        }) << strings({"card payment@Checking", "card payment@Visa"});
        // All tags start checked, so they are cleared first and "work" is then the only one
        // ticked.
        QTest::newRow("one tag") << Action([](SearchForm &f) {
            f.showTab("m_tagTab");
            f.click("m_clearTagsButton");
            f.toggle("m_tagsView", QStringLiteral("work"));
        }) << strings({"fuel@Visa"});
        QTest::newRow("without tags") << Action([](SearchForm &f) {
            f.showTab("m_tagTab");
            f.click("m_emptyTagsButton");
        }) << strings({"card payment@Checking", "card payment@Visa", "rent share@Checking", "salary@Checking"});
        QTest::newRow("number") << Action([](SearchForm &f) {
            f.showTab("m_detailsTab");
            f.type("m_nrEdit", QStringLiteral("100"));
        }) << strings({"salary@Checking"});
        QTest::newRow("last month") << Action([](SearchForm &f) {
            f.filter.dateRange()->setDateRange(Date::LastMonth);
        }) << strings({"groceries@Checking", "groceries@Food", "salary@Checking", "salary@Salary"});
        // Both criteria must hold, and the asterisks act as wildcards. Of the Checking splits,
        // "rent share" and "card payment" have an "a" followed later by an "e"; "salary" has no
        // "e", and its payee Delta has them the other way round.
        QTest::newRow("account and text") << Action([](SearchForm &f) {
            f.pickOnly("m_accountsView", "m_accountTab", {"Checking"});
            f.type("m_textEdit", QStringLiteral("*a*e*"));
        }) << strings({"card payment@Checking", "rent share@Checking"});
    }

    // Runs one row: apply the action to a shown form, build the filter, query the file and compare
    // names. Both lists are sorted, so the order in which the splits are returned does not matter.
    void search()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, hits);
        hits.sort();

        SearchForm form;
        QVERIFY(form.shown());
        action(form);
        CorvaniTransactionFilter filter = form.filter.setupFilter();
        QList<QPair<CorvaniTransaction, CorvaniSplit>> found;
        CorvaniFile::instance()->transactionList(found, filter);
        QStringList names;
        for (const auto &hit : qAsConst(found)) {
            names.append(hit.second.memo() + QLatin1Char('@') + CorvaniFile::instance()->account(hit.second.accountId()).name());
        }
        names.sort();
        QCOMPARE(names, hits);
    }

private:
    // Has to exist while a form is in use; the form is local to search() and is gone before
    // cleanup() resets this.
    std::unique_ptr<SearchLedger> m_books;
};

QTEST_MAIN(KTransactionFilterSearchTest)

#include "ktransactionfiltersearchtest.moc"
