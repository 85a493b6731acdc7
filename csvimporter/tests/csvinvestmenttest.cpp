// Investment statements: actions from the type column checked against the
// numbers, fees (also computed from a rate), and the securities named in
// the file.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "csvfile.h"
#include "investmentprofile.h"

#include "corvanifiletransaction.h"
#include "corvanisecurity.h"

#include "csvtestutils.h"
#include "importtest.h"
#include "logcatcher.h"

#include <QStandardItemModel>
#include <QTest>

using Action = eCorvani::Statement::TransactionAction;
using CSVTest::strings;

// Both enums are used as columns in the test tables, and QTest can store them in a QVariant only
// if they are registered.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(DecimalSymbol)

namespace
{
// Expected values are given as text so that a sum such as 107374.1824 is not first rounded to a
// binary floating point number.
CorvaniMoney money(const QString &text)
{
    return CorvaniMoney(text);
}

/// Date (year first), type, quantity, price, amount, symbol; comma, dot,
/// one header line, the keywords a missing group gives.
InvestmentProfile investProfile()
{
    InvestmentProfile profile;
    profile.m_name = QStringLiteral("broker");
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_fieldDelimiter = FieldDelimiter::Comma;
    profile.m_decimalSymbol = DecimalSymbol::Dot;
    profile.m_startLine = 1;
    // Some keywords contain one of another group, such as "stock dividend" and "dividend" or "divd
    // reinv" and "reinv". Matching on a part of the type text would make these ambiguous.
    profile.m_actionKeywords = {
        {Action::Buy, strings({"buy"})},
        {Action::Sell, strings({"sell", "repurchase"})},
        {Action::ReinvestDividend, strings({"reinvest", "reinv", "re-inv"})},
        {Action::CashDividend, strings({"dividend"})},
        {Action::Interest, strings({"interest", "income"})},
        {Action::Add, strings({"add", "stock dividend", "divd reinv", "transfer in", "re-registration in", "journal entry"})},
        {Action::Remove, strings({"remove"})},
    };
    // Memo, Fee and Name get no column here although the header has Fee and Name at 6 and 7. A
    // test that needs one of them sets the column itself.
    CSVTest::setColumns(profile,
                        {{Column::Date, 0}, {Column::Type, 1}, {Column::Quantity, 2}, {Column::Price, 3}, {Column::Amount, 4}, {Column::Symbol, 5}},
                        {Column::Memo, Column::Fee, Column::Name});
    return profile;
}

// The header has eight columns, so a computed fee column is added at number 8. It is row 0, which
// the profile's start line of 1 skips.
const QByteArray header = "Date,Type,Quantity,Price,Amount,Symbol,Fee,Name\n";
}

// Tests take one of two ways. import() goes from the bytes to the finished statement, while
// readInto() loads the file and leaves it to the test to call single steps of the core, such as
// calculateFee(), sortSecurities() or createStatement(). An import that fails shows as a statement
// without transactions.
class CSVInvestmentTest : public CSVTest::ImportTest
{
    Q_OBJECT

private:
    // The security goes into the engine, where validateSecurities() and sortSecurities() look for
    // it. The change is made within a file transaction, which is committed before the function
    // returns.
    void addSecurity(const QString &name, const QString &symbol)
    {
        CorvaniSecurity security;
        security.setName(name);
        security.setTradingSymbol(symbol);
        security.setSecurityType(eCorvani::Security::Type::Stock);
        security.setTradingCurrency(QStringLiteral("EUR"));
        CorvaniFileTransaction ft;
        m_engine->engine()->addSecurity(security);
        ft.commit();
    }

