// Investment rows: actions from keyword lists checked against the numbers,
// fees (also computed from a rate), and the securities named in the file.

#include "csvimportercore.h"

#include "csvfile.h"
#include "csvimportercore_p.h"
#include "investmentprofile.h"
#include "parse.h"

#include "corvanifile.h"
#include "corvanisecurity.h"

#include <KLocalizedString>

#include <QScopeGuard>
#include <QStandardItemModel>

#include <algorithm>

using Action = eCorvani::Statement::TransactionAction;

using CSVImport::columnOf;

namespace
{
/// @p value with four decimals, exactly, and @p symbol as decimal symbol.
QString fourDecimals(const CorvaniMoney &value, QChar symbol)
{
    // The text form of the scaled value is cut at its '/', which leaves the ten-thousandths as a
    // plain integer. So 1.5 becomes "15000", and the symbol goes in before the last four digits:
    // "1.5000".
    const CorvaniMoney scaled = value.convert(10000) * CorvaniMoney(10000);
    QString digits = scaled.toString();
    digits.truncate(digits.indexOf(QLatin1Char('/')));
    const bool negative = digits.startsWith(QLatin1Char('-'));
    // The sign comes off before padding, or the zeros would be put in front of it.
    if (negative) {
        digits.remove(0, 1);
    }
    // Five digits leave one before the symbol for small values: 0.05 is "500", padded to "00500"
    // and written as "0.0500".
    digits = digits.rightJustified(5, QLatin1Char('0'));
    digits.insert(digits.size() - 4, symbol);
    return negative ? QLatin1Char('-') + digits : digits;
}

/// @p text without ',', '.' and blanks: the test for an amount a fee is
/// computed from.
bool isWholeNumber(const QString &text)
{
    // Separators are dropped wherever they stand, so "1,234.56" is tested as "123456" and passes.
    // An empty text, letters or a number beyond 64 bits fail the conversion.
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char(' ')) {
            plain.append(c);
        }
    }
    bool ok = false;
    plain.toLongLong(&ok);
    return ok;
}
}

bool CSVImporterCore::createInvestStatement(CorvaniStatement &statement)
{
    // A statement that already has transactions is kept as it is. This return comes before the
    // guard below exists, so the collected names stay too.
    if (!statement.transactions.isEmpty()) {
        return true;
    }
    // The securities collected go with this statement, and with no later one.
    const auto forget = qScopeGuard([this] {
        m_securityNames.clear();
    });
    auto *profile = dynamic_cast<InvestmentProfile *>(m_profile);
    if (!profile) {
        return false;
    }
    statement.type = eCorvani::Statement::Type::Investment;
    if (m_autoDetect.value(AutoDetect::AccountInvest, false)) {
        detectAccount(statement);
    }
    const int feeColumn = columnOf(profile, Column::Fee);
    // The fee is computed only if a rate is set and the file has no fee column of its own, or the
    // role points past the last column. This must happen before the rows are read, since
    // processInvestRow finds the fee through the role that calculateFee sets.
    if ((feeColumn == -1 || feeColumn >= m_csvFile->m_columnCount) && !profile->m_feeRate.isEmpty()) {
        calculateFee();
    }
    if (!processRows(statement, [this, &statement, profile](int row) {
            return processInvestRow(statement, profile, row);
        })) {
        // processRows has already emptied the statement and set the reason.
        return false;
    }
    // Must run before the function returns, as the guard then clears the names it copies.
    addSecurities(statement);
    return true;
}

