// Bank and price statements from fixture files: amounts, credit and debit,
// bank ids, categories (created inside the import's engine transaction),
// memos, the rows to import, and the rows that fail.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "csvfile.h"
#include "pricesprofile.h"

#include "corvanifiletransaction.h"
#include "corvanitransaction.h"

#include "csvtestutils.h"
#include "exceptionmessage.h"
#include "importtest.h"
#include "logcatcher.h"

#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTest>

using CSVTest::bankProfile;
using CSVTest::strings;

// The table of amounts has columns of these two types, and QFETCH can take them out of a row only
// if they are declared.
Q_DECLARE_METATYPE(DecimalSymbol)
Q_DECLARE_METATYPE(FieldDelimiter)

namespace
{
// Takes a decimal text with a dot, which holds as long as the money type has its dot separator. A
// test that changes the separator has to build its amounts from whole numbers.
CorvaniMoney money(const char *text)
{
    return CorvaniMoney(QString::fromLatin1(text));
}

/// The amounts of @p statement's transactions in stored form.
QStringList amountsOf(const CorvaniStatement &statement)
{
    QStringList texts;
    for (const CorvaniStatement::Transaction &transaction : statement.transactions) {
        texts.append(transaction.amount.toString());
    }
    return texts;
}

// Sends the expected decimals through the same conversion as amountsOf, so that both sides of a
// comparison are in stored form and the tables can stay in readable decimals.
QStringList stored(const QStringList &decimals)
{
    QStringList texts;
    for (const QString &decimal : decimals) {
        texts.append(CorvaniMoney(decimal).toString());
    }
    return texts;
}

}

// Most tests hand a profile and the text of a file to import and check the statement that comes
// back; a few fill the core with readInto and call createStatement themselves, to get between
// reading and building. Two rules run through the class: one bad row leaves the statement without
// any transactions, and a failed import leaves no category behind. The setup around each test
// renews the engine, so noStorage may drop it without harm to the tests after it.
class CSVStatementTest : public CSVTest::ImportTest
{
    Q_OBJECT

private:
    QString categoryPath(const QString &id) const
    {
        // With true the path starts at the top account, so a test can tell whether a category was
        // made under Expense or under Income.
        return m_engine->engine()->accountToCategory(id, true);
    }

    // Lists the income and expense accounts in the engine. The top accounts do not show up in the
    // expected lists, so an empty result means that the import created nothing or that it was
    // undone.
    QStringList categories() const
    {
        QList<CorvaniAccount> list;
        m_engine->engine()->accountList(list);
        QStringList paths;
        for (const CorvaniAccount &account : qAsConst(list)) {
            if (account.isIncomeExpense()) {
                paths.append(categoryPath(account.id()));
            }
        }
        // Sorted, so that the tests do not depend on the order in which the engine lists its
        // accounts.
        paths.sort();
        return paths;
    }

private Q_SLOTS:
    void init();
    void cleanup();

    void amounts_data();
    void amounts();
    void numbersThatAreNoNumbersFailTheFile_data();
    void numbersThatAreNoNumbersFailTheFile();
    void undecidedDecimalSymbolBuildsNothing();
    void decimalSeparatorOfTheHost();
    void creditAndDebit_data();
    void creditAndDebit();
    void processCreditDebit();
    void fields();
    void memo_data();
    void memo();
    void rowsToImport();
    void invalidDateFailsTheFile();
    void bankIds();
    void bankIdsOfManyIdenticalRows();
    void categoriesAreCreatedOnce();
    void categoriesOfAFailedFileAreRolledBack();
    void categoriesJoinTheCallersTransaction();
    void categoryTheEngineRefuses();
    void noStorage();
    void accountOfTheStatement();
    void statementWithTransactionsIsKept();
    void missingFileLeavesNoRows();
    void rolesOutsideTheFile();
    void prices_data();
    void prices();
    void priceFraction_data();
    void priceFraction();
    void securitiesGoWithOneStatement();
};

// Qt Test calls this before every row of a data table as well, so the rows of one test do not
// share accounts or categories either.
void CSVStatementTest::init()
{
    startImport();
}

void CSVStatementTest::cleanup()
{
    endImport();
}

