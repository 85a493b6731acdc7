// Files of any content through the whole import, with every kind of
// profile: random bytes, bytes that look like CSV, and a sound file cut off
// at every length. The import may find nothing, but it never crashes,
// never throws, and never leaves an engine transaction open.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "investmentprofile.h"
#include "pricesprofile.h"

#include "csvtestutils.h"
#include "enginefixture.h"

#include <QTest>

#include <random>

namespace
{
// Two lines stand before the data and a total after it. The rows hold decimal commas, a thousands
// dot, a separator and a line break inside quotes, an amount with a minus sign, a category with an
// empty part and empty fields, so cutting or splicing the text hits many different states of the
// reader.
const QByteArray soundFile =
    "Account Main Checking 12345\n"
    "Date;Type;Quantity;Price;Amount;Symbol;Category;Memo\n"
    "15.01.2020;buy;10;25,00;-250,00;ALP;Food:Groceries;\"first; row\"\n"
    "16.01.2020;dividend;0;0;12,50;ALP;Salary;\"line\r\nbreak\"\n"
    "17.01.2020;sell;5;30,00;\"1.150,00\";BET;;(x)\n"
    "18.01.2020;add;5;0;0;ALP;Food::x;\n"
    "Total;;;;1.000,00;;;\n";

/// The profiles the files are read with: every kind, everything detected.
std::vector<std::unique_ptr<CSVProfile>> profiles()
{
    // Builds five profiles that read the same eight columns in different ways. The columns are set
    // by hand, while field delimiter and decimal symbol are left to detection, so that the
    // detection code meets the broken input too.
    std::vector<std::unique_ptr<CSVProfile>> list;
    auto bank = std::make_unique<BankingProfile>();
    // Number at 9 and the memo column 40 lie beyond the eight columns of the sound file, which
    // takes the lookups outside the row.
    CSVTest::setColumns(*bank,
                        {{Column::Date, 0}, {Column::Payee, 1}, {Column::Amount, 4}, {Column::Category, 6}, {Column::Number, 9}},
                        {Column::Memo, Column::Credit, Column::Debit});
    bank->m_memoColumns = {7, 2, 40};
    bank->m_startLine = 2;
    bank->m_trailerLines = 1;
    list.push_back(std::move(bank));

    auto debitCredit = std::make_unique<BankingProfile>();
    // Reads the price column as credit and the amount column as debit. The rows make little sense
    // that way, which is the point.
    CSVTest::setColumns(*debitCredit, {{Column::Date, 0}, {Column::Credit, 3}, {Column::Debit, 4}}, {Column::Amount, Column::Memo});
    list.push_back(std::move(debitCredit));

    auto invest = std::make_unique<InvestmentProfile>();
    CSVTest::setColumns(
        *invest,
        {{Column::Date, 0}, {Column::Type, 1}, {Column::Quantity, 2}, {Column::Price, 3}, {Column::Amount, 4}, {Column::Symbol, 5}, {Column::Name, 6}},
        {Column::Memo, Column::Fee});
    // The dividend and add rows of the sound file match neither keyword, so the handling of
    // unknown actions is reached as well.
    invest->m_actionKeywords.insert(eCorvani::Statement::TransactionAction::Buy, {QStringLiteral("buy")});
    invest->m_actionKeywords.insert(eCorvani::Statement::TransactionAction::Sell, {QStringLiteral("sell")});
    invest->m_feeRate = QStringLiteral("0,5");
    invest->m_feeIsPercentage = true;
    invest->m_startLine = 2;
    list.push_back(std::move(invest));

    for (const Profile kind : {Profile::CurrencyPrices, Profile::StockPrices}) {
        auto prices = std::make_unique<PricesProfile>(kind);
        CSVTest::setColumns(*prices, {{Column::Date, 0}, {Column::Price, 3}});
        prices->m_securityName = QStringLiteral("Alpha");
        prices->m_securitySymbol = QStringLiteral("ALP");
        prices->m_currencySymbol = QStringLiteral("EUR");
        prices->m_priceFraction = 4;
        list.push_back(std::move(prices));
    }
    for (auto &profile : list) {
        profile->m_name = QStringLiteral("robust");
        profile->m_dateFormat = DateFormat::DayMonthYear;
        profile->m_fieldDelimiter = FieldDelimiter::Auto;
        profile->m_decimalSymbol = DecimalSymbol::Auto;
    }
    return list;
}
}