bool CSVImporterCore::processInvestRow(CorvaniStatement &statement, const InvestmentProfile *profile, int row)
{
    if (!profile) {
        return false;
    }
    // A row outside the model is skipped and does not fail the import.
    if (!rowInFile(row)) {
        return true;
    }
    const RowCache cache(this, row);
    if (!hasCells(profile, row, {Column::Date, Column::Type, Column::Quantity, Column::Price, Column::Amount})) {
        return false;
    }
    CorvaniStatement::Transaction transaction;
    transaction.datePosted = rowDate(profile, row);
    if (!transaction.datePosted.isValid()) {
        return false;
    }

    // One flag serves the three readings. Each of them only ever sets it to false, so a later good
    // cell cannot hide an earlier bad one.
    bool ok = true;
    transaction.shares = quantityField(profile, row, columnOf(profile, Column::Quantity), ok);
    transaction.price = priceField(profile, profile->m_priceFraction, row, columnOf(profile, Column::Price), ok);
    transaction.amount = amountField(profile, row, columnOf(profile, Column::Amount), ok);
    if (!ok) {
        return false;
    }

    const int typeColumn = columnOf(profile, Column::Type);
    transaction.action = processActionTypeField(profile, row, typeColumn);
    // The check needs the amount as the file has it, so it comes before the fee is taken off
    // below. A text that matches no keyword gives Action::None, which is in none of the allowed
    // lists, so the row fails here. Without a type column the action stays None and the row is
    // booked with a split instead.
    if (typeColumn != -1 && !m_actionTypesChecked && validateActionType(transaction) != ActionTypeCheck::Fits) {
        return fail(i18n("Row %1: the type \"%2\" does not fit the row's numbers", QString::number(row), cellText(row, typeColumn)));
    }

    const int feeColumn = columnOf(profile, Column::Fee);
    if (feeColumn != -1) {
        useColumnDecimalSymbol(profile, feeColumn);
        QString text = cellText(row, feeColumn);
        // "(9.95)" is read as 9.95. No minus is needed, as the fee loses its sign below anyway.
        CSVImport::unbracket(text, false);
        CorvaniMoney fee;
        if (!text.trimmed().isEmpty()) {
            if (!toMoney(text, row, feeColumn, fee)) {
                return false;
            }
            // A percentage is turned into money from the row's amount: 0.5 on 2000 gives 0.5 *
            // 2000 / 100 = 10. With a fee rate set this is left out, as the column computed by
            // calculateFee already holds money.
            if (profile->m_feeIsPercentage && profile->m_feeRate.isEmpty()) {
                fee = fee * transaction.amount / CorvaniMoney(100);
            }
        }
        transaction.fees = fee.abs();
    }

    const int symbolColumn = columnOf(profile, Column::Symbol);
    if (symbolColumn != -1) {
        transaction.securitySymbol = cellText(row, symbolColumn);
    }
    const int nameColumn = columnOf(profile, Column::Name);
    // The map goes from symbol to name, so a name has to be searched among the values. If two
    // symbols share a name, the first in symbol order is taken.
    if (nameColumn != -1 && transaction.securitySymbol.isEmpty()) {
        const QString name = cellText(row, nameColumn);
        for (auto it = m_securityNames.cbegin(); it != m_securityNames.cend(); ++it) {
            if (it.value() == name) {
                transaction.securitySymbol = it.key();
                break;
            }
        }
    } else if (!profile->m_securitySymbol.isEmpty()) {
        // The profile's fixed security wins over the file.
        transaction.securitySymbol = profile->m_securitySymbol;
    } else if (transaction.securitySymbol.isEmpty()) {
        return fail(i18n("Row %1 names no security", QString::number(row)));
    }
    transaction.securityName = m_securityNames.value(transaction.securitySymbol);
    transaction.memo = memoOf(profile, profile->m_memoColumns, row);

    // Without an action the row is a plain payment, and one split with the opposite amount
    // balances it: 100 gets a split of -100.
    if (transaction.action == Action::None) {
        CorvaniStatement::Split split;
        split.memo = transaction.memo;
        split.amount = -transaction.amount;
        transaction.splits.append(split);
    }

    // The amount becomes the cash that moves, fee included. A buy of 1000 with a fee of 10 ends as
    // -1010, whether the file writes 1000 or -1000; a sale or dividend of 1000 ends as 990. The
    // other actions keep their amount, and the fee is then found only in the fees field.
    switch (transaction.action) {
    case Action::Buy:
        if (transaction.amount.isPositive()) {
            transaction.amount = -transaction.amount;
        }
        transaction.amount -= transaction.fees;
        break;
    case Action::Sell:
    case Action::CashDividend:
    case Action::Interest:
        transaction.amount -= transaction.fees;
        break;
    default:
        break;
    }
    statement.transactions.append(transaction);
    return true;
}

// For callers without an error flag: a cell that is no number gives the default value, and the
// reason is in lastError().
CorvaniMoney CSVImporterCore::processQuantityField(const CSVProfile *profile, int row, int column)
{
    bool ok = true;
    return quantityField(profile, row, column, ok);
}

CorvaniMoney CSVImporterCore::quantityField(const CSVProfile *profile, int row, int column, bool &ok)
{
    if (column == -1) {
        return CorvaniMoney();
    }
    useColumnDecimalSymbol(profile, column);
    // Shares are counted without sign; the action says which way they go.
    QString text = cellText(row, column);
    // The hyphen and the Unicode minus are removed wherever they stand, so "-10" and "10-" both
    // count as 10. An error message still shows the cell as written, because toMoney reads it
    // again.
    text.remove(QLatin1Char('-'));
    text.remove(QChar(0x2212));
    CorvaniMoney value;
    if (!text.trimmed().isEmpty() && !toMoney(text, row, column, value)) {
        ok = false;
    }
    return value;
}