void CSVStatementTest::amounts_data()
{
    QTest::addColumn<DecimalSymbol>("symbol");
    QTest::addColumn<FieldDelimiter>("delimiter");
    QTest::addColumn<bool>("opposite");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("expected");

    // One row for each way to write an amount: plain, in brackets for negative, with a quoted
    // thousands comma, with a minus sign, and left empty, which counts as 0.
    const QByteArray dotRows = "2020-01-15,A,12.50\n2020-01-16,B,(3.00)\n2020-01-17,C,\"1,234.56\"\n2020-01-18,D,-7\n2020-01-19,E,\n";
    QTest::newRow("dot") << DecimalSymbol::Dot << FieldDelimiter::Comma << false << dotRows << strings({"12.50", "-3.00", "1234.56", "-7", "0"});
    // The setting turns the sign of the finished amount, so (3.00) is first -3.00 and then 3.00.
    // The empty field stays 0.
    QTest::newRow("dot, opposite signs") << DecimalSymbol::Dot << FieldDelimiter::Comma << true << dotRows << strings({"-12.50", "3.00", "-1234.56", "7", "0"});
    const QByteArray commaRows = "2020-01-15;A;12,50\n2020-01-16;B;(3,00)\n2020-01-17;C;1.234,56\n";
    QTest::newRow("comma") << DecimalSymbol::Comma << FieldDelimiter::Semicolon << false << commaRows << strings({"12.50", "-3.00", "1234.56"});
    QTest::newRow("comma detected") << DecimalSymbol::Auto << FieldDelimiter::Auto << false << commaRows << strings({"12.50", "-3.00", "1234.56"});
    // With a tab between the fields, the comma in 1,234.50 needs no quotes. It must be taken for a
    // thousands separator and not for the field delimiter.
    QTest::newRow("dot detected, tab") << DecimalSymbol::Auto << FieldDelimiter::Auto << false << QByteArray("2020-01-15\tA\t1,234.50\n2020-01-16\tB\t2\n")
                                       << strings({"1234.50", "2"});
}

// Runs both fixed and detected settings through the import and compares the amounts in the order
// of the rows.
void CSVStatementTest::amounts()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(FieldDelimiter, delimiter);
    QFETCH(bool, opposite);
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, expected);

    BankingProfile profile = bankProfile();
    profile.m_decimalSymbol = symbol;
    profile.m_fieldDelimiter = delimiter;
    profile.m_oppositeSigns = opposite;
    // The header has commas in every case, even above rows with semicolons or tabs. Detection has
    // to settle on the delimiter of the data rows, or no amount would be found.
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount\n" + rows);
    QCOMPARE(amountsOf(statement), stored(expected));
    // The file names no account the engine knows, so the statement keeps the neutral type.
    QCOMPARE(statement.type, eCorvani::Statement::Type::None);
}

// Texts a lenient conversion would turn into some number: dropping the comma from 12,34, for
// example, would give 1234, a hundred times too much.
void CSVStatementTest::numbersThatAreNoNumbersFailTheFile_data()
{
    QTest::addColumn<QByteArray>("amount");
    QTest::newRow("decimal comma in a dot file") << QByteArray("12,34");
    QTest::newRow("two decimal points") << QByteArray("1.2.3");
    QTest::newRow("no digit") << QByteArray("n/a");
    QTest::newRow("a dash") << QByteArray("-");
}

// The row before the bad one is sound and still must not be returned. An import that stopped
// halfway would look complete to the user.
void CSVStatementTest::numbersThatAreNoNumbersFailTheFile()
{
    QFETCH(QByteArray, amount);

    BankingProfile profile = bankProfile();
    LogCatcher log;
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount\n2020-01-15,A,12.50\n2020-01-16,B,\"" + amount + "\"\n");
    // Built from what the text happens to hold, the amount would be wrong
    // without anybody noticing.
    QVERIFY(statement.transactions.isEmpty());
    // The column in the message counts from 0, so 2 is the amount. Counted the same way, row 2 is
    // the line of B, with the header as row 0.
    QVERIFY2(log.contains(QStringLiteral("Row 2, column 2: \"%1\" is not a number").arg(QString::fromLatin1(amount))),
             qPrintable(log.warnings().join(QLatin1Char('\n'))));
}

// The first amount, 1.234,56, speaks for a decimal comma and the second, 1,234.56, for a dot. With
// no symbol fitting both, nothing may be built, and the category New must not be created either.
void CSVStatementTest::undecidedDecimalSymbolBuildsNothing()
{
    BankingProfile profile = bankProfile();
    profile.m_decimalSymbol = DecimalSymbol::Auto;
    profile.m_columnOfRole.insert(Column::Category, 3);
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount,Category\n2020-01-15,A,\"1.234,56\",New\n2020-01-16,B,\"1,234.56\",New\n");
    QVERIFY(statement.transactions.isEmpty());
    QCOMPARE(categories(), QStringList());
}

void CSVStatementTest::decimalSeparatorOfTheHost()
{
    // The host sets the money type's separators from the user's locale.
    CorvaniMoney::setDecimalSeparator(QLatin1Char(','));
    // The separator is static and would stay a comma for all tests after this one. The guard puts
    // the dot back even when a comparison fails and leaves the function early.
    const auto restore = qScopeGuard([] {
        CorvaniMoney::setDecimalSeparator(QLatin1Char('.'));
    });
    BankingProfile profile = bankProfile();
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount\n2020-01-15,A,12.50\n2020-01-16,B,\"1,234.56\"\n2020-01-17,C,(7)\n");
    QCOMPARE(statement.transactions.size(), 3);
    // Given as the fraction 25/2 and not as the text "12.50", because a text would now be read
    // with the comma as decimal separator.
    QCOMPARE(statement.transactions.at(0).amount, CorvaniMoney(25, 2));
    QCOMPARE(statement.transactions.at(1).amount, CorvaniMoney(123456, 100));
    QCOMPARE(statement.transactions.at(2).amount, CorvaniMoney(-7));
}

