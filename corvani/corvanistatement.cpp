#include "corvanistatement.h"

#include "safefilewriter.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <iterator>
#include <utility>

namespace
{
// Numbers of the element and attribute tables; the file format fixes them.
enum Element {
    RootElement = 0,
    StatementElement,
    TransactionElement,
    SplitElement,
    PriceElement,
    SecurityElement,
};

enum Attribute {
    NameAttr = 0,
    SymbolAttr,
    IdAttr,
    VersionAttr,
    AccountNameAttr,
    AccountNumberAttr,
    RoutingNumberAttr,
    CurrencyAttr,
    BeginDateAttr,
    EndDateAttr,
    ClosingBalanceAttr,
    TypeAttr,
    AccountIdAttr,
    SkipCategoryMatchingAttr,
    DatePostedAttr,
    PayeeAttr,
    MemoAttr,
    NumberAttr,
    AmountAttr,
    BankIdAttr,
    ReconcileAttr,
    ActionAttr,
    SharesAttr,
    SecurityAttr,
    BrokerageAccountAttr,
    // The split's category is stored under the same name as the version.
    CategoryNameAttr,
};

const QString s_elements[] = {
    QStringLiteral("ZORVEK-STATEMENT"),
    QStringLiteral("STATEMENT"),
    QStringLiteral("TRANSACTION"),
    QStringLiteral("SPLIT"),
    QStringLiteral("PRICE"),
    QStringLiteral("SECURITY"),
};

const QString s_attributes[] = {
    QStringLiteral("name"),
    QStringLiteral("symbol"),
    QStringLiteral("id"),
    QStringLiteral("version"),
    QStringLiteral("accountname"),
    QStringLiteral("accountnumber"),
    QStringLiteral("routingnumber"),
    QStringLiteral("currency"),
    QStringLiteral("begindate"),
    QStringLiteral("enddate"),
    QStringLiteral("closingbalance"),
    QStringLiteral("type"),
    QStringLiteral("accountid"),
    QStringLiteral("skipCategoryMatching"),
    QStringLiteral("dateposted"),
    QStringLiteral("payee"),
    QStringLiteral("memo"),
    QStringLiteral("number"),
    QStringLiteral("amount"),
    QStringLiteral("bankid"),
    QStringLiteral("reconcile"),
    QStringLiteral("action"),
    QStringLiteral("shares"),
    QStringLiteral("security"),
    QStringLiteral("brokerageaccount"),
    QStringLiteral("version"),
};

// Texts of eCorvani::Statement::Type and ::TransactionAction, by value.
const QString s_typeTexts[] = {
    QStringLiteral("none"),
    QStringLiteral("checkings"),
    QStringLiteral("savings"),
    QStringLiteral("investment"),
    QStringLiteral("creditcard"),
    QStringLiteral("invalid"),
};

const QString s_actionTexts[] = {
    QStringLiteral("none"),
    QStringLiteral("buy"),
    QStringLiteral("sell"),
    QStringLiteral("reinvestdividend"),
    QStringLiteral("cashdividend"),
    QStringLiteral("add"),
    QStringLiteral("remove"),
    QStringLiteral("stocksplit"),
    QStringLiteral("fees"),
    QStringLiteral("interest"),
    QStringLiteral("invalid"),
};

// Process-wide, unlocked: files are written from the engine's thread only.
int s_fileCounter = 1;

// Lines longer than this are not looked at beyond their start by the quick
// test, so that a huge file without line breaks costs no more than this.
constexpr qint64 MaxQuickTestLineLength = 4096;
constexpr int QuickTestLines = 20;

// Characters a single entity may expand into (the stream reader's default,
// stated here because the refusal of larger ones matters).
constexpr int EntityExpansionLimit = 4096;

template<std::size_t N>
const QString &textOf(const QString (&table)[N], int value)
{
    static const QString none;
    return value >= 0 && value < int(N) ? table[value] : none;
}

// The index of @p text in @p table, or -1.
template<std::size_t N>
int valueOf(const QString (&table)[N], const QString &text)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == text) {
            return int(i);
        }
    }
    return -1;
}

