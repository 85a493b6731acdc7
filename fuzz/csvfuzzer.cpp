/*
    The CSV import, as bank, broker and price files reach it. The input's
    first byte chooses the profile (bank amounts, credit and debit columns,
    investment, currency or stock prices) and its text encoding, the second
    the date format, delimiters and decimal symbol and the lines to skip;
    the rest is the file. Imported against a data set with one account, the
    file must give a statement without an exception leaving the import or an
    engine transaction left open; the same file imported again must give the
    same statement and create no further category; and the statement must
    come back equal from a statement file.

    An import that succeeds is also read again by a reader of this file's
    own, written apart from the import's: the field delimiter chosen, the
    cells of the model, the number of data rows, and every amount, credit
    and debit, price and quantity as its cell says it (exact rationals, no
    CorvaniMoney text in between) must be what the import gave.
*/

#include "bankingprofile.h"
#include "csvimportercore.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include "csvfile.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"

#include "fuzzcheck.h"
#include "xmltext.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace
{
QTemporaryDir *s_dir = nullptr;
CorvaniStorageMgr *s_store = nullptr;
CSVImporterCore *s_core = nullptr;

void setColumns(CSVProfile &profile, const QMap<Column, int> &roles, const QList<Column> &unused)
{
    for (const Column role : unused) {
        profile.m_columnOfRole.insert(role, -1);
    }
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        profile.m_columnOfRole.insert(it.key(), it.value());
    }
}

std::unique_ptr<CSVProfile> profileFor(uint8_t kind, uint8_t settings)
{
    std::unique_ptr<CSVProfile> profile;
    // kind: bits 0-2 the profile, 3-4 the encoding, 5-6 the lines before
    // the data, 7 a trailer line (and an investment fee); settings: bits
    // 0-1 the date format, 2-4 the field delimiter, 5 the text delimiter,
    // 6-7 the decimal symbol.
    switch ((kind & 7) % 5) {
    case 0: {
        auto bank = std::make_unique<BankingProfile>();
        setColumns(*bank,
                   {{Column::Date, 0}, {Column::Payee, 1}, {Column::Amount, 2}, {Column::Category, 3}, {Column::Number, 5}},
                   {Column::Credit, Column::Debit});
        bank->m_memoColumns = {4, 1};
        profile = std::move(bank);
        break;
    }
    case 1: {
        auto bank = std::make_unique<BankingProfile>();
        setColumns(*bank, {{Column::Date, 0}, {Column::Memo, 1}, {Column::Credit, 2}, {Column::Debit, 3}}, {Column::Amount});
        profile = std::move(bank);
        break;
    }
    case 2: {
        auto invest = std::make_unique<InvestmentProfile>();
        setColumns(
            *invest,
            {{Column::Date, 0}, {Column::Type, 1}, {Column::Quantity, 2}, {Column::Price, 3}, {Column::Amount, 4}, {Column::Symbol, 5}, {Column::Name, 6}},
            {Column::Memo, Column::Fee});
        invest->m_actionKeywords.insert(eCorvani::Statement::TransactionAction::Buy, {QStringLiteral("buy")});
        invest->m_actionKeywords.insert(eCorvani::Statement::TransactionAction::Sell, {QStringLiteral("sell")});
        invest->m_actionKeywords.insert(eCorvani::Statement::TransactionAction::CashDividend, {QStringLiteral("div")});
        if (kind & 0x80) {
            invest->m_feeRate = QStringLiteral("0,5");
            invest->m_feeIsPercentage = true;
        }
        profile = std::move(invest);
        break;
    }
    default: {
        auto prices = std::make_unique<PricesProfile>((kind & 7) % 5 == 3 ? Profile::CurrencyPrices : Profile::StockPrices);
        setColumns(*prices, {{Column::Date, 0}, {Column::Price, 1}}, {});
        prices->m_securityName = QStringLiteral("Alpha");
        prices->m_securitySymbol = QStringLiteral("ALP");
        prices->m_currencySymbol = QStringLiteral("EUR");
        prices->m_priceFraction = (settings >> 2) % 5;
        profile = std::move(prices);
        break;
    }
    }
    static const int encodings[] = {106, 106, 4, 1015};
    profile->m_name = QStringLiteral("fuzzed");
    profile->m_encoding = encodings[(kind >> 3) & 3];
    profile->m_startLine = (kind >> 5) & 3;
    profile->m_trailerLines = (kind >> 7) & 1;
    profile->m_dateFormat = static_cast<DateFormat>((settings & 3) % 3);
    profile->m_fieldDelimiter = static_cast<FieldDelimiter>(((settings >> 2) & 7) % 5);
    profile->m_textDelimiter = static_cast<TextDelimiter>((settings >> 5) & 1);
    profile->m_decimalSymbol = static_cast<DecimalSymbol>((settings >> 6) % 3);
    return profile;
}