// Each slot makes contents and hands them to importWithAll, which holds all the checks. Engine and
// core are made once and serve all slots, so a transaction left open or state spoiled by one file
// would also show in the imports after it.
class CSVRobustnessTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<CSVImporterCore> m_core;
    std::vector<std::unique_ptr<CSVProfile>> m_profiles;
    // The two counters run over all slots. soundFileImports compares the second before and after
    // its import, and cleanupTestCase prints both.
    int m_imports = 0;
    int m_transactions = 0;

    /// Imports @p content with every profile; fails the test on a throw.
    void importWithAll(const QByteArray &content, int encoding = 106)
    {
        const QString path = CSVTest::writeFile(m_dir, QStringLiteral("any.csv"), content);
        // Fresh profiles: what a short file did to the start line or what
        // was detected last time must not carry over.
        m_profiles = profiles();
        for (auto &profile : m_profiles) {
            profile->m_encoding = encoding;
            CorvaniStatement statement;
            try {
                statement = m_core->unattendedImport(path, profile.get());
            } catch (...) {
                // The content is printed as hex, so a failing random file can be rebuilt. QFAIL
                // leaves this helper only; the slot that called it goes on with its next file.
                QFAIL(qPrintable(QStringLiteral("an exception left the import of %1").arg(QString::fromLatin1(content.toHex()))));
            }
            ++m_imports;
            QVERIFY(!m_engine->engine()->hasTransaction());
            for (const CorvaniStatement::Transaction &transaction : qAsConst(statement.transactions)) {
                // Finding nothing is fine, but what is returned must be usable: each transaction
                // has a valid date and no negative number of shares.
                QVERIFY(transaction.datePosted.isValid());
                QVERIFY(transaction.shares.isZero() || transaction.shares.isPositive());
                ++m_transactions;
            }
            for (const CorvaniStatement::Price &price : qAsConst(statement.prices)) {
                QVERIFY(price.date.isValid());
            }
        }
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void soundFileImports();
    void truncatedFiles();
    void randomBytes();
    void csvLikeBytes();
    void randomBytesAsUtf16();
};

void CSVRobustnessTest::initTestCase()
{
    // Sends the standard locations to test directories, away from the user's own settings. It has
    // to come before anything looks up a path.
    QStandardPaths::setTestModeEnabled(true);
    m_engine = std::make_unique<EngineFixture>();
    m_engine->setBaseCurrency(QStringLiteral("EUR"));
    // Carries the name in the first line of the sound file, so the search for the account has
    // something to find.
    m_engine->addAccount(QStringLiteral("Main Checking"), eCorvani::Account::Type::Checking);
    m_core = std::make_unique<CSVImporterCore>();
}

void CSVRobustnessTest::cleanupTestCase()
{
    qInfo("%d imports, %d transactions", m_imports, m_transactions);
    // The core goes before the engine, the reverse of the order in which they were made.
    m_core.reset();
    m_engine.reset();
}

void CSVRobustnessTest::soundFileImports()
{
    // The fixture itself is read as a statement by some of the profiles, so
    // that cutting it short reaches the building of statements.
    const int before = m_transactions;
    importWithAll(soundFile);
    QVERIFY(m_transactions > before);
}

// The lengths run from the empty file to the whole one, both included. Some cuts fall inside a
// quoted field, between the two bytes of a line end or in the middle of a number.
void CSVRobustnessTest::truncatedFiles()
{
    for (int length = 0; length <= soundFile.size(); ++length) {
        importWithAll(soundFile.left(length));
    }
}

void CSVRobustnessTest::randomBytes()
{
    // A fixed seed gives the same files on every run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20240701);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 600);
    for (int file = 0; file < 150; ++file) {
        QByteArray content(length(random), Qt::Uninitialized);
        for (char &c : content) {
            c = char(byte(random));
        }
        importWithAll(content);
    }
}

void CSVRobustnessTest::csvLikeBytes()
{
    // Mostly the characters the reading and the conversions look at.
    const QByteArray alphabet = "0123456789;,:\t\"'\r\n.-()/ +~abcEUR$\xE2\x82\xAC";
    std::mt19937 random(4711);
    // Both ends of the distribution are included, hence the - 1. The last three bytes of the
    // alphabet form one character in UTF-8; picked singly, they mostly give broken sequences.
    std::uniform_int_distribution<int> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 800);
    for (int file = 0; file < 150; ++file) {
        QByteArray content;
        const int size = length(random);
        for (int i = 0; i < size; ++i) {
            content += alphabet.at(pick(random));
        }
        importWithAll(content);
        // The same bytes spliced into the sound file.
        const int at = std::uniform_int_distribution<int>(0, soundFile.size())(random);
        // Inserts at most 40 bytes and drops nothing, so the reader meets the disorder with sound
        // rows around it. The position may also be the very end.
        importWithAll(soundFile.left(at) + content.left(40) + soundFile.mid(at));
    }
}

void CSVRobustnessTest::randomBytesAsUtf16()
{
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int file = 0; file < 40; ++file) {
        // Lengths are odd as often as even, so the last character of a two-byte encoding may be
        // cut in half.
        QByteArray content(std::uniform_int_distribution<int>(0, 300)(random), Qt::Uninitialized);
        for (char &c : content) {
            c = char(byte(random));
        }
        importWithAll(content, 1015);
        importWithAll(content, 4);
    }
}

QTEST_MAIN(CSVRobustnessTest)

#include "csvrobustnesstest.moc"