inline const QString &attr(Attribute a)
{
    return s_attributes[a];
}

inline const QString &elem(Element e)
{
    return s_elements[e];
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The format is described once, in writeStatement(); a sink turns it into
// DOM nodes (write()) or streams it straight into the file (writeXMLFile()),
// which costs a fraction of building and saving a whole document.
class DomSink
{
public:
    DomSink(QDomDocument &document, QDomElement &parent)
        : m_document(document)
    {
        m_open.append(parent);
    }
    void start(Element e)
    {
        QDomElement element = m_document.createElement(elem(e));
        m_open.last().appendChild(element);
        m_open.append(element);
    }
    void attribute(Attribute a, const QString &value)
    {
        m_open.last().setAttribute(attr(a), value);
    }
    void end()
    {
        m_open.removeLast();
    }

private:
    QDomDocument &m_document;
    QList<QDomElement> m_open;
};

// The length of the character at @p i of @p text that XML 1.0 can carry (2
// for a surrogate pair); 0 when it cannot carry it at all.
int writableLength(const QString &text, int i)
{
    const ushort c = text.at(i).unicode();
    if ((c >= 0x20 && c < 0xD800) || c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD)) {
        return 1;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        return 2;
    }
    return 0;
}

bool isWritable(const QString &text)
{
    for (int i = 0, length = 0; i < text.size(); i += length) {
        length = writableLength(text, i);
        if (length == 0) {
            return false;
        }
    }
    return true;
}

