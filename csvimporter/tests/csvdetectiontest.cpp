// Detection: the decimal symbol of numeric columns, the fit of the date
// order and the account a statement belongs to.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "csvfile.h"
#include "investmentprofile.h"
#include "parse.h"
#include "pricesprofile.h"

#include "corvanifiletransaction.h"

#include "csvtestutils.h"
#include "importtest.h"

#include <QStandardItemModel>
#include <QTest>

using AccountType = eCorvani::Account::Type;
using CSVTest::strings;

// Feeds short CSV texts to the importer core and checks what it derives from them: the decimal
// symbol of a column, whether a date order fits, which columns hold numbers and which account the
// header lines name. Most tests build a profile, load a text through CSVTest::readInto() and then
// call a detection method. The core keeps working on the test's own profile object, so changing
// its start or end line after reading takes effect at once. The account tests first add accounts
// to the engine, which is set up anew around each test.
Q_DECLARE_METATYPE(DecimalSymbol)
Q_DECLARE_METATYPE(Profile)

using Roles = QMap<Column, int>;
// The map is declared through its alias Roles, because the comma in its template arguments would
// split the macro's argument in two.
Q_DECLARE_METATYPE(Column)
Q_DECLARE_METATYPE(Roles)

namespace
{
/// A file of one column holding @p cells below a header line.
QByteArray column(const QStringList &cells)
{
    return "Amount\n" + cells.join(QLatin1Char('\n')).toUtf8() + "\n";
}
}

// The core, the engine and the temporary directory used below come from the ImportTest base and
// are usable between startImport() and endImport().
class CSVDetectionTest : public CSVTest::ImportTest
{
    Q_OBJECT

private:
    /// A banking profile whose data rows start below a header of @p header lines.
    static BankingProfile bankProfile(int header = 1)
    {
        BankingProfile profile;
        // With a semicolon between fields, commas inside numbers stay within their cell.
        profile.m_fieldDelimiter = FieldDelimiter::Semicolon;
        // Lines are counted from 0, so the number of header lines is also the index of the first
        // data line.
        profile.m_startLine = header;
        return profile;
    }

    QString addAccount(const QString &name, const QString &number, AccountType type, bool closed = false)
    {
        CorvaniAccount account;
        account.setName(name);
        account.setNumber(number);
        account.setAccountType(type);
        account.setCurrencyId(QStringLiteral("EUR"));
        account.setClosed(closed);
        // Loans, credit cards and liabilities belong below the liability account; the other types,
        // investments included, go below the asset account.
        CorvaniAccount parent = type == AccountType::Loan || type == AccountType::CreditCard || type == AccountType::Liability ? m_engine->engine()->liability()
                                                                                                                               : m_engine->engine()->asset();
        CorvaniFileTransaction ft;
        m_engine->engine()->addAccount(account, parent);
        ft.commit();
        // Read after addAccount(), which is where the new account gets its id.
        return account.id();
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void detectDecimalSymbol_data();
    void detectDecimalSymbol();
    void detectDecimalSymbolsStopsAtTheUndecided();
    void currencyTextsOfTheDataSet();
    void validateDecimalSymbols_data();
    void validateDecimalSymbols();
    void validateDateFormat_data();
    void validateDateFormat();
    void cellsOutsideTheFileAreSkipped();
    void getNumericalColumns_data();
    void getNumericalColumns();
    void findAccounts_data();
    void findAccounts();
    void detectAccount();
    void detectInvestmentAccount();
};

void CSVDetectionTest::init()
{
    // Runs before each data row as well. findAccounts() adds the same accounts for each row and
    // would find duplicates if they were kept.
    startImport();
}

void CSVDetectionTest::cleanup()
{
    endImport();
}

void CSVDetectionTest::detectDecimalSymbol_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("currencies");
    QTest::addColumn<DecimalSymbol>("expected");

