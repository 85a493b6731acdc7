/*
    What the CSV import core needs to know about one kind of input file:
    where it was last taken from, its encoding, delimiters and decimal
    symbol, its date order, which rows to import and which column holds
    which value. Each profile is one group of the CSV import configuration
    file ("<prefix>-<name>") and reads and writes that group itself.

    The fields are the import host's interface: it reads and sets them.
*/

#ifndef CSVPROFILE_H
#define CSVPROFILE_H

#include "zvk_csvimportercore_export.h"

#include "csvenums.h"

#include <KSharedConfig>

#include <QMap>
#include <QString>

class KConfigGroup;

class ZVK_CSVIMPORTERCORE_EXPORT CSVProfile
{
public:
    CSVProfile() = default;
    virtual ~CSVProfile();

    virtual Profile type() const = 0;
    /// Reads the profile's group; false when the group does not exist (the
    /// fields then hold the read defaults).
    virtual bool readSettings(const KSharedConfigPtr &config) = 0;
    /// Writes the profile's group and saves the configuration to disk.
    virtual void writeSettings(const KSharedConfigPtr &config) = 0;

    QString m_name;
    /// Last used directory; a file path here is saved as its directory.
    QString m_directory;
    /// MIB number of the input file's text codec (106 is UTF-8).
    int m_encoding = 0;
    /// First data row, from 0.
    int m_startLine = 0;
    /// Last data row; not stored, set when a file is read.
    int m_endLine = 0;
    /// Rows at the end of the file that are not imported.
    int m_trailerLines = 0;
    DateFormat m_dateFormat = DateFormat::DayMonthYear;
    FieldDelimiter m_fieldDelimiter = FieldDelimiter::Auto;
    TextDelimiter m_textDelimiter = TextDelimiter::DoubleQuote;
    DecimalSymbol m_decimalSymbol = DecimalSymbol::Auto;
    /// Column (from 0) of each role; -1 when the file has no such column.
    QMap<Column, int> m_columnOfRole;
    /// The inverse of m_columnOfRole, rebuilt at the end of every read.
    QMap<int, Column> m_roleOfColumn;

protected:
    /// Reads the keys common to all kinds from @p group and rebuilds
    /// m_roleOfColumn.
    void readSettings(const KConfigGroup &group);
    /// Writes the common keys into @p group, without saving to disk.
    void writeSettings(KConfigGroup &group);

    /// The group "<prefix of @p kind>-<m_name>".
    QString groupName(Profile kind) const;
    /// Reads the column of each of @p roles (default -1).
    void readColumns(const KConfigGroup &group, const QList<Column> &roles);
    /// Writes the column of each of @p roles; -1 for a role without one.
    void writeColumns(KConfigGroup &group, const QList<Column> &roles) const;

    CSVProfile(const CSVProfile &) = default;
    CSVProfile &operator=(const CSVProfile &) = default;
};

#endif