// @p text with what XML cannot carry shown as \uXXXX, for a message.
QString visible(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (int i = 0, length = 0; i < text.size(); i += qMax(length, 1)) {
        length = writableLength(text, i);
        if (length == 0) {
            shown += QStringLiteral("\\u") + QString::number(text.at(i).unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        } else {
            shown += text.midRef(i, length);
        }
    }
    return shown;
}

class StreamSink
{
public:
    explicit StreamSink(QXmlStreamWriter &writer)
        : m_writer(writer)
    {
    }
    void start(Element e)
    {
        m_writer.writeStartElement(elem(e));
        m_open.append(e);
        ++m_started[e];
    }
    void attribute(Attribute a, const QString &value)
    {
        // The writer drops such characters (a lone surrogate without even
        // an error), so texts are checked here, to name the one that failed.
        if (m_problem.isEmpty() && !isWritable(value)) {
            const Element e = m_open.last();
            m_problem = QStringLiteral("the %1 of %2 %3 holds a character that XML cannot carry: \"%4\"")
                            .arg(attr(a), elem(e), QString::number(m_started[e]), visible(value));
        }
        m_writer.writeAttribute(attr(a), value);
    }
    void end()
    {
        m_writer.writeEndElement();
        m_open.removeLast();
    }
    /// What could not be written; empty when every text could.
    QString problem() const
    {
        return m_problem;
    }

private:
    QXmlStreamWriter &m_writer;
    QVarLengthArray<Element, 4> m_open;
    int m_started[std::size(s_elements)] = {};
    QString m_problem;
};

template<typename Sink>
void writeStatement(const CorvaniStatement &s, Sink &sink)
{
    sink.start(StatementElement);
    sink.attribute(VersionAttr, QStringLiteral("1.1"));
    sink.attribute(AccountNameAttr, s.accountName);
    sink.attribute(AccountNumberAttr, s.accountNumber);
    sink.attribute(RoutingNumberAttr, s.routingNumber);
    sink.attribute(CurrencyAttr, s.currency);
    sink.attribute(BeginDateAttr, isoDate(s.beginDate));
    sink.attribute(EndDateAttr, isoDate(s.endDate));
    sink.attribute(ClosingBalanceAttr, s.closingBalance.toString());
    sink.attribute(TypeAttr, textOf(s_typeTexts, int(s.type)));
    sink.attribute(AccountIdAttr, s.accountId);
    sink.attribute(SkipCategoryMatchingAttr, s.skipCategoryMatching ? QStringLiteral("1") : QStringLiteral("0"));

    const bool investment = s.type == eCorvani::Statement::Type::Investment;
    for (const CorvaniStatement::Transaction &t : s.transactions) {
        sink.start(TransactionElement);
        sink.attribute(DatePostedAttr, isoDate(t.datePosted));
        sink.attribute(PayeeAttr, t.payee);
        sink.attribute(MemoAttr, t.memo);
        sink.attribute(NumberAttr, t.number);
        sink.attribute(AmountAttr, t.amount.toString());
        sink.attribute(BankIdAttr, t.bankID);
        sink.attribute(ReconcileAttr, QString::number(t.reconcile));
        sink.attribute(ActionAttr, textOf(s_actionTexts, int(t.action)));
        if (investment) {
            sink.attribute(SharesAttr, t.shares.toString());
            sink.attribute(SecurityAttr, t.securityName);
            sink.attribute(BrokerageAccountAttr, t.brokerageAccount);
        }
        for (const CorvaniStatement::Split &split : t.splits) {
            sink.start(SplitElement);
            sink.attribute(AccountIdAttr, split.accountId);
            sink.attribute(AmountAttr, split.amount.toString());
            sink.attribute(ReconcileAttr, QString::number(split.reconcile));
            sink.attribute(CategoryNameAttr, split.categoryName);
            sink.attribute(MemoAttr, split.memo);
            sink.end();
        }
        sink.end();
    }

    for (const CorvaniStatement::Price &price : s.prices) {
        sink.start(PriceElement);
        sink.attribute(DatePostedAttr, isoDate(price.date));
        sink.attribute(SecurityAttr, price.security);
        sink.attribute(AmountAttr, price.amount.toString());
        sink.end();
    }

    for (const CorvaniStatement::Security &security : s.securities) {
        sink.start(SecurityElement);
        sink.attribute(NameAttr, security.name);
        sink.attribute(SymbolAttr, security.symbol);
        sink.attribute(IdAttr, security.id);
        sink.end();
    }
    sink.end();
}

/*
    The format is read once too, in readStatement(), from a source: a DOM
    element (read()) or the stream reader positioned on an element
    (readXMLFile()), which needs memory only for what it has read and time
    linear in the file however deep it nests. A source gives its tag and
    attributes, which must be taken before its children are visited, and
    visits its child elements in order; comments, text and other nodes
    between them are passed over, never taken as the end of the list.
*/
class DomSource
{
public:
    explicit DomSource(const QDomElement &element)
        : m_element(element)
    {
    }
    bool is(Element e) const
    {
        return m_element.tagName() == elem(e);
    }
    bool has(Attribute a) const
    {
        return m_element.hasAttribute(attr(a));
    }
    QString text(Attribute a) const
    {
        return m_element.attribute(attr(a));
    }
    template<typename Visit>
    void children(Visit &&visit)
    {
        for (QDomElement child = m_element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            DomSource source(child);
            visit(source);
        }
    }

private:
    QDomElement m_element;
};

class StreamSource
{
public:
    // On the start of an element; finish() leaves the reader on its end.
    explicit StreamSource(QXmlStreamReader &reader)
        : m_reader(reader)
        , m_attributes(reader.attributes())
        , m_tag(reader.qualifiedName().toString())
    {
    }
    bool is(Element e) const
    {
        return m_tag == elem(e);
    }
    bool has(Attribute a) const
    {
        return m_attributes.hasAttribute(attr(a));
    }
    QString text(Attribute a) const
    {
        return m_attributes.value(attr(a)).toString();
    }
    template<typename Visit>
    void children(Visit &&visit)
    {
        m_done = true;
        while (m_reader.readNextStartElement()) {
            StreamSource child(m_reader);
            visit(child);
            child.finish();
        }
    }
    void finish()
    {
        if (!m_done) {
            // Iterative: the depth of what is passed over costs no stack.
            m_reader.skipCurrentElement();
            m_done = true;
        }
    }

private:
    QXmlStreamReader &m_reader;
    const QXmlStreamAttributes m_attributes;
    const QString m_tag;
    bool m_done = false;
};

template<typename Source>
QDate dateOf(const Source &source, Attribute a)
{
    return QDate::fromString(source.text(a), Qt::ISODate);
}

template<typename Source>
CorvaniMoney moneyOf(const Source &source, Attribute a)
{
    return CorvaniMoney(source.text(a));
}

template<typename Source>
int intOf(const Source &source, Attribute a)
{
    // A text that is no number reads as 0.
    return source.text(a).toInt();
}

// The value of the text in @p table, @p missing when the attribute is absent;
// -1 for a text that is not in the table.
template<typename Source, std::size_t N>
int enumOf(const Source &source, Attribute a, const QString (&table)[N], int missing)
{
    return source.has(a) ? valueOf(table, source.text(a)) : missing;
}

template<typename Source>
CorvaniStatement::Split readSplit(const Source &source)
{
    CorvaniStatement::Split split;
    split.accountId = source.text(AccountIdAttr);
    split.amount = moneyOf(source, AmountAttr);
    split.reconcile = intOf(source, ReconcileAttr);
    split.categoryName = source.text(CategoryNameAttr);
    split.memo = source.text(MemoAttr);
    return split;
}

template<typename Source>
CorvaniStatement::Transaction readTransaction(Source &source, bool investment)
{
    CorvaniStatement::Transaction t;
    t.datePosted = dateOf(source, DatePostedAttr);
    t.amount = moneyOf(source, AmountAttr);
    t.memo = source.text(MemoAttr);
    t.number = source.text(NumberAttr);
    t.payee = source.text(PayeeAttr);
    t.bankID = source.text(BankIdAttr);
    t.reconcile = intOf(source, ReconcileAttr);
    const int action = enumOf(source, ActionAttr, s_actionTexts, int(eCorvani::Statement::TransactionAction::Buy));
    if (action >= 0) {
        t.action = static_cast<eCorvani::Statement::TransactionAction>(action);
    }
    if (investment) {
        t.shares = moneyOf(source, SharesAttr);
        t.securityName = source.text(SecurityAttr);
        t.brokerageAccount = source.text(BrokerageAccountAttr);
    }
    source.children([&t](const Source &child) {
        if (child.is(SplitElement)) {
            t.splits.append(readSplit(child));
        }
    });
    return t;
}

// Reads the "STATEMENT" element @p source into @p s.
template<typename Source>
void readStatement(CorvaniStatement &s, Source &source)
{
    s.accountName = source.text(AccountNameAttr);
    s.accountNumber = source.text(AccountNumberAttr);
    s.routingNumber = source.text(RoutingNumberAttr);
    s.currency = source.text(CurrencyAttr);
    s.beginDate = dateOf(source, BeginDateAttr);
    s.endDate = dateOf(source, EndDateAttr);
    s.closingBalance = moneyOf(source, ClosingBalanceAttr);
    s.accountId = source.text(AccountIdAttr);
    s.skipCategoryMatching = intOf(source, SkipCategoryMatchingAttr) != 0;

    const int typeValue = enumOf(source, TypeAttr, s_typeTexts, int(eCorvani::Statement::Type::Checkings));
    if (typeValue >= 0) {
        s.type = static_cast<eCorvani::Statement::Type>(typeValue);
    }
    const bool investment = s.type == eCorvani::Statement::Type::Investment;

    source.children([&s, investment](Source &child) {
        if (child.is(TransactionElement)) {
            s.transactions.append(readTransaction(child, investment));
        } else if (child.is(PriceElement)) {
            CorvaniStatement::Price price;
            price.date = dateOf(child, DatePostedAttr);
            price.security = child.text(SecurityAttr);
            price.amount = moneyOf(child, AmountAttr);
            s.prices.append(price);
        } else if (child.is(SecurityElement)) {
            CorvaniStatement::Security security;
            security.name = child.text(NameAttr);
            security.symbol = child.text(SymbolAttr);
            security.id = child.text(IdAttr);
            s.securities.append(security);
        }
    });
}
}

