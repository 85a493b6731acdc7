/*
 * Keeps one date-sorted map of balances per account id in a hash; insert() adds to it, the clears
 * cut it down and both lookups read from it. A lookup that finds nothing returns the marker built
 * by noBalance(), so callers test isValid() before they use the balance. Items hold copies, so
 * they outlive later changes to the cache.
 */
#include "corvanibalancecache.h"

namespace
{
CorvaniBalanceCacheItem noBalance()
{
    return CorvaniBalanceCacheItem(CorvaniMoney::minValue, QDate());
}
}

CorvaniBalanceCacheItem::CorvaniBalanceCacheItem(const CorvaniMoney &balance, const QDate &date)
    : m_balance(balance)
    , m_date(date)
{
}

const CorvaniMoney &CorvaniBalanceCacheItem::balance() const
{
    return m_balance;
}

const QDate &CorvaniBalanceCacheItem::date() const
{
    return m_date;
}

bool CorvaniBalanceCacheItem::isValid() const
{
    // Either part is enough: a balance stored under the invalid date is valid, and so is minValue
    // at a real date.
    return m_date.isValid() || m_balance != CorvaniMoney::minValue;
}

void CorvaniBalanceCache::clear()
{
    m_cache.clear();
}

void CorvaniBalanceCache::clear(const QString &accountId)
{
    m_cache.remove(accountId);
}

void CorvaniBalanceCache::clear(const QString &accountId, const QDate &date)
{
    const auto account = m_cache.find(accountId);
    if (account == m_cache.end()) {
        return;
    }
    QMap<QDate, CorvaniMoney> &entries = account.value();
    entries.remove(QDate());
    if (date.isValid()) {
        // The invalid date sorts first, so everything from here on is dated.
        auto it = entries.lowerBound(date);
        while (it != entries.end()) {
            it = entries.erase(it);
        }
    }
}

bool CorvaniBalanceCache::isEmpty() const
{
    return m_cache.isEmpty();
}

int CorvaniBalanceCache::size() const
{
    // After clear(id, date) has emptied an account this can be 0 while isEmpty() is still false.
    int result = 0;
    for (const auto &entries : m_cache) {
        result += entries.size();
    }
    return result;
}

void CorvaniBalanceCache::insert(const QString &accountId, const QDate &date, const CorvaniMoney &balance)
{
    m_cache[accountId].insert(date, balance);
}

CorvaniBalanceCacheItem CorvaniBalanceCache::balance(const QString &accountId, const QDate &date) const
{
    const auto account = m_cache.constFind(accountId);
    if (account == m_cache.constEnd()) {
        return noBalance();
    }
    const auto entry = account->constFind(date);
    if (entry == account->constEnd()) {
        return noBalance();
    }
    return CorvaniBalanceCacheItem(entry.value(), entry.key());
}

CorvaniBalanceCacheItem CorvaniBalanceCache::mostRecentBalance(const QString &accountId, const QDate &date) const
{
    const auto account = m_cache.constFind(accountId);
    if (account == m_cache.constEnd()) {
        return noBalance();
    }
    // The first entry after date; the one before it is the answer.
    auto it = account->upperBound(date);
    // Nothing lies on or before date, and stepping back from the first entry would be undefined.
    // With entries at 1 and 10 January, 5 January finds the 10th and steps back to the 1st.
    if (it == account->constBegin()) {
        return noBalance();
    }
    --it;
    return CorvaniBalanceCacheItem(it.value(), it.key());
}