    const auto dot = DecimalSymbol::Dot;
    const auto comma = DecimalSymbol::Comma;
    const auto undecided = DecimalSymbol::Auto;
    QTest::newRow("comma with thousands") << strings({"1.234,56", "99,00"}) << "" << comma;
    QTest::newRow("dot with thousands") << strings({"1,234.56", "99.00"}) << "" << dot;
    // The first cell needs a decimal comma, the second a decimal dot. No symbol fits both, so the
    // result stays Auto.
    QTest::newRow("both kinds") << strings({"1.234,56", "1,234.56"}) << "" << undecided;
    // Integers, with a sign or in parentheses, say nothing about the symbol, so the one of the
    // locale is taken, a dot in these tests.
    QTest::newRow("integers follow the locale") << strings({"12", "-3", "(4)", "+5"}) << "" << dot;
    QTest::newRow("currency text of the data set") << strings({"EUR 12", "3"}) << "EUR" << dot;
    QTest::newRow("other currency text") << strings({"GBP 12"}) << "EUR" << undecided;
    // 12.5 settles the dot. The commas that follow have three digits behind them and pass as
    // thousands separators; in the next row 12,34 has two and contradicts the dot.
    QTest::newRow("dot, then thousands commas") << strings({"12.5", "1,234", "1,234,567"}) << "" << dot;
    QTest::newRow("dot, then a decimal comma") << strings({"12.5", "12,34"}) << "" << undecided;
    // On its own 1.234 could be read either way. The cell 0,5 settles the comma, which makes the
    // dots thousands separators.
    QTest::newRow("comma, then thousands dots") << strings({"0,5", "1.234", "1.234.567"}) << "" << comma;
    QTest::newRow("comma, then a decimal dot") << strings({"0,5", "12.34"}) << "" << undecided;
    QTest::newRow("empty and blank cells") << strings({"", "  ", "7,25"}) << "" << comma;
    QTest::newRow("text") << strings({"abc"}) << "" << undecided;
    // Without data there is nothing to contradict the locale, so the result is its symbol and not
    // Auto.
    QTest::newRow("no data rows") << QStringList() << "" << dot;
}

void CSVDetectionTest::detectDecimalSymbol()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, currencies);
    QFETCH(DecimalSymbol, expected);

    BankingProfile profile = bankProfile();
    CSVTest::readInto(*m_core, profile, m_dir, column(cells));
    if (cells.isEmpty()) {
        // The reading puts a start beyond the end back onto the last row.
        profile.m_startLine = 1;
    }
    QCOMPARE(m_core->detectDecimalSymbol(0, currencies), expected);
}

void CSVDetectionTest::detectDecimalSymbolsStopsAtTheUndecided()
{
    BankingProfile profile = bankProfile();
    // Column 3 fits a decimal comma throughout. Column 5 holds 1.5 and 1,5, which no single symbol
    // can satisfy.
    CSVTest::readInto(*m_core, profile, m_dir, "d;x;y;a;z;b\n1;;;1.234,56;;1.5\n2;;;99,00;;1,5\n");
    // The result is the number of the column that could not be decided, 5, and not its position in
    // the list. Columns settled before it keep their entry.
    QCOMPARE(m_core->detectDecimalSymbols({3, 5}), 5);
    QCOMPARE(m_core->m_columnDecimalSymbols.value(3), DecimalSymbol::Comma);
    QVERIFY(!m_core->m_columnDecimalSymbols.contains(5));
    // -2 means that no column was left undecided, which is also true of an empty list.
    QCOMPARE(m_core->detectDecimalSymbols({}), -2);
    QCOMPARE(m_core->detectDecimalSymbols({3}), -2);
}

void CSVDetectionTest::currencyTextsOfTheDataSet()
{
    BankingProfile profile = bankProfile();
    CSVTest::readInto(*m_core, profile, m_dir, column(strings({"EUR 12", "7"})));
    // Column 0 is reported as undecided, because no account uses EUR yet and the text in the first
    // cell is therefore unknown.
    QCOMPARE(m_core->detectDecimalSymbols({0}), 0);
    // An account in the currency makes its id a currency text.
    addAccount(QStringLiteral("Checking"), QString(), AccountType::Checking);
    QCOMPARE(m_core->detectDecimalSymbols({0}), -2);
    QCOMPARE(m_core->m_columnDecimalSymbols.value(0), DecimalSymbol::Dot);
}

void CSVDetectionTest::validateDecimalSymbols_data()
{
    QTest::addColumn<DecimalSymbol>("symbol");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("valid");

    QTest::newRow("dot") << DecimalSymbol::Dot << strings({"1,234.50", "", "  ", "-3"}) << true;
    QTest::newRow("comma") << DecimalSymbol::Comma << strings({"1.234,50", "7"}) << true;
    QTest::newRow("comma read as dot") << DecimalSymbol::Dot << strings({"12,50"}) << false;
    // Auto stands for a column without an entry. It is read with a dot, so 12.50 fits and 12,5
    // does not.
    QTest::newRow("no entry reads as dot") << DecimalSymbol::Auto << strings({"12.50", "12,5"}) << false;
}