// Each row holds the two fields and the signed amount they should give. A credit counts as it
// stands, a debit always comes out negative, and a zero on one side leaves the other side to
// decide.
void CSVStatementTest::creditAndDebit_data()
{
    QTest::addColumn<QByteArray>("credit");
    QTest::addColumn<QByteArray>("debit");
    QTest::addColumn<QString>("expected"); // empty: the file fails

    QTest::newRow("credit, zero debit") << QByteArray("100.00") << QByteArray("0.00") << "100.00";
    QTest::newRow("zero credit, debit") << QByteArray("0.00") << QByteArray("25.00") << "-25.00";
    QTest::newRow("debit without sign") << QByteArray() << QByteArray("25.00") << "-25.00";
    // A debit that is negative already, by sign or by brackets, must not be turned positive by
    // negating it a second time.
    QTest::newRow("debit with sign") << QByteArray() << QByteArray("-25.00") << "-25.00";
    QTest::newRow("debit in brackets") << QByteArray() << QByteArray("(25.00)") << "-25.00";
    QTest::newRow("credit in brackets") << QByteArray("(5.00)") << QByteArray() << "-5.00";
    // A field of blanks counts as empty.
    QTest::newRow("blank credit") << QByteArray("  ") << QByteArray("25.00") << "-25.00";
    QTest::newRow("both zero") << QByteArray("0.00") << QByteArray("0.00") << "0";
    QTest::newRow("both empty") << QByteArray() << QByteArray() << "0";
    // With a value other than zero on both sides there is no telling which is meant, so the file
    // fails instead of one of them being dropped.
    QTest::newRow("both") << QByteArray("100.00") << QByteArray("25.00") << "";
    QTest::newRow("debit no number") << QByteArray() << QByteArray("x") << "";
}

// Puts credit and debit in separate columns and checks the second row of the file, the one that
// holds the values of the table.
void CSVStatementTest::creditAndDebit()
{
    QFETCH(QByteArray, credit);
    QFETCH(QByteArray, debit);
    QFETCH(QString, expected);

    BankingProfile profile = bankProfile();
    // Amount is taken out of the profile with -1, since the column it normally has is the credit
    // column here.
    CSVTest::setColumns(profile, {{Column::Amount, -1}, {Column::Credit, 2}, {Column::Debit, 3}});
    // The first row is sound in every case. Where the second fails, the first must disappear too;
    // otherwise both amounts are compared.
    const CorvaniStatement statement = import(profile, "Date,Payee,Credit,Debit\n2020-01-14,First,1.00,\n2020-01-15,A," + credit + "," + debit + "\n");
    if (expected.isEmpty()) {
        QVERIFY(statement.transactions.isEmpty());
        QCOMPARE(statement.accountId, QString());
    } else {
        QCOMPARE(amountsOf(statement), stored({QStringLiteral("1.00"), expected}));
    }
}

// Calls the function without an import around it, with the state it needs set by hand. It returns
// the amount and also changes the debit text it is given, which callers have to expect.
void CSVStatementTest::processCreditDebit()
{
    BankingProfile profile = bankProfile();
    profile.m_decimalSymbol = DecimalSymbol::Auto;
    CSVTest::setColumns(profile, {{Column::Credit, 2}, {Column::Debit, 3}});
    m_core->m_profile = &profile;
    // A decimal symbol is stored for the credit column alone. The debit text is nevertheless read
    // with the comma: 1.234,50 gives -1234.50.
    m_core->m_columnDecimalSymbols.insert(2, DecimalSymbol::Comma);
    QString credit;
    QString debit = QStringLiteral("1.234,50");
    QCOMPARE(m_core->processCreditDebit(credit, debit), money("-1234.50"));
    // The minus sign is put into the text as well, so text and amount agree.
    QCOMPARE(debit, QStringLiteral("-1.234,50"));
    credit = QStringLiteral("3,00");
    debit = QStringLiteral("0,00");
    QCOMPARE(m_core->processCreditDebit(credit, debit), money("3"));
    // A zero debit next to a credit is cleared to an empty text, and the credit of 3 counts alone.
    QCOMPARE(debit, QString());
    // The profile is a local variable, so the core must not keep the pointer once the test ends.
    m_core->m_profile = nullptr;
}

