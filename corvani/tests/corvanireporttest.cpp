// Report definitions: defaults, the row-type constructor, account groups,
// which accounts a report includes, dates and references. The date range
// that asks the engine for transactions is tested with a storage manager
// in corvanireportstoragetest.cpp.

#include "corvanireport.h"
#include "exceptionmessage.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanitoday_p.h"

#include <QTest>

using RowType = eCorvani::Report::RowType;
using ReportType = eCorvani::Report::ReportType;
using AccountType = eCorvani::Account::Type;
using DateRange = eCorvani::TransactionFilter::Date;
using Groups = QList<eCorvani::Account::Type>;

// Checks the settings of a report definition without a storage attached: what a new report holds,
// what the row-type constructor derives from its arguments, and which accounts pass the combined
// filters. Tests build a report, change it through its setters and read it back; the larger cases
// come from data slots, for which the metatype declarations let row types, report types and group
// lists be table columns. Line width and expert mode are class-wide and today's date is shared
// too, so a test that changes one of them has to put it back.
Q_DECLARE_METATYPE(eCorvani::Report::RowType)
Q_DECLARE_METATYPE(eCorvani::Report::ReportType)
Q_DECLARE_METATYPE(Groups)

namespace
{
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// A null tax argument leaves the "Tax" key unset, which is a different case from a key with
// another value such as "yes".
CorvaniAccount account(const QString &id, AccountType type, const QString &tax = QString())
{
    CorvaniAccount a(id);
    a.setAccountType(type);
    if (!tax.isNull()) {
        a.setValue(QStringLiteral("Tax"), tax);
    }
    return a;
}

// Starts from an empty list because accountGroups appends to what it is given. The return value,
// which tells whether the group filter is on, is dropped here; tests that care about it call
// accountGroups directly.
Groups groupsOf(const CorvaniReport &report)
{
    Groups groups;
    report.accountGroups(groups);
    return groups;
}

QString message(const CorvaniException &e)
{
    return ZvkTest::exceptionMessage(e);
}

// Keeps the class-wide settings of one test from leaking into the next.
class ScopedExpertMode
{
public:
    explicit ScopedExpertMode(bool on)
    {
        CorvaniReport::setExpertMode(on);
    }
    // Sets the mode to false and does not restore an earlier value, so these objects should not be
    // nested. As a destructor it also runs when a failing QCOMPARE returns from the test early.
    ~ScopedExpertMode()
    {
        CorvaniReport::setExpertMode(false);
    }
};
}

class CorvaniReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void lineWidthIsCopiedAtConstruction();
    void rowTypeConstructor_data();
    void rowTypeConstructor();
    void rowTypeConstructorRejects_data();
    void rowTypeConstructorRejects();
    void investmentSumFollowsCapitalGains();
    void accountRowTypeAndExpertMode();
    void setRowType();
    void addAccountGroup();
    void exclusiveFlags();
    void includes_data();
    void includes();
    void datePresets();
    void validDateRangeOfAClosedRange();
    void validDateRangeAsksTheEngineForOpenEnds();
    void copies();
    void references();
    void filterOperations();
    void options();
    void texts();
};

