// Splitting text into lines and fields, and normalising number texts.

#include "parse.h"

#include "corvanimoney.h"

#include "csvtestutils.h"

#include <QTest>

// Tests how the parser splits a text into lines and a line into fields, and how it turns the
// number texts banks write into a form the money type can read. Data functions fill tables of
// inputs and expected results; the matching test function sets up a new parser for each row, runs
// one call and then asks the parser for the state that call left behind. Smaller tests cover
// settings that carry over between calls. The three enums are declared as meta types so that they
// can be table columns.
Q_DECLARE_METATYPE(FieldDelimiter)
Q_DECLARE_METATYPE(TextDelimiter)
Q_DECLARE_METATYPE(DecimalSymbol)

using CSVTest::strings;

// No parser is shared: each test function creates its own, so settings and flags can't leak from
// one row to the next. What does outlive a test is the static decimal separator of CorvaniMoney,
// which cleanup() puts back.
class ParseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    // Qt Test pairs the slots by name: parseFile() runs once for each row that parseFile_data()
    // adds. Renaming one without the other breaks the pair, and QFETCH then finds no data.
    void parseFile_data();
    void parseFile();
    void parseLine_data();
    void parseLine();
    void autoDelimiterKeepsTheCurrent();
    void decimalSymbol();
    void possiblyReplaceSymbol_data();
    void possiblyReplaceSymbol();
    void textsThatAreNoNumbers_data();
    void textsThatAreNoNumbers();
    void currenciesOfTheDataSet();
    void writesTheMoneyDecimalSeparator();
};

// Qt Test calls this after each test function and each data row, also after a failed one. A
// failing QCOMPARE leaves its function at once, so a reset at the end of
// writesTheMoneyDecimalSeparator() could be skipped. With the comma still set, later conversions
// would give "1234,56" where the tables expect "1234.56".
void ParseTest::cleanup()
{
    CorvaniMoney::setDecimalSeparator(QLatin1Char('.'));
}

// The values of a row must follow the order and types of the columns. The expected lines still
// contain their quotes, as removing them is left to parseLine(). The last column is the 1-based
// line of the input where a quote was left open, or 0 if there is none.
void ParseTest::parseFile_data()
{
    QTest::addColumn<TextDelimiter>("quote");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("openQuoteLine");

    const auto dq = TextDelimiter::DoubleQuote;
    QTest::newRow("LF") << dq << "a,b\nc,d\n" << strings({"a,b", "c,d"}) << 0;
    QTest::newRow("CR LF and blank lines") << dq << "a,b\r\n\r\n\r\nc,d\r\n" << strings({"a,b", "c,d"}) << 0;
    QTest::newRow("CR only") << dq << "a\rb" << strings({"a", "b"}) << 0;
    QTest::newRow("no final line end") << dq << "a\nb" << strings({"a", "b"}) << 0;
    // The quote opens because it is the first character after a comma. The line end inside it
    // doesn't split the line but becomes a "~", so the field stays in one piece.
    QTest::newRow("LF inside quotes") << dq << "a,\"x\ny\",b\nc" << strings({"a,\"x~y\",b", "c"}) << 0;
    // Each character of the line end is replaced separately, so CR LF gives two tildes where a
    // lone LF gives one.
    QTest::newRow("CR LF inside quotes") << dq << "\"x\r\ny\"\r\n" << strings({"\"x~~y\""}) << 0;
    QTest::newRow("single quotes do not count") << dq << "'x\ny'" << strings({"'x", "y'"}) << 0;
    QTest::newRow("single quotes as text delimiter") << TextDelimiter::SingleQuote << "'x\ny'" << strings({"'x~y'"}) << 0;
    // With no closing quote, both line ends count as quoted and the whole text becomes one line.
    // The line number 1 is what tells this apart from a text that was properly closed.
    QTest::newRow("unclosed quote takes the rest") << dq << "\"a\nb\nc" << strings({"\"a~b~c"}) << 1;
    QTest::newRow("empty") << dq << "" << QStringList() << 0;
    QTest::newRow("only line ends") << dq << "\n\r\n\r" << QStringList() << 0;
    // A quote that is not the first character of a field opens nothing.
    QTest::newRow("quote inside a field") << dq << "2024-01-02,12\" Pizza,-10.00\n2024-01-03,B,-20.00\n"
                                          << strings({"2024-01-02,12\" Pizza,-10.00", "2024-01-03,B,-20.00"}) << 0;
    // The blank after the comma is already the first character of the field, so the quote is plain
    // text and the LF splits the line.
    QTest::newRow("quote after blanks") << dq << "a, \"b\nc\"" << strings({"a, \"b", "c\""}) << 0;
    QTest::newRow("apostrophe in a name") << TextDelimiter::SingleQuote << "O'Brien,1\nx,2" << strings({"O'Brien,1", "x,2"}) << 0;
    // A doubled quote doesn't end the quoted part, so the LF after b is still inside and becomes
    // "~"; the LF after d is outside and splits.
    QTest::newRow("doubled quote stays inside") << dq << "\"a\"\"b\nc\",d\ne" << strings({"\"a\"\"b~c\",d", "e"}) << 0;
    QTest::newRow("text after a quoted part") << dq << "\"a\" b,\"c\"\nd" << strings({"\"a\" b,\"c\"", "d"}) << 0;
    QTest::newRow("quote opened after a blank line") << dq << "a\r\nb\r\n\r\nc,\"d\ne" << strings({"a", "b", "c,\"d~e"}) << 4;
    QTest::newRow("closed, then one left open") << dq << "\"a\"\n\"b" << strings({"\"a\"", "\"b"}) << 2;
}

