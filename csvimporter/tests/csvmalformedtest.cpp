// Damaged bank files, as they come from other programs or from being cut
// off: each gives the rows it holds with the amounts their cells say, or
// fails as a whole with a reason; none imports wrong money or loses rows
// while it reports success.

#include "csvimportercore.h"

#include "bankingprofile.h"
#include "csvfile.h"

#include "csvtestutils.h"
#include "importtest.h"
#include "logcatcher.h"
#include "modalboxcloser.h"

#include <QStandardItemModel>
#include <QTest>

#include <limits>

using CSVTest::strings;

namespace
{
/// The tests' bank profile in UTF-8, with a memo column that rows may
/// leave out.
BankingProfile bankProfile()
{
    BankingProfile profile = CSVTest::bankProfile();
    profile.m_encoding = 106;
    profile.m_memoColumns = {3};
    return profile;
}

/// "payee|amount|memo" of each transaction, the amount as a fraction.
QStringList rowsOf(const CorvaniStatement &statement)
{
    QStringList rows;
    for (const CorvaniStatement::Transaction &transaction : statement.transactions) {
        rows.append(transaction.payee + QLatin1Char('|') + transaction.amount.toString() + QLatin1Char('|') + transaction.memo);
    }
    return rows;
}

/// @p rows of "payee|decimal amount|memo" as rowsOf() gives them.
QStringList expectedRows(std::initializer_list<const char *> rows)
{
    QStringList result;
    for (const QString &row : strings(rows)) {
        QStringList parts = row.split(QLatin1Char('|'));
        parts[1] = CorvaniMoney(parts.at(1)).toString();
        result.append(parts.join(QLatin1Char('|')));
    }
    return result;
}

const QByteArray header = "Date,Payee,Amount,Memo\n";
}

class CSVMalformedTest : public CSVTest::ImportTest
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void malformedFiles_data();
    void malformedFiles();
    void creditAndDebitCells_data();
    void creditAndDebitCells();
    void wideLineNeedsNoPadding();
    void shortFileImportsNothing();
    void extremeLinesOfTheHost_data();
    void extremeLinesOfTheHost();
    void unattendedImportNeverAsks_data();
    void unattendedImportNeverAsks();
    void lastErrorFollowsTheLastImport();
    void invalidUtf8IsNamed();
};

void CSVMalformedTest::init()
{
    startImport();
}

void CSVMalformedTest::cleanup()
{
    endImport();
}