void CorvaniReportTest::defaults()
{
    // The default term separator is counted from today, so the day has to be fixed before the
    // report is built. With 15 June 2024 it comes out one year earlier, 15 June 2023.
    Corvani::ScopedToday today(d(2024, 6, 15));
    const CorvaniReport report;
    QVERIFY(report.id().isEmpty());
    QCOMPARE(report.name(), QStringLiteral("Unconfigured Pivot Table Report"));
    QVERIFY(report.comment().isEmpty());
    QVERIFY(report.group().isEmpty());
    QCOMPARE(report.rowType(), RowType::ExpenseIncome);
    QCOMPARE(report.reportType(), ReportType::PivotTable);
    QCOMPARE(report.dateRange(), DateRange::UserDefined);
    QVERIFY(report.isDateUserDefined());
    // The casts to int compare the raw enum values, so renumbering an enum fails here even if its
    // names stay the same.
    QCOMPARE(int(report.detailLevel()), 0);
    QCOMPARE(int(report.investmentSum()), 3);
    QCOMPARE(int(report.columnType()), 1);
    QCOMPARE(report.columnPitch(), 1);
    QCOMPARE(int(report.queryColumns()), 0);
    QCOMPARE(int(report.chartType()), 1);
    QCOMPARE(int(report.chartPalette()), 0);
    QCOMPARE(int(report.dataFilter()), 0);
    QVERIFY(!report.isDataUserDefined());

    // No account groups: every group is covered.
    Groups groups;
    // The return value says whether the group filter is on. That differs from an empty list: with
    // the filter off every group passes, with it on and the list empty none does.
    QVERIFY(!report.accountGroups(groups));
    QVERIFY(groups.isEmpty());
    // Goes through the raw values 0 to 16 instead of naming the types. With the filter off the
    // answer is true whatever the type.
    for (int type = 0; type <= 16; ++type) {
        QVERIFY(report.includesAccountGroup(static_cast<AccountType>(type)));
    }

    QVERIFY(report.isShowingColumnTotals());
    QVERIFY(!report.isShowingRowTotals());
    QVERIFY(report.isConvertCurrency());
    QVERIFY(!report.isHideTransactions());
    QVERIFY(!report.isFavorite());
    QVERIFY(!report.isTax());
    QVERIFY(!report.isInvestmentsOnly());
    QVERIFY(!report.isLoansOnly());
    QVERIFY(!report.isColumnsAreDays());
    QVERIFY(report.isChartDataLabels());
    QVERIFY(report.isChartCHGridLines());
    QVERIFY(report.isChartSVGridLines());
    QVERIFY(!report.isChartByDefault());
    QCOMPARE(report.chartLineWidth(), 2u);
    QVERIFY(!report.isLogYAxis());
    QVERIFY(!report.isNegExpenses());
    QCOMPARE(report.dataRangeStart(), QStringLiteral("0"));
    QCOMPARE(report.dataRangeEnd(), QStringLiteral("0"));
    QCOMPARE(report.dataMajorTick(), QStringLiteral("0"));
    QCOMPARE(report.dataMinorTick(), QStringLiteral("0"));
    QCOMPARE(report.yLabelsPrecision(), 2);
    QVERIFY(!report.isIncludingSchedules());
    QVERIFY(!report.isIncludingTransfers());
    QVERIFY(report.budget().isEmpty());
    QVERIFY(!report.hasBudget());
    QVERIFY(!report.isIncludingBudgetActuals());
    QVERIFY(!report.isIncludingUnusedAccounts());
    QVERIFY(!report.isIncludingForecast());
    QVERIFY(!report.isIncludingMovingAverage());
    QCOMPARE(report.movingAverageDays(), 0);
    QVERIFY(!report.isIncludingPrice());
    QVERIFY(!report.isIncludingAveragePrice());
    QVERIFY(!report.isMixedTime());
    QCOMPARE(report.currentDateColumn(), 0);
    QCOMPARE(report.settlementPeriod(), 3u);
    QVERIFY(!report.isShowingSTLTCapitalGains());
    QCOMPARE(report.termSeparator(), d(2023, 6, 15));
    QVERIFY(!report.isSkippingZero());
    QVERIFY(!report.isRunningSum());
    // A default-constructed set has no flag on, so a new report restricts no transactions.
    QCOMPARE(report.filterSet(), CorvaniTransactionFilter::FilterSet());

    // Giving an id does not change the default name.
    QCOMPARE(CorvaniReport(QStringLiteral("R000001")).id(), QStringLiteral("R000001"));
    QCOMPARE(CorvaniReport(QStringLiteral("R000001")).name(), QStringLiteral("Unconfigured Pivot Table Report"));
}

void CorvaniReportTest::lineWidthIsCopiedAtConstruction()
{
    QCOMPARE(CorvaniReport::lineWidth(), 2);
    const CorvaniReport before;
    CorvaniReport::setLineWidth(5);
    const CorvaniReport after;
    // The class-wide width is put back before the comparisons, because a failing QCOMPARE returns
    // at once and would leave 5 for the tests that follow, which expect 2. Each report keeps the
    // width that was current when it was built.
    CorvaniReport::setLineWidth(2);
    QCOMPARE(before.chartLineWidth(), 2u);
    QCOMPARE(after.chartLineWidth(), 5u);
}