void ParseTest::parseFile()
{
    QFETCH(TextDelimiter, quote);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(int, openQuoteLine);

    Parse parse;
    parse.setTextDelimiter(quote);
    // parseFile() has to run first, as lastLine() and openQuoteLine() report on the text it has
    // just split. No field delimiter is set, so the rows rely on the comma being the one a new
    // parser starts with.
    QCOMPARE(parse.parseFile(text), lines);
    QCOMPARE(parse.lastLine(), lines.size());
    QCOMPARE(parse.openQuoteLine(), openQuoteLine);
}

// Only the field delimiter varies; the rows use the double quote a new parser starts with as text
// delimiter. Unlike the lines of parseFile(), the expected fields have lost their enclosing
// quotes.
void ParseTest::parseLine_data()
{
    QTest::addColumn<FieldDelimiter>("delimiter");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    const auto comma = FieldDelimiter::Comma;
    QTest::newRow("plain") << comma << "a,b,c" << strings({"a", "b", "c"});
    // Four commas always make five fields, the empty ones at both ends included. Dropping them
    // would shift later fields to other column numbers.
    QTest::newRow("empty fields kept") << comma << ",a,,b," << strings({"", "a", "", "b", ""});
    QTest::newRow("quoted delimiter") << comma << "a,\"b,c\",d" << strings({"a", "b,c", "d"});
    QTest::newRow("two delimiters quoted") << comma << "\"1,234,56\",x" << strings({"1,234,56", "x"});
    QTest::newRow("doubled quote is one quote") << comma << "\"The \"\"Best\"\" Shop\"" << strings({"The \"Best\" Shop"});
    // Of the four quotes the first opens the field, the middle two stand for one quote character
    // and the last closes it.
    QTest::newRow("only a doubled quote") << comma << "\"\"\"\",a" << strings({"\"", "a"});
    QTest::newRow("empty quoted field") << comma << "\"\",a" << strings({"", "a"});
    QTest::newRow("text after a quoted part") << comma << "2024-01-02,\"ACME\" Corp,-10.00" << strings({"2024-01-02", "ACME Corp", "-10.00"});
    // The quoted part ends after a, and the rest up to the comma is appended as it stands. The
    // third quote is therefore an ordinary character.
    QTest::newRow("quote after a quoted part") << comma << "\"a\"b\"c,d" << strings({"ab\"c", "d"});
    // A leading blank makes the quote an ordinary character, so the comma behind it splits the
    // text into two fields.
    QTest::newRow("quote after blanks is a character") << comma << " \"a,b\"" << strings({" \"a", "b\""});
    QTest::newRow("quoted delimiter alone") << comma << "a,\",\",b" << strings({"a", ",", "b"});
    QTest::newRow("quote inside unquoted field kept") << comma << "a\"b,c" << strings({"a\"b", "c"});
    QTest::newRow("quote inside a field, then quoted") << comma << "12\" Pizza,\"x,y\"" << strings({"12\" Pizza", "x,y"});
    // The field with the open quote is left out together with everything after it, so one field
    // remains, not two or three.
    QTest::newRow("unclosed quote dropped") << comma << "a,\"b,c" << strings({"a"});
    QTest::newRow("blanks kept") << comma << " a , b " << strings({" a ", " b "});
    QTest::newRow("semicolon") << FieldDelimiter::Semicolon << "a;\"b;c\";1,5" << strings({"a", "b;c", "1,5"});
    QTest::newRow("colon") << FieldDelimiter::Colon << "a:b" << strings({"a", "b"});
    QTest::newRow("tab") << FieldDelimiter::Tab << "a\tb c\t" << strings({"a", "b c", ""});
    // An empty line gives a list with one empty field, not an empty list.
    QTest::newRow("empty line") << comma << "" << strings({""});
}

