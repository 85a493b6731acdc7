#include "parse.h"

#include "corvanimoney.h"

#include <QLocale>
#include <QSet>

namespace
{
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

/// A plus or a minus, also the minus sign U+2212 of typesetting.
bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c.unicode() == 0x2212;
}

bool isBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')');
}

/// A blank or an apostrophe that groups digits ("1 234", "1'234").
bool isGroupingMark(QChar c)
{
    return c.isSpace() || c == QLatin1Char('\'') || c.unicode() == 0x2019;
}

/// @p text as currency texts are compared: case-folded, without a final '.'.
QString currencyKey(QString text)
{
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text.toCaseFolded();
}

/// The currency symbols and codes of every locale ("kr", "zł", "chf").
const QSet<QString> &localeCurrencyTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> set;
        const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale &locale : locales) {
            for (const QLocale::CurrencySymbolFormat format : {QLocale::CurrencySymbol, QLocale::CurrencyIsoCode}) {
                const QString text = currencyKey(locale.currencySymbol(format));
                if (!text.isEmpty()) {
                    set.insert(text);
                }
            }
        }
        return set;
    }();
    return texts;
}

/**
 * Whether @p word, written beside a number, names a currency: currency
 * symbols ("$", "€"), a symbol after up to three capitals ("US$"), or a
 * symbol or code of a locale or of @p more, in any case and with or
 * without a final '.' ("Kr.").
 */
