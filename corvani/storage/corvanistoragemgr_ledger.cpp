// The per-account ledgers that follow the transaction container.

#include "corvanistoragemgr_p.h"

#include "corvanisplit.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace
{
using Step = CorvaniAccountLedgers::Step;

// The steps of one transaction, one per account it names, in split order.
using Steps = QVarLengthArray<QPair<QString, Step>, 4>;

Steps stepsOf(const CorvaniTransaction &transaction)
{
    Steps steps;
    const QList<CorvaniSplit> splits = transaction.splits();
    for (const CorvaniSplit &split : splits) {
        const QString accountId = split.accountId();
        int index = 0;
        while (index < steps.size() && steps.at(index).first != accountId) {
            ++index;
        }
        if (index == steps.size()) {
            steps.append(qMakePair(accountId, Step()));
        }
        Step &step = steps[index].second;
        step.postDate = transaction.postDate();
        ++step.splits;
        if (CorvaniAccountLedgers::isShareSplit(split)) {
            const CorvaniMoney shares = split.shares();
            step.factor = step.multiplies ? step.factor * shares : shares;
            step.addend = step.addend * shares;
            step.multiplies = true;
        } else {
            step.addend += split.shares();
        }
    }
    return steps;
}

QString datePart(const QDate &date)
{
    return QString::number(date.year()) + QLatin1Char('-') + QString::number(date.month()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-')
        + QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
}
}

CorvaniSortKey::CorvaniSortKey(const QString &text)
    : m_text(text)
{
    // Unit i goes to word i / 4, most significant first. A shorter key is
    // padded with zeros, which sort before every unit but NUL; equal heads
    // fall back to the whole text, so the order is the string's.
    const int length = text.size();
    const QChar *units = text.constData();
    for (int word = 0; word < 3; ++word) {
        quint64 packed = 0;
        for (int i = 0; i < 4; ++i) {
            const int at = word * 4 + i;
            packed = (packed << 16) | (at < length ? units[at].unicode() : 0);
        }
        m_head[word] = packed;
    }
}

const QVector<QString> &CorvaniAccountLedgers::Ledger::order() const
{
    if (m_order.isEmpty() && !entries.isEmpty()) {
        m_order.reserve(entries.size());
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            m_order.append(it.key());
        }
        std::sort(m_order.begin(), m_order.end());
    }
    return m_order;
}

const QVector<CorvaniMoney> &CorvaniAccountLedgers::Ledger::running() const
{
    if (m_running.isEmpty() && !entries.isEmpty()) {
        const QVector<QString> &keys = order();
        m_running.reserve(keys.size());
        CorvaniMoney balance;
        for (const QString &key : keys) {
            entries.find(key).value().applyTo(balance);
            m_running.append(balance);
        }
    }
    return m_running;
}

bool CorvaniAccountLedgers::isOddDate(const QDate &date)
{
    return date.isValid() && (date.year() < 1000 || date.year() > 9999);
}

QString CorvaniAccountLedgers::keyOf(const QDate &date)
{
    return datePart(date) + QLatin1Char('-');
}

QString CorvaniAccountLedgers::keyAfter(const QDate &date)
{
    // Keys are "yyyy-MM-dd-id", and '.' sorts right after '-'.
    return datePart(date) + QLatin1Char('.');
}

bool CorvaniAccountLedgers::isShareSplit(const CorvaniSplit &split)
{
    static const QString action = CorvaniSplit::actionName(eCorvani::Split::Action::Split);
    return split.action() == action && !split.shares().isZero();
}

const CorvaniAccountLedgers::Ledger *CorvaniAccountLedgers::ledger(const QString &accountId) const
{
    const auto it = m_ledgers.constFind(accountId);
    return it == m_ledgers.constEnd() ? nullptr : &it.value();
}

CorvaniMoney CorvaniAccountLedgers::fullBalance(const QString &accountId) const
{
    const Ledger *found = ledger(accountId);
    if (!found) {
        return CorvaniMoney();
    }
    CorvaniMoney balance = found->head;
    for (auto it = found->segments.constBegin(); it != found->segments.constEnd(); ++it) {
        balance *= found->entries.find(it.key()).value().factor;
        balance += it.value();
    }
    return balance;
}

