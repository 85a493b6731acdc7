/*
 * Sets up and queries a report definition that is a transaction filter as well. The row type
 * determines the report type and the account groups, through two lookups that the main constructor
 * and setRowType() share. Account checks combine the group filter kept here with the account and
 * category lists of the base filter. The date lock is stored apart from the filter's dates, so a
 * preset moves on with the calendar only when it is applied again. Line width and expert mode are
 * shared by all reports.
 */
#include "corvanireport.h"
#include "corvanireport_p.h"

#include "corvaniaccount.h"
#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanitoday_p.h"

#include <QStringList>

using RowType = eCorvani::Report::RowType;
using ReportType = eCorvani::Report::ReportType;
using AccountType = eCorvani::Account::Type;
using DateRange = eCorvani::TransactionFilter::Date;

namespace
{
// Set by the host, as a rule once at start-up.
int s_lineWidth = 2;
// Read while account groups are worked out, so a change leaves the groups of existing reports
// alone until setRowType() is called on them.
bool s_expertMode = false;

// There is no default label, so a compiler that checks enum switches can point out a row type
// added later. A value outside the enum falls through to Invalid, which the main constructor
// rejects.
ReportType reportTypeOf(RowType rowType)
{
    switch (rowType) {
    case RowType::NoRows:
        return ReportType::NoReport;
    case RowType::AssetLiability:
    case RowType::ExpenseIncome:
    case RowType::Budget:
    case RowType::BudgetActual:
        return ReportType::PivotTable;
    case RowType::Category:
    case RowType::TopCategory:
    case RowType::Account:
    case RowType::Tag:
    case RowType::Payee:
    case RowType::Month:
    case RowType::Week:
    case RowType::TopAccount:
    case RowType::AccountByTopAccount:
    case RowType::EquityType:
    case RowType::AccountType:
    case RowType::Institution:
    case RowType::AccountReconcile:
    case RowType::CashFlow:
        return ReportType::QueryTable;
    case RowType::Schedule:
    case RowType::AccountInfo:
    case RowType::AccountLoanInfo:
        return ReportType::InfoTable;
    }
    return ReportType::Invalid;
}

// An empty result means no restriction: the callers then add nothing, the group filter stays off,
// and every group is covered. A Payee report is one such case.
QList<AccountType> accountGroupsOf(RowType rowType)
{
    switch (rowType) {
    case RowType::AssetLiability:
    case RowType::AccountInfo:
        return {AccountType::Asset, AccountType::Liability};
    case RowType::ExpenseIncome:
    case RowType::Budget:
    case RowType::BudgetActual:
        return {AccountType::Expense, AccountType::Income};
    case RowType::Account: {
        QList<AccountType> groups = {AccountType::Asset, AccountType::InvestmentLoan, AccountType::Cash, AccountType::Checking, AccountType::CreditCard};
        if (s_expertMode) {
            groups.append(AccountType::Equity);
        }
        groups.append({AccountType::Expense, AccountType::Income, AccountType::Liability, AccountType::Loan, AccountType::Savings, AccountType::Stock});
        return groups;
    }
    case RowType::CashFlow:
        return {AccountType::Expense, AccountType::Income, AccountType::Asset, AccountType::Liability};
    default:
        return {};
    }
}
}

CorvaniReport::CorvaniReport()
    : CorvaniObject(*new CorvaniReportPrivate)
{
    Q_D(CorvaniReport);
    d->m_chartLineWidth = s_lineWidth;
    // Fixed when the report is created; it does not move on with later days. In a leap year 29
    // February becomes 28 February of the year before.
    d->m_tseparator = Corvani::today().addYears(-1);
}

CorvaniReport::CorvaniReport(const QString &id)
    : CorvaniReport()
{
    Q_D(CorvaniReport);
    d->m_id = id;
}