void CorvaniReportTest::rowTypeConstructor_data()
{
    QTest::addColumn<RowType>("rowType");
    // The number is read according to the kind of report. A pivot table takes it as its column
    // type and a query table as its set of query columns. An info table uses it for neither.
    QTest::addColumn<uint>("columns");
    QTest::addColumn<ReportType>("reportType");
    QTest::addColumn<int>("columnType");
    QTest::addColumn<int>("queryColumns");
    QTest::addColumn<Groups>("groups");
    QTest::addColumn<bool>("groupFilter");
    QTest::addColumn<bool>("rowTotals");

    const Groups none;
    const Groups assetLiability = {AccountType::Asset, AccountType::Liability};
    const Groups expenseIncome = {AccountType::Expense, AccountType::Income};
    QTest::newRow("expense income") << RowType::ExpenseIncome << 6u << ReportType::PivotTable << 6 << 0 << expenseIncome << true << true;
    QTest::newRow("asset liability") << RowType::AssetLiability << 3u << ReportType::PivotTable << 3 << 0 << assetLiability << true << true;
    // Both budget row types give pivot tables with the expense and income groups, but unlike the
    // two rows above they show no row totals.
    QTest::newRow("budget") << RowType::Budget << 1u << ReportType::PivotTable << 1 << 0 << expenseIncome << true << false;
    QTest::newRow("budget actual") << RowType::BudgetActual << 1u << ReportType::PivotTable << 1 << 0 << expenseIncome << true << false;
    // 0x16 goes into the query columns unchanged, while the column type keeps its default of 1.
    QTest::newRow("category") << RowType::Category << 0x16u << ReportType::QueryTable << 1 << 0x16 << none << false << false;
    // The groups are compared as lists, so their order counts: the expense and income pair comes
    // before assets and liabilities.
    QTest::newRow("cash flow") << RowType::CashFlow << 0x2u << ReportType::QueryTable << 1 << 0x2
                               << Groups{AccountType::Expense, AccountType::Income, AccountType::Asset, AccountType::Liability} << true << false;
    // The 6 must turn up nowhere: the column type stays 1 and the query columns stay 0.
    QTest::newRow("schedule") << RowType::Schedule << 6u << ReportType::InfoTable << 1 << 0 << none << false << false;
    QTest::newRow("account info") << RowType::AccountInfo << 6u << ReportType::InfoTable << 1 << 0 << assetLiability << true << false;
    QTest::newRow("loan info") << RowType::AccountLoanInfo << 6u << ReportType::InfoTable << 1 << 0 << none << false << false;
}

void CorvaniReportTest::rowTypeConstructor()
{
    QFETCH(RowType, rowType);
    QFETCH(uint, columns);
    QFETCH(Groups, groups);
    QFETCH(bool, groupFilter);
    const CorvaniReport report(rowType, columns, DateRange::UserDefined, eCorvani::Report::DetailLevel::Top, QStringLiteral("Name"), QStringLiteral("Note"));
    QCOMPARE(report.rowType(), rowType);
    QTEST(report.reportType(), "reportType");
    QTEST(int(report.columnType()), "columnType");
    QTEST(int(report.queryColumns()), "queryColumns");
    Groups found;
    // Found starts empty, so the comparison below sees just the groups that the constructor added.
    // The flag is checked apart from them because an empty list alone does not tell whether the
    // filter is on.
    QCOMPARE(report.accountGroups(found), groupFilter);
    QCOMPARE(found, groups);
    QTEST(report.isShowingRowTotals(), "rowTotals");
    QCOMPARE(report.name(), QStringLiteral("Name"));
    QCOMPARE(report.comment(), QStringLiteral("Note"));
    QCOMPARE(report.detailLevel(), eCorvani::Report::DetailLevel::Top);
    QCOMPARE(report.dateRange(), DateRange::UserDefined);
    // User-defined dates with none given leave both ends of the filter open.
    QVERIFY(!report.fromDate().isValid());
    QVERIFY(!report.toDate().isValid());
}

void CorvaniReportTest::rowTypeConstructorRejects_data()
{
    QTest::addColumn<RowType>("rowType");
    // The constructor refuses the row type that stands for no rows and values outside the enum on
    // either side, such as 22 and -1.
    QTest::newRow("no rows") << RowType::NoRows;
    QTest::newRow("22") << static_cast<RowType>(22);
    QTest::newRow("-1") << static_cast<RowType>(-1);
}

void CorvaniReportTest::rowTypeConstructorRejects()
{
    QFETCH(RowType, rowType);
    try {
        CorvaniReport report(rowType, 0, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QString(), QString());
        // QFAIL records the failure and returns from the test; it throws nothing, so the handler
        // below does not see it.
        QFAIL("no exception");
    } catch (const CorvaniException &e) {
        QCOMPARE(message(e), QStringLiteral("Invalid report type"));
    }
}

