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
*/

#include "bankingprofile.h"
#include "csvimportercore.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include "corvaniaccount.h"
#include "corvanifile.h"
#include "corvanisecurity.h"
#include "corvanistoragemgr.h"

#include "fuzzcheck.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <memory>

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

// Whether XML 1.0 can carry every character of @p text.
bool isWritable(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
        } else if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
    }
    return true;
}

CorvaniStatement import(const QString &path, uint8_t kind, uint8_t settings)
{
    const std::unique_ptr<CSVProfile> profile = profileFor(kind, settings);
    CorvaniStatement statement;
    try {
        statement = s_core->unattendedImport(path, profile.get());
    } catch (...) {
        Fuzz::fail(__FILE__, __LINE__, "no exception leaves the import", path);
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
    // The configuration file goes to a folder of the run's own.
    s_dir = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", s_dir->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", s_dir->filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", s_dir->filePath(QStringLiteral("cache")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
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
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::abort();
        }
        if (size > 2) {
            file.write(reinterpret_cast<const char *>(data + 2), qint64(size - 2));
        }
    }

    const CorvaniStatement first = import(path, kind, settings);
    if (!qEnvironmentVariableIsEmpty("ZVK_FUZZ_LOG")) {
        std::fprintf(stderr, "%s", qUtf8Printable(dump(first)));
    }
    const unsigned int accounts = s_store->accountCount();
    const CorvaniStatement again = import(path, kind, settings);
    FUZZ_CHECK(dump(again) == dump(first), QStringLiteral("first:\n%1again:\n%2").arg(dump(first), dump(again)));
    FUZZ_CHECK(s_store->accountCount() == accounts, QStringLiteral("the second import created categories"));

    // A file may hold characters that XML cannot carry; then the write
    // refuses, and says which text.
    const QString output = s_dir->filePath(QStringLiteral("statement.xml"));
    if (!first.transactions.isEmpty() || !first.prices.isEmpty()) {
        const bool written = CorvaniStatement::writeXMLFile(first, output);
        FUZZ_CHECK(written == isWritable(dump(first)), dump(first));
        if (written) {
            CorvaniStatement reread;
            FUZZ_CHECK(CorvaniStatement::readXMLFile(reread, output), dump(first));
            FUZZ_CHECK(fileDump(reread) == fileDump(first), QStringLiteral("imported:\n%1read back:\n%2").arg(fileDump(first), fileDump(reread)));
        }
    }
    return 0;
}