Action CSVImporterCore::processActionTypeField(const InvestmentProfile *profile, int row, int column)
{
    if (!profile || column == -1) {
        return Action::None;
    }
    const QString text = cellText(row, column);
    // The order decides when a text stands in the lists of two actions: one listed for both Buy
    // and Sell is a Buy. Case does not matter.
    const QList<Action> order = {Action::Buy, Action::Sell, Action::ReinvestDividend, Action::CashDividend, Action::Interest, Action::Add, Action::Remove};
    for (const Action action : order) {
        if (profile->m_actionKeywords.value(action).contains(text, Qt::CaseInsensitive)) {
            return action;
        }
    }
    return Action::None;
}

// Tells from the signs and zeros of the three numbers which actions are possible. 10 shares at 5
// for 50 can be a purchase, a sale or a reinvestment; an amount alone is a dividend or interest;
// shares alone are added or removed. Any other mix, such as 10 shares without a price for 50,
// gives an empty list.
QList<Action> CSVImporterCore::createValidActionTypes(CorvaniStatement::Transaction &transaction)
{
    const CorvaniMoney &shares = transaction.shares;
    const CorvaniMoney &price = transaction.price;
    const CorvaniMoney &amount = transaction.amount;
    if (shares.isPositive() && price.isPositive() && !amount.isZero()) {
        return {Action::ReinvestDividend, Action::Buy, Action::Sell};
    }
    if (shares.isZero() && price.isZero() && !amount.isZero()) {
        return {Action::CashDividend, Action::Interest};
    }
    if (shares.isPositive() && price.isZero() && amount.isZero()) {
        return {Action::Add, Action::Remove};
    }
    return {};
}

ActionTypeCheck CSVImporterCore::validateActionType(CorvaniStatement::Transaction &transaction)
{
    // An empty list means that the numbers themselves fit no action, so another type would not
    // help. OtherFits means that a different type would.
    const QList<Action> allowed = createValidActionTypes(transaction);
    if (allowed.isEmpty()) {
        return ActionTypeCheck::NoneFits;
    }
    return allowed.contains(transaction.action) ? ActionTypeCheck::Fits : ActionTypeCheck::OtherFits;
}

// Writes a fee column into the model, computed from the amounts, and points the Fee role at it.
// Returns false, with the model untouched, if there is no rate, no amount column or no
// recognisable decimal symbol.
bool CSVImporterCore::calculateFee()
{
    auto *profile = dynamic_cast<InvestmentProfile *>(m_profile);
    if (!profile || profile->m_feeRate.isEmpty()) {
        return false;
    }
    const int amountColumn = columnOf(profile, Column::Amount);
    if (amountColumn == -1) {
        return false;
    }
    Parse *parse = m_csvFile->m_parse;
    DecimalSymbol symbol = profile->m_decimalSymbol;
    if (symbol == DecimalSymbol::Auto) {
        symbol = detectDecimalSymbol(amountColumn, QString());
        if (symbol == DecimalSymbol::Auto) {
            return false;
        }
    }
    // The parser keeps this symbol after the call; the rate, the minimum and the amounts are all
    // read with it.
    parse->setDecimalSymbol(symbol);
    const QChar symbolCharacter = parse->decimalSymbol(symbol);

    const QString rateText = parse->possiblyReplaceSymbol(profile->m_feeRate);
    if (parse->invalidConversion()) {
        qWarning("The fee rate \"%s\" is not a number", qUtf8Printable(profile->m_feeRate));
    }
    // The rate is a percentage: "0.5" becomes a factor of 0.005.
    const CorvaniMoney rate = CorvaniMoney(rateText) / CorvaniMoney(100);
    // The default is stored in the profile itself, not just used for this call.
    if (profile->m_minFee.isEmpty()) {
        profile->m_minFee = QString::number(0.0, 'f', 2);
    }
    const CorvaniMoney minimum(parse->possiblyReplaceSymbol(profile->m_minFee));

    QStandardItemModel *model = m_csvFile->m_model;
    QList<QStandardItem *> items;
    items.reserve(model->rowCount());
    const int first = firstDataRow();
    const int last = lastDataRow();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Rows outside the data still get an empty item, as the new column needs one item per
        // model row to keep the fees beside their amounts.
        if (row < first || row > last) {
            items.append(new QStandardItem);
            continue;
        }
        const QString text = cellText(row, amountColumn);
        // The parser's error flag belongs to its last conversion. A text that is not converted
        // leaves the number empty, and the test below then stops before it reads a flag left by an
        // earlier row.
        const QString number = isWholeNumber(text) ? parse->possiblyReplaceSymbol(text) : QString();
        if (number.isEmpty() || parse->invalidConversion()) {
            items.append(new QStandardItem);
            continue;
        }
        // The fee of a sale written with a minus is that of the same buy.
        CorvaniMoney fee = CorvaniMoney(number).abs() * rate;
        // With a rate of 0.5 and a minimum of 9.95, an amount of 1000 gives 5 and is raised to
        // 9.95. Rows without a usable amount were left empty above and get no minimum fee.
        if (fee < minimum) {
            fee = minimum;
        }
        items.append(new QStandardItem(fourDecimals(fee, symbolCharacter)));
    }

    const int feeColumn = columnOf(profile, Column::Fee);
    // A first computation appends the column, and the count must grow with it, since the role
    // below is set from the count. A repeated one replaces the last column, so the earlier fee
    // column must still be the last.
    if (feeColumn == -1 || feeColumn >= m_csvFile->m_columnCount) {
        model->appendColumn(items);
        ++m_csvFile->m_columnCount;
    } else {
        model->removeColumn(model->columnCount() - 1);
        model->appendColumn(items);
    }
    profile->m_columnOfRole.insert(Column::Fee, m_csvFile->m_columnCount - 1);
    // Read back with the symbol written, whatever the other columns use.
    m_columnDecimalSymbols.insert(m_csvFile->m_columnCount - 1, symbol);
    return true;
}

