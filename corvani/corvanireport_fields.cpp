// The plain fields of CorvaniReport.

#include "corvanireport.h"
#include "corvanireport_p.h"

// Returns a copy of the string, which is cheap because QString shares its data until one side is
// changed. A report that was never named returns the default text from CorvaniReportPrivate, so a
// non-empty result does not prove that a name was set.
QString CorvaniReport::name() const
{
    // Q_D declares the local pointer d to the private object. With the const class name, d points
    // to const data, so a getter that tried to assign a field would not compile; the setters use
    // the form without const.
    Q_D(const CorvaniReport);
    return d->m_name;
}

// Stores the text as given, including an empty one. Like every setter in these definitions it
// assigns one field and does nothing else: no range check, no notification, no adjustment of
// related fields. Setters can therefore be called in any order, and the last call for a field
// wins.
void CorvaniReport::setName(const QString &name)
{
    Q_D(CorvaniReport);
    d->m_name = name;
}

QString CorvaniReport::comment() const
{
    Q_D(const CorvaniReport);
    return d->m_comment;
}

void CorvaniReport::setComment(const QString &comment)
{
    Q_D(CorvaniReport);
    d->m_comment = comment;
}

QString CorvaniReport::group() const
{
    Q_D(const CorvaniReport);
    return d->m_group;
}

void CorvaniReport::setGroup(const QString &group)
{
    Q_D(CorvaniReport);
    d->m_group = group;
}

bool CorvaniReport::isFavorite() const
{
    Q_D(const CorvaniReport);
    return d->m_favorite;
}

void CorvaniReport::setFavorite(bool favorite)
{
    Q_D(CorvaniReport);
    d->m_favorite = favorite;
}

eCorvani::Report::ReportType CorvaniReport::reportType() const
{
    Q_D(const CorvaniReport);
    return d->m_reportType;
}

// Leaves the row type, column type and query columns as they were. After switching from the
// default PivotTable, rowType() still returns ExpenseIncome unless something else changed it.
void CorvaniReport::setReportType(eCorvani::Report::ReportType reportType)
{
    Q_D(CorvaniReport);
    d->m_reportType = reportType;
}

eCorvani::Report::RowType CorvaniReport::rowType() const
{
    Q_D(const CorvaniReport);
    return d->m_rowType;
}

eCorvani::Report::ColumnType CorvaniReport::columnType() const
{
    Q_D(const CorvaniReport);
    return d->m_columnType;
}

// Does not touch m_columnsAreDays, so code that changes the column type has to set that flag
// itself if the two are to agree.
void CorvaniReport::setColumnType(eCorvani::Report::ColumnType columnType)
{
    Q_D(CorvaniReport);
    d->m_columnType = columnType;
}

bool CorvaniReport::isColumnsAreDays() const
{
    Q_D(const CorvaniReport);
    return d->m_columnsAreDays;
}

void CorvaniReport::setColumnsAreDays(bool columnsAreDays)
{
    Q_D(CorvaniReport);
    d->m_columnsAreDays = columnsAreDays;
}

eCorvani::Report::QueryColumn CorvaniReport::queryColumns() const
{
    Q_D(const CorvaniReport);
    return d->m_queryColumns;
}

// Replaces the whole value instead of adding to it: after two calls just the second argument
// remains.
void CorvaniReport::setQueryColumns(eCorvani::Report::QueryColumn columns)
{
    Q_D(CorvaniReport);
    d->m_queryColumns = columns;
}

eCorvani::Report::DetailLevel CorvaniReport::detailLevel() const
{
    Q_D(const CorvaniReport);
    return d->m_detailLevel;
}

void CorvaniReport::setDetailLevel(eCorvani::Report::DetailLevel detailLevel)
{
    Q_D(CorvaniReport);
    d->m_detailLevel = detailLevel;
}

eCorvani::Report::InvestmentSum CorvaniReport::investmentSum() const
{
    Q_D(const CorvaniReport);
    return d->m_investmentSum;
}

void CorvaniReport::setInvestmentSum(eCorvani::Report::InvestmentSum sum)
{
    Q_D(CorvaniReport);
    d->m_investmentSum = sum;
}

bool CorvaniReport::isHideTransactions() const
{
    Q_D(const CorvaniReport);
    return d->m_hideTransactions;
}

