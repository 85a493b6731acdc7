/*
    The input file of an import: chosen (by a file dialog when the given
    path is no file), read with the profile's text encoding, split into
    lines and fields with the field delimiter detected when the profile
    asks for it, and kept as a model of one item per cell. The import core
    reads the model and the counts directly.

    A file that cannot be read as a table fails as a whole, with its reason
    in lastError() and the model emptied: a quoted field that never ends,
    or lines so uneven that filling the short ones up to the widest would
    add more empty cells than the file holds, plus maxPaddingCells.
*/

#ifndef CSVFILE_H
#define CSVFILE_H

#include "zvk_csvimportercore_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include "csvenums.h"

class CSVProfile;
class Parse;
class QStandardItemModel;

class ZVK_CSVIMPORTERCORE_EXPORT CSVFile
{
public:
    CSVFile();
    ~CSVFile();

    /**
     * Takes @p startPath when it names a file (a leading '~' is the home
     * directory); otherwise asks with a file dialog starting there. False,
     * and m_inFileName empty, when the dialog was cancelled.
     */
    bool getInFileName(QString startPath);
    /// Takes @p path when it names a file (a leading '~' is the home
    /// directory); never asks. False, and m_inFileName empty, otherwise.
    bool setInFileName(QString path);
    /**
     * Reads m_inFileName into the model; sets the counts, the profile's
     * start and end lines and, when the profile asks for detection, its
     * field delimiter. A missing file, or one that fails, empties the
     * model and gives lastError().
     */
    void readFile(CSVProfile *profile);
    /// Why the last readFile failed; empty after a file was read.
    QString lastError() const;
    /// The fields that the line of @p row has; the model fills a shorter
    /// line with empty cells up to m_columnCount.
    int fieldCount(int row) const;
    /// The first data row of @p profile: its start line (0 at least), or
    /// none (the largest int) when reading lowered a start line that lay
    /// beyond the file's last row and the host has not moved it since.
    int firstDataRow(const CSVProfile *profile) const;
    /// The parser takes the profile's symbols (an Auto one stays as it is).
    void setupParser(CSVProfile *profile);
    /// Recomputes the profile's end line and keeps its start line within
    /// the rows; the end line.
    int getStartEndRow(CSVProfile *profile);
    /// Sets m_columnCount from @p lines and chooses the field delimiter.
    void getColumnCount(CSVProfile *profile, const QStringList &lines);

    Parse *m_parse;
    QStandardItemModel *m_model;
    QString m_inFileName;
    int m_columnCount = 0;
    int m_rowCount = 0;

    /// The most empty cells that filling short lines may add beyond the
    /// number of cells the file holds.
    static constexpr qint64 maxPaddingCells = 100000;

private:
    Q_DISABLE_COPY(CSVFile)
    /// Replaces the model's rows by the fields of @p lines.
    void fillModel(const QStringList &lines);
    /// Empties the model and the counts after a failed read, with @p reason;
    /// the profile's start line stays.
    void dropRows(CSVProfile *profile, const QString &reason);
    /// The delimiter whose lines hold the most fields in @p text (the first
    /// of equals); Auto when the text has no line.
    FieldDelimiter chooseFieldDelimiter(const QString &text);
    /// Warns when @p bytes, read as UTF-8, hold a sequence that is none.
    void checkUtf8(const QByteArray &bytes) const;

    QVector<int> m_fieldCounts;
    QString m_lastError;
    /// The start line that reading lowered to the last row; -1 for none.
    int m_loweredStartLine = -1;
};

#endif
