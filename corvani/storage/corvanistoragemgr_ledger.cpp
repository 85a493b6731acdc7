// The per-account ledgers that follow the transaction container.

#include "corvanistoragemgr_p.h"

#include "corvanisplit.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace
{
using Step = CorvaniAccountLedgers::Step;

// What one transaction does to one account it names.
struct AccountStep {
    QString accountId;
    Step step;
    /// Set for a multiplying step.
    std::optional<CorvaniMoney> factor;
};

// The steps of one transaction, one per account it names, in split order.
using Steps = QVarLengthArray<AccountStep, 4>;

// Folds the splits into one step per account, turning a balance b into factor * b + addend. For
// +10, a share split of 2 and +5, the addend goes 10, 20, 25 and the factor is 2: a balance of 100
// becomes 225, the same as (100 + 10) * 2 + 5.
Steps stepsOf(const CorvaniTransaction &transaction)
{
    Steps steps;
    const QList<CorvaniSplit> splits = transaction.splits();
    const QDate postDate = transaction.postDate();
    for (const CorvaniSplit &split : splits) {
        const QString accountId = split.accountId();
        const bool multiplies = CorvaniAccountLedgers::isShareSplit(split);
        const CorvaniMoney shares = split.shares();
        int index = 0;
        while (index < steps.size() && steps.at(index).accountId != accountId) {
            ++index;
        }
        if (index == steps.size()) {
            // The first split on the account: its shares are the step.
            AccountStep first;
            first.accountId = accountId;
            first.step.postDate = postDate;
            first.step.splits = 1;
            if (multiplies) {
                first.factor = shares;
                first.step.multiplies = true;
            } else {
                first.step.addend = shares;
            }
            steps.append(first);
            continue;
        }
        AccountStep &accountStep = steps[index];
        Step &step = accountStep.step;
        ++step.splits;
        if (multiplies) {
            accountStep.factor = accountStep.factor ? *accountStep.factor * shares : shares;
            // What earlier splits added is multiplied along with the balance; later splits add
            // unscaled.
            step.addend = step.addend * shares;
            step.multiplies = true;
        } else {
            step.addend += shares;
        }
    }
    return steps;
}

// Month and day are padded so that text order follows date order. The year is not, which is why
// isOddDate() exists: "999-12-31" sorts after "2024-01-01".
QString datePart(const QDate &date)
{
    return QString::number(date.year()) + QLatin1Char('-') + QString::number(date.month()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-')
        + QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
}
}

// An empty vector means not made yet, or dropped by changed(). Positions are sorted instead of the
// entries, because the index used for removal records where each entry sits.
const QVector<int> &CorvaniAccountLedgers::Ledger::sorted() const
{
    if (m_sorted.isEmpty() && !entries.empty()) {
        m_sorted.reserve(int(entries.size()));
        for (int i = 0; i < int(entries.size()); ++i) {
            m_sorted.append(i);
        }
        std::sort(m_sorted.begin(), m_sorted.end(), [this](int a, int b) {
            return entries[a].key < entries[b].key;
        });
    }
    return m_sorted;
}

// Runs parallel to sorted() and running(): the same index means the same entry in all three, which
// balanceAt() relies on.
const QVector<CorvaniSortKey> &CorvaniAccountLedgers::Ledger::order() const
{
    if (m_order.isEmpty() && !entries.empty()) {
        const QVector<int> &positions = sorted();
        m_order.reserve(positions.size());
        for (const int position : positions) {
            m_order.append(entries[position].key);
        }
    }
    return m_order;
}

// Multiplies before adding, because the addend is already scaled by the transaction's own share
// splits. The lookup is not tested: addEntries() stores a segment with each multiplying entry, and
// removeEntries() takes it out only together with that entry.
void CorvaniAccountLedgers::Ledger::apply(const CorvaniSortKey &key, const Step &step, CorvaniMoney &balance) const
{
    if (step.multiplies) {
        balance *= segments.find(key).value().factor;
    }
    balance += step.addend;
}

// Carries one balance through the entries in storage order: +10, a share split of 2 and +5 are
// kept as 10, 20 and 25.
const QVector<CorvaniMoney> &CorvaniAccountLedgers::Ledger::running() const
{
    if (m_running.isEmpty() && !entries.empty()) {
        const QVector<int> &positions = sorted();
        m_running.reserve(positions.size());
        CorvaniMoney balance;
        for (const int position : positions) {
            apply(entries[position].key, entries[position].step, balance);
            m_running.append(balance);
        }
    }
    return m_running;
}

// An invalid date is not odd, so a transaction without a valid post date does not switch off the
// search by key.
bool CorvaniAccountLedgers::isOddDate(const QDate &date)
{
    return date.isValid() && (date.year() < 1000 || date.year() > 9999);
}

// The lower bound of the day's keys: 5 March 2024 gives "2024-03-05-", with which the keys of that
// day begin.
CorvaniSortKey CorvaniAccountLedgers::keyOf(const QDate &date)
{
    return CorvaniSortKey(datePart(date) + QLatin1Char('-'));
}

CorvaniSortKey CorvaniAccountLedgers::keyAfter(const QDate &date)
{
    // Keys are "yyyy-MM-dd-id", and '.' sorts right after '-'.
    return CorvaniSortKey(datePart(date) + QLatin1Char('.'));
}

bool CorvaniAccountLedgers::isShareSplit(const CorvaniSplit &split)
{
    static const QString action = CorvaniSplit::actionName(eCorvani::Split::Action::Split);
    return split.action() == action && !split.shares().isZero();
}

// The pointer is good only until the ledgers next change; removing an account's last entry erases
// its ledger.
const CorvaniAccountLedgers::Ledger *CorvaniAccountLedgers::ledger(const QString &accountId) const
{
    const auto it = m_ledgers.constFind(accountId);
    return it == m_ledgers.constEnd() ? nullptr : &it.value();
}

// The entries can be taken in their unsorted order, since plain sums do not depend on it. The
// factors were stored when the entries were added and stay as they are.
void CorvaniAccountLedgers::keepSums(const Ledger &ledger)
{
    ledger.head = CorvaniMoney();
    for (auto it = ledger.segments.begin(); it != ledger.segments.end(); ++it) {
        it.value().sum = CorvaniMoney();
    }
    for (const Entry &entry : ledger.entries) {
        if (entry.step.multiplies) {
            // A multiplying entry's addend applies after its factor, so it goes into its own
            // segment; segmentOf() would pick the one before.
            ledger.segments.find(entry.key).value().sum += entry.step.addend;
        } else {
            segmentOf(ledger, entry.key) += entry.step.addend;
        }
    }
    ledger.sumsKept = true;
}

// A head of 10 and one segment with factor 2 and sum 5 give 10 * 2 + 5 = 25. The map yields the
// segments in key order, the order in which the factors must apply. An account without a ledger
// has a zero balance.
CorvaniMoney CorvaniAccountLedgers::fullBalance(const QString &accountId) const
{
    const Ledger *found = ledger(accountId);
    if (!found) {
        return CorvaniMoney();
    }
    if (!found->sumsKept) {
        keepSums(*found);
    }
    CorvaniMoney balance = found->head;
    for (auto it = found->segments.constBegin(); it != found->segments.constEnd(); ++it) {
        balance *= it.value().factor;
        balance += it.value().sum;
    }
    return balance;
}

// Picks the last segment whose key is strictly below the given one, else the head. With segments
// at keys 3 and 7, key 5 belongs to 3 and key 2 to the head. Key 7 also gives 3, which is what
// adding or removing a multiplying entry at 7 needs.
CorvaniMoney &CorvaniAccountLedgers::segmentOf(const Ledger &ledger, const CorvaniSortKey &key)
{
    if (ledger.segments.isEmpty()) {
        return ledger.head;
    }
    auto it = ledger.segments.lowerBound(key);
    if (it == ledger.segments.begin()) {
        return ledger.head;
    }
    --it;
    return it.value().sum;
}

CorvaniMoney CorvaniAccountLedgers::balanceAt(const QString &accountId, const QDate &date) const
{
    if (!date.isValid()) {
        return fullBalance(accountId);
    }
    const Ledger *found = ledger(accountId);
    if (!found) {
        return CorvaniMoney();
    }
    // One odd date on another account is enough to come this way, since the counter covers the
    // whole store.
    if (m_oddDates > 0 || isOddDate(date)) {
        // Keys do not follow the dates: every entry is tested.
        CorvaniMoney balance;
        for (const int position : found->sorted()) {
            const Entry &entry = found->entries[position];
            if (!(entry.step.postDate > date)) {
                found->apply(entry.key, entry.step, balance);
            }
        }
        return balance;
    }
    const QVector<CorvaniSortKey> &keys = found->order();
    // The balance after the last entry before the first key after the date.
    const QVector<CorvaniMoney> &running = found->running();
    // With entries on 1, 5, 5 and 9 March and 5 March asked for, the search stops at index 3 and
    // the answer is running.at(2). Stopping at index 0 means that nothing was posted by then.
    const auto after = std::lower_bound(keys.cbegin(), keys.cend(), keyAfter(date));
    return after == keys.cbegin() ? CorvaniMoney() : running.at(int(after - keys.cbegin()) - 1);
}

// Removal must come first when both are given: positionOf() tries the last entry first and would
// otherwise find the newly added one under the same key.
void CorvaniAccountLedgers::entryChanging(const CorvaniSortKey &key, const CorvaniTransaction *before, const CorvaniTransaction *after)
{
    if (before) {
        removeEntries(key, *before);
    }
    if (after) {
        addEntries(key, *after);
    }
}

// The new ledgers start without sums, index or sorted lists; each is made again when first needed.
void CorvaniAccountLedgers::contentReplaced(const QMap<CorvaniSortKey, CorvaniTransaction> &content)
{
    m_ledgers.clear();
    m_oddDates = 0;
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        addEntries(it.key(), it.value());
    }
}