CorvaniReport::CorvaniReport(RowType rowType,
                             unsigned int columns,
                             DateRange dateRange,
                             eCorvani::Report::DetailLevel detailLevel,
                             const QString &name,
                             const QString &comment)
    : CorvaniReport()
{
    Q_D(CorvaniReport);
    d->m_name = name;
    d->m_comment = comment;
    d->m_detailLevel = detailLevel;
    const bool capitalGain = (columns & unsigned(eCorvani::Report::QueryColumn::CapitalGain)) != 0;
    d->m_investmentSum = capitalGain ? eCorvani::Report::InvestmentSum::Sold : eCorvani::Report::InvestmentSum::Period;
    d->m_reportType = reportTypeOf(rowType);
    d->m_rowType = rowType;
    d->m_dateLock = dateRange;

    // The same number is read in two ways, so the report type has to be set by now. For an info
    // table it is not stored as columns at all.
    if (d->m_reportType == ReportType::QueryTable) {
        d->m_queryColumns = static_cast<eCorvani::Report::QueryColumn>(columns);
    } else if (d->m_reportType == ReportType::PivotTable) {
        d->m_columnType = static_cast<eCorvani::Report::ColumnType>(columns);
    }
    // For UserDefined the filter's dates stay open until the caller sets them with the two-date
    // setDateFilter().
    if (dateRange != DateRange::UserDefined) {
        CorvaniTransactionFilter::setDateFilter(dateRange);
    }
    // The delegated constructor has finished, so the object counts as built and throwing here runs
    // its destructor; nothing needs freeing by hand.
    if (d->m_reportType == ReportType::Invalid || d->m_reportType == ReportType::NoReport) {
        throw CORVANIEXCEPTION("Invalid report type");
    }
    for (AccountType group : accountGroupsOf(rowType)) {
        addAccountGroup(group);
    }
    if (rowType == RowType::AssetLiability || rowType == RowType::ExpenseIncome || rowType == RowType::Account) {
        d->m_showRowTotals = true;
    }
}

// The private object and the filter are two separate parts, and both must be copied. Without the
// filter in the initializer list, the copy would silently start with a default one.
CorvaniReport::CorvaniReport(const CorvaniReport &other)
    : CorvaniObject(*new CorvaniReportPrivate(*other.d_func()))
    , CorvaniTransactionFilter(other)
{
}

CorvaniReport::CorvaniReport(CorvaniReport &&other)
    : CorvaniReport()
{
    // The source is left as a fresh default report.
    swap(*this, other);
}

CorvaniReport::CorvaniReport(const QString &id, const CorvaniReport &other)
    : CorvaniObject(*new CorvaniReportPrivate(*other.d_func()), id)
    , CorvaniTransactionFilter(other)
{
    Q_D(CorvaniReport);
    d->m_movingAverageDays = 0;
    d->m_currentDateColumn = 0;
}

CorvaniReport &CorvaniReport::operator=(CorvaniReport other)
{
    swap(*this, other);
    return *this;
}

CorvaniReport::~CorvaniReport() = default;

void CorvaniReport::setRowType(RowType rowType)
{
    Q_D(CorvaniReport);
    d->m_rowType = rowType;
    d->m_reportType = reportTypeOf(rowType);
    // Flag and list are both reset first, as addAccountGroup() only ever adds. Going from
    // AssetLiability to ExpenseIncome thus leaves Expense and Income alone, and going to Payee
    // leaves the filter off. Row totals and columns keep their values.
    d->m_accountGroupFilter = false;
    d->m_accountGroups.clear();
    for (AccountType group : accountGroupsOf(rowType)) {
        addAccountGroup(group);
    }
}

bool CorvaniReport::isRunningSum() const
{
    Q_D(const CorvaniReport);
    return d->m_rowType == RowType::AssetLiability;
}

int CorvaniReport::columnPitch() const
{
    Q_D(const CorvaniReport);
    return static_cast<int>(d->m_columnType);
}

// This setter and setLoansOnly() keep the two flags from both being on. Turning one off does not
// turn the other on, so both can be off.
void CorvaniReport::setInvestmentsOnly(bool investmentsOnly)
{
    Q_D(CorvaniReport);
    d->m_investments = investmentsOnly;
    if (investmentsOnly) {
        d->m_loans = false;
    }
}

void CorvaniReport::setLoansOnly(bool loansOnly)
{
    Q_D(CorvaniReport);
    d->m_loans = loansOnly;
    if (loansOnly) {
        d->m_investments = false;
    }
}

void CorvaniReport::setSkipZero(int skipZero)
{
    Q_D(CorvaniReport);
    d->m_skipZero = skipZero != 0;
}

bool CorvaniReport::hasBudget() const
{
    Q_D(const CorvaniReport);
    return !d->m_budgetId.isEmpty();
}

// An empty id takes the budget away as far as hasBudget() is concerned; the actuals flag is stored
// either way.
void CorvaniReport::setBudget(const QString &budgetId, bool includeActuals)
{
    Q_D(CorvaniReport);
    d->m_budgetId = budgetId;
    d->m_includeBudgetActuals = includeActuals;
}

bool CorvaniReport::isDataUserDefined() const
{
    Q_D(const CorvaniReport);
    return d->m_dataLock == eCorvani::Report::DataLock::UserDefined;
}

void CorvaniReport::addAccountGroup(AccountType type)
{
    Q_D(CorvaniReport);
    // Unknown skips this test and is never stored. Adding it to a report without groups gives an
    // active filter with an empty list, which matches no group, whereas an inactive filter matches
    // all of them.
    if (type != AccountType::Unknown && d->m_accountGroups.contains(type)) {
        return;
    }
    d->m_accountGroupFilter = true;
    if (type != AccountType::Unknown) {
        d->m_accountGroups.append(type);
    }
}

