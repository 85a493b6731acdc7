// Choosing and reading input files: encodings, delimiters, quotes, the
// rows to import, and files that are empty, missing or chosen in a dialog.

#include "csvfile.h"

#include "bankingprofile.h"
#include "parse.h"

#include "csvtestutils.h"
#include "logcatcher.h"
#include "modalboxcloser.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTextCodec>

// QTest keeps table cells in QVariants, so the enum must be registered as a metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(FieldDelimiter)

using CSVTest::strings;
using CSVTest::writeFile;

namespace
{
/// The model's cells, one line of "|"-joined texts per row.
QStringList cells(const QStandardItemModel *model)
{
    // Every cell must hold an item, because item() returns null for an unset one and the result is
    // used unchecked. A text that itself contains "|" would look like two cells.
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model->columnCount(); ++column) {
            texts.append(model->item(row, column)->text());
        }
        rows.append(texts.join(QLatin1Char('|')));
    }
    return rows;
}

// The codec name must be one Qt knows: codecForName() returns null for others, and the result is
// used at once.
QByteArray encoded(const char *codec, const QString &text)
{
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}
}

// Most tests write bytes to a file, let CSVFile read it with a profile, and then check both the
// model and the profile. The profile is input and output at once, since reading replaces the Auto
// delimiter and corrects the start and end lines. The last four tests cover getInFileName()
// instead, which opens a dialog when the path it gets is not an existing file.
class CSVFileTest : public QObject
{
    Q_OBJECT

private:
    // The test functions share this folder for the life of the object. Names that a test expects
    // to be missing, such as gone.csv, must therefore not be written by another test.
    QTemporaryDir m_dir;

    /// Reads @p content with @p profile into @p file.
    void read(CSVFile &file, CSVProfile &profile, const QByteArray &content)
    {
        // readFile() takes its path from this member, so the name has to be set first. A second
        // call with the same CSVFile replaces the rows of the first.
        file.m_inFileName = writeFile(m_dir, QStringLiteral("input.csv"), content);
        file.readFile(&profile);
    }

private Q_SLOTS:
    void encodings_data();
    void encodings();
    void delimiters_data();
    void delimiters();
    void quotedFields();
    void startAndEndLines_data();
    void startAndEndLines();
    void setupParser();
    void emptyFile();
    void missingFileDropsTheRowsReadBefore();
    void existingFileNeedsNoDialog();
    void homeIsExpanded();
    void cancelledDialog();
    void fileChosenInDialog();
};

void CSVFileTest::encodings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("mib");
    QTest::addColumn<QStringList>("expected");

    const QString text = QStringLiteral("Café,12.50\nNaïve,€3\n");
    const QStringList rows = {QStringLiteral("Café|12.50"), QStringLiteral("Naïve|€3")};
    QTest::newRow("UTF-8") << text.toUtf8() << 106 << rows;
    // The same rows are expected as without the mark, so the three mark bytes must not end up in
    // front of "Café" in the first cell.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << 106 << rows;
    QTest::newRow("UTF-16 with BOM") << encoded("UTF-16", text) << 1015 << rows;
    QTest::newRow("UTF-16LE") << encoded("UTF-16LE", text) << 1014 << rows;
    // ISO-8859-1 has no euro sign, so this row needs a text without one. The windows-1252 row can
    // use the common text because that encoding does have it.
    const QString latin = QStringLiteral("Café,12.50\nNaïve,3\n");
    QTest::newRow("ISO-8859-1") << encoded("ISO-8859-1", latin) << 4 << QStringList{QStringLiteral("Café|12.50"), QStringLiteral("Naïve|3")};
    QTest::newRow("windows-1252 euro") << encoded("windows-1252", text) << 2252 << rows;
    // The bytes are UTF-8, so this row passes when the default codec used for an unknown number
    // decodes UTF-8.
    QTest::newRow("unknown number: stream default") << text.toUtf8() << 999999 << rows;
}

void CSVFileTest::encodings()
{
    QFETCH(QByteArray, content);
    QFETCH(int, mib);
    QFETCH(QStringList, expected);

    CSVFile file;
    BankingProfile profile;
    profile.m_encoding = mib;
    read(file, profile, content);
    QCOMPARE(cells(file.m_model), expected);
}