QString text(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("-");
}

QString dump(const CorvaniStatement &s)
{
    QString out;
    QTextStream o(&out);
    o << s.accountId << '|' << s.accountName << '|' << s.accountNumber << '|' << int(s.type) << '|' << text(s.beginDate) << '|' << text(s.endDate) << '\n';
    for (const CorvaniStatement::Transaction &t : s.transactions) {
        o << text(t.datePosted) << '|' << t.payee << '|' << t.memo << '|' << t.number << '|' << t.bankID << '|' << t.amount.toString() << '|' << int(t.action)
          << '|' << t.shares.toString() << '|' << t.securityName << '|' << t.brokerageAccount << '\n';
        for (const CorvaniStatement::Split &split : t.splits) {
            o << ' ' << split.categoryName << '|' << split.accountId << '|' << split.memo << '|' << split.amount.toString() << '\n';
        }
    }
    for (const CorvaniStatement::Price &p : s.prices) {
        o << "price " << text(p.date) << '|' << p.security << '|' << p.amount.toString() << '\n';
    }
    o.flush();
    return out;
}

// The statement as a statement file carries it.
QString fileDump(CorvaniStatement s)
{
    for (CorvaniStatement::Transaction &t : s.transactions) {
        if (s.type != eCorvani::Statement::Type::Investment) {
            t.shares = CorvaniMoney();
            t.securityName.clear();
            t.brokerageAccount.clear();
        }
    }
    for (CorvaniStatement::Price &p : s.prices) {
        p.sourceName.clear();
        p.currency.clear();
    }
    return dump(s);
}

// ---- The reader of this file ------------------------------------------------

/// @p bytes decoded as the import decodes them (decoding is not at test).
QString decoded(const QByteArray &bytes, int mib)
{
    QTextStream stream(bytes);
    if (QTextCodec *codec = QTextCodec::codecForMib(mib)) {
        stream.setCodec(codec);
    }
    return stream.readAll();
}

/**
 * The rows of @p text: a quote opens a quoted part only as the first
 * character of a field and closes at a quote that is not doubled (a doubled
 * one is one quote); inside, line breaks are '~' each; a line without any
 * character is no row. A quote that never closes takes the rest of the
 * text into its field, and @p closed becomes false.
 */
QVector<QStringList> rowsOf(const QString &text, QChar delimiter, QChar quote, bool &closed)
{
    QVector<QStringList> rows;
    QStringList fields;
    QString field;
    int characters = 0;
    enum class State { FieldStart, Plain, Quoted } state = State::FieldStart;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lineBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        ++characters;
        if (state == State::Quoted) {
            if (c != quote) {
                field += lineBreak ? QLatin1Char('~') : c;
            } else if (i + 1 < text.size() && text.at(i + 1) == quote) {
                field += quote;
                ++i;
            } else {
                state = State::Plain;
            }
        } else if (lineBreak) {
            if (characters > 1) {
                fields.append(field);
                rows.append(fields);
            }
            fields.clear();
            field.clear();
            characters = 0;
            state = State::FieldStart;
        } else if (c == delimiter) {
            fields.append(field);
            field.clear();
            state = State::FieldStart;
        } else if (c == quote && state == State::FieldStart) {
            state = State::Quoted;
        } else {
            field += c;
            state = State::Plain;
        }
    }
    closed = state != State::Quoted;
    if (characters > 0) {
        fields.append(field);
        rows.append(fields);
    }
    return rows;
}

int fieldsOf(const QVector<QStringList> &rows)
{
    int fields = 0;
    for (const QStringList &row : rows) {
        fields += row.size();
    }
    return fields;
}