bool CorvaniReport::accountGroups(QList<AccountType> &list) const
{
    Q_D(const CorvaniReport);
    // False means that the report is not limited by group, and the list is left untouched. It
    // differs from true with nothing appended, where the filter is on but empty.
    if (!d->m_accountGroupFilter) {
        return false;
    }
    list.append(d->m_accountGroups);
    return true;
}

bool CorvaniReport::includesAccountGroup(AccountType type) const
{
    Q_D(const CorvaniReport);
    if (!d->m_accountGroupFilter) {
        return true;
    }
    if (d->m_includeTransfers && d->m_rowType == RowType::ExpenseIncome) {
        return true;
    }
    return d->m_accountGroups.contains(type);
}

bool CorvaniReport::includes(const CorvaniAccount &account) const
{
    Q_D(const CorvaniReport);
    const AccountType group = account.accountGroup();
    const QString id = account.id();
    // Transfers in an income and expense report bring in the other side of
    // them, whatever its group.
    const bool transfers = d->m_includeTransfers && d->m_rowType == RowType::ExpenseIncome;

    // The group test is skipped for transfers because asset and liability accounts are not among
    // the groups of an income and expense report and would be dropped before the switch.
    if (d->m_accountGroupFilter && !transfers && !d->m_accountGroups.contains(group)) {
        return false;
    }

    switch (group) {
    case AccountType::Asset:
    case AccountType::Liability:
        // The loans flag comes first and decides alone: an asset or liability that is not a loan
        // is out, even when the filter includes it.
        if (d->m_loans) {
            return account.isLoan() && includesAccount(id);
        }
        if (d->m_investments) {
            return account.isInvest() && includesAccount(id);
        }
        // Accounts the filter includes are the side being reported on, so just the others are
        // brought in. If the filter includes asset account A but not B, then B is in and A is out.
        if (transfers) {
            return !includesAccount(id);
        }
        return includesAccount(id);
    case AccountType::Income:
    case AccountType::Expense:
        if (d->m_tax) {
            // The comparison is exact and case-sensitive: "yes" or a missing value leaves the
            // category out.
            return account.value(QStringLiteral("Tax")) == QLatin1String("Yes") && includesCategory(id);
        }
        return includesCategory(id);
    case AccountType::Equity:
        return false;
    default:
        return includesAccount(id);
    }
}

bool CorvaniReport::isDateUserDefined() const
{
    Q_D(const CorvaniReport);
    return d->m_dateLock == DateRange::UserDefined;
}

void CorvaniReport::setDateFilter(DateRange range)
{
    Q_D(CorvaniReport);
    d->m_dateLock = range;
    // Switching to UserDefined keeps the dates the filter has at that moment, so a preset's last
    // range becomes a fixed one.
    if (range != DateRange::UserDefined) {
        CorvaniTransactionFilter::setDateFilter(range);
    }
}

// While the lock is still a preset, the next updateDateFilter() overwrites these dates. Set the
// lock to UserDefined as well to make them last.
void CorvaniReport::setDateFilter(const QDate &from, const QDate &to)
{
    CorvaniTransactionFilter::setDateFilter(from, to);
}

void CorvaniReport::updateDateFilter()
{
    Q_D(const CorvaniReport);
    if (d->m_dateLock != DateRange::UserDefined) {
        CorvaniTransactionFilter::setDateFilter(d->m_dateLock);
    }
}

// Both parameters are output only; what they hold on entry is ignored. The result goes to the
// caller, and the filter's own dates stay as they are.
void CorvaniReport::validDateRange(QDate &from, QDate &to)
{
    from = fromDate();
    to = toDate();

    // Transactions are fetched only when an end is open, so a report with both dates set does not
    // need the engine.
    if (!from.isValid() || !to.isValid()) {
        const QList<CorvaniTransaction> list = CorvaniFile::instance()->transactionList(*this);
        QDate start;
        QDate end;
        if (!list.isEmpty()) {
            // The first and the last in post date order, as a stable sort
            // would leave them, without sorting.
            auto first = list.constBegin();
            auto last = list.constBegin();
            for (auto it = list.constBegin(); it != list.constEnd(); ++it) {
                // The strict test keeps the earliest of equal entries, while the negated one below
                // moves on to the latest. For days 3, 1, 1, 5, 5 the first is the second entry and
                // the last is the fifth.
                if (*it < *first) {
                    first = it;
                }
                if (!(*it < *last)) {
                    last = it;
                }
            }
            // A transaction without a valid post date is placed by its entry date.
            const auto dateOf = [](const CorvaniTransaction &t) {
                return t.postDate().isValid() ? t.postDate() : t.entryDate();
            };
            start = dateOf(*first);
            end = dateOf(*last);
        }
        // Start and end are replaced as a pair, so a usable date from the list is dropped when the
        // other is invalid or they are out of order.
        if (list.isEmpty() || !start.isValid() || !end.isValid() || end < start) {
            const int year = Corvani::today().year();
            start = QDate(year, 1, 1);
            end = QDate(year, 12, 31);
        }
        // Only an open end is filled in; a date set in the filter is kept.
        if (!from.isValid()) {
            from = start;
        }
        if (!to.isValid()) {
            to = end;
        }
    }
    // A fixed start can lie after the last transaction. With a start on day 20 and an end found on
    // day 12, the range becomes day 12 alone.
    if (from > to) {
        from = to;
    }
}