QString CorvaniStatement::elementName(int number)
{
    return textOf(s_elements, number);
}

QString CorvaniStatement::attributeName(int number)
{
    return textOf(s_attributes, number);
}

void CorvaniStatement::write(QDomElement &parent, QDomDocument *document) const
{
    DomSink sink(*document, parent);
    writeStatement(*this, sink);
}

bool CorvaniStatement::read(const QDomElement &element)
{
    DomSource source(element);
    if (!source.is(StatementElement)) {
        return false;
    }
    readStatement(*this, source);
    return true;
}

bool CorvaniStatement::writeXMLFile(const CorvaniStatement &statement, const QString &fileName)
{
    QString name = fileName;
    if (name.isEmpty()) {
        name = QStringLiteral("statement-%1%2.xml").arg(s_fileCounter < 10 ? QStringLiteral("0") : QString()).arg(s_fileCounter);
        ++s_fileCounter;
    }

    // Replaced only when complete and on disk: a failure leaves the file
    // that was there byte for byte.
    QString error;
    const bool written = SafeFileWriter::write(
        name,
        [&statement](QIODevice &file, QString &problem) {
            // The declaration names the encoding in lower case, as it always
            // has; the writer starts the root element on a line of its own.
            if (file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE ZORVEK-STATEMENT>") < 0) {
                return false;
            }
            QXmlStreamWriter writer(&file);
            writer.setCodec("UTF-8");
            writer.setAutoFormatting(true);
            writer.setAutoFormattingIndent(1);
            writer.writeStartElement(elem(RootElement));
            StreamSink sink(writer);
            writeStatement(statement, sink);
            writer.writeEndElement();
            problem = sink.problem();
            return problem.isEmpty() && !writer.hasError() && file.write("\n") == 1;
        },
        &error);
    if (!written) {
        qWarning("Could not write statement file %s: %s", qUtf8Printable(name), qUtf8Printable(error));
    }
    return written;
}