void CorvaniAccountLedgers::addEntries(const CorvaniSortKey &key, const CorvaniTransaction &transaction)
{
    // Counted once per transaction, however many accounts it names; removeEntries() counts it down
    // the same way.
    if (isOddDate(transaction.postDate())) {
        ++m_oddDates;
    }
    const auto steps = stepsOf(transaction);
    for (const auto &accountStep : steps) {
        Ledger &ledger = m_ledgers[accountStep.accountId];
        const Step &step = accountStep.step;
        if (!ledger.sumsKept) {
            if (step.multiplies) {
                // The factor is stored even while no sums are kept, because apply() reads it;
                // keepSums() fills in the sum later.
                ledger.segments.insert(key, Segment{*accountStep.factor, CorvaniMoney()});
            }
        } else if (!step.multiplies) {
            segmentOf(ledger, key) += step.addend;
        } else {
            // The plain entries up to the next multiplying one move from the
            // segment they were in into the new one. Share splits are rare,
            // so a walk over the ledger is affordable here.
            const auto next = ledger.segments.upperBound(key);
            CorvaniMoney moved;
            for (const Entry &entry : ledger.entries) {
                if (key < entry.key && (next == ledger.segments.end() || entry.key < next.key()) && !entry.step.multiplies) {
                    moved += entry.step.addend;
                }
            }
            // With +10 at key 1 and +5 at key 3, the head is 15. A share split of 2 at key 2 moves
            // the 5: the head becomes 10, the new segment holds factor 2 and sum 5, and the
            // balance is 25.
            segmentOf(ledger, key) -= moved;
            ledger.segments.insert(key, Segment{*accountStep.factor, step.addend + moved});
        }
        ledger.entries.push_back(Entry{key, step});
        if (ledger.indexed) {
            ledger.positions.insert(key, int(ledger.entries.size()) - 1);
        }
        ledger.changed();
    }
}

