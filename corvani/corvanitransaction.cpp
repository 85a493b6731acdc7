/*
 * Keeps a transaction's data and its list of splits, and hands out the split ids. addSplit() draws
 * a number from a counter in the private part and appends, so the list stays sorted by number;
 * modifySplit(), removeSplit() and splitById() rely on that order through indexOfSplit(). Searches
 * for one split return a copy and throw when nothing fits, except amortizationSplit() and
 * interestSplit(), which return an empty split. Copies and swaps carry the counter along with the
 * splits, as the two must stay in step. The helpers at the top read split numbers and build the
 * date part of the sort key.
 */
#include "corvanitransaction.h"
#include "corvanitransaction_p.h"

#include "corvaniexception.h"
#include "corvanitoday_p.h"

#include <QMap>

#include <limits>

namespace
{
const QLatin1String kImportedKey("Imported");

/// The number of a split id of the form "S" and decimal digits, or -1.
qint64 splitNumber(const QString &id)
{
    const int length = id.size();
    // A lone "S" has no number. Leading zeros are accepted, so "S1" and "S0001" both give 1, and
    // callers must still compare the text.
    if (length < 2 || id.at(0) != QLatin1Char('S')) {
        return -1;
    }
    qint64 number = 0;
    for (int i = 1; i < length; ++i) {
        const ushort c = id.at(i).unicode();
        // Compares with ASCII digits alone, as QChar::isDigit() would also accept digits of other
        // scripts.
        if (c < '0' || c > '9') {
            return -1;
        }
        number = number * 10 + (c - '0');
        // The limit is that of the counter m_nextSplitNumber. Checking after each digit also keeps
        // the next multiplication by ten far inside qint64, however long the id is.
        if (number > std::numeric_limits<quint32>::max()) {
            return -1;
        }
    }
    return number;
}

/// Appends @p value, at least @p width digits, filled with "0" on the left.
void appendPadded(QString &text, quint64 value, int width)
{
    // Twenty digits hold the largest quint64, 18446744073709551615.
    char digits[20];
    int length = 0;
    // The loop runs at least once, so that zero still gives a digit. Digits are collected lowest
    // first and read back from the end below: 7 at width 2 becomes "07".
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = length; i < width; ++i) {
        text.append(QLatin1Char('0'));
    }
    while (length > 0) {
        text.append(QLatin1Char(digits[--length]));
    }
}

/*
    Years 0 to 9999 take four digits. QDate holds every int as a year; the
    others are written so that their keys still sort by date: a year before
    0 as "-" and its distance from the earliest year (INT_MIN, which an int
    cannot negate), a year after 9999 as ":" and the year. "-" sorts before
    every digit and ":" right after "9"; both take ten digits.
*/
void appendYear(QString &text, int year)
{
    if (year < 0) {
        text.append(QLatin1Char('-'));
        // Widened to qint64 before the subtraction, which would overflow an int. Year -1 gives
        // 2147483647 and year -2 gives 2147483646, so the earlier year has the smaller text.
        appendPadded(text, quint64(qint64(year) - std::numeric_limits<int>::min()), 10);
    } else if (year > 9999) {
        text.append(QLatin1Char(':'));
        appendPadded(text, quint64(year), 10);
    } else {
        appendPadded(text, quint64(year), 4);
    }
}
}

QString CorvaniTransactionPrivate::nextSplitId()
{
    // Four is a minimum width: 1 gives "S0001" and 12345 gives "S12345". The number is used up
    // even if the caller drops the id.
    return QStringLiteral("S%1").arg(m_nextSplitNumber++, 4, 10, QLatin1Char('0'));
}