    /// The texts of the file's column @p column.
    QStringList columnTexts(int column) const
    {
        // All rows are returned, header and trailer included, so that a test can see that those
        // two stay without a fee. Each cell must hold an item.
        QStringList texts;
        for (int row = 0; row < m_core->m_csvFile->m_model->rowCount(); ++row) {
            texts.append(m_core->m_csvFile->m_model->item(row, column)->text());
        }
        return texts;
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void actionsNotChecked();
    void withoutTypeColumn();
    void fees_data();
    void fees();
    void calculateFee_data();
    void calculateFee();
    void calculateFeeReplacesItsColumn();
    void calculateFeeRefuses();
    void computedFeesInTheStatement_data();
    void computedFeesInTheStatement();
    void security_data();
    void security();
    void priceFraction();
    void statementFields();
    void sortSecurities();
    void validateSecurities_data();
    void validateSecurities();
    void securitiesOfAnEarlierFile();
};

void CSVInvestmentTest::init()
{
    // QTest runs init() and cleanup() around every data row too, not just once per test function,
    // so each row starts with a new import.
    startImport();
}

void CSVInvestmentTest::cleanup()
{
    endImport();
}

void CSVInvestmentTest::actions_data()
{
    // "row" is the line without its date. Where "fits" is false the whole file has to fail, and
    // the other expected values are not looked at.
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fees");

    // type, quantity, price, amount, symbol, fee
    QTest::newRow("buy") << QByteArray("BUY,10,25.00,250.00,ALP,1.00") << true << Action::Buy << "10"
                         << "-251.00"
                         << "1.00";
    // The action decides the sign, not the file: -250.00 gives the same result as 250.00. The fee
    // is added to what is paid, 250.00 + 1.00 = 251.00, and money going out is negative.
    QTest::newRow("buy written negative") << QByteArray("buy,10,25.00,-250.00,ALP,1.00") << true << Action::Buy << "10"
                                          << "-251.00"
                                          << "1.00";
    // Money coming in is positive and reduced by the fee: 250.00 - 1.00 = 249.00.
    QTest::newRow("sell") << QByteArray("sell,10,25.00,250.00,ALP,1.00") << true << Action::Sell << "10"
                          << "249.00"
                          << "1.00";
    // Upper and lower case do not matter in a keyword, and an empty fee counts as 0.
    QTest::newRow("sell, second keyword") << QByteArray("Repurchase,10,25.00,250.00,ALP,") << true << Action::Sell << "10"
                                          << "250.00"
                                          << "0";
    // Here the fee is recorded but not taken off the amount, unlike for a sale or a dividend.
    QTest::newRow("reinvested dividend") << QByteArray("reinv,2,10.00,20.00,ALP,0.50") << true << Action::ReinvestDividend << "2"
                                         << "20.00"
                                         << "0.50";
    // A dividend needs no quantity or price, and its fee is deducted: 12.00 - 1.00 = 11.00.
    QTest::newRow("dividend") << QByteArray("dividend,0,0,12.00,ALP,1.00") << true << Action::CashDividend << "0"
                              << "11.00"
                              << "1.00";
    // Empty quantity and price fields count as 0, so they do not stop an interest row.
    QTest::newRow("interest") << QByteArray("Income,,,5.00,ALP,") << true << Action::Interest << "0"
                              << "5.00"
                              << "0";
    QTest::newRow("add") << QByteArray("add,5,0,0,ALP,") << true << Action::Add << "5"
                         << "0"
                         << "0";
    QTest::newRow("add, keyword with blank") << QByteArray("Transfer In,5,,,ALP,") << true << Action::Add << "5"
                                             << "0"
                                             << "0";
    // The action already says that shares leave, so the quantity is stored without its sign.
    QTest::newRow("remove, quantity negative") << QByteArray("remove,-5,0,0,ALP,") << true << Action::Remove << "5"
                                               << "0"
                                               << "0";
    // An amount without quantity and price can be a dividend but not a purchase. The keyword alone
    // does not settle the action; it must agree with the numbers.
    QTest::newRow("buy of a dividend's numbers") << QByteArray("buy,0,0,12.00,ALP,") << false << Action::None << ""
                                                 << ""
                                                 << "";
    QTest::newRow("numbers that allow nothing") << QByteArray("buy,0,0,0,ALP,") << false << Action::None << ""
                                                << ""
                                                << "";
    // The text is close to "repurchase" and means a buy to a reader, but it is in no keyword list,
    // so the file fails.
    QTest::newRow("no keyword") << QByteArray("purchase,10,25.00,250.00,ALP,") << false << Action::None << ""
                                << ""
                                << "";
    // The type text is not trimmed, so a leading blank is enough to miss the keyword "buy".
    QTest::newRow("keyword with a blank around") << QByteArray(" buy,10,25.00,250.00,ALP,") << false << Action::None << ""
                                                 << ""
                                                 << "";
    QTest::newRow("quantity no number") << QByteArray("buy,ten,25.00,250.00,ALP,") << false << Action::None << ""
                                        << ""
                                        << "";
    // The quotes keep "25,0" in one field. With the dot as decimal symbol the comma could only
    // separate thousands, and one digit after it does not make a thousand.
    QTest::newRow("price no number") << QByteArray("buy,10,\"25,0\",250.00,ALP,") << false << Action::None << ""
                                     << ""
                                     << "";
}

void CSVInvestmentTest::actions()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, fits);
    QFETCH(Action, action);
    QFETCH(QString, shares);
    QFETCH(QString, amount);
    QFETCH(QString, fees);

    InvestmentProfile profile = investProfile();
    profile.m_columnOfRole.insert(Column::Fee, 6);
    // A valid row comes before the one under test. If that one is refused, the statement must be
    // empty, which shows that one bad row fails the whole file and not just itself.
    const CorvaniStatement statement = import(profile, header + "2020-01-14,add,1,0,0,ALP,\n2020-01-15," + row + "\n");
    if (!fits) {
        QVERIFY(statement.transactions.isEmpty());
        return;
    }
    QCOMPARE(statement.transactions.size(), 2);
    const CorvaniStatement::Transaction &transaction = statement.transactions.at(1);
    QCOMPARE(transaction.action, action);
    QCOMPARE(transaction.shares, money(shares));
    QCOMPARE(transaction.amount, money(amount));
    QCOMPARE(transaction.fees, money(fees));
    QCOMPARE(transaction.securitySymbol, QStringLiteral("ALP"));
    QVERIFY(transaction.splits.isEmpty());
    QVERIFY(transaction.bankID.isEmpty());
}

