// Transaction filter: construction, criteria and their queries.

#include "corvanitransactionfilter.h"
#include "corvanitransactionfilter_p.h"

#include <QDebug>

using Filter = CorvaniTransactionFilter;

namespace
{
// Adds @p id and switches its criterion on. An id already in the set needs nothing more: each
// insertion sets the flag, and clear() resets flags and sets together.
void addToSet(QSet<QString> &set, Filter::FilterSet &filterSet, Filter::Criterion criterion, const QString &id)
{
    if (!set.isEmpty() && !id.isEmpty() && set.contains(id))
        return;
    filterSet |= criterion;
    // An empty id switches the criterion on over an empty set.
    if (!id.isEmpty())
        set.insert(id);
}

// Numbers have no counterpart to the empty id: each value, 0 included, becomes a member.
void addToSet(QSet<int> &set, Filter::FilterSet &filterSet, Filter::Criterion criterion, int value)
{
    if (set.contains(value))
        return;
    filterSet |= criterion;
    set.insert(value);
}

// Appends to @p list without clearing it, in the unspecified order of QSet. The result tells
// whether the criterion is on: true with nothing appended means it is on over an empty set, while
// false leaves the list as it was.
template<typename T>
bool appendSet(const QSet<T> &set, Filter::FilterSet filterSet, Filter::Criterion criterion, QList<T> &list)
{
    if (!filterSet.testFlag(criterion))
        return false;
    list.reserve(list.size() + set.size());
    for (const T &member : set)
        list.append(member);
    return true;
}

// With several members, which one is returned is unspecified, as QSet has no order. When the
// criterion is on over an empty set the result is true but @p value is untouched, so callers
// should give it a value beforehand.
bool firstOfSet(const QSet<int> &set, Filter::FilterSet filterSet, Filter::Criterion criterion, int &value)
{
    if (!filterSet.testFlag(criterion))
        return false;
    if (!set.isEmpty())
        value = *set.constBegin();
    return true;
}

// A criterion that is off lets each id through; one that is on over an empty set lets none
// through.
bool setIncludes(const QSet<QString> &set, Filter::FilterSet filterSet, Filter::Criterion criterion, const QString &id)
{
    return !filterSet.testFlag(criterion) || set.contains(id);
}
}

CorvaniTransactionFilter::CorvaniTransactionFilter()
    : d_ptr(new CorvaniTransactionFilterPrivate)
{
    Q_D(CorvaniTransactionFilter);
    d->m_reportAllSplits = true;
    d->m_considerCategory = true;
}

// Unlike the default constructor, this leaves both switches at the initial values of the private
// part. An empty @p id still switches the account criterion on, and includesAccount() is then
// false for each id.
CorvaniTransactionFilter::CorvaniTransactionFilter(const QString &id)
    : d_ptr(new CorvaniTransactionFilterPrivate)
{
    addAccount(id);
}

CorvaniTransactionFilter::CorvaniTransactionFilter(const CorvaniTransactionFilter &other)
    : d_ptr(new CorvaniTransactionFilterPrivate(*other.d_func()))
{
    // The member-wise copy also took the reader pointer; the copy starts without one instead of
    // sharing that of @p other.
    d_ptr->m_reader = nullptr;
}

// Takes the private part over whole, so a reader moves along with it, unlike in a copy.
CorvaniTransactionFilter::CorvaniTransactionFilter(CorvaniTransactionFilter &&other) noexcept
    : d_ptr(other.d_ptr)
{
    // The moved-from filter must stay usable, so it gets a fresh private part.
    other.d_ptr = new CorvaniTransactionFilterPrivate;
}

CorvaniTransactionFilter &CorvaniTransactionFilter::operator=(const CorvaniTransactionFilter &other)
{
    // The copy is complete before anything here changes: if it throws, this filter keeps its
    // criteria. Assigning a filter to itself works too.
    CorvaniTransactionFilter copy(other);
    swap(*this, copy);
    return *this;
}