void CorvaniReportTest::investmentSumFollowsCapitalGains()
{
    // Takes one row type from each kind of report, query, pivot and info table, to show that the
    // rule does not depend on the kind.
    for (RowType rowType : {RowType::Category, RowType::ExpenseIncome, RowType::Schedule}) {
        // With bit 0x2000 among the columns the investment sum is 3, the value a new report has as
        // well. With 0x2 alone it drops to 0, so the default is overwritten either way.
        const CorvaniReport gains(rowType, 0x2000 | 0x2, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QString(), QString());
        QCOMPARE(int(gains.investmentSum()), 3);
        const CorvaniReport other(rowType, 0x2, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QString(), QString());
        QCOMPARE(int(other.investmentSum()), 0);
    }
}

void CorvaniReportTest::accountRowTypeAndExpertMode()
{
    // The order is part of the expectation, since the lists are compared element by element.
    const Groups ordinary = {AccountType::Asset,
                             AccountType::InvestmentLoan,
                             AccountType::Cash,
                             AccountType::Checking,
                             AccountType::CreditCard,
                             AccountType::Expense,
                             AccountType::Income,
                             AccountType::Liability,
                             AccountType::Loan,
                             AccountType::Savings,
                             AccountType::Stock};
    // This report is built and its groups are read before expert mode is switched on below, so it
    // shows the list without equity.
    const CorvaniReport plain(RowType::Account, 0x1, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QString(), QString());
    QCOMPARE(groupsOf(plain), ordinary);
    QVERIFY(plain.isShowingRowTotals());

    ScopedExpertMode expert(true);
    const CorvaniReport withEquity(RowType::Account, 0x1, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QString(), QString());
    Groups expected = ordinary;
    // Index 5 is the place after CreditCard and before Expense. Expert mode adds equity there and
    // leaves the order of the other groups alone.
    expected.insert(5, AccountType::Equity);
    QCOMPARE(groupsOf(withEquity), expected);
}

void CorvaniReportTest::setRowType()
{
    CorvaniReport report;
    // This group must be gone after the next call: setting a row type replaces the groups and does
    // not add to them.
    report.addAccountGroup(AccountType::Stock);
    report.setRowType(RowType::AssetLiability);
    QCOMPARE(report.reportType(), ReportType::PivotTable);
    QCOMPARE(groupsOf(report), (Groups{AccountType::Asset, AccountType::Liability}));
    QVERIFY(report.isRunningSum());

    // A row type without groups leaves the group filter off.
    report.setRowType(RowType::Payee);
    QCOMPARE(report.reportType(), ReportType::QueryTable);
    Groups groups;
    QVERIFY(!report.accountGroups(groups));
    QVERIFY(!report.isRunningSum());

    // An unknown row type is accepted here and gives an invalid report type, whereas the row-type
    // constructor throws for such values.
    report.setRowType(static_cast<RowType>(30));
    QCOMPARE(report.reportType(), ReportType::Invalid);
}

void CorvaniReportTest::addAccountGroup()
{
    CorvaniReport report;
    report.addAccountGroup(AccountType::Asset);
    // Adding the same group twice must leave a single entry in the list.
    report.addAccountGroup(AccountType::Asset);
    QCOMPARE(groupsOf(report), Groups{AccountType::Asset});
    QVERIFY(report.includesAccountGroup(AccountType::Asset));
    QVERIFY(!report.includesAccountGroup(AccountType::Expense));

    // Unknown only turns the filter on, after which nothing is included.
    CorvaniReport empty;
    empty.addAccountGroup(AccountType::Unknown);
    Groups groups;
    QVERIFY(empty.accountGroups(groups));
    QVERIFY(groups.isEmpty());
    for (AccountType type : {AccountType::Checking, AccountType::Expense, AccountType::Income, AccountType::Stock, AccountType::Liability}) {
        QVERIFY(!empty.includes(account(QStringLiteral("A000001"), type)));
    }

    // Transfers in an income and expense report ignore the groups.
    report.setIncludingTransfers(true);
    QVERIFY(report.includesAccountGroup(AccountType::Expense)); // new reports are of that row type
    // The transfer setting stays on, but it overrides the groups only for the expense and income
    // row type. For assets and liabilities the group list decides again, and it has no expenses.
    report.setRowType(RowType::AssetLiability);
    QVERIFY(!report.includesAccountGroup(AccountType::Expense));
    report.setRowType(RowType::ExpenseIncome);
    // Switching back brings the override back without setting transfers again. Assets and stocks
    // pass although the stored groups are now expense and income, as the list comparison at the
    // end shows.
    QVERIFY(report.includesAccountGroup(AccountType::Asset));
    QVERIFY(report.includesAccountGroup(AccountType::Stock));

    // The list is appended to.
    Groups existing = {AccountType::Cash};
    QVERIFY(report.accountGroups(existing));
    QCOMPARE(existing, (Groups{AccountType::Cash, AccountType::Expense, AccountType::Income}));
}

