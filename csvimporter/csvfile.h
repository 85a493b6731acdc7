/*
    The input file of an import: chosen (by a file dialog when the given
    path is no file), read with the profile's text encoding, split into
    lines and fields with the field delimiter detected when the profile
    asks for it, and kept as a model of one item per cell. The import core
    reads the model and the counts directly.
*/

#ifndef CSVFILE_H
#define CSVFILE_H

#include "zvk_csvimportercore_export.h"

#include <QString>
#include <QStringList>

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
    /**
     * Reads m_inFileName into the model; sets the counts, the profile's
     * start and end lines and, when the profile asks for detection, its
     * field delimiter. A missing file empties the model.
     */
    void readFile(CSVProfile *profile);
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

private:
    Q_DISABLE_COPY(CSVFile)
    /// Replaces the model's rows by the fields of @p lines.
    void fillModel(const QStringList &lines);
};

#endif
