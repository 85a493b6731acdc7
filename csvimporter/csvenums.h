/*
    The enumerations of the CSV import core. Their numbers are stored in the
    CSV import configuration file, so they never change.
*/

#ifndef CSVENUMS_H
#define CSVENUMS_H

#include "corvanienums.h"

#include <QHashFunctions>

/// Kind of an import profile; also the kind of file it reads.
enum class Profile : int {
    Banking = 0,
    Investment = 1,
    CurrencyPrices = 2,
    StockPrices = 3,
};

/// Order of day, month and year in a date column.
enum class DateFormat : int {
    YearMonthDay = 0,
    MonthDayYear = 1,
    DayMonthYear = 2,
};

enum class FieldDelimiter : int {
    Comma = 0,
    Semicolon = 1,
    Colon = 2,
    Tab = 3,
    Auto = 4, ///< detected from the file
};

/// Quote character around fields.
enum class TextDelimiter : int {
    DoubleQuote = 0,
    SingleQuote = 1,
};

enum class DecimalSymbol : int {
    Dot = 0,
    Comma = 1,
    Auto = 2, ///< detected per column
};

/// Role of a column of the file.
enum class Column : int {
    Date = 0,
    Memo = 1,
    Number = 2,
    Payee = 3,
    Amount = 4,
    Credit = 5,
    Debit = 6,
    Category = 7,
    Type = 8,
    Price = 9,
    Quantity = 10,
    Fee = 11,
    Symbol = 12,
    Name = 13,
};

/// The settings of a profile that are not column roles.
enum class MiscSetting : int {
    Directory = 0,
    Encoding = 1,
    DateFormat = 2,
    FieldDelimiter = 3,
    TextDelimiter = 4,
    DecimalSymbol = 5,
    StartLine = 6,
    TrailerLines = 7,
    OppositeSigns = 8,
    FeeIsPercentage = 9,
    FeeRate = 10,
    MinFee = 11,
    SecurityName = 12,
    SecuritySymbol = 13,
    CurrencySymbol = 14,
    PriceFraction = 15,
    DontAsk = 16,
    Height = 17,
    Width = 18,
};

/// Changes of the list of profile names.
enum class ProfileAction : int {
    Add = 0,
    Remove = 1,
    Rename = 2,
    UpdateLastUsed = 3,
};

/// Automatic-detection switches of the configuration file.
enum class AutoDetect : int {
    FieldDelimiter = 0,
    DecimalSymbol = 1,
    DateFormat = 2,
    AccountInvest = 3,
    AccountBank = 4,
};

/// Whether an investment action fits the numbers of its row.
enum class ActionTypeCheck : int {
    Fits = 0,
    NoneFits = 1, ///< the numbers allow no action
    OtherFits = 2, ///< the numbers allow only other actions
};

// Qt 5 hashes no scoped enumeration by itself.
inline uint qHash(Profile key, uint seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}
inline uint qHash(Column key, uint seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}
inline uint qHash(MiscSetting key, uint seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}

namespace eCorvani
{
namespace Statement
{
inline uint qHash(TransactionAction key, uint seed = 0) noexcept
{
    return ::qHash(int(key), seed);
}
}
}

#endif