// Checks the fields that are copied from the row as text, and those that keep their neutral value
// in a bank file without a category.
void CSVStatementTest::fields()
{
    BankingProfile profile = bankProfile();
    profile.m_columnOfRole.insert(Column::Number, 3);
    // The payee is quoted because of its comma. The blanks at both ends belong to the text and
    // must survive.
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount,Number\n2020-01-15,\" Shop, Main St. \",12.50,C-17\n");
    QCOMPARE(statement.transactions.size(), 1);
    const CorvaniStatement::Transaction &transaction = statement.transactions.first();
    QCOMPARE(transaction.datePosted, QDate(2020, 1, 15));
    QCOMPARE(transaction.payee, QStringLiteral(" Shop, Main St. "));
    QCOMPARE(transaction.number, QStringLiteral("C-17"));
    QCOMPARE(transaction.reconcile, 0);
    QCOMPARE(transaction.action, eCorvani::Statement::TransactionAction::None);
    QVERIFY(transaction.splits.isEmpty());
}

// The file of the test has six columns: M1, M2 and M3 are 3, 4 and 5. Texts are joined by line
// breaks in the order of the list.
void CSVStatementTest::memo_data()
{
    QTest::addColumn<QList<int>>("memoColumns");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("memo");

    QTest::newRow("two columns") << QList<int>{3, 5} << QByteArray("A,x,C") << "A\nC";
    // An empty text at either end of the list adds no line break, so the memo neither starts nor
    // ends with an empty line.
    QTest::newRow("first empty") << QList<int>{3, 5} << QByteArray(",x,C") << "C";
    QTest::newRow("last empty") << QList<int>{3, 5} << QByteArray("A,x,") << "A";
    // Column 9 does not exist and counts as an empty text. Between two others it leaves an empty
    // line: A, nothing, C.
    QTest::newRow("middle beyond the file") << QList<int>{3, 9, 5} << QByteArray("A,x,C") << "A\n\nC";
    // A negative column is passed over, so the memo is just the text of column 3.
    QTest::newRow("below 0") << QList<int>{-1, 3} << QByteArray("A,x,C") << "A";
    // A line break inside a field becomes "~", which keeps it apart from the breaks between the
    // memo columns.
    QTest::newRow("quoted line break") << QList<int>{3} << QByteArray("\"A\nB\",x,C") << "A~B";
    QTest::newRow("none") << QList<int>() << QByteArray("A,x,C") << "";
}

void CSVStatementTest::memo()
{
    QFETCH(QList<int>, memoColumns);
    QFETCH(QByteArray, row);
    QFETCH(QString, memo);

    BankingProfile profile = bankProfile();
    profile.m_memoColumns = memoColumns;
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount,M1,M2,M3\n2020-01-15,P,1.00," + row + "\n");
    QCOMPARE(statement.transactions.size(), 1);
    QCOMPARE(statement.transactions.first().memo, memo);
}

void CSVStatementTest::rowsToImport()
{
    BankingProfile profile = bankProfile();
    profile.m_startLine = 3;
    profile.m_trailerLines = 2;
    const CorvaniStatement statement = import(profile,
                                              "Statement of account 42\n"
                                              "Period: January\n"
                                              "Date,Payee,Amount\n"
                                              "2020-01-15,A,1.00\n"
                                              "\n"
                                              "2020-01-16,B,2.00\n"
                                              "Total,,3.00\n"
                                              "End of statement\n");
    QCOMPARE(amountsOf(statement), stored({QStringLiteral("1.00"), QStringLiteral("2.00")}));
}

// A text in the date column that is no date fails the whole file, including the sound row before
// it, and the warning quotes the text so the user can find it.
void CSVStatementTest::invalidDateFailsTheFile()
{
    BankingProfile profile = bankProfile();
    LogCatcher log;
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount\n2020-01-15,A,1.00\nyesterday,B,2.00\n");
    QVERIFY(statement.transactions.isEmpty());
    QVERIFY(log.contains(QStringLiteral("\"yesterday\" is not a date")));
}

// A bank id is made of the date, a hash over date, payee and amount, and a counter for rows that
// are otherwise equal. The host uses it to recognise transactions it already has.
void CSVStatementTest::bankIds()
{
    BankingProfile profile = bankProfile();
    const QByteArray content = "Date,Payee,Amount\n2020-01-15,Shop,9.99\n2020-01-15,Shop,9.99\n2020-01-16,Shop,9.99\n";
    const CorvaniStatement first = import(profile, content);
    // The hash is built here from the joined texts, so changing their order or format in the
    // import would fail this test. It would also make transactions imported earlier look new.
    const QString hash = QString::number(CorvaniTransaction::hash(QStringLiteral("2020-01-15Shop9.99")));
    QCOMPARE(first.transactions.size(), 3);
    QCOMPARE(first.transactions.at(0).bankID, QStringLiteral("2020-01-15-%1-0").arg(hash));
    QCOMPARE(first.transactions.at(1).bankID, QStringLiteral("2020-01-15-%1-1").arg(hash));
    // The third row has another date and thus another hash, so its counter starts at 0 again.
    QVERIFY(first.transactions.at(2).bankID.endsWith(QLatin1String("-0")));
    QCOMPARE(m_core->m_usedTransactionIds.size(), 3);

    // The same file again gives the same ids.
    const CorvaniStatement second = import(profile, content);
    // The ids are equal only if the set of used ids starts empty for each import. Left over from
    // the first one, it would push the counters of the two equal rows on to 2 and 3.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(second.transactions.at(i).bankID, first.transactions.at(i).bankID);
    }
}