// Turning on one of the two flags clears the other, so they are never on together. Turning one off
// touches only that flag: after setInvestmentsOnly(false) the loans flag is still on.
void CorvaniReportTest::exclusiveFlags()
{
    CorvaniReport report;
    report.setLoansOnly(true);
    report.setInvestmentsOnly(true);
    QVERIFY(report.isInvestmentsOnly());
    QVERIFY(!report.isLoansOnly());
    report.setLoansOnly(true);
    QVERIFY(!report.isInvestmentsOnly());
    report.setInvestmentsOnly(false);
    QVERIFY(report.isLoansOnly());
    report.setLoansOnly(false);
    QVERIFY(!report.isLoansOnly());
}

void CorvaniReportTest::includes_data()
{
    // Holds words that includes() looks for one by one, so "tax filter" applies both settings. An
    // empty text leaves the report as it was built.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<CorvaniAccount>("account");
    QTest::addColumn<bool>("included");

    const QString a1 = QStringLiteral("A000001");
    const QString a2 = QStringLiteral("A000002");
    // Setups: "groups" = asset/liability groups; "filter" = the filter
    // selects accounts A000001 and categories A000001.
    QTest::newRow("no filter, asset") << QString() << account(a1, AccountType::Checking) << true;
    // An equity account is left out even of a report without filters, although
    // includesAccountGroup answers true for its group there. The two methods do not ask the same
    // question.
    QTest::newRow("no filter, equity") << QString() << account(a1, AccountType::Equity) << false;
    QTest::newRow("no filter, unknown group") << QString() << account(a1, AccountType::Unknown) << true;
    QTest::newRow("groups, asset") << QStringLiteral("groups") << account(a1, AccountType::Savings) << true;
    QTest::newRow("groups, expense") << QStringLiteral("groups") << account(a1, AccountType::Expense) << false;
    // The filter lists the same id as an account and as a category, so in these rows it is the
    // type of the account that picks the list to search.
    QTest::newRow("filter, listed account") << QStringLiteral("filter") << account(a1, AccountType::Checking) << true;
    QTest::newRow("filter, other account") << QStringLiteral("filter") << account(a2, AccountType::Checking) << false;
    QTest::newRow("filter, listed category") << QStringLiteral("filter") << account(a1, AccountType::Expense) << true;
    QTest::newRow("filter, other category") << QStringLiteral("filter") << account(a2, AccountType::Income) << false;
    QTest::newRow("loans, loan") << QStringLiteral("loans") << account(a1, AccountType::Loan) << true;
    QTest::newRow("loans, investment loan") << QStringLiteral("loans") << account(a1, AccountType::InvestmentLoan) << true;
    QTest::newRow("loans, checking") << QStringLiteral("loans") << account(a1, AccountType::Checking) << false;
    // The loan setting does not replace the filter: the account has to be a loan and be listed.
    QTest::newRow("loans, unlisted loan") << QStringLiteral("loans filter") << account(a2, AccountType::Loan) << false;
    QTest::newRow("investments, stock") << QStringLiteral("investments") << account(a1, AccountType::Stock) << true;
    // The investment account itself is left out while the stock is kept. Categories still pass, as
    // the next row shows.
    QTest::newRow("investments, brokerage") << QStringLiteral("investments") << account(a1, AccountType::Investment) << false;
    QTest::newRow("investments, category") << QStringLiteral("investments") << account(a1, AccountType::Expense) << true;
    // The tax value is compared exactly, with case: "yes" does not count as "Yes". Even a matching
    // category has to be listed when there is a filter, as the row after next shows.
    QTest::newRow("tax, lower-case yes") << QStringLiteral("tax filter") << account(a1, AccountType::Expense, QStringLiteral("yes")) << false;
    QTest::newRow("tax, Yes") << QStringLiteral("tax filter") << account(a1, AccountType::Expense, QStringLiteral("Yes")) << true;
    QTest::newRow("tax, Yes, unlisted") << QStringLiteral("tax filter") << account(a2, AccountType::Expense, QStringLiteral("Yes")) << false;
    QTest::newRow("tax, no key") << QStringLiteral("tax") << account(a1, AccountType::Income) << false;
    // The tax setting restricts categories only, so a checking account passes without any tax
    // value.
    QTest::newRow("tax, asset") << QStringLiteral("tax") << account(a1, AccountType::Checking) << true;
    // With transfers the account list works the other way round: an unlisted asset is taken in as
    // the far side of a transfer, and a listed one is left out. Categories keep the usual sense,
    // and equity stays out in either case.
    QTest::newRow("transfers, unlisted asset") << QStringLiteral("transfers filter") << account(a2, AccountType::Checking) << true;
    QTest::newRow("transfers, listed asset") << QStringLiteral("transfers filter") << account(a1, AccountType::Checking) << false;
    QTest::newRow("transfers, listed category") << QStringLiteral("transfers filter") << account(a1, AccountType::Expense) << true;
    QTest::newRow("transfers, equity") << QStringLiteral("transfers filter") << account(a2, AccountType::Equity) << false;
}

