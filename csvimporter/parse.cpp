#include "parse.h"

#include "corvanimoney.h"

namespace
{
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

/// Digits in @p text after position @p from.
int digitsAfter(const QString &text, int from)
{
    int count = 0;
    for (int i = from + 1; i < text.size(); ++i) {
        if (isAsciiDigit(text.at(i))) {
            ++count;
        }
    }
    return count;
}
}

Parse::Parse()
    : m_fieldDelimiters({QLatin1Char(','), QLatin1Char(';'), QLatin1Char(':'), QLatin1Char('\t')})
    , m_textDelimiters({QLatin1Char('"'), QLatin1Char('\'')})
    , m_decimalSymbols({QLatin1Char('.'), QLatin1Char(',')})
    , m_thousandsSeparators({QLatin1Char(','), QLatin1Char('.')})
    , m_fieldDelimiterCharacter(m_fieldDelimiters.first())
    , m_textDelimiterCharacter(m_textDelimiters.first())
    , m_decimalSymbolCharacter(m_decimalSymbols.first())
    , m_thousandsSeparatorCharacter(m_thousandsSeparators.first())
{
}

void Parse::setFieldDelimiter(FieldDelimiter delimiter)
{
    const int index = int(delimiter);
    if (index >= 0 && index < m_fieldDelimiters.size()) {
        m_fieldDelimiterCharacter = m_fieldDelimiters.at(index);
    }
}

void Parse::setTextDelimiter(TextDelimiter delimiter)
{
    const int index = int(delimiter);
    if (index >= 0 && index < m_textDelimiters.size()) {
        m_textDelimiterCharacter = m_textDelimiters.at(index);
    }
}

void Parse::setDecimalSymbol(DecimalSymbol symbol)
{
    const int index = int(symbol);
    if (index >= 0 && index < m_decimalSymbols.size()) {
        m_decimalSymbolCharacter = m_decimalSymbols.at(index);
        m_thousandsSeparatorCharacter = m_thousandsSeparators.at(index);
    }
}

QChar Parse::decimalSymbol(DecimalSymbol symbol) const
{
    const int index = int(symbol);
    return index >= 0 && index < m_decimalSymbols.size() ? m_decimalSymbols.at(index) : QChar();
}

QStringList Parse::parseFile(const QString &text)
{
    QStringList lines;
    QString line;
    bool inQuotes = false;
    const auto finishLine = [&lines, &line] {
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
        }
    };
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    for (; c != end; ++c) {
        if (*c == m_textDelimiterCharacter) {
            inQuotes = !inQuotes;
            line.append(*c);
        } else if (*c == QLatin1Char('\r') || *c == QLatin1Char('\n')) {
            if (inQuotes) {
                line.append(QLatin1Char('~'));
            } else {
                finishLine();
            }
        } else {
            // Copy the run up to the next character of interest at once.
            const QChar *run = c + 1;
            while (run != end && *run != m_textDelimiterCharacter && *run != QLatin1Char('\r') && *run != QLatin1Char('\n')) {
                ++run;
            }
            line.append(c, int(run - c));
            c = run - 1;
        }
    }
    finishLine();
    m_lastLine = lines.size();
    return lines;
}

QStringList Parse::parseLine(const QString &line) const
{
    QStringList fields;
    scanLine(line, [&](int start, int length) {
        fields.append(fieldText(line, start, length));
    });
    return fields;
}

QString Parse::fieldText(const QString &line, int start, int length) const
{
    QString field = line.mid(start, length);
    if (field.startsWith(m_textDelimiterCharacter)) {
        // Also a doubled quote inside the field.
        field.remove(m_textDelimiterCharacter);
    }
    return field;
}

int Parse::fieldCount(const QString &line) const
{
    return scanLine(line, [](int, int) {});
}

QString Parse::possiblyReplaceSymbol(const QString &text)
{
    m_symbolFound = false;
    m_invalidConversion = true;

    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return trimmed;
    }
    const int bracketPos = trimmed.indexOf(QLatin1Char('('));
    const int length = trimmed.size();
    const int decimalPos = trimmed.indexOf(m_decimalSymbolCharacter);
    const int thousandsPos = trimmed.lastIndexOf(m_thousandsSeparatorCharacter);

    // Keep what can belong to a number (currency texts, blanks and the like
    // go); count the digits and the decimal symbols on the way.
    QString number;
    number.reserve(length + 3);
    int digits = 0;
    int decimals = 0;
    for (const QChar c : trimmed) {
        if (isAsciiDigit(c)) {
            ++digits;
            number.append(c);
        } else if (c == m_decimalSymbolCharacter) {
            ++decimals;
            number.append(c);
        } else if (c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('(') || c == QLatin1Char(')')) {
            number.append(c);
        }
    }
    if (digits == 0) {
        return number;
    }

    const QChar decimalSeparator = CorvaniMoney::decimalSeparator().isNull() ? QLatin1Char('.') : CorvaniMoney::decimalSeparator();
    if (decimalPos >= 0) {
        m_symbolFound = true;
        // A decimal symbol before a thousands separator, or a second one, is
        // a number written with the other symbols.
        if (decimalPos < thousandsPos || decimals > 1) {
            return number;
        }
        m_invalidConversion = false;
        number.replace(m_decimalSymbolCharacter, decimalSeparator);
        if (decimalPos == length - 1) {
            number.append(QLatin1String("00"));
        }
        if (bracketPos >= 0) {
            number.prepend(QLatin1Char('-'));
        }
        return number;
    }

    // Without a decimal symbol, a thousands separator must group the last
    // three digits.
    if (thousandsPos < 0 || digitsAfter(trimmed, thousandsPos) == 3) {
        number.append(decimalSeparator);
        number.append(QLatin1String("00"));
        m_invalidConversion = false;
    }
    return number;
}

int Parse::lastLine() const
{
    return m_lastLine;
}

bool Parse::invalidConversion() const
{
    return m_invalidConversion;
}