CorvaniTransactionFilter &CorvaniTransactionFilter::operator=(CorvaniTransactionFilter &&other) noexcept
{
    // The former criteria of this filter pass to @p other and live until that is reused or
    // destroyed.
    swap(*this, other);
    return *this;
}

CorvaniTransactionFilter::~CorvaniTransactionFilter()
{
    delete d_ptr;
}

// --- criteria ---------------------------------------------------------------

void CorvaniTransactionFilter::setTextFilter(const QRegExp &exp, bool invert)
{
    Q_D(CorvaniTransactionFilter);
    // Set even for an empty expression; clear() switches the criterion off again.
    d->m_filterSet |= TextCriterion;
    d->m_invertText = invert;
    d->m_text = exp;
}

void CorvaniTransactionFilter::addAccount(const QString &id)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_accounts, d->m_filterSet, AccountCriterion, id);
}

void CorvaniTransactionFilter::addAccount(const QStringList &ids)
{
    Q_D(CorvaniTransactionFilter);
    // Set before the loop so that an empty list counts as well: with no accounts added before, the
    // filter then includes none, rather than all as with the criterion off.
    d->m_filterSet |= AccountCriterion;
    for (const QString &id : ids)
        addToSet(d->m_accounts, d->m_filterSet, AccountCriterion, id);
}

void CorvaniTransactionFilter::addCategory(const QString &id)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_categories, d->m_filterSet, CategoryCriterion, id);
}

void CorvaniTransactionFilter::addCategory(const QStringList &ids)
{
    Q_D(CorvaniTransactionFilter);
    // As for accounts, an empty list still switches the criterion on.
    d->m_filterSet |= CategoryCriterion;
    for (const QString &id : ids)
        addToSet(d->m_categories, d->m_filterSet, CategoryCriterion, id);
}

// An empty @p id adds no member but switches the criterion on, so a filter without payees then
// includes none.
void CorvaniTransactionFilter::addPayee(const QString &id)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_payees, d->m_filterSet, PayeeCriterion, id);
}

void CorvaniTransactionFilter::addTag(const QString &id)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_tags, d->m_filterSet, TagCriterion, id);
}

void CorvaniTransactionFilter::addType(int type)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_types, d->m_filterSet, TypeCriterion, type);
}

void CorvaniTransactionFilter::addState(int state)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_states, d->m_filterSet, StateCriterion, state);
}

void CorvaniTransactionFilter::addValidity(int type)
{
    Q_D(CorvaniTransactionFilter);
    addToSet(d->m_validity, d->m_filterSet, ValidityCriterion, type);
}

void CorvaniTransactionFilter::setNumberFilter(const QString &from, const QString &to)
{
    Q_D(CorvaniTransactionFilter);
    // The bounds are kept as given, neither ordered nor checked, and two empty strings switch the
    // criterion on too.
    d->m_filterSet |= NumberCriterion;
    d->m_fromNr = from;
    d->m_toNr = to;
}

void CorvaniTransactionFilter::setDateFilter(const QDate &from, const QDate &to)
{
    Q_D(CorvaniTransactionFilter);
    // One valid date is enough and leaves the other side open. Two invalid dates switch the
    // criterion off, which the setters for text, number and amount cannot do.
    d->m_filterSet.setFlag(DateCriterion, from.isValid() || to.isValid());
    d->m_fromDate = from;
    d->m_toDate = to;
}

void CorvaniTransactionFilter::setDateFilter(eCorvani::TransactionFilter::Date range)
{
    QDate from;
    QDate to;
    // When the range cannot be translated, the date filter set before stays in force.
    if (translateDateRange(range, from, to))
        setDateFilter(from, to);
}

// The sign of the bounds is dropped and the smaller one comes first: -50 and 20 become the range
// 20 to 50.
void CorvaniTransactionFilter::setAmountFilter(const CorvaniMoney &from, const CorvaniMoney &to)
{
    Q_D(CorvaniTransactionFilter);
    d->m_filterSet |= AmountCriterion;
    const CorvaniMoney a = from.abs();
    const CorvaniMoney b = to.abs();
    if (b < a) {
        d->m_fromAmount = b;
        d->m_toAmount = a;
    } else {
        d->m_fromAmount = a;
        d->m_toAmount = b;
    }
    // The same range on the negative side, here -20 and -50. These two follow from the amounts
    // above and must be changed together with them.
    d->m_negatedFromAmount = -d->m_fromAmount;
    d->m_negatedToAmount = -d->m_toAmount;
}