void CorvaniReportTest::includes()
{
    QFETCH(QString, setup);
    // QFETCH names the variable after the column, so within this function it hides the account()
    // helper.
    QFETCH(CorvaniAccount, account);
    CorvaniReport report;
    if (setup.contains(QLatin1String("groups"))) {
        report.setRowType(RowType::AssetLiability);
    }
    if (setup.contains(QLatin1String("filter"))) {
        // The two lists are separate, and both get the id so that the same setup serves asset and
        // category rows.
        report.addAccount(QStringLiteral("A000001"));
        report.addCategory(QStringLiteral("A000001"));
    }
    if (setup.contains(QLatin1String("loans"))) {
        report.setLoansOnly(true);
    }
    if (setup.contains(QLatin1String("investments"))) {
        report.setInvestmentsOnly(true);
    }
    if (setup.contains(QLatin1String("tax"))) {
        report.setTax(true);
    }
    if (setup.contains(QLatin1String("transfers"))) {
        // The groups of the row type are ignored with transfers on.
        report.setRowType(RowType::ExpenseIncome);
        report.setIncludingTransfers(true);
    }
    QTEST(report.includes(account), "included");
}

void CorvaniReportTest::datePresets()
{
    Corvani::ScopedToday today(d(2024, 6, 15));
    // The preset is turned into dates at construction: with today at 15 June 2024 the current
    // month runs from 1 to 30 June.
    CorvaniReport report(RowType::ExpenseIncome, 1, DateRange::CurrentMonth, eCorvani::Report::DetailLevel::All, QString(), QString());
    QCOMPARE(report.dateRange(), DateRange::CurrentMonth);
    QVERIFY(!report.isDateUserDefined());
    QCOMPARE(report.fromDate(), d(2024, 6, 1));
    QCOMPARE(report.toDate(), d(2024, 6, 30));

    // Fixed dates keep the lock; updating goes back to the preset, as of
    // the day of the update.
    report.setDateFilter(d(2020, 1, 1), d(2020, 2, 1));
    QCOMPARE(report.dateRange(), DateRange::CurrentMonth);
    QCOMPARE(report.fromDate(), d(2020, 1, 1));
    // Moves today on while the report exists. The dates follow only when updateDateFilter is
    // called, which then gives August and not the June of construction.
    Corvani::setToday(d(2024, 8, 3));
    report.updateDateFilter();
    QCOMPARE(report.fromDate(), d(2024, 8, 1));
    QCOMPARE(report.toDate(), d(2024, 8, 31));

    report.setDateFilter(DateRange::CurrentYear);
    QCOMPARE(report.fromDate(), d(2024, 1, 1));
    QCOMPARE(report.toDate(), d(2024, 12, 31));

    // Locking to user-defined dates keeps the dates the filter has.
    report.setDateFilter(DateRange::UserDefined);
    QVERIFY(report.isDateUserDefined());
    QCOMPARE(report.fromDate(), d(2024, 1, 1));
    report.setDateFilter(d(2021, 1, 1), d(2021, 3, 1));
    // With user-defined dates there is no preset to go back to, so an update has to leave the
    // dates alone.
    report.updateDateFilter();
    QCOMPARE(report.fromDate(), d(2021, 1, 1));
}

void CorvaniReportTest::validDateRangeOfAClosedRange()
{
    CorvaniReport report;
    // The start lies after the end. It is pulled back to the end, giving 1 March for both, and the
    // two are not swapped.
    report.setDateFilter(d(2024, 3, 10), d(2024, 3, 1));
    QDate from, to;
    report.validDateRange(from, to); // a closed range needs no engine
    QCOMPARE(from, d(2024, 3, 1));
    QCOMPARE(to, d(2024, 3, 1));

    report.setDateFilter(d(2024, 1, 1), d(2024, 3, 1));
    report.validDateRange(from, to);
    QCOMPARE(from, d(2024, 1, 1));
    QCOMPARE(to, d(2024, 3, 1));
}