void CSVInvestmentTest::actionsNotChecked()
{
    InvestmentProfile profile = investProfile();
    // The flag says that the actions were checked before, and it must be set before the import.
    // The numbers are then not compared: a buy without shares passes, and an unknown keyword gives
    // Action::None where it would otherwise fail the file.
    m_core->m_actionTypesChecked = true;
    const CorvaniStatement statement = import(profile, header + "2020-01-15,buy,0,0,12.00,ALP\n2020-01-16,nothing,1,2,3,ALP\n");
    QCOMPARE(statement.transactions.size(), 2);
    QCOMPARE(statement.transactions.at(0).action, Action::Buy);
    QCOMPARE(statement.transactions.at(0).amount, money(QStringLiteral("-12")));
    QCOMPARE(statement.transactions.at(1).action, Action::None);
}

void CSVInvestmentTest::withoutTypeColumn()
{
    InvestmentProfile profile = investProfile();
    // A column of -1 means that the role has no column, so the "x" in the type field is never
    // matched against the keywords.
    profile.m_columnOfRole.insert(Column::Type, -1);
    profile.m_memoColumns = {7};
    const CorvaniStatement statement = import(profile, header + "2020-01-15,x,0,0,12.00,ALP,,order 17\n");
    QCOMPARE(statement.transactions.size(), 1);
    const CorvaniStatement::Transaction &transaction = statement.transactions.first();
    QCOMPARE(transaction.action, Action::None);
    QCOMPARE(transaction.memo, QStringLiteral("order 17"));
    // Without an action the row is booked with one split. It takes the opposite of the file's
    // 12.00 and the memo, and its account is left open.
    QCOMPARE(transaction.splits.size(), 1);
    QCOMPARE(transaction.splits.first().amount, money(QStringLiteral("-12")));
    QCOMPARE(transaction.splits.first().memo, QStringLiteral("order 17"));
    QVERIFY(transaction.splits.first().accountId.isEmpty());
}