void ParseTest::parseLine()
{
    QFETCH(FieldDelimiter, delimiter);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);

    Parse parse;
    parse.setFieldDelimiter(delimiter);
    QCOMPARE(parse.parseLine(line), fields);
}

// Auto is no delimiter or symbol of its own, so setting it leaves the earlier choice in force. Had
// it switched to the comma, "a;b,c" would split into "a;b" and "c".
void ParseTest::autoDelimiterKeepsTheCurrent()
{
    Parse parse;
    parse.setFieldDelimiter(FieldDelimiter::Semicolon);
    parse.setFieldDelimiter(FieldDelimiter::Auto);
    QCOMPARE(parse.parseLine(QStringLiteral("a;b,c")), (strings({"a", "b,c"})));
    parse.setDecimalSymbol(DecimalSymbol::Comma);
    parse.setDecimalSymbol(DecimalSymbol::Auto);
    QCOMPARE(parse.possiblyReplaceSymbol(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
}

void ParseTest::decimalSymbol()
{
    const Parse parse;
    QCOMPARE(parse.decimalSymbol(DecimalSymbol::Dot), QLatin1Char('.'));
    QCOMPARE(parse.decimalSymbol(DecimalSymbol::Comma), QLatin1Char(','));
    // Auto has no character, so the result is a null QChar.
    QCOMPARE(parse.decimalSymbol(DecimalSymbol::Auto), QChar());
}

// The returned text and the validity are separate columns because a rejected text can still return
// something: "12,34" with the dot gives "1234" but is invalid. A caller has to ask
// invalidConversion() and can't judge by the text.
void ParseTest::possiblyReplaceSymbol_data()
{
    QTest::addColumn<DecimalSymbol>("symbol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("valid");

    const auto dot = DecimalSymbol::Dot;
    const auto comma = DecimalSymbol::Comma;
    QTest::newRow("dot: thousands and decimals") << dot << "1,234.56"
                                                 << "1234.56" << true;
    QTest::newRow("dot: thousands only") << dot << "1,234"
                                         << "1234.00" << true;
    QTest::newRow("dot: millions") << dot << "1,234,567"
                                   << "1234567.00" << true;
    // A thousands separator must be followed by groups of three digits. It is removed all the
    // same, but the two digits of "34" make the conversion invalid.
    QTest::newRow("dot: badly grouped") << dot << "12,34"
                                        << "1234" << false;
    // Nothing follows the point, so "00" is filled in, as for an integer. Decimals that are there
    // are not padded: "7.5" stays "7.5".
    QTest::newRow("dot: trailing point") << dot << "5."
                                         << "5.00" << true;
    QTest::newRow("dot: integer") << dot << "42"
                                  << "42.00" << true;
    QTest::newRow("dot: negative") << dot << "-12.50"
                                   << "-12.50" << true;
    QTest::newRow("dot: blanks trimmed") << dot << "  7.5 "
                                         << "7.5" << true;
    QTest::newRow("dot: empty") << dot << ""
                                << "" << false;
    QTest::newRow("dot: blanks only") << dot << "   "
                                      << "" << false;
    QTest::newRow("dot: bracket made negative") << dot << "(3.00)"
                                                << "-(3.00)" << true;
    QTest::newRow("dot: bracket around thousands") << dot << "(1,234)"
                                                   << "(1234).00" << true;
    QTest::newRow("dot: currency text dropped") << dot << "EUR 1,234.50"
                                                << "1234.50" << true;
    QTest::newRow("dot: currency after thousands") << dot << "1,234 EUR"
                                                   << "1234.00" << true;
    QTest::newRow("dot: currency sign") << dot << "$12.00"
                                        << "12.00" << true;
    QTest::newRow("dot: two points") << dot << "1.2.3"
                                     << "1.2.3" << false;
    QTest::newRow("dot: no digit") << dot << "abc"
                                   << "" << false;
    QTest::newRow("dot: a dash") << dot << "-"
                                 << "-" << false;
    QTest::newRow("comma: thousands and decimals") << comma << "1.234,56"
                                                   << "1234.56" << true;
    // With the comma as decimal symbol, the dot is the thousands separator and may not come after
    // it. The dot is removed, the comma is not replaced, and the text is invalid.
    QTest::newRow("comma: decimal before thousands") << comma << "1,234.56"
                                                     << "1,23456" << false;
    QTest::newRow("comma: thousands only") << comma << "1.234"
                                           << "1234.00" << true;
    QTest::newRow("comma: decimals") << comma << "99,00"
                                     << "99.00" << true;
    // Signs and currencies around the digits, as banks write them.
    QTest::newRow("dot: minus sign U+2212") << dot << "\u221212.50"
                                            << "-12.50" << true;
    QTest::newRow("dot: plus and currency") << dot << "+ $20"
                                            << "+20.00" << true;
    QTest::newRow("dot: minus, currency, blank after") << dot << "- $60 "
                                                       << "-60.00" << true;
    // A minus after the digits is accepted and stays where it is.
    QTest::newRow("dot: minus after the digits") << dot << "12.50-"
                                                 << "12.50-" << true;
    QTest::newRow("dot: currency before the sign") << dot << "\u20AC-5.00"
                                                   << "-5.00" << true;
    QTest::newRow("dot: apostrophes group") << dot << "CHF 1'234.50"
                                            << "1234.50" << true;
    QTest::newRow("dot: blanks group an integer") << dot << "1 234 567"
                                                  << "1234567.00" << true;
    QTest::newRow("dot: capitals before a symbol") << dot << "US$ 5"
                                                   << "5.00" << true;
    QTest::newRow("dot: leading point") << dot << ".5"
                                        << ".5" << true;
    // The group separator is a no-break space, U+00A0, which counts like the plain blank in "1 234
    // 567".
    QTest::newRow("comma: blanks group, euro after") << comma << "1\u00A0234,56 \u20AC"
                                                     << "1234.56" << true;
    QTest::newRow("comma: a locale's currency word") << comma << "12,50 kr"
                                                     << "12.50" << true;
    // The point of a currency word is no decimal symbol or separator.
    QTest::newRow("dot: point of a word before") << dot << "Kr. 12"
                                                 << "12.00" << true;
    QTest::newRow("comma: point of a word after") << comma << "12,50 kr."
                                                  << "12.50" << true;
    QTest::newRow("comma: in capitals with a point") << comma << "KR. 1.234,56"
                                                     << "1234.56" << true;
    QTest::newRow("comma: another locale's word") << comma << "-1.234,56 z\u0142"
                                                  << "-1234.56" << true;
}

// These texts contain digits but must be refused, so that a reference or a date isn't taken for an
// amount. They are near neighbours of valid rows: "1 234 567" is a number while "12 34" is not,
// and "12,50 kr" passes with the comma while "12.50 CR" fails with the dot.
void ParseTest::textsThatAreNoNumbers_data()
{
    QTest::addColumn<DecimalSymbol>("symbol");
    QTest::addColumn<QString>("text");

    const auto dot = DecimalSymbol::Dot;
    QTest::newRow("exponent") << dot << "1.5E-05";
    QTest::newRow("small exponent") << dot << "2.5e-3";
    QTest::newRow("exponent without sign") << dot << "1e5";
    QTest::newRow("reference") << dot << "Ref 2024-001";
    QTest::newRow("capitals that are no currency") << dot << "REF-12";
    QTest::newRow("word before") << dot << "n/a 5";
    QTest::newRow("word after") << dot << "12.50 CR";
    QTest::newRow("sign between digits") << dot << "12 - 5";
    QTest::newRow("currency between digits") << dot << "5 EUR 3";
    QTest::newRow("two signs") << dot << "--5";
    QTest::newRow("plus and minus") << dot << "+5-";
    QTest::newRow("fraction") << dot << "12/100";
    QTest::newRow("two numbers") << dot << "1.5 1.6";
    // Grouping belongs before the decimal symbol and, without one, groups
    // three digits: anything else is a second number.
    QTest::newRow("blank after the decimal symbol") << dot << "12.50 3";
    QTest::newRow("number after a decimal number") << dot << "1.5 16";
    QTest::newRow("comma: blank after the decimal symbol") << DecimalSymbol::Comma << "1 234,56 7";
    QTest::newRow("apostrophe after the decimal symbol") << dot << "0.5'5";
    QTest::newRow("blank groups two digits") << dot << "12 34";
    QTest::newRow("apostrophe groups four digits") << dot << "1'2345";
    QTest::newRow("bracket not closed") << dot << "(5";
    QTest::newRow("bracket not opened") << dot << "5)";
    QTest::newRow("brackets the wrong way") << dot << ")5(";
    QTest::newRow("bracket around the currency") << dot << "5 (EUR)";
    QTest::newRow("percent") << dot << "5%";
    // Arabic-Indic digits are digits to Unicode, and so to QChar::isDigit(), but don't count as
    // digits of an amount here.
    QTest::newRow("other digits") << dot << "\u0661\u0662";
    QTest::newRow("comma: exponent") << DecimalSymbol::Comma << "1,5E3";
}

void ParseTest::textsThatAreNoNumbers()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(QString, text);

    Parse parse;
    parse.setDecimalSymbol(symbol);
    // The returned text is ignored on purpose: for a refused input only the flag matters.
    parse.possiblyReplaceSymbol(text);
    QVERIFY(parse.invalidConversion());
}

// One parser is used throughout, which shows that the flag describes the latest conversion only:
// it is set, cleared by a valid text and set again.
void ParseTest::currenciesOfTheDataSet()
{
    // A currency that no locale uses counts when the data set names it.
    Parse parse;
    parse.possiblyReplaceSymbol(QStringLiteral("0.5 BTC"));
    QVERIFY(parse.invalidConversion());
    parse.setCurrencyTexts({QStringLiteral("BTC"), QStringLiteral("\u20BF")});
    // The case doesn't matter: "btc" matches the listed "BTC" and is dropped.
    QCOMPARE(parse.possiblyReplaceSymbol(QStringLiteral("0.5 btc")), QStringLiteral("0.5"));
    QVERIFY(!parse.invalidConversion());
    // An empty list replaces the earlier one, so "BTC" is unknown again.
    parse.setCurrencyTexts({});
    parse.possiblyReplaceSymbol(QStringLiteral("0.5 BTC"));
    QVERIFY(parse.invalidConversion());
}

void ParseTest::possiblyReplaceSymbol()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, valid);

    Parse parse;
    parse.setDecimalSymbol(symbol);
    // The conversion sets the flag that is read below, so it has to come first.
    const QString result = parse.possiblyReplaceSymbol(text);
    QCOMPARE(result, expected);
    QCOMPARE(!parse.invalidConversion(), valid);
}