int CorvaniAccountLedgers::positionOf(Ledger &ledger, const CorvaniSortKey &key)
{
    if (!ledger.entries.empty() && ledger.entries.back().key == key) {
        return int(ledger.entries.size()) - 1;
    }
    if (!ledger.indexed) {
        ledger.positions.reserve(int(ledger.entries.size()));
        for (int i = 0; i < int(ledger.entries.size()); ++i) {
            ledger.positions.insert(ledger.entries[i].key, i);
        }
        ledger.indexed = true;
    }
    return ledger.positions.value(key, -1);
}

void CorvaniAccountLedgers::removeEntries(const CorvaniSortKey &key, const CorvaniTransaction &transaction)
{
    if (isOddDate(transaction.postDate())) {
        --m_oddDates;
    }
    const auto steps = stepsOf(transaction);
    for (const auto &accountStep : steps) {
        const auto it = m_ledgers.find(accountStep.accountId);
        if (it == m_ledgers.end()) {
            continue;
        }
        Ledger &ledger = it.value();
        const int position = positionOf(ledger, key);
        if (position < 0) {
            continue;
        }
        // Copied out first, as filling the gap below overwrites this entry.
        const Step step = ledger.entries[position].step;
        const int last = int(ledger.entries.size()) - 1;
        if (position != last) {
            ledger.entries[position] = std::move(ledger.entries[last]);
            if (ledger.indexed) {
                // The index must follow the entry moved into the gap, or its own later removal
                // would look in the wrong place.
                ledger.positions.insert(ledger.entries[position].key, position);
            }
        }
        ledger.entries.pop_back();
        if (ledger.indexed) {
            ledger.positions.remove(key);
        }
        ledger.changed();
        if (!step.multiplies) {
            if (ledger.sumsKept) {
                segmentOf(ledger, key) -= step.addend;
            }
        } else {
            // Its plain entries fall back into the segment before it.
            const CorvaniMoney segment = ledger.segments.take(key).sum;
            // The taken sum includes the entry's own addend, which leaves with it. In the example
            // of addEntries(), the segment's 5 goes back and the head is 15 again.
            if (ledger.sumsKept) {
                segmentOf(ledger, key) += segment - step.addend;
            }
        }
        // An emptied ledger is dropped so that ledger() gives null for an account without entries;
        // the reference to it must not be used afterwards.
        if (ledger.entries.empty()) {
            m_ledgers.erase(it);
        }
    }
}
