/*
    The enumerations shared by the core and every library built on it. Their
    numeric values are stored in data files and passed between libraries, so
    they never change. Grouped by topic, one namespace per topic.
*/

#ifndef CORVANIENUMS_H
#define CORVANIENUMS_H

namespace eCorvani
{

// ---------------------------------------------------------------------------
// Money formatting
// ---------------------------------------------------------------------------
namespace Money
{
/// Where the sign of a formatted amount goes.
enum class signPosition : int {
    Parentheses = 0, ///< the whole number in "(" and ")"
    SignBeforeAmount = 1,
    SignAfterAmount = 2,
    SignBeforeCurrency = 3,
    SignAfterCurrency = 4,
};
}

// ---------------------------------------------------------------------------
// Splits
// ---------------------------------------------------------------------------
namespace Split
{
/// Reconciliation state of a split.
enum class State : int {
    Unknown = -1, ///< only used by selection widgets, for any state
    NotReconciled = 0,
    Cleared = 1,
    Reconciled = 2,
    Finalized = 3,
};

/// The actions with a stored text (see CorvaniSplit::actionName).
enum class Action : int {
    Check = 0,
    Deposit = 1,
    Transfer = 2,
    Withdrawal = 3,
    ATM = 4,
    Amortization = 5,
    Interest = 6,
    Buy = 7,
    Dividend = 8,
    Reinvest = 9,
    Yield = 10,
    Add = 11,
    Split = 12,
    IntIncome = 13,
};

/// Kinds of investment activity; several share one stored action text.
enum class InvestmentTransactionType : int {
    BuyShares = 0,
    SellShares = 1,
    Dividend = 2,
    ReinvestDividend = 3,
    Yield = 4,
    AddShares = 5,
    RemoveShares = 6,
    SplitShares = 7,
    InterestIncome = 8,
};
}

// ---------------------------------------------------------------------------
// Securities
// ---------------------------------------------------------------------------
namespace Security
{
enum class Type : int {
    Stock = 0,
    MutualFund = 1,
    Bond = 2,
    Currency = 3,
    None = 4,
};
}

// ---------------------------------------------------------------------------
// Transaction filter
// ---------------------------------------------------------------------------
namespace TransactionFilter
{
/// Named date ranges, relative to today.
enum class Date : int {
    AllDates = 0,
    AsOfToday = 1,
    CurrentMonth = 2,
    CurrentYear = 3,
    MonthToDate = 4,
    YearToDate = 5,
    YearToMonth = 6,
    LastMonth = 7,
    LastYear = 8,
    Last7Days = 9,
    Last30Days = 10,
    Last3Months = 11,
    Last6Months = 12,
    Last12Months = 13,
    Next7Days = 14,
    Next30Days = 15,
    Next3Months = 16,
    Next6Months = 17,
    Next12Months = 18,
    UserDefined = 19,
    Last3ToNext3Months = 20,
    Last11Months = 21, ///< twelve whole months up to the end of last month
    CurrentQuarter = 22,
    LastQuarter = 23,
    NextQuarter = 24,
    CurrentFiscalYear = 25,
    LastFiscalYear = 26,
    Today = 27,
    Next18Months = 28,
};

/// Reconciliation state as the filter sees it: the split's flag plus one.
enum class State : int {
    All = 0,
    NotReconciled = 1,
    Cleared = 2,
    Reconciled = 3,
    Finalized = 4,
};

/// Kind of a split within its transaction.
enum class Type : int {
    All = 0, ///< a split in an income or expense category
    Payments = 1,
    Deposits = 2,
    Transfers = 3,
};

/// Whether the split values of a transaction sum to zero.
enum class Validity : int {
    Any = 0,
    Valid = 1,
    Invalid = 2,
};
}

// ---------------------------------------------------------------------------
// Accounts
// ---------------------------------------------------------------------------
namespace Account
{
/// Kind of an account or category.
enum class Type : int {
    Unknown = 0,
    Checking = 1,
    Savings = 2,
    Cash = 3,
    CreditCard = 4,
    Loan = 5,
    CertificateOfDeposit = 6,
    Investment = 7, ///< the brokerage side of an investment
    MoneyMarket = 8,
    Asset = 9,
    Liability = 10,
    Currency = 11,
    Income = 12,
    Expense = 13,
    InvestmentLoan = 14,
    Stock = 15, ///< holds the shares of one security
    Equity = 16,
};

/// The five top-level accounts every data set has.
enum class Standard : int {
    Liability = 0,
    Asset = 1,
    Expense = 2,
    Income = 3,
    Equity = 4,
};
}

// ---------------------------------------------------------------------------
// Engine change notices
// ---------------------------------------------------------------------------
namespace File
{
/// Kind of record a change notice is about.
enum class Object : int {
    Account = 1,
    Institution = 2,
    Payee = 3,
    Transaction = 4,
    Tag = 5,
    Schedule = 6,
    Security = 7,
    OnlineJob = 8,
};

enum class Mode : int {
    Add = 1,
    Modify = 2,
    Remove = 3,
};
}

// ---------------------------------------------------------------------------
// Payees
// ---------------------------------------------------------------------------
namespace Payee
{
/// How transactions are matched to a payee automatically.
enum class MatchType : int {
    Disabled = 0, ///< no automatic matching
    ByName = 1, ///< on the payee's name
    ByKeyList = 2, ///< on the stored list of match keys
    ByExactName = 3, ///< on the exact name; stored as the match key "^$"
};
}

// ---------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------
namespace Statement
{
/// Kind of account a statement belongs to.
enum class Type : int {
    None = 0,
    Checkings = 1,
    Savings = 2,
    Investment = 3,
    CreditCard = 4,
    Invalid = 5,
};

/// Investment action of a statement transaction.
enum class TransactionAction : int {
    None = 0,
    Buy = 1,
    Sell = 2,
    ReinvestDividend = 3,
    CashDividend = 4,
    Add = 5,
    Remove = 6,
    StockSplit = 7,
    Fees = 8,
    Interest = 9,
    Invalid = 10,
};
}

// ---------------------------------------------------------------------------
// Online jobs
// ---------------------------------------------------------------------------
namespace OnlineJob
{
/// Kind of a message that a plug-in attaches to a job.
enum class MessageType : int {
    Debug = 0,
    Log = 1,
    Information = 2,
    Warning = 3,
    Error = 4,
};

/// The bank's answer to a job. Plug-ins store values of their own as well;
/// only these two leave a job editable.
enum class sendingState : int {
    NoBankAnswer = 0,
    EditableBankAnswer = 4,
};
}

// ---------------------------------------------------------------------------
// Schedules
// ---------------------------------------------------------------------------
namespace Schedule
{
/// What a scheduled transaction does.
enum class Type : int {
    Any = 0,
    Bill = 1,
    Deposit = 2,
    Transfer = 4,
    LoanPayment = 5,
};

/// How a scheduled payment is made.
enum class PaymentType : int {
    Any = 0,
    DirectDebit = 1,
    DirectDeposit = 2,
    ManualDeposit = 4,
    Other = 8,
    WriteCheck = 16,
    StandingOrder = 32,
    BankTransfer = 64,
};

/// How a due date that is not a processing day is moved.
enum class WeekendOption : int {
    MoveBefore = 0,
    MoveAfter = 1,
    MoveNothing = 2,
};

/**
 * Recurrence of a schedule. Once, Daily, Weekly, EveryHalfMonth, Monthly
 * and Yearly are the base occurrences; the others are named multiples of
 * one of them, which a schedule stores folded (base and multiplier).
 */
enum class Occurrence : int {
    Any = 0,
    Once = 1,
    Daily = 2,
    Weekly = 4,
    Fortnightly = 8,
    EveryOtherWeek = 16,
    EveryHalfMonth = 18,
    EveryThreeWeeks = 20,
    EveryThirtyDays = 30,
    Monthly = 32,
    EveryFourWeeks = 64,
    EveryEightWeeks = 126,
    EveryTwoMonths = 128,
    EveryThreeMonths = 256,
    TwiceYearly = 1024,
    EveryOtherYear = 2048,
    Quarterly = 4096,
    EveryFourMonths = 8192,
    Yearly = 16384,
};
}

// ---------------------------------------------------------------------------
// Report definitions
// ---------------------------------------------------------------------------
namespace Report
{
/// What the rows of a report are.
enum class RowType : int {
    NoRows = 0,
    AssetLiability = 1,
    ExpenseIncome = 2,
    Category = 3,
    TopCategory = 4,
    Account = 5,
    Tag = 6,
    Payee = 7,
    Month = 8,
    Week = 9,
    TopAccount = 10,
    AccountByTopAccount = 11,
    EquityType = 12,
    AccountType = 13,
    Institution = 14,
    Budget = 15,
    BudgetActual = 16,
    Schedule = 17,
    AccountInfo = 18,
    AccountLoanInfo = 19,
    AccountReconcile = 20,
    CashFlow = 21,
};

/// The kind of table a row type makes; Invalid marks a row type without one.
enum class ReportType : int {
    NoReport = 0,
    PivotTable = 1,
    QueryTable = 2,
    InfoTable = 3,
    Invalid = 4,
};

/// Width of a pivot column: days or months per column.
enum class ColumnType : int {
    NoColumns = 0,
    Days = 1,
    Months = 1,
    BiMonths = 2,
    Quarters = 3,
    Weeks = 7,
    Years = 12,
};

/// How deep the account tree of a pivot report goes.
enum class DetailLevel : int {
    None = 0,
    All = 1,
    Top = 2,
    Group = 3,
    Total = 4,
};

/// Which investment transactions a capital-gains report sums.
enum class InvestmentSum : int {
    Period = 0,
    OwnedAndSold = 1,
    Owned = 2,
    Sold = 3,
    Bought = 4,
};

enum class ChartType : int {
    None = 0,
    Line = 1,
    Bar = 2,
    Pie = 3,
    Ring = 4,
    StackedBar = 5,
};

enum class ChartPalette : int {
    Application = 0,
    Default = 1,
    Rainbow = 2,
    Subdued = 3,
};

/// The columns of a query table, combined as flags.
enum class QueryColumn : int {
    None = 0x0,
    Number = 0x1,
    Payee = 0x2,
    Category = 0x4,
    Tag = 0x8,
    Memo = 0x10,
    Account = 0x20,
    Reconciled = 0x40,
    Action = 0x80,
    Shares = 0x100,
    Price = 0x200,
    Performance = 0x400,
    Loan = 0x800,
    Balance = 0x1000,
    CapitalGain = 0x2000,
};

constexpr QueryColumn operator|(QueryColumn a, QueryColumn b)
{
    return static_cast<QueryColumn>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr QueryColumn operator&(QueryColumn a, QueryColumn b)
{
    return static_cast<QueryColumn>(static_cast<int>(a) & static_cast<int>(b));
}

/// Whether the chart's value axis is scaled automatically or by the user.
enum class DataLock : int {
    Automatic = 0,
    UserDefined = 1,
};
}

// ---------------------------------------------------------------------------
// Budgets
// ---------------------------------------------------------------------------
namespace Budget
{
/// How an account is budgeted.
enum class Level : int {
    None = 0, ///< not given a level yet
    Monthly = 1, ///< one amount that applies to every month
    MonthByMonth = 2, ///< twelve amounts, one per month
    Yearly = 3, ///< one amount for the whole year
};
}

} // namespace eCorvani

#endif
