/*
    A dated set of splits in one commodity, the unit of double entry. The
    transaction numbers its splits itself ("S0001", "S0002", ...); numbers
    are never reused until all splits are removed.
*/

#ifndef CORVANITRANSACTION_H
#define CORVANITRANSACTION_H

#include "zvk_corvani_export.h"

#include "corvanikeyvaluecontainer.h"
#include "corvanimoney.h"
#include "corvaniobject.h"
#include "corvanisplit.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class CorvaniTransactionPrivate;

class ZVK_CORVANI_EXPORT CorvaniTransaction : public CorvaniObject, public CorvaniKeyValueContainer
{
    Q_DECLARE_PRIVATE_D(CorvaniObject::d_ptr, CorvaniTransaction)

public:
    CorvaniTransaction();
    explicit CorvaniTransaction(const QString &id);
    CorvaniTransaction(const CorvaniTransaction &other);
    CorvaniTransaction(CorvaniTransaction &&other);
    /**
     * A copy of @p other under @p id: an invalid entry date becomes today,
     * and every split gets @p id as its transaction id.
     */
    CorvaniTransaction(const QString &id, const CorvaniTransaction &other);
    CorvaniTransaction &operator=(CorvaniTransaction other);
    ~CorvaniTransaction() override;

    friend void swap(CorvaniTransaction &first, CorvaniTransaction &second) noexcept
    {
        first.swapPrivate(second);
        first.swapPairs(second);
    }

    bool operator==(const CorvaniTransaction &other) const;
    bool operator!=(const CorvaniTransaction &other) const
    {
        return !operator==(other);
    }
    // Order by post date only; an invalid date comes first.
    bool operator<(const CorvaniTransaction &other) const;
    bool operator<=(const CorvaniTransaction &other) const;
    bool operator>(const CorvaniTransaction &other) const;

    QDate entryDate() const;
    void setEntryDate(const QDate &date);

    QDate postDate() const;
    void setPostDate(const QDate &date);

    QString memo() const;
    void setMemo(const QString &memo);

    /// Id of the currency of all split values.
    QString commodity() const;
    void setCommodity(const QString &commodityId);

    QString bankID() const;
    void setBankID(const QString &bankID);

    QList<CorvaniSplit> splits() const;
    /// The list itself, to change splits in place. Keep their ids.
    QList<CorvaniSplit> &splits();
    unsigned int splitCount() const;

    /// A copy of the first split. Throws CorvaniException when there is none.
    CorvaniSplit firstSplit() const;

    /**
     * Gives @p split the next split id and this transaction's id and appends
     * a copy. Throws CorvaniException, leaving @p split alone, when it
     * already has an id or has no account.
     */
    void addSplit(CorvaniSplit &split);
    /// Replaces the split with the same id. Throws CorvaniException when
    /// @p split has no account or no split has its id.
    void modifySplit(const CorvaniSplit &split);
    /// Removes the split with the same id. Throws CorvaniException when there
    /// is none.
    void removeSplit(const CorvaniSplit &split);
    /// Removes all splits; numbering starts at S0001 again.
    void removeSplits();

    /// The first split on @p accountId (@p match) or on another account (not
    /// @p match). Throws CorvaniException when there is none.
    CorvaniSplit splitByAccount(const QString &accountId, bool match = true) const;
    /// The first split on one of @p accountIds (@p match) or on none of them.
    /// Throws CorvaniException when there is none or the list is empty.
    CorvaniSplit splitByAccount(const QStringList &accountIds, bool match = true) const;
    CorvaniSplit splitByPayee(const QString &payeeId) const;
    CorvaniSplit splitById(const QString &splitId) const;

    bool accountReferenced(const QString &accountId) const;

    /// Sum of all split values.
    CorvaniMoney splitSum() const;
    /// Negates value and shares of every split.
    void reverse();

    bool isLoanPayment() const;
    /// The first amortization (interest) split to be calculated, or an empty split.
    CorvaniSplit amortizationSplit() const;
    CorvaniSplit interestSplit() const;
    bool hasAutoCalcSplit() const;
    /// Exactly one split, with the action "Split".
    bool isStockSplit() const;

    bool isImported() const;
    void setImported(bool imported = true);

    /// The ids of the accounts booked on, sorted and joined by "-", each with
    /// "*" and its number of splits when @p includeSplitCount.
    QString accountSignature(bool includeSplitCount = false) const;

    /// "yyyy-MM-dd-id" of the post date ("0000-00-00-id" without one), so
    /// that keys sort by post date, then id. Years outside 0 to 9999 are
    /// written so that they sort by date as well.
    QString uniqueSortKey() const;

    bool hasReferenceTo(const QString &id) const override;

    /// Replaces @p oldId by @p newId in every split; true when any changed.
    bool replaceId(const QString &newId, const QString &oldId);

    /// The id of the first split of a transaction.
    static QString firstSplitID();

    /// A stable hash of @p text for telling imported texts apart.
    static quint64 hash(const QString &text, quint64 start = 0);
};

Q_DECLARE_METATYPE(CorvaniTransaction)

#endif