void ParseTest::writesTheMoneyDecimalSeparator()
{
    // The host sets the money type's separators once; the normalised text
    // must read back through CorvaniMoney as the same amount.
    CorvaniMoney::setDecimalSeparator(QLatin1Char(','));
    Parse parse;
    // The comma changes its role: in the input it groups thousands and is removed, in the output
    // it is the money type's decimal separator. The input is read with the dot as decimal symbol,
    // which a new parser starts with.
    QCOMPARE(parse.possiblyReplaceSymbol(QStringLiteral("1,234.56")), QStringLiteral("1234,56"));
    // The second argument is the denominator: 123456/100 is 1234.56, and 25/2 below is 12.5.
    QCOMPARE(CorvaniMoney(parse.possiblyReplaceSymbol(QStringLiteral("1,234.56"))), CorvaniMoney(123456, 100));
    QCOMPARE(CorvaniMoney(parse.possiblyReplaceSymbol(QStringLiteral("1,234"))), CorvaniMoney(1234));
    parse.setDecimalSymbol(DecimalSymbol::Comma);
    QCOMPARE(CorvaniMoney(parse.possiblyReplaceSymbol(QStringLiteral("12,5"))), CorvaniMoney(25, 2));
}

// The tests need no window system, so this main() creates a QCoreApplication. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(ParseTest)

#include "parsetest.moc"