// Far more equal rows than a statement would normally hold, to show that the counter has no upper
// limit at a small number. Row i must end in -i, so the order counts as well.
void CSVStatementTest::bankIdsOfManyIdenticalRows()
{
    BankingProfile profile = bankProfile();
    QByteArray content = "Date,Payee,Amount\n";
    for (int i = 0; i < 300; ++i) {
        content += "2020-01-15,Fee,-0.10\n";
    }
    const CorvaniStatement statement = import(profile, content);
    QCOMPARE(statement.transactions.size(), 300);
    QSet<QString> ids;
    for (int i = 0; i < statement.transactions.size(); ++i) {
        const QString &id = statement.transactions.at(i).bankID;
        QVERIFY2(id.endsWith(QStringLiteral("-%1").arg(i)), qPrintable(id));
        ids.insert(id);
    }
    // Repeated ids would make the host drop the later rows as duplicates.
    QCOMPARE(ids.size(), 300);
}

void CSVStatementTest::categoriesAreCreatedOnce()
{
    // Food exists before the import. Below it only Groceries has to be created, and the last row,
    // which names plain Food, must get this very account.
    const QString food = m_engine->addAccount(QStringLiteral("Food"), eCorvani::Account::Type::Expense);
    BankingProfile profile = bankProfile();
    profile.m_columnOfRole.insert(Column::Category, 3);
    const CorvaniStatement statement = import(profile,
                                              "Date,Payee,Amount,Category\n"
                                              "2020-01-15,A,-12.50,Food:Groceries\n"
                                              "2020-01-16,B,100.00,Salary\n"
                                              "2020-01-17,C,-3.00,Food:Groceries\n"
                                              "2020-01-18,D,-1.00,\n"
                                              "2020-01-19,E,-2.00,Food\n");
    QCOMPARE(statement.transactions.size(), 5);
    // The sign of the amount decides the side: -12.50 puts its category under Expense, 100.00 puts
    // Salary under Income. Groceries appears once although two rows name it.
    QCOMPARE(categories(), strings({"Expense:Food", "Expense:Food:Groceries", "Income:Salary"}));

    const CorvaniStatement::Transaction &first = statement.transactions.at(0);
    QCOMPARE(first.splits.size(), 1);
    const CorvaniStatement::Split &split = first.splits.first();
    QCOMPARE(categoryPath(split.accountId), QStringLiteral("Expense:Food:Groceries"));
    QCOMPARE(split.categoryName, QStringLiteral("Food:Groceries"));
    // The split balances the transaction, so its amount is the opposite of -12.50.
    QCOMPARE(split.amount, money("12.50"));
    QCOMPARE(split.reconcile, 0);
    // The third row names the same category as the first and must find the account made there.
    QCOMPARE(statement.transactions.at(2).splits.first().accountId, split.accountId);
    QCOMPARE(categoryPath(statement.transactions.at(1).splits.first().accountId), QStringLiteral("Income:Salary"));
    // An empty category field makes no split, and no category without a name.
    QVERIFY(statement.transactions.at(3).splits.isEmpty());
    QCOMPARE(statement.transactions.at(4).splits.first().accountId, food);
}

// The row of A asks for the category Travel before the amount "bad" in the row of B fails the
// file. Creation runs inside an engine transaction, and its rollback must take Travel away again
// and leave no transaction open.
void CSVStatementTest::categoriesOfAFailedFileAreRolledBack()
{
    BankingProfile profile = bankProfile();
    profile.m_columnOfRole.insert(Column::Category, 3);
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount,Category\n2020-01-15,A,-12.50,Travel\n2020-01-16,B,bad,Travel\n");
    QVERIFY(statement.transactions.isEmpty());
    QCOMPARE(categories(), QStringList());
    QVERIFY(!m_engine->engine()->hasTransaction());
}

// When the caller has a transaction open already, the import works inside it and must neither
// commit nor end it. The category is visible at once, but whether it stays is up to the caller.
void CSVStatementTest::categoriesJoinTheCallersTransaction()
{
    BankingProfile profile = bankProfile();
    profile.m_columnOfRole.insert(Column::Category, 3);
    {
        // Never committed, so it is rolled back when the block ends.
        CorvaniFileTransaction callers;
        const CorvaniStatement statement = import(profile, "Date,Payee,Amount,Category\n2020-01-15,A,-12.50,Travel\n");
        QCOMPARE(statement.transactions.size(), 1);
        QVERIFY(m_engine->engine()->hasTransaction());
        QCOMPARE(categories(), strings({"Expense:Travel"}));
    }
    // Rolled back with the caller's transaction.
    QCOMPARE(categories(), QStringList());
}