int CorvaniTransactionPrivate::indexOfSplit(const QString &splitId) const
{
    // Split numbers only grow as splits are added and removal keeps the
    // order, so the list is sorted by number and a binary search finds the
    // split. Should ids have been changed in place, the search may miss;
    // the scan below then still finds the split.
    const qint64 wanted = splitNumber(splitId);
    if (wanted >= 0) {
        int low = 0;
        int high = m_splits.size() - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const QString middleId = m_splits.at(middle).id();
            const qint64 number = splitNumber(middleId);
            // An id without a number gives no direction to search in, so the scan takes over.
            if (number < 0) {
                break;
            }
            if (number == wanted) {
                // The same number in another spelling, such as "S1" for "S0001", is a different
                // id; the scan settles whether the exact text exists.
                if (middleId != splitId) {
                    break;
                }
                // Equal ids stand side by side in a sorted list. Stepping back to the first gives
                // the same index as the scan would.
                int first = middle;
                while (first > 0 && m_splits.at(first - 1).id() == splitId) {
                    --first;
                }
                return first;
            }
            if (number < wanted) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    for (int i = 0; i < m_splits.size(); ++i) {
        if (m_splits.at(i).id() == splitId) {
            return i;
        }
    }
    return -1;
}

CorvaniTransaction::CorvaniTransaction()
    : CorvaniObject(*new CorvaniTransactionPrivate)
{
}

CorvaniTransaction::CorvaniTransaction(const QString &id)
    : CorvaniObject(*new CorvaniTransactionPrivate, id)
{
}

// The whole private part is copied, split counter included, so the copy goes on numbering after
// the splits it took over.
CorvaniTransaction::CorvaniTransaction(const CorvaniTransaction &other)
    : CorvaniObject(*new CorvaniTransactionPrivate(*other.d_func()))
    , CorvaniKeyValueContainer(other)
{
}

// Starts from an empty transaction and swaps, which leaves @p other empty but usable, with
// numbering at its start.
CorvaniTransaction::CorvaniTransaction(CorvaniTransaction &&other)
    : CorvaniTransaction()
{
    swap(*this, other);
}

CorvaniTransaction::CorvaniTransaction(const QString &id, const CorvaniTransaction &other)
    : CorvaniObject(*new CorvaniTransactionPrivate(*other.d_func()), id)
    , CorvaniKeyValueContainer(other)
{
    Q_D(CorvaniTransaction);
    // Only the entry date is filled in; an invalid post date stays invalid. Split ids and the
    // counter are kept from @p other.
    if (!d->m_entryDate.isValid()) {
        d->m_entryDate = Corvani::today();
    }
    // The copied splits still name the transaction they came from.
    for (CorvaniSplit &split : d->m_splits) {
        split.setTransactionId(id);
    }
}

// The parameter is already a copy or a moved value, so swapping is enough. If making the copy
// throws, this transaction is unchanged, and assigning to itself works.
CorvaniTransaction &CorvaniTransaction::operator=(CorvaniTransaction other)
{
    swap(*this, other);
    return *this;
}

CorvaniTransaction::~CorvaniTransaction() = default;

// Splits are compared in list order: the same splits in another order make the transactions
// unequal.
bool CorvaniTransaction::operator==(const CorvaniTransaction &other) const
{
    Q_D(const CorvaniTransaction);
    const CorvaniTransactionPrivate *o = other.d_func();
    // The bank id and the split counter are not part of the identity.
    return CorvaniObject::operator==(other) //
        && CorvaniKeyValueContainer::operator==(other) //
        && d->m_commodity == o->m_commodity //
        && d->m_memo == o->m_memo //
        && d->m_splits == o->m_splits //
        && d->m_entryDate == o->m_entryDate //
        && d->m_postDate == o->m_postDate;
}

bool CorvaniTransaction::operator<(const CorvaniTransaction &other) const
{
    const QDate mine = postDate();
    const QDate theirs = other.postDate();
    // An invalid date is less than a valid one, and two invalid dates are equal in order. This
    // keeps the order strict, as sorting needs.
    if (!mine.isValid() || !theirs.isValid()) {
        return !mine.isValid() && theirs.isValid();
    }
    return mine < theirs;
}

// True for equal post dates even where operator==() is false, since that compares far more than
// the date.
bool CorvaniTransaction::operator<=(const CorvaniTransaction &other) const
{
    return !other.operator<(*this);
}

bool CorvaniTransaction::operator>(const CorvaniTransaction &other) const
{
    return other.operator<(*this);
}

QDate CorvaniTransaction::entryDate() const
{
    Q_D(const CorvaniTransaction);
    return d->m_entryDate;
}

void CorvaniTransaction::setEntryDate(const QDate &date)
{
    Q_D(CorvaniTransaction);
    d->m_entryDate = date;
}

QDate CorvaniTransaction::postDate() const
{
    Q_D(const CorvaniTransaction);
    return d->m_postDate;
}

void CorvaniTransaction::setPostDate(const QDate &date)
{
    Q_D(CorvaniTransaction);
    d->m_postDate = date;
}

QString CorvaniTransaction::memo() const
{
    Q_D(const CorvaniTransaction);
    return d->m_memo;
}

void CorvaniTransaction::setMemo(const QString &memo)
{
    Q_D(CorvaniTransaction);
    d->m_memo = memo;
}

QString CorvaniTransaction::commodity() const
{
    Q_D(const CorvaniTransaction);
    return d->m_commodity;
}

void CorvaniTransaction::setCommodity(const QString &commodityId)
{
    Q_D(CorvaniTransaction);
    d->m_commodity = commodityId;
}

QString CorvaniTransaction::bankID() const
{
    Q_D(const CorvaniTransaction);
    return d->m_bankID;
}

void CorvaniTransaction::setBankID(const QString &bankID)
{
    Q_D(CorvaniTransaction);
    d->m_bankID = bankID;
}

// QList shares its data until one side changes it, so returning it by value is cheap.
QList<CorvaniSplit> CorvaniTransaction::splits() const
{
    Q_D(const CorvaniTransaction);
    return d->m_splits;
}

// Changes made here pass by the checks of addSplit() and modifySplit(). Added or reordered splits
// can break the order by number that makes indexOfSplit() fast.
QList<CorvaniSplit> &CorvaniTransaction::splits()
{
    Q_D(CorvaniTransaction);
    return d->m_splits;
}

unsigned int CorvaniTransaction::splitCount() const
{
    Q_D(const CorvaniTransaction);
    return static_cast<unsigned int>(d->m_splits.size());
}

CorvaniSplit CorvaniTransaction::firstSplit() const
{
    Q_D(const CorvaniTransaction);
    // QList::first() must not be called on an empty list, hence the exception before it.
    if (d->m_splits.isEmpty()) {
        throw CORVANIEXCEPTION(QStringLiteral("Transaction '%1' has no splits").arg(d->m_id));
    }
    return d->m_splits.first();
}

void CorvaniTransaction::addSplit(CorvaniSplit &split)
{
    Q_D(CorvaniTransaction);
    // Both checks come before the id is drawn, so a refused split uses up no number.
    if (!split.id().isEmpty()) {
        throw CORVANIEXCEPTION(QStringLiteral("Cannot add split with assigned id '%1'").arg(split.id()));
    }
    if (split.accountId().isEmpty()) {
        throw CORVANIEXCEPTION("Cannot add split that does not contain an account reference");
    }
    CorvaniSplit numbered(d->nextSplitId(), split);
    numbered.setTransactionId(d->m_id);
    // Append first, then move: the other way round the list would receive a split already moved
    // from. The caller's split ends up with the new id and can be passed to modifySplit().
    d->m_splits.append(numbered);
    split = std::move(numbered);
}

void CorvaniTransaction::modifySplit(const CorvaniSplit &split)
{
    Q_D(CorvaniTransaction);
    if (split.accountId().isEmpty()) {
        throw CORVANIEXCEPTION("Cannot modify split that does not contain an account reference");
    }
    const int index = d->indexOfSplit(split.id());
    if (index < 0) {
        throw CORVANIEXCEPTION(QStringLiteral("Invalid split id '%1'").arg(split.id()));
    }
    // The replacement takes the old position, which keeps the list sorted by number.
    d->m_splits[index] = split;
}

void CorvaniTransaction::removeSplit(const CorvaniSplit &split)
{
    Q_D(CorvaniTransaction);
    // Only the id of @p split counts; its other data may differ from the stored split. The counter
    // is not set back: after S0003 is removed from three splits, the next one is still S0004.
    const int index = d->indexOfSplit(split.id());
    if (index < 0) {
        throw CORVANIEXCEPTION(QStringLiteral("Invalid split id '%1'").arg(split.id()));
    }
    d->m_splits.removeAt(index);
}

void CorvaniTransaction::removeSplits()
{
    Q_D(CorvaniTransaction);
    d->m_splits.clear();
    // Restarting is possible only because no split is left whose id could clash.
    d->m_nextSplitNumber = 1;
}

CorvaniSplit CorvaniTransaction::splitByAccount(const QString &accountId, bool match) const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        // Comparing the result with @p match serves both directions: with false, the first split
        // on a different account is returned, such as the other side of a two-split transaction.
        if ((split.accountId() == accountId) == match) {
            return split;
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("Split not found for account %1%2").arg(match ? QString() : QStringLiteral("!"), accountId));
}