void CorvaniReport::setHideTransactions(bool hide)
{
    Q_D(CorvaniReport);
    d->m_hideTransactions = hide;
}

// On by default, unlike most of the flags here, so a report without conversion needs an explicit
// setConvertCurrency(false).
bool CorvaniReport::isConvertCurrency() const
{
    Q_D(const CorvaniReport);
    return d->m_convertCurrency;
}

void CorvaniReport::setConvertCurrency(bool convert)
{
    Q_D(CorvaniReport);
    d->m_convertCurrency = convert;
}

bool CorvaniReport::isTax() const
{
    Q_D(const CorvaniReport);
    return d->m_tax;
}

void CorvaniReport::setTax(bool tax)
{
    Q_D(CorvaniReport);
    d->m_tax = tax;
}

// Reads m_investments alone. The result says nothing about m_loans, which isLoansOnly() reports
// from a flag of its own.
bool CorvaniReport::isInvestmentsOnly() const
{
    Q_D(const CorvaniReport);
    return d->m_investments;
}

bool CorvaniReport::isLoansOnly() const
{
    Q_D(const CorvaniReport);
    return d->m_loans;
}

bool CorvaniReport::isIncludingSchedules() const
{
    Q_D(const CorvaniReport);
    return d->m_includeSchedules;
}

void CorvaniReport::setIncludingSchedules(bool schedules)
{
    Q_D(CorvaniReport);
    d->m_includeSchedules = schedules;
}

bool CorvaniReport::isIncludingTransfers() const
{
    Q_D(const CorvaniReport);
    return d->m_includeTransfers;
}

void CorvaniReport::setIncludingTransfers(bool transfers)
{
    Q_D(CorvaniReport);
    d->m_includeTransfers = transfers;
}

bool CorvaniReport::isIncludingUnusedAccounts() const
{
    Q_D(const CorvaniReport);
    return d->m_includeUnusedAccounts;
}

void CorvaniReport::setIncludingUnusedAccounts(bool unused)
{
    Q_D(CorvaniReport);
    d->m_includeUnusedAccounts = unused;
}

bool CorvaniReport::isShowingRowTotals() const
{
    Q_D(const CorvaniReport);
    return d->m_showRowTotals;
}

// Row and column totals are separate flags with different defaults: a new report has row totals
// off and column totals on.
void CorvaniReport::setShowingRowTotals(bool show)
{
    Q_D(CorvaniReport);
    d->m_showRowTotals = show;
}

bool CorvaniReport::isShowingColumnTotals() const
{
    Q_D(const CorvaniReport);
    return d->m_showColumnTotals;
}

void CorvaniReport::setShowingColumnTotals(bool show)
{
    Q_D(CorvaniReport);
    d->m_showColumnTotals = show;
}

bool CorvaniReport::isIncludingForecast() const
{
    Q_D(const CorvaniReport);
    return d->m_includeForecast;
}

void CorvaniReport::setIncludingForecast(bool forecast)
{
    Q_D(CorvaniReport);
    d->m_includeForecast = forecast;
}

bool CorvaniReport::isIncludingMovingAverage() const
{
    Q_D(const CorvaniReport);
    return d->m_includeMovingAverage;
}

// Switches the flag without touching the number of days. Turning it on for a new report leaves
// movingAverageDays() at 0 until setMovingAverageDays() is called.
void CorvaniReport::setIncludingMovingAverage(bool movingAverage)
{
    Q_D(CorvaniReport);
    d->m_includeMovingAverage = movingAverage;
}

int CorvaniReport::movingAverageDays() const
{
    Q_D(const CorvaniReport);
    return d->m_movingAverageDays;
}

// Zero and negative values are stored unchanged, and the value is kept even while the moving
// average is switched off. Code that divides by the number of days must rule out 0 first.
void CorvaniReport::setMovingAverageDays(int days)
{
    Q_D(CorvaniReport);
    d->m_movingAverageDays = days;
}

bool CorvaniReport::isIncludingPrice() const
{
    Q_D(const CorvaniReport);
    return d->m_includePrice;
}

void CorvaniReport::setIncludingPrice(bool price)
{
    Q_D(CorvaniReport);
    d->m_includePrice = price;
}

bool CorvaniReport::isIncludingAveragePrice() const
{
    Q_D(const CorvaniReport);
    return d->m_includeAveragePrice;
}

