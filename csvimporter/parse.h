/*
    Splits the text of a CSV file into lines and the lines into fields, and
    normalises the number texts of the file for CorvaniMoney.

    A quote (the text delimiter) opens a quoted part only as the first
    character of a field; anywhere else it is a character of the field. A
    quoted part keeps field delimiters and line breaks (a line break inside
    it becomes '~'), a doubled quote inside it is one quote, and it ends at
    the next single quote; text after it up to the delimiter belongs to the
    same field.
*/

#ifndef PARSE_H
#define PARSE_H

#include "zvk_csvimportercore_export.h"

#include "csvenums.h"

#include <QChar>
#include <QList>
#include <QSet>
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
    /// Words that also name a currency beside a number, besides currency
    /// symbols and the currency symbols and codes of every locale (for
    /// instance the data set's own currencies).
    void setCurrencyTexts(const QStringList &texts);
    /// The character of @p symbol; null for Auto.
    QChar decimalSymbol(DecimalSymbol symbol) const;

    /// The non-empty lines of a whole file; sets lastLine(). A quoted part
    /// that never ends takes the rest of the text (openQuoteLine() tells).
    QStringList parseFile(const QString &text);
    /// The fields of one line; a field whose quote is never closed is dropped.
    QStringList parseLine(const QString &line) const;
    /**
     * @p text as CorvaniMoney reads it: thousands separators dropped, the
     * decimal symbol made the money type's decimal separator, brackets kept
     * (they make the amount negative). invalidConversion() tells whether
     * the text was a number written with the current symbols: digits with
     * grouping (the thousands separator, blanks, apostrophes) and at most
     * one decimal symbol after it, with at most one sign, a pair of
     * brackets, blanks and currency symbols or codes around them; without
     * a decimal symbol the last group has three digits.
     * Any other letter, a sign between the digits (also of an exponent) or
     * a second number make it none. The minus sign U+2212 is a minus.
     */
    QString possiblyReplaceSymbol(const QString &text);

    /// Lines produced by the last parseFile.
    int lastLine() const;
    /// The line of the text (from 1) where the last parseFile met a quote
    /// that never closes; 0 when every quote closed.
    int openQuoteLine() const;
    /// The verdict of the last possiblyReplaceSymbol.
    bool invalidConversion() const;

private:
    friend class CSVFile;
    /// What a walk through a whole text found with one field delimiter.
    struct TextScan {
        /// Non-empty lines.
        int lines = 0;
        /// Fields of all lines.
        qint64 fields = 0;
        /// Fields of the widest line, and its line in the text (from 1).
        int widest = 0;
        int widestLine = 0;
        /// Line of the text (from 1) of a quote that never closes; 0: none.
        int openQuoteLine = 0;
    };
    /// Splits @p text into lines as parseFile does, with @p delimiter as
    /// field delimiter, and counts their fields; appends the lines to
    /// @p lines unless it is null.
    TextScan scanText(const QString &text, QChar delimiter, QStringList *lines) const;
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
    TextScan m_lastScan;
    bool m_symbolFound = false;
    bool m_invalidConversion = false;
    QSet<QString> m_currencyTexts;
};

template<typename Field>
int Parse::scanLine(const QString &line, Field field) const
{
    const QChar quote = m_textDelimiterCharacter;
    const QChar delimiter = m_fieldDelimiterCharacter;
    const QChar *const text = line.constData();
    const int size = line.size();
    int fields = 0;
    int start = 0;
    while (true) {
        int end = start;
        if (end < size && text[end] == quote) {
            // A quoted part: up to the quote that is not doubled.
            ++end;
            while (true) {
                while (end < size && text[end] != quote) {
                    ++end;
                }
                if (end == size) {
                    // A quote never closed drops what it opened.
                    return fields;
                }
                if (end + 1 < size && text[end + 1] == quote) {
                    end += 2;
                    continue;
                }
                ++end;
                break;
            }
        }
        while (end < size && text[end] != delimiter) {
            ++end;
        }
        field(start, end - start);
        ++fields;
        if (end == size) {
            return fields;
        }
        start = end + 1;
    }
}

#endif