void CSVDetectionTest::validateDecimalSymbols()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(QStringList, cells);
    QFETCH(bool, valid);

    BankingProfile profile = bankProfile();
    CSVTest::readInto(*m_core, profile, m_dir, column(cells));
    // Inserting Auto would test an entry with that value instead of a missing one.
    if (symbol != DecimalSymbol::Auto) {
        m_core->m_columnDecimalSymbols.insert(0, symbol);
    }
    QCOMPARE(m_core->validateDecimalSymbols({0}), valid);
}

void CSVDetectionTest::validateDateFormat_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("valid");
    // The separator and a year of two digits do not matter, only the order of day, month and year.
    QTest::newRow("all dates") << strings({"15.01.2020", "16-01-20"}) << true;
    QTest::newRow("one in another order") << strings({"15.01.2020", "01.15.2020"}) << false;
    // An empty date cell is invalid, whereas the number checks above pass over blank cells.
    QTest::newRow("an empty cell") << strings({"15.01.2020", ""}) << false;
    QTest::newRow("no data rows") << QStringList() << true;
}

void CSVDetectionTest::validateDateFormat()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, valid);

    BankingProfile profile = bankProfile();
    // Set before the file is read. The test cellsOutsideTheFileAreSkipped() changes it later and
    // has to hand it to the date converter itself.
    profile.m_dateFormat = DateFormat::DayMonthYear;
    // A second column keeps a file of empty dates from being blank lines.
    QStringList lines;
    for (const QString &cell : qAsConst(cells)) {
        lines.append(cell + QStringLiteral(";x"));
    }
    CSVTest::readInto(*m_core, profile, m_dir, "Date;Text\n" + lines.join(QLatin1Char('\n')).toUtf8());
    // As in detectDecimalSymbol(), reading has moved the start back onto the header, which would
    // then be checked as a date.
    if (cells.isEmpty()) {
        profile.m_startLine = 1;
    }
    QCOMPARE(m_core->validateDateFormat(0), valid);
}

void CSVDetectionTest::cellsOutsideTheFileAreSkipped()
{
    BankingProfile profile = bankProfile(0);
    CSVTest::readInto(*m_core, profile, m_dir, "1.5;15.01.2020\n2.5;16.01.2020\n");
    // A hand-edited profile: rows and columns beyond the file.
    profile.m_startLine = -3;
    profile.m_endLine = 10;
    QCOMPARE(m_core->detectDecimalSymbol(0, QString()), DecimalSymbol::Dot);
    // A column that does not exist counts like one without data and gives the locale's symbol.
    QCOMPARE(m_core->detectDecimalSymbol(7, QString()), DecimalSymbol::Dot);
    QCOMPARE(m_core->detectDecimalSymbol(-1, QString()), DecimalSymbol::Dot);
    QCOMPARE(m_core->detectDecimalSymbols({-1, 0, 9}), -2);
    QVERIFY(m_core->validateDecimalSymbols({-1, 0, 9}));
    QVERIFY(m_core->validateDateFormat(9));
    QVERIFY(m_core->validateDateFormat(-1));
    profile.m_dateFormat = DateFormat::DayMonthYear;
    // The format was changed after reading, so the converter has to be told before the next check.
    m_core->m_dateConverter->setDateFormatIndex(profile.m_dateFormat);
    QVERIFY(m_core->validateDateFormat(1));
    CorvaniStatement statement;
    // The header would now reach beyond the last line. The search for an account must end with
    // false and not read lines that do not exist.
    profile.m_startLine = 9;
    QVERIFY(!m_core->detectAccount(statement));

    // An empty file: start 0, end -1, no columns.
    CSVTest::readInto(*m_core, profile, m_dir, "");
    QCOMPARE(m_core->detectDecimalSymbol(0, QString()), DecimalSymbol::Dot);
    QVERIFY(m_core->validateDecimalSymbols({0}));
    QVERIFY(m_core->validateDateFormat(0));
}