bool CorvaniStatement::readXMLFile(CorvaniStatement &statement, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The stream reader never fetches external entities and refuses an
    // entity that expands beyond its limit.
    QXmlStreamReader reader(&file);
    reader.setEntityExpansionLimit(EntityExpansionLimit);

    // Read into a copy: a file that turns out malformed changes nothing.
    CorvaniStatement result = statement;
    bool visited = false;
    if (reader.readNextStartElement()) {
        // The document element, whatever its name.
        StreamSource root(reader);
        root.children([&result, &visited](StreamSource &child) {
            visited = true;
            if (child.is(StatementElement)) {
                readStatement(result, child);
            }
        });
    }
    // What follows the document element must be well-formed as well.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (reader.hasError()) {
        return false;
    }
    statement = std::move(result);
    return visited;
}

bool CorvaniStatement::isStatementFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    static const QByteArray tag = QByteArrayLiteral("<zorvek-statement>");
    for (int line = 0; line < QuickTestLines && !file.atEnd(); ++line) {
        const QByteArray text = file.readLine(MaxQuickTestLineLength + 1);
        if (text.toLower().contains(tag)) {
            return true;
        }
        if (!text.endsWith('\n') && !file.atEnd()) {
            // A line this long is no header of a statement file.
            return false;
        }
    }
    return false;
}

QDate CorvaniStatement::statementEndDate() const
{
    if (endDate.isValid()) {
        return endDate;
    }
    QDate latest;
    for (const Transaction &t : transactions) {
        if (t.datePosted.isValid() && (!latest.isValid() || t.datePosted > latest)) {
            latest = t.datePosted;
        }
    }
    return latest;
}