CorvaniMoney &CorvaniAccountLedgers::segmentOf(Ledger &ledger, const QString &key)
{
    auto it = ledger.segments.lowerBound(key);
    if (it == ledger.segments.begin()) {
        return ledger.head;
    }
    --it;
    return it.value();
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
    const QVector<QString> &keys = found->order();
    if (m_oddDates > 0 || isOddDate(date)) {
        // Keys do not follow the dates: every entry is tested.
        CorvaniMoney balance;
        for (const QString &key : keys) {
            const Step &step = found->entries.find(key).value();
            if (!(step.postDate > date)) {
                step.applyTo(balance);
            }
        }
        return balance;
    }
    // The balance after the last entry before the first key after the date.
    const QVector<CorvaniMoney> &running = found->running();
    const auto after = std::lower_bound(keys.cbegin(), keys.cend(), keyAfter(date));
    return after == keys.cbegin() ? CorvaniMoney() : running.at(int(after - keys.cbegin()) - 1);
}

void CorvaniAccountLedgers::entryChanging(const CorvaniSortKey &key, const CorvaniTransaction *before, const CorvaniTransaction *after)
{
    if (before) {
        removeEntries(key.text(), *before);
    }
    if (after) {
        addEntries(key.text(), *after);
    }
}

void CorvaniAccountLedgers::contentReplaced(const QMap<CorvaniSortKey, CorvaniTransaction> &content)
{
    m_ledgers.clear();
    m_oddDates = 0;
    for (auto it = content.constBegin(); it != content.constEnd(); ++it) {
        addEntries(it.key().text(), it.value());
    }
}

void CorvaniAccountLedgers::addEntries(const QString &key, const CorvaniTransaction &transaction)
{
    if (isOddDate(transaction.postDate())) {
        ++m_oddDates;
    }
    const auto steps = stepsOf(transaction);
    for (const auto &accountStep : steps) {
        Ledger &ledger = m_ledgers[accountStep.first];
        const Step &step = accountStep.second;
        if (!step.multiplies) {
            segmentOf(ledger, key) += step.addend;
        } else {
            // The plain entries up to the next multiplying one move from the
            // segment they were in into the new one. Share splits are rare,
            // so a walk over the ledger is affordable here.
            const auto next = ledger.segments.upperBound(key);
            CorvaniMoney moved;
            for (auto it = ledger.entries.constBegin(); it != ledger.entries.constEnd(); ++it) {
                if (key < it.key() && (next == ledger.segments.end() || it.key() < next.key()) && !it.value().multiplies) {
                    moved += it.value().addend;
                }
            }
            segmentOf(ledger, key) -= moved;
            ledger.segments.insert(key, step.addend + moved);
        }
        ledger.entries.insert(key, step);
        ledger.changed();
    }
}

void CorvaniAccountLedgers::removeEntries(const QString &key, const CorvaniTransaction &transaction)
{
    if (isOddDate(transaction.postDate())) {
        --m_oddDates;
    }
    const auto steps = stepsOf(transaction);
    for (const auto &accountStep : steps) {
        const auto it = m_ledgers.find(accountStep.first);
        if (it == m_ledgers.end()) {
            continue;
        }
        Ledger &ledger = it.value();
        const auto entry = ledger.entries.find(key);
        if (entry == ledger.entries.end()) {
            continue;
        }
        const Step step = entry.value();
        ledger.entries.erase(entry);
        ledger.changed();
        if (!step.multiplies) {
            segmentOf(ledger, key) -= step.addend;
        } else {
            // Its plain entries fall back into the segment before it.
            const CorvaniMoney segment = ledger.segments.take(key);
            segmentOf(ledger, key) += segment - step.addend;
        }
        if (ledger.entries.isEmpty()) {
            m_ledgers.erase(it);
        }
    }
}