void CSVInvestmentTest::fees_data()
{
    QTest::addColumn<QByteArray>("fee");
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<QString>("fees"); // empty: the file fails

    QTest::newRow("plain") << QByteArray("1.50") << false << "1.50";
    // Brackets are a way to write a negative number. The fee loses its sign in either form, so
    // this row and the next give 1.50.
    QTest::newRow("in brackets") << QByteArray("(1.50)") << false << "1.50";
    QTest::newRow("negative") << QByteArray("-1.50") << false << "1.50";
    QTest::newRow("empty") << QByteArray() << false << "0";
    // The fee field holds a rate here: 0.5 percent of 1000.00 is 5.
    QTest::newRow("percentage of the amount") << QByteArray("0.5") << true << "5";
    QTest::newRow("no number") << QByteArray("free") << false << "";
}

void CSVInvestmentTest::fees()
{
    QFETCH(QByteArray, fee);
    QFETCH(bool, percentage);
    QFETCH(QString, fees);

    InvestmentProfile profile = investProfile();
    profile.m_columnOfRole.insert(Column::Fee, 6);
    profile.m_feeIsPercentage = percentage;
    const CorvaniStatement statement = import(profile, header + "2020-01-15,sell,10,100.00,1000.00,ALP," + fee + "\n");
    if (fees.isEmpty()) {
        QVERIFY(statement.transactions.isEmpty());
        return;
    }
    QCOMPARE(statement.transactions.size(), 1);
    QCOMPARE(statement.transactions.first().fees, money(fees));
    // The amount is a sale's, so the fee comes off it: for the percentage row 1000 - 5 = 995.
    QCOMPARE(statement.transactions.first().amount, money(QStringLiteral("1000")) - money(fees));
}

void CSVInvestmentTest::calculateFee_data()
{
    QTest::addColumn<DecimalSymbol>("symbol");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QStringList>("fees");

    // The rate is 0.5 percent: 1,000.00 gives 5.0000 and 2000.00 gives 10.0000, while 200.00 would
    // give 1 and is raised to the minimum of 5.00. An amount in brackets, a text and an empty
    // field leave the fee empty, without making the call fail.
    QTest::newRow("dot") << DecimalSymbol::Dot << "5.00" << strings({"1,000.00", "2000.00", "200.00", "(200.00)", "abc", ""})
                         << strings({"5.0000", "10.0000", "5.0000", "", "", ""});
    // A sale written with a minus pays the fee of the same buy.
    QTest::newRow("negative amount") << DecimalSymbol::Dot << "5.00" << strings({"-2000.00", "-200"}) << strings({"10.0000", "5.0000"});
    // Beyond 32 bits as a whole number of cents.
    QTest::newRow("large amounts") << DecimalSymbol::Dot << "5.00" << strings({"21,474,836.48", "30,000,000.00"}) << strings({"107374.1824", "150000.0000"});
    // With no minimum, the 0.5 percent of 100.00 stands as it is.
    QTest::newRow("no minimum") << DecimalSymbol::Dot << "" << strings({"100.00"}) << strings({"0.5000"});
    QTest::newRow("comma") << DecimalSymbol::Comma << "5,00" << strings({"2.000,00", "200,00"}) << strings({"10,0000", "5,0000"});
    // The symbol is found from the amounts, and the fee is written with it. For 1.000,10 the fee
    // is 1000.10 * 0.005 = 5.0005, just above the minimum, which also shows that four decimals are
    // kept.
    QTest::newRow("comma detected") << DecimalSymbol::Auto << "5,00" << strings({"2.000,00", "1.000,10"}) << strings({"10,0000", "5,0005"});
}