void CSVMalformedTest::malformedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("error");

    // Quotes.
    QTest::newRow("quote inside a field is a character") << header + "2024-01-02,12\" Pizza,-10.00\n2024-01-03,Shop B,-20.00\n2024-01-04,Shop C,-30.00\n"
                                                         << expectedRows({"12\" Pizza|-10.00|", "Shop B|-20.00|", "Shop C|-30.00|"}) << QString();
    QTest::newRow("text after a quoted field stays") << header + "2024-01-02,\"ACME\" Corp,-10.00,x\n2024-01-03,B,-20.00\n"
                                                     << expectedRows({"ACME Corp|-10.00|x", "B|-20.00|"}) << QString();
    QTest::newRow("quote never closed") << header + "2024-01-02,\"Shop A,-10.00\n2024-01-03,Shop B,-20.00\n2024-01-04,Shop C,-30.00\n"
                                        << QStringList() << "Line 2 of the CSV file";
    QTest::newRow("quote never closed after a quoted break") << header + "2024-01-02,\"Shop\nA\",-10.00\n2024-01-03,\"B,-20.00\n"
                                                             << QStringList() << "Line 4 of the CSV file";
    QTest::newRow("doubled quote is one quote") << header + "2024-01-02,\"The \"\"Best\"\" Shop\",-10.00\n"
                                                << expectedRows({"The \"Best\" Shop|-10.00|"}) << QString();

    // Rows without the cells they need.
    QTest::newRow("row without its amount") << header + "2024-01-02,Shop A,-10.00\n2024-01-03,Shop B\n2024-01-04,Shop C,-30.00\n"
                                            << QStringList() << "Row 2 has no column 2";
    QTest::newRow("file cut inside its last row") << header + "2024-01-02,Shop A,-10.00\n2024-01-03,Sho" << QStringList() << "Row 2 has no column 2";
    QTest::newRow("empty amount cell is zero") << header + "2024-01-02,Shop A,\n" << expectedRows({"Shop A|0|"}) << QString();
    QTest::newRow("missing memo stays empty") << header + "2024-01-02,A,-1.00,m\n2024-01-03,B,-2.00\n" << expectedRows({"A|-1.00|m", "B|-2.00|"}) << QString();

    // Amounts that are no numbers, and those that are.
    QTest::newRow("exponent") << header + "2024-01-02,A,1.5E-05\n" << QStringList() << "Row 1, column 2: \"1.5E-05\" is not a number";
    QTest::newRow("small exponent") << header + "2024-01-02,A,2.5e-3\n" << QStringList() << "\"2.5e-3\" is not a number";
    QTest::newRow("reference") << header + "2024-01-02,A,Ref 2024-001\n" << QStringList() << "\"Ref 2024-001\" is not a number";
    QTest::newRow("second number after the amount") << header + "2024-01-02,A,12.50 3\n" << QStringList() << "\"12.50 3\" is not a number";
    QTest::newRow("brackets inside the digits") << header + "2024-01-02,A,(12)34)\n" << QStringList() << "\"(12)34)\" is not a number";
    QTest::newRow("minus sign U+2212") << header + "2024-01-02,A,\xE2\x88\x92" "12.50\n" << expectedRows({"A|-12.50|"}) << QString();
    QTest::newRow("what banks write") << header
            + "2024-01-02,A,(26.00)\n2024-01-03,B,$75.24\n2024-01-04,C,\"1,234 EUR\"\n2024-01-05,D,+ $20\n2024-01-06,E,- $60 \n2024-01-07,F,\"1,234,567.89\"\n"
                                      << expectedRows({"A|-26.00|", "B|75.24|", "C|1234|", "D|20|", "E|-60|", "F|1234567.89|"}) << QString();

    // Line breaks and blank lines of a sound file.
    QTest::newRow("quoted line break and blank lines") << header + "\r\n2024-01-02,\"Shop\r\nMain St.\",-1.00\r\n\r\n2024-01-03,B,2\r\n"
                                                       << expectedRows({"Shop~~Main St.|-1.00|", "B|2|"}) << QString();
}

void CSVMalformedTest::malformedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rows);
    QFETCH(QString, error);

    BankingProfile profile = bankProfile();
    const LogCatcher log;
    const CorvaniStatement statement = import(profile, content);
    QCOMPARE(rowsOf(statement), rows);
    if (error.isEmpty()) {
        QCOMPARE(m_core->lastError(), QString());
    } else {
        QVERIFY2(m_core->lastError().contains(error), qPrintable(m_core->lastError()));
        // The host learns it from the log as well.
        QVERIFY(log.contains(m_core->lastError()));
    }
}

void CSVMalformedTest::creditAndDebitCells_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("amounts");

    // Date, payee, credit, debit.
    QTest::newRow("both cells") << QByteArray("2024-01-02,A,10.00,\n2024-01-03,B,,5.00\n") << strings({"10.00", "-5.00"});
    QTest::newRow("debit with a sign after it") << QByteArray("2024-01-02,A,,5.00-\n") << strings({"-5.00"});
    QTest::newRow("zero beside the other") << QByteArray("2024-01-02,A,0.00,5.00\n2024-01-03,B,10.00,0\n") << strings({"-5.00", "10.00"});
    // Once taken as zero, as it read as no amount.
    QTest::newRow("no number beside a debit") << QByteArray("2024-01-02,A,n/a,5.00\n") << QStringList();
    QTest::newRow("no debit cell") << QByteArray("2024-01-02,A,10.00,\n2024-01-03,B,7.00\n") << QStringList();
    QTest::newRow("neither cell") << QByteArray("2024-01-02,A,10.00,\n2024-01-03,B\n") << QStringList();
}

