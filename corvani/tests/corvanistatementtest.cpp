// Statements: the record's defaults, the "STATEMENT" element both ways, the
// statement file (round trip, file names, failures that must not go unseen)
// and the quick test for statement files.

#include "corvanistatement.h"

#include "logcatcher.h"
#include "timebound.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

using Type = eCorvani::Statement::Type;
using Action = eCorvani::Statement::TransactionAction;
// Sends statements out through write() and writeXMLFile(), brings them in through read() and
// readXMLFile(), and compares the fields, the bytes on disk and the logged warnings with what is
// expected. One filled record, sample(), feeds most of the writing tests, while the reading tests
// parse XML given inline or placed in a shared temporary folder first. Tests that list a folder,
// change its mode or limit file sizes work in a folder of their own. Slots run in the order they
// are declared, which matters for the names the writer makes up from a counter. Type and Action
// are registered as metatypes because data rows carry them as columns.
Q_DECLARE_METATYPE(Type)
Q_DECLARE_METATYPE(Action)

class CorvaniStatementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs first: the file counter counts from the start of the process.
    void madeUpFileNames();
    void defaults();
    void nameTables_data();
    void nameTables();
    void writtenAttributes();
    void investmentFieldsOnlyForInvestments_data();
    void investmentFieldsOnlyForInvestments();
    void fileRoundTrip();
    void fileMatchesElement();
    void readDefaults_data();
    void readDefaults();
    void readOtherTag();
    void readAccumulates();
    void readSkipsComments_data();
    void readSkipsComments();
    void readFileFailures_data();
    void readFileFailures();
    void entitiesAreNotFetched();
    void writeIntoReadOnlyFolder();
    void failedWriteKeepsGoodFile();
    void unwritableTextIsNamed_data();
    void unwritableTextIsNamed();
    void deepNestingReadsInLinearTime();
    void fileReadsAsElement_data();
    void fileReadsAsElement();
    void isStatementFile_data();
    void isStatementFile();
    void statementEndDate_data();
    void statementEndDate();

private:
    // Only builds the name and creates nothing. Tests share the folder, so two tests that use the
    // same file name overwrite each other's file.
    QString path(const QString &name) const
    {
        return m_dir.filePath(name);
    }
    QString writeText(const QString &name, const QByteArray &content) const;
    // Lives as long as the test object and is deleted with its contents afterwards.
    QTemporaryDir m_dir;
};

namespace
{
// Derives the texts and numbers from the payee and the cents, so that mixed-up entries show in a
// comparison. The three investment fields are filled whatever the statement's type is, and splits
// are left to the caller. With 1050 cents the number is "1050", the amount 1050/100 and the shares
// 1050/7.
CorvaniStatement::Transaction transaction(const QDate &date, const QString &payee, int cents)
{
    CorvaniStatement::Transaction t;
    t.datePosted = date;
    t.payee = payee;
    t.memo = QStringLiteral("memo of ") + payee;
    t.number = QString::number(cents);
    t.bankID = QStringLiteral("B-") + payee;
    t.amount = CorvaniMoney(cents, 100);
    t.reconcile = 1;
    t.action = Action::Sell;
    // Sevenths rarely have a finite decimal form: 1050/7 is 150, but -2000/7 and 3/7 come back
    // equal only if the file keeps the fraction itself.
    t.shares = CorvaniMoney(cents, 7);
    t.securityName = QStringLiteral("Acme");
    t.brokerageAccount = QStringLiteral("A000002");
    return t;
}

// writtenAttributes() relies on the make-up of this record: children 0 to 2 are transactions, 3
// and 4 prices, 5 the security. Adding or reordering entries means adapting the indices and counts
// there.
CorvaniStatement sample()
{
    CorvaniStatement s;
    s.accountName = QStringLiteral("Depot");
    s.accountNumber = QStringLiteral("1234567");
    s.routingNumber = QStringLiteral("10020030");
    s.accountId = QStringLiteral("A000001");
    s.currency = QStringLiteral("EUR");
    s.beginDate = QDate(2020, 1, 1);
    s.endDate = QDate(2020, 3, 31);
    s.closingBalance = CorvaniMoney(-123456, 100);
    // Shares, security and brokerage account are written only for this type; with another one the
    // round trip would lose them.
    s.type = Type::Investment;
    // The opposite of the default, so that a flag lost on the way shows up.
    s.skipCategoryMatching = true;

    s.transactions.append(transaction(QDate(2020, 1, 5), QStringLiteral("Alpha"), 1050));
    // Markup characters and double quotes have to be escaped inside an attribute value, or the
    // file would not parse.
    CorvaniStatement::Transaction second = transaction(QDate(2020, 2, 7), QStringLiteral("Beta <&> \"Gamma\""), -2000);
    second.action = Action::ReinvestDividend;
    // The order is category, memo, account, reconcile state and amount.
    second.splits.append({QStringLiteral("Expense:Food"), QStringLiteral("lunch"), QStringLiteral("A000010"), 2, CorvaniMoney(1500, 100)});
    // The null category is written as an empty attribute. It still compares equal after reading,
    // because QString's comparison treats null and empty alike.
    second.splits.append({QString(), QStringLiteral("rest"), QStringLiteral("A000011"), 0, CorvaniMoney(500, 100)});
    s.transactions.append(second);
    CorvaniStatement::Transaction third = transaction(QDate(2020, 3, 1), QStringLiteral("Ünïcødé €"), 3);
    third.action = Action::None;
    // An XML parser turns a raw line break, tab or carriage return in an attribute into a space.
    // This memo survives only if the writer puts them out as character references. The trailing
    // space must be kept as well.
    third.memo = QStringLiteral("line one\nline two\ttab \"quoted\" 'single' <>& \r end ");
    s.transactions.append(third);

    s.prices.append({QDate(2020, 1, 31), QString(), QStringLiteral("Acme"), QString(), CorvaniMoney(4211, 100)});
    // 7/3 has no finite decimal form, so a price that went through a decimal number would not
    // compare equal.
    s.prices.append({QDate(2020, 2, 29), QString(), QStringLiteral("Widget"), QString(), CorvaniMoney(7, 3)});
    s.securities.append({QStringLiteral("Acme Inc."), QStringLiteral("ACME"), QStringLiteral("E000001")});
    return s;
}

// The caller supplies the document so that the tree outlives this call while the returned element
// is in use.
QDomElement statementElement(QDomDocument &document, const QString &xml)
{
    QString error;
    if (!document.setContent(xml, &error)) {
        // Aborts the whole run, since XML that does not parse is a mistake in the test and must
        // not pass for a refusal by read().
        qFatal("Test XML does not parse: %s", qPrintable(error));
    }
    return document.documentElement();
}

// A failing QCOMPARE returns from this helper only, not from the test that called it. Callers in a
// loop therefore ask QTest::currentTestFailed() after each call. Fees, price, interest category
// and security symbol are left out because the file does not carry them.
void compareTransaction(const CorvaniStatement::Transaction &actual, const CorvaniStatement::Transaction &expected)
{
    QCOMPARE(actual.datePosted, expected.datePosted);
    QCOMPARE(actual.payee, expected.payee);
    QCOMPARE(actual.memo, expected.memo);
    QCOMPARE(actual.number, expected.number);
    QCOMPARE(actual.bankID, expected.bankID);
    QCOMPARE(actual.amount, expected.amount);
    QCOMPARE(actual.reconcile, expected.reconcile);
    QCOMPARE(actual.action, expected.action);
    QCOMPARE(actual.shares, expected.shares);
    QCOMPARE(actual.securityName, expected.securityName);
    QCOMPARE(actual.brokerageAccount, expected.brokerageAccount);
    // Has to come before the loop: unequal sizes return here, so the index is valid in both lists.
    QCOMPARE(actual.splits.size(), expected.splits.size());
    for (int i = 0; i < actual.splits.size(); ++i) {
        QCOMPARE(actual.splits[i].categoryName, expected.splits[i].categoryName);
        QCOMPARE(actual.splits[i].memo, expected.splits[i].memo);
        QCOMPARE(actual.splits[i].accountId, expected.splits[i].accountId);
        QCOMPARE(actual.splits[i].reconcile, expected.splits[i].reconcile);
        QCOMPARE(actual.splits[i].amount, expected.splits[i].amount);
    }
}

// Gives an empty array for a file that cannot be opened, just as for an empty one.
QByteArray fileContent(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

// Root passes every permission check; while this lives the file system sees
// the process as "nobody", so that a folder's mode counts.
class UnprivilegedFiles
{
public:
    // When the file system user changes from root to another, Linux also drops the capabilities
    // that override file permissions. The effective user stays root, which is what allows the
    // destructor to switch back.
    UnprivilegedFiles()
        : m_active(geteuid() == 0)
    {
        if (m_active) {
            setfsuid(65534);
        }
    }
    ~UnprivilegedFiles()
    {
        if (m_active) {
            // The file system user follows the effective user, which was 0 when the switch was
            // made, so 0 is the value to return to.
            setfsuid(0);
        }
    }
    // A copy would switch back to root in its destructor while the first object is still meant to
    // be in force.
    UnprivilegedFiles(const UnprivilegedFiles &) = delete;
    UnprivilegedFiles &operator=(const UnprivilegedFiles &) = delete;

private:
    bool m_active;
};
}

QString CorvaniStatementTest::writeText(const QString &name, const QByteArray &content) const
{
    QFile file(path(name));
    // A short write counts as a failure too. QVERIFY cannot be used here because it returns
    // without a value, so the run is aborted instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("Cannot write test file %s", qPrintable(name));
    }
    // The file is closed, and its buffer written out, when the local QFile goes out of scope on
    // return.
    return file.fileName();
}