void CSVInvestmentTest::calculateFee()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(QString, minimum);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, fees);

    InvestmentProfile profile = investProfile();
    profile.m_fieldDelimiter = FieldDelimiter::Semicolon;
    profile.m_decimalSymbol = symbol;
    // The rate has to be written with the same decimal symbol as the amounts. For Auto that is the
    // comma, since the Auto row's amounts use it.
    profile.m_feeRate = symbol == DecimalSymbol::Dot ? QStringLiteral("0.5") : QStringLiteral("0,5");
    profile.m_minFee = minimum;
    profile.m_trailerLines = 1;
    // Fields are separated by semicolons because the amounts contain both commas and dots.
    QByteArray content = "Date;Type;Quantity;Price;Amount;Symbol\n";
    for (const QString &amount : qAsConst(amounts)) {
        content += "2020-01-15;sell;1;1;" + amount.toUtf8() + ";ALP\n";
    }
    // The trailer has a number in the amount column on purpose. If the trailer line were not left
    // out, it would get a fee.
    content += "Total;;;;99999;\n";
    CSVTest::readInto(*m_core, profile, m_dir, content);
    QCOMPARE(m_core->m_csvFile->m_columnCount, 6);

    QVERIFY(m_core->calculateFee());
    QCOMPARE(m_core->m_csvFile->m_columnCount, 7);
    // The new column is appended after the six of the file, and the profile's fee role is pointed
    // at it.
    QCOMPARE(profile.m_columnOfRole.value(Column::Fee), 6);
    // Rows outside the data (header, trailer) get no fee.
    QCOMPARE(columnTexts(6), QStringList{QString()} + fees + QStringList{QString()});
    // An empty minimum is replaced in the profile by a written zero.
    if (minimum.isEmpty()) {
        QCOMPARE(profile.m_minFee, QStringLiteral("0.00"));
    }
    // Read back with the symbol it was written with.
    const DecimalSymbol written = symbol == DecimalSymbol::Dot ? DecimalSymbol::Dot : DecimalSymbol::Comma;
    QCOMPARE(m_core->m_columnDecimalSymbols.value(6), written);
}

void CSVInvestmentTest::calculateFeeReplacesItsColumn()
{
    InvestmentProfile profile = investProfile();
    profile.m_feeRate = QStringLiteral("1");
    CSVTest::readInto(*m_core, profile, m_dir, header + "2020-01-15,sell,1,1,100.00,ALP\n");
    QVERIFY(m_core->calculateFee());
    // The file's columns are 0 to 7, so the fee is in column 8. The header's cell stays empty, and
    // 1 percent of 100.00 is 1.0000.
    QCOMPARE(columnTexts(8), strings({"", "1.0000"}));
    profile.m_feeRate = QStringLiteral("2");
    // The second call must overwrite the column of the first. A further column would leave the old
    // fees in the model and raise the count to 10.
    QVERIFY(m_core->calculateFee());
    QCOMPARE(m_core->m_csvFile->m_columnCount, 9);
    QCOMPARE(m_core->m_csvFile->m_model->columnCount(), 9);
    QCOMPARE(columnTexts(8), strings({"", "2.0000"}));
}

void CSVInvestmentTest::calculateFeeRefuses()
{
    InvestmentProfile profile = investProfile();
    CSVTest::readInto(*m_core, profile, m_dir, header + "2020-01-15,sell,1,1,100.00,ALP\n");
    // The profile has no fee rate yet, so there is nothing to compute.
    QVERIFY(!m_core->calculateFee());

    profile.m_feeRate = QStringLiteral("1");
    // The rate is set now, but without an amount column there is nothing to apply it to.
    profile.m_columnOfRole.insert(Column::Amount, -1);
    QVERIFY(!m_core->calculateFee());

    profile = investProfile();
    profile.m_feeRate = QStringLiteral("1");
    profile.m_decimalSymbol = DecimalSymbol::Auto;
    // One amount has the comma as decimal symbol and the other the dot, so Auto finds no symbol
    // that fits both. The refusal must come before the model is touched: the column count stays at
    // 8.
    CSVTest::readInto(*m_core, profile, m_dir, header + "2020-01-15,sell,1,1,\"1.234,56\",ALP\n2020-01-15,sell,1,1,\"1,234.56\",ALP\n");
    QVERIFY(!m_core->calculateFee());
    QCOMPARE(m_core->m_csvFile->m_columnCount, 8);

    // The rate belongs to investment profiles, so a banking profile is refused.
    BankingProfile bank;
    m_core->m_profile = &bank;
    QVERIFY(!m_core->calculateFee());
    // The banking profile is a local variable that ends with this function, before cleanup() runs,
    // so the core must not keep pointing to it.
    m_core->m_profile = nullptr;
}

