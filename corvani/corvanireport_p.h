/*
 * Holds the settings of a report as plain public members, which the accessors of CorvaniReport
 * read and write directly through their d pointer. The initialisers describe a fresh report: a
 * pivot table of expenses and income by month, shown as a line chart when charted. No member is
 * derived from another, so the class itself does not keep related settings in step.
 */
#ifndef CORVANIREPORT_P_H
#define CORVANIREPORT_P_H

#include "corvanienums.h"
#include "corvaniobject_p.h"

#include <QDate>
#include <QList>
#include <QString>

class CorvaniReportPrivate : public CorvaniObjectPrivate
{
public:
    QString m_name = QStringLiteral("Unconfigured Pivot Table Report");
    QString m_comment;
    QString m_group;
    /* Enum, bool and integer members need an initialiser, since without one they would hold
       indeterminate values in a new report. The strings, the list and the date start out empty or
       null by their own constructors. */
    eCorvani::Report::DetailLevel m_detailLevel = eCorvani::Report::DetailLevel::None;
    eCorvani::Report::InvestmentSum m_investmentSum = eCorvani::Report::InvestmentSum::Sold;
    bool m_hideTransactions = false;
    bool m_convertCurrency = true;
    bool m_favorite = false;
    bool m_tax = false;
    bool m_investments = false;
    bool m_loans = false;
    eCorvani::Report::ReportType m_reportType = eCorvani::Report::ReportType::PivotTable;
    eCorvani::Report::RowType m_rowType = eCorvani::Report::RowType::ExpenseIncome;
    eCorvani::Report::ColumnType m_columnType = eCorvani::Report::ColumnType::Months;
    bool m_columnsAreDays = false;
    eCorvani::Report::QueryColumn m_queryColumns = eCorvani::Report::QueryColumn::None;
    eCorvani::TransactionFilter::Date m_dateLock = eCorvani::TransactionFilter::Date::UserDefined;
    QList<eCorvani::Account::Type> m_accountGroups;
    /* Separate from the list, so a set flag with an empty list remains distinguishable from a
       clear flag. */
    bool m_accountGroupFilter = false;
    eCorvani::Report::ChartType m_chartType = eCorvani::Report::ChartType::Line;
    eCorvani::Report::ChartPalette m_chartPalette = eCorvani::Report::ChartPalette::Application;
    bool m_chartDataLabels = true;
    bool m_chartCHGridLines = true;
    bool m_chartSVGridLines = true;
    bool m_chartByDefault = false;
    unsigned int m_chartLineWidth = 2;
    bool m_logYaxis = false;
    bool m_negExpenses = false;
    /* The range and tick values are strings, so they keep the exact text they were given. */
    QString m_dataRangeStart = QStringLiteral("0");
    QString m_dataRangeEnd = QStringLiteral("0");
    QString m_dataMajorTick = QStringLiteral("0");
    QString m_dataMinorTick = QStringLiteral("0");
    int m_yLabelsPrecision = 2;
    eCorvani::Report::DataLock m_dataLock = eCorvani::Report::DataLock::Automatic;
    bool m_includeSchedules = false;
    bool m_includeTransfers = false;
    QString m_budgetId;
    bool m_includeBudgetActuals = false;
    bool m_includeUnusedAccounts = false;
    bool m_showRowTotals = false;
    bool m_showColumnTotals = true;
    bool m_includeForecast = false;
    bool m_includeMovingAverage = false;
    int m_movingAverageDays = 0;
    bool m_includePrice = false;
    bool m_includeAveragePrice = false;
    bool m_mixedTime = false;
    int m_currentDateColumn = 0;
    unsigned int m_settlementPeriod = 3;
    bool m_showSTLTCapitalGains = false;
    /* Null until set, so isValid() tells whether a date was chosen. */
    QDate m_tseparator;
    bool m_skipZero = false;
};

#endif