/// Currency words: every locale's symbols and codes and the data set's EUR,
/// case-folded and without a final point.
const QSet<QString> &currencyWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set{QStringLiteral("eur")};
        for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry)) {
            set.insert(locale.currencySymbol(QLocale::CurrencySymbol).toCaseFolded());
            set.insert(locale.currencySymbol(QLocale::CurrencyIsoCode).toCaseFolded());
        }
        QSet<QString> withoutPoint;
        for (QString word : qAsConst(set)) {
            if (word.endsWith(QLatin1Char('.'))) {
                word.chop(1);
            }
            withoutPoint.insert(word);
        }
        return withoutPoint;
    }();
    return words;
}

bool isCurrency(QString word)
{
    const int symbols = int(std::count_if(word.cbegin(), word.cend(), [](QChar c) {
        return c.category() == QChar::Symbol_Currency;
    }));
    const int capitals = int(std::count_if(word.cbegin(), word.cend(), [](QChar c) {
        return c.unicode() >= 'A' && c.unicode() <= 'Z';
    }));
    if (symbols > 0 && symbols + capitals == word.size() && capitals <= 3) {
        return true;
    }
    if (word.endsWith(QLatin1Char('.'))) {
        word.chop(1);
    }
    return currencyWords().contains(word.toCaseFolded());
}

/**
 * The number a cell says, as a bank means it: digits grouped by the
 * thousands separator, blanks or apostrophes, at most one decimal symbol
 * after every group mark (or, without one, a last group mark three digits
 * from the end), and around them only blanks, one sign, one pair of
 * brackets (either makes it negative) and currency words. An empty cell is
 * zero; anything else is no number.
 */
std::optional<mpq_class> numberOf(const QString &cell, QChar decimal)
{
    const QChar thousands = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    QString text = cell.trimmed();
    text.replace(QChar(0x2212), QLatin1Char('-'));
    if (text.isEmpty()) {
        return mpq_class(0);
    }
    enum class Part { Before, Number, After };
    // Split into what stands before the number, the number and after it.
    QString before;
    QString number;
    QString after;
    int lastDigit = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            lastDigit = i;
        }
    }
    if (lastDigit < 0) {
        return std::nullopt;
    }
    Part part = Part::Before;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool digit = c.unicode() >= '0' && c.unicode() <= '9';
        const bool decimalBeforeDigit = c == decimal && i + 1 < text.size() && text.at(i + 1).unicode() >= '0' && text.at(i + 1).unicode() <= '9';
        if (part == Part::Before && (digit || decimalBeforeDigit)) {
            part = Part::Number;
        }
        if (part == Part::Number && i > lastDigit && !(i == lastDigit + 1 && c == decimal)) {
            part = Part::After;
        }
        (part == Part::Before ? before : part == Part::Number ? number : after) += c;
    }

    QString digits;
    int decimals = -1;
    int lastSeparator = -1;
    for (int i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits += c;
            if (decimals >= 0) {
                ++decimals;
            }
        } else if (c == decimal) {
            if (decimals >= 0) {
                return std::nullopt;
            }
            decimals = 0;
        } else if (c == thousands || c.isSpace() || c == QLatin1Char('\'') || c == QChar(0x2019)) {
            if (decimals >= 0) {
                return std::nullopt;
            }
            lastSeparator = digits.size();
        } else {
            return std::nullopt;
        }
    }
    if (decimals < 0 && lastSeparator >= 0 && digits.size() - lastSeparator != 3) {
        return std::nullopt;
    }

    bool negative = false;
    int signs = 0;
    int opened = 0;
    int closed = 0;
    for (const QString *side : {&before, &after}) {
        QString word;
        const auto endWord = [&word] {
            const bool ok = word.isEmpty() || isCurrency(word);
            word.clear();
            return ok;
        };
        for (const QChar c : *side) {
            if (c.isSpace() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')')) {
                if (!endWord()) {
                    return std::nullopt;
                }
            }
            if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                ++signs;
                negative = negative || c == QLatin1Char('-');
            } else if (c == QLatin1Char('(')) {
                if (side != &before) {
                    return std::nullopt;
                }
                ++opened;
                negative = true;
            } else if (c == QLatin1Char(')')) {
                if (side != &after) {
                    return std::nullopt;
                }
                ++closed;
            } else if (!c.isSpace()) {
                word += c;
            }
        }
        if (!endWord()) {
            return std::nullopt;
        }
    }
    if (signs > 1 || opened > 1 || opened != closed) {
        return std::nullopt;
    }
    mpz_class numerator(digits.toStdString(), 10);
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, static_cast<unsigned long>(std::max(decimals, 0)));
    mpq_class value(negative ? mpz_class(-numerator) : numerator, denominator);
    value.canonicalize();
    return value;
}