void CSVFileTest::delimiters_data()
{
    // "setting" is the profile's delimiter before reading, "chosen" the one found in the profile
    // afterwards.
    QTest::addColumn<FieldDelimiter>("setting");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FieldDelimiter>("chosen");
    QTest::addColumn<QStringList>("expected");

    const auto automatic = FieldDelimiter::Auto;
    QTest::newRow("comma") << automatic << QByteArray("a,b,c\nd,e,f\n") << FieldDelimiter::Comma << strings({"a|b|c", "d|e|f"});
    QTest::newRow("semicolon") << automatic << QByteArray("a;b;c\nd;e;f\n") << FieldDelimiter::Semicolon << strings({"a|b|c", "d|e|f"});
    QTest::newRow("colon") << automatic << QByteArray("a:b\nc:d\n") << FieldDelimiter::Colon << strings({"a|b", "c|d"});
    QTest::newRow("tab") << automatic << QByteArray("a\tb\tc\n") << FieldDelimiter::Tab << strings({"a|b|c"});
    // The widest line gives three fields with either character, and a tie would go to the comma.
    // The second line must decide: three fields by semicolon, two by comma.
    QTest::newRow("semicolon with decimal commas") << automatic << QByteArray("x;1,5;2,5\ny;3,5;4\n") << FieldDelimiter::Semicolon
                                                   << strings({"x|1,5|2,5", "y|3,5|4"});
    // The columns are those of the chosen delimiter's widest line.
    QTest::newRow("more comma fields than chosen ones")
        << automatic << QByteArray("a;b,c,d\ne;f\ng;h\n") << FieldDelimiter::Semicolon << strings({"a|b,c,d", "e|f", "g|h"});
    // Split by commas, the quote opens a field that runs over the line break. Split by semicolons,
    // it stands inside the field x,"a and opens nothing, so the line ends there and the file has
    // three rows.
    QTest::newRow("quotes counted with each delimiter")
        << automatic << QByteArray("x,\"a;b\nc\";1\ny;2;3\n") << FieldDelimiter::Semicolon << strings({"x,\"a|b|", "c\"|1|", "y|2|3"});
    // Both characters split the line into two fields here. Together with the next two rows this
    // fixes the order of preference: comma, semicolon, colon, tab.
    QTest::newRow("tie: comma before semicolon") << automatic << QByteArray("a,b;c\n") << FieldDelimiter::Comma << strings({"a|b;c"});
    QTest::newRow("tie: semicolon before colon") << automatic << QByteArray("a;b:c\n") << FieldDelimiter::Semicolon << strings({"a|b:c"});
    QTest::newRow("tie: colon before tab") << automatic << QByteArray("a:b\tc\n") << FieldDelimiter::Colon << strings({"a|b\tc"});
    // Counted without regard to quotes, each line has two commas and two semicolons, and the comma
    // would win the tie.
    QTest::newRow("quoted delimiters do not count") << automatic << QByteArray("\"a,b,c\";d;e\n\"f,g,h\";i;j\n") << FieldDelimiter::Semicolon
                                                    << strings({"a,b,c|d|e", "f,g,h|i|j"});
    // Commas would give three fields and semicolons give two, yet a delimiter set in the profile
    // is not questioned.
    QTest::newRow("fixed delimiter kept") << FieldDelimiter::Semicolon << QByteArray("a,b,c;d\n") << FieldDelimiter::Semicolon << strings({"a,b,c|d"});
    // The line "d" gets two empty items, so that every row has the full three columns and cells()
    // meets no null item.
    QTest::newRow("short lines padded") << automatic << QByteArray("a,b,c\nd\n") << FieldDelimiter::Comma << strings({"a|b|c", "d||"});
}

void CSVFileTest::delimiters()
{
    QFETCH(FieldDelimiter, setting);
    QFETCH(QByteArray, content);
    QFETCH(FieldDelimiter, chosen);
    QFETCH(QStringList, expected);

    CSVFile file;
    BankingProfile profile;
    profile.m_fieldDelimiter = setting;
    read(file, profile, content);
    // The delimiter found is written back to the profile. Reading again with the same profile
    // therefore uses a fixed delimiter and detects nothing.
    QCOMPARE(profile.m_fieldDelimiter, chosen);
    QCOMPARE(cells(file.m_model), expected);
    QCOMPARE(file.m_columnCount, file.m_model->columnCount());
}