bool isCurrencyWord(const QString &word, const QSet<QString> &more)
{
    int symbols = 0;
    int capitals = 0;
    for (const QChar c : word) {
        if (c.category() == QChar::Symbol_Currency) {
            ++symbols;
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            ++capitals;
        }
    }
    if (symbols > 0 && symbols + capitals == word.size() && capitals <= 3) {
        return true;
    }
    const QString key = currencyKey(word);
    return localeCurrencyTexts().contains(key) || more.contains(key);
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

void Parse::setCurrencyTexts(const QStringList &texts)
{
    m_currencyTexts.clear();
    for (const QString &text : texts) {
        m_currencyTexts.insert(currencyKey(text));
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
    m_lastScan = scanText(text, m_fieldDelimiterCharacter, &lines);
    m_lastLine = lines.size();
    return lines;
}

Parse::TextScan Parse::scanText(const QString &text, QChar delimiter, QStringList *lines) const
{
    const QChar quote = m_textDelimiterCharacter;
    TextScan scan;
    QString line;
    // What the current line holds so far, also when it is not built: its
    // length, its last character and the delimiters outside quoted parts.
    int length = 0;
    QChar last;
    int delimiters = 0;
    int textLine = 1;
    bool inQuotes = false;
    const auto append = [&](const QChar *from, int count) {
        if (count > 0) {
            if (lines) {
                line.append(from, count);
            }
            length += count;
            last = from[count - 1];
        }
    };
    const auto finishLine = [&] {
        if (length > 0) {
            ++scan.lines;
            const int fields = delimiters + 1;
            scan.fields += fields;
            if (fields > scan.widest) {
                scan.widest = fields;
                scan.widestLine = textLine;
            }
            if (lines) {
                lines->append(line);
                line.clear();
            }
        }
        length = 0;
        last = QChar();
        delimiters = 0;
    };
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    const QChar tilde = QLatin1Char('~');
    while (c != end) {
        // The run up to the next character of interest is copied at once.
        const QChar *run = c;
        if (inQuotes) {
            while (run != end && *run != quote && *run != QLatin1Char('\r') && *run != QLatin1Char('\n')) {
                ++run;
            }
        } else {
            while (run != end && *run != quote && *run != QLatin1Char('\r') && *run != QLatin1Char('\n')) {
                delimiters += *run == delimiter;
                ++run;
            }
        }
        append(c, int(run - c));
        c = run;
        if (c == end) {
            break;
        }
        if (*c == quote) {
            if (inQuotes) {
                // A doubled quote stays in the text, as one field's character.
                const bool doubled = c + 1 != end && c[1] == quote;
                append(c, doubled ? 2 : 1);
                c += doubled ? 2 : 1;
                inQuotes = doubled;
            } else {
                // Only the first character of a field opens a quoted part.
                if (length == 0 || last == delimiter) {
                    inQuotes = true;
                    scan.openQuoteLine = textLine;
                }
                append(c, 1);
                ++c;
            }
            continue;
        }
        // A line break: CR LF counts as one line of the text.
        const bool crlf = *c == QLatin1Char('\r') && c + 1 != end && c[1] == QLatin1Char('\n');
        if (inQuotes) {
            append(&tilde, 1);
            if (crlf) {
                append(&tilde, 1);
            }
        } else {
            finishLine();
        }
        c += crlf ? 2 : 1;
        ++textLine;
    }
    finishLine();
    if (!inQuotes) {
        scan.openQuoteLine = 0;
    }
    return scan;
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
    const QChar quote = m_textDelimiterCharacter;
    if (length == 0 || line.at(start) != quote) {
        // Quotes elsewhere are characters of the field.
        return line.mid(start, length);
    }
    // The quoted part without its quotes, a doubled quote as one, then
    // whatever follows it.
    QString field;
    field.reserve(length);
    const QChar *c = line.constData() + start + 1;
    const QChar *const end = line.constData() + start + length;
    while (c != end) {
        if (*c == quote) {
            if (c + 1 != end && c[1] == quote) {
                field.append(quote);
                c += 2;
                continue;
            }
            field.append(c + 1, int(end - c - 1));
            break;
        }
        field.append(*c);
        ++c;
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
    const int length = trimmed.size();
    const QChar decimal = m_decimalSymbolCharacter;

    // The number runs from the first digit to the last, with a decimal
    // symbol right before or after them (".5", "5.").
    int first = -1;
    int last = -1;
    for (int i = 0; i < length; ++i) {
        if (isAsciiDigit(trimmed.at(i))) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    if (first > 0 && trimmed.at(first - 1) == decimal) {
        --first;
    }
    if (last >= 0 && last + 1 < length && trimmed.at(last + 1) == decimal) {
        ++last;
    }

    // The result holds the number's digits and decimal symbol and the signs
    // and brackets around it; currency texts, blanks and grouping go.
    // Without digits, whatever of these the text has.
    QString number;
    number.reserve(length + 3);
    const auto appendSignOrBracket = [&number](QChar c) {
        number.append(c.unicode() == 0x2212 ? QLatin1Char('-') : c);
    };
    if (first < 0) {
        for (const QChar c : trimmed) {
            if (c == decimal || isSign(c) || isBracket(c)) {
                appendSignOrBracket(c);
            }
        }
        return number;
    }

    // One walk builds the result and tells whether the text is a number:
    // between the first digit and the last only digits, grouping and at
    // most one decimal symbol after it; around them blanks, at most one
    // sign, at most one pair of brackets (opened before, closed after) and
    // currency words.
    bool isNumber = true;
    int decimalPos = -1;
    int decimals = 0;
    int groupPos = -1;
    int digitsAfterGroup = 0;
    int signs = 0;
    int opened = 0;
    int closed = 0;
    for (int i = 0; i < length; ++i) {
        const QChar c = trimmed.at(i);
        if (i >= first && i <= last) {
            if (isAsciiDigit(c)) {
                number.append(c);
                ++digitsAfterGroup;
            } else if (c == decimal) {
                if (decimals++ == 0) {
                    decimalPos = i;
                }
                number.append(c);
            } else if (c == m_thousandsSeparatorCharacter || isGroupingMark(c)) {
                // Grouping after the decimal symbol: a number written with
                // the other symbols, or a second number ("12.50 3").
                isNumber = isNumber && decimals == 0;
                groupPos = i;
                digitsAfterGroup = 0;
            } else {
                isNumber = false;
                if (isSign(c) || isBracket(c)) {
                    appendSignOrBracket(c);
                }
            }
        } else if (c.isSpace()) {
            continue;
        } else if (isSign(c)) {
            ++signs;
            appendSignOrBracket(c);
        } else if (isBracket(c)) {
            const bool opens = c == QLatin1Char('(');
            isNumber = isNumber && (opens ? i < first : i > last);
            ++(opens ? opened : closed);
            number.append(c);
        } else {
            // A word, up to a blank, a sign, a bracket or the number.
            const int end = i < first ? first : length;
            int j = i;
            while (j < end && !trimmed.at(j).isSpace() && !isSign(trimmed.at(j)) && !isBracket(trimmed.at(j))) {
                ++j;
            }
            isNumber = isNumber && isCurrencyWord(trimmed.mid(i, j - i), m_currencyTexts);
            i = j - 1;
        }
    }
    m_symbolFound = decimalPos >= 0;
    if (!isNumber || decimals > 1 || signs > 1 || opened > 1 || opened != closed) {
        return number;
    }

    const QChar decimalSeparator = CorvaniMoney::decimalSeparator().isNull() ? QLatin1Char('.') : CorvaniMoney::decimalSeparator();
    if (decimalPos >= 0) {
        m_invalidConversion = false;
        number.replace(decimal, decimalSeparator);
        if (decimalPos == last) {
            number.append(QLatin1String("00"));
        }
        if (opened > 0) {
            number.prepend(QLatin1Char('-'));
        }
        return number;
    }

    // Without a decimal symbol, the last separator or grouping blank must
    // group the last three digits ("12 34" is none).
    if (groupPos < 0 || digitsAfterGroup == 3) {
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

int Parse::openQuoteLine() const
{
    return m_lastScan.openQuoteLine;
}

bool Parse::invalidConversion() const
{
    return m_invalidConversion;
}
