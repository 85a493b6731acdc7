#include "corvanistatement.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <iterator>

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

QDate dateAttribute(const QDomElement &element, Attribute a)
{
    return QDate::fromString(element.attribute(attr(a)), Qt::ISODate);
}

CorvaniMoney moneyAttribute(const QDomElement &element, Attribute a)
{
    return CorvaniMoney(element.attribute(attr(a)));
}

int intAttribute(const QDomElement &element, Attribute a)
{
    // A text that is no number reads as 0.
    return element.attribute(attr(a)).toInt();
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
    }
    void attribute(Attribute a, const QString &value)
    {
        m_writer.writeAttribute(attr(a), value);
    }
    void end()
    {
        m_writer.writeEndElement();
    }

private:
    QXmlStreamWriter &m_writer;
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

CorvaniStatement::Split readSplit(const QDomElement &element)
{
    CorvaniStatement::Split split;
    split.accountId = element.attribute(attr(AccountIdAttr));
    split.amount = moneyAttribute(element, AmountAttr);
    split.reconcile = intAttribute(element, ReconcileAttr);
    split.categoryName = element.attribute(attr(CategoryNameAttr));
    split.memo = element.attribute(attr(MemoAttr));
    return split;
}

CorvaniStatement::Transaction readTransaction(const QDomElement &element, bool investment)
{
    CorvaniStatement::Transaction t;
    t.datePosted = dateAttribute(element, DatePostedAttr);
    t.amount = moneyAttribute(element, AmountAttr);
    t.memo = element.attribute(attr(MemoAttr));
    t.number = element.attribute(attr(NumberAttr));
    t.payee = element.attribute(attr(PayeeAttr));
    t.bankID = element.attribute(attr(BankIdAttr));
    t.reconcile = intAttribute(element, ReconcileAttr);
    const int action = valueOf(s_actionTexts, element.attribute(attr(ActionAttr), s_actionTexts[int(eCorvani::Statement::TransactionAction::Buy)]));
    if (action >= 0) {
        t.action = static_cast<eCorvani::Statement::TransactionAction>(action);
    }
    if (investment) {
        t.shares = moneyAttribute(element, SharesAttr);
        t.securityName = element.attribute(attr(SecurityAttr));
        t.brokerageAccount = element.attribute(attr(BrokerageAccountAttr));
    }
    // Comments, processing instructions and stray text between the elements
    // are skipped, never taken as the end of the list.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == elem(SplitElement)) {
            t.splits.append(readSplit(child));
        }
    }
    return t;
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
    if (element.tagName() != elem(StatementElement)) {
        return false;
    }

    accountName = element.attribute(attr(AccountNameAttr));
    accountNumber = element.attribute(attr(AccountNumberAttr));
    routingNumber = element.attribute(attr(RoutingNumberAttr));
    currency = element.attribute(attr(CurrencyAttr));
    beginDate = dateAttribute(element, BeginDateAttr);
    endDate = dateAttribute(element, EndDateAttr);
    closingBalance = moneyAttribute(element, ClosingBalanceAttr);
    accountId = element.attribute(attr(AccountIdAttr));
    skipCategoryMatching = intAttribute(element, SkipCategoryMatchingAttr) != 0;

    const int typeValue = valueOf(s_typeTexts, element.attribute(attr(TypeAttr), s_typeTexts[int(eCorvani::Statement::Type::Checkings)]));
    if (typeValue >= 0) {
        type = static_cast<eCorvani::Statement::Type>(typeValue);
    }
    const bool investment = type == eCorvani::Statement::Type::Investment;

    // Comments and other non-element nodes between the entries are skipped;
    // stopping at them would drop every later entry unnoticed.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == elem(TransactionElement)) {
            transactions.append(readTransaction(child, investment));
        } else if (tag == elem(PriceElement)) {
            Price price;
            price.date = dateAttribute(child, DatePostedAttr);
            price.security = child.attribute(attr(SecurityAttr));
            price.amount = moneyAttribute(child, AmountAttr);
            prices.append(price);
        } else if (tag == elem(SecurityElement)) {
            Security security;
            security.name = child.attribute(attr(NameAttr));
            security.symbol = child.attribute(attr(SymbolAttr));
            security.id = child.attribute(attr(IdAttr));
            securities.append(security);
        }
    }
    return true;
}

bool CorvaniStatement::writeXMLFile(const CorvaniStatement &statement, const QString &fileName)
{
    QString name = fileName;
    if (name.isEmpty()) {
        name = QStringLiteral("statement-%1%2.xml").arg(s_fileCounter < 10 ? QStringLiteral("0") : QString()).arg(s_fileCounter);
        ++s_fileCounter;
    }

    // Written beside the target and renamed over it only when complete, so a
    // failure never leaves a truncated file where a good one was.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("Could not open statement file %s for writing: %s", qUtf8Printable(name), qUtf8Printable(file.errorString()));
        return false;
    }
    // The declaration names the encoding in lower case, as it always has;
    // the writer starts the root element on a line of its own.
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE ZORVEK-STATEMENT>");
    QXmlStreamWriter writer(&file);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartElement(elem(RootElement));
    StreamSink sink(writer);
    writeStatement(statement, sink);
    writer.writeEndElement();
    file.write("\n");
    if (writer.hasError() || !file.commit()) {
        qWarning("Could not write statement file %s: %s", qUtf8Printable(name), qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

bool CorvaniStatement::readXMLFile(CorvaniStatement &statement, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The stream reader never fetches external entities.
    QXmlStreamReader reader(&file);
    QDomDocument document;
    if (!document.setContent(&reader, false)) {
        return false;
    }

    bool visited = false;
    const QDomElement root = document.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        statement.read(child);
        visited = true;
    }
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