void CSVFileTest::quotedFields()
{
    CSVFile file;
    BankingProfile profile;
    // A line break inside quotes is stored as "~~" and does not end the row, so four line ends
    // give three rows. A doubled quote inside quotes becomes one, and the single quotes stay
    // because they are not the text delimiter yet.
    read(file, profile, "Date,Payee,Amount\r\n2020-01-15,\"Shop, Main St.\r\nBranch 2\",\"1,234.50\"\r\n2020-01-16,'Single',\"x\"\"y\"\r\n");
    QCOMPARE(cells(file.m_model),
             (QStringList{QStringLiteral("Date|Payee|Amount"),
                          QStringLiteral("2020-01-15|Shop, Main St.~~Branch 2|1,234.50"),
                          QStringLiteral("2020-01-16|'Single'|x\"y")}));
    QCOMPARE(file.m_rowCount, 3);

    // With the single quote as text delimiter the comma inside 'a,b' no longer splits. That one
    // row is left also shows that the second read dropped the three rows before it.
    profile.m_textDelimiter = TextDelimiter::SingleQuote;
    profile.m_fieldDelimiter = FieldDelimiter::Comma;
    read(file, profile, "'a,b',c\n");
    QCOMPARE(cells(file.m_model), (QStringList{QStringLiteral("a,b|c")}));
}

void CSVFileTest::startAndEndLines_data()
{
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("trailerLines");
    QTest::addColumn<int>("expectedStart");
    // Both expected values are row numbers counted from 0, and the end is the last row to import:
    // rows minus trailer lines minus 1. For the whole file that is 5 - 0 - 1 = 4.
    QTest::addColumn<int>("expectedEnd");

    // Five lines: a preamble of two, two data rows, one trailer.
    QTest::newRow("whole file") << 0 << 0 << 0 << 4;
    QTest::newRow("preamble and trailer") << 2 << 1 << 2 << 3;
    // The last row is 4, so a start of 9 is pulled back to 4.
    QTest::newRow("start beyond the end") << 9 << 0 << 4 << 4;
    // The end becomes 5 - 6 - 1 = -2 and is left negative, which means no rows. The start asked
    // for was 1, but it goes to 0 and not below.
    QTest::newRow("trailer covers the file") << 1 << 6 << 0 << -2;
}

void CSVFileTest::startAndEndLines()
{
    QFETCH(int, startLine);
    QFETCH(int, trailerLines);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedEnd);

    CSVFile file;
    BankingProfile profile;
    profile.m_startLine = startLine;
    profile.m_trailerLines = trailerLines;
    read(file, profile, "Account 123\nDate,Amount\n2020-01-01,1\n2020-01-02,2\nTotal,3\n");
    QCOMPARE(profile.m_startLine, expectedStart);
    QCOMPARE(profile.m_endLine, expectedEnd);

    // The same again after the host changed the rows to import.
    profile.m_startLine = startLine;
    // The end row is the return value, while the corrected start is written into the profile. The
    // start had to be set again because reading had already corrected it.
    QCOMPARE(file.getStartEndRow(&profile), expectedEnd);
    QCOMPARE(profile.m_startLine, expectedStart);
}

void CSVFileTest::setupParser()
{
    CSVFile file;
    BankingProfile profile;
    profile.m_decimalSymbol = DecimalSymbol::Comma;
    profile.m_fieldDelimiter = FieldDelimiter::Semicolon;
    profile.m_textDelimiter = TextDelimiter::SingleQuote;
    file.setupParser(&profile);
    QCOMPARE(file.m_parse->parseLine(QStringLiteral("'a;b';c")), (strings({"a;b", "c"})));
    // With the comma as decimal symbol the dot is a thousands separator and is dropped, and the
    // comma becomes a dot.
    QCOMPARE(file.m_parse->possiblyReplaceSymbol(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));

    // Auto changes neither the decimal symbol nor the delimiter.
    profile.m_decimalSymbol = DecimalSymbol::Auto;
    profile.m_fieldDelimiter = FieldDelimiter::Auto;
    // This step relies on the first setupParser() call: the parser still has the semicolon and the
    // decimal comma from it, and Auto leaves both in place.
    file.setupParser(&profile);
    QCOMPARE(file.m_parse->parseLine(QStringLiteral("a;b")), (strings({"a", "b"})));
    QCOMPARE(file.m_parse->possiblyReplaceSymbol(QStringLiteral("2,5")), QStringLiteral("2.5"));
}

void CSVFileTest::emptyFile()
{
    CSVFile file;
    BankingProfile profile;
    // This read gives the file three columns and puts the semicolon into the profile. The blank
    // file below must change neither.
    read(file, profile, "a;b;c\n");
    QCOMPARE(file.m_columnCount, 3);

    profile.m_startLine = 3;
    profile.m_trailerLines = 2;
    read(file, profile, "\r\n\n");
    QCOMPARE(file.m_model->rowCount(), 0);
    QCOMPARE(file.m_rowCount, 0);
    // The end follows the usual sum with no rows: 0 - 2 - 1 = -3.
    QCOMPARE(profile.m_endLine, -3);
    // Saved with the profile, a start below 0 would name no row ever.
    QCOMPARE(profile.m_startLine, 0);
    QCOMPARE(file.m_columnCount, 3);
    QCOMPARE(profile.m_fieldDelimiter, FieldDelimiter::Semicolon);
}

