/*
    One leg of a transaction: an amount moved into or out of one account, in
    the account's units (shares) and in the transaction's commodity (value),
    with payee, memo, tags, action and reconciliation state. A split may hold
    a copy of a transaction it was matched with.
*/

#ifndef CORVANISPLIT_H
#define CORVANISPLIT_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanikeyvaluecontainer.h"
#include "corvanimoney.h"
#include "corvaniobject.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

class CorvaniSplitPrivate;
class CorvaniTransaction;

class ZVK_CORVANI_EXPORT CorvaniSplit : public CorvaniObject, public CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniSplit)

public:
    CorvaniSplit();
    explicit CorvaniSplit(const QString &id);
    CorvaniSplit(const CorvaniSplit &other);
    CorvaniSplit(CorvaniSplit &&other);
    /// A copy of @p other under @p id.
    CorvaniSplit(const QString &id, const CorvaniSplit &other);
    CorvaniSplit &operator=(CorvaniSplit other);
    ~CorvaniSplit() override;

    friend void swap(CorvaniSplit &first, CorvaniSplit &second) noexcept
    {
        first.swapPrivate(second);
        first.swapPairs(second);
    }

    bool operator==(const CorvaniSplit &other) const;
    bool operator!=(const CorvaniSplit &other) const
    {
        return !operator==(other);
    }

    /// A copy with shares and value negated.
    CorvaniSplit operator-() const;

    QString payeeId() const;
    void setPayeeId(const QString &payee);

    QList<QString> tagIdList() const;
    void setTagIdList(const QList<QString> &tagList);

    QString accountId() const;
    void setAccountId(const QString &account);

    QString costCenterId() const;
    void setCostCenterId(const QString &costCenter);

    CorvaniMoney shares() const;
    void setShares(const CorvaniMoney &shares);

    CorvaniMoney value() const;
    void setValue(const CorvaniMoney &value);
    /// The value when the two ids are equal, else the shares.
    CorvaniMoney value(const QString &transactionCurrencyId, const QString &splitSecurityId) const;
    /// Sets the value when the two ids are equal, else the shares.
    void setValue(const CorvaniMoney &amount, const QString &transactionCurrencyId, const QString &splitSecurityId);

    // The pairs' accessors, which the money overloads above would hide.
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);

    /// The price as stored; 0 when none was given.
    CorvaniMoney actualPrice() const;
    void setPrice(const CorvaniMoney &price);
    /// The stored price, else 1 when value or shares is 0, else value / shares.
    CorvaniMoney price() const;

    QString memo() const;
    void setMemo(const QString &memo);

    eCorvani::Split::State reconcileFlag() const;
    void setReconcileFlag(eCorvani::Split::State flag);

    QDate reconcileDate() const;
    void setReconcileDate(const QDate &date);

    QString action() const;
    void setAction(const QString &action);
    /// Stores the action text of @p type; an unknown type changes nothing.
    void setAction(eCorvani::Split::InvestmentTransactionType type);

    QString number() const;
    void setNumber(const QString &number);

    QString bankID() const;
    void setBankID(const QString &bankID);

    QString transactionId() const;
    void setTransactionId(const QString &id);

    void negateShares();
    void negateValue();

    bool isAmortizationSplit() const;
    bool isInterestSplit() const;
    /// Whether shares or value is the marker CorvaniMoney::autoCalc.
    bool isAutoCalc() const;

    bool isMatched() const;
    /// The matched transaction, or an empty one when not matched.
    CorvaniTransaction matchedTransaction() const;
    /// Keeps a copy of @p transaction, without its id, as the match.
    void addMatch(const CorvaniTransaction &transaction);
    void removeMatch();

    bool hasReferenceTo(const QString &id) const override;

    /// Replaces @p oldId by @p newId in the first of payee, account and cost
    /// centre that holds it, and in the match. True when anything changed.
    bool replaceId(const QString &newId, const QString &oldId);

    /// The stored text of @p action; a null string for an unknown action.
    static QString actionName(eCorvani::Split::Action action);
};

Q_DECLARE_METATYPE(CorvaniSplit)

#endif