CorvaniSplit CorvaniTransaction::splitByAccount(const QStringList &accountIds, bool match) const
{
    Q_D(const CorvaniTransaction);
    const QString negation = match ? QString() : QStringLiteral("!");
    if (accountIds.isEmpty()) {
        // No split can be on one of no accounts; report it as not found
        // rather than reading ids that are not there.
        throw CORVANIEXCEPTION(QStringLiteral("Split not found for account  %1%2...%3").arg(negation, QString(), QString()));
    }
    for (const CorvaniSplit &split : d->m_splits) {
        if (accountIds.contains(split.accountId(), Qt::CaseSensitive) == match) {
            return split;
        }
    }
    // The message names just the first and last account of the list, to stay short.
    throw CORVANIEXCEPTION(QStringLiteral("Split not found for account  %1%2...%3").arg(negation, accountIds.first(), accountIds.last()));
}

CorvaniSplit CorvaniTransaction::splitByPayee(const QString &payeeId) const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.payeeId() == payeeId) {
            return split;
        }
    }
    throw CORVANIEXCEPTION(QStringLiteral("Split not found for payee '%1'").arg(payeeId));
}

CorvaniSplit CorvaniTransaction::splitById(const QString &splitId) const
{
    Q_D(const CorvaniTransaction);
    const int index = d->indexOfSplit(splitId);
    if (index < 0) {
        throw CORVANIEXCEPTION(QStringLiteral("Split not found for id '%1'").arg(splitId));
    }
    return d->m_splits.at(index);
}

