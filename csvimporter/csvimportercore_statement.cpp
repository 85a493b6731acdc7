// Statements from the file's rows: the unattended import, bank and price
// rows and the field conversions that the investment rows share.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "convertdate.h"
#include "csvfile.h"
#include "csvimportercore_p.h"
#include "investmentprofile.h"
#include "parse.h"
#include "pricesprofile.h"

#include "corvaniexception.h"
#include "corvanifile.h"
#include "corvanifiletransaction.h"
#include "corvanisecurity.h"
#include "corvanitransaction.h"

#include <KLocalizedString>

#include <QScopeGuard>
#include <QStandardItemModel>

#include <algorithm>
#include <optional>

using CSVImport::columnOf;
using CSVImport::unbracket;

namespace
{
/// @p date as yyyy-MM-dd, as Qt::ISODate writes it, without Qt's
/// formatting machinery (one call per row).
QString isoDate(const QDate &date)
{
    // Four digits hold only the years 0 to 9999; others are left to Qt.
    const int year = date.year();
    if (year < 0 || year > 9999) {
        return date.toString(Qt::ISODate);
    }
    // The characters are made by division as UTF-16 units. For 2024: 2024 / 1000 = 2, 2024 / 100 %
    // 10 = 0, 2024 / 10 % 10 = 2 and 2024 % 10 = 4.
    const ushort text[] = {ushort('0' + year / 1000),
                           ushort('0' + year / 100 % 10),
                           ushort('0' + year / 10 % 10),
                           ushort('0' + year % 10),
                           '-',
                           ushort('0' + date.month() / 10),
                           ushort('0' + date.month() % 10),
                           '-',
                           ushort('0' + date.day() / 10),
                           ushort('0' + date.day() % 10)};
    // QChar is one 16-bit unit, so the array can be read as QChars. The length is given because no
    // terminator follows, and QString copies the text before the array goes.
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

/**
 * The normaliser's usual result, an optional '-', digits and at most one
 * decimal separator, read as CorvaniMoney's text constructor reads it.
 * The general reader costs microseconds per call; false for any other
 * text, which is left to it.
 */
bool readPlainNumber(const QString &text, CorvaniMoney &value)
{
    const QChar separator = CorvaniMoney::decimalSeparator();
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    // A lone "-" gets past this but is refused below for having no digits.
    const bool negative = c != end && *c == QLatin1Char('-');
    if (negative) {
        ++c;
    }
    qint64 number = 0;
    int digits = 0;
    // -1 means that no separator has been seen, 0 or more counts the digits after it. This is also
    // how a second separator is recognised and refused.
    int decimals = -1;
    for (; c != end; ++c) {
        const ushort u = c->unicode();
        if (u >= '0' && u <= '9') {
            // 18 digits always fit into 63 bits.
            if (++digits > 18) {
                return false;
            }
            number = number * 10 + (u - '0');
            if (decimals >= 0) {
                ++decimals;
            }
        } else if (*c == separator && decimals < 0 && !separator.isNull()) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // "12." is accepted as 12, while a text without digits or with ten decimals goes to the
    // general reader.
    if (digits == 0 || decimals > 9) {
        return false;
    }
    // The digits are collected without their separator and the denominator puts it back: "-12.50"
    // arrives here as 1250 with 2 decimals and becomes -1250 over the denominator for 2. The value
    // is written only on success.
    value = CorvaniMoney(negative ? -number : number, unsigned(CorvaniMoney::precToDenom(std::max(decimals, 0))));
    return true;
}

/// The normaliser's result as money.
CorvaniMoney moneyOf(const QString &number)
{
    // The general constructor is the fallback for texts the quick reader refuses, such as one with
    // 19 digits.
    CorvaniMoney value;
    if (!readPlainNumber(number, value)) {
        value = CorvaniMoney(number);
    }
    return value;
}
}

// Runs the whole import in one call: read, set up the parser, detect the decimal symbols, build
// the statement. A failure gives an empty statement, with the reason in lastError(). The profile
// stays set as m_profile afterwards.
CorvaniStatement CSVImporterCore::unattendedImport(const QString &fileName, CSVProfile *profile)
{
    m_lastError.clear();
    if (!profile) {
        fail(i18n("No profile to import \"%1\" with", fileName));
        return CorvaniStatement();
    }
    m_profile = profile;
    // Must be set before the rows are converted, as processDateField relies on the converter's
    // current format.
    m_dateConverter->setDateFormatIndex(profile->m_dateFormat);
    CorvaniStatement statement;
    try {
        // Nobody is there to answer a file dialog.
        if (!m_csvFile->setInFileName(fileName)) {
            fail(i18n("The CSV file \"%1\" does not exist or is no file", fileName));
            return CorvaniStatement();
        }
        m_csvFile->readFile(m_profile);
        m_csvFile->setupParser(m_profile);
        // One check covers both reading and parser setup.
        if (!m_csvFile->lastError().isEmpty()) {
            fail(m_csvFile->lastError());
            return CorvaniStatement();
        }
        // The symbols must be known before rows are built, because useColumnDecimalSymbol looks
        // them up for each column. A result of -2 means that no column is in doubt; otherwise it
        // is the column that could not be decided.
        if (m_profile->m_decimalSymbol == DecimalSymbol::Auto) {
            const int column = detectDecimalSymbols(getNumericalColumns());
            if (column != -2) {
                fail(i18n("The decimal symbol of column %1 cannot be told from its numbers", QString::number(column)));
                return CorvaniStatement();
            }
        }
        // createStatement has already recorded the reason.
        if (!createStatement(statement)) {
            return CorvaniStatement();
        }
    } catch (const std::exception &e) {
        // Such as a category path the engine refuses; nothing half-built
        // reaches the caller.
        fail(i18n("CSV import of \"%1\" failed: %2", fileName, QString::fromUtf8(e.what())));
        return CorvaniStatement();
    }
    return statement;
}

bool CSVImporterCore::createStatement(CorvaniStatement &statement)
{
    m_lastError.clear();
    if (!m_profile) {
        return fail(i18n("No profile to build the statement with"));
    }
    // An error from reading the file also discards what the caller's statement held, so that no
    // rows of a half-read file are taken for the result.
    if (!m_csvFile->lastError().isEmpty()) {
        statement = CorvaniStatement();
        return fail(m_csvFile->lastError());
    }
    // Must come before the rows, as the parser gets the currency texts here that it uses on their
    // numbers.
    useDataSetCurrencies();
    switch (m_profile->type()) {
    case Profile::Banking:
        return createBankStatement(statement);
    case Profile::Investment:
        return createInvestStatement(statement);
    // Other types are taken for prices; createPriceStatement refuses a profile that is no
    // PricesProfile.
    default:
        return createPriceStatement(statement);
    }
}

void CSVImporterCore::useDataSetCurrencies()
{
    QStringList texts;
    const CorvaniFile *file = CorvaniFile::instance();
    // Without storage the list stays empty and is still passed on.
    if (file->storageAttached()) {
        const QList<CorvaniSecurity> currencies = file->currencyList();
        for (const CorvaniSecurity &currency : currencies) {
            texts << currency.id() << currency.tradingSymbol();
        }
    }
    m_csvFile->m_parse->setCurrencyTexts(texts);
}

QString CSVImporterCore::lastError() const
{
    return m_lastError;
}

// Returns false so that a caller can record the reason and leave in one statement.
bool CSVImporterCore::fail(const QString &reason)
{
    m_lastError = reason;
    // The reason is passed as an argument, since a '%' from a cell would otherwise be read as a
    // format.
    qWarning("%s", qUtf8Printable(reason));
    return false;
}

// Tells a line that ends too early from an empty cell. Columns count from 0, so a row with 5
// fields has no column 5. A role without a column passes.
bool CSVImporterCore::hasCells(const CSVProfile *profile, int row, std::initializer_list<Column> roles)
{
    const int fields = m_csvFile->fieldCount(row);
    for (const Column role : roles) {
        const int column = columnOf(profile, role);
        if (column != -1 && column >= fields) {
            return fail(i18n("Row %1 has no column %2: its line ends after %3 fields", QString::number(row), QString::number(column), QString::number(fields)));
        }
    }
    return true;
}

bool CSVImporterCore::createBankStatement(CorvaniStatement &statement)
{
    // A statement that already has transactions is left as it is.
    if (!statement.transactions.isEmpty()) {
        return true;
    }
    const auto *profile = dynamic_cast<const BankingProfile *>(m_profile);
    if (!profile) {
        return false;
    }
    statement.type = eCorvani::Statement::Type::None;

    // Categories made for a file that then fails go again; within the
    // caller's engine transaction, if one is open, they stay with it.
    std::optional<CorvaniFileTransaction> transaction;
    // Only categories can change the engine's data here, so without a category column or storage
    // no engine transaction is opened.
    if (columnOf(profile, Column::Category) != -1 && CorvaniFile::instance()->storageAttached()) {
        transaction.emplace();
    }

    if (m_autoDetect.value(AutoDetect::AccountBank, false)) {
        detectAccount(statement);
    }
    // Ids are unique within one statement, so counting starts again. The category ids must go too:
    // they may belong to categories that were undone when an earlier import failed.
    m_usedTransactionIds.clear();
    m_nextIdCounter.clear();
    m_categoryIds.clear();
    m_usedTransactionIds.reserve(m_csvFile->m_model->rowCount());
    if (!processRows(statement, [this, &statement, profile](int row) {
            return processBankRow(statement, profile, row);
        })) {
        return false;
    }
    // Reached only when no row failed. An earlier return or an exception leaves the transaction
    // uncommitted, and its destructor ends it.
    if (transaction) {
        transaction->commit();
    }
    return true;
}

bool CSVImporterCore::createPriceStatement(CorvaniStatement &statement)
{
    if (!statement.prices.isEmpty()) {
        return true;
    }
    // The names are dropped on success as well as on failure, so addSecurities below has to copy
    // them first.
    const auto forget = qScopeGuard([this] {
        m_securityNames.clear();
    });
    const auto *profile = dynamic_cast<const PricesProfile *>(m_profile);
    if (!profile) {
        return false;
    }
    statement.type = eCorvani::Statement::Type::None;
    if (!processRows(statement, [this, &statement, profile](int row) {
            return processPriceRow(statement, profile, row);
        })) {
        return false;
    }
    addSecurities(statement);
    return true;
}

// Calls processRow for each data row in order. The first one that fails empties the statement, so
// the caller gets either the complete set or nothing.
bool CSVImporterCore::processRows(CorvaniStatement &statement, const std::function<bool(int row)> &processRow)
{
    const int first = firstDataRow();
    if (first <= lastDataRow()) {
        statement.transactions.reserve(lastDataRow() - first + 1);
    }
    // The end is read again at every step, as the host may move it; rows
    // beyond the model are none.
    for (int row = first; row <= lastDataRow(); ++row) {
        if (!processRow(row)) {
            statement = CorvaniStatement();
            // Some row functions return false without a reason; they get this general one. A more
            // exact reason is kept, which works because createStatement clears the old error
            // first.
            if (m_lastError.isEmpty()) {
                fail(i18n("Row %1 cannot be imported", QString::number(row)));
            }
            return false;
        }
    }
    return true;
}

bool CSVImporterCore::rowInFile(int row) const
{
    return row >= 0 && row < m_csvFile->m_model->rowCount();
}

int CSVImporterCore::firstDataRow() const
{
    return m_csvFile->firstDataRow(m_profile);
}

int CSVImporterCore::lastDataRow() const
{
    // The end line may lie past the file: 120 with 100 rows gives 99. An empty model or a missing
    // profile gives -1, and the loop over the rows does not run.
    return m_profile ? std::min(m_profile->m_endLine, m_csvFile->m_model->rowCount() - 1) : -1;
}

QDate CSVImporterCore::rowDate(const CSVProfile *profile, int row)
{
    const int column = columnOf(profile, Column::Date);
    // Without a date column the date is invalid and the row fails, so a date is required for bank,
    // price and investment rows alike.
    const QDate date = processDateField(row, column);
    if (!date.isValid()) {
        fail(i18n("Row %1, column %2: \"%3\" is not a date", QString::number(row), QString::number(column), cellText(row, column)));
    }
    return date;
}

void CSVImporterCore::addSecurities(CorvaniStatement &statement)
{
    // The map has the symbol as key, while the statement's entry takes the name first and the
    // symbol second.
    for (auto it = m_securityNames.cbegin(); it != m_securityNames.cend(); ++it) {
        statement.securities.append({it.value(), it.key(), QString()});
    }
}

bool CSVImporterCore::processBankRow(CorvaniStatement &statement, const BankingProfile *profile, int row)
{
    if (!profile) {
        return false;
    }
    if (!rowInFile(row)) {
        return true;
    }
    const RowCache cache(this, row);
    // Credit and debit count only as a pair; if just one of the columns is set, the amount column
    // is used.
    const bool creditAndDebit = columnOf(profile, Column::Credit) != -1 && columnOf(profile, Column::Debit) != -1;
    if (!hasCells(profile, row, {Column::Date, Column::Amount}) || (creditAndDebit && !hasCells(profile, row, {Column::Credit, Column::Debit}))) {
        return false;
    }
    CorvaniStatement::Transaction transaction;
    transaction.datePosted = rowDate(profile, row);
    if (!transaction.datePosted.isValid()) {
        return false;
    }
    const int numberColumn = columnOf(profile, Column::Number);
    if (numberColumn != -1) {
        transaction.number = cellText(row, numberColumn);
    }
    const int payeeColumn = columnOf(profile, Column::Payee);
    if (payeeColumn != -1) {
        transaction.payee = cellText(row, payeeColumn);
    }
    transaction.memo = memoOf(profile, profile->m_memoColumns, row);

    bool ok = true;
    const int amountColumn = columnOf(profile, Column::Amount);
    transaction.amount = amountField(profile, row, amountColumn, ok);
    if (!ok) {
        return false;
    }
    // The reversal applies to the amount column alone. Credit and debit have their sign from the
    // column they stand in.
    if (amountColumn != -1 && profile->m_oppositeSigns) {
        transaction.amount = -transaction.amount;
    }

    if (creditAndDebit) {
        QString credit = cellText(row, columnOf(profile, Column::Credit));
        QString debit = cellText(row, columnOf(profile, Column::Debit));
        // Replaces the value of an amount column, if there is one as well. The two texts are
        // changed in place: blanks are cleared, and so is a zero beside another amount. With
        // "0.00" and "25.00" the credit ends empty and the amount is -25.
        transaction.amount = creditDebit(credit, debit, row, ok);
        if (!ok) {
            return false;
        }
        // Text left in both means two real amounts, or one that cannot be read, and neither may be
        // chosen silently.
        if (!credit.isEmpty() && !debit.isEmpty()) {
            return fail(i18n("Row %1: both a credit (\"%2\") and a debit (\"%3\")", QString::number(row), credit, debit));
        }
    }

    const int categoryColumn = columnOf(profile, Column::Category);
    if (categoryColumn != -1) {
        const QString category = cellText(row, categoryColumn);
        const QString id = categoryId(category, transaction.amount, -transaction.amount);
        // An empty id gives no split, so the row is still imported, but without a category.
        if (!id.isEmpty()) {
            CorvaniStatement::Split split;
            split.memo = transaction.memo;
            split.amount = -transaction.amount;
            split.reconcile = transaction.reconcile;
            split.accountId = id;
            split.categoryName = category;
            transaction.splits.append(split);
        }
    }

    // Taken last, so a row that fails above uses up no id.
    transaction.bankID = bankId(transaction.datePosted, row);
    statement.transactions.append(transaction);
    return true;
}

// Builds an id from the date, the hash of the cells and a counter, in the form date-hash-n. It
// depends on the row's content and not on its position, except that identical rows are numbered in
// order: three of them end in 0, 1 and 2.
QString CSVImporterCore::bankId(const QDate &date, int row)
{
    // The hash of all cells joined, taken cell by cell.
    quint64 hash = 0;
    for (int column = 0; column < m_csvFile->m_columnCount; ++column) {
        hash = CorvaniTransaction::hash(cellText(row, column), hash);
    }
    const QString base = isoDate(date) + QLatin1Char('-') + QString::number(hash) + QLatin1Char('-');
    QString id = base + QLatin1Char('0');
    if (m_usedTransactionIds.contains(id)) {
        // Identical rows count on from where the last one stopped; the set
        // still decides, as the host may have put ids there.
        int &next = m_nextIdCounter[base];
        // A new entry starts at 0, but the id ending in 0 is already known to be taken.
        next = std::max(next, 1);
        do {
            id = base + QString::number(next++);
        } while (m_usedTransactionIds.contains(id));
    }
    m_usedTransactionIds.insert(id);
    return id;
}

QString CSVImporterCore::categoryId(const QString &name, const CorvaniMoney &value, const CorvaniMoney &value2)
{
    // The engine is asked once per name, with the amounts of the first row that has it; later rows
    // get the same id whatever their sign. An empty id is remembered as well.
    const auto known = m_categoryIds.constFind(name);
    if (known != m_categoryIds.constEnd()) {
        return known.value();
    }
    const QString id = CorvaniFile::instance()->checkCategory(name, value, value2);
    m_categoryIds.insert(name, id);
    return id;
}

// Joins the memo column and the further memo columns with line breaks, the memo column first and
// only once.
QString CSVImporterCore::memoOf(const CSVProfile *profile, const QList<int> &memoColumns, int row) const
{
    const int memoColumn = columnOf(profile, Column::Memo);
    QString memo;
    if (memoColumn != -1) {
        memo = cellText(row, memoColumn);
    }
    for (const int column : memoColumns) {
        if (column == memoColumn) {
            continue;
        }
        // No break is put before the first text, but an empty cell between two texts leaves an
        // empty line: "a", "" and "b" give "a", a blank line and "b".
        if (!memo.isEmpty()) {
            memo += QLatin1Char('\n');
        }
        if (column < m_csvFile->m_columnCount) {
            memo += cellText(row, column);
        }
    }
    // Empty cells at the end have left only breaks behind.
    while (memo.endsWith(QLatin1Char('\n'))) {
        memo.chop(1);
    }
    return memo;
}

bool CSVImporterCore::processPriceRow(CorvaniStatement &statement, const PricesProfile *profile, int row)
{
    if (!profile) {
        return false;
    }
    if (!rowInFile(row)) {
        return true;
    }
    const RowCache cache(this, row);
    if (!hasCells(profile, row, {Column::Date, Column::Price})) {
        return false;
    }
    CorvaniStatement::Price price;
    price.date = rowDate(profile, row);
    if (!price.date.isValid()) {
        return false;
    }
    bool ok = true;
    price.amount = priceField(profile, profile->m_priceFraction, row, columnOf(profile, Column::Price), ok);
    if (!ok) {
        return false;
    }
    // A currency price needs both symbols. A stock price is identified by the security's name and
    // gets no currency here. The false returns carry no reason, so processRows adds its general
    // one.
    switch (profile->type()) {
    case Profile::CurrencyPrices:
        if (profile->m_securitySymbol.isEmpty() || profile->m_currencySymbol.isEmpty()) {
            return false;
        }
        price.security = profile->m_securitySymbol;
        price.currency = profile->m_currencySymbol;
        break;
    case Profile::StockPrices:
        if (profile->m_securityName.isEmpty()) {
            return false;
        }
        price.security = profile->m_securityName;
        break;
    default:
        return false;
    }
    price.sourceName = profile->m_name;
    statement.prices.append(price);
    return true;
}

QDate CSVImporterCore::processDateField(int row, int column)
{
    if (column == -1) {
        return QDate();
    }
    return m_dateConverter->convertDate(cellText(row, column));
}

void CSVImporterCore::useColumnDecimalSymbol(const CSVProfile *profile, int column)
{
    // The parser holds one symbol at a time, so with automatic detection it has to be switched
    // before each cell is read. A column without a detected symbol is read with a dot. With a
    // fixed symbol the parser is left as it is.
    if (profile && profile->m_decimalSymbol == DecimalSymbol::Auto) {
        m_csvFile->m_parse->setDecimalSymbol(m_columnDecimalSymbols.value(column, DecimalSymbol::Dot));
    }
}

bool CSVImporterCore::toMoney(const QString &text, int row, int column, CorvaniMoney &value)
{
    const QString number = m_csvFile->m_parse->possiblyReplaceSymbol(text);
    // The flag tells of the conversion just made, so it must be read before the parser is used
    // again. On failure the value is left untouched.
    if (m_csvFile->m_parse->invalidConversion()) {
        // The cell as the file has it, not as the amount's reading changed it.
        return fail(i18n("Row %1, column %2: \"%3\" is not a number", QString::number(row), QString::number(column), row >= 0 ? cellText(row, column) : text));
    }
    value = moneyOf(number);
    return true;
}

CorvaniMoney CSVImporterCore::processAmountField(const CSVProfile *profile, int row, int column)
{
    bool ok = true;
    return amountField(profile, row, column, ok);
}

CorvaniMoney CSVImporterCore::amountField(const CSVProfile *profile, int row, int column, bool &ok)
{
    if (column == -1) {
        return CorvaniMoney();
    }
    useColumnDecimalSymbol(profile, column);
    QString text = cellText(row, column);
    // "(25.00)" becomes "-25.00", the bookkeeping way to write a negative amount.
    unbracket(text, true);
    CorvaniMoney value;
    // A blank cell is no error and gives the default value; only text that is no number lowers the
    // flag, which is never raised here.
    if (!text.trimmed().isEmpty() && !toMoney(text, row, column, value)) {
        ok = false;
    }
    return value;
}

CorvaniMoney CSVImporterCore::processCreditDebit(QString &credit, QString &debit)
{
    bool ok = true;
    // The row of -1 says that the texts come from no cell, so an error message quotes the text
    // itself.
    return creditDebit(credit, debit, -1, ok);
}

CorvaniMoney CSVImporterCore::creditDebit(QString &credit, QString &debit, int row, bool &ok)
{
    const int creditColumn = m_profile ? columnOf(m_profile, Column::Credit) : -1;
    const int debitColumn = m_profile ? columnOf(m_profile, Column::Debit) : -1;
    useColumnDecimalSymbol(m_profile, creditColumn);
    for (QString *text : {&credit, &debit}) {
        // Blanks are no amount.
        if (text->trimmed().isEmpty()) {
            text->clear();
        }
        unbracket(*text, true);
    }
    // A zero is dropped only beside another amount. Alone it stays and gives an amount of zero.
    if (!credit.isEmpty() && !debit.isEmpty()) {
        // Only a number that is zero is no amount; a text that is no number
        // stays, and the row fails for having both.
        Parse *parse = m_csvFile->m_parse;
        for (QString *text : {&credit, &debit}) {
            const QString number = parse->possiblyReplaceSymbol(*text);
            if (!parse->invalidConversion() && moneyOf(number).isZero()) {
                text->clear();
            }
        }
    }
    // Debits are negative, also when written without a sign; the value is
    // that of the text as written, so that a sign after the digits is no
    // second sign.
    const QString writtenDebit = debit;
    if (!debit.isEmpty() && !debit.startsWith(QLatin1Char('-'))) {
        debit.prepend(QLatin1Char('-'));
    }

    CorvaniMoney value;
    // The flag is not lowered for two amounts; the caller has to check whether both texts are
    // still filled, as processBankRow does.
    if (!credit.isEmpty() && !debit.isEmpty()) {
        return value;
    }
    if (!credit.isEmpty()) {
        // toMoney stands first so that it runs even if the flag is already false.
        ok = toMoney(credit, row, creditColumn, value) && ok;
    } else if (!debit.isEmpty()) {
        ok = toMoney(writtenDebit, row, debitColumn, value) && ok;
        // "25.00" and "-25.00" both end as -25.
        value = -value.abs();
    }
    return value;
}

CorvaniMoney CSVImporterCore::processPriceField(const PricesProfile *profile, int row, int column)
{
    bool ok = true;
    // Without a profile, index 2 of the price fractions is used.
    return priceField(profile, profile ? profile->m_priceFraction : 2, row, column, ok);
}

CorvaniMoney CSVImporterCore::processPriceField(const InvestmentProfile *profile, int row, int column)
{
    bool ok = true;
    return priceField(profile, profile ? profile->m_priceFraction : 2, row, column, ok);
}

// Reads the price and multiplies it by the factor at the index given by fraction, for files that
// quote in parts of a unit: with a factor of 1/100, 250 becomes 2.50. A missing column or blank
// cell gives the default value without an error.
CorvaniMoney CSVImporterCore::priceField(const CSVProfile *profile, int fraction, int row, int column, bool &ok)
{
    if (column == -1) {
        return CorvaniMoney();
    }
    useColumnDecimalSymbol(profile, column);
    const QString text = cellText(row, column);
    CorvaniMoney value;
    if (text.trimmed().isEmpty()) {
        return value;
    }
    if (!toMoney(text, row, column, value)) {
        ok = false;
        return value;
    }
    // An index the list does not have is taken as its nearest end, as when
    // it is read from the file.
    return value * m_priceFractions.at(std::clamp(fraction, 0, int(m_priceFractions.size()) - 1));
}

bool CSVImporterCore::validateCurrencies(const PricesProfile *profile)
{
    // The same two symbols that processPriceRow requires for a currency price.
    return profile && !profile->m_securitySymbol.isEmpty() && !profile->m_currencySymbol.isEmpty();
}

bool CSVImporterCore::validateSecurity(const PricesProfile *profile)
{
    // Asks for more than processPriceRow does, which needs only the name for a stock price.
    return profile && !profile->m_securitySymbol.isEmpty() && !profile->m_securityName.isEmpty();
}
