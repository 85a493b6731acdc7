// Splitting text into lines and fields, and normalising number texts.

#include "parse.h"

#include "corvanimoney.h"

#include "csvtestutils.h"

#include <QTest>

Q_DECLARE_METATYPE(FieldDelimiter)
Q_DECLARE_METATYPE(TextDelimiter)
Q_DECLARE_METATYPE(DecimalSymbol)

using CSVTest::strings;

class ParseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void parseFile_data();
    void parseFile();
    void parseLine_data();
    void parseLine();
    void autoDelimiterKeepsTheCurrent();
    void decimalSymbol();
    void possiblyReplaceSymbol_data();
    void possiblyReplaceSymbol();
    void writesTheMoneyDecimalSeparator();
};

void ParseTest::cleanup()
{
    CorvaniMoney::setDecimalSeparator(QLatin1Char('.'));
}

void ParseTest::parseFile_data()
{
    QTest::addColumn<TextDelimiter>("quote");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    const auto dq = TextDelimiter::DoubleQuote;
    QTest::newRow("LF") << dq << "a,b\nc,d\n" << strings({"a,b", "c,d"});
    QTest::newRow("CR LF and blank lines") << dq << "a,b\r\n\r\n\r\nc,d\r\n" << strings({"a,b", "c,d"});
    QTest::newRow("CR only") << dq << "a\rb" << strings({"a", "b"});
    QTest::newRow("no final line end") << dq << "a\nb" << strings({"a", "b"});
    QTest::newRow("LF inside quotes") << dq << "a,\"x\ny\",b\nc" << strings({"a,\"x~y\",b", "c"});
    QTest::newRow("CR LF inside quotes") << dq << "\"x\r\ny\"\r\n" << strings({"\"x~~y\""});
    QTest::newRow("single quotes do not count") << dq << "'x\ny'" << strings({"'x", "y'"});
    QTest::newRow("single quotes as text delimiter") << TextDelimiter::SingleQuote << "'x\ny'" << strings({"'x~y'"});
    QTest::newRow("unclosed quote takes the rest") << dq << "\"a\nb\nc" << strings({"\"a~b~c"});
    QTest::newRow("empty") << dq << "" << QStringList();
    QTest::newRow("only line ends") << dq << "\n\r\n\r" << QStringList();
}

void ParseTest::parseFile()
{
    QFETCH(TextDelimiter, quote);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    Parse parse;
    parse.setTextDelimiter(quote);
    QCOMPARE(parse.parseFile(text), lines);
    QCOMPARE(parse.lastLine(), lines.size());
}

void ParseTest::parseLine_data()
{
    QTest::addColumn<FieldDelimiter>("delimiter");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    const auto comma = FieldDelimiter::Comma;
    QTest::newRow("plain") << comma << "a,b,c" << strings({"a", "b", "c"});
    QTest::newRow("empty fields kept") << comma << ",a,,b," << strings({"", "a", "", "b", ""});
    QTest::newRow("quoted delimiter") << comma << "a,\"b,c\",d" << strings({"a", "b,c", "d"});
    QTest::newRow("two delimiters quoted") << comma << "\"1,234,56\",x" << strings({"1,234,56", "x"});
    QTest::newRow("doubled quote removed") << comma << "\"x\"\"y\"" << strings({"xy"});
    QTest::newRow("quoted delimiter alone") << comma << "a,\",\",b" << strings({"a", ",", "b"});
    QTest::newRow("quote inside unquoted field kept") << comma << "a\"b,c" << strings({"a\"b", "c"});
    QTest::newRow("unclosed quote dropped") << comma << "a,\"b,c" << strings({"a"});
    QTest::newRow("blanks kept") << comma << " a , b " << strings({" a ", " b "});
    QTest::newRow("semicolon") << FieldDelimiter::Semicolon << "a;\"b;c\";1,5" << strings({"a", "b;c", "1,5"});
    QTest::newRow("colon") << FieldDelimiter::Colon << "a:b" << strings({"a", "b"});
    QTest::newRow("tab") << FieldDelimiter::Tab << "a\tb c\t" << strings({"a", "b c", ""});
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
    QCOMPARE(parse.decimalSymbol(DecimalSymbol::Auto), QChar());
}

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
    QTest::newRow("dot: badly grouped") << dot << "12,34"
                                        << "1234" << false;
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
    QTest::newRow("comma: decimal before thousands") << comma << "1,234.56"
                                                     << "1,23456" << false;
    QTest::newRow("comma: thousands only") << comma << "1.234"
                                           << "1234.00" << true;
    QTest::newRow("comma: decimals") << comma << "99,00"
                                     << "99.00" << true;
}

void ParseTest::possiblyReplaceSymbol()
{
    QFETCH(DecimalSymbol, symbol);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, valid);

    Parse parse;
    parse.setDecimalSymbol(symbol);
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
    QCOMPARE(parse.possiblyReplaceSymbol(QStringLiteral("1,234.56")), QStringLiteral("1234,56"));
    QCOMPARE(CorvaniMoney(parse.possiblyReplaceSymbol(QStringLiteral("1,234.56"))), CorvaniMoney(123456, 100));
    QCOMPARE(CorvaniMoney(parse.possiblyReplaceSymbol(QStringLiteral("1,234"))), CorvaniMoney(1234));
    parse.setDecimalSymbol(DecimalSymbol::Comma);
    QCOMPARE(CorvaniMoney(parse.possiblyReplaceSymbol(QStringLiteral("12,5"))), CorvaniMoney(25, 2));
}

QTEST_GUILESS_MAIN(ParseTest)

#include "parsetest.moc"