bool CorvaniTransaction::accountReferenced(const QString &accountId) const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.accountId() == accountId) {
            return true;
        }
    }
    return false;
}

CorvaniMoney CorvaniTransaction::splitSum() const
{
    Q_D(const CorvaniTransaction);
    CorvaniMoney sum;
    for (const CorvaniSplit &split : d->m_splits) {
        sum += split.value();
    }
    return sum;
}

// Value and shares change sign together, so the ratio between them stays the same.
void CorvaniTransaction::reverse()
{
    Q_D(CorvaniTransaction);
    for (CorvaniSplit &split : d->m_splits) {
        split.negateValue();
        split.negateShares();
    }
}

// Automatic calculation is not asked for here, but amortizationSplit() does ask for it. This can
// therefore be true while amortizationSplit() returns an empty split.
bool CorvaniTransaction::isLoanPayment() const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.isAmortizationSplit()) {
            return true;
        }
    }
    return false;
}

CorvaniSplit CorvaniTransaction::amortizationSplit() const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.isAmortizationSplit() && split.isAutoCalc()) {
            return split;
        }
    }
    return CorvaniSplit();
}

CorvaniSplit CorvaniTransaction::interestSplit() const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.isInterestSplit() && split.isAutoCalc()) {
            return split;
        }
    }
    return CorvaniSplit();
}

bool CorvaniTransaction::hasAutoCalcSplit() const
{
    Q_D(const CorvaniTransaction);
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.isAutoCalc()) {
            return true;
        }
    }
    return false;
}

bool CorvaniTransaction::isStockSplit() const
{
    Q_D(const CorvaniTransaction);
    // The size test comes first, so first() is never called on an empty list.
    return d->m_splits.size() == 1 && d->m_splits.first().action() == CorvaniSplit::actionName(eCorvani::Split::Action::Split);
}

bool CorvaniTransaction::isImported() const
{
    return value(kImportedKey).toLower() == QLatin1String("true");
}