void CorvaniReportTest::validDateRangeAsksTheEngineForOpenEnds()
{
    // Without a storage manager the engine's exception passes through.
    CorvaniReport report;
    // One open end is enough to need the engine, even though the start is given.
    report.setDateFilter(d(2024, 3, 10), QDate());
    QDate from, to;
    try {
        report.validDateRange(from, to);
        QFAIL("no exception");
    } catch (const CorvaniException &e) {
        QCOMPARE(message(e), QStringLiteral("No storage object attached to CorvaniFile"));
    }
}

void CorvaniReportTest::copies()
{
    CorvaniReport report(RowType::ExpenseIncome, 1, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QStringLiteral("Spending"), QString());
    report.setMovingAverageDays(30);
    report.setCurrentDateColumn(4);
    report.addPayee(QStringLiteral("P000001"));

    // A plain copy takes everything over, including the moving average days and the current date
    // column.
    const CorvaniReport plain(report);
    QCOMPARE(plain.name(), QStringLiteral("Spending"));
    QCOMPARE(plain.movingAverageDays(), 30);
    QCOMPARE(plain.currentDateColumn(), 4);
    QVERIFY(plain.includesPayee(QStringLiteral("P000001")));

    const CorvaniReport under(QStringLiteral("R000003"), report);
    QCOMPARE(under.id(), QStringLiteral("R000003"));
    QCOMPARE(under.name(), QStringLiteral("Spending"));
    // Copying under a new id resets these two settings to 0, while the name, the groups and the
    // filter come along. Code that needs them on the new report has to set them again.
    QCOMPARE(under.movingAverageDays(), 0);
    QCOMPARE(under.currentDateColumn(), 0);
    QCOMPARE(groupsOf(under), (Groups{AccountType::Expense, AccountType::Income}));
    QVERIFY(under.includesPayee(QStringLiteral("P000001")));
    // The negative check is needed because a report without any payee filter also includes
    // P000001. Only a refused P000002 proves that the filter was copied.
    QVERIFY(!under.includesPayee(QStringLiteral("P000002")));

    CorvaniReport assigned;
    assigned = under;
    QCOMPARE(assigned.id(), QStringLiteral("R000003"));
    QVERIFY(!assigned.includesPayee(QStringLiteral("P000002")));
    CorvaniReport moved(std::move(assigned));
    QCOMPARE(moved.name(), QStringLiteral("Spending"));

    // A report passes through variants by value.
    const QVariant variant = QVariant::fromValue(under);
    QCOMPARE(variant.value<CorvaniReport>().id(), QStringLiteral("R000003"));
}

void CorvaniReportTest::references()
{
    CorvaniReport report;
    report.setBudget(QStringLiteral("B000001"), true);
    // A budget in use does not count as a reference. The same id counts further down, once it is
    // added as an account, so what matters is membership in the filter and not the look of the id.
    QVERIFY(!report.hasReferenceTo(QStringLiteral("B000001")));
    report.addAccount(QStringLiteral("A000001"));
    report.addCategory(QStringLiteral("A000002"));
    report.addPayee(QStringLiteral("P000001"));
    report.addTag(QStringLiteral("G000001"));
    for (const char *id : {"A000001", "A000002", "P000001", "G000001"}) {
        QVERIFY2(report.hasReferenceTo(QString::fromLatin1(id)), id);
    }
    // Ids are matched with case.
    QVERIFY(!report.hasReferenceTo(QStringLiteral("a000001")));
    QVERIFY(!report.hasReferenceTo(QStringLiteral("P000002")));
    report.addAccount(QStringLiteral("B000001"));
    QVERIFY(report.hasReferenceTo(QStringLiteral("B000001")));

    report.removeReference(QStringLiteral("P000001"));
    QVERIFY(!report.hasReferenceTo(QStringLiteral("P000001")));
}