void CSVInvestmentTest::computedFeesInTheStatement_data()
{
    QTest::addColumn<DecimalSymbol>("symbol");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("fees");

    // The sale's fee is 0.5 percent of 2000, which is 10. The buy's would be 1 and is raised to
    // the minimum of 5, its negative amount making no difference.
    QTest::newRow("dot") << DecimalSymbol::Dot << QByteArray("2020-01-15;sell;1;1;2000.00;ALP\n2020-01-16;buy;1;1;-200.00;ALP\n") << strings({"10", "5"});
    QTest::newRow("comma detected") << DecimalSymbol::Auto << QByteArray("2020-01-15;sell;1;1;2.000,00;ALP\n2020-01-16;buy;1;1;-200,00;ALP\n")
                                    << strings({"10", "5"});
}

void CSVInvestmentTest::computedFeesInTheStatement()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, fees);

    InvestmentProfile profile = investProfile();
    profile.m_fieldDelimiter = FieldDelimiter::Semicolon;
    profile.m_decimalSymbol = symbol;
    profile.m_feeRate = symbol == DecimalSymbol::Dot ? QStringLiteral("0.5") : QStringLiteral("0,5");
    profile.m_minFee = symbol == DecimalSymbol::Dot ? QStringLiteral("5.00") : QStringLiteral("5,00");
    // calculateFee() is not called by the test: with a rate in the profile, the import itself has
    // to compute the fees and use them.
    const CorvaniStatement statement = import(profile, "Date;Type;Quantity;Price;Amount;Symbol\n" + rows);
    QCOMPARE(statement.type, eCorvani::Statement::Type::Investment);
    QCOMPARE(statement.transactions.size(), fees.size());
    for (int i = 0; i < fees.size(); ++i) {
        QCOMPARE(statement.transactions.at(i).fees, money(fees.at(i)));
    }
    // The fees enter the amounts as fees read from a file do: 2000 - 10 = 1990 for the sale, -(200
    // + 5) = -205 for the buy.
    QCOMPARE(statement.transactions.at(0).amount, money(QStringLiteral("1990")));
    QCOMPARE(statement.transactions.at(1).amount, money(QStringLiteral("-205")));
}

void CSVInvestmentTest::security_data()
{
    QTest::addColumn<QString>("profileSymbol");
    QTest::addColumn<bool>("nameColumn");
    QTest::addColumn<QByteArray>("symbolAndName");
    QTest::addColumn<QString>("symbol"); // "!" : the file fails
    QTest::addColumn<QString>("name");

    QTest::newRow("from the file") << "" << false << QByteArray("ALP,,") << "ALP"
                                   << "Alpha Inc";
    // Building the statement does not trim the symbol, so " ALP" is kept with its blank and finds
    // no name. sortSecurities(), in contrast, trims it.
    QTest::newRow("untrimmed") << "" << false << QByteArray(" ALP,,") << " ALP"
                               << "";
    // A symbol set in the profile holds for the whole file and overrides the column.
    QTest::newRow("the profile's wins") << "BET" << false << QByteArray("ALP,,") << "BET"
                                        << "Beta";
    // Neither the file nor the profile names a security, and no name column is set, so the
    // statement cannot be built.
    QTest::newRow("none") << "" << false << QByteArray(",,") << "!"
                          << "";
    QTest::newRow("none, the profile's") << "BET" << false << QByteArray(",,") << "BET"
                                         << "Beta";
    // With an empty symbol field the name is looked up among the known securities, and its symbol
    // is taken.
    QTest::newRow("by name") << "" << true << QByteArray(",,Beta") << "BET"
                             << "Beta";
    // A name that is not known does not fail the file, but the transaction has neither symbol nor
    // name.
    QTest::newRow("by a name not known") << "" << true << QByteArray(",,Gamma") << ""
                                         << "";
    // The two fields disagree, and the symbol wins: the name comes from the known securities, not
    // from the file.
    QTest::newRow("symbol beside a name") << "" << true << QByteArray("ALP,,Beta") << "ALP"
                                          << "Alpha Inc";
}