void CorvaniStatementTest::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which could not place their files
    // anywhere.
    QVERIFY(m_dir.isValid());
}

// With an empty file name the writer picks a name itself, relative to the current folder. The test
// moves into an empty folder so that the listing holds nothing but those files.
void CorvaniStatementTest::madeUpFileNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    CorvaniStatement statement;
    statement.accountName = QStringLiteral("counted");
    // Ten writes take the counter from one digit to two: the number is padded to two places, so 9
    // gives "statement-09.xml" and 10 gives "statement-10.xml".
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(CorvaniStatement::writeXMLFile(statement, QString()));
    }
    // Done before the comparisons, since a failing one returns at once and would leave the process
    // in a folder that is about to be deleted.
    QDir::setCurrent(previous);

    QStringList expected;
    for (int i = 1; i <= 9; ++i) {
        expected << QStringLiteral("statement-0%1.xml").arg(i);
    }
    expected << QStringLiteral("statement-10.xml");
    // Thanks to the padding, sorting by name gives the numeric order, with 10 after 09.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);

    CorvaniStatement read;
    QVERIFY(CorvaniStatement::readXMLFile(read, dir.filePath(QStringLiteral("statement-03.xml"))));
    QCOMPARE(read.accountName, QStringLiteral("counted"));
}

void CorvaniStatementTest::defaults()
{
    const CorvaniStatement s;
    QVERIFY(s.accountName.isNull());
    QVERIFY(s.accountNumber.isNull());
    QVERIFY(s.routingNumber.isNull());
    QVERIFY(s.accountId.isNull());
    QVERIFY(s.currency.isNull());
    QVERIFY(!s.beginDate.isValid());
    QVERIFY(!s.endDate.isValid());
    // A balance that was never set is marked as still to be calculated, which is not the same as
    // zero. Reading an element without the attribute gives zero instead, as readDefaults() checks.
    QVERIFY(s.closingBalance.isAutoCalc());
    QCOMPARE(s.type, Type::None);
    QVERIFY(s.transactions.isEmpty());
    QVERIFY(s.prices.isEmpty());
    QVERIFY(s.securities.isEmpty());
    QVERIFY(!s.skipCategoryMatching);

    const CorvaniStatement::Transaction t;
    QVERIFY(!t.datePosted.isValid());
    QVERIFY(t.payee.isNull() && t.memo.isNull() && t.number.isNull() && t.bankID.isNull());
    QVERIFY(t.amount.isZero() && t.shares.isZero() && t.fees.isZero() && t.price.isZero());
    QCOMPARE(t.reconcile, 0);
    QCOMPARE(t.action, Action::None);
    QVERIFY(t.splits.isEmpty());

    const CorvaniStatement::Split split;
    QCOMPARE(split.reconcile, 0);
    QVERIFY(split.amount.isZero());
    const CorvaniStatement::Price price;
    QVERIFY(!price.date.isValid());
    QVERIFY(price.amount.isZero());

    // Assigning a default statement empties one.
    CorvaniStatement filled = sample();
    filled = CorvaniStatement();
    QVERIFY(filled.transactions.isEmpty());
    QVERIFY(filled.accountName.isNull());
    QVERIFY(filled.closingBalance.isAutoCalc());
}

// The first column picks the table. Element numbers run from 0 to 5 and attribute numbers from 0
// to 25, and a number outside gives a null string.
void CorvaniStatementTest::nameTables_data()
{
    QTest::addColumn<bool>("element");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    QTest::newRow("root") << true << 0 << QStringLiteral("ZORVEK-STATEMENT");
    QTest::newRow("statement") << true << 1 << QStringLiteral("STATEMENT");
    QTest::newRow("security element") << true << 5 << QStringLiteral("SECURITY");
    QTest::newRow("element past the end") << true << 6 << QString();
    QTest::newRow("negative element") << true << -1 << QString();
    QTest::newRow("name") << false << 0 << QStringLiteral("name");
    QTest::newRow("version") << false << 3 << QStringLiteral("version");
    QTest::newRow("skipCategoryMatching") << false << 13 << QStringLiteral("skipCategoryMatching");
    QTest::newRow("brokerageaccount") << false << 24 << QStringLiteral("brokerageaccount");
    // Numbers 3 and 25 share one text, so a split's category is stored in an attribute called
    // "version". Giving 25 a text of its own would change the file format.
    QTest::newRow("category, stored as version") << false << 25 << QStringLiteral("version");
    QTest::newRow("attribute past the end") << false << 26 << QString();
}