// Unmarking deletes the pair instead of storing "false", so no trace of the mark stays among the
// pairs, which operator==() compares.
void CorvaniTransaction::setImported(bool imported)
{
    if (imported) {
        setValue(kImportedKey, QStringLiteral("true"));
    } else {
        deletePair(kImportedKey);
    }
}

QString CorvaniTransaction::accountSignature(bool includeSplitCount) const
{
    Q_D(const CorvaniTransaction);
    // QMap sorts by account id, so the order of the splits has no effect. Splits on A2, A1 and A2
    // give "A1-A2", or "A1*1-A2*2" with counts. A new entry starts at 0 before it is incremented.
    QMap<QString, int> counts;
    for (const CorvaniSplit &split : d->m_splits) {
        ++counts[split.accountId()];
    }
    QString signature;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!signature.isEmpty()) {
            signature.append(QLatin1Char('-'));
        }
        signature.append(it.key());
        if (includeSplitCount) {
            signature.append(QLatin1Char('*'));
            signature.append(QString::number(it.value()));
        }
    }
    return signature;
}

QString CorvaniTransaction::uniqueSortKey() const
{
    Q_D(const CorvaniTransaction);
    QString key;
    // Room for the longest date part: a sign and ten digits for the year, then seven characters
    // for "-MM-dd-", makes 18. A four-digit year needs 11.
    key.reserve(18 + d->m_id.size());
    // Month and day are padded so that comparing text compares dates: 5 March 2024 with the id T1
    // gives "2024-03-05-T1".
    if (d->m_postDate.isValid()) {
        appendYear(key, d->m_postDate.year());
        key.append(QLatin1Char('-'));
        appendPadded(key, quint64(d->m_postDate.month()), 2);
        key.append(QLatin1Char('-'));
        appendPadded(key, quint64(d->m_postDate.day()), 2);
        key.append(QLatin1Char('-'));
    } else {
        // No real date has month 00, so this sorts ahead of each date from year 1 on.
        key.append(QLatin1String("0000-00-00-"));
    }
    key.append(d->m_id);
    return key;
}

// Looks at the commodity and the splits; the transaction's own id does not count as a reference.
bool CorvaniTransaction::hasReferenceTo(const QString &id) const
{
    Q_D(const CorvaniTransaction);
    if (id == d->m_commodity) {
        return true;
    }
    for (const CorvaniSplit &split : d->m_splits) {
        if (split.hasReferenceTo(id)) {
            return true;
        }
    }
    return false;
}

bool CorvaniTransaction::replaceId(const QString &newId, const QString &oldId)
{
    Q_D(CorvaniTransaction);
    bool changed = false;
    for (CorvaniSplit &split : d->m_splits) {
        // "|=" always evaluates the call, so splits after the first changed one are replaced too;
        // "||" would stop there. The commodity is left as it is, though hasReferenceTo() checks
        // it.
        changed |= split.replaceId(newId, oldId);
    }
    return changed;
}

QString CorvaniTransaction::firstSplitID()
{
    // Must stay equal to what nextSplitId() makes of the number 1.
    return QStringLiteral("S0001");
}

// Passing an earlier result as @p start continues it: hash(b, hash(a)) equals the hash of a and b
// joined. From 0, "A" gives 65, and "AB" gives 65 * 16 + 66 = 1106.
quint64 CorvaniTransaction::hash(const QString &text, quint64 start)
{
    // Unsigned arithmetic wraps modulo 2^64, as the hash needs; only bits 28
    // to 31 are folded back, higher bits carry on.
    quint64 h = start;
    auto mix = [&h](quint64 byte) {
        h = (h << 4) + byte;
        const quint64 g = h & 0xF0000000ULL;
        if (g != 0) {
            // Clears bits 28 to 31 and mixes them into bits 4 to 7, so that they still influence
            // the result.
            h = (h & ~0xF0000000ULL) ^ (g >> 24);
        }
    };
    for (const QChar c : text) {
        const uchar low = c.cell();
        if (low == 0) {
            continue;
        }
        mix(low);
        // The high byte is mixed in only when set, so Latin-1 text is hashed one byte per
        // character.
        const uchar high = c.row();
        if (high != 0) {
            mix(high);
        }
    }
    return h;
}