// Makes the engine itself throw in the middle of an import. The import has to catch this, log it,
// and undo the category Rent made for the row before.
void CSVStatementTest::categoryTheEngineRefuses()
{
    // A data set may hold what the engine would not make: an investment
    // account among the categories, below which no category may be added.
    CorvaniStorageMgr *store = m_engine->storage();
    // The accounts are written straight to the storage, because the engine's own functions would
    // not accept an investment account below Expense.
    store->startTransaction();
    CorvaniAccount depot;
    depot.setName(QStringLiteral("Depot"));
    depot.setAccountType(eCorvani::Account::Type::Investment);
    depot.setCurrencyId(QStringLiteral("EUR"));
    store->addAccount(depot);
    CorvaniAccount expense = store->expense();
    store->addAccount(expense, depot);
    store->commitTransaction();

    // Confirms the premise first: if the engine accepted Depot:x, the import below would succeed
    // and the test would show nothing about exceptions.
    QVERIFY(ZvkTest::failure([] {
                CorvaniFileTransaction ft;
                CorvaniFile::instance()->checkCategory(QStringLiteral("Depot:x"), CorvaniMoney(-1), CorvaniMoney(1));
            })
            != QLatin1String("<no exception>"));

    BankingProfile profile = bankProfile();
    profile.m_columnOfRole.insert(Column::Category, 3);
    LogCatcher log;
    // Declared outside the try block so that the result can still be checked after it.
    CorvaniStatement statement;
    try {
        statement = import(profile, "Date,Payee,Amount,Category\n2020-01-15,A,-1.00,Rent\n2020-01-16,B,-12.50,Depot:x\n");
    } catch (...) {
        QFAIL("the import let an exception through");
    }
    QVERIFY(statement.transactions.isEmpty());
    QVERIFY(log.contains(QStringLiteral("failed")));
    // Depot does not appear here, as it is an investment account and no income or expense. The
    // empty list therefore shows that Rent is gone.
    QCOMPARE(categories(), QStringList());
}

void CSVStatementTest::noStorage()
{
    // Takes the engine and its storage away before the import, which must then return an empty
    // statement and let no exception out.
    m_engine.reset();
    BankingProfile profile = bankProfile();
    CorvaniStatement statement;
    try {
        statement = import(profile, "Date,Payee,Amount\n2020-01-15,A,1.00\n");
    } catch (...) {
        QFAIL("the import let an exception through");
    }
    QVERIFY(statement.transactions.isEmpty());
}

// The account is found through the lines above the data. The stored number is DE-4711 while the
// file writes DE4711, so the match must not depend on the hyphen.
void CSVStatementTest::accountOfTheStatement()
{
    CorvaniAccount account;
    account.setName(QStringLiteral("Giro"));
    account.setNumber(QStringLiteral("DE-4711"));
    account.setAccountType(eCorvani::Account::Type::Checking);
    {
        CorvaniAccount asset = m_engine->engine()->asset();
        // The engine changes accounts only inside a transaction. Without the commit the account
        // would be rolled back at the end of the block, and the import would not find it.
        CorvaniFileTransaction ft;
        m_engine->engine()->addAccount(account, asset);
        ft.commit();
    }
    BankingProfile profile = bankProfile();
    // The account line and the header both come before the data; the account line is skipped as a
    // row but still searched for the account.
    profile.m_startLine = 2;
    const QByteArray content = "Account,Giro DE4711\nDate,Payee,Amount\n2020-01-15,A,1.00\n";
    const CorvaniStatement statement = import(profile, content);
    QCOMPARE(statement.accountId, account.id());
    QCOMPARE(statement.accountName, QStringLiteral("Giro"));
    QCOMPARE(statement.type, eCorvani::Statement::Type::Checkings);
    QCOMPARE(statement.transactions.size(), 1);

    // With the detection switched off, the same file gives a statement without an account.
    m_core->m_autoDetect.insert(AutoDetect::AccountBank, false);
    QVERIFY(import(profile, content).accountId.isEmpty());
}

// A statement that already holds transactions is accepted as it is: createStatement returns true,
// adds no row from the file and leaves the type alone.
void CSVStatementTest::statementWithTransactionsIsKept()
{
    BankingProfile profile = bankProfile();
    CSVTest::readInto(*m_core, profile, m_dir, "Date,Payee,Amount\n2020-01-15,A,1.00\n");
    CorvaniStatement statement;
    statement.transactions.append(CorvaniStatement::Transaction());
    statement.type = eCorvani::Statement::Type::Savings;
    QVERIFY(m_core->createStatement(statement));
    QCOMPARE(statement.transactions.size(), 1);
    QCOMPARE(statement.type, eCorvani::Statement::Type::Savings);
}