void CSVDetectionTest::getNumericalColumns_data()
{
    QTest::addColumn<Profile>("kind");
    QTest::addColumn<Roles>("roles");
    QTest::addColumn<QList<int>>("expected");

    // An amount column takes precedence: with it set, the debit and credit columns are not
    // returned.
    QMap<Column, int> bank{{Column::Amount, 3}, {Column::Debit, 4}, {Column::Credit, 5}};
    QTest::newRow("banking amount") << Profile::Banking << bank << QList<int>{3};
    // -1 marks a role without a column, so debit and credit are used instead.
    bank.insert(Column::Amount, -1);
    QTest::newRow("banking debit and credit") << Profile::Banking << bank << QList<int>{4, 5};
    const QMap<Column, int> invest{{Column::Amount, 2}, {Column::Price, 3}, {Column::Quantity, 4}, {Column::Fee, 5}};
    QTest::newRow("investment with fee") << Profile::Investment << invest << QList<int>{2, 3, 4, 5};
    QMap<Column, int> noFee = invest;
    noFee.insert(Column::Fee, -1);
    QTest::newRow("investment without fee") << Profile::Investment << noFee << QList<int>{2, 3, 4};
    QTest::newRow("prices") << Profile::StockPrices << Roles{{Column::Price, 1}} << QList<int>{1};
    // A role missing from the map comes out as -1 and is passed on in the list. The methods taking
    // such a list therefore have to cope with -1, as tested above.
    QTest::newRow("price role never set") << Profile::CurrencyPrices << Roles() << QList<int>{-1};
}

void CSVDetectionTest::getNumericalColumns()
{
    QFETCH(Profile, kind);
    QFETCH(Roles, roles);
    QFETCH(QList<int>, expected);

    const std::unique_ptr<CSVProfile> profile = CSVTest::makeProfile(kind);
    CSVTest::setColumns(*profile, roles);
    m_core->m_profile = profile.get();
    QCOMPARE(m_core->getNumericalColumns(), expected);
    // The profile is deleted at the end of this function, so the core must not keep pointing to
    // it.
    m_core->m_profile = nullptr;
}

void CSVDetectionTest::findAccounts_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("expected");

    // Case, spaces and the hyphen of 12-345 are ignored. Savings Plus has the same number, but its
    // name is not in the header, so name and number together win over the number alone.
    QTest::newRow("name and number, stripped") << "Account:MAINCHECKINGNo12345" << strings({"Main Checking"});
    // Savings fits as well, since 123 is part of 12345. The five digits of Savings Plus beat the
    // three of Savings.
    QTest::newRow("the longer number wins") << "SavingsPlus12345" << strings({"Savings Plus"});
    // 111 and 222 are both in the header and equally long, so the length of the name decides.
    QTest::newRow("equal numbers: the longer name") << "JointAccount111222" << strings({"Joint Account"});
    QTest::newRow("number alone") << "Statementfor98765" << strings({"Other"});
    // Both names are in the header, but 12345 is not, while the 123 of Savings is.
    QTest::newRow("a number not in the header drops the account") << "MainCheckingSavings123" << strings({"Savings"});
    // The number 1 of Longer Card is too short to count, so its absence from the header does no
    // harm and the longer name wins.
    QTest::newRow("a short number is no number") << "ShortLongerCard" << strings({"Longer Card"});
    // Both names have five letters and neither account has a number, so both are returned and the
    // caller has to deal with the tie.
    QTest::newRow("two alike") << "AlphaBravo" << strings({"Alpha", "Bravo"});
    QTest::newRow("closed accounts are not candidates") << "Closed Account 55555" << QStringList();
    QTest::newRow("short names do not count") << "AB" << QStringList();
    QTest::newRow("nothing") << "Umsaetze" << QStringList();
}