void CorvaniReport::setIncludingAveragePrice(bool averagePrice)
{
    Q_D(CorvaniReport);
    d->m_includeAveragePrice = averagePrice;
}

bool CorvaniReport::isMixedTime() const
{
    Q_D(const CorvaniReport);
    return d->m_mixedTime;
}

void CorvaniReport::setMixedTime(bool mixedTime)
{
    Q_D(CorvaniReport);
    d->m_mixedTime = mixedTime;
}

int CorvaniReport::currentDateColumn() const
{
    Q_D(const CorvaniReport);
    return d->m_currentDateColumn;
}

// The column is not compared with any column count. As the default is also 0, a stored 0 cannot be
// told apart from a value that was never set.
void CorvaniReport::setCurrentDateColumn(int column)
{
    Q_D(CorvaniReport);
    d->m_currentDateColumn = column;
}

unsigned int CorvaniReport::settlementPeriod() const
{
    Q_D(const CorvaniReport);
    return d->m_settlementPeriod;
}

// The parameter is unsigned, so a negative int converts silently on the way in: with a 32-bit
// unsigned int, -1 is stored as 4294967295. Callers have to check the sign before the call.
void CorvaniReport::setSettlementPeriod(unsigned int days)
{
    Q_D(CorvaniReport);
    d->m_settlementPeriod = days;
}

bool CorvaniReport::isShowingSTLTCapitalGains() const
{
    Q_D(const CorvaniReport);
    return d->m_showSTLTCapitalGains;
}

void CorvaniReport::setShowSTLTCapitalGains(bool show)
{
    Q_D(CorvaniReport);
    d->m_showSTLTCapitalGains = show;
}

// Returns a null QDate until a date is set, whether or not isShowingSTLTCapitalGains() is true.
// Test isValid() before comparing, since a null date sorts before every valid one.
QDate CorvaniReport::termSeparator() const
{
    Q_D(const CorvaniReport);
    return d->m_tseparator;
}

void CorvaniReport::setTermSeparator(const QDate &date)
{
    Q_D(CorvaniReport);
    d->m_tseparator = date;
}

bool CorvaniReport::isSkippingZero() const
{
    Q_D(const CorvaniReport);
    return d->m_skipZero;
}

// The result is the stored id, not a budget object or its display name. It is empty while no
// budget is assigned.
QString CorvaniReport::budget() const
{
    Q_D(const CorvaniReport);
    return d->m_budgetId;
}

bool CorvaniReport::isIncludingBudgetActuals() const
{
    Q_D(const CorvaniReport);
    return d->m_includeBudgetActuals;
}

// Can be switched on without a budget id, because m_budgetId is not looked at here.
void CorvaniReport::setIncludingBudgetActuals(bool actuals)
{
    Q_D(CorvaniReport);
    d->m_includeBudgetActuals = actuals;
}

eCorvani::Report::ChartType CorvaniReport::chartType() const
{
    Q_D(const CorvaniReport);
    return d->m_chartType;
}

void CorvaniReport::setChartType(eCorvani::Report::ChartType type)
{
    Q_D(CorvaniReport);
    d->m_chartType = type;
}

eCorvani::Report::ChartPalette CorvaniReport::chartPalette() const
{
    Q_D(const CorvaniReport);
    return d->m_chartPalette;
}

void CorvaniReport::setChartPalette(eCorvani::Report::ChartPalette palette)
{
    Q_D(CorvaniReport);
    d->m_chartPalette = palette;
}

bool CorvaniReport::isChartDataLabels() const
{
    Q_D(const CorvaniReport);
    return d->m_chartDataLabels;
}

void CorvaniReport::setChartDataLabels(bool labels)
{
    Q_D(CorvaniReport);
    d->m_chartDataLabels = labels;
}

bool CorvaniReport::isChartCHGridLines() const
{
    Q_D(const CorvaniReport);
    return d->m_chartCHGridLines;
}

void CorvaniReport::setChartCHGridLines(bool lines)
{
    Q_D(CorvaniReport);
    d->m_chartCHGridLines = lines;
}

bool CorvaniReport::isChartSVGridLines() const
{
    Q_D(const CorvaniReport);
    return d->m_chartSVGridLines;
}

