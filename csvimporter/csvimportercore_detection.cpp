// What the profile leaves open, found from the file and the data set: the
// decimal symbol of each numeric column, the fit of the date order and the
// account of the statement.

#include "csvimportercore.h"

#include "convertdate.h"
#include "csvfile.h"
#include "csvprofile.h"
#include "parse.h"

#include "corvanifile.h"
#include "corvanisecurity.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <algorithm>

using AccountType = eCorvani::Account::Type;

namespace
{
// Serves two purposes: these accounts supply the currencies that detectDecimalSymbols() accepts in
// cells, and they are the candidates in detectAccount() for every profile that is not an
// investment one.
const QList<AccountType> bankAccountTypes =
    {AccountType::Checking, AccountType::Savings, AccountType::Cash, AccountType::CreditCard, AccountType::Loan, AccountType::Asset, AccountType::Liability};

/// @p text without '-', '.', ',' and blanks, as account names and numbers
/// are compared with the header.
QString stripped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char(' ')) {
            result.append(c);
        }
    }
    return result;
}

/// Whether the only separator @p separator of @p text groups thousands:
/// there are several, or the one stands three characters before the end.
bool groupsThousands(const QString &text, QChar separator, int lastPos)
{
    // In "1.234" the dot is at position 1 and the size is 5, so 1 == 5 - 4 and it groups
    // thousands. In "12.50" it is at position 2 and does not.
    return text.count(separator) > 1 || lastPos == text.size() - 4;
}

/// Keeps of @p accounts those whose @p length is the largest.
void keepLongest(QList<CorvaniAccount> &accounts, const std::function<int(const CorvaniAccount &)> &length)
{
    if (accounts.size() < 2) {
        return;
    }
    // Ties survive, so more than one account can remain. At least one always does, because the
    // maximum is taken from the same list.
    int longest = 0;
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        longest = std::max(longest, length(account));
    }
    accounts.erase(std::remove_if(accounts.begin(),
                                  accounts.end(),
                                  [&](const CorvaniAccount &account) {
                                      return length(account) < longest;
                                  }),
                   accounts.end());
}
}

// The list may contain -1 for a role without a column, such as a missing debit column. The callers
// have to cope with that: detectDecimalSymbol() then finds no rows, and validateDecimalSymbols()
// skips the column. Only the fee is left out when it has no column.
QList<int> CSVImporterCore::getNumericalColumns()
{
    QList<int> columns;
    if (!m_profile) {
        return columns;
    }
    // A role without an entry has no column, as everywhere else.
    const auto column = [this](Column role) {
        return m_profile->m_columnOfRole.value(role, -1);
    };
    switch (m_profile->type()) {
    case Profile::CurrencyPrices:
    case Profile::StockPrices:
        columns.append(column(Column::Price));
        break;
    case Profile::Banking:
        // A single amount column takes precedence; debit and credit are looked at only without
        // one.
        if (column(Column::Amount) != -1) {
            columns.append(column(Column::Amount));
        } else {
            columns.append(column(Column::Debit));
            columns.append(column(Column::Credit));
        }
        break;
    case Profile::Investment:
        columns.append(column(Column::Amount));
        columns.append(column(Column::Price));
        columns.append(column(Column::Quantity));
        if (column(Column::Fee) != -1) {
            columns.append(column(Column::Fee));
        }
        break;
    }
    return columns;
}

// Stores a symbol for each column in turn and returns the first column whose cells contradict each
// other, or -2 when all are settled. The value -1 would be ambiguous, since it can be an entry of
// the list. On a failure, the columns before the returned one keep their new symbols and the later
// ones are not examined.
int CSVImporterCore::detectDecimalSymbols(const QList<int> &columns)
{
    CorvaniFile *file = CorvaniFile::instance();
    QList<CorvaniAccount> accounts;
    file->accountList(accounts);
    QSet<QString> texts;
    QHash<QString, QString> symbols;
    for (const CorvaniAccount &account : qAsConst(accounts)) {
        if (!bankAccountTypes.contains(account.accountType())) {
            continue;
        }
        const QString id = account.currencyId();
        // Accounts often share a currency, so each id is looked up in the file only once.
        auto symbol = symbols.find(id);
        if (symbol == symbols.end()) {
            symbol = symbols.insert(id, file->currency(id).tradingSymbol());
        }
        texts.insert(id);
        texts.insert(symbol.value());
    }
    // The joined string is used as a set of characters, not of words: an id "EUR" lets E, U and R
    // each be dropped from a cell.
    QString currencySymbols = QLocale().currencySymbol(QLocale::CurrencySymbol);
    for (const QString &text : qAsConst(texts)) {
        currencySymbols += text;
    }

    for (const int column : columns) {
        const DecimalSymbol symbol = detectDecimalSymbol(column, currencySymbols);
        if (symbol == DecimalSymbol::Auto) {
            return column;
        }
        m_columnDecimalSymbols.insert(column, symbol);
    }
    return -2;
}

