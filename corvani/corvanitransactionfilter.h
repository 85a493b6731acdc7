/*
    Selection criteria over transactions and their splits: a text pattern,
    sets of accounts, categories, payees and tags, ranges of numbers, dates
    and amounts, and sets of split types, states and transaction validities.
    The store, the engine, reports and the widgets select with it.

    A criterion takes part in matching only while its bit in filterSet() is
    on; its stored values stay while the bit is off.
*/

#ifndef CORVANITRANSACTIONFILTER_H
#define CORVANITRANSACTIONFILTER_H

#include "zvk_corvani_export.h"

#include "corvanienums.h"
#include "corvanimoney.h"

#include <QDate>
#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QVector>

class CorvaniAccount;
class CorvaniSplit;
class CorvaniTransaction;
class CorvaniTransactionFilterPrivate;

class ZVK_CORVANI_EXPORT CorvaniTransactionFilter
{
    Q_DECLARE_PRIVATE(CorvaniTransactionFilter)

public:
    /// The bits of filterSet(), one per criterion.
    enum Criterion : quint32 {
        TextCriterion = 0x1,
        AccountCriterion = 0x2,
        PayeeCriterion = 0x4,
        TagCriterion = 0x8,
        CategoryCriterion = 0x10,
        NumberCriterion = 0x20,
        DateCriterion = 0x40,
        AmountCriterion = 0x80,
        TypeCriterion = 0x100,
        StateCriterion = 0x200,
        ValidityCriterion = 0x400,
    };
    Q_DECLARE_FLAGS(FilterSet, Criterion)

    /// No criterion; reports all splits and tells categories from accounts.
    CorvaniTransactionFilter();
    /**
     * Selects the transactions of account @p id, one split each; does not
     * tell categories from accounts.
     */
    explicit CorvaniTransactionFilter(const QString &id);
    CorvaniTransactionFilter(const CorvaniTransactionFilter &other);
    CorvaniTransactionFilter(CorvaniTransactionFilter &&other) noexcept;
    CorvaniTransactionFilter &operator=(const CorvaniTransactionFilter &other);
    CorvaniTransactionFilter &operator=(CorvaniTransactionFilter &&other) noexcept;
    virtual ~CorvaniTransactionFilter();

    friend void swap(CorvaniTransactionFilter &first, CorvaniTransactionFilter &second) noexcept
    {
        qSwap(first.d_ptr, second.d_ptr);
    }

    // --- criteria -----------------------------------------------------------

    void setTextFilter(const QRegExp &exp, bool invert = false);

    /**
     * Switches the account criterion on and adds @p id unless it is empty or
     * already there. An empty id alone selects no transaction.
     */
    void addAccount(const QString &id);
    /// Switches the account criterion on, even for an empty list.
    void addAccount(const QStringList &ids);
    void addCategory(const QString &id);
    void addCategory(const QStringList &ids);
    /// With an empty payee set only splits without payee match.
    void addPayee(const QString &id);
    /// With an empty tag set only splits without tags match.
    void addTag(const QString &id);

    /// @p type is an eCorvani::TransactionFilter::Type value.
    void addType(int type);
    /// @p state is an eCorvani::TransactionFilter::State value.
    void addState(int state);
    /// @p type is an eCorvani::TransactionFilter::Validity value.
    void addValidity(int type);

    /// Split numbers compare as text; an empty bound is no bound.
    void setNumberFilter(const QString &from, const QString &to);
    /// Both bounds included; an invalid date is an open end. Two invalid
    /// dates switch the date criterion off.
    void setDateFilter(const QDate &from, const QDate &to);
    /// The preset's range as of today; a value outside the presets changes
    /// nothing.
    void setDateFilter(eCorvani::TransactionFilter::Date range);
    /// Stores the absolute values, the smaller as the lower bound.
    void setAmountFilter(const CorvaniMoney &from, const CorvaniMoney &to);

    void setReportAllSplits(bool report);
    void setConsiderCategory(bool check);
    void setConsiderCategorySplits(bool check);
    void setTreatTransfersAsIncomeExpense(bool treat);

    /// Switches every criterion off and empties the sets and dates; the
    /// pattern, the number and amount bounds and the flags stay.
    void clear();
    /// Empties the account set and leaves the account criterion on: no
    /// transaction matches until an account is added.
    void clearAccountFilter();
    /// Removes @p id from the first of the account, category, payee and tag
    /// sets that holds it; the criteria stay on.
    void removeReference(const QString &id);

    // --- queries --------------------------------------------------------------

    FilterSet filterSet() const;
    bool treatTransfersAsIncomeExpense() const;

    bool textFilter(QRegExp &exp) const;
    bool isInvertingText() const;
    bool dateFilter(QDate &from, QDate &to) const;
    QDate fromDate() const;
    QDate toDate() const;
    bool amountFilter(CorvaniMoney &from, CorvaniMoney &to) const;
    bool numberFilter(QString &from, QString &to) const;

    /// Append the set's members (in no particular order) when the criterion
    /// is on; otherwise leave @p list alone and return false.
    bool accounts(QStringList &list) const;
    bool categories(QStringList &list) const;
    bool payees(QStringList &list) const;
    bool tags(QStringList &list) const;
    bool types(QList<int> &list) const;
    bool states(QList<int> &list) const;
    bool validities(QList<int> &list) const;

    /// Write one member of the set (none when it is empty) when the
    /// criterion is on.
    bool firstType(int &i) const;
    bool firstState(int &i) const;
    bool firstValidity(int &i) const;

    /// True while the criterion is off, else whether the set holds @p id.
    bool includesAccount(const QString &id) const;
    bool includesCategory(const QString &id) const;
    bool includesPayee(const QString &id) const;
    bool includesTag(const QString &id) const;

    // --- matching ---------------------------------------------------------------
    // These look records up through the engine and pass on its exceptions.

    /// The matching splits of @p transaction; also counts them.
    QVector<CorvaniSplit> matchingSplits(const CorvaniTransaction &transaction);
    /// The number of matching splits, without building a list.
    uint matchingSplitsCount(const CorvaniTransaction &transaction);
    bool match(const CorvaniTransaction &transaction);
    /// The text and amount tests of one split.
    bool match(const CorvaniSplit &split) const;
    bool matchText(const CorvaniSplit &split, const CorvaniAccount &account) const;
    bool matchAmount(const CorvaniSplit &split) const;

    /// An eCorvani::TransactionFilter::Type value.
    int splitType(const CorvaniTransaction &transaction, const CorvaniSplit &split, const CorvaniAccount &account) const;
    /// An eCorvani::TransactionFilter::State value.
    int splitState(const CorvaniSplit &split) const;
    /// An eCorvani::TransactionFilter::Validity value: Valid when the split
    /// values sum to zero, else Invalid.
    int validTransaction(const CorvaniTransaction &transaction) const;

    // --- date range presets ---------------------------------------------------------

    /**
     * Writes the first and last day of preset @p range, as of today, into
     * @p start and @p end (an invalid date means no limit) and returns true.
     * For a value outside the presets leaves both alone, logs a warning and
     * returns false.
     */
    static bool translateDateRange(eCorvani::TransactionFilter::Date range, QDate &start, QDate &end);
    /// Fixes the first day of the fiscal year for the whole process; the host
    /// sets it once at start-up. Not checked.
    static void setFiscalYearStart(int firstMonth, int firstDay);

private:
    CorvaniTransactionFilterPrivate *d_ptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CorvaniTransactionFilter::FilterSet)
Q_DECLARE_METATYPE(CorvaniTransactionFilter)

#endif