void CSVFileTest::missingFileDropsTheRowsReadBefore()
{
    CSVFile file;
    BankingProfile profile;
    read(file, profile, "2020-01-01,1\n2020-01-02,2\n");
    QCOMPARE(file.m_model->rowCount(), 2);

    file.m_inFileName = m_dir.filePath(QStringLiteral("gone.csv"));
    // The catcher must exist before readFile() runs, or the message that names the file would be
    // missed.
    LogCatcher log;
    file.readFile(&profile);
    QCOMPARE(file.m_model->rowCount(), 0);
    QCOMPARE(file.m_rowCount, 0);
    // Unlike a file of blank lines, which keeps the former column count, a file that cannot be
    // opened sets it to 0. The end is then 0 - 0 - 1 = -1.
    QCOMPARE(file.m_columnCount, 0);
    QCOMPARE(profile.m_endLine, -1);
    QVERIFY(log.contains(QStringLiteral("gone.csv")));
}

void CSVFileTest::existingFileNeedsNoDialog()
{
    CSVFile file;
    const QString path = writeFile(m_dir, QStringLiteral("here.csv"), "a\n");
    // No ModalBoxCloser is set up here, so a dialog opened by mistake would wait for an answer and
    // the test would not go on.
    QVERIFY(file.getInFileName(path));
    QCOMPARE(file.m_inFileName, path);
}

void CSVFileTest::homeIsExpanded()
{
    const QString path = QDir::homePath() + QStringLiteral("/statement.csv");
    QFile out(path);
    // Opening for writing creates the file. It has to exist, since a missing one would bring up
    // the dialog.
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.close();
    CSVFile file;
    QVERIFY(file.getInFileName(QStringLiteral("~/statement.csv")));
    QCOMPARE(file.m_inFileName, path);
    QFile::remove(path);
}

void CSVFileTest::cancelledDialog()
{
    CSVFile file;
    // An earlier name is set so that the test can tell a cleared name from one that was never set.
    file.m_inFileName = QStringLiteral("earlier.csv");
    QString startDirectory;
    // The closer must be in place before getInFileName(), because that call does not return until
    // the dialog is answered.
    ModalBoxCloser closer(ModalBoxCloser::Answer::Reject);
    closer.setInspector([&startDirectory](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fileDialog);
        startDirectory = fileDialog->directory().absolutePath();
        QCOMPARE(fileDialog->fileMode(), QFileDialog::ExistingFile);
    });
    // A folder is not an input file, so the dialog opens, and it starts in that folder.
    QVERIFY(!file.getInFileName(m_dir.path()));
    QCOMPARE(closer.count(), 1);
    QCOMPARE(file.m_inFileName, QString());
    QCOMPARE(startDirectory, m_dir.path());
}

void CSVFileTest::fileChosenInDialog()
{
    const QString path = writeFile(m_dir, QStringLiteral("chosen.csv"), "a\n");
    CSVFile file;
    ModalBoxCloser closer(ModalBoxCloser::Answer::Accept);
    closer.setInspector([this, &path](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(fileDialog);
        // The name is typed into the dialog's own name field: selectFile()
        // leaves that field alone while it has the focus, which the shown
        // dialog gets at a moment of its own. The folder is read in a thread
        // of the dialog's; let it finish first.
        auto *model = fileDialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        // chosen.csv was written to the folder beforehand, so a row count above 0 is sure to come
        // once the folder has been read.
        QTRY_VERIFY(model->rowCount(model->index(m_dir.path())) > 0);
        auto *nameEdit = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        nameEdit->setText(path);
        QCOMPARE(fileDialog->selectedFiles(), QStringList{path});
    });
    // The path passed in names no existing file, which brings up the dialog. The name kept
    // afterwards must be the one typed there.
    QVERIFY(file.getInFileName(m_dir.filePath(QStringLiteral("no such file.csv"))));
    QCOMPARE(closer.count(), 1);
    QCOMPARE(file.m_inFileName, path);
}

// QTEST_MAIN creates the QApplication that the file dialogs need.
QTEST_MAIN(CSVFileTest)

#include "csvfiletest.moc"
