/*
    Splits the text of a CSV file into lines and the lines into fields, and
    normalises the number texts of the file for CorvaniMoney. Quotes (the
    text delimiter) keep field delimiters and line breaks inside a field;
    a line break inside quotes becomes '~'.
*/

#ifndef PARSE_H
#define PARSE_H

#include "zvk_csvimportercore_export.h"

#include "csvenums.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class ZVK_CSVIMPORTERCORE_EXPORT Parse
{
public:
    Parse();

    /// Auto leaves the delimiter unchanged.
    void setFieldDelimiter(FieldDelimiter delimiter);
    void setTextDelimiter(TextDelimiter delimiter);
    /// Dot: decimal '.' and thousands ','; Comma: the other way round; Auto
    /// leaves both unchanged.
    void setDecimalSymbol(DecimalSymbol symbol);
    /// The character of @p symbol; null for Auto.
    QChar decimalSymbol(DecimalSymbol symbol) const;

    /// The non-empty lines of a whole file; sets lastLine().
    QStringList parseFile(const QString &text);
    /// The fields of one line; a field whose quote is never closed is dropped.
    QStringList parseLine(const QString &line) const;
    /**
     * @p text as CorvaniMoney reads it: thousands separators dropped, the
     * decimal symbol made the money type's decimal separator, brackets kept
     * (they make the amount negative). invalidConversion() tells whether
     * the text was a number written with the current symbols.
     */
    QString possiblyReplaceSymbol(const QString &text);

    /// Lines produced by the last parseFile.
    int lastLine() const;
    /// The verdict of the last possiblyReplaceSymbol.
    bool invalidConversion() const;

private:
    friend class CSVFile;
    /// Calls @p field(start, length) for the text of every field of
    /// @p line, quotes still in; the number of fields.
    template<typename Field>
    int scanLine(const QString &line, Field field) const;
    /// The number of fields parseLine would give, without making them.
    int fieldCount(const QString &line) const;
    /// The text of the field at @p start, @p length of @p line, as
    /// parseLine gives it: quotes of a quoted field removed.
    QString fieldText(const QString &line, int start, int length) const;

    QList<QChar> m_fieldDelimiters;
    QList<QChar> m_textDelimiters;
    QList<QChar> m_decimalSymbols;
    QList<QChar> m_thousandsSeparators;
    QChar m_fieldDelimiterCharacter;
    QChar m_textDelimiterCharacter;
    QChar m_decimalSymbolCharacter;
    QChar m_thousandsSeparatorCharacter;
    int m_lastLine = 0;
    bool m_symbolFound = false;
    bool m_invalidConversion = false;
};

template<typename Field>
int Parse::scanLine(const QString &line, Field field) const
{
    // The parts between delimiters are joined again while a field opened by
    // a quote is not closed; a joined field is the line's text from its
    // first part to its last, delimiters included.
    const QChar quote = m_textDelimiterCharacter;
    const QChar *const text = line.constData();
    const int size = line.size();
    int fields = 0;
    int fieldStart = 0;
    bool open = false;
    int partStart = 0;
    while (partStart <= size) {
        int partEnd = partStart;
        while (partEnd < size && text[partEnd] != m_fieldDelimiterCharacter) {
            ++partEnd;
        }
        const int partSize = partEnd - partStart;
        if (!open) {
            fieldStart = partStart;
            // A lone quote opens a field; it does not close one as well.
            open = partSize > 0 && text[partStart] == quote && !(partSize > 1 && text[partEnd - 1] == quote);
            if (!open) {
                field(fieldStart, partEnd - fieldStart);
                ++fields;
            }
        } else if (partSize > 0 && text[partEnd - 1] == quote) {
            open = false;
            field(fieldStart, partEnd - fieldStart);
            ++fields;
        }
        partStart = partEnd + 1;
    }
    // A quote never closed drops what it opened.
    return fields;
}

#endif