/// A cell opened by a bracket: without it and its last closing bracket,
/// and negative.
QString unbracketed(QString cell)
{
    if (cell.startsWith(QLatin1Char('('))) {
        cell.remove(0, 1);
        const int close = cell.lastIndexOf(QLatin1Char(')'));
        if (close >= 0) {
            cell.remove(close, 1);
        }
        cell.prepend(QLatin1Char('-'));
    }
    return cell;
}

mpq_class valueOf(const CorvaniMoney &money)
{
    mpq_class value(money.toString().toStdString(), 10);
    value.canonicalize();
    return value;
}

QString text(const mpq_class &value)
{
    return QString::fromStdString(value.get_str());
}

/**
 * Checks a statement that @p profile gave from @p bytes against this
 * file's own reading of them. @p delimiter, @p startLine and
 * @p trailerLines are the profile's as set before the import.
 */
void checkAgainstTheFile(const CSVProfile &profile,
                         FieldDelimiter delimiter,
                         int startLine,
                         int trailerLines,
                         const QByteArray &bytes,
                         const CorvaniStatement &statement)
{
    const QString content = decoded(bytes, profile.m_encoding);
    const QChar quote = profile.m_textDelimiter == TextDelimiter::SingleQuote ? QLatin1Char('\'') : QLatin1Char('"');
    static const QChar delimiters[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char(':'), QLatin1Char('\t')};

    // The delimiter: the profile's, or the first with the most fields.
    int chosen = int(profile.m_fieldDelimiter);
    if (chosen == int(FieldDelimiter::Auto) || chosen < 0 || chosen > 3) {
        FUZZ_CHECK(statement.transactions.isEmpty() && statement.prices.isEmpty(), QStringLiteral("a statement from a file without lines"));
        return;
    }
    bool closed = true;
    const QVector<QStringList> rows = rowsOf(content, delimiters[chosen], quote, closed);
    FUZZ_CHECK(closed, QStringLiteral("a quote that never closes, and the import succeeded"));
    for (int other = 0; other < 4 && delimiter == FieldDelimiter::Auto; ++other) {
        const int otherFields = fieldsOf(rowsOf(content, delimiters[other], quote, closed));
        FUZZ_CHECK(otherFields < fieldsOf(rows) || (otherFields == fieldsOf(rows) && other >= chosen),
                   QStringLiteral("delimiter %1 holds more fields than the chosen %2").arg(other).arg(chosen));
    }

    // The model holds the file's fields (and may have a fee column more).
    const CSVFile &file = *s_core->m_csvFile;
    FUZZ_CHECK(file.m_model->rowCount() == rows.size(), QStringLiteral("%1 rows in the model, %2 in the file").arg(file.m_model->rowCount()).arg(rows.size()));
    int widest = 0;
    for (const QStringList &row : rows) {
        widest = std::max(widest, int(row.size()));
    }
    FUZZ_CHECK(rows.isEmpty() || file.m_model->columnCount() >= widest,
               QStringLiteral("%1 columns, the file's widest line has %2").arg(file.m_model->columnCount()).arg(widest));
    for (int row = 0; row < rows.size(); ++row) {
        FUZZ_CHECK(file.fieldCount(row) == rows.at(row).size(),
                   QStringLiteral("row %1: %2 fields, the file has %3").arg(row).arg(file.fieldCount(row)).arg(rows.at(row).size()));
        for (int column = 0; column < widest; ++column) {
            const QStandardItem *item = file.m_model->item(row, column);
            const QString cell = item ? item->text() : QStringLiteral("<none>");
            FUZZ_CHECK(cell == rows.at(row).value(column),
                       QStringLiteral("row %1, column %2: \"%3\", the file says \"%4\"").arg(row).arg(column).arg(cell, rows.at(row).value(column)));
        }
    }

    // One transaction or price per data row, in order.
    const int first = std::max(startLine, 0);
    const int last = int(rows.size()) - 1 - trailerLines;
    const int dataRows = std::max(0, last - first + 1);
    const int made = int(statement.transactions.size() + statement.prices.size());
    FUZZ_CHECK(made == dataRows, QStringLiteral("%1 transactions or prices from %2 data rows").arg(made).arg(dataRows));

    const auto decimalOf = [&profile](int column) {
        const DecimalSymbol symbol =
            profile.m_decimalSymbol == DecimalSymbol::Auto ? s_core->m_columnDecimalSymbols.value(column, DecimalSymbol::Dot) : profile.m_decimalSymbol;
        return symbol == DecimalSymbol::Comma ? QLatin1Char(',') : QLatin1Char('.');
    };
    const auto cellOf = [&rows](int row, int column) {
        return rows.at(row).value(column);
    };
    const auto expect = [](const CorvaniMoney &actual, const std::optional<mpq_class> &expected, int row, const QString &cell) {
        FUZZ_CHECK(expected, QStringLiteral("row %1: \"%2\" is no number, yet the import read %3").arg(row).arg(cell, actual.toString()));
        FUZZ_CHECK(valueOf(actual) == *expected,
                   QStringLiteral("row %1: \"%2\" is %3, the import read %4").arg(row).arg(cell, text(*expected), actual.toString()));
    };
    const QMap<Column, int> &columns = profile.m_columnOfRole;
    for (int i = 0; i < statement.transactions.size(); ++i) {
        const CorvaniStatement::Transaction &t = statement.transactions.at(i);
        const int row = first + i;
        if (profile.type() == Profile::Banking && columns.value(Column::Amount, -1) != -1) {
            const int column = columns.value(Column::Amount);
            expect(t.amount, numberOf(unbracketed(cellOf(row, column)), decimalOf(column)), row, cellOf(row, column));
        } else if (profile.type() == Profile::Banking) {
            // Credit and debit read with the credit column's symbol; a cell
            // that reads as zero is none when the other has something.
            const QChar decimal = decimalOf(columns.value(Column::Credit));
            QString credit = unbracketed(cellOf(row, columns.value(Column::Credit)));
            QString debit = unbracketed(cellOf(row, columns.value(Column::Debit)));
            if (credit.trimmed().isEmpty()) {
                credit.clear();
            }
            if (debit.trimmed().isEmpty()) {
                debit.clear();
            }
            if (!credit.isEmpty() && !debit.isEmpty()) {
                for (QString *side : {&credit, &debit}) {
                    const std::optional<mpq_class> value = numberOf(*side, decimal);
                    if (value && *value == 0) {
                        side->clear();
                    }
                }
            }
            FUZZ_CHECK(credit.isEmpty() || debit.isEmpty(), QStringLiteral("row %1: both a credit and a debit, and the import succeeded").arg(row));
            std::optional<mpq_class> expected = mpq_class(0);
            if (!credit.isEmpty()) {
                expected = numberOf(credit, decimal);
            } else if (!debit.isEmpty()) {
                expected = numberOf(debit, decimal);
                if (expected) {
                    *expected = -abs(*expected);
                }
            }
            expect(t.amount, expected, row, credit + QLatin1Char('|') + debit);
        } else if (profile.type() == Profile::Investment) {
            const int quantity = columns.value(Column::Quantity);
            QString shares = cellOf(row, quantity);
            shares.remove(QLatin1Char('-'));
            shares.remove(QChar(0x2212));
            expect(t.shares, numberOf(shares, decimalOf(quantity)), row, cellOf(row, quantity));
            const int price = columns.value(Column::Price);
            expect(t.price, numberOf(cellOf(row, price), decimalOf(price)), row, cellOf(row, price));
        }
    }
    static const mpq_class fractions[] = {mpq_class(1, 100), mpq_class(1, 10), mpq_class(1), mpq_class(10), mpq_class(100)};
    const auto *prices = dynamic_cast<const PricesProfile *>(&profile);
    for (int i = 0; prices && i < statement.prices.size(); ++i) {
        const int row = first + i;
        const int column = columns.value(Column::Price);
        std::optional<mpq_class> expected = numberOf(cellOf(row, column), decimalOf(column));
        if (expected) {
            *expected *= fractions[std::clamp(prices->m_priceFraction, 0, 4)];
        }
        expect(statement.prices.at(i).amount, expected, row, cellOf(row, column));
    }
}