void CorvaniStatementTest::nameTables()
{
    QFETCH(bool, element);
    QFETCH(int, number);
    QFETCH(QString, name);
    const QString actual = element ? CorvaniStatement::elementName(number) : CorvaniStatement::attributeName(number);
    QCOMPARE(actual, name);
    // QCOMPARE takes a null and an empty string as equal, so the null result for a number out of
    // range needs a check of its own.
    QCOMPARE(actual.isNull(), name.isNull());
}

// Pins the names and value formats of the element, which the round trip alone would not notice if
// reader and writer changed together. The record is altered first to bring in an invalid date, a
// false flag and an action outside the table.
void CorvaniStatementTest::writtenAttributes()
{
    CorvaniStatement s = sample();
    s.beginDate = QDate();
    s.closingBalance = CorvaniMoney(5, 1);
    s.skipCategoryMatching = false;
    // No action has this number. It must give an empty attribute, not a missing one.
    s.transactions[0].action = static_cast<Action>(42);

    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("PARENT"));
    document.appendChild(parent);
    // write() appends its STATEMENT to the element it is given; the document serves to create the
    // nodes.
    s.write(parent, &document);

    const QDomElement e = parent.firstChildElement();
    QCOMPARE(e.tagName(), QStringLiteral("STATEMENT"));
    QCOMPARE(e.attribute(QStringLiteral("version")), QStringLiteral("1.1"));
    QCOMPARE(e.attribute(QStringLiteral("accountname")), QStringLiteral("Depot"));
    QCOMPARE(e.attribute(QStringLiteral("accountnumber")), QStringLiteral("1234567"));
    QCOMPARE(e.attribute(QStringLiteral("routingnumber")), QStringLiteral("10020030"));
    QCOMPARE(e.attribute(QStringLiteral("currency")), QStringLiteral("EUR"));
    // attribute() returns an empty text for a missing attribute too, so presence is checked
    // separately from the value.
    QVERIFY(e.hasAttribute(QStringLiteral("begindate")));
    QCOMPARE(e.attribute(QStringLiteral("begindate")), QString());
    QCOMPARE(e.attribute(QStringLiteral("enddate")), QStringLiteral("2020-03-31"));
    QCOMPARE(e.attribute(QStringLiteral("closingbalance")), QStringLiteral("5/1"));
    QCOMPARE(e.attribute(QStringLiteral("type")), QStringLiteral("investment"));
    QCOMPARE(e.attribute(QStringLiteral("accountid")), QStringLiteral("A000001"));
    QCOMPARE(e.attribute(QStringLiteral("skipCategoryMatching")), QStringLiteral("0"));
    // Ten texts and the begin date make eleven. The count catches an attribute added without a
    // check above.
    QCOMPARE(e.attributes().count(), 11);

    const QDomNodeList children = e.childNodes();
    QCOMPARE(children.count(), 6);
    QStringList tags;
    for (int i = 0; i < children.count(); ++i) {
        tags << children.at(i).toElement().tagName();
    }
    QCOMPARE(tags,
             QStringList({QStringLiteral("TRANSACTION"),
                          QStringLiteral("TRANSACTION"),
                          QStringLiteral("TRANSACTION"),
                          QStringLiteral("PRICE"),
                          QStringLiteral("PRICE"),
                          QStringLiteral("SECURITY")}));

    const QDomElement first = children.at(0).toElement();
    QCOMPARE(first.attribute(QStringLiteral("dateposted")), QStringLiteral("2020-01-05"));
    // Amounts are written as reduced fractions: 1050/100 divided by 50 gives 21/2.
    QCOMPARE(first.attribute(QStringLiteral("amount")), QStringLiteral("21/2"));
    QCOMPARE(first.attribute(QStringLiteral("reconcile")), QStringLiteral("1"));
    QVERIFY(first.hasAttribute(QStringLiteral("action")));
    QCOMPARE(first.attribute(QStringLiteral("action")), QString());
    // Eight attributes that do not depend on the statement's type, plus shares, security and
    // brokerage account, since this is an investment statement.
    QCOMPARE(first.attributes().count(), 11);

    const QDomElement second = children.at(1).toElement();
    QCOMPARE(second.attribute(QStringLiteral("action")), QStringLiteral("reinvestdividend"));
    QCOMPARE(second.attribute(QStringLiteral("payee")), QStringLiteral("Beta <&> \"Gamma\""));
    const QDomElement split = second.firstChildElement();
    QCOMPARE(split.tagName(), QStringLiteral("SPLIT"));
    QCOMPARE(split.attribute(QStringLiteral("accountid")), QStringLiteral("A000010"));
    // 1500/100 reduced to lowest terms.
    QCOMPARE(split.attribute(QStringLiteral("amount")), QStringLiteral("15/1"));
    QCOMPARE(split.attribute(QStringLiteral("reconcile")), QStringLiteral("2"));
    QCOMPARE(split.attribute(QStringLiteral("version")), QStringLiteral("Expense:Food"));
    QCOMPARE(split.attribute(QStringLiteral("memo")), QStringLiteral("lunch"));
    // Exactly five, so the category is not written a second time under another name.
    QCOMPARE(split.attributes().count(), 5);

    const QDomElement price = children.at(4).toElement();
    QCOMPARE(price.attribute(QStringLiteral("dateposted")), QStringLiteral("2020-02-29"));
    QCOMPARE(price.attribute(QStringLiteral("security")), QStringLiteral("Widget"));
    QCOMPARE(price.attribute(QStringLiteral("amount")), QStringLiteral("7/3"));
    // Date, security and amount only: a price's source name and currency do not go into the file.
    QCOMPARE(price.attributes().count(), 3);

    const QDomElement security = children.at(5).toElement();
    QCOMPARE(security.attribute(QStringLiteral("name")), QStringLiteral("Acme Inc."));
    QCOMPARE(security.attribute(QStringLiteral("symbol")), QStringLiteral("ACME"));
    QCOMPARE(security.attribute(QStringLiteral("id")), QStringLiteral("E000001"));

    // A type outside the table is written as an empty text.
    s.type = static_cast<Type>(17);
    // A fresh parent, so that its first child is the statement just written. It stays outside the
    // tree, as a document takes only one root element.
    QDomElement other = document.createElement(QStringLiteral("OTHER"));
    s.write(other, &document);
    QVERIFY(other.firstChildElement().hasAttribute(QStringLiteral("type")));
    QCOMPARE(other.firstChildElement().attribute(QStringLiteral("type")), QString());
}

void CorvaniStatementTest::investmentFieldsOnlyForInvestments_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<bool>("written");
    QTest::newRow("checkings") << Type::Checkings << false;
    QTest::newRow("credit card") << Type::CreditCard << false;
    QTest::newRow("investment") << Type::Investment << true;
}

