/*
    What an importer hands to the application: the transactions of one
    account for a period, the account's identification, the closing balance
    and, for investment accounts, the prices and securities mentioned. A plain
    structure that importers fill field by field; it is read from and written
    to the XML statement file, whose root element is "ZORVEK-STATEMENT".
*/

#ifndef CORVANISTATEMENT_H
#define CORVANISTATEMENT_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanimoney.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

class QDomDocument;
class QDomElement;

class ZVK_CORVANI_EXPORT CorvaniStatement
{
public:
    struct Split {
        QString categoryName;
        QString memo;
        QString accountId;
        int reconcile = 0;
        CorvaniMoney amount;
    };

    struct Transaction {
        QDate datePosted;
        QString payee;
        QString memo;
        QString number;
        QString bankID;
        CorvaniMoney amount;
        int reconcile = 0;
        eCorvani::Statement::TransactionAction action = eCorvani::Statement::TransactionAction::None;
        CorvaniMoney shares;
        CorvaniMoney fees;
        CorvaniMoney price;
        QString interestCategory;
        QString brokerageAccount;
        QString securitySymbol;
        QString securityName;
        QList<Split> splits;
    };

    struct Price {
        QDate date;
        QString sourceName;
        QString security;
        QString currency;
        CorvaniMoney amount;
    };

    struct Security {
        QString name;
        QString symbol;
        QString id;
    };

    QString accountName;
    QString accountNumber;
    QString routingNumber;
    QString accountId;
    QString currency;
    QDate beginDate;
    QDate endDate;
    CorvaniMoney closingBalance = CorvaniMoney::autoCalc;
    eCorvani::Statement::Type type = eCorvani::Statement::Type::None;
    QList<Transaction> transactions;
    QList<Price> prices;
    QList<Security> securities;
    bool skipCategoryMatching = false;

    /// Appends a "STATEMENT" element describing this statement to @p parent.
    void write(QDomElement &parent, QDomDocument *document) const;

    /**
     * Reads a "STATEMENT" element: scalar fields are replaced, list entries
     * appended. False, and nothing changed, for an element of another tag.
     */
    bool read(const QDomElement &element);

    /**
     * Writes a whole statement file. An empty @p fileName makes up
     * "statement-NN.xml" from a process-wide counter. The file is replaced
     * only once the new content is completely written; false, with a
     * warning in the Qt log, when it could not be (naming the text when one
     * holds a character that XML cannot carry).
     */
    static bool writeXMLFile(const CorvaniStatement &statement, const QString &fileName);

    /**
     * Reads a statement file into @p statement. False when the file cannot
     * be opened or parsed (then nothing changed), or its root element has
     * no child element. Read as a stream: time linear in the file, however
     * deep it nests, and memory for what is read.
     */
    static bool readXMLFile(CorvaniStatement &statement, const QString &fileName);

    /**
     * Quick test: whether one of the first 20 lines of the file contains
     * "<ZORVEK-STATEMENT>", in any case. Only the start of an overlong line
     * is looked at.
     */
    static bool isStatementFile(const QString &fileName);

    /// endDate when valid, else the latest valid datePosted; invalid if none.
    QDate statementEndDate() const;

    /// The file's element names by number (0 is the root); null for others.
    static QString elementName(int number);
    /// The file's attribute names by number; null for others.
    static QString attributeName(int number);
};

Q_DECLARE_METATYPE(CorvaniStatement)

#endif