void CorvaniTransactionFilter::setReportAllSplits(bool report)
{
    Q_D(CorvaniTransactionFilter);
    d->m_reportAllSplits = report;
}

void CorvaniTransactionFilter::setConsiderCategory(bool check)
{
    Q_D(CorvaniTransactionFilter);
    d->m_considerCategory = check;
}

void CorvaniTransactionFilter::setConsiderCategorySplits(bool check)
{
    Q_D(CorvaniTransactionFilter);
    d->m_considerCategorySplits = check;
}

void CorvaniTransactionFilter::setTreatTransfersAsIncomeExpense(bool treat)
{
    Q_D(CorvaniTransactionFilter);
    d->m_treatTransfersAsIncomeExpense = treat;
}

// Resets the flags, the sets and the dates. Text, number and amount bounds keep their old values,
// which no longer count as their flags are off, though the getters still hand them out. The
// switches, such as the one for reporting all splits, are kept.
void CorvaniTransactionFilter::clear()
{
    Q_D(CorvaniTransactionFilter);
    d->m_filterSet = FilterSet();
    d->m_invertText = false;
    d->m_accounts.clear();
    d->m_categories.clear();
    d->m_payees.clear();
    d->m_tags.clear();
    d->m_types.clear();
    d->m_states.clear();
    d->m_validity.clear();
    d->m_fromDate = QDate();
    d->m_toDate = QDate();
}

// Not a return to "any account": the criterion is switched on over an empty set, so
// includesAccount() is false for each id until accounts are added. clear() is what lifts the
// restriction.
void CorvaniTransactionFilter::clearAccountFilter()
{
    Q_D(CorvaniTransactionFilter);
    d->m_filterSet |= AccountCriterion;
    d->m_accounts.clear();
}

// Removes @p id from the first set that holds it and looks no further. The flag stays on even when
// the last member goes, so the criterion then includes nothing instead of everything.
void CorvaniTransactionFilter::removeReference(const QString &id)
{
    Q_D(CorvaniTransactionFilter);
    if (d->m_accounts.remove(id)) {
        // The text is passed through "%s" so that a percent sign in an id is not read as a format
        // directive.
        qDebug("%s", qPrintable(QStringLiteral("Remove account '%1' from report").arg(id)));
    } else if (d->m_categories.remove(id)) {
        qDebug("%s", qPrintable(QStringLiteral("Remove category '%1' from report").arg(id)));
    } else if (d->m_payees.remove(id)) {
        qDebug("%s", qPrintable(QStringLiteral("Remove payee '%1' from report").arg(id)));
    } else if (d->m_tags.remove(id)) {
        qDebug("%s", qPrintable(QStringLiteral("Remove tag '%1' from report").arg(id)));
    }
}

// --- queries ------------------------------------------------------------------

CorvaniTransactionFilter::FilterSet CorvaniTransactionFilter::filterSet() const
{
    Q_D(const CorvaniTransactionFilter);
    return d->m_filterSet;
}

bool CorvaniTransactionFilter::treatTransfersAsIncomeExpense() const
{
    Q_D(const CorvaniTransactionFilter);
    return d->m_treatTransfersAsIncomeExpense;
}

// @p exp is overwritten in either case; the result tells whether it is in use.
bool CorvaniTransactionFilter::textFilter(QRegExp &exp) const
{
    Q_D(const CorvaniTransactionFilter);
    exp = d->m_text;
    return d->m_filterSet.testFlag(TextCriterion);
}

// Has a meaning only while the text criterion is on.
bool CorvaniTransactionFilter::isInvertingText() const
{
    Q_D(const CorvaniTransactionFilter);
    return d->m_invertText;
}