void CorvaniStatementTest::investmentFieldsOnlyForInvestments()
{
    QFETCH(Type, type);
    QFETCH(bool, written);

    CorvaniStatement s;
    s.type = type;
    // The helper fills the three investment fields for each type, so their absence can only come
    // from the type.
    s.transactions.append(transaction(QDate(2021, 6, 1), QStringLiteral("P"), 100));
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("P"));
    s.write(parent, &document);
    // The first step down reaches STATEMENT, the second its only TRANSACTION.
    const QDomElement t = parent.firstChildElement().firstChildElement();
    QCOMPARE(t.hasAttribute(QStringLiteral("shares")), written);
    QCOMPARE(t.hasAttribute(QStringLiteral("security")), written);
    QCOMPARE(t.hasAttribute(QStringLiteral("brokerageaccount")), written);
    if (written) {
        // 100 and 7 have no common factor, so the fraction appears unreduced.
        QCOMPARE(t.attribute(QStringLiteral("shares")), QStringLiteral("100/7"));
        QCOMPARE(t.attribute(QStringLiteral("security")), QStringLiteral("Acme"));
        QCOMPARE(t.attribute(QStringLiteral("brokerageaccount")), QStringLiteral("A000002"));
    }
}

void CorvaniStatementTest::fileRoundTrip()
{
    CorvaniStatement original = sample();
    // Fields the file does not carry.
    original.transactions[0].fees = CorvaniMoney(3, 1);
    // These six fields get values only to show that they come back zero or empty; a field that is
    // added to the file format belongs in compareTransaction() instead.
    original.transactions[0].price = CorvaniMoney(17, 2);
    original.transactions[0].interestCategory = QStringLiteral("Income:Interest");
    original.transactions[0].securitySymbol = QStringLiteral("ACME");
    original.prices[0].sourceName = QStringLiteral("Importer");
    original.prices[0].currency = QStringLiteral("EUR");

    const QString name = path(QStringLiteral("roundtrip.xml"));
    QVERIFY(CorvaniStatement::writeXMLFile(original, name));
    // The writer's own output has to pass the quick test, which searches the first lines for the
    // root tag without attributes.
    QVERIFY(CorvaniStatement::isStatementFile(name));

    CorvaniStatement read;
    QVERIFY(CorvaniStatement::readXMLFile(read, name));
    QCOMPARE(read.accountName, original.accountName);
    QCOMPARE(read.accountNumber, original.accountNumber);
    QCOMPARE(read.routingNumber, original.routingNumber);
    QCOMPARE(read.accountId, original.accountId);
    QCOMPARE(read.currency, original.currency);
    QCOMPARE(read.beginDate, original.beginDate);
    QCOMPARE(read.endDate, original.endDate);
    QCOMPARE(read.closingBalance, original.closingBalance);
    QCOMPARE(read.type, original.type);
    // Compared with a literal true because false, the default, would also result from an attribute
    // that was never read.
    QCOMPARE(read.skipCategoryMatching, true);

    QCOMPARE(read.transactions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        compareTransaction(read.transactions[i], original.transactions[i]);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(read.transactions[i].fees.isZero());
        QVERIFY(read.transactions[i].price.isZero());
        QVERIFY(read.transactions[i].interestCategory.isEmpty());
        QVERIFY(read.transactions[i].securitySymbol.isEmpty());
    }
    // A split written without a category reads back as none.
    QVERIFY(read.transactions[1].splits[1].categoryName.isEmpty());

    QCOMPARE(read.prices.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(read.prices[i].date, original.prices[i].date);
        QCOMPARE(read.prices[i].security, original.prices[i].security);
        QCOMPARE(read.prices[i].amount, original.prices[i].amount);
        QVERIFY(read.prices[i].sourceName.isEmpty());
        QVERIFY(read.prices[i].currency.isEmpty());
    }
    QCOMPARE(read.securities.size(), 1);
    QCOMPARE(read.securities[0].name, QStringLiteral("Acme Inc."));
    QCOMPARE(read.securities[0].symbol, QStringLiteral("ACME"));
    QCOMPARE(read.securities[0].id, QStringLiteral("E000001"));

    // The marker of a balance still to be calculated survives the file, and
    // the file starts as a statement file should.
    CorvaniStatement empty;
    // Replaces the file of the round trip above under the same name.
    QVERIFY(CorvaniStatement::writeXMLFile(empty, name));
    const QByteArray text = fileContent(name);
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE ZORVEK-STATEMENT>\n<ZORVEK-STATEMENT>\n <STATEMENT "));
    CorvaniStatement marker;
    // A new statement already has the marker, so a real amount is put in first. Only reading the
    // file can bring the marker back.
    marker.closingBalance = CorvaniMoney(1, 1);
    QVERIFY(CorvaniStatement::readXMLFile(marker, name));
    QVERIFY(marker.closingBalance.isAutoCalc());
    QCOMPARE(marker.type, Type::None);
}

namespace
{
// Compares two trees depth first. Attributes are looked up by name because their order means
// nothing in XML; equal counts and each expected name present make the sets the same. Text and
// comments between elements are passed over.
void compareElements(const QDomElement &actual, const QDomElement &expected)
{
    QCOMPARE(actual.tagName(), expected.tagName());
    const QDomNamedNodeMap attributes = expected.attributes();
    QCOMPARE(actual.attributes().count(), attributes.count());
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        // Without this a missing attribute would pass for an empty one in the comparison that
        // follows.
        QVERIFY2(actual.hasAttribute(a.name()), qPrintable(a.name()));
        QCOMPARE(actual.attribute(a.name()), a.value());
    }
    QDomElement a = actual.firstChildElement();
    QDomElement e = expected.firstChildElement();
    // Walks both lists of children in step and stops at the end of the shorter one.
    for (; !a.isNull() && !e.isNull(); a = a.nextSiblingElement(), e = e.nextSiblingElement()) {
        compareElements(a, e);
        // A failure deeper down returns only one level, so each level has to stop by itself.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    // Both lists must have ended together; if one still has an element, the number of children
    // differs.
    QCOMPARE(a.isNull(), e.isNull());
}
}

void CorvaniStatementTest::fileMatchesElement()
{
    // The file carries exactly what write() puts into a document.
    const CorvaniStatement s = sample();
    QDomDocument expected;
    QDomElement root = expected.createElement(QStringLiteral("ZORVEK-STATEMENT"));
    expected.appendChild(root);
    s.write(root, &expected);

    const QString name = path(QStringLiteral("same.xml"));
    QVERIFY(CorvaniStatement::writeXMLFile(s, name));
    QDomDocument actual;
    QVERIFY(actual.setContent(fileContent(name)));
    QCOMPARE(actual.doctype().name(), QStringLiteral("ZORVEK-STATEMENT"));
    // The last statement of the test, so a failure inside the helper needs no check after it.
    compareElements(actual.documentElement(), root);
}