void CorvaniReport::clearTransactionFilter()
{
    Q_D(CorvaniReport);
    // Flag and list go together: clearing the list alone would leave a filter that matches no
    // group. The date lock survives, so updateDateFilter() can apply a preset again.
    d->m_accountGroupFilter = false;
    d->m_accountGroups.clear();
    CorvaniTransactionFilter::clear();
}

void CorvaniReport::assignFilter(const CorvaniTransactionFilter &filter)
{
    // The qualified call assigns the base part alone. Account groups and date lock are not in it,
    // so the lock may no longer match the new dates.
    CorvaniTransactionFilter::operator=(filter);
}

bool CorvaniReport::hasReferenceTo(const QString &id) const
{
    // All four calls share one list, so the search depends on each of them appending to it without
    // clearing it.
    QStringList ids;
    accounts(ids);
    categories(ids);
    payees(ids);
    tags(ids);
    return ids.contains(id, Qt::CaseSensitive);
}

// The texts are not uniform: the first four carry the full enum path and the rest a short name
// with a leading "e". Code that compares them has to use the exact text.
QString CorvaniReport::toString(RowType type)
{
    switch (type) {
    case RowType::NoRows:
        return QStringLiteral("eCorvani::Report::RowType::NoRows");
    case RowType::AssetLiability:
        return QStringLiteral("eCorvani::Report::RowType::AssetLiability");
    case RowType::ExpenseIncome:
        return QStringLiteral("eCorvani::Report::RowType::ExpenseIncome");
    case RowType::Category:
        return QStringLiteral("eCorvani::Report::RowType::Category");
    case RowType::TopCategory:
        return QStringLiteral("eTopCategory");
    case RowType::Account:
        return QStringLiteral("eAccount");
    case RowType::Tag:
        return QStringLiteral("eTag");
    case RowType::Payee:
        return QStringLiteral("ePayee");
    case RowType::Month:
        return QStringLiteral("eMonth");
    case RowType::Week:
        return QStringLiteral("eWeek");
    case RowType::TopAccount:
        return QStringLiteral("eTopAccount");
    case RowType::AccountByTopAccount:
        return QStringLiteral("eAccountByTopAccount");
    case RowType::EquityType:
        return QStringLiteral("eEquityType");
    case RowType::AccountType:
        return QStringLiteral("eAccountType");
    case RowType::Institution:
        return QStringLiteral("eInstitution");
    case RowType::Budget:
        return QStringLiteral("eBudget");
    case RowType::BudgetActual:
        return QStringLiteral("eBudgetActual");
    case RowType::Schedule:
        return QStringLiteral("eSchedule");
    case RowType::AccountInfo:
        return QStringLiteral("eAccountInfo");
    case RowType::AccountLoanInfo:
        return QStringLiteral("eAccountLoanInfo");
    case RowType::AccountReconcile:
        return QStringLiteral("eAccountReconcile");
    case RowType::CashFlow:
        return QStringLiteral("eCashFlow");
    }
    return QStringLiteral("undefined");
}

QString CorvaniReport::toString(ReportType type)
{
    switch (type) {
    case ReportType::NoReport:
        return QStringLiteral("eNoReport");
    case ReportType::PivotTable:
        return QStringLiteral("ePivotTable");
    case ReportType::QueryTable:
        return QStringLiteral("eQueryTable");
    case ReportType::InfoTable:
        return QStringLiteral("eInfoTable");
    // Invalid ends up here too, together with values outside the enum.
    default:
        return QStringLiteral("undefined");
    }
}

void CorvaniReport::setLineWidth(int width)
{
    // Reports copy the width when they are constructed, so existing ones keep theirs.
    s_lineWidth = width;
}

int CorvaniReport::lineWidth()
{
    return s_lineWidth;
}

void CorvaniReport::setExpertMode(bool expertMode)
{
    s_expertMode = expertMode;
}