void CorvaniReportTest::filterOperations()
{
    CorvaniReport report(RowType::AssetLiability, 1, DateRange::UserDefined, eCorvani::Report::DetailLevel::All, QStringLiteral("Worth"), QString());
    report.addAccount(QStringLiteral("A000001"));
    report.setTax(true);

    CorvaniTransactionFilter other;
    other.addPayee(QStringLiteral("P000009"));
    report.assignFilter(other);
    // Assigning a filter replaces the old one as a whole. The restriction to A000001 is gone, so
    // A000002 passes, and only the payee P000009 is selected.
    QVERIFY(report.includesAccount(QStringLiteral("A000002")));
    QVERIFY(!report.includesPayee(QStringLiteral("P000001")));
    QCOMPARE(report.name(), QStringLiteral("Worth"));
    QVERIFY(report.isTax());
    // The groups and the tax setting belong to the report and outlast assignFilter. Clearing the
    // filter below does drop the groups and turns the group filter off, but it still keeps the tax
    // setting.
    QCOMPARE(groupsOf(report), (Groups{AccountType::Asset, AccountType::Liability}));

    report.clearTransactionFilter();
    QCOMPARE(report.filterSet(), CorvaniTransactionFilter::FilterSet());
    Groups groups;
    QVERIFY(!report.accountGroups(groups));
    QVERIFY(report.isTax());
}

void CorvaniReportTest::options()
{
    CorvaniReport report;
    report.setBudget(QStringLiteral("B000002"), false);
    QVERIFY(report.hasBudget());
    QCOMPARE(report.budget(), QStringLiteral("B000002"));
    QVERIFY(!report.isIncludingBudgetActuals());
    // The id and the flag are stored independently: with an empty id there is no budget, yet the
    // budget actuals are on.
    report.setBudget(QString(), true);
    QVERIFY(!report.hasBudget());
    QVERIFY(report.isIncludingBudgetActuals());

    // The setter takes a number, and any value other than 0 must read back as true.
    report.setSkipZero(7);
    QVERIFY(report.isSkippingZero());
    report.setSkipZero(0);
    QVERIFY(!report.isSkippingZero());

    report.setDataFilter(eCorvani::Report::DataLock::UserDefined);
    QVERIFY(report.isDataUserDefined());
    report.setColumnType(eCorvani::Report::ColumnType::Quarters);
    // The pitch follows from the column type: a quarter spans three months.
    QCOMPARE(report.columnPitch(), 3);
    report.setQueryColumns(eCorvani::Report::QueryColumn::Payee | eCorvani::Report::QueryColumn::Memo);
    // The two columns are separate bits that are combined with a bitwise or, 0x10 and 0x2 making
    // 0x12.
    QCOMPARE(int(report.queryColumns()), 0x12);
    report.setTermSeparator(d(2022, 5, 1));
    QCOMPARE(report.termSeparator(), d(2022, 5, 1));
    report.setChartLineWidth(7);
    QCOMPARE(report.chartLineWidth(), 7u);
}

void CorvaniReportTest::texts()
{
    // The texts come in two styles, some with the full enum path and others short with a leading
    // "e". They are compared exactly, so making them uniform would fail here.
    QCOMPARE(CorvaniReport::toString(RowType::NoRows), QStringLiteral("eCorvani::Report::RowType::NoRows"));
    QCOMPARE(CorvaniReport::toString(RowType::AssetLiability), QStringLiteral("eCorvani::Report::RowType::AssetLiability"));
    QCOMPARE(CorvaniReport::toString(RowType::ExpenseIncome), QStringLiteral("eCorvani::Report::RowType::ExpenseIncome"));
    QCOMPARE(CorvaniReport::toString(RowType::Category), QStringLiteral("eCorvani::Report::RowType::Category"));
    QCOMPARE(CorvaniReport::toString(RowType::TopCategory), QStringLiteral("eTopCategory"));
    QCOMPARE(CorvaniReport::toString(RowType::AccountLoanInfo), QStringLiteral("eAccountLoanInfo"));
    QCOMPARE(CorvaniReport::toString(RowType::CashFlow), QStringLiteral("eCashFlow"));
    // An unknown value gives a text and no exception. The invalid report type at the end gets the
    // same one.
    QCOMPARE(CorvaniReport::toString(static_cast<RowType>(22)), QStringLiteral("undefined"));

    QCOMPARE(CorvaniReport::toString(ReportType::NoReport), QStringLiteral("eNoReport"));
    QCOMPARE(CorvaniReport::toString(ReportType::PivotTable), QStringLiteral("ePivotTable"));
    QCOMPARE(CorvaniReport::toString(ReportType::QueryTable), QStringLiteral("eQueryTable"));
    QCOMPARE(CorvaniReport::toString(ReportType::InfoTable), QStringLiteral("eInfoTable"));
    QCOMPARE(CorvaniReport::toString(ReportType::Invalid), QStringLiteral("undefined"));
}

// Runs the tests under QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(CorvaniReportTest)

#include "corvanireporttest.moc"