// Each row gives the type held before reading and the results expected after it. A missing
// attribute and an unknown value are different cases: a missing type becomes Checkings and a
// missing action Buy, while an unknown type leaves the earlier one and an unknown action gives
// None.
void CorvaniStatementTest::readDefaults_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<Type>("typeBefore");
    QTest::addColumn<Type>("type");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("reconcile");
    QTest::addColumn<QString>("security");

    const Type s = Type::Savings;
    QTest::newRow("no attributes") << QStringLiteral("<STATEMENT><TRANSACTION/></STATEMENT>") << s << Type::Checkings << false << Action::Buy << 0 << QString();
    // "bank" is no known type, so Savings stays from before; "transfer" is no known action and
    // gives None, not the Buy of a missing one.
    QTest::newRow("type not in the table") << QStringLiteral("<STATEMENT type=\"bank\"><TRANSACTION action=\"transfer\"/></STATEMENT>") << s << s << false
                                           << Action::None << 0 << QString();
    QTest::newRow("type none") << QStringLiteral("<STATEMENT type=\"none\"><TRANSACTION action=\"none\"/></STATEMENT>") << s << Type::None << false
                               << Action::None << 0 << QString();
    QTest::newRow("skip 1") << QStringLiteral(
        "<STATEMENT type=\"creditcard\" skipCategoryMatching=\"1\"><TRANSACTION action=\"fees\" reconcile=\"2\"/></STATEMENT>")
                            << s << Type::CreditCard << true << Action::Fees << 2 << QString();
    // A reconcile state that is not a number reads as 0.
    QTest::newRow("skip 0") << QStringLiteral("<STATEMENT skipCategoryMatching=\"0\"><TRANSACTION action=\"stocksplit\" reconcile=\"abc\"/></STATEMENT>") << s
                            << Type::Checkings << false << Action::StockSplit << 0 << QString();
    QTest::newRow("security of a checking account ignored")
        << QStringLiteral("<STATEMENT type=\"checkings\"><TRANSACTION security=\"Acme\" shares=\"5/1\"/></STATEMENT>") << s << Type::Checkings << false
        << Action::Buy << 0 << QString();
    QTest::newRow("security of an investment read") << QStringLiteral(
        "<STATEMENT type=\"investment\"><TRANSACTION security=\"Acme\" shares=\"5/1\"/></STATEMENT>")
                                                    << s << Type::Investment << false << Action::Buy << 0 << QStringLiteral("Acme");
    // "shares" is no known type, so Investment stays in force, and the transaction is read by that
    // rule, security and shares included.
    QTest::newRow("investment kept from before") << QStringLiteral("<STATEMENT type=\"shares\"><TRANSACTION security=\"Acme\" shares=\"5/1\"/></STATEMENT>")
                                                 << Type::Investment << Type::Investment << false << Action::Buy << 0 << QStringLiteral("Acme");
}

void CorvaniStatementTest::readDefaults()
{
    QFETCH(QString, xml);
    QFETCH(Type, typeBefore);
    QFETCH(Type, type);
    QFETCH(bool, skip);
    QFETCH(Action, action);
    QFETCH(int, reconcile);
    QFETCH(QString, security);

    QDomDocument document;
    CorvaniStatement s;
    s.type = typeBefore;
    // Filled in so that the checks below can tell a field that was reset from one that was left
    // alone: a missing attribute clears what was there.
    s.accountName = QStringLiteral("replaced");
    s.beginDate = QDate(2000, 1, 1);
    QVERIFY(s.read(statementElement(document, xml)));
    QCOMPARE(s.type, type);
    QCOMPARE(s.skipCategoryMatching, skip);
    QVERIFY(s.accountName.isNull());
    QVERIFY(!s.beginDate.isValid());
    QVERIFY(s.closingBalance.isZero());
    QCOMPARE(s.transactions.size(), 1);
    const CorvaniStatement::Transaction &t = s.transactions.first();
    QCOMPARE(t.action, action);
    QCOMPARE(t.reconcile, reconcile);
    QCOMPARE(t.securityName, security);
    // Security and shares go together: a row that expects no security expects zero shares too,
    // even if the XML has 5/1.
    QCOMPARE(t.shares, security.isEmpty() ? CorvaniMoney() : CorvaniMoney(5, 1));
    QVERIFY(!t.datePosted.isValid());
    QVERIFY(t.payee.isNull());
}

void CorvaniStatementTest::readOtherTag()
{
    QDomDocument document;
    CorvaniStatement s = sample();
    // Tag names are compared with regard to case, so "statement" is refused. The attribute and the
    // transaction inside must then have no effect on the record.
    QVERIFY(!s.read(statementElement(document, QStringLiteral("<statement accountname=\"x\"><TRANSACTION/></statement>"))));
    QCOMPARE(s.accountName, QStringLiteral("Depot"));
    QCOMPARE(s.transactions.size(), 3);
    QCOMPARE(s.type, Type::Investment);
}

void CorvaniStatementTest::readAccumulates()
{
    // Two STATEMENT elements in one file: lists grow, scalars take the last.
    const QString name = writeText(QStringLiteral("two.xml"),
                                   "<ZORVEK-STATEMENT>"
                                   "<STATEMENT accountname=\"first\"><TRANSACTION payee=\"a\"/><PRICE security=\"x\"/></STATEMENT>"
                                   "<OTHER/>"
                                   "<STATEMENT accountname=\"second\"><TRANSACTION payee=\"b\"/><SECURITY name=\"y\"/><UNKNOWN/></STATEMENT>"
                                   "</ZORVEK-STATEMENT>");
    CorvaniStatement s;
    // Already in the list before reading, so the two from the file land at index 1 and 2 and the
    // total is 3.
    s.transactions.append(transaction(QDate(2019, 1, 1), QStringLiteral("before"), 1));
    QVERIFY(CorvaniStatement::readXMLFile(s, name));
    QCOMPARE(s.accountName, QStringLiteral("second"));
    QCOMPARE(s.transactions.size(), 3);
    QCOMPARE(s.transactions[1].payee, QStringLiteral("a"));
    QCOMPARE(s.transactions[2].payee, QStringLiteral("b"));
    // The price comes from the first element alone and is still there after the second, which has
    // none.
    QCOMPARE(s.prices.size(), 1);
    QCOMPARE(s.securities.size(), 1);
}

// Each row holds the same record, two transactions with two splits in the second, one price and
// one security. Only what stands between the elements differs.
void CorvaniStatementTest::readSkipsComments_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("comment between transactions") << QByteArray(
        "<ZORVEK-STATEMENT><STATEMENT><TRANSACTION payee=\"1\"/><!-- edited by hand --><TRANSACTION payee=\"2\"><SPLIT memo=\"s1\"/><SPLIT "
        "memo=\"s2\"/></TRANSACTION>"
        "<PRICE security=\"p\"/><SECURITY name=\"n\"/></STATEMENT></ZORVEK-STATEMENT>");
    QTest::newRow("comments everywhere") << QByteArray(
        "<!-- top --><ZORVEK-STATEMENT><!-- before --><STATEMENT><!-- first --><TRANSACTION payee=\"1\"/><TRANSACTION payee=\"2\"><!-- splits --><SPLIT "
        "memo=\"s1\"/><!-- between splits --><SPLIT memo=\"s2\"/></TRANSACTION><!-- x --><PRICE security=\"p\"/><!-- y --><SECURITY "
        "name=\"n\"/></STATEMENT></ZORVEK-STATEMENT>");
    QTest::newRow("processing instructions") << QByteArray(
        "<ZORVEK-STATEMENT><?editor note?><STATEMENT><TRANSACTION payee=\"1\"/><?a b?><TRANSACTION payee=\"2\"><SPLIT memo=\"s1\"/><?c d?><SPLIT "
        "memo=\"s2\"/></TRANSACTION><PRICE security=\"p\"/><SECURITY name=\"n\"/></STATEMENT></ZORVEK-STATEMENT>");
    QTest::newRow("stray text") << QByteArray(
        "<ZORVEK-STATEMENT>text<STATEMENT><TRANSACTION payee=\"1\"/>more<TRANSACTION payee=\"2\"><SPLIT memo=\"s1\"/><![CDATA[data]]><SPLIT "
        "memo=\"s2\"/></TRANSACTION><PRICE security=\"p\"/><SECURITY name=\"n\"/></STATEMENT></ZORVEK-STATEMENT>");
}

