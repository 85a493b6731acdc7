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
#include <cstring>
#include <limits>

namespace
{
/// The position of the first byte of @p bytes that does not belong to a
/// well-formed UTF-8 sequence; -1 when every one does.
int firstInvalidUtf8(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        // Eight bytes of ASCII at a time, as most of a bank file is.
        quint64 word;
        if (size - i >= 8 && (std::memcpy(&word, b + i, 8), (word & 0x8080808080808080ULL) == 0)) {
            i += 8;
            continue;
        }
        const uchar lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint code = 0;
        uint lowest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            return i;
        }
        if (size - i <= extra) {
            return i;
        }
        for (int k = 1; k <= extra; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) {
                return i;
            }
            code = code << 6 | (b[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += extra + 1;
    }
    return -1;
}

/// The line (from 1) of the byte at @p position; CR LF ends one line.
int lineOfByte(const QByteArray &bytes, int position)
{
    int line = 1;
    for (int i = 0; i < position; ++i) {
        if (bytes.at(i) == '\n' || (bytes.at(i) == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n'))) {
            ++line;
        }
    }
    return line;
}

/// @p path with a leading '~' made the home directory.
QString withHome(QString path)
{
    if (path.startsWith(QLatin1Char('~'))) {
        path.replace(0, 1, QDir::homePath());
    }
    return path;
}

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

bool CSVFile::setInFileName(QString path)
{
    path = withHome(path);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_inFileName.clear();
        return false;
    }
    m_inFileName = path;
    return true;
}

bool CSVFile::getInFileName(QString startPath)
{
    QString start = QDir::homePath();
    if (!startPath.isEmpty()) {
        if (setInFileName(startPath)) {
            return true;
        }
        start = withHome(startPath);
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
    m_lastError.clear();
    QFile file(m_inFileName);
    if (m_inFileName.isEmpty() || !file.exists()) {
        // Rows of an earlier file must not become the next statement.
        dropRows(profile, i18n("The CSV file \"%1\" does not exist; the rows read before are dropped", m_inFileName));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        dropRows(profile, i18n("The CSV file \"%1\" cannot be read: %2", m_inFileName, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QTextStream stream(bytes);
    if (QTextCodec *codec = QTextCodec::codecForMib(profile->m_encoding)) {
        stream.setCodec(codec);
    }
    QString text = stream.readAll();
    // The stream may have changed to the codec of a byte order mark.
    if (stream.codec() && stream.codec()->mibEnum() == 106) {
        checkUtf8(bytes);
    }

    m_parse->setTextDelimiter(profile->m_textDelimiter);
    // Where a quote opens a field depends on the delimiter: each candidate
    // is counted on lines of its own.
    FieldDelimiter delimiter = profile->m_fieldDelimiter;
    if (delimiter == FieldDelimiter::Auto) {
        delimiter = chooseFieldDelimiter(text);
        if (delimiter != FieldDelimiter::Auto) {
            profile->m_fieldDelimiter = delimiter;
        }
    }
    m_parse->setFieldDelimiter(delimiter);
    const QStringList lines = m_parse->parseFile(text);
    text.clear();
    const Parse::TextScan &scan = m_parse->m_lastScan;
    if (scan.openQuoteLine > 0) {
        dropRows(profile, i18n("Line %1 of the CSV file \"%2\" opens a quoted field that never ends", QString::number(scan.openQuoteLine), m_inFileName));
        return;
    }
    // Memory follows the cells of the file, not its widest line times its
    // lines.
    const qint64 padding = qint64(scan.lines) * scan.widest - scan.fields;
    if (padding > scan.fields + maxPaddingCells) {
        dropRows(profile,
                 i18n("Line %1 of the CSV file \"%2\" has %3 fields, far more than its other lines; the file is not read",
                      QString::number(scan.widestLine),
                      m_inFileName,
                      QString::number(scan.widest)));
        return;
    }
    m_rowCount = m_parse->lastLine();
    if (!lines.isEmpty()) {
        m_columnCount = scan.widest;
    }
    getStartEndRow(profile);
    fillModel(lines);
}

QString CSVFile::lastError() const
{
    return m_lastError;
}

int CSVFile::fieldCount(int row) const
{
    return m_fieldCounts.value(row, m_columnCount);
}

int CSVFile::firstDataRow(const CSVProfile *profile) const
{
    if (!profile || (m_loweredStartLine >= 0 && profile->m_startLine == m_loweredStartLine)) {
        return std::numeric_limits<int>::max();
    }
    return std::max(profile->m_startLine, 0);
}

void CSVFile::dropRows(CSVProfile *profile, const QString &reason)
{
    m_lastError = reason;
    qWarning("%s", qUtf8Printable(reason));
    static_cast<RowModel *>(m_model)->replaceRows(0, 0, [](int, const auto &) {});
    m_fieldCounts.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    // No row is data; the start line the user chose stays for the next file.
    const int startLine = profile->m_startLine;
    getStartEndRow(profile);
    profile->m_startLine = startLine;
    m_loweredStartLine = -1;
}

void CSVFile::checkUtf8(const QByteArray &bytes) const
{
    const int invalid = firstInvalidUtf8(bytes);
    if (invalid >= 0) {
        qWarning("Line %d of the CSV file \"%s\" is not valid UTF-8: what cannot be read becomes U+FFFD",
                 lineOfByte(bytes, invalid),
                 qUtf8Printable(m_inFileName));
    }
}

FieldDelimiter CSVFile::chooseFieldDelimiter(const QString &text)
{
    FieldDelimiter chosen = FieldDelimiter::Auto;
    qint64 most = -1;
    for (const FieldDelimiter candidate : {FieldDelimiter::Comma, FieldDelimiter::Semicolon, FieldDelimiter::Colon, FieldDelimiter::Tab}) {
        m_parse->setFieldDelimiter(candidate);
        const Parse::TextScan scan = m_parse->scanText(text, m_parse->m_fieldDelimiterCharacter, nullptr);
        if (scan.lines == 0) {
            return FieldDelimiter::Auto;
        }
        if (scan.fields > most) {
            most = scan.fields;
            chosen = candidate;
        }
    }
    return chosen;
}

void CSVFile::fillModel(const QStringList &lines)
{
    m_fieldCounts.resize(lines.size());
    static_cast<RowModel *>(m_model)->replaceRows(lines.size(), m_columnCount, [this, &lines](int row, const auto &setCell) {
        const QString &line = lines.at(row);
        // The fields as parseLine gives them, without a list of them.
        m_fieldCounts[row] = m_parse->scanLine(line, [this, &line, &setCell](int start, int length) {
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
    // In 64 bits: a host may have set any trailer.
    const qint64 end = std::clamp<qint64>(qint64(m_rowCount) - 1 - profile->m_trailerLines, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    profile->m_endLine = int(end);
    m_loweredStartLine = -1;
    if (profile->m_startLine > end) {
        // A file shorter than its preamble: the start stays a row number,
        // yet none of the rows is data.
        profile->m_startLine = std::max(int(end), 0);
        m_loweredStartLine = profile->m_startLine;
    }
    return int(end);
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
    QVector<int> widest(candidates.size(), 0);
    for (int i = 0; i < candidates.size(); ++i) {
        m_parse->setFieldDelimiter(candidates.at(i));
        for (const QString &line : lines) {
            const int fields = m_parse->fieldCount(line);
            widest[i] = std::max(widest.at(i), fields);
            totals[i] += fields;
        }
    }
    // The first candidate with the largest total; the columns are those of
    // its widest line, as no other delimiter splits the rows.
    const int chosen = int(std::max_element(totals.cbegin(), totals.cend()) - totals.cbegin());
    m_columnCount = widest.at(chosen);
    if (detect) {
        profile->m_fieldDelimiter = candidates.at(chosen);
    }
    m_parse->setFieldDelimiter(candidates.at(chosen));
}