void CSVMalformedTest::creditAndDebitCells()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, amounts);

    BankingProfile profile = bankProfile();
    profile.m_startLine = 0;
    profile.m_memoColumns.clear();
    CSVTest::setColumns(profile, {{Column::Amount, -1}, {Column::Credit, 2}, {Column::Debit, 3}});
    const CorvaniStatement statement = import(profile, content);
    QStringList texts;
    for (const CorvaniStatement::Transaction &transaction : statement.transactions) {
        texts.append(transaction.amount.toString());
    }
    QStringList expected;
    for (const QString &amount : qAsConst(amounts)) {
        expected.append(CorvaniMoney(amount).toString());
    }
    QCOMPARE(texts, expected);
    QCOMPARE(m_core->lastError().isEmpty(), !amounts.isEmpty());
}

void CSVMalformedTest::wideLineNeedsNoPadding()
{
    // 100 rows, then a line of a million commas (a megabyte): filling every
    // row up to it took gigabytes; the file fails at once, naming the line.
    QByteArray content = header;
    for (int row = 0; row < 100; ++row) {
        content += "2024-01-02,Shop,-1.00\n";
    }
    content += QByteArray(1000000, ',') + '\n';
    BankingProfile profile = bankProfile();
    QVERIFY(import(profile, content).transactions.isEmpty());
    QVERIFY2(m_core->lastError().startsWith(QStringLiteral("Line 102 of the CSV file")), qPrintable(m_core->lastError()));
    QVERIFY(m_core->lastError().contains(QStringLiteral("1000001 fields")));
    QCOMPARE(m_core->m_csvFile->m_model->rowCount(), 0);
    // The profile keeps the start line for the next file.
    QCOMPARE(profile.m_startLine, 1);

    // Uneven lines whose filling stays within the cells present plus the
    // allowance are read, padded as before.
    content = header + "2024-01-02,Shop,-1.00" + QByteArray(int(CSVFile::maxPaddingCells / 2), ',') + "\n2024-01-03,B,-2.00\n";
    const CorvaniStatement statement = import(profile, content);
    QCOMPARE(statement.transactions.size(), 2);
    QCOMPARE(m_core->m_csvFile->m_model->columnCount(), int(CSVFile::maxPaddingCells / 2) + 3);
    QCOMPARE(m_core->m_csvFile->fieldCount(0), 4);
    QCOMPARE(m_core->m_csvFile->fieldCount(2), 3);
}

void CSVMalformedTest::shortFileImportsNothing()
{
    // A start line beyond a file of a preamble and a closing balance.
    BankingProfile profile = bankProfile();
    profile.m_startLine = 3;
    const CorvaniStatement statement = import(profile, "Account 12345,,\n2024-01-31,Closing balance,1234.56\n");
    QVERIFY(statement.transactions.isEmpty());
    QCOMPARE(m_core->lastError(), QString());
    // The start still names a row, for the host to show.
    QCOMPARE(profile.m_startLine, 1);
    QCOMPARE(profile.m_endLine, 1);

    // Once the host moves the start and asks again, that row is data.
    profile.m_startLine = 1;
    QCOMPARE(m_core->m_csvFile->getStartEndRow(&profile), 1);
    CorvaniStatement moved;
    QVERIFY(m_core->createStatement(moved));
    QCOMPARE(moved.transactions.size(), 1);
}

void CSVMalformedTest::extremeLinesOfTheHost_data()
{
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("trailerLines");
    QTest::addColumn<int>("transactions");

    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    QTest::newRow("end line INT_MAX") << 1 << lowest + 2 << 2;
    QTest::newRow("trailer INT_MIN") << 1 << lowest << 2;
    QTest::newRow("start far below 0") << lowest + 1 << 0 << 0;
    QTest::newRow("trailer INT_MAX") << 1 << highest << 0;
}