void CorvaniStatementTest::readSkipsComments()
{
    QFETCH(QByteArray, xml);
    CorvaniStatement s;
    QVERIFY(CorvaniStatement::readXMLFile(s, writeText(QStringLiteral("comments.xml"), xml)));
    QCOMPARE(s.transactions.size(), 2);
    QCOMPARE(s.transactions[1].payee, QStringLiteral("2"));
    QCOMPARE(s.transactions[1].splits.size(), 2);
    // Checks the last split by its text, since a node counted as an entry by mistake would shift
    // the index.
    QCOMPARE(s.transactions[1].splits[1].memo, QStringLiteral("s2"));
    QCOMPARE(s.prices.size(), 1);
    QCOMPARE(s.securities.size(), 1);
}

void CorvaniStatementTest::readFileFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    // False means that no file is written and the content column is not used.
    QTest::addColumn<bool>("create");

    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("not XML") << QByteArray("date;amount\n2020-01-01;5\n") << true;
    QTest::newRow("unclosed element") << QByteArray("<ZORVEK-STATEMENT><STATEMENT>") << true;
    // Well-formed XML, but without a single element below the root there is nothing to read, and
    // that counts as a failure.
    QTest::newRow("root without children") << QByteArray("<ZORVEK-STATEMENT><!-- nothing --></ZORVEK-STATEMENT>") << true;
}

void CorvaniStatementTest::readFileFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    const QString name = create ? writeText(QStringLiteral("bad.xml"), content) : path(QStringLiteral("does-not-exist.xml"));
    CorvaniStatement s;
    s.accountName = QStringLiteral("kept");
    QVERIFY(!CorvaniStatement::readXMLFile(s, name));
    // A failed read must not touch the record. The unclosed row has a STATEMENT without an account
    // name, which would clear this one if it were applied before the end of the file was reached.
    QCOMPARE(s.accountName, QStringLiteral("kept"));
    QVERIFY(s.transactions.isEmpty());
}

void CorvaniStatementTest::entitiesAreNotFetched()
{
    // An external entity would inject a transaction if it were resolved.
    const QString secret = writeText(QStringLiteral("secret.xml"), "<TRANSACTION payee=\"secret\"/>");
    const QByteArray external = "<!DOCTYPE ZORVEK-STATEMENT [<!ENTITY ext SYSTEM \"file://" + secret.toUtf8()
        + "\">]>\n"
          "<ZORVEK-STATEMENT><STATEMENT><TRANSACTION payee=\"own\"/>&ext;</STATEMENT></ZORVEK-STATEMENT>";
    CorvaniStatement s;
    // The result is left open on purpose: refusing the file and passing over the entity are both
    // accepted, as long as the foreign transaction does not appear.
    CorvaniStatement::readXMLFile(s, writeText(QStringLiteral("external.xml"), external));
    // qAsConst keeps the loop from detaching the list, which Qt containers do when iterated as
    // non-const.
    for (const CorvaniStatement::Transaction &t : qAsConst(s.transactions)) {
        QVERIFY(t.payee != QLatin1String("secret"));
    }

    // Internal entities still work.
    const QByteArray internal =
        "<!DOCTYPE ZORVEK-STATEMENT [<!ENTITY bank \"My Bank\">]>\n"
        "<ZORVEK-STATEMENT><STATEMENT accountname=\"&bank;\"/></ZORVEK-STATEMENT>";
    CorvaniStatement named;
    QVERIFY(CorvaniStatement::readXMLFile(named, writeText(QStringLiteral("internal.xml"), internal)));
    QCOMPARE(named.accountName, QStringLiteral("My Bank"));

    // Entities that expand without bound are refused, not expanded.
    QByteArray laughs = "<!DOCTYPE ZORVEK-STATEMENT [<!ENTITY l0 \"lollollollol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            laughs += "&l" + QByteArray::number(i - 1) + ';';
        }
        laughs += "\">";
    }
    laughs += "]>\n<ZORVEK-STATEMENT><STATEMENT accountname=\"&l9;\"/></ZORVEK-STATEMENT>";
    CorvaniStatement bomb;
    QVERIFY(!CorvaniStatement::readXMLFile(bomb, writeText(QStringLiteral("laughs.xml"), laughs)));
    // Even a refused file must not leave a huge partial text in the record.
    QVERIFY(bomb.accountName.size() < 1000000);
}

void CorvaniStatementTest::writeIntoReadOnlyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkdir(folder));
    // A temporary folder is open to its owner only. Others need to read and enter it here, or the
    // write would already fail at the outer folder and not at the one under test.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Without the write permission no new file can be created inside, neither the target nor a
    // temporary one.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString name = folder + QStringLiteral("/statement.xml");

    LogCatcher log;
    bool written;
    {
        // The block ends the switch before the mode is changed back, which only the owner or root
        // may do.
        UnprivilegedFiles unprivileged;
        written = CorvaniStatement::writeXMLFile(sample(), name);
    }
    // Comes before the checks because a failing one returns, and the folder should be writable
    // again by then for the clean-up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY(!QFile::exists(name));
    QCOMPARE(log.warnings().size(), 1);
    // The user has to learn which file was not written, so the single warning carries the full
    // path.
    QVERIFY(log.warnings().first().contains(name));
}

void CorvaniStatementTest::failedWriteKeepsGoodFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("statement.xml"));
    CorvaniStatement good;
    good.accountName = QStringLiteral("good");
    QVERIFY(CorvaniStatement::writeXMLFile(good, name));
    const QByteArray goodContent = fileContent(name);
    // Well below the limit of 4096 set later, so the old file could not be mistaken for one cut
    // off there.
    QVERIFY(goodContent.size() < 1024);

    // With the three from the sample this makes 203 transactions, far more than fit into 4096
    // bytes.
    CorvaniStatement big = sample();
    for (int i = 0; i < 200; ++i) {
        big.transactions.append(transaction(QDate(2020, 1, 1).addDays(i), QStringLiteral("payee %1").arg(i), i));
    }

    // Let the disk "fill up" after 4 KiB: the kernel refuses further bytes.
    struct rlimit previous;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    struct rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    limited.rlim_cur = 4096;
    // By default this signal ends the process when the limit is passed. Ignored, it leaves the
    // write call to fail with an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    LogCatcher log;
    const bool written = CorvaniStatement::writeXMLFile(big, name);
    // The limit holds for the whole process, test output to a file included, so it is lifted
    // before the checks that may print or return.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(log.warnings().size(), 1);
    QCOMPARE(fileContent(name), goodContent);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("statement.xml")));
}