void CSVInvestmentTest::security()
{
    QFETCH(QString, profileSymbol);
    QFETCH(bool, nameColumn);
    QFETCH(QByteArray, symbolAndName);
    QFETCH(QString, symbol);
    QFETCH(QString, name);

    InvestmentProfile profile = investProfile();
    profile.m_securitySymbol = profileSymbol;
    if (nameColumn) {
        profile.m_columnOfRole.insert(Column::Name, 7);
    }
    // The text fills the symbol, fee and name columns, 5 to 7. It always has two commas so that
    // the name lands in column 7.
    CSVTest::readInto(*m_core, profile, m_dir, header + "2020-01-15,dividend,0,0,1.00," + symbolAndName + "\n");
    // The known securities are entered by hand, between reading the file and building the
    // statement, where validateSecurities() would otherwise supply them.
    m_core->m_securityNames.insert(QStringLiteral("ALP"), QStringLiteral("Alpha Inc"));
    m_core->m_securityNames.insert(QStringLiteral("BET"), QStringLiteral("Beta"));
    CorvaniStatement statement;
    const bool built = m_core->createStatement(statement);
    QCOMPARE(built, symbol != QLatin1String("!"));
    if (!built) {
        QVERIFY(statement.transactions.isEmpty());
        return;
    }
    QCOMPARE(statement.transactions.first().securitySymbol, symbol);
    QCOMPARE(statement.transactions.first().securityName, name);
    // Both known securities are listed, though the row refers to one at most.
    QCOMPARE(statement.securities.size(), 2);
}

void CSVInvestmentTest::priceFraction()
{
    InvestmentProfile profile = investProfile();
    // With this setting the price is taken as hundredths: 2500 becomes 25, and 10 shares at 25
    // agree with the amount of 250.00.
    profile.m_priceFraction = 0;
    const CorvaniStatement statement = import(profile, header + "2020-01-15,buy,10,2500,250.00,ALP\n");
    QCOMPARE(statement.transactions.size(), 1);
    QCOMPARE(statement.transactions.first().price, money(QStringLiteral("25")));
}

void CSVInvestmentTest::statementFields()
{
    InvestmentProfile profile = investProfile();
    const CorvaniStatement statement = import(profile, header + "2020-01-15,buy,10,25,250,ALP\n");
    QCOMPARE(statement.transactions.size(), 1);
    const CorvaniStatement::Transaction &transaction = statement.transactions.first();
    QCOMPARE(transaction.datePosted, QDate(2020, 1, 15));
    // Roles without a column leave their fields empty.
    QVERIFY(transaction.payee.isEmpty());
    QVERIFY(transaction.number.isEmpty());
    QVERIFY(transaction.interestCategory.isEmpty());
    QVERIFY(transaction.brokerageAccount.isEmpty());
    QCOMPARE(statement.type, eCorvani::Statement::Type::Investment);
}

void CSVInvestmentTest::sortSecurities()
{
    // The case of these entries differs from that in the file below, so that they are found only
    // if case is ignored.
    addSecurity(QStringLiteral("Xylo"), QStringLiteral("xyz"));
    addSecurity(QStringLiteral("beta"), QStringLiteral("BET"));
    InvestmentProfile profile = investProfile();
    profile.m_columnOfRole.insert(Column::Name, 7);
    // The rows cover five cases: symbol and name both given, a symbol the engine knows, a name it
    // knows, and a symbol and a name it does not know.
    CSVTest::readInto(*m_core,
                      profile,
                      m_dir,
                      header
                          + "2020-01-15,buy,1,1,1,ABC,,Alpha\n"
                            "2020-01-15,buy,1,1,1, XYZ ,,\n"
                            "2020-01-15,buy,1,1,1,,,Beta\n"
                            "2020-01-15,buy,1,1,1,QQQ,,\n"
                            "2020-01-15,buy,1,1,1,,,Nobody\n");
    QSet<QString> onlySymbols;
    QSet<QString> onlyNames;
    QMap<QString, QString> symbolNames;
    // The result is true because each row names a security in some way, even if two of them are
    // not found.
    QVERIFY(m_core->sortSecurities(onlySymbols, onlyNames, symbolNames));
    // The pairs keep the file's spelling and take just the missing half from the engine: " XYZ "
    // is trimmed and gets the name Xylo, and Beta gets the symbol BET.
    QMap<QString, QString> expected;
    expected.insert(QStringLiteral("ABC"), QStringLiteral("Alpha"));
    expected.insert(QStringLiteral("XYZ"), QStringLiteral("Xylo"));
    expected.insert(QStringLiteral("BET"), QStringLiteral("Beta"));
    QCOMPARE(symbolNames, expected);
    QCOMPARE(onlySymbols, QSet<QString>{QStringLiteral("QQQ")});
    QCOMPARE(onlyNames, QSet<QString>{QStringLiteral("Nobody")});
}