CorvaniStatement import(const QString &path, const QByteArray &bytes, uint8_t kind, uint8_t settings)
{
    const std::unique_ptr<CSVProfile> profile = profileFor(kind, settings);
    const FieldDelimiter delimiter = profile->m_fieldDelimiter;
    const int startLine = profile->m_startLine;
    const int trailerLines = profile->m_trailerLines;
    CorvaniStatement statement;
    try {
        statement = s_core->unattendedImport(path, profile.get());
    } catch (...) {
        Fuzz::fail(__FILE__, __LINE__, "no exception leaves the import", path);
    }
    FUZZ_CHECK(s_core->lastError().isEmpty() || (statement.transactions.isEmpty() && statement.prices.isEmpty()), s_core->lastError());
    if (s_core->lastError().isEmpty()) {
        checkAgainstTheFile(*profile, delimiter, startLine, trailerLines, bytes, statement);
    }
    // The profile is the caller's: the core is not left pointing at it once
    // it is gone.
    s_core->m_profile = nullptr;
    FUZZ_CHECK(!CorvaniFile::instance()->hasTransaction(), QStringLiteral("an engine transaction left open"));
    for (const CorvaniStatement::Transaction &t : qAsConst(statement.transactions)) {
        FUZZ_CHECK(t.datePosted.isValid(), dump(statement));
    }
    for (const CorvaniStatement::Price &p : qAsConst(statement.prices)) {
        FUZZ_CHECK(p.date.isValid(), dump(statement));
    }
    return statement;
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    // The configuration file goes to a folder of the run's own, so that
    // runs side by side do not share one. Qt's test mode would put it below
    // the home folder whatever XDG_CONFIG_HOME says.
    s_dir = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", s_dir->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", s_dir->filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", s_dir->filePath(QStringLiteral("cache")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "fuzz_csv";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);

    s_store = new CorvaniStorageMgr;
    CorvaniFile *file = CorvaniFile::instance();
    file->attachStorage(s_store);
    file->startTransaction();
    file->addCurrency(CorvaniSecurity(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("EUR"), 100, 100, 4));
    file->setBaseCurrency(file->currency(QStringLiteral("EUR")));
    CorvaniAccount checking;
    checking.setName(QStringLiteral("Main Checking"));
    checking.setAccountType(eCorvani::Account::Type::Checking);
    checking.setNumber(QStringLiteral("12345"));
    CorvaniAccount asset = file->asset();
    file->addAccount(checking, asset);
    file->commitTransaction();
    s_core = new CSVImporterCore;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t kind = size > 0 ? data[0] : 0;
    const uint8_t settings = size > 1 ? data[1] : 0;
    const QString path = s_dir->filePath(QStringLiteral("input.csv"));
    const QByteArray bytes = size > 2 ? QByteArray(reinterpret_cast<const char *>(data + 2), int(size - 2)) : QByteArray();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::abort();
        }
    }

    const CorvaniStatement first = import(path, bytes, kind, settings);
    if (!qEnvironmentVariableIsEmpty("ZVK_FUZZ_LOG")) {
        std::fprintf(stderr, "%s", qUtf8Printable(dump(first)));
    }
    const unsigned int accounts = s_store->accountCount();
    const CorvaniStatement again = import(path, bytes, kind, settings);
    FUZZ_CHECK(dump(again) == dump(first), QStringLiteral("first:\n%1again:\n%2").arg(dump(first), dump(again)));
    FUZZ_CHECK(s_store->accountCount() == accounts, QStringLiteral("the second import created categories"));

    // A file may hold characters that XML cannot carry; then the write
    // refuses, and says which text.
    const QString output = s_dir->filePath(QStringLiteral("statement.xml"));
    if (!first.transactions.isEmpty() || !first.prices.isEmpty()) {
        const bool written = CorvaniStatement::writeXMLFile(first, output);
        FUZZ_CHECK(written == Fuzz::isXmlText(dump(first)), dump(first));
        if (written) {
            CorvaniStatement reread;
            FUZZ_CHECK(CorvaniStatement::readXMLFile(reread, output), dump(first));
            FUZZ_CHECK(fileDump(reread) == fileDump(first), QStringLiteral("imported:\n%1read back:\n%2").arg(fileDump(first), fileDump(reread)));
        }
    }
    return 0;
}