// Reads the column from top to bottom and lets the rows settle on one symbol. After each row that
// passes, at most one of the two flags is set; a row that contradicts the flag set earlier ends
// the search with Auto.
DecimalSymbol CSVImporterCore::detectDecimalSymbol(int column, const QString &currencySymbols)
{
    static const QRegularExpression integer(QStringLiteral("^[\\(+-]?\\d+[\\)]?$"));
    const QChar dot = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    bool dotIsDecimal = false;
    bool commaIsDecimal = false;

    // A column outside the model leaves last at -1, so the loop does not run and the locale
    // decides at the end.
    const bool inModel = m_profile && column >= 0 && column < m_csvFile->m_model->columnCount();
    const int first = inModel ? firstDataRow() : 0;
    const int last = inModel ? lastDataRow() : -1;
    for (int row = first; row <= last; ++row) {
        const QString text = cellText(row, column);
        // Blanks are no number either way.
        if (text.trimmed().isEmpty()) {
            continue;
        }
        const int lastDot = text.lastIndexOf(dot);
        const int lastComma = text.lastIndexOf(comma);
        bool fails = false;
        if (lastDot >= 0 && lastComma >= 0) {
            // With both separators present, the one further right is the decimal symbol:
            // "1.234,56" has its dot at 1 and its comma at 5, so comma is chosen, and the row
            // fails if an earlier one chose dot.
            if (lastComma > lastDot) {
                fails = dotIsDecimal;
                commaIsDecimal = true;
            } else {
                fails = commaIsDecimal;
                dotIsDecimal = true;
            }
        } else if (lastDot >= 0) {
            if (!dotIsDecimal) {
                if (commaIsDecimal) {
                    // Once comma is the decimal symbol, a lone dot may only group thousands: after
                    // "3,50", the cell "1.234" passes and "12.50" fails.
                    fails = !groupsThousands(text, dot, lastDot);
                } else {
                    dotIsDecimal = true;
                }
            }
        } else if (lastComma >= 0) {
            if (!commaIsDecimal) {
                if (dotIsDecimal) {
                    fails = !groupsThousands(text, comma, lastComma);
                } else {
                    commaIsDecimal = true;
                }
            }
        } else {
            QString plain;
            plain.reserve(text.size());
            // Without a separator the cell must be a whole number once blanks and currency
            // characters are gone: "100 EUR" becomes "100" and passes if EUR is among the
            // currencies, while "abc" normally fails. A sign or parentheses, as in "(100)", are
            // allowed.
            for (const QChar c : text) {
                if (c != QLatin1Char(' ') && !currencySymbols.contains(c)) {
                    plain.append(c);
                }
            }
            fails = !integer.match(plain).hasMatch();
        }
        if (fails) {
            return DecimalSymbol::Auto;
        }
    }
    if (dotIsDecimal) {
        return DecimalSymbol::Dot;
    }
    if (commaIsDecimal) {
        return DecimalSymbol::Comma;
    }
    // Reached when no cell had a separator, so whole numbers alone or an empty column follow the
    // locale. Any decimal point other than a dot counts as comma.
    return QLocale().decimalPoint() != dot ? DecimalSymbol::Comma : DecimalSymbol::Dot;
}

void CSVImporterCore::setupFieldDecimalSymbol(int column)
{
    // The parser holds one symbol at a time, so this has to run before the cells of another column
    // are parsed. A column without a stored symbol gets the dot.
    m_csvFile->m_parse->setDecimalSymbol(m_columnDecimalSymbols.value(column, DecimalSymbol::Dot));
}

// Tries every filled cell with the symbol stored for its column, so the symbols must be in place
// before the call. Afterwards the parser is left set to the symbol of the last column in the list.
bool CSVImporterCore::validateDecimalSymbols(const QList<int> &columns)
{
    if (!m_profile) {
        return true;
    }
    useDataSetCurrencies();
    bool valid = true;
    for (const int column : columns) {
        setupFieldDecimalSymbol(column);
        if (column < 0 || column >= m_csvFile->m_model->columnCount()) {
            continue;
        }
        for (int row = firstDataRow(); row <= lastDataRow(); ++row) {
            const QString text = cellText(row, column);
            if (text.trimmed().isEmpty()) {
                continue;
            }
            // Called for the state it leaves in the parser, which invalidConversion() reads next;
            // the converted text is not needed here.
            m_csvFile->m_parse->possiblyReplaceSymbol(text);
            if (m_csvFile->m_parse->invalidConversion()) {
                valid = false;
                // Leaves only this column; the remaining ones are still gone through.
                break;
            }
        }
    }
    return valid;
}

