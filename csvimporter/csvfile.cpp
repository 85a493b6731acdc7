#include "csvfile.h"

#include "csvprofile.h"
#include "parse.h"

#include <KLocalizedString>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

namespace
{
/// The model of the file's cells. A new file replaces all rows in one
/// reset, so that a view sees one signal instead of one per row.
class RowModel : public QStandardItemModel
{
public:
    /// Rows of @p columnCount cells, made by @p fill(row, setCell) for each
    /// of @p rowCount rows.
    template<typename Fill>
    void replaceRows(int rowCount, int columnCount, Fill fill)
    {
        beginResetModel();
        {
            const QSignalBlocker blocker(this);
            clear();
            setColumnCount(columnCount);
            QList<QStandardItem *> items;
            items.reserve(columnCount);
            for (int row = 0; row < rowCount; ++row) {
                items.clear();
                fill(row, [&items, columnCount](const QString &text) {
                    if (items.size() < columnCount) {
                        items.append(new QStandardItem(text));
                    }
                });
                // A line with fewer fields: empty cells.
                while (items.size() < columnCount) {
                    items.append(new QStandardItem);
                }
                // A whole row at once costs less than its cells one by one.
                appendRow(items);
            }
        }
        endResetModel();
    }
};
}

CSVFile::CSVFile()
    : m_parse(new Parse)
    , m_model(new RowModel)
{
}

CSVFile::~CSVFile()
{
    delete m_model;
    delete m_parse;
}

bool CSVFile::getInFileName(QString startPath)
{
    QString start = QDir::homePath();
    if (!startPath.isEmpty()) {
        if (startPath.startsWith(QLatin1Char('~'))) {
            startPath.replace(0, 1, QDir::homePath());
        }
        const QFileInfo info(startPath);
        if (info.isFile()) {
            m_inFileName = startPath;
            return true;
        }
        start = startPath;
    }

    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, QString(), QFileInfo(start).absoluteFilePath(), i18n("CSV Files (*.csv)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    QUrl url;
    if (dialog->exec() == QDialog::Accepted && dialog) {
        url = dialog->selectedUrls().value(0);
    }
    delete dialog;

    if (url.isEmpty()) {
        m_inFileName.clear();
        return false;
    }
    m_inFileName = url.toDisplayString(QUrl::PreferLocalFile);
    return true;
}

void CSVFile::readFile(CSVProfile *profile)
{
    if (!profile) {
        return;
    }
    QFile file(m_inFileName);
    if (m_inFileName.isEmpty() || !file.exists()) {
        // Rows of an earlier file must not become the next statement.
        qWarning("The CSV file \"%s\" does not exist; the rows read before are dropped", qUtf8Printable(m_inFileName));
        static_cast<RowModel *>(m_model)->replaceRows(0, 0, [](int, const auto &) {});
        m_rowCount = 0;
        m_columnCount = 0;
        getStartEndRow(profile);
        return;
    }

    QString text;
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        if (QTextCodec *codec = QTextCodec::codecForMib(profile->m_encoding)) {
            stream.setCodec(codec);
        }
        text = stream.readAll();
        file.close();
    }

    m_parse->setTextDelimiter(profile->m_textDelimiter);
    const QStringList lines = m_parse->parseFile(text);
    text.clear();
    m_rowCount = m_parse->lastLine();
    getColumnCount(profile, lines);
    getStartEndRow(profile);
    fillModel(lines);
}

void CSVFile::fillModel(const QStringList &lines)
{
    static_cast<RowModel *>(m_model)->replaceRows(lines.size(), m_columnCount, [this, &lines](int row, const auto &setCell) {
        const QString &line = lines.at(row);
        // The fields as parseLine gives them, without a list of them.
        m_parse->scanLine(line, [this, &line, &setCell](int start, int length) {
            setCell(m_parse->fieldText(line, start, length));
        });
    });
}

void CSVFile::setupParser(CSVProfile *profile)
{
    if (!profile) {
        return;
    }
    if (profile->m_decimalSymbol != DecimalSymbol::Auto) {
        m_parse->setDecimalSymbol(profile->m_decimalSymbol);
    }
    m_parse->setFieldDelimiter(profile->m_fieldDelimiter);
    m_parse->setTextDelimiter(profile->m_textDelimiter);
}

int CSVFile::getStartEndRow(CSVProfile *profile)
{
    if (!profile) {
        return -1;
    }
    int end = m_rowCount - 1;
    if (profile->m_trailerLines != 0) {
        end -= profile->m_trailerLines;
    }
    profile->m_endLine = end;
    if (profile->m_startLine > end) {
        // A file shorter than its preamble: the start stays a row number.
        profile->m_startLine = std::max(end, 0);
    }
    return end;
}

void CSVFile::getColumnCount(CSVProfile *profile, const QStringList &lines)
{
    if (!profile || lines.isEmpty()) {
        return;
    }
    const bool detect = profile->m_fieldDelimiter == FieldDelimiter::Auto;
    const QList<FieldDelimiter> candidates = detect
        ? QList<FieldDelimiter>{FieldDelimiter::Comma, FieldDelimiter::Semicolon, FieldDelimiter::Colon, FieldDelimiter::Tab}
        : QList<FieldDelimiter>{profile->m_fieldDelimiter};
    QVector<qint64> totals(candidates.size(), 0);
    m_columnCount = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        m_parse->setFieldDelimiter(candidates.at(i));
        for (const QString &line : lines) {
            const int fields = m_parse->fieldCount(line);
            m_columnCount = std::max(m_columnCount, fields);
            totals[i] += fields;
        }
    }
    // The first candidate with the largest total.
    const int chosen = int(std::max_element(totals.cbegin(), totals.cend()) - totals.cbegin());
    if (detect) {
        profile->m_fieldDelimiter = candidates.at(chosen);
    }
    m_parse->setFieldDelimiter(candidates.at(chosen));
}