void CSVMalformedTest::extremeLinesOfTheHost()
{
    // Set by a host rather than read from a profile: the import still ends,
    // with the rows of the file that the lines name.
    QFETCH(int, startLine);
    QFETCH(int, trailerLines);
    QFETCH(int, transactions);

    BankingProfile profile = bankProfile();
    profile.m_startLine = startLine;
    profile.m_trailerLines = trailerLines;
    const QByteArray content = header + "2024-01-02,A,-1.00\n2024-01-03,B,-2.00\n";
    QCOMPARE(import(profile, content).transactions.size(), transactions);
}

void CSVMalformedTest::unattendedImportNeverAsks_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("missing.csv");
    QTest::newRow("folder") << QString();
    QTest::newRow("empty path") << QStringLiteral("-");
}

void CSVMalformedTest::unattendedImportNeverAsks()
{
    QFETCH(QString, path);
    path = path == QLatin1String("-") ? QString() : m_dir.filePath(path);

    BankingProfile profile = bankProfile();
    // A file read before must not become this import's statement.
    QCOMPARE(import(profile, header + "2024-01-02,A,-1.00\n").transactions.size(), 1);
    const ModalBoxCloser closer(ModalBoxCloser::Answer::Reject);
    QVERIFY(m_core->unattendedImport(path, &profile).transactions.isEmpty());
    QCOMPARE(closer.count(), 0);
    QVERIFY2(m_core->lastError().contains(QStringLiteral("does not exist or is no file")), qPrintable(m_core->lastError()));
}

void CSVMalformedTest::lastErrorFollowsTheLastImport()
{
    BankingProfile profile = bankProfile();
    QVERIFY(import(profile, header + "yesterday,A,-1.00\n").transactions.isEmpty());
    QVERIFY(m_core->lastError().contains(QStringLiteral("\"yesterday\" is not a date")));
    QCOMPARE(import(profile, header + "2024-01-02,A,-1.00\n").transactions.size(), 1);
    QCOMPARE(m_core->lastError(), QString());

    // A file without rows is no failure; a profile that cannot build one is.
    QVERIFY(import(profile, header).transactions.isEmpty());
    QCOMPARE(m_core->lastError(), QString());
    QVERIFY(m_core->unattendedImport(m_dir.filePath(QStringLiteral("import.csv")), nullptr).transactions.isEmpty());
    QVERIFY(!m_core->lastError().isEmpty());
}

void CSVMalformedTest::invalidUtf8IsNamed()
{
    BankingProfile profile = bankProfile();
    const LogCatcher log;
    const CorvaniStatement statement = import(profile, header + "2024-01-02,Caf\xC3\xA9,-1.00\n2024-01-03,Caf\xE9,-2.00\n2024-01-04,\xFF,-3.00\n");
    // Read as before, but not without a word.
    QCOMPARE(rowsOf(statement), expectedRows({"Caf\xC3\xA9|-1.00|", "Caf\xEF\xBF\xBD|-2.00|", "\xEF\xBF\xBD|-3.00|"}));
    QVERIFY(log.contains(QStringLiteral("Line 3 of the CSV file")));
    QVERIFY(log.contains(QStringLiteral("is not valid UTF-8")));

    // Valid UTF-8, also of U+FFFD itself, and other encodings say nothing.
    const LogCatcher quiet;
    import(profile, header + "2024-01-02,\xEF\xBF\xBD \xF0\x9F\x92\xB6,-1.00\n");
    profile.m_encoding = 4;
    import(profile, header + "2024-01-02,Caf\xE9,-1.00\n");
    QVERIFY(!quiet.contains(QStringLiteral("UTF-8")));
}

QTEST_MAIN(CSVMalformedTest)

#include "csvmalformedtest.moc"