bool CSVImporterCore::validateSecurity(const InvestmentProfile *profile)
{
    return profile && !profile->m_securitySymbol.isEmpty() && !profile->m_securityName.isEmpty();
}

// Also fills m_securityNames, from which processInvestRow and addSecurities later read. True means
// that neither a symbol nor a name was left without its partner.
bool CSVImporterCore::validateSecurities()
{
    QSet<QString> onlySymbols;
    QSet<QString> onlyNames;
    sortSecurities(onlySymbols, onlyNames, m_securityNames);
    return onlySymbols.isEmpty() && onlyNames.isEmpty();
}

// Pairs symbols with names, first from the rows and then from the engine's securities. What finds
// no partner stays in the two sets. Returns false if a data row names neither.
bool CSVImporterCore::sortSecurities(QSet<QString> &onlySymbols, QSet<QString> &onlyNames, QMap<QString, QString> &symbolNames)
{
    if (!m_profile) {
        return false;
    }
    const QList<CorvaniSecurity> securities = CorvaniFile::instance()->securityList();
    const int symbolColumn = columnOf(m_profile, Column::Symbol);
    const int nameColumn = columnOf(m_profile, Column::Name);
    bool everyRowNamesOne = true;
    for (int row = firstDataRow(); row <= lastDataRow(); ++row) {
        const QString symbol = symbolColumn == -1 ? QString() : cellText(row, symbolColumn).trimmed();
        const QString name = nameColumn == -1 ? QString() : cellText(row, nameColumn).trimmed();
        if (!symbol.isEmpty() && !name.isEmpty()) {
            // If a symbol comes with different names, the last row's name stays.
            symbolNames.insert(symbol, name);
        } else if (!symbol.isEmpty()) {
            onlySymbols.insert(symbol);
        } else if (!name.isEmpty()) {
            onlyNames.insert(name);
        } else {
            // A row without a security says nothing about the others.
            everyRowNamesOne = false;
        }
    }

    // The loop goes over a copy, as matches are removed from the set itself.
    const QSet<QString> symbols = onlySymbols;
    for (const QString &symbol : symbols) {
        const auto match = std::find_if(securities.cbegin(), securities.cend(), [&symbol](const CorvaniSecurity &security) {
            return security.tradingSymbol().compare(symbol, Qt::CaseInsensitive) == 0;
        });
        if (match != securities.cend()) {
            symbolNames.insert(symbol, match->name());
            onlySymbols.remove(symbol);
        }
    }
    const QSet<QString> names = onlyNames;
    for (const QString &name : names) {
        const auto match = std::find_if(securities.cbegin(), securities.cend(), [&name](const CorvaniSecurity &security) {
            return security.name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (match != securities.cend()) {
            // The key is the engine's symbol, but the name keeps the file's spelling, so that the
            // exact comparison in processInvestRow finds it.
            symbolNames.insert(match->tradingSymbol(), name);
            onlyNames.remove(name);
        }
    }
    return everyRowNamesOne;
}