void CorvaniReport::setChartSVGridLines(bool lines)
{
    Q_D(CorvaniReport);
    d->m_chartSVGridLines = lines;
}

bool CorvaniReport::isChartByDefault() const
{
    Q_D(const CorvaniReport);
    return d->m_chartByDefault;
}

void CorvaniReport::setChartByDefault(bool byDefault)
{
    Q_D(CorvaniReport);
    d->m_chartByDefault = byDefault;
}

unsigned int CorvaniReport::chartLineWidth() const
{
    Q_D(const CorvaniReport);
    return d->m_chartLineWidth;
}

// Unsigned like the settlement period, so the same conversion applies to negative arguments. A
// width of 0 is stored too.
void CorvaniReport::setChartLineWidth(unsigned int width)
{
    Q_D(CorvaniReport);
    d->m_chartLineWidth = width;
}

bool CorvaniReport::isLogYAxis() const
{
    Q_D(const CorvaniReport);
    return d->m_logYaxis;
}

// Leaves the data range alone. The range start defaults to "0", which has no logarithm, so code
// drawing a logarithmic axis cannot use that default literally as its lower bound.
void CorvaniReport::setLogYAxis(bool logarithmic)
{
    Q_D(CorvaniReport);
    d->m_logYaxis = logarithmic;
}

bool CorvaniReport::isNegExpenses() const
{
    Q_D(const CorvaniReport);
    return d->m_negExpenses;
}

// Records the choice and changes no amounts; code that reads the flag has to apply the sign.
void CorvaniReport::setNegExpenses(bool negative)
{
    Q_D(CorvaniReport);
    d->m_negExpenses = negative;
}

// The bound is kept as text and returned unparsed: "12.50" comes back as "12.50", not as 12.5.
// Callers that need a number convert it and handle text that is not one.
QString CorvaniReport::dataRangeStart() const
{
    Q_D(const CorvaniReport);
    return d->m_dataRangeStart;
}

void CorvaniReport::setDataRangeStart(const QString &start)
{
    Q_D(CorvaniReport);
    d->m_dataRangeStart = start;
}

QString CorvaniReport::dataRangeEnd() const
{
    Q_D(const CorvaniReport);
    return d->m_dataRangeEnd;
}

// Not compared with the start, so an end below the start is stored as it is. Both bounds default
// to "0", giving a range of no width.
void CorvaniReport::setDataRangeEnd(const QString &end)
{
    Q_D(CorvaniReport);
    d->m_dataRangeEnd = end;
}

QString CorvaniReport::dataMajorTick() const
{
    Q_D(const CorvaniReport);
    return d->m_dataMajorTick;
}

// Text like the range bounds, with no test that it is a number or larger than the minor tick. The
// default "0" must not be used as a step in a loop, which would never advance.
void CorvaniReport::setDataMajorTick(const QString &tick)
{
    Q_D(CorvaniReport);
    d->m_dataMajorTick = tick;
}

QString CorvaniReport::dataMinorTick() const
{
    Q_D(const CorvaniReport);
    return d->m_dataMinorTick;
}

void CorvaniReport::setDataMinorTick(const QString &tick)
{
    Q_D(CorvaniReport);
    d->m_dataMinorTick = tick;
}

int CorvaniReport::yLabelsPrecision() const
{
    Q_D(const CorvaniReport);
    return d->m_yLabelsPrecision;
}

// Takes a signed int without limits, so a negative precision reaches the reader of the field
// unchanged.
void CorvaniReport::setYLabelsPrecision(int precision)
{
    Q_D(CorvaniReport);
    d->m_yLabelsPrecision = precision;
}

// The field behind this is m_dataLock, and the result is a DataLock value, Automatic by default.
// Search for both names when tracing its use.
eCorvani::Report::DataLock CorvaniReport::dataFilter() const
{
    Q_D(const CorvaniReport);
    return d->m_dataLock;
}

void CorvaniReport::setDataFilter(eCorvani::Report::DataLock lock)
{
    Q_D(CorvaniReport);
    d->m_dataLock = lock;
}

// Gives the kind of range as an enum value, not a pair of dates. With UserDefined, the default,
// the value itself does not tell which days are covered.
eCorvani::TransactionFilter::Date CorvaniReport::dateRange() const
{
    Q_D(const CorvaniReport);
    return d->m_dateLock;
}