// Either date may be invalid although the result is true: that side of the range is open.
bool CorvaniTransactionFilter::dateFilter(QDate &from, QDate &to) const
{
    Q_D(const CorvaniTransactionFilter);
    from = d->m_fromDate;
    to = d->m_toDate;
    return d->m_filterSet.testFlag(DateCriterion);
}

// Invalid both when no date filter is set and when the range has no start, so the date alone does
// not tell the two apart; dateFilter() does.
QDate CorvaniTransactionFilter::fromDate() const
{
    Q_D(const CorvaniTransactionFilter);
    return d->m_fromDate;
}

QDate CorvaniTransactionFilter::toDate() const
{
    Q_D(const CorvaniTransactionFilter);
    return d->m_toDate;
}

// Returns the bounds as setAmountFilter() ordered them, without sign, so they may differ from what
// was passed in.
bool CorvaniTransactionFilter::amountFilter(CorvaniMoney &from, CorvaniMoney &to) const
{
    Q_D(const CorvaniTransactionFilter);
    from = d->m_fromAmount;
    to = d->m_toAmount;
    return d->m_filterSet.testFlag(AmountCriterion);
}

bool CorvaniTransactionFilter::numberFilter(QString &from, QString &to) const
{
    Q_D(const CorvaniTransactionFilter);
    from = d->m_fromNr;
    to = d->m_toNr;
    return d->m_filterSet.testFlag(NumberCriterion);
}

bool CorvaniTransactionFilter::accounts(QStringList &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_accounts, d->m_filterSet, AccountCriterion, list);
}

bool CorvaniTransactionFilter::categories(QStringList &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_categories, d->m_filterSet, CategoryCriterion, list);
}

bool CorvaniTransactionFilter::payees(QStringList &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_payees, d->m_filterSet, PayeeCriterion, list);
}

bool CorvaniTransactionFilter::tags(QStringList &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_tags, d->m_filterSet, TagCriterion, list);
}

bool CorvaniTransactionFilter::types(QList<int> &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_types, d->m_filterSet, TypeCriterion, list);
}

bool CorvaniTransactionFilter::states(QList<int> &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_states, d->m_filterSet, StateCriterion, list);
}

bool CorvaniTransactionFilter::validities(QList<int> &list) const
{
    Q_D(const CorvaniTransactionFilter);
    return appendSet(d->m_validity, d->m_filterSet, ValidityCriterion, list);
}

// Meant for a filter with a single type; types() gives the full set.
bool CorvaniTransactionFilter::firstType(int &i) const
{
    Q_D(const CorvaniTransactionFilter);
    return firstOfSet(d->m_types, d->m_filterSet, TypeCriterion, i);
}

bool CorvaniTransactionFilter::firstState(int &i) const
{
    Q_D(const CorvaniTransactionFilter);
    return firstOfSet(d->m_states, d->m_filterSet, StateCriterion, i);
}

bool CorvaniTransactionFilter::firstValidity(int &i) const
{
    Q_D(const CorvaniTransactionFilter);
    return firstOfSet(d->m_validity, d->m_filterSet, ValidityCriterion, i);
}

// Answers for the account criterion alone: true says nothing about whether categories, dates or
// other criteria would accept a split.
bool CorvaniTransactionFilter::includesAccount(const QString &id) const
{
    Q_D(const CorvaniTransactionFilter);
    return setIncludes(d->m_accounts, d->m_filterSet, AccountCriterion, id);
}

bool CorvaniTransactionFilter::includesCategory(const QString &id) const
{
    Q_D(const CorvaniTransactionFilter);
    return setIncludes(d->m_categories, d->m_filterSet, CategoryCriterion, id);
}

bool CorvaniTransactionFilter::includesPayee(const QString &id) const
{
    Q_D(const CorvaniTransactionFilter);
    return setIncludes(d->m_payees, d->m_filterSet, PayeeCriterion, id);
}

// Takes one tag at a time, so for several tags the caller has to combine the answers.
bool CorvaniTransactionFilter::includesTag(const QString &id) const
{
    Q_D(const CorvaniTransactionFilter);
    return setIncludes(d->m_tags, d->m_filterSet, TagCriterion, id);
}
