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

#endif