// After one good file, the core is pointed at a file that does not exist. The two rows still in
// memory from the first must not be served as the content of the second, and the error has to name
// the missing file.
void CSVStatementTest::missingFileLeavesNoRows()
{
    BankingProfile profile = bankProfile();
    CSVTest::readInto(*m_core, profile, m_dir, "Date,Payee,Amount\n2020-01-15,A,1.00\n2020-01-16,B,2.00\n");
    CorvaniStatement first;
    QVERIFY(m_core->createStatement(first));
    QCOMPARE(first.transactions.size(), 2);

    m_core->m_csvFile->m_inFileName = m_dir.filePath(QStringLiteral("removed meanwhile.csv"));
    m_core->m_csvFile->readFile(&profile);
    CorvaniStatement next;
    QVERIFY(!m_core->createStatement(next));
    QVERIFY(next.transactions.isEmpty());
    QVERIFY(m_core->lastError().contains(QStringLiteral("removed meanwhile.csv")));
}

void CSVStatementTest::rolesOutsideTheFile()
{
    // A hand-edited profile whose columns lie beyond a file of three.
    BankingProfile profile = bankProfile();
    // Payee, number and category name columns that a file of three does not have. Such fields are
    // left empty and the row is imported all the same.
    CSVTest::setColumns(profile, {{Column::Payee, 7}, {Column::Number, 8}, {Column::Category, 9}});
    profile.m_memoColumns = {-4, 12};
    const CorvaniStatement statement = import(profile, "Date,Payee,Amount\n2020-01-15,A,1.00\n");
    QCOMPARE(statement.transactions.size(), 1);
    QCOMPARE(statement.transactions.first().payee, QString());
    QVERIFY(statement.transactions.first().splits.isEmpty());

    // The date is different: without its column no row can be dated, so nothing is returned.
    profile.m_columnOfRole.insert(Column::Date, 5);
    QVERIFY(import(profile, "Date,Payee,Amount\n2020-01-15,A,1.00\n").transactions.isEmpty());

    // Rows outside the file, and an empty file.
    profile = bankProfile();
    CSVTest::readInto(*m_core, profile, m_dir, "2020-01-15,A,1.00\n2020-01-16,B,2.00\n");
    // Set after the file was read, so that these values reach createStatement as they are. Start
    // and end lie outside the two rows on both sides, and exactly the two rows must come out.
    profile.m_startLine = -5;
    profile.m_endLine = 40;
    CorvaniStatement outside;
    QVERIFY(m_core->createStatement(outside));
    QCOMPARE(outside.transactions.size(), 2);
    QVERIFY(import(profile, "").transactions.isEmpty());
}

void CSVStatementTest::prices_data()
{
    // The kind is an int here, as Profile is not declared as a meta type in this file.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("security"); // empty: the file fails
    QTest::addColumn<QString>("priceCurrency");

    const int currencies = int(Profile::CurrencyPrices);
    const int stocks = int(Profile::StockPrices);
    // A currency price takes the symbol as the security and needs the currency of the price too.
    // The name is empty here and is not needed.
    QTest::newRow("currency prices") << currencies << ""
                                     << "USD"
                                     << "EUR"
                                     << "USD"
                                     << "EUR";
    QTest::newRow("currency prices without currency") << currencies << ""
                                                      << "USD"
                                                      << ""
                                                      << ""
                                                      << "";
    // The name "Dollar" does not stand in for the missing symbol, so the file fails.
    QTest::newRow("currency prices without symbol") << currencies << "Dollar"
                                                    << ""
                                                    << "EUR"
                                                    << ""
                                                    << "";
    // A stock price needs the name of the security. Symbol and currency may be empty, and the
    // price then carries no currency.
    QTest::newRow("stock prices") << stocks << "Alpha Inc"
                                  << ""
                                  << ""
                                  << "Alpha Inc"
                                  << "";
    QTest::newRow("stock prices without name") << stocks << ""
                                               << "ALP"
                                               << "EUR"
                                               << ""
                                               << "";
    // A price profile constructed with a kind that is not for prices must build nothing, even
    // though all its texts are filled in.
    QTest::newRow("kind of no price profile") << int(Profile::Banking) << "Alpha Inc"
                                              << "ALP"
                                              << "EUR"
                                              << ""
                                              << "";
}