// A column that is not set or not in the model counts as valid, as there is nothing to contradict
// the date order. Unlike in the numeric columns, blank cells are not skipped but handed to the
// converter too.
bool CSVImporterCore::validateDateFormat(int column)
{
    if (!m_profile || column < 0 || column >= m_csvFile->m_model->columnCount()) {
        return true;
    }
    for (int row = firstDataRow(); row <= lastDataRow(); ++row) {
        if (!m_dateConverter->convertDate(cellText(row, column)).isValid()) {
            return false;
        }
    }
    return true;
}

// Fills the statement only when exactly one account matches the lines above the data; with none or
// several it returns false and leaves the statement untouched.
bool CSVImporterCore::detectAccount(CorvaniStatement &statement)
{
    if (!m_profile) {
        return false;
    }
    QString header;
    const int rows = std::min(m_profile->m_startLine, m_csvFile->m_model->rowCount());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < m_csvFile->m_columnCount; ++column) {
            // Cells are joined without a separator, so a number split over neighbouring cells,
            // "1234" and "5678", still matches an account number "1234-5678".
            header += cellText(row, column);
        }
    }
    header = stripped(header);

    const QList<AccountType> types = m_profile->type() == Profile::Investment ? QList<AccountType>{AccountType::Investment} : bankAccountTypes;
    const QList<CorvaniAccount> accounts = findAccounts(types, header);
    if (accounts.size() != 1) {
        return false;
    }
    const CorvaniAccount &account = accounts.first();
    statement.accountName = account.name();
    statement.accountNumber = account.number();
    statement.accountId = account.id();
    switch (account.accountType()) {
    case AccountType::Checking:
        statement.type = eCorvani::Statement::Type::Checkings;
        break;
    case AccountType::Savings:
        statement.type = eCorvani::Statement::Type::Savings;
        break;
    case AccountType::CreditCard:
        statement.type = eCorvani::Statement::Type::CreditCard;
        break;
    case AccountType::Investment:
        statement.type = eCorvani::Statement::Type::Investment;
        break;
    // Cash, loan, asset and liability accounts end up here: they are matched, but have no
    // statement type of their own in this switch.
    default:
        statement.type = eCorvani::Statement::Type::None;
        break;
    }
    return true;
}

// Looks for account names in the header first and falls back to account numbers only when no name
// is left. The header must already be stripped, because names and numbers are stripped before the
// comparison. The result may hold none, one or several accounts.
QList<CorvaniAccount> CSVImporterCore::findAccounts(const QList<eCorvani::Account::Type> &types, const QString &header)
{
    QList<CorvaniAccount> all;
    CorvaniFile::instance()->accountList(all);
    QList<CorvaniAccount> candidates;
    for (const CorvaniAccount &account : qAsConst(all)) {
        if (types.contains(account.accountType()) && !account.isClosed()) {
            candidates.append(account);
        }
    }
    const auto inHeader = [&header](const QString &text) {
        const QString plain = stripped(text);
        // Texts of one or two characters would turn up in almost any header by chance, and an
        // empty one is contained in every string, so neither counts as a match.
        return plain.size() > 2 && header.contains(plain, Qt::CaseInsensitive);
    };

    QList<CorvaniAccount> selected;
    for (const CorvaniAccount &account : qAsConst(candidates)) {
        if (inHeader(account.name())) {
            selected.append(account);
        }
    }
    // Several names match, so the numbers decide: an account whose number is long enough to be
    // compared but absent from the header is dropped, while one without such a number stays. This
    // can empty the list, and then the search by number below runs.
    if (selected.size() > 1) {
        selected.erase(std::remove_if(selected.begin(),
                                      selected.end(),
                                      [&](const CorvaniAccount &account) {
                                          return stripped(account.number()).size() > 2 && !inHeader(account.number());
                                      }),
                       selected.end());
        keepLongest(selected, [](const CorvaniAccount &account) {
            return account.number().size();
        });
        // Runs after the numbers, so it only breaks their ties: with "Savings" and "Savings Plus"
        // both found in the header, the longer name wins.
        keepLongest(selected, [](const CorvaniAccount &account) {
            return account.name().size();
        });
    }
    if (selected.isEmpty()) {
        for (const CorvaniAccount &account : qAsConst(candidates)) {
            if (inHeader(account.number())) {
                selected.append(account);
            }
        }
    }
    return selected;
}