// The last column is the place the warning must name. Positions count from 1 there, so
// transactions[1] is "TRANSACTION 2" and splits[0] is "SPLIT 1".
void CorvaniStatementTest::unwritableTextIsNamed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    QTest::newRow("control character in a memo") << "memo"
                                                 << QStringLiteral(
                                                        "bad\x01"
                                                        "memo")
                                                 << "the memo of TRANSACTION 2";
    QTest::newRow("lone surrogate in a payee") << "payee" << (QStringLiteral("end ") + QChar(0xD800)) << "the payee of TRANSACTION 2";
    // Both halves are present but in the wrong order, so they form no character. A check that only
    // looks for a neighbouring surrogate would let this through.
    QTest::newRow("reversed surrogates in a payee") << "payee" << (QString(QChar(0xDC00)) + QChar(0xD800)) << "the payee of TRANSACTION 2";
    // U+FFFE is a valid QChar but lies outside the characters that XML 1.0 allows.
    QTest::newRow("non-character in the account name") << "account" << (QStringLiteral("Giro") + QChar(0xFFFE)) << "the accountname of STATEMENT 1";
    // The warning uses the attribute's name in the file, and a category is stored under "version".
    QTest::newRow("NUL in a category") << "category" << QString(QChar(0)) << "the version of SPLIT 1";
    QTest::newRow("escape in a security") << "security" << QStringLiteral("\x1b[31m") << "the name of SECURITY 1";
}

void CorvaniStatementTest::unwritableTextIsNamed()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);

    CorvaniStatement s = sample();
    if (field == QLatin1String("memo")) {
        s.transactions[1].memo = text;
    } else if (field == QLatin1String("payee")) {
        s.transactions[1].payee = text;
    } else if (field == QLatin1String("account")) {
        s.accountName = text;
    } else if (field == QLatin1String("category")) {
        s.transactions[1].splits[0].categoryName = text;
    } else {
        // Handles the "security" rows. A row with a new field name would end up here too unless it
        // gets a branch of its own.
        s.securities[0].name = text;
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("statement.xml"));
    CorvaniStatement good;
    good.accountName = QStringLiteral("good");
    // A good file is in place first, to show that the refused statement does not damage it.
    QVERIFY(CorvaniStatement::writeXMLFile(good, name));
    const QByteArray goodContent = fileContent(name);

    LogCatcher log;
    QVERIFY(!CorvaniStatement::writeXMLFile(s, name));
    QCOMPARE(log.warnings().size(), 1);
    const QString warning = log.warnings().first();
    QVERIFY2(warning.contains(name), qPrintable(warning));
    QVERIFY2(warning.contains(named), qPrintable(warning));
    // Qt gives this text for a file that had no error of its own. The cause here is the text, not
    // the disk, so the message must not fall back on it.
    QVERIFY2(!warning.contains(QLatin1String("Unknown error")), qPrintable(warning));
    // The text is shown, what XML cannot carry as a code.
    for (const QChar c : text) {
        // Covers the characters used in the rows. Tab, line break and valid surrogate pairs would
        // also match although XML allows them, so a row that contains those needs a finer
        // condition.
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE) {
            QVERIFY2(warning.contains(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')), Qt::CaseInsensitive), qPrintable(warning));
        }
    }
    QCOMPARE(fileContent(name), goodContent);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("statement.xml")));
}

void CorvaniStatementTest::deepNestingReadsInLinearTime()
{
    // Elements nested 200,000 deep among the entries of a statement: passed
    // over in a moment, and what follows them is still read. A reader that
    // builds the document first takes minutes for this.
    const int depth = 200000;
    QByteArray xml = "<ZORVEK-STATEMENT><STATEMENT accountname=\"deep\"><TRANSACTION payee=\"before\"><SPLIT memo=\"s\">";
    // An opening and a closing tag take 3 + 4 = 7 bytes, so 200,000 levels need 1,400,000. The 200
    // leave room for the end of the document.
    xml.reserve(xml.size() + depth * 7 + 200);
    for (int i = 0; i < depth; ++i) {
        xml += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</a>";
    }
    xml += "</SPLIT></TRANSACTION><TRANSACTION payee=\"after\"/></STATEMENT></ZORVEK-STATEMENT>";
    const QString name = writeText(QStringLiteral("deep.xml"), xml);

    CorvaniStatement s;
    bool read = false;
    QVERIFY_FINISHES_WITHIN(20000, [&]() {
        // The result goes into a variable outside, because a QVERIFY in the lambda would return
        // from the lambda only.
        read = CorvaniStatement::readXMLFile(s, name);
    });
    QVERIFY(read);
    QCOMPARE(s.accountName, QStringLiteral("deep"));
    QCOMPARE(s.transactions.size(), 2);
    // The nested elements sit inside this split and must neither add splits nor end it early.
    QCOMPARE(s.transactions[0].splits.size(), 1);
    QCOMPARE(s.transactions[1].payee, QStringLiteral("after"));
}

void CorvaniStatementTest::fileReadsAsElement_data()
{
    QTest::addColumn<QByteArray>("xml");

    // Empty content stands for the file that writeXMLFile() makes of sample().
    QTest::newRow("sample") << QByteArray();
    // The prefix is part of the name: x:STATEMENT is not STATEMENT, and x:type does not set the
    // type.
    QTest::newRow("prefixed tags are other tags") << QByteArray(
        "<ZORVEK-STATEMENT xmlns:x=\"urn:x\"><x:STATEMENT accountname=\"no\"/><STATEMENT accountname=\"yes\" x:type=\"savings\">"
        "<x:TRANSACTION payee=\"no\"/><TRANSACTION payee=\"yes\" x:memo=\"m\"/></STATEMENT></ZORVEK-STATEMENT>");
    // Entries count only as direct children of their proper parent. The root is called R here, so
    // its name makes no difference to reading.
    QTest::newRow("entries below other elements are not read") << QByteArray(
        "<R><OTHER><STATEMENT accountname=\"hidden\"/></OTHER><STATEMENT><OTHER><TRANSACTION payee=\"hidden\"/></OTHER>"
        "<TRANSACTION><OTHER><SPLIT memo=\"hidden\"/></OTHER><SPLIT memo=\"shown\"><SPLIT memo=\"nested\"/></SPLIT></TRANSACTION>"
        "<PRICE><TRANSACTION payee=\"in a price\"/></PRICE></STATEMENT></R>");
    QTest::newRow("empty and missing attributes") << QByteArray(
        "<R><STATEMENT type=\"\" accountname=\"\" closingbalance=\"\"><TRANSACTION action=\"\" amount=\"\" reconcile=\"\"/>"
        "<PRICE dateposted=\"\"/></STATEMENT></R>");
    // The account name becomes "A & B", the number "AB", and the memo gets a real line break.
    QTest::newRow("entities and references") << QByteArray(
        "<!DOCTYPE R [<!ENTITY n \"A &amp; B\">]><R><STATEMENT accountname=\"&n;\" accountnumber=\"&#x41;&#66;\">"
        "<TRANSACTION memo=\"line&#10;next\" payee=\"&lt;&gt;&quot;&apos;\"/></STATEMENT></R>");
    // Holds a date that does not exist, a number too large for an int, a zero denominator and
    // words in the wrong case. The second statement is an investment, so that shares are read too.
    QTest::newRow("odd values") << QByteArray(
        "<R><STATEMENT type=\"INVESTMENT\" skipCategoryMatching=\" 1\" begindate=\"2020-02-30\" enddate=\"2020-1-5\">"
        "<TRANSACTION action=\"Sell\" reconcile=\"99999999999\" amount=\"1/0\" dateposted=\"2020-01-05T10:00:00\"/>"
        "<SECURITY/></STATEMENT><STATEMENT type=\"investment\"><TRANSACTION shares=\"-3/2\" security=\"S\"/></STATEMENT></R>");
}