// Goes through the import with a price profile. The two rows must become prices and not
// transactions, with the name of the profile as their source.
void CSVStatementTest::prices()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, symbol);
    QFETCH(QString, currency);
    QFETCH(QString, security);
    QFETCH(QString, priceCurrency);

    // With round brackets this line would declare a function; the braces make it an object.
    PricesProfile profile{Profile(kind)};
    profile.m_name = QStringLiteral("Rates");
    profile.m_dateFormat = DateFormat::DayMonthYear;
    profile.m_decimalSymbol = DecimalSymbol::Comma;
    profile.m_fieldDelimiter = FieldDelimiter::Semicolon;
    profile.m_securityName = name;
    profile.m_securitySymbol = symbol;
    profile.m_currencySymbol = currency;
    profile.m_startLine = 1;
    CSVTest::setColumns(profile, {{Column::Date, 0}, {Column::Price, 1}});
    const CorvaniStatement statement = import(profile, "Datum;Kurs\n15.01.2020;1,1053\n16.01.2020;1,1102\n");
    // Where the table expects no security, no price may be returned, and the remaining checks do
    // not apply.
    if (security.isEmpty()) {
        QVERIFY(statement.prices.isEmpty());
        return;
    }
    QCOMPARE(statement.prices.size(), 2);
    const CorvaniStatement::Price &price = statement.prices.first();
    QCOMPARE(price.date, QDate(2020, 1, 15));
    QCOMPARE(price.amount, money("1.1053"));
    QCOMPARE(price.security, security);
    QCOMPARE(price.currency, priceCurrency);
    QCOMPARE(price.sourceName, QStringLiteral("Rates"));
    QCOMPARE(statement.type, eCorvani::Statement::Type::None);
    QVERIFY(statement.transactions.isEmpty());
}

// The setting is an index into a list of factors, and the row names give the factor. The price
// 1234 with index 0 becomes 1234 * 0.01 = 12.34, with index 4 it becomes 123400.
void CSVStatementTest::priceFraction_data()
{
    QTest::addColumn<int>("fraction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.01") << 0 << "12.34";
    QTest::newRow("0.1") << 1 << "123.4";
    QTest::newRow("1") << 2 << "1234";
    QTest::newRow("10") << 3 << "12340";
    QTest::newRow("100") << 4 << "123400";
    // Index 9 is treated as the last and -1 as the first. The profile is filled directly and not
    // by readSettings, so the limit must also hold where the factor is used.
    QTest::newRow("beyond the list") << 9 << "123400";
    QTest::newRow("below the list") << -1 << "12.34";
}

void CSVStatementTest::priceFraction()
{
    QFETCH(int, fraction);
    QFETCH(QString, expected);

    // The file of this test is a single data row without a header, so no start line is set.
    PricesProfile profile(Profile::StockPrices);
    profile.m_securityName = QStringLiteral("Alpha");
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_decimalSymbol = DecimalSymbol::Dot;
    profile.m_priceFraction = fraction;
    CSVTest::setColumns(profile, {{Column::Date, 0}, {Column::Price, 1}});
    const CorvaniStatement statement = import(profile, "2020-01-15,1234\n");
    QCOMPARE(statement.prices.size(), 1);
    QCOMPARE(statement.prices.first().amount.toString(), CorvaniMoney(expected).toString());
}

// Names collected in the core are handed to the first statement built and then dropped. Otherwise
// the securities of one file would turn up again in the statement of the next.
void CSVStatementTest::securitiesGoWithOneStatement()
{
    PricesProfile profile(Profile::StockPrices);
    profile.m_securityName = QStringLiteral("Alpha");
    profile.m_dateFormat = DateFormat::YearMonthDay;
    profile.m_decimalSymbol = DecimalSymbol::Dot;
    CSVTest::setColumns(profile, {{Column::Date, 0}, {Column::Price, 1}});
    CSVTest::readInto(*m_core, profile, m_dir, "2020-01-15,12\n");
    // Inserted in the order ZZZ, ALP and expected back as ALP, ZZZ: the statement lists the
    // securities by symbol and not by the order in which they were found.
    m_core->m_securityNames.insert(QStringLiteral("ZZZ"), QStringLiteral("Zulu"));
    m_core->m_securityNames.insert(QStringLiteral("ALP"), QStringLiteral("Alpha"));
    CorvaniStatement statement;
    QVERIFY(m_core->createStatement(statement));
    QCOMPARE(statement.securities.size(), 2);
    QCOMPARE(statement.securities.at(0).symbol, QStringLiteral("ALP"));
    QCOMPARE(statement.securities.at(0).name, QStringLiteral("Alpha"));
    QCOMPARE(statement.securities.at(0).id, QString());
    QCOMPARE(statement.securities.at(1).symbol, QStringLiteral("ZZZ"));

    // The next file's statement carries none of them.
    CorvaniStatement next;
    // The price row is still in the core, so the second call succeeds as well. What is missing
    // from its statement is just the securities.
    QVERIFY(m_core->createStatement(next));
    QVERIFY(next.securities.isEmpty());
}

QTEST_MAIN(CSVStatementTest)

#include "csvstatementtest.moc"