void CSVInvestmentTest::validateSecurities_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<bool>("resolved");
    // "resolved" is the result of validateSecurities(), "everyRow" that of sortSecurities(). They
    // are independent: a file can name a security in each row and still have one that is unknown.
    QTest::addColumn<bool>("everyRow");

    QTest::newRow("all resolved") << QByteArray("ABC,,Alpha\nBET,,\n") << true << true;
    QTest::newRow("a symbol unknown") << QByteArray("ABC,,Alpha\nQQQ,,\n") << false << true;
    // A row without a security says nothing about the rows after it.
    QTest::newRow("first row names none") << QByteArray(",,\nQQQ,,\n") << false << false;
    // Nothing is named, so nothing is left unresolved and the check passes, although
    // sortSecurities() reports rows without a security.
    QTest::newRow("no row names one") << QByteArray(",,\n,,\n") << true << false;
}

void CSVInvestmentTest::validateSecurities()
{
    QFETCH(QByteArray, rows);
    QFETCH(bool, resolved);
    QFETCH(bool, everyRow);

    addSecurity(QStringLiteral("beta"), QStringLiteral("BET"));
    InvestmentProfile profile = investProfile();
    profile.m_columnOfRole.insert(Column::Name, 7);
    QByteArray content = header;
    // The text ends with a line break, so split() yields an empty last piece, which must not
    // become a row. A row of two commas is not empty and is kept.
    for (const QByteArray &row : rows.split('\n')) {
        if (!row.isEmpty()) {
            content += "2020-01-15,buy,1,1,1," + row + "\n";
        }
    }
    CSVTest::readInto(*m_core, profile, m_dir, content);
    QCOMPARE(m_core->validateSecurities(), resolved);
    QSet<QString> symbols;
    QSet<QString> names;
    QMap<QString, QString> pairs;
    QCOMPARE(m_core->sortSecurities(symbols, names, pairs), everyRow);
}

void CSVInvestmentTest::securitiesOfAnEarlierFile()
{
    addSecurity(QStringLiteral("Alpha Inc"), QStringLiteral("ALP"));
    InvestmentProfile profile = investProfile();
    CSVTest::readInto(*m_core, profile, m_dir, header + "2020-01-15,buy,1,1,1,ALP\n");
    // This step finds Alpha Inc in the engine and remembers it in the core, which is how it gets
    // into the first statement.
    QVERIFY(m_core->validateSecurities());
    CorvaniStatement first;
    QVERIFY(m_core->createStatement(first));
    QCOMPARE(first.securities.size(), 1);
    QCOMPARE(first.securities.first().name, QStringLiteral("Alpha Inc"));
    QCOMPARE(first.transactions.first().securityName, QStringLiteral("Alpha Inc"));

    // Another file, another statement: Alpha is no security of it.
    const CorvaniStatement second = import(profile, header + "2020-01-16,buy,1,1,1,OTH\n");
    QCOMPARE(second.transactions.size(), 1);
    // The same core is used for both files. If the securities it remembers were not dropped for
    // the new file, Alpha Inc would be listed here. OTH was never looked up, so it has no name.
    QVERIFY(second.securities.isEmpty());
    QVERIFY(second.transactions.first().securityName.isEmpty());
}

QTEST_MAIN(CSVInvestmentTest)

#include "csvinvestmenttest.moc"