// Only agreement between the two ways of reading is tested, not which value comes out; the fixed
// expectations are in readDefaults().
void CorvaniStatementTest::fileReadsAsElement()
{
    // The file reader gives what read() gives for each child of the root.
    QFETCH(QByteArray, xml);
    QString name = path(QStringLiteral("as-element.xml"));
    if (xml.isEmpty()) {
        QVERIFY(CorvaniStatement::writeXMLFile(sample(), name));
    } else {
        name = writeText(QStringLiteral("as-element.xml"), xml);
    }

    CorvaniStatement fromFile;
    QVERIFY(CorvaniStatement::readXMLFile(fromFile, name));

    QDomDocument document;
    QVERIFY(document.setContent(fileContent(name)));
    CorvaniStatement fromElements;
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The result is ignored because a child with another tag is refused and leaves the record
        // as it was. Repeated calls add to the same lists, as the file reader does.
        fromElements.read(child);
    }

    QCOMPARE(fromFile.accountName, fromElements.accountName);
    QCOMPARE(fromFile.accountNumber, fromElements.accountNumber);
    QCOMPARE(fromFile.routingNumber, fromElements.routingNumber);
    QCOMPARE(fromFile.accountId, fromElements.accountId);
    QCOMPARE(fromFile.currency, fromElements.currency);
    QCOMPARE(fromFile.beginDate, fromElements.beginDate);
    QCOMPARE(fromFile.endDate, fromElements.endDate);
    QCOMPARE(fromFile.closingBalance, fromElements.closingBalance);
    QCOMPARE(fromFile.type, fromElements.type);
    QCOMPARE(fromFile.skipCategoryMatching, fromElements.skipCategoryMatching);
    // Stops on different sizes before the loop uses one index for both lists.
    QCOMPARE(fromFile.transactions.size(), fromElements.transactions.size());
    for (int i = 0; i < fromFile.transactions.size(); ++i) {
        compareTransaction(fromFile.transactions[i], fromElements.transactions[i]);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    QCOMPARE(fromFile.prices.size(), fromElements.prices.size());
    for (int i = 0; i < fromFile.prices.size(); ++i) {
        QCOMPARE(fromFile.prices[i].date, fromElements.prices[i].date);
        QCOMPARE(fromFile.prices[i].security, fromElements.prices[i].security);
        QCOMPARE(fromFile.prices[i].amount, fromElements.prices[i].amount);
    }
    QCOMPARE(fromFile.securities.size(), fromElements.securities.size());
    for (int i = 0; i < fromFile.securities.size(); ++i) {
        QCOMPARE(fromFile.securities[i].name, fromElements.securities[i].name);
        QCOMPARE(fromFile.securities[i].symbol, fromElements.securities[i].symbol);
        QCOMPARE(fromFile.securities[i].id, fromElements.securities[i].id);
    }
}

void CorvaniStatementTest::isStatementFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("expected");

    QByteArray twenty;
    for (int i = 0; i < 19; ++i) {
        twenty += "<!-- line -->\n";
    }
    QTest::newRow("upper case on line 3") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE ZORVEK-STATEMENT>\n<ZORVEK-STATEMENT>\n") << true;
    QTest::newRow("lower case on line 3") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<zorvek-statement>\n</zorvek-statement>\n") << true;
    QTest::newRow("inside a line") << QByteArray("  <ZoRvEk-StAtEmEnT><STATEMENT/></ZoRvEk-StAtEmEnT>") << true;
    QTest::newRow("on line 20") << twenty + "<ZORVEK-STATEMENT>\n" << true;
    QTest::newRow("on line 21") << twenty + "\n<ZORVEK-STATEMENT>\n" << false;
    // The closing bracket belongs to the text searched for, so a root tag with attributes does not
    // count.
    QTest::newRow("tag with attributes") << QByteArray("<ZORVEK-STATEMENT version=\"1\">\n") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    // The tag stands on the first line but 100,000 characters in, beyond what is read of a line.
    // The next row has it at the start of an equally long line, where it is found.
    QTest::newRow("without line breaks") << QByteArray(100000, 'x') + "<ZORVEK-STATEMENT>" << false;
    QTest::newRow("long line, tag at its start") << "<ZORVEK-STATEMENT>" + QByteArray(100000, 'x') << true;
    QTest::newRow("CRLF lines") << QByteArray("<?xml version=\"1.0\"?>\r\n\r\n<ZORVEK-STATEMENT>\r\n") << true;
}

void CorvaniStatementTest::isStatementFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, expected);
    QCOMPARE(CorvaniStatement::isStatementFile(writeText(QStringLiteral("quick.xml"), content)), expected);
    // A missing file is no statement file. This does not depend on the row and is simply repeated
    // for each.
    QVERIFY(!CorvaniStatement::isStatementFile(path(QStringLiteral("missing.xml"))));
}

void CorvaniStatementTest::statementEndDate_data()
{
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<QList<QDate>>("posted");
    QTest::addColumn<QDate>("expected");

    // The latest date comes first and an invalid one follows, so taking the last entry or stopping
    // at the invalid date would give a wrong result.
    const QList<QDate> two{QDate(2020, 3, 1), QDate(), QDate(2020, 1, 5)};
    // A given end date wins even though both valid postings are later.
    QTest::newRow("end date given") << QDate(2019, 12, 31) << two << QDate(2019, 12, 31);
    QTest::newRow("latest posting") << QDate() << two << QDate(2020, 3, 1);
    QTest::newRow("no transactions") << QDate() << QList<QDate>() << QDate();
    // Invalid dates alone give an invalid result, the same as no transactions at all.
    QTest::newRow("no valid posting") << QDate() << QList<QDate>{QDate(), QDate()} << QDate();
}

void CorvaniStatementTest::statementEndDate()
{
    QFETCH(QDate, endDate);
    QFETCH(QList<QDate>, posted);
    QFETCH(QDate, expected);
    CorvaniStatement s;
    s.endDate = endDate;
    for (const QDate &date : posted) {
        CorvaniStatement::Transaction t;
        t.datePosted = date;
        s.transactions.append(t);
    }
    QCOMPARE(s.statementEndDate(), expected);
}

// Supplies main() with a core application only, so the tests run without a display.
QTEST_GUILESS_MAIN(CorvaniStatementTest)

#include "corvanistatementtest.moc"
