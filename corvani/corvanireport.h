/*
    A report definition: what a report shows and how (the kind of table and
    its rows, the account groups and accounts it covers, its dates, detail
    level, columns, chart settings and options). It is at the same time the
    transaction filter that selects the transactions the report draws on.
    The record holds the definition only; the host builds the report.
*/

#ifndef CORVANIREPORT_H
#define CORVANIREPORT_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvaniobject.h"
#include "corvanitransactionfilter.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

class CorvaniAccount;
class CorvaniReportPrivate;

class ZVK_CORVANI_EXPORT CorvaniReport : public CorvaniObject, public CorvaniTransactionFilter
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniReport)

public:
    /// An expense and income pivot table without account groups, covering
    /// every account group, with an empty filter.
    CorvaniReport();
    explicit CorvaniReport(const QString &id);
    /**
     * A report of @p rowType, its report type and account groups; @p columns
     * are the query columns of a query table or the column type of a pivot
     * table. A preset @p dateRange sets the filter's dates. Throws
     * CorvaniException "Invalid report type" for a row type without a
     * report type.
     */
    CorvaniReport(eCorvani::Report::RowType rowType,
                  unsigned int columns,
                  eCorvani::TransactionFilter::Date dateRange,
                  eCorvani::Report::DetailLevel detailLevel,
                  const QString &name,
                  const QString &comment);
    CorvaniReport(const CorvaniReport &other);
    CorvaniReport(CorvaniReport &&other);
    /// A copy of @p other under @p id, without moving-average days and
    /// current-date column.
    CorvaniReport(const QString &id, const CorvaniReport &other);
    CorvaniReport &operator=(CorvaniReport other);
    ~CorvaniReport() override;

    friend void swap(CorvaniReport &first, CorvaniReport &second) noexcept
    {
        first.swapPrivate(second);
        swap(static_cast<CorvaniTransactionFilter &>(first), static_cast<CorvaniTransactionFilter &>(second));
    }

    // --- description ----------------------------------------------------------

    QString name() const;
    void setName(const QString &name);
    QString comment() const;
    void setComment(const QString &comment);
    QString group() const;
    void setGroup(const QString &group);
    bool isFavorite() const;
    void setFavorite(bool favorite);

    // --- kind, rows and columns -------------------------------------------------

    eCorvani::Report::ReportType reportType() const;
    void setReportType(eCorvani::Report::ReportType reportType);
    eCorvani::Report::RowType rowType() const;
    /// Also sets the report type of @p rowType and replaces the account
    /// groups by those of the row type.
    void setRowType(eCorvani::Report::RowType rowType);
    /// Whether rows carry a running sum (asset and liability reports).
    bool isRunningSum() const;

    eCorvani::Report::ColumnType columnType() const;
    void setColumnType(eCorvani::Report::ColumnType columnType);
    /// The column type as a number of days or months per column.
    int columnPitch() const;
    bool isColumnsAreDays() const;
    void setColumnsAreDays(bool columnsAreDays);
    eCorvani::Report::QueryColumn queryColumns() const;
    void setQueryColumns(eCorvani::Report::QueryColumn columns);
    eCorvani::Report::DetailLevel detailLevel() const;
    void setDetailLevel(eCorvani::Report::DetailLevel detailLevel);
    eCorvani::Report::InvestmentSum investmentSum() const;
    void setInvestmentSum(eCorvani::Report::InvestmentSum sum);

    // --- options ----------------------------------------------------------------

    bool isHideTransactions() const;
    void setHideTransactions(bool hide);
    bool isConvertCurrency() const;
    void setConvertCurrency(bool convert);
    bool isTax() const;
    void setTax(bool tax);
    bool isInvestmentsOnly() const;
    /// Turning it on turns the loans-only flag off.
    void setInvestmentsOnly(bool investmentsOnly);
    bool isLoansOnly() const;
    /// Turning it on turns the investments-only flag off.
    void setLoansOnly(bool loansOnly);
    bool isIncludingSchedules() const;
    void setIncludingSchedules(bool schedules);
    bool isIncludingTransfers() const;
    void setIncludingTransfers(bool transfers);
    bool isIncludingUnusedAccounts() const;
    void setIncludingUnusedAccounts(bool unused);
    bool isShowingRowTotals() const;
    void setShowingRowTotals(bool show);
    bool isShowingColumnTotals() const;
    void setShowingColumnTotals(bool show);
    bool isIncludingForecast() const;
    void setIncludingForecast(bool forecast);
    bool isIncludingMovingAverage() const;
    void setIncludingMovingAverage(bool movingAverage);
    int movingAverageDays() const;
    void setMovingAverageDays(int days);
    bool isIncludingPrice() const;
    void setIncludingPrice(bool price);
    bool isIncludingAveragePrice() const;
    void setIncludingAveragePrice(bool averagePrice);
    bool isMixedTime() const;
    void setMixedTime(bool mixedTime);
    int currentDateColumn() const;
    void setCurrentDateColumn(int column);
    unsigned int settlementPeriod() const;
    void setSettlementPeriod(unsigned int days);
    bool isShowingSTLTCapitalGains() const;
    void setShowSTLTCapitalGains(bool show);
    /// The day that separates short-term from long-term gains.
    QDate termSeparator() const;
    void setTermSeparator(const QDate &date);
    bool isSkippingZero() const;
    /// Stores whether @p skipZero is not 0.
    void setSkipZero(int skipZero);

    // --- budget -----------------------------------------------------------------

    QString budget() const;
    bool hasBudget() const;
    void setBudget(const QString &budgetId, bool includeActuals);
    bool isIncludingBudgetActuals() const;
    void setIncludingBudgetActuals(bool actuals);

    // --- chart ------------------------------------------------------------------

    eCorvani::Report::ChartType chartType() const;
    void setChartType(eCorvani::Report::ChartType type);
    eCorvani::Report::ChartPalette chartPalette() const;
    void setChartPalette(eCorvani::Report::ChartPalette palette);
    bool isChartDataLabels() const;
    void setChartDataLabels(bool labels);
    bool isChartCHGridLines() const;
    void setChartCHGridLines(bool lines);
    bool isChartSVGridLines() const;
    void setChartSVGridLines(bool lines);
    bool isChartByDefault() const;
    void setChartByDefault(bool byDefault);
    unsigned int chartLineWidth() const;
    void setChartLineWidth(unsigned int width);
    bool isLogYAxis() const;
    void setLogYAxis(bool logarithmic);
    bool isNegExpenses() const;
    void setNegExpenses(bool negative);
    QString dataRangeStart() const;
    void setDataRangeStart(const QString &start);
    QString dataRangeEnd() const;
    void setDataRangeEnd(const QString &end);
    QString dataMajorTick() const;
    void setDataMajorTick(const QString &tick);
    QString dataMinorTick() const;
    void setDataMinorTick(const QString &tick);
    int yLabelsPrecision() const;
    void setYLabelsPrecision(int precision);
    eCorvani::Report::DataLock dataFilter() const;
    void setDataFilter(eCorvani::Report::DataLock lock);
    bool isDataUserDefined() const;

    // --- accounts ---------------------------------------------------------------

    /**
     * Turns the account group filter on and adds @p type unless it is there;
     * Unknown turns the filter on without adding a group.
     */
    void addAccountGroup(eCorvani::Account::Type type);
    /// Appends the account groups to @p list while the group filter is on.
    bool accountGroups(QList<eCorvani::Account::Type> &list) const;
    bool includesAccountGroup(eCorvani::Account::Type type) const;
    /// Whether @p account belongs in the report.
    bool includes(const CorvaniAccount &account) const;

    // --- dates ------------------------------------------------------------------

    /// The date preset the report is locked to; UserDefined for fixed dates.
    eCorvani::TransactionFilter::Date dateRange() const;
    bool isDateUserDefined() const;
    /// Locks the report to @p range and, for a preset, sets the filter's
    /// dates from it.
    void setDateFilter(eCorvani::TransactionFilter::Date range);
    /// Sets the filter's dates; the lock stays.
    void setDateFilter(const QDate &from, const QDate &to);
    /// Sets the filter's dates from the preset again, as of today.
    void updateDateFilter();
    /**
     * A closed range for the report: the filter's dates, an open end taken
     * from the first or last transaction the filter selects (through the
     * engine, which needs a storage manager), or from the current year
     * when there is none.
     */
    void validDateRange(QDate &from, QDate &to);

    // --- filter -----------------------------------------------------------------

    /// Clears the filter and the account groups.
    void clearTransactionFilter();
    /// Replaces the filter part by @p filter; the report's own fields stay.
    void assignFilter(const CorvaniTransactionFilter &filter);

    /// Whether @p id is among the filter's accounts, categories, payees or
    /// tags.
    bool hasReferenceTo(const QString &id) const override;

    // --- class-wide -------------------------------------------------------------

    static QString toString(eCorvani::Report::RowType type);
    static QString toString(eCorvani::Report::ReportType type);

    /// The chart line width new reports start with.
    static void setLineWidth(int width);
    static int lineWidth();
    /// In expert mode account reports also cover equity accounts.
    static void setExpertMode(bool expertMode);
};

Q_DECLARE_METATYPE(CorvaniReport)

#endif