void CSVDetectionTest::findAccounts()
{
    QFETCH(QString, header);
    QFETCH(QStringList, expected);

    addAccount(QStringLiteral("Main Checking"), QStringLiteral("12-345"), AccountType::Checking);
    addAccount(QStringLiteral("Savings"), QStringLiteral("123"), AccountType::Savings);
    addAccount(QStringLiteral("Savings Plus"), QStringLiteral("12345"), AccountType::Savings);
    addAccount(QStringLiteral("Joint"), QStringLiteral("111"), AccountType::Checking);
    addAccount(QStringLiteral("Joint Account"), QStringLiteral("222"), AccountType::Checking);
    addAccount(QStringLiteral("Other"), QStringLiteral("98-765"), AccountType::Cash);
    addAccount(QStringLiteral("Short"), QString(), AccountType::CreditCard);
    addAccount(QStringLiteral("Longer Card"), QStringLiteral("1"), AccountType::CreditCard);
    addAccount(QStringLiteral("Alpha"), QString(), AccountType::Asset);
    addAccount(QStringLiteral("Bravo"), QString(), AccountType::Liability);
    addAccount(QStringLiteral("Closed Account"), QStringLiteral("55555"), AccountType::Checking, true);
    addAccount(QStringLiteral("AB"), QString(), AccountType::Checking);
    // Shares its number with Main Checking and Savings Plus but has a type that is not asked for
    // below, so it must not turn up in any row.
    addAccount(QStringLiteral("Broker"), QStringLiteral("12345"), AccountType::Investment);

    const QList<AccountType> types = {AccountType::Checking,
                                      AccountType::Savings,
                                      AccountType::Cash,
                                      AccountType::CreditCard,
                                      AccountType::Loan,
                                      AccountType::Asset,
                                      AccountType::Liability};
    QStringList names;
    // The search expects a header without spaces, so they are taken out first.
    const QList<CorvaniAccount> found = m_core->findAccounts(types, header.remove(QLatin1Char(' ')));
    for (const CorvaniAccount &account : found) {
        names.append(account.name());
    }
    QCOMPARE(names, expected);
}

void CSVDetectionTest::detectAccount()
{
    const QString id = addAccount(QStringLiteral("Main Checking"), QStringLiteral("12-345"), AccountType::Checking);
    addAccount(QStringLiteral("Card"), QStringLiteral("999"), AccountType::CreditCard);
    addAccount(QStringLiteral("Cash"), QStringLiteral("888"), AccountType::Cash);
    BankingProfile profile = bankProfile(2);
    // The name and the number stand in different cells of the first line, so the header has to be
    // searched as a whole.
    CSVTest::readInto(*m_core, profile, m_dir, "Account;MAIN CHECKING;No. 12345\nDate;Amount\n2020-01-15;1\n");
    CorvaniStatement statement;
    QVERIFY(m_core->detectAccount(statement));
    QCOMPARE(statement.accountName, QStringLiteral("Main Checking"));
    // The number is the one stored in the account, with its hyphen, and not the spelling found in
    // the file.
    QCOMPARE(statement.accountNumber, QStringLiteral("12-345"));
    QCOMPARE(statement.accountId, id);
    QCOMPARE(statement.type, eCorvani::Statement::Type::Checkings);

    // Two accounts named in the header: nothing is filled in.
    CSVTest::readInto(*m_core, profile, m_dir, "Card 999;Cash 888\nDate;Amount\n2020-01-15;1\n");
    CorvaniStatement ambiguous;
    QVERIFY(!m_core->detectAccount(ambiguous));
    QVERIFY(ambiguous.accountId.isEmpty());
    QCOMPARE(ambiguous.type, eCorvani::Statement::Type::None);

    CSVTest::readInto(*m_core, profile, m_dir, "Card 999\nDate;Amount\n2020-01-15;1\n");
    CorvaniStatement card;
    QVERIFY(m_core->detectAccount(card));
    QCOMPARE(card.type, eCorvani::Statement::Type::CreditCard);
}

void CSVDetectionTest::detectInvestmentAccount()
{
    addAccount(QStringLiteral("Main Checking"), QStringLiteral("12-345"), AccountType::Checking);
    const QString broker = addAccount(QStringLiteral("Broker"), QStringLiteral("777"), AccountType::Investment);
    InvestmentProfile profile;
    profile.m_fieldDelimiter = FieldDelimiter::Semicolon;
    profile.m_startLine = 1;
    // The header names both accounts, but an investment profile looks for investment accounts. The
    // number 777 is not in the text, so the name alone is enough when there is no rival.
    CSVTest::readInto(*m_core, profile, m_dir, "Depot Broker for Main Checking\nDate;Amount\n");
    CorvaniStatement statement;
    QVERIFY(m_core->detectAccount(statement));
    QCOMPARE(statement.accountId, broker);
    QCOMPARE(statement.type, eCorvani::Statement::Type::Investment);
}

QTEST_MAIN(CSVDetectionTest)

#include "csvdetectiontest.moc"
