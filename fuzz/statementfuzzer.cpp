/*
    The statement file as banks and importers write it. The input is the
    file. Read, written and read again, a statement must come back equal
    (the file carries the investment fields only for investment
    statements); and the file reader must give what the element reader
    gives for each child of the root, on every document that parses. A
    document can decode to a text that XML cannot carry (a lone surrogate
    from UTF-7): the write must refuse exactly such a statement and leave
    the file it would have replaced as it was.
*/

#include "corvanistatement.h"

#include "fuzzcheck.h"
#include "xmltext.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdint>

namespace
{
QTemporaryDir *s_dir = nullptr;

QString path(const char *name)
{
    return s_dir->filePath(QLatin1String(name));
}

QString text(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) + QLatin1Char('/') + QString::number(d.toJulianDay()) : QStringLiteral("-");
}

// Every field, so that two statements compare as texts and a difference
// shows.
QString dump(const CorvaniStatement &s)
{
    QString out;
    QTextStream o(&out);
    o << "account " << s.accountName << '|' << s.accountNumber << '|' << s.routingNumber << '|' << s.accountId << '|' << s.currency << '|' << text(s.beginDate)
      << '|' << text(s.endDate) << '|' << s.closingBalance.toString() << '|' << int(s.type) << '|' << s.skipCategoryMatching << '\n';
    for (const CorvaniStatement::Transaction &t : s.transactions) {
        o << "transaction " << text(t.datePosted) << '|' << t.payee << '|' << t.memo << '|' << t.number << '|' << t.bankID << '|' << t.amount.toString() << '|'
          << t.reconcile << '|' << int(t.action) << '|' << t.shares.toString() << '|' << t.fees.toString() << '|' << t.price.toString() << '|'
          << t.interestCategory << '|' << t.brokerageAccount << '|' << t.securitySymbol << '|' << t.securityName << '\n';
        for (const CorvaniStatement::Split &split : t.splits) {
            o << " split " << split.categoryName << '|' << split.memo << '|' << split.accountId << '|' << split.reconcile << '|' << split.amount.toString()
              << '\n';
        }
    }
    for (const CorvaniStatement::Price &p : s.prices) {
        o << "price " << text(p.date) << '|' << p.sourceName << '|' << p.security << '|' << p.currency << '|' << p.amount.toString() << '\n';
    }
    for (const CorvaniStatement::Security &security : s.securities) {
        o << "security " << security.name << '|' << security.symbol << '|' << security.id << '\n';
    }
    o.flush();
    return out;
}

// What survives a write: the investment fields only in an investment
// statement.
CorvaniStatement written(CorvaniStatement s)
{
    if (s.type != eCorvani::Statement::Type::Investment) {
        for (CorvaniStatement::Transaction &t : s.transactions) {
            t.shares = CorvaniMoney();
            t.securityName.clear();
            t.brokerageAccount.clear();
        }
    }
    return s;
}

bool writeFile(const QString &name, const uint8_t *data, size_t size)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::setUp();
    s_dir = new QTemporaryDir;
    if (!s_dir->isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = path("input.xml");
    if (!writeFile(input, data, size)) {
        std::abort();
    }
    CorvaniStatement::isStatementFile(input);

    CorvaniStatement first;
    const bool read = CorvaniStatement::readXMLFile(first, input);

    // The element reader on a document of the same bytes.
    QDomDocument document;
    QXmlStreamReader reader(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    if (document.setContent(&reader, false)) {
        CorvaniStatement byElement;
        bool children = false;
        for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            byElement.read(child);
            children = true;
        }
        FUZZ_CHECK(read == children, QStringLiteral("file reader %1, element reader %2").arg(read).arg(children));
        FUZZ_CHECK(dump(first) == dump(byElement), QStringLiteral("file reader:\n%1element reader:\n%2").arg(dump(first), dump(byElement)));
    }
    if (!read) {
        FUZZ_CHECK(dump(first) == dump(CorvaniStatement()), QStringLiteral("changed by a failed read:\n") + dump(first));
        return 0;
    }

    const QString output = path("output.xml");
    static const char kept[] = "the file a refused write keeps";
    if (!writeFile(output, reinterpret_cast<const uint8_t *>(kept), sizeof kept)) {
        std::abort();
    }
    const QString expected = dump(written(first));
    const bool saved = CorvaniStatement::writeXMLFile(first, output);
    FUZZ_CHECK(saved == Fuzz::isXmlText(expected), dump(first));
    if (!saved) {
        QFile file(output);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == QByteArray(kept, sizeof kept), QStringLiteral("a refused write changed the file"));
        return 0;
    }
    FUZZ_CHECK(CorvaniStatement::isStatementFile(output), dump(first));
    CorvaniStatement second;
    FUZZ_CHECK(CorvaniStatement::readXMLFile(second, output), dump(first));
    FUZZ_CHECK(dump(second) == expected, QStringLiteral("read first:\n%1read again:\n%2").arg(expected, dump(second)));
    return 0;
}
